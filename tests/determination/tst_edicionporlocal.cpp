#include "Escenario.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "determination/EdicionDeterminacion.h"
#include "determination/EdicionDeterminacionSELA.h"

#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

Money importe(const char* texto) {
    return Escenario::importe(QString::fromLatin1(texto));
}

LocalDeclaracion localDe(const EdicionPorLocal& edicion, long codLocal) {
    for (const LocalDeclaracion& l : edicion.Locales()) {
        if (l.CodLocal == codLocal) {
            return l;
        }
    }
    return {};
}

}  // namespace

// The per-premises editors of both levies without any window: inputs by name worked out at
// once, what opens to typing, the checks, and the edit begun, stored or dropped.
class TstEdicionPorLocal : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;

    long copiasOtrosPagos() {
        return static_cast<long>(
            e_->base()
                .leerValor(Sentencia("SELECT count(*) FROM DedOtrosPagos WHERE CodDJ = -1"))
                .toLongLong());
    }
    Money ingresoGuardado(const char* actividad) {
        return Money::desdeAlmacen(e_->base().leerValor(
            Sentencia("SELECT Ingreso FROM DJDeclaracionAct WHERE ") + e_->sistema().SQLFiltro() +
            Sentencia(" AND CodLocal = ? AND CodActividad = ?",
                      {qlonglong(Escenario::kLocalHotel), QString::fromLatin1(actividad)})));
    }
    std::unique_ptr<EdicionDeterminacion> edicionVoRT() {
        auto d = std::make_unique<EdicionDeterminacion>(e_->sistema());
        d->Preparar();
        const bool hay = d->Cargar(localDe(*d, Escenario::kLocalHotel));
        return hay ? std::move(d) : nullptr;
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
    }
    void cleanupTestCase() { Reloj::liberar(); }
    void init() { e_ = std::make_unique<Escenario>(); }
    void cleanup() { e_.reset(); }

    // An input changed by name is worked out as the engine works it out; an input of the
    // premises' surcharges changes the totals only.
    void cambiarPorNombre() {
        auto d = edicionVoRT();
        QVERIFY(d);
        d->Comenzar();
        QVERIFY(d->Cambiar(0, QStringLiteral("Ingreso"), QVariant::fromValue(importe("1000000"))));
        QVERIFY(!d->Cambiar(-1, QStringLiteral("CodPublicidad"), 2));

        Actividades motor(e_->sistema());
        motor.CargarTablasMinimos();
        const Escenario::DatosLocal l = e_->local(Escenario::kLocalHotel);
        QVERIFY(
            motor.CargarActividadesLocal(Escenario::kLocalHotel, l.CantEmpleados, l.MarcaCentra));
        EntradaActividad a = motor.Entrada(0);
        a.Ingreso = importe("1000000");
        motor.CambiarActividad(0, a);
        EntradaLocal local = motor.EntradaDelLocal();
        local.CodPublicidad = 2;
        motor.CambiarLocal(local);
        QCOMPARE(d->motor().ActividadesLocal()[0].DerechoDeterminado,
                 motor.ActividadesLocal()[0].DerechoDeterminado);
        QCOMPARE(d->motor().Local().DerechoTotal, motor.Local().DerechoTotal);
        QCOMPARE(d->TextosFila(0)[1], importe("1000000").mostrar());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 d->Cambiar(0, QStringLiteral("NoExiste"), 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 d->Cambiar(d->Filas(), QStringLiteral("Ingreso"), QVariant()));
    }

    // Nothing opens while viewing; the credited part of other payments never does.
    void habilitadas() {
        auto d = edicionVoRT();
        QVERIFY(d);
        for (const char* entrada : {"Ingreso", "CodAlicuota", "CodPublicidad", "OtrosPagos"}) {
            QVERIFY(!d->Habilitada(0, QString::fromLatin1(entrada)));
        }
        d->Comenzar();
        QVERIFY(d->Habilitada(-1, QStringLiteral("CodPublicidad")));
        QVERIFY(d->Habilitada(0, QStringLiteral("CantUnidades")));
        QVERIFY(!d->Habilitada(-1, QStringLiteral("Computado")));
        QCOMPARE(d->Habilitada(-1, QStringLiteral("PagaMinimo")), e_->sistema().EsConvenio);
    }

    // The first problem names its row and the field to focus.
    void validar() {
        auto d = edicionVoRT();
        QVERIFY(d);
        d->Comenzar();
        d->Cambiar(0, QStringLiteral("Ingreso"), QVariant());
        const EdicionPorLocal::Problema p = d->Validar();
        QCOMPARE(p.fila, 0);
        QCOMPARE(p.validacion.campo, QStringLiteral("TxtIngreso"));
        QVERIFY(p.validacion.mensaje.startsWith(QStringLiteral("Debe declarar la actividad ")));
    }

    // Storing writes the inputs and settles the other payments' copy; a store undone by the
    // transaction around it leaves the edit open with its copy, and storing again writes.
    void guardarYReintentar() {
        auto d = edicionVoRT();
        QVERIFY(d);
        const Money antes = ingresoGuardado("551010");
        d->Comenzar();
        QVERIFY(d->Editando());
        QVERIFY(copiasOtrosPagos() > 0);
        d->Cambiar(0, QStringLiteral("Ingreso"), QVariant::fromValue(importe("1234")));
        {
            Transaccion afuera(e_->base());
            d->Guardar();
        }
        QVERIFY(d->Editando());
        QVERIFY(d->OtrosPagos() != nullptr);
        QCOMPARE(ingresoGuardado("551010"), antes);
        d->Guardar();
        QVERIFY(!d->Editando());
        QVERIFY(d->OtrosPagos() == nullptr);
        QCOMPARE(ingresoGuardado("551010"), importe("1234"));
        QCOMPARE(copiasOtrosPagos(), 0L);
    }

    // Discarding drops the copy; loading again shows the premises as stored.
    void descartar() {
        auto d = edicionVoRT();
        QVERIFY(d);
        const Money antes = ingresoGuardado("551010");
        d->Comenzar();
        d->Cambiar(0, QStringLiteral("Ingreso"), QVariant::fromValue(importe("1234")));
        d->Descartar();
        QVERIFY(!d->Editando());
        QCOMPARE(copiasOtrosPagos(), 0L);
        QVERIFY(d->Cargar(d->Local()));
        QCOMPARE(d->motor().ActividadesLocal()[0].Ingreso, std::optional<Money>(antes));
    }

    // The tourism levy: a scope is asked for, the payments on account change the balance.
    void sela() {
        EdicionDeterminacionSELA d(e_->sistema());
        d.Preparar();
        QVERIFY(d.Cargar(localDe(d, Escenario::kLocalHotel)));
        d.Comenzar();
        for (int i = 0; i < d.Filas(); ++i) {
            QVERIFY(d.Cambiar(i, QStringLiteral("CodAlcanceSELA"), 0));
        }
        const EdicionPorLocal::Problema p = d.Validar();
        QCOMPARE(p.fila, -1);
        QCOMPARE(p.validacion.campo, QStringLiteral("CboAlcance"));
        const Money contribucion = d.motor().LocalSELA().ContribucionLocal;
        QVERIFY(!d.Cambiar(-1, QStringLiteral("PagosACuenta"),
                           QVariant::fromValue(contribucion + importe("1"))));
        QCOMPARE(d.motor().LocalSELA().SaldoLocal, Money());
    }
};

QTEST_GUILESS_MAIN(TstEdicionPorLocal)
#include "tst_edicionporlocal.moc"
