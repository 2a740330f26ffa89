#pragma once

#include <QString>

// The texts with which a failure to write or replace a destination file is reported,
// by the classic drive-error numbers the users know.
namespace ErroresUnidad {

constexpr int kSinError = 0;
constexpr int kNoPreparada = 71;  // no medium, device gone
constexpr int kFalloDispositivo = 57;
constexpr int kDiscoLleno = 61;
constexpr int kProtegido = 70;  // read-only destination
constexpr int kRutaInexistente = 76;
constexpr int kAcceso = 75;  // any other failure to reach the file

QString Texto(int numero);
// The drive-error number of a system error (errno).
int NumeroDeErrno(int codigo);
// The text of the failure that errno holds now.
QString TextoDeErrno(int codigo);

}  // namespace ErroresUnidad
