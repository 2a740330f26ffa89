#pragma once

#include "BaseDePrueba.h"
#include "EscenariosImpresion.h"

#include <QDate>
#include <QString>
#include <QStringList>

class clsLiquidacion;
class Money;

// A small taxpayer whose levies are easy to follow by hand, for the settlement tests: one
// declaration (CodDJ 1) of a period of 2010, premises with one activity each at 3 per mille
// (income 200000 gives a levy of 600) and no surcharges, and the withholdings wanted. The
// general minimum of a premises without employees (90) stays below the levies used.
class DeclaracionLiquidable : public BaseDePrueba {
  public:
    static constexpr long kCodDJ = 1;

    struct Contribuyente {
        bool convenio = false;
        QDate concurso;  // none when invalid
        QDate quiebra;
    };

    DeclaracionLiquidable(int anio, int mes, const Contribuyente& contribuyente);
    DeclaracionLiquidable(int anio, int mes) : DeclaracionLiquidable(anio, mes, Contribuyente()) {}

    using Local = EscenariosImpresion::LocalLiquidable;
    void agregarLocal(const Local& local);
    void agregarRetencion(long codigo, const QString& importe);

    // A premises mark of a settlement, as a screen would have stored it.
    void guardarMarca(const QString& tablaLiqLocal, long codLiq, long codLocal, bool paga);
    // Drops the due-date row of a period from the system database.
    void quitarVencimiento(long periodo);
};

// An amount written with '.' as decimal mark.
Money importe(const QString& texto);
// Each premises of the settlement as "code:paga" or "code:no".
QStringList marcas(const clsLiquidacion& liq);
