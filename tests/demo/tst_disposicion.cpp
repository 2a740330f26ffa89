/*
 * Checks every screen's layout on an offscreen screen of kAncho×kAlto pixels. main writes a
 * one-screen configuration for Qt's offscreen platform to a temporary file and selects that
 * platform before QApplication exists. It then stops if the resulting screen has another size.
 * Each data row of pantallas holds a Revision, a function that builds its screen from the
 * scenario, shows it through revisar and collects what problemas finds. Some rows also walk the
 * rows of a record list with quieta, or open a dialog through revisarDialogo, which swaps in its
 * own modal opener. pantallas runs the row's Revision on e_ and fails with every problem listed.
 */
#include "Escenario.h"
#include "EscenariosImpresion.h"
#include "ManejoPantalla.h"
#include "PruebaEscenario.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/Dialogo.h"
#include "base/valores/Money.h"
#include "controls/ReglasImporte.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/ClsArbol.h"
#include "declarations/screens/ElegirDeclaracion.h"
#include "declarations/screens/FrmDDJJ.h"
#include "declarations/screens/frmDDJJCopiar.h"
#include "deductions/screens/FrmDedRetenciones.h"
#include "deductions/screens/FrmRechazosImportacion.h"
#include "determination/screens/FrmDJDeclaracionAct.h"
#include "determination/screens/FrmDJDeclaracionAjuste.h"
#include "determination/screens/FrmDJDeclaracionSELA.h"
#include "printing/ClsPrint.h"
#include "printing/screens/frmImpresion.h"
#include "settlement/screens/FrmDJLiquidacionSELA.h"
#include "settlement/screens/frmDJLiquidacion.h"
#include "slips/screens/FrmDJLiqPagos.h"
#include "slips/screens/FrmVolMultas.h"
#include "startup/screens/frmPrincipal.h"
#include "startup/screens/frmXAcercaDe.h"
#include "startup/screens/frmXInicioMensaje.h"
#include "submission/screens/frmInspeccion.h"
#include "submission/screens/frmReloj.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpFirmante.h"
#include "taxpayer/screens/FrmEmpGeneralCM.h"
#include "taxpayer/screens/FrmEmpGenerales.h"
#include "taxpayer/screens/FrmEmpLocales.h"
#include "taxpayer/screens/FrmEmpSocios.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTemporaryFile>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The smallest screen the program supports.
constexpr int kAncho = 1024;
constexpr int kAlto = 768;
// What a window manager takes for the title bar above a window.
constexpr int kBarraTitulo = 30;

// The text as shown: an ampersand marks the accelerator and is not drawn.
QString sinAcelerador(QString texto) {
    // Each ampersand is dropped and the character after it kept, so "&Aceptar" becomes "Aceptar"
    // and "&&" becomes a single "&".
    texto.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return texto;
}

// Takes the widest of the lines split at "\n", because each line is laid out on its own;
// "ab\nabcd" measures as "abcd". An empty text is one empty line and gives 0.
int anchoTexto(const QFontMetrics& fm, const QString& texto) {
    int ancho = 0;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        ancho = qMax(ancho, fm.horizontalAdvance(linea));
    }
    return ancho;
}

// Inside these the parts are the control's own, or scroll with their content.
bool partePropia(const QWidget* w, const QWidget* ventana) {
    // Climbs from the direct parent and stops at the window, so the window itself never counts,
    // and a widget placed straight in the window gives false.
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != ventana;
         p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QLineEdit*>(p)) {
            return true;
        }
    }
    return false;
}

// The room a label leaves for its text, as the label lays it out.
int espacioEtiqueta(const QLabel* l) {
    // Starts from the contents rect, which already leaves out the frame, and takes the margin off
    // both sides. For example, a contents width of 200 with margin 4 and indent 10 leaves 200 − 8
    // − 10 = 182.
    int espacio = l->contentsRect().width() - 2 * l->margin();
    if (l->indent() > 0) {
        espacio -= l->indent();
    } else if (l->indent() < 0 && l->frameWidth() > 0) {
        espacio -= l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    }
    return espacio;
}

