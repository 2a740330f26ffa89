#pragma once

#include <QString>
#include <QVector>
#include <optional>

// The digits a bar-code element prints: a string of digits as it is, or a text written for
// the interleaved two-of-five bar-code font ("{", one character per pair of digits, "}")
// turned back into its digits. Nothing when the value is neither.
std::optional<QString> DigitosDeBarras(const QString& valor);

// An interleaved two-of-five symbol as libzint encodes it: its width in narrow modules and
// each bar's first module and width. Quiet zones are not included.
struct SimboloBarras {
    struct Barra {
        int inicio = 0;
        int ancho = 0;
    };
    int modulos = 0;
    QVector<Barra> barras;
};

// Throws ErrorImpresion for an odd number of digits or anything libzint refuses.
SimboloBarras CodificarBarras(const QString& digitos);

// Narrow modules left clear at each side of the bars for the reader.
constexpr int kZonaSilencio = 10;
// The narrowest bar, in millimetres, that the banks' readers still read.
constexpr double kModuloMinimoBarras = 0.19;
