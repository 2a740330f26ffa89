/*
 * Carries what every per-premises screen shares: the premises offered and their texts chosen by
 * the levy, the load that ends any edit, the begin, store and discard of an edit around the
 * subclass hooks, the lock of later payments and the grid's number formats. Porcentajes reads a
 * reference table's codes filtered to the declared period, ordered by their number.
 */
#include "determination/EdicionPorLocal.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/valores/Convenciones.h"
#include "base/valores/a_c_generic.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"

#include <QSqlQuery>

QVector<Porcentaje> Porcentajes(const ClsSistema& sistema, const QString& tabla,
                                const QString& columna) {
    // Table and column names are spliced into the statement text, so they go in quoted as
    // identifiers.
    const QString valor = BaseDatos::identificador(columna);
    QSqlQuery q = sistema.Base().consultar(
        Sentencia(QStringLiteral("SELECT Codigo, %1 FROM %2 WHERE ")
                      .arg(valor, BaseDatos::identificador(tabla))) +
        FiltroVigencia(sistema) + Sentencia(QStringLiteral(" ORDER BY %1").arg(valor)));
    QVector<Porcentaje> r;
    while (q.next()) {
        r.push_back({DarGeneric(q.value(0)).Str_NVL(), DarGeneric(q.value(1)).Num_NVL()});
    }
    return r;
}

EdicionPorLocal::EdicionPorLocal(ClsSistema& sistema, const Gravamen& gravamen)
    : sistema_(sistema), gravamen_(gravamen) {}

EdicionPorLocal::~EdicionPorLocal() = default;

QVector<LocalDeclaracion> EdicionPorLocal::Locales() const {
    // The flag asks for the tourism levy's premises whenever the levy is not VoRT.
    return LocalesDeclaracion(sistema_, !gravamen_.esVoRT());
}

QString EdicionPorLocal::TextoLocal(const LocalDeclaracion& local) const {
    return gravamen_.esVoRT() ? local.Texto() : local.TextoSELA();
}

bool EdicionPorLocal::Cargar(const LocalDeclaracion& local) {
    // The flag is cleared before the hook so a load in the middle of an edit ends it even if
    // cargar throws.
    editando_ = false;
    local_ = local;
    return cargar(local);
}

void EdicionPorLocal::Comenzar() {
    comenzar();
    // Set only after comenzar returns, so a begin that throws leaves no edit.
    editando_ = true;
}

void EdicionPorLocal::Guardar() {
    Transaccion transaccion(sistema_.Base());
    guardar();
    // The callback runs when the outermost transaction confirms, which may be after this object is
    // gone; the weak pointer to vivo_ makes it do nothing then. If guardar throws, neither the
    // callback nor confirmar is reached.
    Transaccion::trasConfirmar(sistema_.Base(), [this, vivo = std::weak_ptr<char>(vivo_)] {
        if (!vivo.expired()) {
            editando_ = false;
            guardado();
        }
    });
    transaccion.confirmar();
}

void EdicionPorLocal::Descartar() {
    descartar();
    editando_ = false;
}

bool EdicionPorLocal::Bloqueada() const {
    return TienePagosPosteriores(sistema_, gravamen_);
}

QString EdicionPorLocal::codigoAgrupado(const QString& CodActividad) {
    return Convenciones::agruparDecimal(CodActividad.toLongLong(), 0);
}

QString EdicionPorLocal::alicuotaGrilla(double valor) {
    // Rounded to four places before being grouped with four decimals.
    return Convenciones::agruparDecimal(Convenciones::redondearEscalado(valor, 4), 4);
}

QString EdicionPorLocal::importe(const std::optional<Money>& valor) {
    return valor ? valor->mostrar() : QString();
}
