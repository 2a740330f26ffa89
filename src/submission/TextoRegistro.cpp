#include "submission/TextoRegistro.h"

#include "base/valores/Windows1252.h"

QByteArray TextoRegistro(const QString& registro) {
    QByteArray bytes = Windows1252::codificar(registro);
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || (b >= 128 && b <= 159)) {
            c = ' ';
        }
    }
    return bytes;
}
