#include "submission/TextoRegistro.h"

#include "base/valores/Windows1252.h"

namespace {

bool esControl(uint c) {
    return c < 32 || (c >= 128 && c <= 159);
}

}  // namespace

QByteArray TextoRegistro(const QString& registro) {
    QString texto = registro;
    for (QChar& c : texto) {
        if (esControl(c.unicode())) {
            c = QLatin1Char(' ');
        }
    }
    // Characters the code page puts between 128 and 159 (the euro sign, typographic quotes)
    // are control codes to the tax office's reader too.
    QByteArray bytes = Windows1252::codificar(texto);
    for (char& b : bytes) {
        if (esControl(static_cast<unsigned char>(b))) {
            b = ' ';
        }
    }
    return bytes;
}
