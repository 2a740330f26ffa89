/*
 * Converts between QString and Windows-1252 bytes, one UTF-16 unit to one byte. Codes below 0x80
 * and from 0xA0 to 0xFF map to themselves, and bytes 0x80 to 0x9F go through kTabla: by index when
 * decoding, and by a linear search when encoding.
 */
#include "base/valores/Windows1252.h"

namespace Windows1252 {

namespace {

// Windows-1252 from 0x80 to 0x9F, where it differs from Latin-1; the five codes it leaves
// unassigned keep their own value.
constexpr char16_t kTabla[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return static_cast<char>(u);
    }
    for (int i = 0; i < 32; ++i) {
        if (kTabla[i] == u) {
            return static_cast<char>(0x80 + i);
        }
    }
    // Any other unit, including each half of a surrogate pair, becomes '?', so codificar's byte
    // count always equals texto.size().
    return '?';
}

QString decodificar(const QByteArray& bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Each byte yields exactly one character, so the text has the same length as the bytes.
        texto[i] = b >= 0x80 && b <= 0x9F ? QChar(kTabla[b - 0x80]) : QChar(b);
    }
    return texto;
}

QByteArray codificar(const QString& texto) {
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    const QChar* origen = texto.constData();
    char* destino = bytes.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        destino[i] = byte(origen[i].unicode());
    }
    return bytes;
}

}  // namespace Windows1252
