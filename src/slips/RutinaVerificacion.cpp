#include "slips/RutinaVerificacion.h"

namespace {

// CRC-16 with polynomial 0x1021, no reflection, over the bytes of one text and its
// terminating zero, continuing from the running value.
quint16 crc(quint16 valor, const char* texto) {
    const char* p = texto;
    do {
        valor ^= quint16(quint8(*p) << 8);
        for (int bit = 0; bit < 8; ++bit) {
            valor = (valor & 0x8000) ? quint16((valor << 1) ^ 0x1021) : quint16(valor << 1);
        }
    } while (*p++ != '\0');
    return valor;
}

}  // namespace

qint16 RutinaVerificacion(char* texto1, char* texto2, char* texto3, char* texto4) {
    quint16 valor = 0xFFFF;
    for (const char* texto : {texto1, texto2, texto3, texto4}) {
        valor = crc(valor, texto);
    }
    return qint16(valor);
}
