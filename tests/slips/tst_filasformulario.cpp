/*
 * Checks the detail rows that FilasFormularioVoRT and FilasFormularioSELA build for the hotel
 * premises of a shared Escenario. Each test has its levy's engine load and compute that premises'
 * activities, then calls the builder, which returns one row per activity and a closing premises
 * row. The cells are compared with the figures the engine itself holds. The scenario is built
 * once, after conventions and the clock are set, and both tests read it.
 */
#include "Escenario.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"
#include "slips/FilasFormulario.h"

#include <QtTest>
#include <memory>

// The form's detail rows of one premises, from its determination as the engines give it.
class TstFilasFormulario : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;

    // Form data for the premises: the scenario's determined declaration code, an account number,
    // and the paying flag. The address is "Av. Costanera " plus 120 letters, 134 characters in
    // all, which is longer than the 100 the premises row keeps.
    LocalFormulario local(bool paga) {
        return {e_->CodDJDeterminada(), QStringLiteral("3104527/08"),
                QStringLiteral("Av. Costanera ") + QString(120, QLatin1Char('x')), paga};
    }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
        // Built once and shared by both tests; it is reset before the clock is released.
        e_ = std::make_unique<Escenario>();
    }
    void cleanupTestCase() {
        e_.reset();
        Reloj::liberar();
    }

    // An activity levied by its base shows the base and the rate; one levied by units shows
    // their number and the first ten letters of the minimum type. The premises' row keys by
    // whether it pays and carries the address cut to the column.
    void vort_data() {
        // Zero units makes the first activity levied by its base, and three makes it levied by
        // units; the paying flag varies independently.
        QTest::addColumn<long>("unidades");
        QTest::addColumn<bool>("paga");
        QTest::newRow("por base, paga") << 0L << true;
        QTest::newRow("por unidades, no paga") << 3L << false;
    }
    void vort() {
        QFETCH(long, unidades);
        QFETCH(bool, paga);
        Actividades motor(e_->sistema());
        motor.CargarTablasMinimos();
        const Escenario::DatosLocal l = e_->local(Escenario::kLocalHotel);
        QVERIFY(
            motor.CargarActividadesLocal(Escenario::kLocalHotel, l.CantEmpleados, l.MarcaCentra));
        // Copies the first activity's input, sets its units and minimum type 1, and feeds it back
        // through CambiarActividad so the engine recomputes before the rows are built.
        EntradaActividad entrada = motor.Entrada(0);
        entrada.CantUnidades = unidades;
        entrada.CodMinTipo = 1;
        motor.CambiarActividad(0, entrada);
        const DeterminacionActividad& a = motor.ActividadesLocal()[0];
        const QVector<FilaReporte> filas = FilasFormularioVoRT(local(paga), motor);
        // One row per activity and then one premises row at the end.
        QCOMPARE(filas.size(), motor.ActividadesLocal().size() + 1);
        const FilaReporte& f = filas[0];
        // Activity rows key on the declaration code, 1, and the premises code stored as a double.
        QCOMPARE(f.Clave01, e_->CodDJDeterminada());
        QCOMPARE(f.Clave02, 1L);
        QCOMPARE(f.Clave03, double(Escenario::kLocalHotel));
        QCOMPARE(f.S[0], std::optional<QString>(QStringLiteral("3104527/08")));
        QCOMPARE(f.S[1], std::optional<QString>(a.CodActividad));
        if (unidades == 0) {
            QCOMPARE(f.S[2], std::optional<QString>(a.Ingreso->mostrar()));
            // By base, S[2] shows the income and S[3] is the rate, which ends in "0000".
            QVERIFY(f.S[3]->endsWith(QStringLiteral("0000")));
        } else {
            QCOMPARE(f.S[2], std::optional<QString>(QStringLiteral("3")));
            // By units, S[2] is the count "3" and S[3] is a prefix of at most ten characters of
            // minimum type 1's description.
            QVERIFY(f.S[3] && f.S[3]->size() <= 10);
            QVERIFY(motor.DescripcionMinTipo(1)->startsWith(*f.S[3]));
        }
        QCOMPARE(f.S[6], std::optional<QString>(a.DerechoDeterminado.mostrar()));
        QCOMPARE(f.C[0], std::optional<Money>(a.DerechoDeterminado));

        const FilaReporte& t = filas.last();
        // The premises row keys 2 when it pays and 3 when it does not; S[7] is the 134-character
        // address cut to 100.
        QCOMPARE(t.Clave02, paga ? 2L : 3L);
        QCOMPARE(t.S[1], std::optional<QString>(motor.Local().TotalDeterminado.mostrar()));
        QCOMPARE(t.S[6], std::optional<QString>(motor.Local().DerechoTotal.mostrar()));
        QCOMPARE(t.S[7]->size(), qsizetype(100));
        QCOMPARE(t.C[0], std::optional<Money>(motor.Local().DerechoTotal));
    }

    void sela() {
        ActividadesSELA motor(e_->sistema());
        motor.CargarTablaAlcances();
        QVERIFY(motor.CargarActividadesLocalSELA(Escenario::kLocalHotel, 1, false));
        motor.CalcularActividadesSELA();
        const QVector<FilaReporte> filas = FilasFormularioSELA(local(true), motor);
        QCOMPARE(filas.size(), motor.ActividadesLocalSELA().size() + 1);
        const DeterminacionActividadSELA& a = motor.ActividadesLocalSELA()[0];
        // S[4] shows the calculated contribution, while C[0] carries the determined one, so the
        // two can differ.
        QCOMPARE(filas[0].S[4], std::optional<QString>(a.ContribucionCalculada.mostrar()));
        QCOMPARE(filas[0].C[0], std::optional<Money>(a.ContribucionDeterminada));
        const FilaReporte& t = filas.last();
        QCOMPARE(t.Clave02, 2L);
        QCOMPARE(t.S[1], std::optional<QString>(motor.LocalSELA().ContribucionLocal.mostrar()));
        // The SeLA premises row has an empty string in S[2], not an absent value; S[6] and C[0]
        // carry the premises balance.
        QCOMPARE(t.S[2], std::optional<QString>(QString()));
        QCOMPARE(t.S[6], std::optional<QString>(motor.LocalSELA().SaldoLocal.mostrar()));
        QCOMPARE(t.C[0], std::optional<Money>(motor.LocalSELA().SaldoLocal));
    }
};

QTEST_GUILESS_MAIN(TstFilasFormulario)
#include "tst_filasformulario.moc"
