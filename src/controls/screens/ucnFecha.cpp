/*
 * A masked "DD/MM/YYYY" field that reads and writes its content as text or as a QDate. An optional
 * lower and upper limit are checked when the field loses focus. A date outside them is cleared,
 * Change is emitted, and the limit's message is shown.
 */
#include "controls/screens/ucnFecha.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"

ucnFecha::ucnFecha(QWidget* padre)
    : CajaConMascara(QStringLiteral("99/99/9999;_"), QStringLiteral("00/00/0000"), padre) {}

QString ucnFecha::Texto() const {
    if (digitos().isEmpty()) {
        return QString();
    }
    // Unfilled mask blanks become spaces and are trimmed, so a partial "12/05/____" reads as
    // "12/05/". Fecha then rejects it because it is not ten characters long.
    return displayText().replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
}

void ucnFecha::setTexto(const QString& texto) {
    // A readable date goes through setFecha, so the zero date still clears the field. Any other
    // text is shown as given.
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

void ucnFecha::setLimites(const QDate& minimo, const QString& mensajeMinimo, const QDate& maximo,
                          const QString& mensajeMaximo) {
    minimo_ = minimo;
    mensajeMinimo_ = mensajeMinimo;
    maximo_ = maximo;
    mensajeMaximo_ = mensajeMaximo;
}

void ucnFecha::focusOutEvent(QFocusEvent* e) {
    CajaConMascara::focusOutEvent(e);
    // Only a complete, real date is checked. The minimum is tested first, so a date below it never
    // reaches the maximum check.
    const std::optional<QDate> f = Fecha();
    if (!f) {
        return;
    }
    QString mensaje;
    if (minimo_.isValid() && *f < minimo_) {
        mensaje = mensajeMinimo_;
    } else if (maximo_.isValid() && *f > maximo_) {
        mensaje = mensajeMaximo_;
    }
    if (!mensaje.isEmpty()) {
        // The field is emptied and Change emitted before the message box opens.
        clear();
        emit Change();
        mensajesControles(this).Mostrar(clsMsgBox::Icono::Critico,
                                        QStringLiteral("Dato incorrecto"), mensaje);
    }
}
