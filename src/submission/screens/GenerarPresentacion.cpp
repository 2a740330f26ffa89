/*
 * Writes the records for a submission through ClsFileDisk under a progress window, with the record
 * count, length, embedded base64 and hash checks turned on. Then it opens the destination window,
 * where the user picks the medium and the folder. The writer lives for the whole call and both
 * windows share it, so whatever either window does acts on the same records.
 */
#include "submission/screens/GenerarPresentacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "startup/Inicial.h"
#include "submission/ClsFileDisk.h"
#include "submission/screens/frmGenerar.h"
#include "submission/screens/frmReloj.h"

#include <QApplication>

bool GenerarPresentacion(ClsSistema& sistema, GeneradorRegistros& generador, QWidget* padre) {
    ClsFileDisk escritor(sistema.Mensaje());
    escritor.CantArchivos = 1;
    escritor.IdArchivo = 1;
    escritor.InicializarNombreArchivos(generador.NombreFormulario(), generador.NroMagico());
    escritor.InicializarPestañas(false, false, true);
    escritor.GenerarTXT = false;
    escritor.Valid.OpcionVerificarCantRegistros = true;
    escritor.Valid.OpcionVerificarLongitudes = true;
    escritor.Valid.OpcionVerificarB64DentroArchivo = true;
    escritor.Valid.OpcionVerificarHash = true;
    {
        // The progress window is scoped to this block, so it is destroyed before the destination
        // window opens.
        frmReloj reloj(escritor, padre);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        escritor.GenerarDiskette(generador, reloj);
        QApplication::restoreOverrideCursor();
    }
    if (generador.TipoForm() == 1) {
        escritor.InicializarPestañas(false, true, true);
    }
    if (!escritor.Exito) {
        return false;
    }
    const QString ejecutable = QCoreApplication::applicationDirPath();
    const QString programa = Inicial::CarpetaPrograma(ejecutable);
    frmGenerar destino(escritor, CifradoCD::DelPrograma(programa, ejecutable), programa, padre);
    abrirModal(destino);
    return true;
}
