/*
 * Reads amount text written with the comma as decimal mark and "." as grouping mark, and decides,
 * keystroke by keystroke and paste by paste, whether the amount box may take a change.
 * evaluarTecla and pegar both rebuild the text the box would hold once the clamped selection is
 * replaced. They read it with leerImporte and check it against Decimales, SoportaNegativos and
 * NroMax. pegar first requires through leerImporteEscrito that the pasted text groups its digits
 * properly. mostrar and largoEditando derive the shown text and the editing length from the same
 * fields.
 */
#include "controls/ReglasImporte.h"

#include "base/valores/Convenciones.h"

namespace {

// Callers clamp inicio and largo to the text before calling, so the removal stays inside it.
QString sinSeleccion(const QString& texto, int inicio, int largo) {
    QString t = texto;
    t.remove(inicio, largo);
    return t;
}

// Money without grouping, as a plain number is written in a message: "9999999999999,99".
QString sinFormato(Money m) {
    // Only when there is a decimal point are trailing zeros and then a bare point cut, so a text
    // "12.50" ends as "12,5" and "7.00" as "7", while "500" keeps its zeros.
    QString t = m.aTexto();
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) {
            t.chop(1);
        }
        if (t.endsWith(QLatin1Char('.'))) {
            t.chop(1);
        }
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

// Every "." is dropped as a grouping mark before the comma becomes the decimal point, so "1.234,5"
// reaches desdeTexto as "1234.5" and "1.5" as "15". A lone "-" or ",", which a box holds while
// being typed, gives nothing without being parsed.
std::optional<Money> leerImporte(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".")) {
        return std::nullopt;
    }
    return Money::desdeTexto(t);
}

// Only the whole part before the first comma is checked, with its sign removed: when it is
// grouped, the first group has one to three digits and every later one exactly three. "1.500,50"
// gives groups "1" and "500" and passes; "1.5" gives "1" and "5" and is refused; "12345" is a
// single group of any length.
std::optional<Money> leerImporteEscrito(const QString& texto) {
    QString entera = texto.trimmed().section(QLatin1Char(','), 0, 0);
    if (entera.startsWith(QLatin1Char('-'))) {
        entera.remove(0, 1);
    }
    const QStringList grupos = entera.split(QLatin1Char('.'));
    if (grupos.size() > 1 && (grupos.first().isEmpty() || grupos.first().size() > 3)) {
        return std::nullopt;
    }
    for (int i = 1; i < grupos.size(); ++i) {
        if (grupos[i].size() != 3) {
            return std::nullopt;
        }
    }
    // A "." anywhere after the first comma cannot be a grouping mark, so such a text is not an
    // amount.
    if (texto.section(QLatin1Char(','), 1).contains(QLatin1Char('.'))) {
        return std::nullopt;
    }
    return leerImporte(texto);
}

QString textoComparable(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('.'));
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

ReglaImporte::Resultado ReglaImporte::evaluarTecla(const QString& texto, int inicioSel,
                                                   int largoSel, QChar tecla,
                                                   bool tecladoNumerico) const {
    // Clamping keeps remove and insert inside the text when the caller's caret or selection lies
    // past its end.
    inicioSel = qBound(0, inicioSel, int(texto.size()));
    largoSel = qBound(0, largoSel, int(texto.size()) - inicioSel);
    const QString resto = sinSeleccion(texto, inicioSel, largoSel);
    const Resultado rechazo{Tecla::Rechaza, tecla};
    if (tecla == QLatin1Char(',') || (tecla == QLatin1Char('.') && tecladoNumerico)) {
        // The check is on the text without the selection, so a selected comma may be typed over
        // with a new one.
        if (Decimales > 0 && !resto.contains(QLatin1Char(','))) {
            return {Tecla::Pasa, QLatin1Char(',')};
        }
        return rechazo;
    }
    if (tecla == QLatin1Char('-')) {
        if (SoportaNegativos && !resto.contains(QLatin1Char('-'))) {
            return {Tecla::Pasa, tecla};
        }
        return rechazo;
    }
    if (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')) {
        QString resultado = resto;
        resultado.insert(inicioSel, tecla);
        const int coma = resultado.indexOf(QLatin1Char(','));
        // With Decimales 2 and "5,12", a digit at the end gives "5,123", three decimals, and is
        // refused. The same digit at the start gives "95,12", which is before the comma and
        // passes.
        if (coma >= 0 && inicioSel > coma && resultado.size() - coma - 1 > Decimales) {
            return rechazo;
        }
        const std::optional<Money> valor = leerImporte(resultado);
        if (valor && superaMaximo(*valor)) {
            // A separate result from Rechaza, so the caller can tell the user why the digit did
            // not go in.
            return {Tecla::SuperaMaximo, tecla};
        }
        return {Tecla::Pasa, tecla};
    }
    return rechazo;
}

ReglaImporte::Pegado ReglaImporte::pegar(const QString& texto, int inicioSel, int largoSel,
                                         const QString& pegado) const {
    const QString invalido =
        QStringLiteral("El texto pegado no es un importe válido para este campo: ") + pegado;
    if (!leerImporteEscrito(pegado)) {
        return {texto, invalido};
    }
    inicioSel = qBound(0, inicioSel, int(texto.size()));
    largoSel = qBound(0, largoSel, int(texto.size()) - inicioSel);
    QString resultado = sinSeleccion(texto, inicioSel, largoSel);
    // The paste goes in trimmed and without grouping marks, matching what the box holds while
    // edited: "1.500,50" enters as "1500,50".
    resultado.insert(inicioSel, pegado.trimmed().remove(QLatin1Char('.')));
    const std::optional<Money> valor = leerImporte(resultado);
    const int coma = resultado.indexOf(QLatin1Char(','));
    // With Decimales 0, any comma at all is too many.
    const bool decimalesDeMas =
        coma >= 0 && (Decimales == 0 || resultado.size() - coma - 1 > Decimales);
    if (!valor || decimalesDeMas || (*valor < Money() && !SoportaNegativos)) {
        // On refusal the box's text comes back unchanged along with the message.
        return {texto, invalido};
    }
    if (superaMaximo(*valor)) {
        return {texto, mensajeMaximo()};
    }
    return {resultado, QString()};
}

bool ReglaImporte::superaMaximo(Money valor) const {
    // The negation is checked too, so -NroMax still passes and anything below it does not.
    return valor > NroMax || -valor > NroMax;
}

int ReglaImporte::largoEditando() const {
    // NroMax 9999999999999,99 gives a whole part of 13 digits; with Decimales 2, the comma and a
    // sign that gives 13 + 2 + 1 + 1 = 17.
    const QString entera = sinFormato(NroMax).section(QLatin1Char(','), 0, 0).remove('-');
    // Room for the sign too, so that entering the box never cuts a negative amount.
    return int(entera.size()) + Decimales + 1 + (SoportaNegativos ? 1 : 0);
}

QString ReglaImporte::mensajeMaximo() const {
    return QStringLiteral("El número ingresado supera el máximo permitido ") + sinFormato(NroMax);
}

QString ReglaImporte::mostrar(Money valor) const {
    // The value is rounded first, so the integer division below drops only zeros. 1234,567 with
    // Decimales 2 rounds to 1234,57, which is 12345700 ten-thousandths; divided by 100 that gives
    // 123457, passed with 2 decimals.
    const Money r = valor.redondeadoLejosDeCero(Decimales);
    qint64 escala = 1;
    for (int i = Decimales; i < 4; ++i) {
        escala *= 10;
    }
    return Convenciones::agruparDecimal(r.diezmilesimos() / escala, Decimales);
}
