#pragma once

#include "base/valores/Money.h"

#include <QChar>
#include <QString>
#include <optional>

// The typing and checking rules of the amount field, kept apart from the widget so that
// they can be tested and reused.
struct ReglaImporte {
    int Decimales = 2;  // 0 to 4
    bool SoportaNegativos = false;
    // What a record of the submission file holds: 9.999.999.999.999,99.
    Money NroMax = Money::maximo();

    enum class Tecla { Pasa, Rechaza, SuperaMaximo };
    struct Resultado {
        Tecla tecla;
        QChar caracter;  // what goes into the box: a keypad "." becomes ","
    };

    // One typed character at the caret, with the selection [inicio, inicio + largo) about to
    // be replaced. The keypad's "." is the decimal mark; any other "." is a grouping mark,
    // which the box does not hold while it is edited, so it is ignored. Control keys are the
    // caller's business.
    Resultado evaluarTecla(const QString& texto, int inicioSel, int largoSel, QChar tecla,
                           bool tecladoNumerico = false) const;

    // A text pasted over the selection: it is read as written under the conventions
    // ("1.500,50" is 1500,50) and goes in without grouping marks. The box's new text, or the
    // message that refuses the paste when the result is not an amount the box takes.
    struct Pegado {
        QString texto;
        QString mensaje;  // empty when the paste is taken
    };
    Pegado pegar(const QString& texto, int inicioSel, int largoSel, const QString& pegado) const;

    // Beyond NroMax either way: a negative amount is filed as its size and a sign.
    bool superaMaximo(Money valor) const;

    // While the box has the focus its text may hold the digits of NroMax, the decimals, the
    // comma and, when negatives are allowed, the sign.
    int largoEditando() const;

    // "El número ingresado supera el máximo permitido " followed by NroMax.
    QString mensajeMaximo() const;

    // The display pattern "##,###,###,###,###,##0" with Decimales decimals.
    QString mostrar(Money valor) const;
};

// The value of a text shown or typed in the box ("1.234,5", "1234,5", "-3"), or nothing when
// the text is not a number.
std::optional<Money> leerImporte(const QString& texto);

// The value of a text written elsewhere (pasted): the same, but a "." must group three
// digits before the decimal comma, so "1.500,50" is 1500,50 and "1.5" no number (never 1,5
// nor 15).
std::optional<Money> leerImporteEscrito(const QString& texto);

// The text without grouping marks and with "." as decimal mark: what the box compares to
// tell a real change.
QString textoComparable(const QString& texto);
