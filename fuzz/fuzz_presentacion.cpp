// A submission file read by the checks: the line reader gives the same lines as a plain split
// at CR LF, CR or LF, whatever its block size; the line-feed count and the base64 check agree
// with the bytes; the record check ends on any content.
#include "comun.h"

#include "base/mensajes/MsgBoxGrabador.h"
#include "submission/ClsFileValid.h"
#include "submission/ClsPlainText.h"

#include <QRegularExpression>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    const QByteArray bytes(reinterpret_cast<const char*>(datos), int(largo));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("presentacion.dat"));
    Fuzz::escribir(ruta, bytes);

    MsgBoxGrabador mensajes;
    ClsPlainText lector(mensajes);
    if (!lector.AbrirArchivo(ruta, int(largo % 61) + 1)) {
        Fuzz::hallazgo("no se pudo abrir el archivo");
    }
    QStringList leidas;
    QString linea;
    while (lector.LeerLinea(linea)) {
        leidas << linea;
    }
    const QStringList esperadas =
        QString::fromLatin1(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lector.Fallo() && leidas != esperadas) {
        Fuzz::hallazgo("el lector de líneas no coincide con la división simple");
    }

    if (ClsFileValid::DarCantEnters(ruta) != bytes.count('\n')) {
        Fuzz::hallazgo("la cuenta de saltos de línea no coincide");
    }
    ClsFileValid validacion(mensajes);
    bool todosValidos = true;
    for (char c : bytes) {
        todosValidos = todosValidos && ClsFileValid::ValidarCaracter(c);
    }
    if (validacion.VerificarB64Arch(ruta) != todosValidos) {
        Fuzz::hallazgo("la verificación base64 no coincide con sus caracteres");
    }
    validacion.AgregarReg(QStringLiteral("01"), 20, 1, 1);
    validacion.AgregarReg(QStringLiteral("02"), 35, 0, 999);
    validacion.AgregarReg(QStringLiteral("99"), 12, 1, 1);
    validacion.VerificarLongitudes(ruta);
    return 0;
}
