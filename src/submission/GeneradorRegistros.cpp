#include "submission/GeneradorRegistros.h"

#include "base/valores/Windows1252.h"

void SalidaRegistros::EscribirBloque(const QByteArray& lineas, long) {
    // The bytes of a record read back give the same bytes through Escribir: they hold no
    // control byte and no code the page maps above 255.
    qsizetype desde = 0;
    for (qsizetype fin = lineas.indexOf('\n'); fin >= 0; fin = lineas.indexOf('\n', desde)) {
        Escribir(Windows1252::decodificar(lineas.mid(desde, fin - desde)));
        desde = fin + 1;
    }
}
