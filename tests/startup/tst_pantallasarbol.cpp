// The tree's slip nodes open their screens: the fines, and the payment slips of each levy.
#include "PruebaPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "declarations/ClsArbol.h"
#include "declarations/NodosArbol.h"
#include "declarations/screens/PantallasNodo.h"
#include "slips/screens/FrmDJLiqPagos.h"
#include "startup/screens/PantallasArbol.h"
#include "taxpayer/DatosKalp.h"

#include <QDialog>
#include <QTableWidget>
#include <QtTest>

class TstPantallasArbol : public PruebaPantalla {
    Q_OBJECT

    void prepararBase() override { p_->crearDeclaracion(1, 2010, 3); }

  private slots:
    void abre_data() {
        QTest::addColumn<long>("nodo");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("grilla");  // the levy column's heading
        // The fines screen has no levy grid, so columna stays empty, and that row expects an empty
        // heading.
        QTest::newRow("multas") << Nodo::Multas << "FrmVolMultas"
                                << "Volantes de Multas" << QString();
        QTest::newRow("volantes VoRT") << Nodo::VolantesVoRT << "FrmDJLiqPagos"
                                       << "Volantes de Pago"
                                       << "Derecho";
        QTest::newRow("volantes SeLA") << Nodo::VolantesSeLA << "FrmDJLiqPagos"
                                       << "Volantes de Pago"
                                       << "Contribución";
    }
    void abre() {
        QFETCH(long, nodo);
        QFETCH(QString, clase);
        QFETCH(QString, titulo);
        QFETCH(QString, grilla);
        ClsArbol arbol(p_->sistema());
        PantallasNodo pantallas;
        // Registers the screens for the tree's nodes, given a default DatosKalp. abrir then finds
        // a node's screen by its number.
        registrarPantallas(pantallas, arbol, DatosKalp());
        QString abierta;
        QString abiertaTitulo;
        QString columna;
        // Records the class and title of whatever dialog opens and rejects it at once. For
        // FrmDJLiqPagos it also reads the heading of column 3 of grid GrdDatos, which names the
        // levy.
        reemplazarAbridorModal([&](QDialog& d) {
            abierta = QString::fromLatin1(d.metaObject()->className());
            abiertaTitulo = d.windowTitle();
            if (auto* f = qobject_cast<FrmDJLiqPagos*>(&d)) {
                columna = f->findChild<QTableWidget*>(QStringLiteral("GrdDatos"))
                              ->horizontalHeaderItem(3)
                              ->text();
            }
            return int(QDialog::Rejected);
        });
        // abrir must report that the node had a screen to open.
        QVERIFY(pantallas.abrir(nodo, p_->sistema()));
        QCOMPARE(abierta, clase);
        QCOMPARE(abiertaTitulo, titulo);
        QVERIFY(columna.contains(grilla));
    }
};

QTEST_MAIN(TstPantallasArbol)
#include "tst_pantallasarbol.moc"
