/*
 * Turns bar-code values into interleaved two-of-five symbols. DigitosDeBarras turns a font-encoded
 * "{...}" text back into digits. CodificarBarras has libzint encode those digits and scales its
 * vector rectangles back to whole narrow modules. The libzint symbol is freed by a unique_ptr
 * deleter on every path, the throws included.
 */
#include "printing/CodigoBarras.h"

#include "printing/ErrorImpresion.h"

#include <zint.h>

#include <cmath>
#include <memory>

namespace {

struct BorrarSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

bool soloDigitos(const QString& s) {
    for (const QChar c : s) {
        // isDigit also accepts digits of other scripts, so codes above 127 are refused; only 0–9
        // pass, which toLatin1 can hand to libzint.
        if (!c.isDigit() || c.unicode() > 127) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<QString> DigitosDeBarras(const QString& valor) {
    // An empty string passes this check and comes back empty.
    if (soloDigitos(valor)) {
        return valor;
    }
    if (valor.size() < 2 || !valor.startsWith(QLatin1Char('{')) ||
        !valor.endsWith(QLatin1Char('}'))) {
        return std::nullopt;
    }
    QString digitos;
    // Each character between the braces gives two digits: codes 33 to 122 give 00 to 89, and codes
    // 161 to 170 give 90 to 99. Example: "{!,}" gives 33 → "00" and 44 → "11", so "0011". Any
    // other code makes the whole value unreadable.
    for (int i = 1; i < valor.size() - 1; ++i) {
        const int codigo = valor.at(i).unicode();
        int n;
        if (codigo >= 33 && codigo <= 33 + 89) {
            n = codigo - 33;
        } else if (codigo >= 161 && codigo <= 170) {
            n = codigo - 161 + 90;
        } else {
            return std::nullopt;
        }
        digitos += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return digitos;
}

SimboloBarras CodificarBarras(const QString& digitos) {
    // Interleaved two-of-five encodes digits in pairs, so an odd count is refused before libzint
    // sees it.
    if (digitos.isEmpty() || digitos.size() % 2 != 0 || !soloDigitos(digitos)) {
        throw ErrorImpresion(QStringLiteral("El código de barras \"") + digitos +
                             QStringLiteral("\" debe tener una cantidad par de dígitos."));
    }
    std::unique_ptr<zint_symbol, BorrarSimbolo> s(ZBarcode_Create());
    if (!s) {
        throw ErrorImpresion(CodigoMotor::kSinMemoria);
    }
    s->symbology = BARCODE_C25INTER;
    s->show_hrt = 0;
    s->output_options = BARCODE_NO_QUIET_ZONES;
    const QByteArray datos = digitos.toLatin1();
    const int r = ZBarcode_Encode(
        s.get(), reinterpret_cast<const unsigned char*>(datos.constData()), datos.size());
    // Both encoding and vector rendering can fail; a symbol left without a vector or a width is
    // refused the same way.
    if (r >= ZINT_ERROR || ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector ||
        s->width <= 0) {
        throw ErrorImpresion(QStringLiteral("No se pudo dibujar el código de barras \"") + digitos +
                             QStringLiteral("\": ") + QString::fromLatin1(s->errtxt));
    }
    // The vector output measures in its own units; the symbol's width in modules gives the
    // scale.
    const double unidad = s->vector->width / s->width;
    SimboloBarras simbolo;
    simbolo.modulos = s->width;
    // Example: a vector width of 200 for a 100-module symbol gives unidad 2, so a rectangle at x
    // 20, width 6 becomes a bar at module 10, width 3. Rounding absorbs fractional output.
    for (const zint_vector_rect* b = s->vector->rectangles; b != nullptr; b = b->next) {
        simbolo.barras.push_back({static_cast<int>(std::lround(b->x / unidad)),
                                  static_cast<int>(std::lround(b->width / unidad))});
    }
    return simbolo;
}
