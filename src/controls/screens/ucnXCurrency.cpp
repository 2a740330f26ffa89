/*
 * Wraps a right-aligned QLineEdit as an amount field whose typing, pasting and display follow the
 * rules in regla_. An event filter on the line edit sends keys to tecla, paste shortcuts, the
 * middle button and the context menu to pegar, and focus changes to alEntrar and alSalir. On entry
 * the dots are removed and the text selected; on leaving, the text is read with Texto and shown
 * again through setTexto. Every text change reaches alCambiar, which emits Change only when the
 * comparable text differs from ultimo_.
 */
#include "controls/screens/ucnXCurrency.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/MensajesControles.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionFrame>
#include <QTimer>
#include <memory>

namespace {
// This is the length limit while the field is not being edited. alEntrar replaces it with
// regla_.largoEditando() or the text's length, whichever is larger, and alSalir restores it.
constexpr int kLargoLibre = 30;
const QString kTituloError = QStringLiteral("Error:");

bool salidaReal(const QFocusEvent* e) {
    // A box or a drop-down taking the focus for a moment is not leaving the field.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}
}  // namespace

ucnXCurrency::ucnXCurrency(QWidget* padre) : QWidget(padre), caja_(new QLineEdit(this)) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(caja_);
    caja_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caja_->setMaxLength(kLargoLibre);
    // With the filter, eventFilter sees keys, menus and focus changes before the line edit does.
    caja_->installEventFilter(this);
    // A drop would slip past the typing and paste rules.
    caja_->setAcceptDrops(false);
    // The focus proxy passes any focus given to the widget on to the line edit.
    setFocusProxy(caja_);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A locked field keeps its text readable on the button face colour.
    QPalette paleta = caja_->palette();
    paleta.setColor(QPalette::Disabled, QPalette::Base, paleta.color(QPalette::Button));
    paleta.setColor(QPalette::Disabled, QPalette::Text,
                    paleta.color(QPalette::Active, QPalette::Text));
    caja_->setPalette(paleta);
    // textChanged fires for typing and for setText alike, so alCambiar sees every change except
    // those made under a QSignalBlocker.
    connect(caja_, &QLineEdit::textChanged, this, &ucnXCurrency::alCambiar);
}

QSize ucnXCurrency::minimumSizeHint() const {
    // The width comes from regla_.NroMax in display form, with a minus sign added when negatives
    // are allowed. The style then turns that text size into a box size, never smaller than the
    // line edit's own hint.
    QString mayor = regla_.mostrar(regla_.NroMax);
    if (regla_.SoportaNegativos) {
        mayor.prepend(QLatin1Char('-'));
    }
    const QMargins m = caja_->textMargins();
    // The line edit keeps two pixels each side of its text, and one more for the cursor.
    const QSize texto(caja_->fontMetrics().horizontalAdvance(mayor) + m.left() + m.right() + 5,
                      caja_->fontMetrics().height() + m.top() + m.bottom());
    QStyleOptionFrame opcion;
    opcion.initFrom(caja_);
    opcion.lineWidth = caja_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja_);
    const QSize caja = caja_->style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, texto, caja_);
    return caja.expandedTo(caja_->minimumSizeHint());
}

QSize ucnXCurrency::sizeHint() const {
    return minimumSizeHint().expandedTo(caja_->sizeHint());
}

void ucnXCurrency::setDecimales(int decimales) {
    // Values outside 0–4 are ignored, and the previous count stays.
    if (decimales >= 0 && decimales <= 4) {
        regla_.Decimales = decimales;
    }
}

std::optional<Money> ucnXCurrency::Texto() const {
    const QString t = caja_->text();
    // An empty box gives no value only when soportaNulos_ is set. Otherwise empty or unreadable
    // text gives a default-constructed Money.
    if (t.isEmpty() && soportaNulos_) {
        return std::nullopt;
    }
    return leerImporte(t).value_or(Money());
}

void ucnXCurrency::setValor(const std::optional<Money>& valor) {
    setTexto(valor ? QVariant::fromValue(*valor) : QVariant());
}

