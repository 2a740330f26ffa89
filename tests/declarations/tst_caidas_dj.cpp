/*
 * Checks that creating, copying and deleting a declaration are all-or-nothing when the process is
 * killed partway. main first passes the arguments and a table of named operations to
 * Caidas::atenderHija. Then it runs the test, whose setup builds a database with one taxpayer's
 * general data, filled declaration 3 and a second taxpayer's data. Each data row asks
 * Caidas::probar to kill one operation at kPuntos points and checks the tallies it returns.
 */
#include "BaseDePrueba.h"
#include "Caidas.h"
#include "Relleno.h"
#include "base/valores/Convenciones.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/NodosArbol.h"

#include <QtTest>

namespace {

// Kills per operation: enough to land in every stage of the transaction, the commit included.
constexpr int kPuntos = 50;

// Keys must match the strings in the data rows. Copy and delete first set CodDJ to 3, the
// declaration created in setup; create builds a new one from {2010, 5, 0}.
QHash<QString, Caidas::Operacion> operaciones() {
    return {
        {QStringLiteral("crear"),
         [](ClsSistema& s) {
             ClsOperDJ(s).CrearDJ({2010, 5, 0});
         }},
        {QStringLiteral("copiar"),
         [](ClsSistema& s) {
             s.CodDJ = 3;
             ClsOperDJ(s).CopiarDeclaracion(3, 1);
         }},
        {QStringLiteral("eliminar"),
         [](ClsSistema& s) {
             s.CodDJ = 3;
             ClsOperDJ(s).EliminarNodo(Nodo::TodaLaDeclaracion);
         }},
    };
}

}  // namespace

class TstCaidasDJ : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // A taxpayer with data outside declarations and one filled declaration; another
        // taxpayer beside it.
        p_ = std::make_unique<BaseDePrueba>();
        BaseDatos& b = p_->base();
        const QString cuit = p_->sistema().Cuit();
        // Rows go under code 0 and code 3 for this taxpayer and under code 0 for another taxpayer,
        // so the operations run beside data they must leave alone.
        p_->crearDeclaracion(3, 2010, 3);
        llenarTablas(b, cuit, 0, 20);
        llenarTablas(b, cuit, 3, 20);
        llenarTablas(b, QStringLiteral("20111111112"), 0, 5);
        b.ejecutar(
            Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES "
                      "('DJDatos', ?, '0', '4'), ('EmpLocales', ?, '3', '21')",
                      {cuit, cuit}));
    }
    void cleanupTestCase() { p_.reset(); }

    void operacionEnteraONada_data() {
        QTest::addColumn<QString>("operacion");
        QTest::newRow("crear") << "crear";
        QTest::newRow("copiar") << "copiar";
        QTest::newRow("eliminar") << "eliminar";
    }
    void operacionEnteraONada() {
        QFETCH(QString, operacion);
        // Probar is given the data and system paths plus the taxpayer, not the open database
        // object.
        const Caidas::Resultado r = Caidas::probar(p_->rutaDatos(), p_->rutaSistema(),
                                                   p_->sistema().Cuit(), operacion, kPuntos);
        // On failure every collected mismatch is printed, one per line.
        QVERIFY2(r.fallas.isEmpty(), qPrintable(r.fallas.join(QLatin1Char('\n'))));
        QCOMPARE(r.puntos, kPuntos);
        // Every kill point must end in exactly one of the two states, never in a mix; both counts
        // above zero show the points straddle the commit.
        QCOMPARE(r.antes + r.despues, kPuntos);
        // Kills before the commit leave the state before; those after it, the state after.
        QVERIFY(r.antes > 0);
        QVERIFY(r.despues > 0);
    }
};

int main(int argc, char** argv) {
    // Called before the application object exists. When it returns, the ordinary test runs with
    // the same arguments.
    Caidas::atenderHija(argc, argv, operaciones());
    QCoreApplication app(argc, argv);
    TstCaidasDJ prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_caidas_dj.moc"
