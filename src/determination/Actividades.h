#pragma once

#include "base/almacen/ClsIter.h"
#include "base/valores/Money.h"
#include "determination/EscrituraFila.h"
#include "printing/PapelTrabajo.h"

#include <QHash>
#include <QHashFunctions>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ClsSistema;

// Tax treatment of an activity as registered for the premises.
namespace Tratamientos {
enum : long { NoExenta = 1, Exenta = 2, DobleTratamiento = 3 };
}

// What is declared for an activity; the rest of its record is worked out from it.
struct EntradaActividad {
    std::optional<Money> Ingreso;
    std::optional<Money> IngresoExento;
    std::array<Money, 12> DifBase{};  // January to December
    int CodAlicuota = 0;
    double Alicuota = 0;  // per mille
    long CantUnidades = 0;
    int CodMinTipo = 0;
    int CodMinPorUni = 0;
    int CodAlcanceSELA = 0;  // the tourism levy's; kept as stored
};

// One activity of the premises being determined: what was declared for it and the levy
// worked out from that.
struct DeterminacionActividad : EntradaActividad {
    QString CodActividad;
    long CodActividad2 = 0;
    QString Descripcion;
    long Tratamiento = 0;
    Money AjusteBase;
    Money BaseAjustada;
    Money DerechoCalculado;
    Money MinimoPorUnidad;
    Money MinimoCalculado;
    Money DerechoDeterminado;
};

// What is declared for the premises itself.
struct EntradaLocal {
    bool PagaMinimo = true;
    int CodPublicidad = 1;
    int CodMesasYSillas = 1;
};

// The premises being determined: its own inputs and its totals.
struct DeterminacionLocal : EntradaLocal {
    long CodLocal = 0;
    long CantEmpleados = 0;
    Money TotalDeterminado;
    bool TodasExentas = true;
    Money MinimoGeneral;
    Money DerechoCalculadoTotal;
    double PorcPublicidad = 0;  // per cent
    Money Publicidad;
    double PorcMesasYSillas = 0;  // per cent
    Money MesasYSillas;
    Money Subtotal1;
    Money OtrosPagos;
    std::optional<Money> Computado;
    Money Resto;
    Money DerechoTotal;
};

// Whether a premises declares its own income: always, unless the declaration centralises
// income in another premises.
bool LocalDeclaraIngresos(const ClsSistema& sistema, bool LocalCentraliza);
// "No Exenta", "Exenta", "Doble Tratamiento"; empty for any other code.
QString TextoTratamiento(long Tratamiento);
// The activities of one premises, or of every premises of the declaration, whose catalogue
// row is valid in the declared period, in the order of premises and codes, each with what
// was declared for it: columns CodLocal, CodActividad, CodActividad2, Descripcion,
// Tratamiento, whether a declared row exists, then the given columns of that row (alias d).
Sentencia ConsultaActividades(const ClsSistema& sistema, std::optional<long> CodLocal,
                              const QString& columnas);
// Working-paper key of an activity: the code in eight digits followed by the occurrence in
// two, as a number.
double ClaveActividad(const QString& CodActividad, long CodActividad2);

// 1-based position of the activity with both codes in a premises' records, 0 when none.
template <typename Registro>
int PosicionActividad(const QVector<Registro>& registros, const QString& CodActividad,
                      long CodActividad2) {
    for (int i = 0; i < registros.size(); ++i) {
        if (registros[i].CodActividad == CodActividad &&
            registros[i].CodActividad2 == CodActividad2) {
            return i + 1;
        }
    }
    return 0;
}

// The general levy of one premises at a time, for the declaration of the context: loads
// the activities and what was declared for them, computes each activity's levy with its
// minimums and the premises' totals, and stores only the declared inputs. A screen loads a
// premises, changes its inputs through the engine, which works the results out again, and
// stores; the settlement and batch passes load, compute and read the results.
class Actividades {
  public:
    explicit Actividades(ClsSistema& sistema);

    // Reference tables valid in the declared period; once per pass, before any premises.
    // They are read once per connection and period while none of them is written.
    void CargarTablasMinimos();

    // For a pass over every premises: reads what was declared for all of them, with their
    // other payments, at once; each premises is then loaded from memory, as it was stored,
    // until TerminarPasada.
    void PrepararPasada();
    void TerminarPasada();

    // Loads the premises; true when it has at least one activity. The count of employees
    // and the centralising mark come from the premises' row.
    bool CargarActividadesLocal(long CodLocal, long CantEmpleados, bool MarcaCentra);
    // Every activity, then the premises' totals.
    void CalcularActividades();
    // The premises' totals from the activities' results; enough after a premises input.
    void CalcularTotalesLocal();
    // The declared inputs of the activity at a 0-based row, and of the premises.
    EntradaActividad Entrada(int fila) const;
    EntradaLocal EntradaDelLocal() const;
    // Each change of an input works the results out again: an activity's, every activity;
    // the premises', its totals only unless the minimums follow. A failure on the way (an
    // amount too large to compute) leaves the premises as it was and goes on to the caller.
    void CambiarActividad(int fila, const EntradaActividad& entrada);
    void CambiarLocal(const EntradaLocal& entrada);
    // The other payments are being edited in the editing copy: from now on the totals read
    // them there, worked out again at once.
    void OtrosPagosEditados();
    // The editing of the other payments ended (stored or discarded): the totals read them
    // from the declaration again.
    void OtrosPagosCerrados();
    // The first amount of the loaded premises that a record of the submission file cannot
    // hold, as its message, with the 1-based position of its activity (0 for the premises'
    // totals); an empty message when every amount fits.
    std::pair<QString, int> ImporteExcedido() const;
    // Writes the declared inputs of every activity and of the premises, together. Rows
    // whose inputs are as they were loaded are left as they are.
    void GuardarDeterminacion(long CodLocal);

