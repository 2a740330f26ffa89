/*
 * Turns a failed write into the text the user reads. NumeroDeErrno maps a system errno to one of
 * the drive-error numbers, Texto gives each number its message, and TextoDeErrno chains the two.
 */
#include "submission/ErroresUnidad.h"

#include <cerrno>

namespace ErroresUnidad {

QString Texto(int numero) {
    switch (numero) {
        case kSinError:
            return QStringLiteral("El proceso finalizó exitosamente.");
        // 52 is ErrorNumerado::kUnidadNoLista, raised when the file cannot be written; it reads
        // the same as a medium not ready.
        case 52:
        case kNoPreparada:
            return QStringLiteral("Disquete no insertado o defectuoso.");
        case kFalloDispositivo:
            return QStringLiteral("Disquetera en mal funcionamiento.");
        case kDiscoLleno:
            return QStringLiteral("No hay suficiente espacio disponible en la unidad destino.");
        case 63:
        case 64:
        case 65:
        case 66:
        case 67:
            return QStringLiteral("Error de grabación.");
        case 68:
            return QStringLiteral("Disquetera no disponible.");
        case kProtegido:
            return QStringLiteral("Disquete protegido contra escritura.");
        // Numbers without a text of their own, kRutaInexistente and kAcceso among them, get the
        // number in front, as "75: Error de grabación."
        default:
            return QString::number(numero) + QStringLiteral(": Error de grabación.");
    }
}

int NumeroDeErrno(int codigo) {
    switch (codigo) {
        case 0:
            return kSinError;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kDiscoLleno;
        case EROFS:
        case EACCES:
        case EPERM:
            return kProtegido;
        case ENOENT:
        case ENOTDIR:
            return kRutaInexistente;
        case EIO:
            return kFalloDispositivo;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return kNoPreparada;
        default:
            return kAcceso;
    }
}

QString TextoDeErrno(int codigo) {
    return Texto(NumeroDeErrno(codigo));
}

}  // namespace ErroresUnidad
