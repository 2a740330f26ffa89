#pragma once

#include "base/valores/Money.h"

#include <QChar>
#include <QString>
#include <optional>

// The typing and checking rules of the amount field, kept apart from the widget so that
// they can be tested and reused.
struct ReglaImporte {
    static constexpr qint64 kMaximoPorDefecto = 999999999999999900LL;  // 10^14 − 0.01

    int Decimales = 2;  // 0 to 4
    bool SoportaNegativos = false;
    Money NroMax = Money::desdeDiezmilesimos(kMaximoPorDefecto);

    enum class Tecla { Pasa, Rechaza, SuperaMaximo };
    struct Resultado {
        Tecla tecla;
        QChar caracter;  // what goes into the box: a typed "." becomes ","
    };

    // One typed character at the caret, with the selection [inicio, inicio + largo) about to
    // be replaced. Control keys are the caller's business.
    Resultado evaluarTecla(const QString& texto, int inicioSel, int largoSel, QChar tecla) const;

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

// The text without grouping marks and with "." as decimal mark: what the box compares to
// tell a real change.
QString textoComparable(const QString& texto);
