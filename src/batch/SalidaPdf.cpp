/*
 * Acts as the print output: while an instance lives, every print job, previews and prints alike,
 * is saved as a PDF in the folder and under the name set by Destino.
 */
#include "batch/SalidaPdf.h"

#include "base/mensajes/clsMsgBox.h"
#include "printing/ErrorImpresion.h"
#include "printing/PintorReporte.h"

#include <QDir>

SalidaPdf::SalidaPdf() {
    usarSalidaImpresion(this);
}

SalidaPdf::~SalidaPdf() {
    // Unregistered so that later prints do not reach an object that is gone.
    usarSalidaImpresion(nullptr);
}

void SalidaPdf::Destino(const QString& carpeta, const QString& nombre) {
    carpeta_ = carpeta;
    nombre_ = nombre;
    escritos_.clear();
}

void SalidaPdf::VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) {
    // The first PDF takes the plain name and later ones add -2, -3, as in papel-vort.pdf and then
    // papel-vort-2.pdf.
    const QString nombre = escritos_.isEmpty()
                               ? nombre_
                               : QStringLiteral("%1-%2").arg(nombre_).arg(escritos_.size() + 1);
    const QString ruta = QDir(carpeta_).filePath(nombre + QStringLiteral(".pdf"));
    try {
        GuardarPdf(trabajo.documento, ruta);
        escritos_ << ruta;
    } catch (const ErrorImpresion& e) {
        // Destino does not reset this count.
        ++fallidos_;
        mensaje.Error(e.mensaje());
    }
}

void SalidaPdf::Imprimir(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) {
    VistaPrevia(trabajo, mensaje);
}
