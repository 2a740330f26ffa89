#pragma once

#include "submission/DisenoRegistros.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A layout made ready to write many records: each field is matched once to the place of its
// value among the names the caller gives, and a record goes straight into the file's bytes
// (Windows-1252, control characters as spaces) without looking a name up again.
class FormatoRegistro {
  public:
    // nombres: the values the caller hands, in order (any case); a field none names is empty.
    FormatoRegistro(const DisenoRegistro& diseno, const QStringList& nombres);

    const DisenoRegistro& diseno() const { return *diseno_; }
    // Appends the record made of valores (as many as nombres, in their order), without its
    // line feed.
    void agregar(const QVariant* valores, QByteArray& destino) const;
    // The same for values by name: the layout matched for this one record.
    static void agregar(const DisenoRegistro& diseno, const ValoresRegistro& valores,
                        QByteArray& destino);

  private:
    struct Campo {
        const CampoRegistro* campo;
        int lugar;             // in valores, -1 when no value names it
        QByteArray constante;  // a constant's bytes
    };
    const DisenoRegistro* diseno_;
    QVector<Campo> campos_;
};
