/*
 * Tests the print preview window frmImpresion and the paths ClsPrint takes to a printer or to the
 * window. Each test prepares a job from a template through EscenariosImpresion and then drives the
 * window's buttons and keys. The printer list, the printer chooser, the PDF file chooser and the
 * modal opener are replaced by lambdas, so no real device or system dialog is needed, and cleanup
 * clears those replacements after every test. Results are checked through PDF files written into
 * temporary folders and through the message boxes that BaseDePrueba collects. Conventions and a
 * fixed clock are installed once for the whole run.
 */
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
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The program name handed to every prepared job, taken from the VORT_PROGRAMA macro.
const QString kPrograma = QStringLiteral(VORT_PROGRAMA);

// The ClsPrint is destroyed when this returns, so the window gets only the TrabajoImpresion built
// from what Preparar and Titulo gave.
TrabajoImpresion trabajo(BaseDePrueba& base, const QString& plantilla) {
    ClsPrint print(base.base(), base.mensajes());
    EscenariosImpresion::Preparar(base, print, plantilla, kPrograma, ClsPrint::kDestinoVentana);
    return {print.Preparar(), print.Titulo(), QIcon(), 0};
}

// The detailed determination paper with enough activities for several pages.
TrabajoImpresion trabajoLargo(BaseDePrueba& base, int filas) {
    ClsPrint print(base.base(), base.mensajes());
    EscenariosImpresion::Preparar(base, print, QStringLiteral("\\vp_dj.rpt"), kPrograma,
                                  ClsPrint::kDestinoVentana);
    // The rows are added after the scenario is set up but before print.Preparar, so they become
    // part of the prepared report.
    EscenariosImpresion::FilasDeterminacion(base.base(), base.sistema().Cuit(), 1, filas);
    return {print.Preparar(), print.Titulo(), QIcon(), 0};
}

// A fixed size keeps page widths the same in every test that uses it. The function returns false
// if the window never appears on screen.
bool mostrar(frmImpresion& ventana) {
    ventana.resize(900, 700);
    ventana.show();
    return QTest::qWaitForWindowExposed(&ventana);
}

// A printer that writes a PDF file: the print dialog cannot run in a test.
std::unique_ptr<QPrinter> impresoraPdf(const QString& ruta) {
    // A high-resolution printer that writes to a file, so printing needs no device and no dialog.
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setOutputFileName(ruta);
    return impresora;
}

bool esPdf(const QString& ruta) {
    QFile f(ruta);
    // Only the first five bytes are checked; a missing or empty file gives false.
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

}  // namespace

