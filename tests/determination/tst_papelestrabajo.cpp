/*
 * Builds the VoRT and SELA working papers from a calculation engine loaded with the hotel's
 * activities. It checks the template, title, empty selection and named formulas, and counts the
 * rows in the report table. Each test starts from a fresh scenario whose report table already
 * holds a row under another Cuit.
 */
#include "Escenario.h"
#include "base/valores/Convenciones.h"
#include "determination/ActividadesSELA.h"
#include "determination/PapelesTrabajo.h"

#include <QtTest>

namespace {

// Returns the text of the named formula. A missing name yields "(falta)", so the check fails as a
// mismatch instead of a crash.
QString formula(const PapelTrabajo& p, const char* nombre) {
    for (const auto& [n, texto] : p.formulas) {
        if (n == QLatin1String(nombre)) {
            return texto;
        }
    }
    return QStringLiteral("(falta)");
}

}  // namespace

// The working papers as the print subsystem takes them: the template, the title, the
// paper's own formulas, and only this job's rows in the report table.
class TstPapelesTrabajo : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;

    long filas() {
        return static_cast<long>(
            e_->base().leerValor(Sentencia("SELECT count(*) FROM TablaReporte")).toLongLong());
    }

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void init() {
        e_ = std::make_unique<Escenario>();
        // filas counts every row of the table, including this seeded one under another Cuit.
        e_->base().ejecutar(
            Sentencia("INSERT INTO TablaReporte (Cuit, S01) VALUES ('otro', 'de otro trabajo')"));
    }
    void cleanup() { e_.reset(); }

    void vort_data() {
        QTest::addColumn<bool>("detalle");
        QTest::addColumn<QString>("plantilla");
        // The detail flag alone chooses which template the paper carries.
        QTest::newRow("detalle") << true << "\\vp_dj2.rpt";
        QTest::newRow("resumen") << false << "\\vp_dj.rpt";
    }
    void vort() {
        QFETCH(bool, detalle);
        QFETCH(QString, plantilla);
        Actividades motor(e_->sistema());
        // The test loads the minimum tables, then the hotel's activities, then calculates, before
        // the paper reads the engine's results.
        motor.CargarTablasMinimos();
        const Escenario::DatosLocal l = e_->local(Escenario::kLocalHotel);
        QVERIFY(
            motor.CargarActividadesLocal(Escenario::kLocalHotel, l.CantEmpleados, l.MarcaCentra));
        motor.CalcularActividades();
        const PapelTrabajo p =
            PapelTrabajoVoRT(e_->sistema(), motor, detalle, QStringLiteral("3104527/08 - Hotel"));
        QCOMPARE(p.plantilla, plantilla);
        QCOMPARE(p.titulo, QStringLiteral("Determinación del Derecho"));
        QVERIFY(p.seleccion.isEmpty());
        QCOMPARE(formula(p, "LocalDescripcion"), QStringLiteral("3104527/08 - Hotel"));
        // The hotel's subtotal 62.424,27 (54.281,98 of levy, 5 % and 10 % on it) less the
        // 15.000 paid on account.
        QCOMPARE(formula(p, "TImpuestoTotal"), QStringLiteral("47.424,27"));
        QCOMPARE(filas(), 2L);
    }

    void sela() {
        ActividadesSELA motor(e_->sistema());
        motor.CargarTablaAlcances();
        QVERIFY(motor.CargarActividadesLocalSELA(Escenario::kLocalHotel, 1, false));
        motor.CalcularActividadesSELA();
        const PapelTrabajo p = PapelTrabajoSELA(e_->sistema(), motor, QStringLiteral("Hotel"));
        QCOMPARE(p.plantilla, QStringLiteral("\\vp_DJE.rpt"));
        QCOMPARE(p.titulo, QStringLiteral("Determinación del Derecho"));
        QVERIFY(p.seleccion.isEmpty());
        // This matches the screen's balance for the same hotel: 19.500 less 5.000 paid on account.
        QCOMPARE(formula(p, "TImpuestoTotal"), QStringLiteral("14.500,00"));
        QCOMPARE(filas(), 2L);
    }
};

QTEST_MAIN(TstPapelesTrabajo)
#include "tst_papelestrabajo.moc"
