/*
 * A masked line edit sized from a sample text that emits Change on every text change. When entered
 * by Tab or Backtab it puts the caret at the start if nothing was typed, and otherwise selects
 * all.
 */
#include "controls/screens/CajaConMascara.h"

#include <QFocusEvent>
#include <QTimer>

CajaConMascara::CajaConMascara(const QString& mascara, const QString& muestra, QWidget* padre)
    : QLineEdit(padre) {
    setInputMask(mascara);
    // One extra "0" and 16 pixels of margin over the sample; the maximum allows 20 pixels more.
    const int ancho = fontMetrics().horizontalAdvance(muestra + QLatin1Char('0')) + 16;
    setMinimumWidth(ancho);
    setMaximumWidth(ancho + 20);
    connect(this, &QLineEdit::textChanged, this, &CajaConMascara::Change);
}

QString CajaConMascara::digitos() const {
    QString d;
    for (const QChar c : text()) {
        if (c.isDigit()) {
            d += c;
        }
    }
    return d;
}

void CajaConMascara::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
        // Deferred to the next turn of the event loop, so it runs after the focus event has been
        // fully handled. Mask placeholders are not digits, so an empty digitos means nothing was
        // typed.
        QTimer::singleShot(0, this, [this] {
            if (digitos().isEmpty()) {
                setCursorPosition(0);
            } else {
                selectAll();
            }
        });
    }
}