    // First 60 characters of the description of a minimum type, and of a unit kind of a
    // per-unit minimum type; nothing when the code has no row.
    std::optional<QString> DescripcionMinTipo(int CodMinTipo);
    std::optional<QString> DescripcionMinPorUnidad(int CodMinTipo, int CodMinPorUni);
    // The working paper's own formulas for the loaded premises.
    FormulasReporte FormulasPapelTrabajo(const QString& LocalDescripcion) const;

    // Advertising outside the premises (code 3) binds every premises once one uses it.
    bool PublicidadUniforme() const;

    // The most units an activity declares: the submission record writes the count with two
    // decimals in twelve digits.
    static constexpr qint64 kMaximoUnidades = 9999999999LL;

    bool EsMinimoPorUnidad(int CodMinTipo);
    static bool EsMinimoFijo(int CodMinTipo, int CodMinPorUni);
    static bool AdmiteBaseYCantidad(int CodMinPorUni);
    // 1-based position in ActividadesLocal, 0 when the premises has no such activity.
    int BuscarActividad(const QString& CodActividad, long CodActividad2) const;
    bool LocalDeclaraIngresos() const;

    // The loaded premises' activities, in the order of their codes, and its totals.
    const QVector<DeterminacionActividad>& ActividadesLocal() const { return actividades_; }
    const DeterminacionLocal& Local() const { return local_; }
    // Other payments are being edited in the editing copy: the totals read them there.
    bool OtrosPagosEnEdicion() const { return otrosPagosEnEdicion_; }
    // The loaded premises is the one that centralises the taxpayer's income.
    bool LocalCentraliza = false;

  private:
    // Tests plant premises and results that no input reaches.
    friend class TstActividades;
    friend class TstFrmDeclaracionAct;

    // A question asked of one reference table: the values of its conditions.
    struct Busqueda {
        const ClsIter* tabla;
        std::array<qlonglong, 3> valores;
        bool operator==(const Busqueda& o) const {
            return tabla == o.tabla && valores == o.valores;
        }
        friend size_t qHash(const Busqueda& b, size_t semilla) {
            return qHashMulti(semilla, b.tabla, b.valores[0], b.valores[1], b.valores[2]);
        }
    };

    // What the declaration holds for one premises: its activities with their declared
    // inputs, whether each has its row, and the premises' own row.
    struct Declarado {
        DeterminacionActividad actividad;
        bool existe = false;
    };
    struct DeclaradoLocal {
        QVector<Declarado> actividades;
        bool existe = false;
        bool PagaMinimo = true;
        int CodPublicidad = 1;
        int CodMesasYSillas = 1;
        Money OtrosPagos;  // read only for a pass
    };

    QHash<long, DeclaradoLocal> LeerDeclaracion(std::optional<long> CodLocal) const;
    void CalcularActividad(DeterminacionActividad& a);
    // Monto of the first row matching the conditions, 0 when none does.
    Money Monto(ClsIter& tabla, const QVector<ClsIter::Condicion>& condiciones);
    // Monto of the first row matching the conditions, nothing when no row does. The tables
    // do not change during a pass and premises ask the same questions: each is searched once.
    std::optional<QVariant> MontoBuscado(ClsIter& tabla,
                                         const QVector<ClsIter::Condicion>& condiciones);
    // The percentage of a surcharge code, 0 when the code has no row.
    double Porcentaje(ClsIter& tabla, int codigo);
    std::optional<QString> Descripcion(ClsIter& tabla,
                                       const QVector<ClsIter::Condicion>& condiciones);
    Money SumaOtrosPagos() const;

    // Applies a change to the loaded premises' inputs and works out every activity again, or
    // with soloTotales only the premises' totals; undone when the working out fails.
    void Cambiar(const std::function<void()>& cambio, bool soloTotales = false);

    ClsSistema& sistema_;
    QVector<DeterminacionActividad> actividades_;
    DeterminacionLocal local_;
    bool otrosPagosEnEdicion_ = false;
    // The loaded premises as stored, and during a pass every premises.
    DeclaradoLocal cargado_;
    std::optional<QHash<long, DeclaradoLocal>> pasada_;
    QHash<Busqueda, std::optional<QVariant>> buscados_;
    EscrituraFila escrituraActividad_;
    EscrituraFila escrituraLocal_;
    // The minimum tables of one period, as read.
    struct TablasMinimos {
        ClsIter minimo;
        ClsIter minPorUnidad;
        ClsIter minGeneral;
        ClsIter publicidad;
        ClsIter mesasYSillas;
        ClsIter minTipo;
    };
    TablasMinimos LeerTablasMinimos() const;

    TablasMinimos minimos_;
    // Gone with the engine: a save confirmed later leaves no trace in an engine destroyed.
    std::shared_ptr<char> vivo_ = std::make_shared<char>();
};
