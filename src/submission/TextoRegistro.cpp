#include "submission/TextoRegistro.h"

#include "base/valores/Windows1252.h"

namespace {

bool esControl(unsigned codigo) {
    return codigo < 32 || (codigo >= 128 && codigo <= 159);
}

}  // namespace

QByteArray TextoRegistro(const QString& registro) {
    // Control characters go before encoding too: a C1 control typed or pasted has no place
    // in the code page and would otherwise come out as "?".
    QString limpio = registro;
    for (QChar& ch : limpio) {
        if (esControl(ch.unicode())) {
            ch = QLatin1Char(' ');
        }
    }
    QByteArray bytes = Windows1252::codificar(limpio);
    char* c = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (esControl(static_cast<unsigned char>(c[i]))) {
            c[i] = ' ';
        }
    }
    return bytes;
}
