/*
 * Path-text helpers that split at whichever of '/' or '\' comes last, plus agregarBarra for folder
 * texts and SacarUltimo for null-ended texts.
 */
#include "base/valores/a_c_file.h"

namespace {
int ultimoSeparador(const QString& ruta) {
    return std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
}
}  // namespace

namespace a_c_file {

QString DarPath(const QString& ruta) {
    const int i = ultimoSeparador(ruta);
    // With no separator the folder is empty, and DarNomArch gives the whole text, since -1 + 1 is
    // 0.
    return i < 0 ? QString() : ruta.left(i);
}

QString DarNomArch(const QString& ruta) {
    return ruta.mid(ultimoSeparador(ruta) + 1);
}

}  // namespace a_c_file

void agregarBarra(QString& PPath) {
    QString sinEspacios = PPath;
    while (sinEspacios.endsWith(QLatin1Char(' '))) {
        sinEspacios.chop(1);
    }
    if (!sinEspacios.endsWith(QLatin1Char('/')) && !sinEspacios.endsWith(QLatin1Char('\\'))) {
        // Trailing spaces are dropped only when a separator is appended; a text that already ends
        // in one keeps its spaces.
        PPath = sinEspacios + QLatin1Char('/');
    }
}

QString SacarUltimo(const QString& pString) {
    const int i = pString.indexOf(QChar(0));
    return i < 0 ? pString : pString.left(i);
}
