#include "BaseDePrueba.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/ZERTList.h"
#include "deductions/screens/FrmDedRetenciones.h"
#include "startup/screens/MenuDatos.h"
#include "startup/screens/frmElegirDeclaracion.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QtTest>

class TstMenuDatos : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;

    QAction* accion(QMainWindow& ventana, const QString& texto) {
        for (QAction* menu : ventana.menuBar()->actions()) {
            if (menu->menu() == nullptr) {
                continue;
            }
            for (QAction* a : menu->menu()->actions()) {
                if (a->text() == texto) {
                    return a;
                }
            }
        }
        return nullptr;
    }

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void init() { p_ = std::make_unique<BaseDePrueba>(); }
    void cleanup() {
        reemplazarAbridorModal({});
        p_.reset();
    }

    // The withholdings open inside the declaration the user chooses among the taxpayer's.
    void retencionesEnLaDeclaracionElegida() {
        QMainWindow ventana;
        agregarMenuDatos(ventana, p_->sistema());
        QAction* retenciones = accion(ventana, QStringLiteral("&Retenciones y Percepciones…"));
        QVERIFY(retenciones != nullptr);

        QStringList abiertas;
        reemplazarAbridorModal([&abiertas](QDialog& d) {
            abiertas << d.windowTitle();
            return int(QDialog::Rejected);
        });
        retenciones->trigger();
        QCOMPARE(p_->mensajes().textos(), QStringList{"No hay declaraciones juradas cargadas."});
        QVERIFY(abiertas.isEmpty());

        p_->crearDeclaracion(1, 2026, 10);
        p_->crearDeclaracion(2, 2026, 0, 1);
        p_->base().ejecutar(
            Sentencia("UPDATE DJDatos SET TipoDJ = CASE WHEN mes = 0 THEN 2 ELSE 1 END"));
        p_->sistema().CodDJ = 0;
        long contexto = -1;
        QStringList filas;
        reemplazarAbridorModal([&](QDialog& d) {
            abiertas << d.windowTitle();
            if (auto* elegir = qobject_cast<frmElegirDeclaracion*>(&d)) {
                for (int i = 0; i < elegir->lista()->GetCantFilas(); ++i) {
                    filas << elegir->lista()->GetItems(i).subitems.join(QLatin1Char(' '));
                }
                elegir->lista()->Seleccionar(QStringLiteral("A2"));
                return int(QDialog::Accepted);
            }
            if (qobject_cast<FrmDedRetenciones*>(&d) != nullptr) {
                contexto = p_->sistema().CodDJ;
            }
            return int(QDialog::Rejected);
        });
        retenciones->trigger();
        QCOMPARE(filas, (QStringList{"Mensual 2026-10 0", "Anual 2026 1"}));
        QCOMPARE(abiertas,
                 (QStringList{"Declaraciones Juradas", "Carga de Retenciones / Percepciones"}));
        QCOMPARE(contexto, 2L);
        QCOMPARE(p_->sistema().MesDJ, 0L);
        QCOMPARE(p_->sistema().SecDJ, 1L);

        // Cancelling the choice opens nothing.
        abiertas.clear();
        reemplazarAbridorModal([&abiertas](QDialog& d) {
            abiertas << d.windowTitle();
            return int(QDialog::Rejected);
        });
        retenciones->trigger();
        QCOMPARE(abiertas, QStringList{"Declaraciones Juradas"});
    }
};

QTEST_MAIN(TstMenuDatos)
#include "tst_menudatos.moc"
