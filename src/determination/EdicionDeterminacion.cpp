/*
 * Binds the general levy's per-premises screen to the Actividades engine. Preparar loads the
 * minimums' tables and the rate of each rate code, cargar loads a premises and works it out, and
 * Cambiar turns one named input into a change of the engine's activity or premises inputs. The
 * other payments are copied when the edit begins and written with the rest by guardar through
 * ReglasDeterminacion. The copy is dropped after the outermost transaction confirms or when the
 * edit is discarded, and the engine is told the copy is closed at the begin and at each end of the
 * edit.
 */
#include "determination/EdicionDeterminacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/registros/CopiaEdicion.h"
#include "declarations/Gravamen.h"
#include "determination/PapelesTrabajo.h"
#include "determination/ReglasDeterminacion.h"

#include <stdexcept>

namespace {

// An invalid or null variant means the amount was left empty, so the input becomes none rather
// than a zero Money.
std::optional<Money> importeOpcional(const QVariant& valor) {
    return valor.isValid() && !valor.isNull() ? std::optional<Money>(valor.value<Money>())
                                              : std::nullopt;
}

}  // namespace

EdicionDeterminacion::EdicionDeterminacion(ClsSistema& sistema)
    : EdicionPorLocal(sistema, Gravamen::VoRT()), motor_(sistema) {}

EdicionDeterminacion::~EdicionDeterminacion() = default;

void EdicionDeterminacion::Preparar() {
    motor_.CargarTablasMinimos();
    // Cleared first so that a repeated Preparar keeps only the codes the table yields now.
    alicuotas_.clear();
    for (const Porcentaje& p :
         Porcentajes(sistema_, QStringLiteral("ActAlicuota"), QStringLiteral("Alicuota"))) {
        // A code that is not a number is keyed as 0, and a later row with the same code overwrites
        // the earlier one in the hash.
        alicuotas_.insert(p.codigo.toInt(), p.valor);
    }
}

bool EdicionDeterminacion::cargar(const LocalDeclaracion& local) {
    const bool hay =
        motor_.CargarActividadesLocal(local.CodLocal, local.CantEmpleados, local.MarcaCentra);
    // Worked out whether or not the premises has activities, so its records are current either
    // way.
    motor_.CalcularActividades();
    return hay;
}

int EdicionDeterminacion::Filas() const {
    return motor_.ActividadesLocal().size();
}

QStringList EdicionDeterminacion::TextosFila(int fila) const {
    const DeterminacionActividad& a = motor_.ActividadesLocal()[fila];
    return {codigoAgrupado(a.CodActividad), importe(a.Ingreso),
            importe(a.IngresoExento),       alicuotaGrilla(a.Alicuota),
            a.DerechoCalculado.mostrar(),   a.MinimoCalculado.mostrar(),
            a.DerechoDeterminado.mostrar(), QString::number(a.CodActividad2)};
}

bool EdicionDeterminacion::Cambiar(int fila, const QString& entrada, const QVariant& valor) {
    // The premises' surcharges and other payments change its totals only.
    if (entrada == QLatin1String("OtrosPagos")) {
        motor_.OtrosPagosEditados();
        return false;
    }
    if (entrada == QLatin1String("CodPublicidad") || entrada == QLatin1String("CodMesasYSillas") ||
        entrada == QLatin1String("PagaMinimo")) {
        // The premises' inputs are taken whole, one field changed and handed back; fila is not
        // used for them.
        EntradaLocal l = motor_.EntradaDelLocal();
        if (entrada == QLatin1String("CodPublicidad")) {
            l.CodPublicidad = valor.toInt();
        } else if (entrada == QLatin1String("CodMesasYSillas")) {
            l.CodMesasYSillas = valor.toInt();
        } else {
            // The minimums of every activity follow it.
            l.PagaMinimo = valor.toBool();
        }
        motor_.CambiarLocal(l);
        // Only PagaMinimo reports changed rows; the advertising and tables-and-chairs codes move
        // the totals only.
        return entrada == QLatin1String("PagaMinimo");
    }
    // Only activity inputs need a row, and it is checked before the engine's input is read by it.
    if (fila < 0 || fila >= Filas()) {
        throw std::out_of_range("no such activity");
    }
    // A copy of the activity's inputs is edited and handed back through CambiarActividad, which
    // works the premises out again.
    EntradaActividad a = motor_.Entrada(fila);
    if (entrada == QLatin1String("Ingreso")) {
        a.Ingreso = importeOpcional(valor);
    } else if (entrada == QLatin1String("IngresoExento")) {
        a.IngresoExento = importeOpcional(valor);
    } else if (entrada == QLatin1String("CantUnidades")) {
        a.CantUnidades = static_cast<long>(valor.toLongLong());
    } else if (entrada == QLatin1String("CodAlicuota")) {
        a.CodAlicuota = valor.toInt();
        // The rate follows the code from the table Preparar loaded; a code absent from it gives 0.
        a.Alicuota = alicuotas_.value(a.CodAlicuota);
    } else if (entrada == QLatin1String("CodMinTipo")) {
        a.CodMinTipo = valor.toInt();
    } else if (entrada == QLatin1String("CodMinPorUni")) {
        a.CodMinPorUni = valor.toInt();
    } else if (entrada == QLatin1String("DifBase")) {
        // Missing months become zero and any entry past the twelfth is ignored; a list of 3 fills
        // months 0 to 2 and zeroes 3 to 11.
        const QVariantList difs = valor.toList();
        for (int mes = 0; mes < 12; ++mes) {
            a.DifBase[mes] = mes < difs.size() ? difs[mes].value<Money>() : Money();
        }
    } else {
        // An unknown name throws before anything of the activity has been handed to the engine.
        throw std::invalid_argument("no such input");
    }
    motor_.CambiarActividad(fila, a);
    return true;
}

