#pragma once

#include "Escenario.h"
#include "SalidaMemoria.h"
#include "declarations/Gravamen.h"

#include <QDate>
#include <QString>

class GeneradorRegistros;

// The demo taxpayer's March declaration as the submission files see it, with what the
// tests add or take away, and the files its generators write.
class ArchivoEscenario : public Escenario {
  public:
    // Partners, a multilateral agreement, withholdings: the rows the demo lacks.
    void agregarOpcionales();
    // Without partners, exemptions, other payments, withholdings nor base adjustments.
    void quitarOpcionales();
    // Settlement 1 of the levy stored with no premises paying.
    void liquidarSinPagos(const Gravamen& gravamen);
    // Settlement 2, the later payment of the premises left unpaid, stored with the car park
    // marked as not paying. Gives its number.
    long pagarLuego(const Gravamen& gravamen);
    // The premises' account number.
    QString cuenta(long codLocal);
    // Runs any statement of the test on the data database.
    void ejecutar(const Sentencia& sentencia);

    // The file a generator writes, with the messages it showed kept in mensajes().
    SalidaMemoria generar(GeneradorRegistros& generador, bool* resultado = nullptr);

    // A fine as the fines screen hands it over.
    static DatosMulta Multa(const QDate& fechaPago);
};
