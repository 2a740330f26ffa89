#pragma once

#include <QString>

class ClsFileValid;

// The file for presentation through the internet: the header line and the records encoded in
// base64, in lines of 76 characters ending in CR LF.
namespace ConversionInternet {

constexpr int kLargoLinea = 76;
// A converted file shorter than this cannot hold a header line and a record.
constexpr qint64 kTamanoMinimo = 50;

inline QString MensajeError() {
    return QStringLiteral("Se produjo un error durante la generación. (Kessan)");
}
inline QString TituloError() {
    return QStringLiteral("Errores de generación");
}

// Writes the conversion of origen into destino; false when either cannot be used.
bool Convertir(const QString& origen, const QString& destino);
// The converted file is usable: long enough and, with the checks' base64 option on, holding
// only base64 characters and line breaks.
bool Verificar(const QString& convertido, const ClsFileValid& valid);

}  // namespace ConversionInternet