void ucnXCurrency::setTexto(const QVariant& valor) {
    std::optional<Money> numero;
    // A Money is taken as it is, a string is read with leerImporte, and any other non-null value
    // convertible to double goes through desdeDouble.
    if (valor.metaType() == QMetaType::fromType<Money>()) {
        numero = valor.value<Money>();
    } else if (valor.metaType().id() == QMetaType::QString) {
        numero = leerImporte(valor.toString());
    } else if (!valor.isNull() && valor.canConvert<double>()) {
        numero = Money::desdeDouble(valor.toDouble());
    }
    if (!numero) {
        const QString t = caja_->text();
        // A lone "-" is kept, so a minus being typed is not wiped.
        if (!t.isEmpty() && t != QLatin1String("-")) {
            caja_->clear();
        }
        return;
    }
    if (regla_.superaMaximo(*numero)) {
        // A number over the maximum only raises the warning, and the box keeps its current text.
        avisar(regla_.mensajeMaximo());
        return;
    }
    // While the user types in the box, the same number is left as typed.
    if (caja_->hasFocus() && leerImporte(caja_->text()) == numero) {
        return;
    }
    // Reaching here, the box shows the number in regla_'s display form.
    caja_->setText(regla_.mostrar(*numero));
}

void ucnXCurrency::Limpiar() {
    caja_->clear();
}

void ucnXCurrency::avisar(const QString& texto) {
    mensajesControles(this).Mostrar(clsMsgBox::Icono::Exclamacion, kTituloError, texto);
}

