#pragma once

#include <QString>

// The file for presentation on CD is sealed by the tool "ludro", which lies beside the
// program's executable, to the tax office's public key. The key file is named by the setting
// ClavePublicaCD of section [Presentacion] in VoRT.ini of the program folder (a path relative
// to that folder, "ludro.pub" when not set); it holds the key in base64.
namespace CifradoCD {

// The environment variable through which the tool receives the key file.
constexpr const char* kVariableClave = "LUDRO_CLAVE_PUBLICA";
// And the secret key file, on the receiving side.
constexpr const char* kVariableClaveSecreta = "LUDRO_CLAVE_SECRETA";

struct Herramienta {
    QString programa;      // absolute path of the tool
    QString clavePublica;  // absolute path of the key file
};

Herramienta DelPrograma(const QString& carpetaPrograma, const QString& carpetaEjecutable);

// Runs "programa /E entrada salida" and waits for it while events go on being processed, then
// checks that the output starts with encabezado. Empty when it worked, else what to tell.
QString Cifrar(const Herramienta& herramienta, const QString& entrada, const QString& salida,
               const QByteArray& encabezado);

// The receiving side: runs "programa /D entrada salida" with the secret key file; salida gets
// the header line and the plain records. Empty when it worked, else what to tell.
QString Descifrar(const QString& programa, const QString& claveSecreta, const QString& entrada,
                  const QString& salida);

}  // namespace CifradoCD
