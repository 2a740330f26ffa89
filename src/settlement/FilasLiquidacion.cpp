/*
 * Turns plain premises records into working-paper rows, one per premises in input order, cutting
 * the account and description at 60 characters and writing an "X" in exactly one of the two mark
 * columns.
 */
#include "settlement/FilasLiquidacion.h"

QVector<FilaReporte> FilasPapelLiquidacion(long CodDJ, long CodLiq,
                                           const QVector<LocalLiquidado>& locales) {
    const QString marca = QStringLiteral("X");
    const QString blanco = QStringLiteral(" ");
    QVector<FilaReporte> filas;
    for (const LocalLiquidado& l : locales) {
        FilaReporte f;
        f.Clave01 = CodDJ;
        f.Clave02 = CodLiq;
        f.Clave03 = l.CodLocal;
        f.S[0] = l.NroCuenta.left(60);
        f.S[1] = l.Descripcion.left(60);
        f.C[0] = l.ImpuestoDeterminado;
        f.S[2] = l.Paga ? marca : blanco;
        f.C[1] = l.Ingresa;
        f.S[3] = l.Paga ? blanco : marca;
        f.C[2] = l.NoIngresa;
        filas << f;
    }
    return filas;
}