bool ucnXCurrency::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == caja_) {
        switch (evento->type()) {
            case QEvent::KeyPress:
                // tecla's result decides whether the line edit still receives the key: true
                // swallows it.
                return tecla(static_cast<QKeyEvent*>(evento));
            case QEvent::ContextMenu:
                menuContextual(static_cast<QContextMenuEvent*>(evento));
                return true;
            case QEvent::MouseButtonRelease:
                // The middle button pastes the selection on X11: through the same rule.
                if (static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton) {
                    if (!caja_->isReadOnly()) {
                        pegar(QGuiApplication::clipboard()->text(QClipboard::Selection));
                    }
                    return true;
                }
                break;
            case QEvent::FocusIn:
                // Focus events are not swallowed: after alEntrar or alSalir they fall through, so
                // the line edit still handles them.
                alEntrar();
                break;
            case QEvent::FocusOut:
                if (salidaReal(static_cast<QFocusEvent*>(evento))) {
                    alSalir();
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool ucnXCurrency::tecla(QKeyEvent* e) {
    // KeyDown is emitted for every key first, even for keys the rule rejects.
    emit KeyDown(e->key(), e->modifiers());
    if (e->matches(QKeySequence::Paste)) {
        if (!caja_->isReadOnly()) {
            pegar(QGuiApplication::clipboard()->text());
        }
        return true;
    }
    const QString texto = e->text();
    if (e->key() == Qt::Key_Backspace || texto.isEmpty()) {
        return false;  // backspace and keys that type nothing (arrows, Delete, Enter)
    }
    if (texto.at(0).unicode() < 32 || texto.at(0) == QChar(127)) {
        return false;  // copy, cut, select-all
    }
    const ReglaImporte::Resultado r =
        regla_.evaluarTecla(caja_->text(), inicioSeleccion(), int(caja_->selectedText().size()),
                            texto.at(0), e->modifiers().testFlag(Qt::KeypadModifier));
    switch (r.tecla) {
        case ReglaImporte::Tecla::Rechaza:
            return true;
        case ReglaImporte::Tecla::SuperaMaximo:
            avisar(regla_.mensajeMaximo());
            return true;
        case ReglaImporte::Tecla::Pasa:
            // When the rule returns a different character from the one typed, that character is
            // inserted and the original key is swallowed.
            if (r.caracter != texto.at(0)) {
                caja_->insert(QString(r.caracter));
                return true;
            }
            return false;
    }
    return true;
}

int ucnXCurrency::inicioSeleccion() const {
    // Together with the selected length, this tells the rule which part of the text the key or
    // paste replaces.
    return caja_->hasSelectedText() ? caja_->selectionStart() : caja_->cursorPosition();
}

void ucnXCurrency::pegar(const QString& pegado) {
    const ReglaImporte::Pegado p =
        regla_.pegar(caja_->text(), inicioSeleccion(), int(caja_->selectedText().size()), pegado);
    if (!p.mensaje.isEmpty()) {
        avisar(p.mensaje);
        return;
    }
    // For "1234" with "23" selected from 1 and a rule result of "154", the caret goes to 1 + (3 −
    // 4) + 2 = 2, right after the pasted text.
    const int caret = inicioSeleccion() + int(p.texto.size() - caja_->text().size()) +
                      int(caja_->selectedText().size());
    // The limit is raised first, because setText would otherwise cut a longer result down to
    // maxLength.
    caja_->setMaxLength(qMax(caja_->maxLength(), int(p.texto.size())));
    caja_->setText(p.texto);
    caja_->setCursorPosition(caret);
}

QAction* ucnXCurrency::accionPegar(QMenu& menu) {
    // Qt's menu names its items only by their text, which ends with the item's shortcut.
    const QString atajo =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* accion : menu.actions()) {
        if (accion->text().endsWith(atajo)) {
            return accion;
        }
    }
    // With no matching item, the menu keeps Qt's own Paste.
    return nullptr;
}

void ucnXCurrency::menuContextual(QContextMenuEvent* e) {
    // Qt's own menu, with Pegar going through the paste rule.
    std::unique_ptr<QMenu> menu(caja_->createStandardContextMenu());
    if (QAction* pegarAccion = accionPegar(*menu)) {
        // Removing Qt's connection leaves the rule-checked paste as the only action the item runs.
        // The unique_ptr deletes the menu once exec returns.
        pegarAccion->disconnect();
        connect(pegarAccion, &QAction::triggered, this,
                [this] { pegar(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(e->globalPos());
}

void ucnXCurrency::alEntrar() {
    // With signals blocked, removing the dots does not reach alCambiar, so no Change is emitted
    // and ultimo_ keeps its value.
    const QSignalBlocker bloqueo(caja_);
    caja_->setText(caja_->text().remove(QLatin1Char('.')));
    caja_->setMaxLength(qMax(regla_.largoEditando(), int(caja_->text().size())));
    // After a click the caret lands where the pointer was; select once the click is over.
    QTimer::singleShot(0, caja_, [c = caja_] {
        if (c->hasFocus()) {
            c->selectAll();
        }
    });
    // Selecting here covers focus gained from the keyboard. The timer selects again after a mouse
    // press has placed the caret.
    caja_->selectAll();
}

void ucnXCurrency::alSalir() {
    const std::optional<Money> v = leerImporte(caja_->text());
    if (v && regla_.superaMaximo(*v)) {
        mensajesControles(this).Mostrar(clsMsgBox::Icono::Exclamacion, kTituloError,
                                        QStringLiteral("Dato incorrecto."));
        // The focus is returned on the next pass of the event loop, once the current focus change
        // is complete. The box keeps the over-limit text and the longer editing length.
        QTimer::singleShot(0, caja_, [c = caja_] { c->setFocus(Qt::OtherFocusReason); });
        return;
    }
    caja_->setMaxLength(kLargoLibre);
    // An empty box with nulls allowed stays empty. Anything else is shown again in display form.
    const std::optional<Money> valor = Texto();
    setTexto(valor ? QVariant::fromValue(*valor) : QVariant());
}

void ucnXCurrency::alCambiar(const QString& texto) {
    const QString actual = textoComparable(texto);
    const std::optional<Money> v = leerImporte(texto);
    if (v) {
        if (regla_.superaMaximo(*v)) {
            avisar(regla_.mensajeMaximo());
        } else if (actual != ultimo_) {
            // A negative amount where negatives are not allowed brings back the previous text,
            // with its dots changed to commas. Change is still emitted.
            if (*v < Money() && !regla_.SoportaNegativos) {
                const QSignalBlocker bloqueo(caja_);
                caja_->setText(QString(ultimo_).replace(QLatin1Char('.'), QLatin1Char(',')));
            }
            emit Change();
        }
    } else if (texto.isEmpty() && !ultimo_.isEmpty()) {
        emit Change();
    }
    // ultimo_ is taken from the box after any restore, so it matches what the box shows. A value
    // over the maximum also updates it, although Change is not emitted.
    ultimo_ = textoComparable(caja_->text());
}

void ucnXCurrency::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::EnabledChange) {
        // Read-only mirrors the disabled state, and the paste paths check it before changing the
        // text.
        caja_->setReadOnly(!isEnabled());
    }
}
