#pragma once

#include "printing/SalidaImpresion.h"

#include <QString>
#include <QStringList>

// The print output of a run without windows: every job a screen would preview is written as
// a PDF file instead, named from the base name given before the job ("papel-vort" gives
// papel-vort.pdf, then papel-vort-2.pdf for a second slip of the same job). Installed for
// its lifetime.
class SalidaPdf : public SalidaImpresion {
  public:
    SalidaPdf();
    ~SalidaPdf() override;
    SalidaPdf(const SalidaPdf&) = delete;
    SalidaPdf& operator=(const SalidaPdf&) = delete;

    // The folder and base name of the next jobs; the list of files written starts again.
    void Destino(const QString& carpeta, const QString& nombre);
    // The files written since Destino, in order.
    const QStringList& Escritos() const { return escritos_; }
    // The jobs that could not be written since Reiniciar.
    int Fallidos() const { return fallidos_; }
    void Reiniciar() { fallidos_ = 0; }

    void VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) override;
    void Imprimir(const TrabajoImpresion& trabajo, clsMsgBox& mensaje) override;

  private:
    QString carpeta_;
    QString nombre_;
    QStringList escritos_;
    int fallidos_ = 0;
};
