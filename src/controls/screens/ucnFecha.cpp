#include "ucnFecha.h"

#include "Convenciones.h"

#include <QFocusEvent>
#include <QTimer>

ucnFecha::ucnFecha(QWidget* padre) : QLineEdit(padre) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    setMinimumWidth(ancho);
    setMaximumWidth(ancho + 20);
    connect(this, &QLineEdit::textChanged, this, &ucnFecha::Change);
}

QString ucnFecha::Texto() const {
    const QString t = text();
    for (const QChar c : t) {
        if (c.isDigit()) {
            return displayText().replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
        }
    }
    return QString();
}

void ucnFecha::setTexto(const QString& texto) {
    const std::optional<QDate> f = Convenciones::leerFecha(texto);
    if (f) {
        setFecha(*f);
    } else {
        setText(texto);
    }
}

std::optional<QDate> ucnFecha::Fecha() const {
    const QString t = Texto();
    if (t.size() != 10) {
        return std::nullopt;
    }
    const QDate f = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return f.isValid() ? std::optional<QDate>(f) : std::nullopt;
}

void ucnFecha::setFecha(const QDate& fecha) {
    if (!fecha.isValid() || Convenciones::esSinFecha(fecha)) {
        clear();
    } else {
        setText(Convenciones::mostrarFecha(fecha));
    }
}

void ucnFecha::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Entering by keyboard starts at the first position still to fill.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
        QTimer::singleShot(0, this, [this] {
            if (Texto().isEmpty()) {
                setCursorPosition(0);
            } else {
                selectAll();
            }
        });
    }
}
