/*
 * Builds a row of line edits, one per given length, and makes them act as one number by filtering
 * their events here. Key presses go through tecla, which crosses the caret between boxes and
 * carries a digit on from a full box. Entering a box puts the caret at its end, and leaving one
 * pads it with zeros. texto joins the boxes' texts, setTexto splits a text by their maxLength, and
 * Change relays every box's textChanged.
 */
#include "controls/screens/CajasNumero.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

bool lleno(const QLineEdit* caja) {
    return caja->text().size() >= caja->maxLength();
}

bool alFinal(const QLineEdit* caja) {
    return !caja->hasSelectedText() && caja->cursorPosition() == caja->text().size();
}

bool esNumero(const QString& texto) {
    bool numero = false;
    // The text is trimmed by the caller; anything toLongLong cannot read, or a value too large for
    // it, is not a number.
    texto.toLongLong(&numero);
    return numero;
}

}  // namespace

CajasNumero::CajasNumero(const QVector<int>& largos, const QString& separador, QWidget* padre)
    : QWidget(padre) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(4);
    for (int largo : largos) {
        // A separator label goes only between two boxes, never before the first.
        if (!cajas_.isEmpty() && !separador.isEmpty()) {
            capa->addWidget(new QLabel(separador, this));
        }
        auto* caja = new QLineEdit(this);
        caja->setMaxLength(largo);
        // Pasting obeys the same rule as typing.
        caja->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), caja));
        // Sized for one character more than the box holds, plus 12 pixels.
        const QString muestra(largo + 1, QLatin1Char('0'));
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(muestra) + 12);
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::textChanged, this, &CajasNumero::Change);
        capa->addWidget(caja);
        cajas_.append(caja);
    }
    capa->addStretch(1);
    if (!cajas_.isEmpty()) {
        // Focusing the whole widget lands in the first box.
        setFocusProxy(cajas_.first());
    }
}

QString CajasNumero::texto(int indice) const {
    return cajas_.at(indice)->text();
}

void CajasNumero::setTexto(int indice, const QString& texto) {
    cajas_.at(indice)->setText(texto);
}

QString CajasNumero::texto() const {
    QString t;
    for (const QLineEdit* caja : cajas_) {
        t += caja->text();
    }
    return t;
}

void CajasNumero::setTexto(const QString& texto) {
    // With lengths 3, 6 and 1, "1234567890" fills "123", "456789" and "0"; a shorter text leaves
    // the later boxes empty.
    int desde = 0;
    for (QLineEdit* caja : cajas_) {
        caja->setText(texto.mid(desde, caja->maxLength()));
        desde += caja->maxLength();
    }
}

void CajasNumero::Limpiar() {
    for (QLineEdit* caja : cajas_) {
        caja->clear();
    }
}

int CajasNumero::indiceDe(const QObject* objeto) const {
    for (int i = 0; i < cajas_.size(); ++i) {
        if (cajas_.at(i) == objeto) {
            return i;
        }
    }
    return -1;
}

QLineEdit* CajasNumero::siguiente(int indice) const {
    QLineEdit* caja = indice + 1 < cajas_.size() ? cajas_.at(indice + 1) : nullptr;
    return caja != nullptr && caja->isEnabled() ? caja : nullptr;
}

QLineEdit* CajasNumero::anterior(int indice) const {
    QLineEdit* caja = indice > 0 ? cajas_.at(indice - 1) : nullptr;
    return caja != nullptr && !caja->isHidden() ? caja : nullptr;
}

// Returns true when the event is consumed here, false when the box should handle it itself.
bool CajasNumero::tecla(int indice, QKeyEvent* e) {
    QLineEdit* caja = cajas_.at(indice);
    switch (e->key()) {
        case Qt::Key_Right:
            if (QLineEdit* otra = siguiente(indice);
                otra != nullptr && lleno(caja) && alFinal(caja)) {
                otra->setFocus(Qt::OtherFocusReason);
                return true;
            }
            return false;
        case Qt::Key_Left:
        case Qt::Key_Backspace:
            if (QLineEdit* otra = anterior(indice);
                otra != nullptr && !caja->hasSelectedText() && caja->cursorPosition() == 0) {
                otra->setFocus(Qt::OtherFocusReason);
                return true;
            }
            return false;
        default:
            break;
    }
    const QString texto = e->text();
    if (texto.isEmpty() || !texto.at(0).isPrint()) {
        // Navigation and editing keys work as in any box.
        return false;
    }
    // Any other printable character is swallowed, so only digits reach a box.
    if (texto.size() != 1 || texto.at(0) < QLatin1Char('0') || texto.at(0) > QLatin1Char('9')) {
        return true;
    }
    QLineEdit* otra = siguiente(indice);
    if (otra != nullptr && lleno(caja) && alFinal(caja)) {
        // The digit goes on into the next box, so that the whole number types in one go.
        otra->setFocus(Qt::OtherFocusReason);
        QKeyEvent copia(e->type(), e->key(), e->modifiers(), texto);
        // The copy passes through this filter again for the next box, so if that box is also full
        // it moves on again.
        QApplication::sendEvent(otra, &copia);
        return true;
    }
    // The box inserts the digit itself, within its maxLength and validator.
    return false;
}

bool CajasNumero::eventFilter(QObject* objeto, QEvent* evento) {
    const int indice = indiceDe(objeto);
    if (indice < 0) {
        return QWidget::eventFilter(objeto, evento);
    }
    QLineEdit* caja = cajas_.at(indice);
    switch (evento->type()) {
        case QEvent::KeyPress:
            return tecla(indice, static_cast<QKeyEvent*>(evento));
        case QEvent::FocusIn:
            // The box's own handling (which selects the text on Tab) runs first.
            caja->event(evento);
            caja->end(false);
            return true;
        case QEvent::FocusOut: {
            // Boxes disabled as the screen leaves editing, or left for another window, keep
            // what they hold.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            if (!caja->isEnabled() || razon == Qt::ActiveWindowFocusReason ||
                razon == Qt::PopupFocusReason) {
                return false;
            }
            const QString t = caja->text().trimmed();
            // "42" in a box of 7 becomes "0000042", and an empty box fills with zeros; a text that
            // does not read as a number is left as it is.
            if (t.isEmpty() || esNumero(t)) {
                caja->setText(t.rightJustified(caja->maxLength(), QLatin1Char('0')));
            }
            // Not consumed, so the box still handles losing the focus.
            return false;
        }
        default:
            return QWidget::eventFilter(objeto, evento);
    }
}
