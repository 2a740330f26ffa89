#pragma once

#include "printing/DocumentoReporte.h"

#include <QIcon>
#include <QString>

class clsMsgBox;

// A print job ready to be shown or printed.
struct TrabajoImpresion {
    DocumentoReporte documento;
    QString titulo;
    QIcon icono;
    long ayuda = 0;
};

// Where jobs go that need windows: the preview window and the printer. The window program
// installs its own; a program without windows has none, and such jobs are refused with a
// message.
class SalidaImpresion {
  public:
    virtual ~SalidaImpresion() = default;
    // The preview window, modal; the user prints or exports from it.
    virtual void VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) = 0;
    // Straight to a printer.
    virtual void Imprimir(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) = 0;
};

// Installs the output for every later job; nullptr removes it. Not owned.
void usarSalidaImpresion(SalidaImpresion* salida);
SalidaImpresion* salidaImpresion();