// The room a line edit leaves for its text.
int espacioCaja(const QLineEdit* c) {
    // Builds the frame option the way the line edit does, so that the style reports the same
    // contents rectangle it uses when painting; a frameless edit gets line width 0.
    QStyleOptionFrame opcion;
    opcion.initFrom(c);
    opcion.rect = c->rect();
    opcion.lineWidth =
        c->hasFrame() ? c->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, c) : 0;
    const QRect r = c->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, c);
    const QMargins m = c->textMargins();
    // The line edit keeps two pixels each side of its text.
    return r.width() - m.left() - m.right() - 4;
}

// What a user would see wrong in the window: it does not fit the screen, a control lies
// outside its container, a text is cut, or the largest amount does not fit its field.
QStringList problemas(QWidget& ventana) {
    QStringList lista;
    const QString nombre = ventana.metaObject()->className();
    const QRect pantalla = ventana.screen()->availableGeometry();
    // Only the height adds kBarraTitulo, because the window's geometry leaves out the title bar
    // above it; the width is compared as it is.
    if (ventana.width() > pantalla.width() || ventana.height() + kBarraTitulo > pantalla.height()) {
        lista << QStringLiteral("%1: %2×%3 no cabe en la pantalla")
                     .arg(nombre)
                     .arg(ventana.width())
                     .arg(ventana.height());
    }
    if (!ventana.isMaximized() && AnchoDelTitulo(ventana) > ventana.width()) {
        lista << QStringLiteral("%1: el título «%2» no cabe").arg(nombre, ventana.windowTitle());
    }
    // Names a widget by its objectName, or by its class when it has none, after the window's
    // class, as in "frmPrincipal › Cmd: «…» cortado".
    const auto describir = [&](const QWidget* w, const QString& que) {
        const QString id = w->objectName().isEmpty()
                               ? QString::fromLatin1(w->metaObject()->className())
                               : w->objectName();
        lista << QStringLiteral("%1 › %2: %3").arg(nombre, id, que);
    };
    // findChildren is recursive, so every descendant is visited, and each one is checked against
    // its own direct parent rather than the window.
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        // Skips widgets hidden within the window, widgets that are windows of their own, and the
        // inner parts of compound controls.
        if (!w->isVisibleTo(&ventana) || w->isWindow() || partePropia(w, &ventana)) {
            continue;
        }
        const QWidget* padre = w->parentWidget();
        // rect() starts at (0,0) in the parent's own coordinates, as geometry() does, so any edge
        // past the parent fails; a child at x 180 and 40 wide in a parent 200 wide is reported.
        if (!padre->rect().contains(w->geometry())) {
            describir(w, QStringLiteral("fuera de su contenedor (%1,%2 %3×%4 en %5×%6)")
                             .arg(w->x())
                             .arg(w->y())
                             .arg(w->width())
                             .arg(w->height())
                             .arg(padre->width())
                             .arg(padre->height()));
        }
        // Word-wrapped and rich-text labels are left out, since the advance of their raw text is
        // not what they draw. The ampersand is stripped only when there is a buddy, because only
        // then does QLabel treat it as a mnemonic.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const bool enriquecido =
                l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            const QString texto = l->buddy() ? sinAcelerador(l->text()) : l->text();
            if (!l->wordWrap() && !enriquecido && !texto.isEmpty() &&
                anchoTexto(l->fontMetrics(), texto) > espacioEtiqueta(l)) {
                describir(l, QStringLiteral("«%1» cortado").arg(texto));
            }
            // Labels named EtiquetaImporte are measured against the largest Money as shown,
            // whatever text they hold now.
            if (l->objectName() == QLatin1String("EtiquetaImporte") &&
                l->fontMetrics().horizontalAdvance(Money::maximo().mostrar()) >
                    espacioEtiqueta(l)) {
                describir(l, QStringLiteral("el mayor importe no cabe"));
            }
        } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
            // Where the button draws its icon and text.
            QStyleOptionButton opcion;
            // The style's contents rect for this button is the room for text, and a set icon takes
            // its width plus 4 of it.
            opcion.initFrom(b);
            const int contenido =
                b->style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, b).width();
            const int icono = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            if (anchoTexto(b->fontMetrics(), sinAcelerador(b->text())) + icono > contenido) {
                describir(b, QStringLiteral("«%1» cortado").arg(sinAcelerador(b->text())));
            }
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // The size hint of a check box or radio button includes its indicator, so a hint wider
            // than the widget means the text is cut.
            if (w->sizeHint().width() > w->width()) {
                describir(w, QStringLiteral("«%1» cortado")
                                 .arg(sinAcelerador(static_cast<QAbstractButton*>(w)->text())));
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->fontMetrics().horizontalAdvance(sinAcelerador(g->title())) + 16 > g->width()) {
                describir(g, QStringLiteral("el título «%1» no cabe").arg(g->title()));
            }
        } else if (auto* importe = qobject_cast<ucnXCurrency*>(w)) {
            // A ReglaImporte with the field's own maximum and decimals formats the largest value
            // as the field would show it, with a minus prepended when the field takes negatives.
            // The caja's room is then measured like any line edit.
            ReglaImporte regla;
            regla.NroMax = importe->NroMax();
            regla.Decimales = importe->Decimales();
            const QString mayor = (importe->SoportaNegativos() ? QStringLiteral("-") : QString()) +
                                  regla.mostrar(regla.NroMax);
            const QLineEdit* caja = importe->caja();
            if (caja->fontMetrics().horizontalAdvance(mayor) > espacioCaja(caja)) {
                describir(importe, QStringLiteral("«%1» no cabe").arg(mayor));
            }
        }
    }
    return lista;
}

