#pragma once

#include "base/almacen/ClsIter.h"
#include "base/valores/Money.h"
#include "determination/Actividades.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class ClsSistema;

// One activity of a premises under the tourism levy.
struct DeterminacionActividadSELA {
    QString CodActividad;
    long CodActividad2 = 0;
    QString Descripcion;
    std::optional<Money> Ingreso;  // taxable plus exempt income of the general levy
    long Tratamiento = 0;
    Money BaseImponible;
    double Alicuota = 0;  // per mille
    int CodAlcanceSELA = 0;
    Money ContribucionCalculada;
    Money Minimo;
    Money ContribucionDeterminada;
};

// The premises being determined under the tourism levy.
struct DeterminacionLocalSELA {
    long CodLocal = 0;
    long Radio = 0;
    Money ContribucionLocal;
    std::optional<Money> PagosACuenta;
    Money SaldoLocal;
};

// The tourism levy of one premises at a time, for the declaration of the context. Its base
// is the income declared for the general levy; the scope chosen per activity and the
// premises' zone give a rate and a minimum. Only the scopes and the payments on account are
// stored.
class ActividadesSELA {
  public:
    explicit ActividadesSELA(ClsSistema& sistema);

    // Scopes valid in the declared period; once per pass, before any premises.
    void CargarTablaAlcances();

    // Loads the premises; true when it has at least one activity.
    bool CargarActividadesLocalSELA(long CodLocal, long Radio, bool MarcaCentra);
    // Every activity, the premises' contribution, then its balance.
    void CalcularActividadesSELA();
    // The balance after the payments on account; never below 0.
    void CalcularSaldoSELA();
    // Each change of an input works the results out again: an activity's scope, every
    // activity; the payments on account, the balance. A failure on the way (an amount too
    // large to compute) leaves the premises as it was and goes on to the caller.
    void CambiarAlcance(int fila, int CodAlcanceSELA);
    void CambiarPagosACuenta(const std::optional<Money>& PagosACuenta);
    // The message naming the first amount of the loaded premises that a record of the
    // submission file cannot hold; empty when every amount fits.
    QString ImporteExcedido() const;
    // Stores the scopes and the payments on account. An activity without its general-levy
    // row cannot keep its scope: the error is shown for it and the rest is stored. True when
    // every scope was stored.
    bool GuardarDeterminacionSELA(long CodLocal);

    // First 60 characters of the description of the scope for the loaded premises' zone;
    // nothing when the scope does not apply there.
    std::optional<QString> DescripcionAlcance(int CodAlcanceSELA);
    // The working paper's own formulas for the loaded premises.
    FormulasReporte FormulasPapelTrabajoSELA(const QString& LocalDescripcion) const;

    // 1-based position in ActividadesLocalSELA, 0 when the premises has no such activity.
    int BuscarActividadSELA(const QString& CodActividad, long CodActividad2) const;

    // The loaded premises' activities, in the order of their codes, and its totals.
    const QVector<DeterminacionActividadSELA>& ActividadesLocalSELA() const { return actividades_; }
    const DeterminacionLocalSELA& LocalSELA() const { return local_; }
    // The loaded premises is the one that centralises the taxpayer's income.
    bool LocalCentraliza = false;

  private:
    // Its tests plant the general levy's income, which no input of this levy reaches.
    friend class TstActividadesSELA;

    bool BuscarAlcance(int CodAlcanceSELA);
    // Applies a change to the loaded premises' inputs and works out every activity again, or
    // with soloSaldo only the balance; undone when the working out fails.
    void Cambiar(const std::function<void()>& cambio, bool soloSaldo);

    ClsSistema& sistema_;
    QVector<DeterminacionActividadSELA> actividades_;
    DeterminacionLocalSELA local_;
    ClsIter alcances_;
};