class TstFrmImpresion : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // The clock is fixed so any dates drawn into the reports come out the same on every run.
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 4, 15), QTime(10, 0)));
    }
    void cleanup() {
        // An empty function replaces each hook that a test may have set, so a lambda capturing one
        // test's locals cannot reach the next test.
        reemplazarConsultaImpresoras({});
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
        // The two widths may differ by 1 pixel and together may miss the window's width by 2,
        // which allows for splitting an odd width.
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
        // renderizados counts how many times the pages were drawn, and showing the window must
        // have drawn them at least once.
        const int antes = vista->renderizados();
        const int anchoAntes = vista->rectPagina(0).width();
        QVERIFY(antes >= 1);
        ventana.resize(1000, 700);
        // QTRY_VERIFY waits on the event loop, because the redraw after a resize may not be
        // immediate.
        QTRY_VERIFY(vista->renderizados() > antes);
        QVERIFY(vista->rectPagina(0).width() > anchoAntes);
        const QImage pagina = vista->imagenPagina(0);
        // The image's width in device-independent pixels matches the page rectangle within 2,
        // which shows the page was drawn at the new width rather than stretched.
        QVERIFY(qAbs(pagina.width() / pagina.devicePixelRatio() - vista->rectPagina(0).width()) <=
                2);
        // The page is drawn: white paper with dark print on it.
        int oscuros = 0;
        // Samples every second pixel in both directions. More than 100 dark samples shows that
        // print is present, and a white top-left corner shows the paper's edge.
        for (int y = 0; y < pagina.height(); y += 2) {
            for (int x = 0; x < pagina.width(); x += 2) {
                oscuros += qGray(pagina.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        QVERIFY(oscuros > 100);
        QCOMPARE(pagina.pixelColor(0, 0), QColor(Qt::white));
    }

    // The buttons and keys move a page at a time and say where the user is.
    void navegacion() {
        BaseDePrueba base;
        // 200 rows make at least four pages, enough to have a first, a middle and a last page.
        frmImpresion ventana(trabajoLargo(base, 200), base.mensajes());
        QVERIFY(mostrar(ventana));
        VistaReporte* vista = ventana.vista();
        const int total = vista->paginas();
        QVERIFY(total >= 4);
        // The label counts pages from 1, while paginaActual counts from 0.
        const QString de = QStringLiteral(" de ") + QString::number(total);
        QCOMPARE(ventana.lblPagina->text(), QStringLiteral("Página 1") + de);
        QVERIFY(!ventana.BotAnterior->isEnabled());
        ventana.BotSiguiente->click();
        QCOMPARE(vista->paginaActual(), 1);
        QCOMPARE(ventana.lblPagina->text(), QStringLiteral("Página 2") + de);
        // The page starts at the top of the area.
        QCOMPARE(vista->rectPagina(1).top() - vista->verticalScrollBar()->value(),
                 vista->rectPagina(0).top());
        QTest::keyClick(&ventana, Qt::Key_PageDown);
        QCOMPARE(ventana.lblPagina->text(), QStringLiteral("Página 3") + de);
        QTest::keyClick(&ventana, Qt::Key_PageUp);
        QTest::keyClick(&ventana, Qt::Key_PageUp);
        QCOMPARE(ventana.lblPagina->text(), QStringLiteral("Página 1") + de);
        ventana.BotUltima->click();
        QCOMPARE(ventana.lblPagina->text(),
                 QStringLiteral("Página ") + QString::number(total) + de);
        QVERIFY(!ventana.BotSiguiente->isEnabled());
        QVERIFY(ventana.BotAnterior->isEnabled());
        ventana.BotAnterior->click();
        // From the last page, whose index is total - 1, one step back gives index total - 2.
        QCOMPARE(vista->paginaActual(), total - 2);
        ventana.BotPrimera->click();
        QCOMPARE(vista->verticalScrollBar()->value(), 0);
        QCOMPARE(ventana.lblPagina->text(), QStringLiteral("Página 1") + de);
        // Scrolling by hand follows too.
        vista->verticalScrollBar()->setValue(vista->rectPagina(2).top() + 5);
        QCOMPARE(ventana.lblPagina->text(), QStringLiteral("Página 3") + de);
    }

    // The zoom by buttons and keys: a step in, a step out, back to the window's width; the page
    // in sight stays in sight.
    void zoom() {
        BaseDePrueba base;
        frmImpresion ventana(trabajoLargo(base, 200), base.mensajes());
        QVERIFY(mostrar(ventana));
        VistaReporte* vista = ventana.vista();
        // The page width at zoom 1.0, fitted to the window; later steps are measured against it.
        const int ancho = vista->rectPagina(0).width();
        ventana.BotSiguiente->click();
        ventana.BotSiguiente->click();
        // Two steps forward make page index 2 current, and each zoom step below must keep it
        // current.
        ventana.BotAcercar->click();
        QCOMPARE(vista->zoom(), VistaReporte::kPasoZoom);
        QVERIFY(qAbs(vista->rectPagina(0).width() - ancho * VistaReporte::kPasoZoom) <= 1);
        // Once the page is wider than the view, a horizontal scroll bar appears.
        QVERIFY(vista->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(vista->paginaActual(), 2);
        QTest::keyClick(&ventana, Qt::Key_Plus, Qt::ControlModifier);
        // Two steps multiply the zoom by kPasoZoom twice. The result is compared with a tolerance
        // because the product is a floating-point value.
        QVERIFY(qAbs(vista->zoom() - VistaReporte::kPasoZoom * VistaReporte::kPasoZoom) < 1e-9);
        QCOMPARE(vista->paginaActual(), 2);
        const QImage cerca = vista->imagenPagina(2);
        QVERIFY(cerca.width() / cerca.devicePixelRatio() > ancho * 1.5);
        QTest::keyClick(&ventana, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(vista->zoom(), VistaReporte::kPasoZoom);
        // Ctrl+0 returns to zoom 1.0, which restores the fitted width and removes the horizontal
        // scroll.
        QTest::keyClick(&ventana, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(vista->zoom(), 1.0);
        QCOMPARE(vista->rectPagina(0).width(), ancho);
        QCOMPARE(vista->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(vista->paginaActual(), 2);
        // Out as far as it goes, and no further.
        for (int i = 0; i < 20; ++i) {
            ventana.BotAlejar->click();
        }
        QCOMPARE(vista->zoom(), VistaReporte::kZoomMinimo);
        QVERIFY(!ventana.BotAlejar->isEnabled());
        // The page keeps a width one can still see.
        QVERIFY(vista->rectPagina(0).width() >= 200);
        // Ajustar brings back the same width as Ctrl+0.
        ventana.BotAjustar->click();
        QCOMPARE(vista->rectPagina(0).width(), ancho);
    }

    // After exporting, the preview is again the window in front, over the main window.
    void exportarVuelveAlFrente() {
        BaseDePrueba base;
        QTemporaryDir dir;
        QWidget principal;
        principal.resize(400, 300);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        // The main window is the preview's parent, so the test can check which of the two is
        // active.
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_liq.rpt")), base.mensajes(),
                             &principal);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QWidget* padreDialogo = nullptr;
        bool principalAlFrente = false;
        reemplazarElectorArchivoPdf([&](QWidget* padre, const QString&) {
            padreDialogo = padre;
            // The main window comes forward as the dialog closes.
            principal.activateWindow();
            principalAlFrente =
                QTest::qWaitFor([&] { return QApplication::activeWindow() == &principal; });
            return dir.filePath(QStringLiteral("liquidacion.pdf"));
        });
        // Waits until the preview is active before the click, so the check after exporting really
        // measures the return to the front.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&ventana));
        ventana.BotExportar->click();
        // The file chooser is parented to the preview, not to the main window.
        QCOMPARE(padreDialogo, static_cast<QWidget*>(&ventana));
        QVERIFY(principalAlFrente);
        QVERIFY(esPdf(dir.filePath(QStringLiteral("liquidacion.pdf"))));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&ventana));
    }

    void imprimir() {
        BaseDePrueba base;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("impreso.pdf"));
        int elecciones = 0;
        // Counts the calls, so the test can show that one click asks for a printer exactly once.
        reemplazarElectorImpresora([&](QWidget*) {
            ++elecciones;
            return impresoraPdf(ruta);
        });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\F_SELA.rpt")), base.mensajes());
        ventana.BotImprimir->click();
        QCOMPARE(elecciones, 1);
        QVERIFY(esPdf(ruta));
        // A successful print leaves one message box, with the information icon.
        QCOMPARE(base.mensajes().textos(),
                 QStringList({QStringLiteral("La impresión finalizó correctamente")}));
        QCOMPARE(base.mensajes().cajas[0].icono, clsMsgBox::Icono::Informacion);
    }

    // With no printer at all the user is told what to do on this system; the dialog does not
    // open.
    void imprimirSinImpresora() {
        BaseDePrueba base;
        // An empty printer list stands for a system with no printer. The modal opener counts
        // dialogs, so 0 proves the print dialog never opened.
        reemplazarConsultaImpresoras([] { return QStringList(); });
        int dialogos = 0;
        reemplazarAbridorModal([&](QDialog&) {
            ++dialogos;
            return int(QDialog::Rejected);
        });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_ret.rpt")), base.mensajes());
        ventana.BotImprimir->click();
        QCOMPARE(dialogos, 0);
        QCOMPARE(base.mensajes().textos(), QStringList({MensajeSinImpresora()}));
        const QString texto = base.mensajes().ultimo();
        QVERIFY(texto.contains(QStringLiteral("Exportar PDF")));
        QVERIFY(!texto.contains(QStringLiteral("Panel de control")));
#if !defined(Q_OS_WIN)
        QVERIFY(!texto.contains(QStringLiteral("Windows")));
#endif
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
        QVERIFY(texto.contains(QStringLiteral("CUPS")));
#endif
    }

    // With a printer the system's print dialog opens over the preview, modal, offering to
    // print to a file; what the user accepts is printed, a cancel prints nothing.
    void dialogoDeImpresion_data() {
        QTest::addColumn<bool>("acepta");
        QTest::newRow("acepta") << true;
        QTest::newRow("cancela") << false;
    }
    void dialogoDeImpresion() {
        QFETCH(bool, acepta);
        BaseDePrueba base;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("dialogo.pdf"));
        // One printer in the list, so the print dialog is used.
        reemplazarConsultaImpresoras([] { return QStringList({QStringLiteral("Oficina")}); });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\F_VORT.rpt")), base.mensajes());
        QPrintDialog* dialogo = nullptr;
        QWidget* padre = nullptr;
        bool aArchivo = false;
        // Dialogs other than the print dialog are rejected. For the print dialog, the lambda
        // records its parent and its print-to-file option, then points its printer at the
        // temporary file so that accepting writes a PDF there.
        reemplazarAbridorModal([&](QDialog& d) {
            dialogo = qobject_cast<QPrintDialog*>(&d);
            if (dialogo == nullptr) {
                return int(QDialog::Rejected);
            }
            padre = d.parentWidget();
            aArchivo = dialogo->testOption(QAbstractPrintDialog::PrintToFile);
            dialogo->printer()->setOutputFileName(ruta);
            return int(acepta ? QDialog::Accepted : QDialog::Rejected);
        });
        ventana.BotImprimir->click();
        QVERIFY(dialogo != nullptr);
        QCOMPARE(padre, &ventana);
        QVERIFY(aArchivo);
        // The file exists only when the dialog was accepted.
        QCOMPARE(esPdf(ruta), acepta);
        if (acepta) {
            QCOMPARE(base.mensajes().ultimo(),
                     QStringLiteral("La impresión finalizó correctamente"));
        } else {
            // A cancel shows no message at all.
            QVERIFY(base.mensajes().cajas.isEmpty());
        }
    }

    void exportarPdf() {
        BaseDePrueba base;
        QTemporaryDir dir;
        QString sugerido;
        reemplazarElectorArchivoPdf([&](QWidget*, const QString& s) {
            sugerido = s;
            // The returned name has no extension, and the file is expected under the same name
            // with .pdf added.
            return dir.filePath(QStringLiteral("liquidacion"));
        });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_liq.rpt")), base.mensajes());
        ventana.BotExportar->click();
        // The suggested name ends with the report's title plus .pdf.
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
        // The folders in this path do not exist, so the file cannot be created.
        const QString ruta = dir.filePath(QStringLiteral("no/hay/carpeta.pdf"));
        reemplazarElectorArchivoPdf([&](QWidget*, const QString&) { return ruta; });
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_liq.rpt")), base.mensajes());
        ventana.BotExportar->click();
        QVERIFY(!QFile::exists(ruta));
        QCOMPARE(base.mensajes().cajas.size(), 1);
        // The failure is shown as one message with the exclamation icon.
        QCOMPARE(base.mensajes().cajas[0].icono, clsMsgBox::Icono::Exclamacion);
        QVERIFY(base.mensajes().ultimo().startsWith(QStringLiteral("No se pudo crear el archivo")));
    }

    void salir() {
        BaseDePrueba base;
        frmImpresion ventana(trabajo(base, QStringLiteral("\\vp_dj.rpt")), base.mensajes());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // Salir hides the window.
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
        // The lambda records the dialog's state, its title and its page label before returning
        // Accepted, which lets Imprimir finish with true.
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
        // The label joins the report's title with its page count.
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
        // With the printer destination, Imprimir goes to the chosen printer without opening the
        // preview, and the PDF printer writes the file.
        QVERIFY(print.Imprimir());
        QVERIFY(esPdf(ruta));
        QCOMPARE(base.mensajes().ultimo(), QStringLiteral("La impresión finalizó correctamente"));
    }
};

QTEST_MAIN(TstFrmImpresion)
#include "tst_frmimpresion.moc"