bool EdicionDeterminacion::Habilitada(int fila, const QString& entrada) {
    if (!Editando()) {
        return false;
    }
    // PagaMinimo opens only when the context's EsConvenio is set; the other premises inputs open
    // whatever the row.
    if (entrada == QLatin1String("PagaMinimo")) {
        return sistema_.EsConvenio;
    }
    if (entrada == QLatin1String("CodPublicidad") || entrada == QLatin1String("CodMesasYSillas") ||
        entrada == QLatin1String("OtrosPagos")) {
        return true;
    }
    // The credited part of the other payments is worked out, never typed.
    if (entrada == QLatin1String("Computado")) {
        return false;
    }
    // An activity's inputs are typed only where the premises declares its own income.
    if (!DeclaraIngresos() || fila < 0 || fila >= Filas()) {
        return false;
    }
    // The rules decide from the activity's current record which of its minimum, rate and income
    // inputs open; a name not listed below opens.
    const ReglasDeterminacion::Habilitacion h =
        ReglasDeterminacion::Habilitar(motor_, motor_.ActividadesLocal()[fila]);
    if (entrada == QLatin1String("CodMinTipo")) {
        return h.minTipo;
    }
    if (entrada == QLatin1String("CodMinPorUni")) {
        return h.minPorUnidad;
    }
    if (entrada == QLatin1String("CodAlicuota")) {
        return h.alicuota;
    }
    if (entrada == QLatin1String("IngresoExento")) {
        return h.exento;
    }
    if (entrada == QLatin1String("Ingreso")) {
        return h.gravado;
    }
    return true;
}

EdicionPorLocal::Problema EdicionDeterminacion::Validar() {
    const ReglasDeterminacion::Problema p = ReglasDeterminacion::Validar(motor_);
    // The rules count activities from 1 with 0 for the premises, the screen rows from 0, so
    // activity 1 becomes row 0 and 0 becomes -1, the premises.
    return {p.validacion, p.actividad - 1};
}

void EdicionDeterminacion::comenzar() {
    // The copy is taken when the edit begins; guardar dereferences it, so a store needs a begun
    // edit.
    otrosPagos_ = ReglasDeterminacion::CopiarOtrosPagos(sistema_, motor_.Local().CodLocal);
    motor_.OtrosPagosCerrados();
}

void EdicionDeterminacion::guardar() {
    ReglasDeterminacion::Guardar(sistema_, motor_, *otrosPagos_);
}

void EdicionDeterminacion::guardado() {
    // Reached only after the outermost transaction confirms, so the copy lives until the rows it
    // was stored with are committed.
    otrosPagos_.reset();
    motor_.OtrosPagosCerrados();
}

void EdicionDeterminacion::descartar() {
    // Without a begun edit there is no copy; when there is one it is told to discard before it is
    // freed.
    if (otrosPagos_) {
        otrosPagos_->descartar();
        otrosPagos_.reset();
    }
    motor_.OtrosPagosCerrados();
}

QString EdicionDeterminacion::PreguntaDetalle() const {
    return QStringLiteral("¿Desea imprimir el detalle de Determinación de VoRT?");
}

PapelTrabajo EdicionDeterminacion::Papel(bool detalle, const QString& LocalDescripcion) {
    return PapelTrabajoVoRT(sistema_, motor_, detalle, LocalDescripcion);
}

Validacion EdicionDeterminacion::Salida() {
    // Leaving is held only while the premises' advertising is not uniform; QChar(13) is a carriage
    // return between the two sentences of the message.
    if (motor_.PublicidadUniforme()) {
        return {};
    }
    return {QStringLiteral("Una cuenta posee un tipo de publicidad igual al 8%. ") + QChar(13) +
                QStringLiteral("Entonces las restantes cuentas deberan tener la misma alicuota "
                               "de publicidad "),
            QString()};
}
