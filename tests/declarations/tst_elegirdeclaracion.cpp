/*
 * Tests the declaration picker: that it lists only the taxpayer's declarations, that its modal run
 * returns the chosen code or nothing, and that with no declarations it shows a message and never
 * opens. Each test gets a fresh Escenario in init. Instead of showing the dialog modally, tests
 * install a replacement through reemplazarAbridorModal that drives it. cleanup clears that
 * replacement before the scenario goes, so no later test runs a lambda whose captured locals are
 * gone.
 */
#include "Escenario.h"
#include "ManejoPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "declarations/screens/ElegirDeclaracion.h"

#include <QtTest>

class TstElegirDeclaracion : public QObject {
    Q_OBJECT
    std::unique_ptr<Escenario> e_;

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void init() { e_ = std::make_unique<Escenario>(); }
    void cleanup() {
        reemplazarAbridorModal({});
        e_.reset();
    }

    // The taxpayer's declarations only, by period; the last one is offered first.
    void listaLasDelContribuyente() {
        // The first row belongs to another CUIT and must be filtered out. The second is the
        // taxpayer's, so the three expected rows are this one plus the two the scenario already
        // holds.
        e_->base().ejecutar(
            Sentencia("INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia) VALUES "
                      "('20111111112', 1, 2030, 1, 0), (?, 3, 2023, 0, 2)",
                      {e_->sistema().Cuit()}));
        ElegirDeclaracion d(e_->sistema(), QStringLiteral("Elegir"));
        QCOMPARE(d.cantidad(), 3);
        QStringList filas;
        for (int i = 0; i < d.cantidad(); ++i) {
            // Each row is its key followed by its subitem columns joined with spaces, so a whole
            // row can be compared as one string.
            filas << d.lista->GetItems(i).clave + QLatin1Char(' ') +
                         d.lista->GetItems(i).subitems.join(QLatin1Char(' '));
        }
        QCOMPARE(filas, (QStringList{"A3 2023 Rectificativa 2", "A1 03/2024 Original",
                                     "A2 04/2024 Original"}));
        QCOMPARE(d.elegida(), std::optional<long>(2));
    }

    void elegir_data() {
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<long>("elegida");  // 0: none
        QTest::newRow("aceptar") << true << 1L;
        QTest::newRow("cancelar") << false << 0L;
    }
    void elegir() {
        QFETCH(bool, acepta);
        QFETCH(long, elegida);
        // The replacement runs where the dialog would be shown modally: it selects the row keyed
        // A1, presses Aceptar or Cancelar, and returns result(), which becomes the modal outcome
        // Elegir acts on.
        reemplazarAbridorModal([&](QDialog& dialogo) {
            auto& d = static_cast<ElegirDeclaracion&>(dialogo);
            d.show();
            ManejoPantalla::seleccionar(d.lista, QStringLiteral("A1"));
            ManejoPantalla::presionar(d.barra, acepta ? ZERTBot::Aceptar : ZERTBot::Cancelar);
            return d.result();
        });
        const std::optional<long> codDJ = ElegirDeclaracion::Elegir(e_->sistema(), {});
        // A cancelled choice yields an empty optional, which value_or maps to 0 to match the
        // "cancelar" row.
        QCOMPARE(codDJ.value_or(0), elegida);
    }

    void sinDeclaraciones() {
        e_->base().ejecutar(Sentencia("DELETE FROM DJDatos"));
        bool abierto = false;
        // The replacement only records that it ran; the test checks that Elegir returns nothing
        // before any dialog is opened when the table is empty.
        reemplazarAbridorModal([&](QDialog&) {
            abierto = true;
            return int(QDialog::Accepted);
        });
        QVERIFY(!ElegirDeclaracion::Elegir(e_->sistema(), {}));
        QVERIFY(!abierto);
        QCOMPARE(e_->mensajes().textos(), QStringList{"No hay declaraciones juradas cargadas."});
    }
};

QTEST_MAIN(TstElegirDeclaracion)
#include "tst_elegirdeclaracion.moc"
