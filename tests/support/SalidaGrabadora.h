#pragma once

#include "printing/SalidaImpresion.h"

#include <QStringList>
#include <QVector>

// Keeps the print jobs instead of showing or printing them; installed while it lives.
class SalidaGrabadora : public SalidaImpresion {
  public:
    SalidaGrabadora() { usarSalidaImpresion(this); }
    ~SalidaGrabadora() override { usarSalidaImpresion(nullptr); }
    SalidaGrabadora(const SalidaGrabadora&) = delete;
    SalidaGrabadora& operator=(const SalidaGrabadora&) = delete;

    void VistaPrevia(const TrabajoImpresion& trabajo, clsMsgBox&) override { vistas << trabajo; }
    void Imprimir(const TrabajoImpresion& trabajo, clsMsgBox&) override { impresas << trabajo; }

    QVector<TrabajoImpresion> vistas;
    QVector<TrabajoImpresion> impresas;
};

// Every text a document prints, page by page, in the order laid out.
inline QStringList textosDe(const DocumentoReporte& doc) {
    QStringList t;
    for (const PaginaReporte& p : doc.paginas) {
        for (const Trazo& z : p.trazos) {
            t << z.texto;
        }
    }
    return t;
}
