/*
 * Probes the locale by writing a known number and a known date and checking the text that comes
 * back.
 */
#include "startup/a_c_w.h"

#include "base/valores/Convenciones.h"

#include <QDate>

bool a_c_w::ChkNumerosValidos(const QLocale& local) {
    QLocale conGrupos = local;
    conGrupos.setNumberOptions(local.numberOptions() & ~QLocale::OmitGroupSeparator);
    // With grouping forced on, "1.500,33" has '.' at index 1 and ',' at index 5; "1,500.33" fails
    // both checks.
    const QString texto = conGrupos.toString(1500.33, 'f', 2);
    return texto.size() >= 6 && texto[1] == QLatin1Char('.') && texto[5] == QLatin1Char(',');
}

bool a_c_w::ChkFechaValida() {
    // A two-digit year names 1900-1999, day first.
    const QDate fecha = QDate::fromString(QStringLiteral("10/12/90"), QStringLiteral("dd/MM/yy"));
    const QString texto = Convenciones::mostrarFecha(fecha);
    const auto leida = Convenciones::leerFecha(texto);
    // The shown text must read back to month 12, so a day-month swap fails.
    return texto.size() == 10 && texto.contains(QLatin1Char('/')) && leida && leida->month() == 12;
}
