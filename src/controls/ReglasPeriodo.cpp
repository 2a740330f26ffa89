/*
 * Checks and normalizes the month and year boxes of a period field, and converts between the two
 * boxes and one value text in one of four layouts. validarMes and validarAnio return the message
 * to show, empty when the box passes, and write normalizado only for a non-empty box that passes.
 * componer joins the boxes, and separar cuts a value text at the fixed positions of its layout.
 */
#include "controls/ReglasPeriodo.h"

namespace ReglasPeriodo {

namespace {
// Takes only digits, with an optional leading "-" that must be followed by something, so "5a" and
// "+5" fail; toInt still refuses a number too large for an int.
bool entero(const QString& texto, int* valor) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        return false;
    }
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isDigit() && !(i == 0 && t[i] == QLatin1Char('-') && t.size() > 1)) {
            return false;
        }
    }
    bool ok = false;
    *valor = t.toInt(&ok);
    return ok;
}
}  // namespace

QString validarMes(const QString& texto, bool aceptarMes00, QString* normalizado) {
    if (texto.isEmpty()) {
        return QString();
    }
    int mes = 0;
    // aceptarMes00 lets "0" or "00" pass as month zero; a passing "3" is written as "03".
    if (entero(texto, &mes) && mes >= (aceptarMes00 ? 0 : 1) && mes <= 12) {
        *normalizado = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        return QString();
    }
    return QStringLiteral("Mes inválido: ") + texto;
}

QString validarAnio(const QString& texto, int minimo, int maximo, QString* normalizado) {
    if (texto.isEmpty()) {
        return QString();
    }
    int anio = 0;
    // A year is valid when 1 January of it is a date of the calendar.
    if (!entero(texto, &anio) || anio < 1 || anio > 9999) {
        return QStringLiteral("Año inválido: ") + texto;
    }
    // The range message lists the maximum before the minimum.
    if (anio < minimo || anio > maximo) {
        return QStringLiteral("Año no permitido\n\nAño máximo : %1\nAño mínimo : %2")
            .arg(maximo)
            .arg(minimo);
    }
    *normalizado = QStringLiteral("%1").arg(anio, 4, 10, QLatin1Char('0'));
    return QString();
}

QString componer(const QString& mes, const QString& anio, int formato) {
    // The dash is written only when both boxes hold something, so a half-filled period has no
    // dangling separator.
    const bool guion =
        (formato == AnioGuionMes || formato == MesGuionAnio) && !mes.isEmpty() && !anio.isEmpty();
    const QString sep = guion ? QStringLiteral("-") : QString();
    if (formato == AnioMes || formato == AnioGuionMes) {
        return anio + sep + mes;
    }
    return mes + sep + anio;
}

void separar(const QString& texto, int formato, QString* mes, QString* anio) {
    switch (formato) {
        case MesAnio:
            *mes = texto.left(2);
            *anio = texto.mid(2, 4);
            break;
        case AnioGuionMes:
            *anio = texto.left(4);
            *mes = texto.mid(5, 2);
            break;
        case MesGuionAnio:
            *mes = texto.left(2);
            *anio = texto.mid(3, 4);
            break;
        // AnioMes and any unknown format read the year from the first four characters and the
        // month from the next two.
        default:
            *anio = texto.left(4);
            *mes = texto.mid(4, 2);
            break;
    }
}

bool aceptaTecla(const QString& texto, bool haySeleccion, bool todoSeleccionado, int largoMaximo,
                 QChar tecla) {
    // A full box refuses everything unless a selection is about to be replaced.
    if (texto.size() >= largoMaximo && !haySeleccion) {
        return false;
    }
    if (tecla.isDigit()) {
        return true;
    }
    if (tecla == QLatin1Char('-')) {
        // The sign may only start a box: into an empty one, or over a text that is wholly
        // selected.
        return texto.isEmpty() || todoSeleccionado;
    }
    return false;
}

}  // namespace ReglasPeriodo
