/*
 * Writes the rows of one print job into TablaReporte. The constructor prepares a single INSERT of
 * 22 values, and Agregar binds each row to it inside one transaction. The static Vaciar deletes
 * every row of the table, whatever its Cuit.
 */
#include "printing/TablaReporte.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"

TablaReporte::TablaReporte(BaseDatos& base, QString cuit)
    : base_(base),
      cuit_(std::move(cuit)),
      insertar_(base,
                QStringLiteral("INSERT INTO TablaReporte (Cuit, Clave01, Clave02, Clave03, S01, "
                               "S02, S03, S04, S05, S06, S07, S08, C01, C02, C03, C04, C05, C06, "
                               "C07, C08, C09, D01) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}

void TablaReporte::Vaciar(BaseDatos& base) {
    base.ejecutar(Sentencia("DELETE FROM TablaReporte"));
}

void TablaReporte::Agregar(const QVector<FilaReporte>& filas) {
    Transaccion transaccion(base_);
    for (const FilaReporte& f : filas) {
        // Values must follow the INSERT's column order: Cuit, the three keys, S01 to S08, C01 to
        // C09, then D01. An empty optional is bound as a null QVariant.
        QVariantList valores{cuit_, qlonglong(f.Clave01), qlonglong(f.Clave02), f.Clave03};
        for (const std::optional<QString>& s : f.S) {
            valores << (s ? QVariant(*s) : QVariant());
        }
        for (const std::optional<Money>& c : f.C) {
            valores << (c ? QVariant::fromValue(*c) : QVariant());
        }
        valores << (f.D01 ? QVariant(*f.D01) : QVariant());
        insertar_.ejecutar(valores);
    }
    // The transaction is confirmed only after every row has been executed.
    transaccion.confirmar();
}
