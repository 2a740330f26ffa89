#pragma once

#include "submission/DisenoRegistros.h"

#include <QByteArray>
#include <QString>

class FormatoRegistro;
class SalidaRegistros;

// What a generator writes, gathered in memory and handed to the writer in large blocks: the
// layouts registered, the records, and the progress, shown once what came before it is
// handed over. Nothing is handed over on its own: a generator ends with vaciar.
class BloqueRegistros {
  public:
    explicit BloqueRegistros(SalidaRegistros& salida);

    void registrar(DisenosRegistro::Id id);
    void escribir(const FormatoRegistro& formato, const QVariant* valores);
    void escribir(DisenosRegistro::Id id, const ValoresRegistro& valores);
    void tope(int tope, const QString& texto);
    void avance(int valor);
    void vaciar();

  private:
    // One record more was appended; a full block goes to the writer.
    void agregado();

    SalidaRegistros& salida_;
    QByteArray bytes_;
    long cantidad_ = 0;
};
