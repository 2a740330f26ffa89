// A submission file read by the inspector: it never fails on any content, and a file it can
// read is read the same when it comes as an internet file (base64 in lines of 76).
#include "comun.h"

#include "submission/InspeccionArchivo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    Fuzz::iniciar();
    const QByteArray bytes(reinterpret_cast<const char*>(datos), int(largo));
    const InspeccionArchivo::Resultado r = InspeccionArchivo::Inspeccionar(bytes);
    if (r.legible != r.motivo.isEmpty()) {
        Fuzz::hallazgo("un archivo ilegible sin motivo, o legible con motivo");
    }
    if (!r.legible || r.base64) {
        return 0;
    }
    const QByteArray b64 = bytes.toBase64();
    QByteArray internet;
    for (int i = 0; i < b64.size(); i += 76) {
        internet += b64.mid(i, 76) + "\r\n";
    }
    const InspeccionArchivo::Resultado otra = InspeccionArchivo::Inspeccionar(internet);
    if (!otra.legible || !otra.base64 || otra.clase != r.clase || otra.registros != r.registros ||
        otra.problemas != r.problemas || otra.verificacion != r.verificacion) {
        Fuzz::hallazgo("el archivo de internet no se lee como sus registros");
    }
    return 0;
}
