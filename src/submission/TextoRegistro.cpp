#include "submission/TextoRegistro.h"

#include "base/valores/Windows1252.h"

namespace {

bool esControl(unsigned codigo) {
    return codigo < 32 || (codigo >= 128 && codigo <= 159);
}

}  // namespace

QByteArray TextoRegistro(const QString& registro) {
    QByteArray bytes;
    AgregarTextoRegistro(registro, bytes);
    return bytes;
}

void AgregarTextoRegistro(QStringView registro, QByteArray& destino) {
    const qsizetype desde = destino.size();
    destino.resize(desde + registro.size());
    char* c = destino.data() + desde;
    for (const QChar ch : registro) {
        // A C1 control typed or pasted has no place in the code page and would otherwise come
        // out as "?"; a character the page holds from 128 to 159 (the euro) is no text byte.
        const char16_t u = ch.unicode();
        const char b = esControl(u) ? ' ' : Windows1252::byte(u);
        *c++ = esControl(static_cast<unsigned char>(b)) ? ' ' : b;
    }
}
