#include "submission/TextoRegistro.h"

#include "base/valores/Windows1252.h"

QByteArray TextoRegistro(const QString& registro) {
    QByteArray bytes = Windows1252::codificar(registro);
    for (char& b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 32 || (c >= 128 && c <= 159)) {
            b = ' ';
        }
    }
    return bytes;
}
