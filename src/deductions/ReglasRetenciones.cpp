/*
 * Holds the rules of the withholding and perception certificates kept in DedRetenciones for the
 * context that sistema_.SQLFiltro() selects. validar runs validarDatos's field checks in order
 * and, only when they pass, asks repetido whether another row has the same number, date, agent
 * digits and kind; claves reads those keys for every row at once. filaGuardada and porDefecto
 * share the last added agent. recordarTotalAlAbrir must be called before alSalir, which compares
 * the rounded current total with the one kept to decide whether to call ActualizarLiquidacion.
 */
#include "deductions/ReglasRetenciones.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/ClsGenValid.h"
#include "base/valores/Convenciones.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"
#include "deductions/LiquidacionDeducciones.h"

#include <QSqlQuery>

namespace {

// Column names of DedRetenciones, used as Fila keys; repetido and claves spell the same names
// inside their SQL, so a rename must touch both.
const QString kCuit = QStringLiteral("AgenteCuit");
const QString kDenominacion = QStringLiteral("AgenteDenom");
const QString kFecha = QStringLiteral("Fecha");
const QString kConstancia = QStringLiteral("NroConstancia");
const QString kImporte = QStringLiteral("Importe");
const QString kTipo = QStringLiteral("Tipo");

// Keeps only digit characters, so "20-12345678-9" and "20123456789" give the same text and a CUIT
// compares equal whatever its dashes.
QString soloDigitos(const QString& texto) {
    QString d;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            d += c;
        }
    }
    return d;
}

// The number a text starts with, blanks skipped, as the certificate number is read: "0001-5"
// is 1, "A-12" is 0.
double valorInicial(const QString& texto) {
    QString numero;
    bool punto = false;
    for (const QChar c : texto) {
        if (c.isSpace()) {
            continue;
        }
        // A sign counts only before anything else, so "-5" gives -5 but "5-3" stops at the dash
        // and gives 5.
        if (numero.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            numero += c;
        } else if (c.isDigit()) {
            numero += c;
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
            numero += c;
        } else {
            break;
        }
    }
    // Empty text or a lone sign converts to 0, which validarDatos reads as no certificate number.
    return numero.toDouble();
}

bool importeVacio(const QVariant& v) {
    return v.isNull() || v.value<Money>() == Money();
}

// The total as the screen shows it, read back with two decimals.
Money mostrado(Money total) {
    return total.redondeadoLejosDeCero(2);
}

}  // namespace

// Compares the same four fields qHash mixes; QSet needs both to agree, so a field added to the key
// must go in both.
bool ClaveComprobante::operator==(const ClaveComprobante& otra) const {
    return numero == otra.numero && fecha == otra.fecha && agente == otra.agente &&
           tipo == otra.tipo;
}

size_t qHash(const ClaveComprobante& clave, size_t semilla) {
    return qHashMulti(semilla, clave.numero, clave.fecha, clave.agente, clave.tipo);
}

DescripcionTabla ReglasRetenciones::descripcion() const {
    DescripcionTabla d;
    d.tabla = QStringLiteral("DedRetenciones");
    d.columnaCodigo = QStringLiteral("CodRetencion");
    d.columnas = {{QStringLiteral("CUIT"), 1000, Qt::AlignLeft, kCuit, {}},
                  {QStringLiteral("Denominacion"), 1500, Qt::AlignLeft, kDenominacion, {}},
                  {QStringLiteral("Fecha"), 800, Qt::AlignLeft, kFecha, {}},
                  {QStringLiteral("Importe"), 900, Qt::AlignRight, kImporte, {}}};
    return d;
}

// The agent fields stay empty until filaGuardada records a first new row.
Fila ReglasRetenciones::porDefecto() const {
    return {
        {kTipo, qlonglong(kRetencion)}, {kCuit, cuitAgente_}, {kDenominacion, denominacionAgente_}};
}

Validacion ReglasRetenciones::validarDatos(const Fila& fila) const {
    const QString cuit = fila.value(kCuit).toString().trimmed();
    if (cuit.isEmpty()) {
        return {QStringLiteral("Debe ingresar el CUIT"), kCuit};
    }
    if (!CuitValido(cuit)) {
        return {QStringLiteral("El CUIT no es válido"), kCuit};
    }
    // Compared by digits only, so a dashed CUIT cannot slip past the taxpayer's own.
    if (soloDigitos(cuit) == soloDigitos(sistema_.Cuit())) {
        return {QStringLiteral("El Cuit no puede ser igual al del contribuyente que está "
                               "presentando"),
                kCuit};
    }
    if (fila.value(kDenominacion).toString().trimmed().isEmpty()) {
        return {QStringLiteral("Debe ingresar la denominación del agente"), kDenominacion};
    }
    const QDate fecha = fila.value(kFecha).toDate();
    if (!fecha.isValid()) {
        return {QStringLiteral("Debe ingresar la fecha"), kFecha};
    }
    // A number that does not start with digits, such as "A-12", counts as missing, and so does
    // "0".
    if (valorInicial(fila.value(kConstancia).toString()) == 0) {
        return {QStringLiteral("Debe ingresar el número de constancia"), kConstancia};
    }
    if (importeVacio(fila.value(kImporte))) {
        return {QStringLiteral("Debe ingresar el importe de la retención"), kImporte};
    }
    if (sistema_.FechaInscripcion.isValid() && fecha < sistema_.FechaInscripcion) {
        return {QStringLiteral("La fecha debe ser mayor a la fecha de inscripción"), kFecha};
    }
    // Dates after the day UltimoDiaPeriodo gives for the declared month and year are refused; an
    // invalid day skips the check.
    const QDate limite =
        UltimoDiaPeriodo(static_cast<int>(sistema_.MesDJ), static_cast<int>(sistema_.AñoDJ));
    if (limite.isValid() && fecha > limite) {
        return {QStringLiteral("La fecha no debe ser mayor al periodo que declara"), kFecha};
    }
    return {};
}

