/*
 * Tests Catalogo and Busqueda over the Actividades and Rubros reference tables. Whether a
 * declaration of a given year exists changes which wording a code gets, and whether it has one.
 * The word search covers all or any words, case, accents, the ñ, and pattern signs and quotes
 * taken literally. A fresh BaseDePrueba is made before each test function and data row and
 * released after it.
 */
#include "BaseDePrueba.h"
#include "base/registros/Busqueda.h"
#include "base/registros/Catalogo.h"
#include "base/valores/Convenciones.h"

#include <QtTest>

namespace {

// Keeps the result order, so comparisons check order as well as membership.
QStringList codigos(const QVector<Busqueda::Item>& items) {
    QStringList c;
    for (const Busqueda::Item& i : items) {
        c << i.codigo;
    }
    return c;
}

}  // namespace

class TstCatalogo : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    // Runs before every test and every data row, so declarations made by one never reach another.
    void init() { p_ = std::make_unique<BaseDePrueba>(); }
    void cleanup() { p_.reset(); }

    // The catalogue of a declaration holds the rows of its period; outside any declaration
    // every row, a code with two wordings named by the first in description order.
    void catalogoDelPeriodo_data() {
        QTest::addColumn<int>("anio");
        QTest::addColumn<QString>("cerveza");
        QTest::addColumn<QString>("locutorio");
        QTest::newRow("sin declaración") << 0 << "Elaboración de cerveza"
                                         << "Locutorio";
        QTest::newRow("2016") << 2016 << "Elaboración de cerveza"
                              << "Locutorio";
        QTest::newRow("2019") << 2019 << "Elaboración industrial de cerveza y malta"
                              << "";
    }
    void catalogoDelPeriodo() {
        QFETCH(int, anio);
        QFETCH(QString, cerveza);
        QFETCH(QString, locutorio);
        // Year 0 leaves the database with no declaration.
        if (anio > 0) {
            p_->crearDeclaracion(1, anio, 5);
        }
        const Catalogo actividades(p_->sistema(), QStringLiteral("Actividades"),
                                   QStringLiteral("CodActividad"));
        QCOMPARE(actividades.descripcion(QStringLiteral("110300")), cerveza);
        // An unknown code gives an empty string, not an error.
        QCOMPARE(actividades.descripcion(QStringLiteral("999999")), QString());
        const Catalogo rubros(p_->sistema(), QStringLiteral("Rubros"), QStringLiteral("Codigo"));
        QCOMPARE(rubros.descripcion(QStringLiteral("3200")), locutorio);
        // Entries must already be in description order, checked against a sorted copy.
        QStringList descripciones;
        for (const Catalogo::Entrada& e : rubros.entradas()) {
            descripciones << e.descripcion;
        }
        QStringList ordenadas = descripciones;
        std::sort(ordenadas.begin(), ordenadas.end());
        QCOMPARE(descripciones, ordenadas);
    }

    void buscarPalabras_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("todas");
        QTest::addColumn<QStringList>("encontrados");
        QTest::newRow("todas") << "carne vacuna" << true << QStringList{"472100", "463200"};
        // The double space does not produce an empty word that would match every row, since only
        // five codes come back.
        QTest::newRow("alguna") << "carne  vacuna" << false
                                << QStringList{"472100", "101010", "101020", "463200", "477930"};
        QTest::newRow("sin coincidencias") << "xyzzy" << true << QStringList();
        // The signs of a pattern and quotes are searched as written.
        QTest::newRow("por ciento") << "%" << false << QStringList();
        QTest::newRow("guion bajo") << "_" << false << QStringList();
        QTest::newRow("comilla") << "d'Alba" << false << QStringList();
        // Capitals and accents do not matter; the ñ is a letter of its own.
        QTest::newRow("mayúsculas con acento") << "CARNICERÍA" << true << QStringList{"472100"};
        QTest::newRow("sin el acento") << "carniceria" << true << QStringList{"472100"};
        QTest::newRow("acento de más") << "cárne VACUNA" << true << QStringList{"472100", "463200"};
        // The capital Ñ matches the lowercase ñ in the table.
        QTest::newRow("eñe mayúscula")
            << "COMPAÑÍAS" << true << QStringList{"651100", "651200", "641900"};
        QTest::newRow("ene no es eñe") << "companias" << true << QStringList();
    }
    void buscarPalabras() {
        QFETCH(QString, texto);
        QFETCH(bool, todas);
        QFETCH(QStringList, encontrados);
        QCOMPARE(codigos(Busqueda::Buscar(p_->base(), QStringLiteral("Actividades"),
                                          QStringLiteral("CodActividad"), texto, todas)),
                 encontrados);
    }

    // Blanks only: every row of the whole table, whatever the period, by description.
    void soloBlancosListaTodo() {
        // A 2010 declaration exists, yet blanks still list the whole table.
        p_->crearDeclaracion(1, 2010, 1);
        const QVector<Busqueda::Item> todos =
            Busqueda::Buscar(p_->base(), QStringLiteral("Rubros"), QStringLiteral("Codigo"),
                             QStringLiteral("   "), true);
        // The result count must equal the row count of the whole table.
        QCOMPARE(long(todos.size()),
                 long(p_->base().leerValor(Sentencia("SELECT count(*) FROM Rubros")).toLongLong()));
        QVERIFY(codigos(todos).contains(QStringLiteral("4180")));
        for (int i = 1; i < todos.size(); ++i) {
            QVERIFY(todos[i - 1].descripcion <= todos[i].descripcion);
        }
    }

    // Words holding quotes and the signs of a pattern find exactly the rows that hold them.
    void signosLiterales() {
        // A private table whose descriptions hold a %, an _, a quote and a backslash.
        p_->base().ejecutar(Sentencia("CREATE TABLE Prueba (Codigo INTEGER, Descripcion TEXT)"));
        p_->base().ejecutar(Sentencia(
            "INSERT INTO Prueba VALUES (1, 'Rebaja 50% contado'), (2, 'Rebaja 50 contado'), "
            "(3, 'codigo_a'), (4, 'codigoXa'), (5, 'Casa d''Alba'), (6, 'barra \\ sola')"));
        auto buscar = [this](const char* texto) {
            return codigos(Busqueda::Buscar(p_->base(), QStringLiteral("Prueba"),
                                            QStringLiteral("Codigo"), QString::fromUtf8(texto),
                                            true));
        };
        // Row 2 lacks the %, so a literal match leaves only row 1.
        QCOMPARE(buscar("50%"), QStringList{"1"});
        // The X in row 4 would match _ as a wildcard; only row 3 holds the underscore itself.
        QCOMPARE(buscar("o_a"), QStringList{"3"});
        QCOMPARE(buscar("d'Alba"), QStringList{"5"});
        // A single backslash, matched only by row 6.
        QCOMPARE(buscar("\\"), QStringList{"6"});
    }
};

QTEST_MAIN(TstCatalogo)
#include "tst_catalogo.moc"
