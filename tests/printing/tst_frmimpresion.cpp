#include "BaseDePrueba.h"
#include "EscenariosImpresion.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "printing/ClsPrint.h"
#include "printing/ErrorImpresion.h"
#include "printing/screens/Impresora.h"
#include "printing/screens/VistaReporte.h"
#include "printing/screens/frmImpresion.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPrograma = QStringLiteral(VORT_PROGRAMA);

TrabajoImpresion trabajo(BaseDePrueba& base, const QString& plantilla) {
    ClsPrint print(base.base(), base.mensajes());
    EscenariosImpresion::Preparar(base, print, plantilla, kPrograma, ClsPrint::kDestinoVentana);
    return {print.Preparar(), print.Titulo(), QIcon(), 0};
}

// A printer that writes a PDF file: the print dialog cannot run in a test.
std::unique_ptr<QPrinter> impresoraPdf(const QString& ruta) {
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setOutputFileName(ruta);
    return impresora;
}

bool esPdf(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

}  // namespace

class TstFrmImpresion : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 4, 15), QTime(10, 0)));
    }
    void cleanup() {
        reemplazarElectorImpresora({});
        reemplazarElectorArchivoPdf({});
        reemplazarAbridorModal({});
    }

    // The document above two buttons of half the width each.
    void disposicion() {
        BaseDePrueba base;
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_liq.rpt")), base.mensajes());
        ventana.resize(800, 600);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Impresión"));
        QCOMPARE(ventana.BotImprimir->text(), QStringLiteral("Im&primir"));
        QCOMPARE(ventana.BotSalir->text(), QStringLiteral("&Salir"));
        QVERIFY(ventana.BotExportar->text().contains(QStringLiteral("PDF")));
        const QRect imprimir = ventana.BotImprimir->geometry();
        const QRect salir = ventana.BotSalir->geometry();
        QVERIFY(qAbs(imprimir.width() - salir.width()) <= 1);
        QVERIFY(qAbs(imprimir.width() + salir.width() - ventana.width()) <= 2);
        QCOMPARE(imprimir.top(), salir.top());
        QVERIFY(ventana.vista()->geometry().bottom() < imprimir.top());
        QVERIFY(imprimir.left() < salir.left());
    }

    // Each change of size draws the pages again to the new width.
    void redibujaAlCambiarDeTamano() {
        BaseDePrueba base;
        frmImpresion ventana(trabajo(base, QStringLiteral("\\F_VORT.rpt")), base.mensajes());
        ventana.resize(700, 600);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        VistaReporte* vista = ventana.vista();
        const int antes = vista->renderizados();
        const int anchoAntes = vista->rectPagina(0).width();
        QVERIFY(antes >= 1);
        ventana.resize(1000, 700);
        QTRY_VERIFY(vista->renderizados() > antes);
        QVERIFY(vista->rectPagina(0).width() > anchoAntes);
        const QImage pagina = vista->imagenPagina(0);
        QVERIFY(qAbs(pagina.width() / pagina.devicePixelRatio() - vista->rectPagina(0).width()) <=
                2);
        // The page is drawn: white paper with dark print on it.
        int oscuros = 0;
        for (int y = 0; y < pagina.height(); y += 2) {
            for (int x = 0; x < pagina.width(); x += 2) {
                oscuros += qGray(pagina.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        QVERIFY(oscuros > 100);
        QCOMPARE(pagina.pixelColor(0, 0), QColor(Qt::white));
    }

    void imprimir() {
        BaseDePrueba base;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("impreso.pdf"));
        int elecciones = 0;
        reemplazarElectorImpresora([&](QWidget*) {
            ++elecciones;
            return impresoraPdf(ruta);
        });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\F_SELA.rpt")), base.mensajes());
        ventana.BotImprimir->click();
        QCOMPARE(elecciones, 1);
        QVERIFY(esPdf(ruta));
        QCOMPARE(base.mensajes().textos(),
                 QStringList({QStringLiteral("La impresión finalizó correctamente")}));
        QCOMPARE(base.mensajes().cajas[0].icono, clsMsgBox::Icono::Informacion);
    }

    void imprimirSinImpresora_data() {
        QTest::addColumn<bool>("hayImpresora");
        QTest::newRow("sin impresora") << false;
        QTest::newRow("cancelado") << true;
    }
    void imprimirSinImpresora() {
        QFETCH(bool, hayImpresora);
        BaseDePrueba base;
        reemplazarElectorImpresora([&](QWidget*) -> std::unique_ptr<QPrinter> {
            if (!hayImpresora) {
                throw ErrorImpresion(CodigoMotor::kSinImpresora);
            }
            return nullptr;
        });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_ret.rpt")), base.mensajes());
        ventana.BotImprimir->click();
        if (hayImpresora) {
            QVERIFY(base.mensajes().cajas.isEmpty());
        } else {
            QCOMPARE(base.mensajes().textos(),
                     QStringList({QStringLiteral("No ha especificado una impresora "
                                                 "predeterminada. Especifique una a través del "
                                                 "Panel de control de Windows.")}));
        }
    }

    void exportarPdf() {
        BaseDePrueba base;
        QTemporaryDir dir;
        QString sugerido;
        reemplazarElectorArchivoPdf([&](QWidget*, const QString& s) {
            sugerido = s;
            return dir.filePath(QStringLiteral("liquidacion"));
        });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_liq.rpt")), base.mensajes());
        ventana.BotExportar->click();
        QVERIFY(sugerido.endsWith(QStringLiteral("Liquidación del Derecho.pdf")));
        const QString ruta = dir.filePath(QStringLiteral("liquidacion.pdf"));
        QVERIFY(esPdf(ruta));
        QCOMPARE(base.mensajes().cajas.size(), 1);
        QVERIFY(base.mensajes().ultimo().startsWith(QStringLiteral("El documento se guardó en ")));
    }

    // A file that cannot be written leaves nothing behind and says why.
    void exportarPdfFallido() {
        BaseDePrueba base;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("no/hay/carpeta.pdf"));
        reemplazarElectorArchivoPdf([&](QWidget*, const QString&) { return ruta; });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_liq.rpt")), base.mensajes());
        ventana.BotExportar->click();
        QVERIFY(!QFile::exists(ruta));
        QCOMPARE(base.mensajes().cajas.size(), 1);
        QCOMPARE(base.mensajes().cajas[0].icono, clsMsgBox::Icono::Exclamacion);
        QVERIFY(base.mensajes().ultimo().startsWith(QStringLiteral("No se pudo crear el archivo")));
    }

    void salir() {
        BaseDePrueba base;
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_dj.rpt")), base.mensajes());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ventana.BotSalir->click();
        QVERIFY(!ventana.isVisible());
    }

    // A job sent to the preview opens the window maximised over the program, modally.
    void vistaPreviaDelPrograma() {
        BaseDePrueba base;
        SalidaImpresionQt salida;
        bool maximizada = false;
        QString titulo;
        QString paginas;
        reemplazarAbridorModal([&](QDialog& d) {
            maximizada = d.windowState().testFlag(Qt::WindowMaximized);
            titulo = d.windowTitle();
            if (auto* etiqueta = d.findChild<QLabel*>(QStringLiteral("lblPaginas"))) {
                paginas = etiqueta->text();
            }
            return int(QDialog::Accepted);
        });
        ClsPrint print(base.base(), base.mensajes());
        EscenariosImpresion::Preparar(base, print, QStringLiteral("\\vp_DJE.rpt"), kPrograma,
                                      ClsPrint::kDestinoVentana);
        QVERIFY(print.Imprimir());
        QVERIFY(maximizada);
        QCOMPARE(titulo, QStringLiteral("Impresión"));
        QCOMPARE(paginas, QStringLiteral("Determinación del Derecho — 1 página"));
    }

    // Destino 1 prints straight away on the printer chosen.
    void impresoraDirecta() {
        BaseDePrueba base;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("directo.pdf"));
        reemplazarElectorImpresora([&](QWidget*) { return impresoraPdf(ruta); });
        SalidaImpresionQt salida;
        ClsPrint print(base.base(), base.mensajes());
        EscenariosImpresion::Preparar(base, print, QStringLiteral("\\f_multa.rpt"), kPrograma,
                                      ClsPrint::kDestinoImpresora);
        QVERIFY(print.Imprimir());
        QVERIFY(esPdf(ruta));
        QCOMPARE(base.mensajes().ultimo(), QStringLiteral("La impresión finalizó correctamente"));
    }
};

QTEST_MAIN(TstFrmImpresion)
#include "tst_frmimpresion.moc"
