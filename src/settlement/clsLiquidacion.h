#pragma once

#include "base/valores/Money.h"
#include "declarations/Gravamen.h"
#include "settlement/RegistrosInterfaz.h"
#include "settlement/clsInteres.h"
#include "settlement/clsLiqLocal.h"

#include <QDate>
#include <QString>
#include <QVector>

class ClsSistema;
struct LocalDeclaracion;

// The settlement of the context's declaration for one levy: settlement 1 when the declaration
// is presented, later numbers for the payments of premises left unpaid. For each premises it
// takes the levy of the determination and whether the premises pays now; it subtracts the
// withholdings and the credit carried from a previous period, adds the interest for late
// payment and stores the settlement with its premises.
//
// One class serves both levies: built with Gravamen::SeLA() it is the tourism settlement
// (clsLiquidacionSELA), which has no withholdings and no carried credit.
class clsLiquidacion {
  public:
    static constexpr int kPresentacionYPago = 1;
    static constexpr int kSoloPresentacion = 0;
    static constexpr int kSoloPago = 2;

    clsLiquidacion(ClsSistema& sistema, const Gravamen& gravamen);

    const Gravamen& gravamen() const { return gravamen_; }

    // Loads settlement pCodLiq of the context's declaration, or starts it when it is not
    // stored; true when a premises was taken into it. With pGeneraRegInterfaz the submission
    // collections are filled too.
    bool CargarLiquidacionTotal(long pCodLiq, bool pGeneraRegInterfaz);
    // The sums over the premises, the levy of those that pay, and PagaVariosLocales.
    void CalcularTotalesLiq();
    void MarcaTodos(bool pPaga);
    // One payment line per premises in account order, each premises' paid amount with its
    // interest; the withholdings are used up premises by premises. Changes
    // ImpuestoDeterminado and Retenciones: meant for an instance of its own.
    void DistribuirImportesPorLocal();
    // Stores the premises' marks and the settlement, all or nothing. A later settlement not
    // stored yet takes its number here. False, with the error shown, when nothing was stored.
    bool GuardarDatos();

    // The premises in account order; Item by key "A" + CodLocal.
    const QVector<clsLiqLocal>& Locales() const { return locales_; }
    clsLiqLocal* Item(const QString& clave);
    clsLiqLocal& Item(int posicion) { return locales_[posicion]; }
    int Count() const { return locales_.size(); }

    long CodDJ = -1;
    long CodLiq = -1;
    bool ExisteEnTablas = false;
    Money Retenciones;
    Money ImpuestoDeterminado;
    Money TotImpuesto;
    Money TotIngresa;
    Money TotNoIngresa;
    bool PagaVariosLocales = false;
    long RetAño = 0;
    long RetMes = 0;
    long RetSecuencia = 0;
    Money RetPeriodoAnt;
    RegistrosInterfaz Interfaz;

    // Each recomputes the interest when the date changes.
    QDate FechaVencimiento() const { return fechaVencimiento_; }
    void FechaVencimiento(const QDate& fecha);
    QDate FechaPresentacion() const { return fechaPresentacion_; }
    void FechaPresentacion(const QDate& fecha);
    double InteresTasa() const { return interesTasa_; }
    int InteresDiasTranscurridos() const { return interesDias_; }

    Money TotalDebitos() const { return Retenciones + RetPeriodoAnt; }
    Money TotalFavorRentas() const;
    Money TotalFavorContribuyente() const;
    Money InteresMonto() const;
    Money TotalAdeudado() const { return TotalFavorRentas() + InteresMonto(); }
    // The amount the settlement asks to pay, stored as Monto.
    Money Monto() const { return TotalAdeudado(); }
    int TipoForm() const;
    static QString TextoTipoForm(int tipoForm);
    long NroFormulario(int pTipoOperacion) const;
    // The verification code; pNroCta, a premises' account as a number, sets apart the slips
    // of one payment-only settlement.
    QString NroMagico(Money pNroCta) const;
    // A period before the taxpayer entered a creditors' arrangement or bankruptcy: no
    // premises pays through the settlement.
    bool PeriodoAnteriorAlConcurso() const;

  private:
    bool CargarLocales(bool Nuevo, bool GeneraRegInterfaz);
    QVector<LocalDeclaracion> LocalesDeLaLiquidacion(bool Nuevo) const;
    void Clear();
    void RetencionesPorDefecto();
    QDate VencimientoDeTabla() const;
    Money RetencionesDeLaDeclaracion() const;
    void RecalcularInteres();
    void Guardar();
    long NumeroNuevo() const;

    ClsSistema& sistema_;
    const Gravamen& gravamen_;
    clsInteres interes_;
    QVector<clsLiqLocal> locales_;
    QDate fechaVencimiento_;
    QDate fechaPresentacion_;
    double interesTasa_ = 0;
    int interesDias_ = 0;
};

// The tourism levy's settlement.
class clsLiquidacionSELA : public clsLiquidacion {
  public:
    explicit clsLiquidacionSELA(ClsSistema& sistema) : clsLiquidacion(sistema, Gravamen::SeLA()) {}
};