// qWait(0) lets the pending show and layout events run, so the geometry measured is the laid-out
// one.
QStringList revisar(QWidget& ventana) {
    ventana.show();
    QTest::qWait(0);
    return problemas(ventana);
}

// Opens the dialogs the button opens and looks at each; nothing when none opened.
QStringList revisarDialogo(QAbstractButton* boton) {
    QStringList lista;
    bool abierto = false;
    // While installed, every modal the click opens is recorded and checked. It is returned as
    // Rejected without being run, except frmReloj, which runs.
    reemplazarAbridorModal([&](QDialog& d) {
        abierto = true;
        lista << revisar(d);
        // The progress window does its work and closes by itself.
        return qobject_cast<frmReloj*>(&d) ? d.exec() : int(QDialog::Rejected);
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    // The empty opener puts modals back to normal for whatever runs after this check.
    reemplazarAbridorModal({});
    // A button that opened no dialog is a problem of its own, named by its text.
    if (!abierto) {
        lista << boton->text() + QStringLiteral(": no abrió su ventana");
    }
    return lista;
}

// Every row of a record list selected, edited and cancelled: the window keeps its size.
QStringList quieta(FrmRegistros& f) {
    // Each row is compared to the size before the loop rather than to the previous row, so a
    // screen that grows once is reported on every later row, each with its index i.
    const QSize tamaño = f.size();
    QStringList lista;
    for (int i = 0; i < f.lista()->GetCantFilas(); ++i) {
        ManejoPantalla::seleccionar(f.lista(), f.lista()->GetItems(i).clave);
        ManejoPantalla::presionar(f.barra(), ZERTBot::Editar);
        ManejoPantalla::presionar(f.barra(), ZERTBot::Cancelar);
        QTest::qWait(0);
        if (f.size() != tamaño) {
            lista << QStringLiteral("%1: pasó de %2×%3 a %4×%5 con la fila %6")
                         .arg(QString::fromLatin1(f.metaObject()->className()))
                         .arg(tamaño.width())
                         .arg(tamaño.height())
                         .arg(f.width())
                         .arg(f.height())
                         .arg(i);
        }
    }
    return lista;
}

using Revision = std::function<QStringList(Escenario&)>;

// A record-list screen: its layout, and its size through its rows.
template <typename Ventana>
Revision lista() {
    // The window lives on the stack in the lambda and is destroyed when the check returns, so
    // every run builds a fresh screen.
    return [](Escenario& e) {
        Ventana v(e.sistema());
        QStringList l = revisar(v);
        return l << quieta(v);
    };
}

// The extra arguments are captured by value and passed after the system to the screen's
// constructor, as in pantalla<FrmDJLiqPagos>(Gravamen::SeLA()).
template <typename Ventana, typename... Args>
Revision pantalla(Args... args) {
    return [=](Escenario& e) {
        Ventana v(e.sistema(), args...);
        return revisar(v);
    };
}

}  // namespace
// Lets a Revision be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Revision)

// Every screen, with the demo taxpayer's data, on the smallest screen the program supports:
// each fits, keeps its controls inside, and shows its texts and the largest amounts whole.
class TstDisposicion : public PruebaEscenario {
    Q_OBJECT

  private slots:
    void pantallas_data() {
        QTest::addColumn<Revision>("revision");
        QTest::newRow("principal") << pantalla<frmPrincipal>();
        QTest::newRow("datos generales") << Revision([](Escenario& e) {
            FrmEmpGenerales f(e.sistema(), Escenario::Kalp());
            QStringList l = revisar(f);
            // The domicile field's button opens a dialog, which is checked as well.
            return l << revisarDialogo(static_cast<QAbstractButton*>(f.DomFiscal->boton()));
        });
        QTest::newRow("convenio") << pantalla<FrmEmpGeneralCM>();
        QTest::newRow("firmantes") << lista<FrmEmpFirmante>();
        QTest::newRow("socios") << lista<FrmEmpSocios>();
        QTest::newRow("locales") << Revision([](Escenario& e) {
            FrmEmpLocales f(e.sistema());
            QStringList l = revisar(f);
            l << quieta(f);
            // The Habilitaciones dialog is opened with the screen in Editar, after its rows have
            // been walked.
            ManejoPantalla::presionar(f.barra(), ZERTBot::Editar);
            return l << revisarDialogo(f.CmdHabilitaciones);
        });
        QTest::newRow("actividades") << Revision([](Escenario& e) {
            FrmEmpActividades f(e.sistema());
            QStringList l = revisar(f);
            // Each premises is selected in turn and its rows walked; Exenciones is opened only
            // when the screen shows the button.
            for (const long local : e.CodLocales()) {
                f.CboLocal->SeleccionarPorCodigo(QString::number(local));
                l << quieta(f);
            }
            if (f.CmdExenciones->isVisible()) {
                l << revisarDialogo(f.CmdExenciones);
            }
            return l;
        });
        QTest::newRow("declaraciones") << Revision([](Escenario& e) {
            ClsArbol arbol(e.sistema());
            FrmDDJJ f(e.sistema(), arbol);
            return revisar(f);
        });
        QTest::newRow("copia") << pantalla<frmDDJJCopiar>();
        QTest::newRow("elegir declaración")
            << pantalla<ElegirDeclaracion>(QStringLiteral("Liquidación del Derecho"));
        QTest::newRow("determinación") << Revision([](Escenario& e) {
            FrmDJDeclaracionAct f(e.sistema());
            QStringList l = revisar(f);
            ManejoPantalla::presionar(f.Bot, ZERTBot::Editar);
            return l << revisarDialogo(f.CmdOtrosPagos);
        });
        QTest::newRow("ajuste") << Revision([](Escenario&) {
            FrmDJDeclaracionAjuste f;
            return revisar(f);
        });
        QTest::newRow("determinación SeLA") << pantalla<FrmDJDeclaracionSELA>();
        QTest::newRow("retenciones") << pantalla<FrmDedRetenciones>();
        QTest::newRow("rechazos") << Revision([](Escenario&) {
            // A rejection screen with one row, code 12 and its message, so the list has content to
            // lay out.
            FrmRechazosImportacion f(
                {{12, QStringLiteral("La fecha de la constancia no es válida.")}});
            return revisar(f);
        });
        QTest::newRow("liquidación") << Revision([](Escenario& e) {
            frmDJLiquidacion f(e.sistema());
            QStringList l = revisar(f);
            ManejoPantalla::presionar(f.Bot, ZERTBot::Editar);
            ManejoPantalla::presionar(f.Bot, ZERTBot::Aceptar);
            // The destination of the submission file.
            return l << revisarDialogo(f.Bot->boton(ZERTBot::Generar));
        });
        QTest::newRow("vista previa") << Revision([](Escenario&) {
            // The print preview builds its own BaseDePrueba and report instead of using the
            // scenario's system.
            BaseDePrueba base;
            ClsPrint print(base.base(), base.mensajes());
            EscenariosImpresion::Preparar(base, print, QStringLiteral("\\vp_dj.rpt"),
                                          QStringLiteral(VORT_PROGRAMA), ClsPrint::kDestinoVentana);
            frmImpresion f({print.Preparar(), print.Titulo(), QIcon(), 0}, base.mensajes());
            return revisar(f);
        });
        QTest::newRow("liquidación SeLA") << pantalla<FrmDJLiquidacionSELA>();
        QTest::newRow("pagos") << pantalla<FrmDJLiqPagos>(Gravamen::VoRT());
        QTest::newRow("pagos SeLA") << pantalla<FrmDJLiqPagos>(Gravamen::SeLA());
        QTest::newRow("multas") << lista<FrmVolMultas>();
        QTest::newRow("inspección") << Revision([](Escenario&) {
            frmInspeccion f;
            return revisar(f);
        });
        QTest::newRow("acerca de") << Revision([](Escenario&) {
            // AcercaDe_Mostrar's result is owned here and deleted at the end. problemas is called
            // directly, without revisar's show and event pass.
            std::unique_ptr<frmXAcercaDe> f(frmXAcercaDe::AcercaDe_Mostrar(
                QStringLiteral("2.0"), QStringLiteral("2.0.1"), QString(), true,
                QStringLiteral("VoRT / SeLA"),
                QStringLiteral("Declaraciones juradas mensuales de los derechos municipales"),
                QPixmap()));
            return problemas(*f);
        });
        QTest::newRow("inicio") << Revision([](Escenario&) {
            frmXInicioMensaje f;
            return revisar(f);
        });
    }

    void pantallas() {
        QFETCH(Revision, revision);
        // The failure message joins every problem with newlines, so one failing row reports all of
        // its screen's faults at once.
        const QStringList lista = revision(*e_);
        QVERIFY2(lista.isEmpty(), qPrintable(lista.join(QLatin1Char('\n'))));
    }
};

// The offscreen platform given a screen of the smallest supported size.
int main(int argc, char** argv) {
    QTemporaryFile configuracion;
    // Exit code 2 when the configuration file cannot be opened.
    if (!configuracion.open()) {
        return 2;
    }
    // One screen at 0,0 with the supported size, 96 dpi and a device pixel ratio of 1, so
    // measurements are in plain pixels.
    configuracion.write(
        QStringLiteral("{\"screens\": [{\"name\": \"pantalla\", \"x\": 0, \"y\": 0, "
                       "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                       "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
            .arg(kAncho)
            .arg(kAlto)
            .toUtf8());
    // Flushed so the platform reads the whole text when QApplication starts, while the file stays
    // open.
    configuracion.flush();
    const QByteArray plataforma = "offscreen:configfile=" + configuracion.fileName().toLocal8Bit();
    // Must be set before QApplication is constructed, since the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", plataforma);
    QApplication app(argc, argv);
    // Stops with exit code 2 if the platform did not give the configured screen, before any test
    // runs.
    if (QGuiApplication::primaryScreen()->geometry().size() != QSize(kAncho, kAlto)) {
        qCritical("La plataforma no dio una pantalla de %dx%d.", kAncho, kAlto);
        return 2;
    }
    TstDisposicion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_disposicion.moc"
