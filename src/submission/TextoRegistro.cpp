#include "submission/TextoRegistro.h"

#include "base/valores/Windows1252.h"

QByteArray TextoRegistro(const QString& registro) {
    QByteArray bytes = Windows1252::codificar(registro);
    char* c = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(c[i]);
        if (b < 32 || (b >= 128 && b <= 159)) {
            c[i] = ' ';
        }
    }
    return bytes;
}
