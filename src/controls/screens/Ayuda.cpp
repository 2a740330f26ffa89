/*
 * Gives help pages by context number: a context is an int property set on a widget, and the page
 * is "<context>.html" in the folder set by instalar. An application-wide event filter catches F1,
 * finds the nearest context up the parent chain from the focused widget, and calls mostrar.
 * mostrar shows one dialog, reused through a QPointer, parented to the requesting window. The F1
 * filter is installed only when instalar runs with a QApplication in place.
 */
#include "controls/screens/Ayuda.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char* const kPropiedad = "contextoAyuda";

// A function-local static, empty until instalar sets it.
QString& carpetaAyuda() {
    static QString carpeta;
    return carpeta;
}

// One help window for the whole program, reused by every request.
// Owned by the window that asked for it, so that the window manager keeps it above that
// window; Escape and Cerrar close it.
class VisorAyuda : public QDialog {
  public:
    explicit VisorAyuda(QWidget* padre) : QDialog(padre) {
        setObjectName(QStringLiteral("visorAyuda"));
        setWindowTitle(QStringLiteral("Ayuda de VoRT / SeLA"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowMaximizeButtonHint);
        // Closing destroys the dialog; the QPointer in visor then turns null, so the next request
        // builds a new one.
        setAttribute(Qt::WA_DeleteOnClose);
        texto_ = new QTextBrowser(this);
        texto_->setOpenLinks(true);
        auto* botones = new QDialogButtonBox(this);
        QPushButton* cerrar =
            botones->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
        cerrar->setAutoDefault(false);
        connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* capa = new QVBoxLayout(this);
        capa->addWidget(texto_);
        capa->addWidget(botones);
        resize(640, 520);
    }
    void abrir(int contexto) {
        const QString ruta = Ayuda::rutaPagina(contexto);
        if (ruta.isEmpty()) {
            texto_->setHtml(
                QStringLiteral("<h2>Ayuda no disponible</h2><p>No se encontró la página de ayuda "
                               "número %1 en la carpeta de ayuda del programa.</p>")
                    .arg(contexto));
        } else {
            // Relative links and images in the page resolve against the page's own folder.
            texto_->setSearchPaths({QFileInfo(ruta).absolutePath()});
            texto_->setSource(QUrl::fromLocalFile(ruta));
        }
        texto_->setFocus(Qt::OtherFocusReason);
    }

  protected:
    // The page takes the keys: arrows and page keys scroll it, Tab walks its links.
    void showEvent(QShowEvent* evento) override {
        QDialog::showEvent(evento);
        texto_->setFocus(Qt::ActiveWindowFocusReason);
    }

  private:
    QTextBrowser* texto_;
};

// The QPointer nulls itself whenever the dialog is deleted, by closing or along with its parent
// window.
QPointer<VisorAyuda>& visor() {
    static QPointer<VisorAyuda> v;
    return v;
}

class FiltroF1 : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1 && objeto->isWidgetType()) {
            QWidget* w = QApplication::focusWidget();
            if (w == nullptr) {
                w = QApplication::activeWindow();
            }
            const int contexto = Ayuda::contextoDe(w);
            // With no context found the key is not consumed and goes on to the widget as usual.
            if (contexto > 0) {
                Ayuda::mostrar(contexto, w);
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }
};

}  // namespace

namespace Ayuda {

void instalar(const QString& carpeta) {
    carpetaAyuda() = carpeta;
    // Later calls only change the folder; if no application exists yet, a later call installs the
    // filter.
    static bool instalado = false;
    if (!instalado && qApp != nullptr) {
        qApp->installEventFilter(new FiltroF1(qApp));
        instalado = true;
    }
}

void fijarContexto(QWidget* ventana, int contexto) {
    ventana->setProperty(kPropiedad, contexto);
}

int contextoDe(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant v = w->property(kPropiedad);
        // Missing, zero or negative values are skipped, so the walk goes on to the parent.
        if (v.isValid() && v.toInt() > 0) {
            return v.toInt();
        }
    }
    return 0;
}

QString rutaPagina(int contexto) {
    // Context 12 gives "<folder>/12.html"; the empty text when that file does not exist.
    const QString ruta = QDir(carpetaAyuda()).filePath(QStringLiteral("%1.html").arg(contexto));
    return QFileInfo::exists(ruta) ? ruta : QString();
}

void mostrar(int contexto, QWidget* solicitante) {
    QWidget* padre = solicitante != nullptr ? solicitante->window() : nullptr;
    // F1 pressed inside the help window itself keeps that window's current parent instead of
    // making it its own parent.
    if (padre != nullptr && padre == visor().data()) {
        padre = visor()->parentWidget();
    }
    // A dialog owned by another window is deleted and rebuilt under the new one, so it stays above
    // the window that asked.
    if (!visor().isNull() && visor()->parentWidget() != padre) {
        delete visor().data();
    }
    if (visor().isNull()) {
        visor() = new VisorAyuda(padre);
    }
    visor()->abrir(contexto);
    visor()->show();
    visor()->raise();
    visor()->activateWindow();
}

QWidget* ventana() {
    return visor().data();
}

}  // namespace Ayuda
