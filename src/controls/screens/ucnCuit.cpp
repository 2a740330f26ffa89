#include "ucnCuit.h"

#include "deductions/ClsGenValid.h"

#include <QFocusEvent>
#include <QTimer>

ucnCuit::ucnCuit(QWidget* padre) : QLineEdit(padre) {
    setInputMask(QStringLiteral("99-99999999-9;_"));
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("00-00000000-00")) + 16;
    setMinimumWidth(ancho);
    setMaximumWidth(ancho + 20);
    connect(this, &QLineEdit::textChanged, this, &ucnCuit::Change);
}

QString ucnCuit::digitos() const {
    QString d;
    for (const QChar c : text()) {
        if (c.isDigit()) {
            d += c;
        }
    }
    return d;
}

QString ucnCuit::Texto() const {
    const QString d = digitos();
    if (d.isEmpty()) {
        return QString();
    }
    if (!conSeparadores_) {
        return d;
    }
    return text().trimmed();
}

void ucnCuit::setTexto(const QString& cuit) {
    QString d;
    for (const QChar c : cuit) {
        if (c.isDigit()) {
            d += c;
        }
    }
    if (d.isEmpty()) {
        clear();
    } else {
        setText(d.left(2) + QLatin1Char('-') + d.mid(2, 8) + QLatin1Char('-') + d.mid(10, 1));
    }
}

bool ucnCuit::Valido() const {
    ClsGenValid regla;
    regla.Valor = digitos();
    return regla.ValidarCUIT(ClsGenValid::kPersonas + ClsGenValid::kEmpresas);
}

void ucnCuit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
        QTimer::singleShot(0, this, [this] {
            if (digitos().isEmpty()) {
                setCursorPosition(0);
            } else {
                selectAll();
            }
        });
    }
}