Validacion ReglasRetenciones::validar(const Fila& fila, std::optional<long> codigo) const {
    const Validacion v = validarDatos(fila);
    if (!v.valida()) {
        return v;
    }
    // The duplicate query runs only once the row's own values pass, and its message points at no
    // field.
    if (repetido(fila, codigo)) {
        return {mensajeRepetido(), QString()};
    }
    return {};
}

// The number is kept as typed and untrimmed, while the CUIT keeps only its digits.
ClaveComprobante ReglasRetenciones::clave(const Fila& fila) {
    return {fila.value(kConstancia).toString(), fila.value(kFecha).toDate(),
            soloDigitos(fila.value(kCuit).toString()),
            static_cast<long>(fila.value(kTipo).toLongLong())};
}

bool ReglasRetenciones::repetido(const Fila& fila, std::optional<long> codigo) const {
    const ClaveComprobante c = clave(fila);
    // The stored date is cut to its first ten characters and the stored CUIT loses its dashes, so
    // both compare with the key's forms; the text ends in AND so that SQLFiltro's condition
    // completes it.
    Sentencia s(
        " SELECT COUNT(*) FROM DedRetenciones WHERE NroConstancia = ? AND "
        "substr(Fecha, 1, 10) = ? AND replace(AgenteCuit, '-', '') = ? AND Tipo = ? AND ",
        {c.numero, Convenciones::fechaAlmacen(c.fecha), c.agente, qlonglong(c.tipo)});
    s << sistema_.SQLFiltro();
    // When editing, the row's own code is left out, so saving it unchanged is not taken for a
    // duplicate.
    if (codigo) {
        s << Sentencia(" AND CodRetencion <> ? ", {qlonglong(*codigo)});
    }
    return sistema_.Base().leerValor(s).toLongLong() > 0;
}

QSet<ClaveComprobante> ReglasRetenciones::claves() const {
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia("SELECT NroConstancia, Fecha, AgenteCuit, Tipo FROM DedRetenciones WHERE ") +
        sistema_.SQLFiltro());
    QSet<ClaveComprobante> claves;
    while (q.next()) {
        // Dates are read back from their first ten characters as ISO, matching how repetido
        // compares them.
        claves.insert(
            {q.value(0).toString(), QDate::fromString(q.value(1).toString().left(10), Qt::ISODate),
             soloDigitos(q.value(2).toString()), static_cast<long>(q.value(3).toLongLong())});
    }
    return claves;
}

QString ReglasRetenciones::mensajeRepetido() {
    return QStringLiteral("El Comprobante ya fue ingresado");
}

QString ReglasRetenciones::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación de la retención seleccionada?");
}

QString ReglasRetenciones::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todas las retenciones?");
}

void ReglasRetenciones::filaGuardada(const Fila& fila, bool nueva) {
    // Only a new row changes the default agent; editing an old one leaves it.
    if (nueva) {
        cuitAgente_ = fila.value(kCuit).toString();
        denominacionAgente_ = fila.value(kDenominacion).toString();
    }
}

Money ReglasRetenciones::total() const {
    return Money::desdeAlmacen(sistema_.Base().leerValor(
        Sentencia("SELECT sum(Importe) FROM DedRetenciones WHERE ") + sistema_.SQLFiltro()));
}

void ReglasRetenciones::recordarTotalAlAbrir(Money total) {
    totalAlAbrir_ = mostrado(total);
}

bool ReglasRetenciones::liquidacionDesactualizada() const {
    return mostrado(total()) != totalAlAbrir_;
}

void ReglasRetenciones::alSalir() {
    if (liquidacionDesactualizada()) {
        ActualizarLiquidacion(sistema_);
    }
}

QString ReglasRetenciones::denominacion(const QString& texto) {
    QString r = texto;
    for (QChar& c : r) {
        // Codes above 96 are upper-cased: a to z and accented letters change, while digits,
        // punctuation and capitals pass as they are; o"neil becomes O NEIL.
        if (c == QLatin1Char('"')) {
            c = QLatin1Char(' ');
        } else if (c.unicode() > 96) {
            c = c.toUpper();
        }
    }
    return r;
}

bool ReglasRetenciones::bloqueada() const {
    return TienePagosPosteriores(sistema_, Gravamen::VoRT());
}
