#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "controls/screens/ZERTCbo.h"
#include "deductions/screens/FrmDedOtrosPagos.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "determination/screens/FrmDJDeclaracionSELA.h"
#include "settlement/screens/FrmDJLiquidacionSELA.h"
#include "settlement/screens/GrillaLiquidacion.h"
#include "settlement/screens/frmDJLiquidacion.h"
#include "taxpayer/screens/FrmEmpActExenciones.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpGenerales.h"
#include "taxpayer/screens/FrmEmpLocalRubro.h"
#include "taxpayer/screens/FrmEmpLocales.h"

#include <QtTest>
#include <functional>
#include <memory>

using ManejoPantalla::presionar;

namespace {

// What a newcomer meets pressing Editar and then Aceptar, changing nothing: a line per
// refusal (where, and the messages shown), and each thing accepted.
struct Recorrido {
    QStringList rechazos;
    QStringList aceptados;

    void anotar(const QString& donde, MsgBoxGrabador& mensajes, bool aceptado) {
        if (aceptado && mensajes.cajas.isEmpty()) {
            aceptados << donde;
        } else {
            rechazos << donde + QStringLiteral(": ") +
                            mensajes.textos().join(QStringLiteral(" / "));
        }
        mensajes.limpiar();
    }
};

// Every row of a record-list screen: selected, Editar, what `durante` does while it is
// edited (a dialog of its own rows), Aceptar.
void recorrerFilas(FrmRegistros& f, const QString& pantalla, MsgBoxGrabador& mensajes, Recorrido& r,
                   const std::function<void(const QString&)>& durante = {}) {
    for (int i = 0; i < f.lista()->GetCantFilas(); ++i) {
        const QString clave = f.lista()->GetItems(i).clave;
        const QString donde = pantalla + QLatin1Char(' ') + clave;
        ManejoPantalla::seleccionar(f.lista(), clave);
        mensajes.limpiar();
        if (!presionar(f.barra(), ZERTBot::Editar)) {
            r.rechazos << donde + QStringLiteral(": sin Editar");
            continue;
        }
        if (durante) {
            durante(donde);
        }
        presionar(f.barra(), ZERTBot::Aceptar);
        r.anotar(donde, mensajes, !f.editando());
        // A refused row is left as it was, for the next one.
        presionar(f.barra(), ZERTBot::Cancelar);
    }
}

// The dialog of a record-list screen that the button opens, every row of it edited and
// accepted, then left.
template <typename Dialogo>
void recorrerDialogo(QAbstractButton* boton, const QString& pantalla, MsgBoxGrabador& mensajes,
                     Recorrido& r) {
    reemplazarAbridorModal([&](QDialog& d) {
        auto& dialogo = static_cast<Dialogo&>(d);
        dialogo.show();
        recorrerFilas(dialogo, pantalla, mensajes, r);
        presionar(dialogo.barra(), ZERTBot::Salir);
        return dialogo.result();
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    reemplazarAbridorModal({});
}

}  // namespace

// Every screen of the demo taxpayer accepts its rows as the scenario left them: opened,
// Editar, Aceptar with no change, and nothing refused, outside any declaration and in the
// declaration of March.
class TstPantallasDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;

    MsgBoxGrabador& mensajes() { return e_->mensajes(); }
    void usarContexto(long codDJ) {
        e_->usarDeclaracion(codDJ);
        mensajes().limpiar();
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
    }
    void cleanupTestCase() { Reloj::liberar(); }
    void init() {
        e_ = std::make_unique<Escenario>();
        usarMensajesControles(&e_->mensajes());
    }
    void cleanup() {
        reemplazarAbridorModal({});
        usarMensajesControles(nullptr);
        e_.reset();
    }

    void datosDelContribuyente_data() {
        QTest::addColumn<bool>("enDeclaracion");
        QTest::newRow("fuera de declaración") << false;
        QTest::newRow("marzo") << true;
    }

    void datosDelContribuyente() {
        QFETCH(bool, enDeclaracion);
        usarContexto(enDeclaracion ? e_->CodDJDeterminada() : 0);
        Recorrido r;
        {
            FrmEmpGenerales f(e_->sistema(), Escenario::Kalp());
            QVERIFY(ManejoPantalla::mostrarActiva(&f));
            // The screen opens editing: Aceptar is all there is.
            presionar(f.Bot, ZERTBot::Aceptar);
            r.anotar(QStringLiteral("Datos Generales"), mensajes(),
                     f.result() == QDialog::Accepted);
        }
        {
            FrmEmpFirmante f(e_->sistema());
            QVERIFY(ManejoPantalla::mostrarActiva(&f));
            recorrerFilas(f, QStringLiteral("Firmantes"), mensajes(), r);
        }
        {
            FrmEmpLocales f(e_->sistema());
            QVERIFY(ManejoPantalla::mostrarActiva(&f));
            recorrerFilas(f, QStringLiteral("Locales"), mensajes(), r, [&](const QString& local) {
                recorrerDialogo<FrmEmpLocalRubro>(
                    f.CmdHabilitaciones, local + QStringLiteral(" Habilitaciones"), mensajes(), r);
            });
        }
        {
            FrmEmpActividades f(e_->sistema());
            QVERIFY(ManejoPantalla::mostrarActiva(&f));
            for (const long local : e_->CodLocales()) {
                f.CboLocal->SeleccionarPorCodigo(QString::number(local));
                recorrerFilas(f, QStringLiteral("Actividades del local %1").arg(local), mensajes(),
                              r, [&](const QString& actividad) {
                                  if (f.CmdExenciones->isVisible()) {
                                      recorrerDialogo<FrmEmpActExenciones>(
                                          f.CmdExenciones,
                                          actividad + QStringLiteral(" Exenciones"), mensajes(), r);
                                  }
                              });
            }
        }
        QVERIFY2(r.rechazos.isEmpty(), qPrintable(r.rechazos.join(QLatin1Char('\n'))));
        // General data, one signatory, three premises with two trades each, two activities
        // a premises, two of them with one exemption.
        QCOMPARE(r.aceptados.size(), 1 + 1 + 3 * 3 + 3 * 2 + 2);
    }

    // The determination of each premises, with its other payments, and the tourism levy of
    // the hotel.
    void determinacionDeMarzo() {
        usarContexto(e_->CodDJDeterminada());
        Recorrido r;
        {
            FrmDJDeclaracionAct f(e_->sistema());
            QVERIFY(ManejoPantalla::mostrarActiva(&f));
            for (const long local : e_->CodLocales()) {
                f.CboLocal->SeleccionarPorCodigo(QString::number(local));
                const QString donde = QStringLiteral("Determinación del local %1").arg(local);
                mensajes().limpiar();
                QVERIFY(presionar(f.Bot, ZERTBot::Editar));
                recorrerDialogo<FrmDedOtrosPagos>(
                    f.CmdOtrosPagos, donde + QStringLiteral(" Otros Pagos"), mensajes(), r);
                presionar(f.Bot, ZERTBot::Aceptar);
                r.anotar(donde, mensajes(), !f.editando());
                presionar(f.Bot, ZERTBot::Cancelar);
            }
        }
        {
            FrmDJDeclaracionSELA f(e_->sistema());
            QVERIFY(ManejoPantalla::mostrarActiva(&f));
            QCOMPARE(f.CboLocal->cantidad(), 1);
            QVERIFY(presionar(f.Bot, ZERTBot::Editar));
            presionar(f.Bot, ZERTBot::Aceptar);
            r.anotar(QStringLiteral("Determinación SeLA"), mensajes(), !f.editando());
        }
        QVERIFY2(r.rechazos.isEmpty(), qPrintable(r.rechazos.join(QLatin1Char('\n'))));
        // Three premises, three other payments (one of the hotel, two of the hardware
        // store), the hotel's tourism levy.
        QCOMPARE(r.aceptados.size(), 3 + 3 + 1);
    }

    // Both settlements of March open stored, printable, with the parking left unpaid, and
    // pass Aceptar as they are.
    void liquidacionDeMarzo() {
        usarContexto(e_->CodDJDeterminada());
        Recorrido r;
        const auto recorrer = [&](FrmLiquidacion& f, const QString& donde, int locales) {
            QVERIFY(ManejoPantalla::mostrarActiva(&f));
            QCOMPARE(f.GrdDatos->Locales(), locales);
            QVERIFY(f.Bot->boton(ZERTBot::ImprimirDecla)->isEnabled());
            QVERIFY(presionar(f.Bot, ZERTBot::Editar));
            presionar(f.Bot, ZERTBot::Aceptar);
            r.anotar(donde, mensajes(), !f.editando());
        };
        {
            frmDJLiquidacion f(e_->sistema());
            recorrer(f, QStringLiteral("Liquidación VoRT"), 3);
            // The hardware store owes nothing (its other payments cover its levy), so it
            // does not pay either.
            QStringList noPagan;
            for (int i = 0; i < f.GrdDatos->Locales(); ++i) {
                if (f.GrdDatos->item(i, GrillaLiquidacion::kColNoPaga)->text() == "X") {
                    noPagan << f.GrdDatos->item(i, 0)->text() + ":" +
                                   f.GrdDatos->item(i, 3)->text();
                }
            }
            QCOMPARE(noPagan, (QStringList{"2:0,00", "3:46.305,00"}));
        }
        {
            FrmDJLiquidacionSELA f(e_->sistema());
            recorrer(f, QStringLiteral("Liquidación SeLA"), 1);
        }
        QVERIFY2(r.rechazos.isEmpty(), qPrintable(r.rechazos.join(QLatin1Char('\n'))));
        QCOMPARE(r.aceptados.size(), 2);
    }
};

QTEST_MAIN(TstPantallasDemo)
#include "tst_pantallasdemo.moc"
