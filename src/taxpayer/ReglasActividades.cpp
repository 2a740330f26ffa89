/*
 * Rules for the activity grid of one premises. descripcion lists EmpActividades rows, looks up
 * each code's description in the catalogue and shows the main mark and the treatment as text.
 * fijos gives each row the premises chosen with setLocal. contar always restricts its count to the
 * context filter and that premises, and it backs both the single-main-activity check in validar
 * and the exit check in impideSalir. setLocal must therefore be called before these methods.
 * bloqueada defers to TienePagosPosteriores for the VoRT levy.
 */
#include "taxpayer/ReglasActividades.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/registros/Registros.h"
#include "base/registros/ValoresFila.h"
#include "base/valores/Reloj.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"

using ValoresFila::fecha;
using ValoresFila::problema;

// largoCodigo_ is the text width of CodActividad in EmpActividades. validar needs it to turn a
// combined row code back into the code text.
ReglasActividades::ReglasActividades(ClsSistema& sistema)
    : ReglasRegistro(sistema),
      catalogo_(std::make_shared<Catalogo>(sistema, QStringLiteral("Actividades"),
                                           QStringLiteral("CodActividad"))),
      largoCodigo_(Registros::largoTexto(sistema.Base().columnas(QStringLiteral("EmpActividades")),
                                         QStringLiteral("CodActividad"))) {}

// The label is the first 7 characters of NroCuenta, a '/', the last 2 characters, ' - ' and the
// description, or nothing when the description is null. For example, "123456789" with "Kiosco"
// gives "1234567/89 - Kiosco". The WHERE clause is closed by SQLFiltro.
Sentencia ReglasActividades::locales() const {
    return Sentencia(
               " SELECT CodLocal, substr(NroCuenta, 1, 7) || '/' || substr(NroCuenta, -2) "
               "|| ' - ' || ifnull(Descripcion, '') AS Descripcion2 FROM EmpLocales WHERE ") +
           sistema_.SQLFiltro() + Sentencia(" ORDER BY NroCuenta ");
}

// A null treatment counts as having no exemptions. Any non-null treatment other than NoExenta
// requires them.
bool ReglasActividades::conExenciones(const QVariant& tratamiento) {
    return !tratamiento.isNull() && tratamiento.toLongLong() != Tratamientos::NoExenta;
}

DescripcionTabla ReglasActividades::descripcion() const {
    DescripcionTabla d;
    d.tabla = QStringLiteral("EmpActividades");
    d.columnaCodigo = QStringLiteral("CodActividad");
    d.columnaOcurrencia = QStringLiteral("CodActividad2");
    d.camposValidacion = {kCampoCodigo};
    // The shared pointer is copied into a local so the lambda captures the catalogue itself rather
    // than this.
    const std::shared_ptr<const Catalogo> catalogo = catalogo_;
    d.columnas = {
        {QStringLiteral("Código"), 450, Qt::AlignLeft, QStringLiteral("CodActividad"), {}},
        {QStringLiteral("Descripción"), 2500, Qt::AlignLeft, QStringLiteral("CodActividad"),
         [catalogo](const Fila& f) {
             return catalogo->descripcion(f.value(QStringLiteral("CodActividad")).toString());
         }},
        {QStringLiteral("Principal"), 350, Qt::AlignLeft, QStringLiteral("MarcaPrincipal"),
         [](const Fila& f) {
             return f.value(QStringLiteral("MarcaPrincipal")).toBool() ? QStringLiteral("Si")
                                                                       : QString();
         }},
        {QStringLiteral("Exenta"), 1000, Qt::AlignLeft, QStringLiteral("Tratamiento"),
         [](const Fila& f) {
             return TextoTratamiento(
                 static_cast<long>(f.value(QStringLiteral("Tratamiento")).toLongLong()));
         }}};
    // The two declaration tables and the exemptions are linked on CodActividad alone, with no
    // extra condition.
    for (const char* tabla : {"DJDeclaracionActSELA", "DJDeclaracionAct", "EmpActExenciones"}) {
        d.dependientes.append({QString::fromUtf8(tabla), QStringLiteral("CodActividad"), {}});
    }
    d.imagen = 2;
    return d;
}

Fila ReglasActividades::fijos() const {
    return {{QStringLiteral("CodLocal"), qlonglong(codLocal_)}};
}

Fila ReglasActividades::porDefecto() const {
    return {{QStringLiteral("Tratamiento"), qlonglong(Tratamientos::NoExenta)}};
}

// A new row starts on the typed code. An existing row starts on its start date.
QString ReglasActividades::campoInicial(bool nuevo) const {
    return nuevo ? kCampoCodigo : QStringLiteral("FechaInicio");
}

// condicion is appended after the premises restriction, so it must begin with " AND ". An empty
// Sentencia counts every activity of the premises.
long ReglasActividades::contar(const Sentencia& condicion) const {
    return static_cast<long>(
        sistema_.Base()
            .leerValor(Sentencia(" SELECT count(*) FROM EmpActividades WHERE ") +
                       sistema_.SQLFiltro() +
                       Sentencia(" AND CodLocal = ? ", {qlonglong(codLocal_)}) + condicion)
            .toLongLong());
}

Validacion ReglasActividades::validar(const Fila& fila, std::optional<long> codigo) const {
    // Two codes are checked. The typed code (kCampoCodigo) must be neither zero nor empty, and the
    // drop-down's CodActividad must not be null.
    if (ValoresFila::ceroOVacio(fila.value(kCampoCodigo))) {
        return problema("Debe ingresar el código de Actividad", kCampoCodigo);
    }
    if (fila.value(QStringLiteral("CodActividad")).isNull()) {
        return problema("Debe ingresar la actividad", QStringLiteral("CodActividad"));
    }
    const QString campoFecha = QStringLiteral("FechaInicio");
    const std::optional<QDate> inicio = fecha(fila, campoFecha);
    if (!inicio) {
        return problema("Debe ingresar la fecha de inicio de la actividad", campoFecha);
    }
    // The accepted start dates run from the company's FechaInicioActs up to today, both ends
    // included.
    if (*inicio < sistema_.FechaInicioActs) {
        return problema(
            "La fecha de inicio debe ser mayor o igual a la fecha de inicio de "
            "actividades de la empresa",
            campoFecha);
    }
    if (*inicio > Reloj::hoy()) {
        return problema("La fecha de inicio no puede ser superior a la fecha de hoy", campoFecha);
    }
    const QVariant tratamiento = fila.value(QStringLiteral("Tratamiento"));
    if (tratamiento.isNull()) {
        return problema("Debe ingresar el Tratamiento", QStringLiteral("Tratamiento"));
    }
    // A main activity fails when the premises already has another marked row. When editing, the
    // row itself is left out of the count: its combined code is split into the code text (using
    // largoCodigo_) and the occurrence number, and those two columns are excluded together.
    if (fila.value(QStringLiteral("MarcaPrincipal")).toBool()) {
        Sentencia otras(" AND MarcaPrincipal <> 0 ");
        if (codigo) {
            otras << Sentencia(" AND NOT (CodActividad = ? AND CodActividad2 = ?) ",
                               {CodigoOcurrencia::texto(*codigo, largoCodigo_),
                                qlonglong(CodigoOcurrencia::ocurrencia(*codigo))});
        }
        if (contar(otras) > 0) {
            return problema(
                "Ya existe otra actividad principal para este local. Sólo puede haber una.",
                QStringLiteral("MarcaPrincipal"));
        }
    }
    // The exemptions are read from the editing copy's count. Zero exemptions with an exempt or
    // double treatment is refused.
    if (conExenciones(tratamiento) && fila.value(kCampoExenciones).toLongLong() == 0) {
        return problema(
            "Si la actividad es Exenta o de Doble Tratamiento debe ingresar las Exenciones.",
            kCampoExenciones);
    }
    return {};
}

QString ReglasActividades::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación de la actividad seleccionada?");
}

QString ReglasActividades::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todas las actividades?");
}

QString ReglasActividades::impideSalir() const {
    // An empty premises may be left. The premises is blocked only when it has activities and none
    // of them is marked main.
    if (contar({}) > 0 && contar(Sentencia(" AND MarcaPrincipal <> 0 ")) == 0) {
        return QStringLiteral("Debe ingresar una actividad principal.");
    }
    return QString();
}

QString ReglasActividades::avisoAlSalir() const {
    return QStringLiteral("La carga de actividades distintas a las habilitadas ") +
           QStringLiteral("no implica la realización del trámite respectivo, para ") +
           QStringLiteral("el cual deberá dirigirse a la Of. Habilitaciones del CMD ") +
           QStringLiteral("que corresponda");
}

bool ReglasActividades::bloqueada() const {
    return TienePagosPosteriores(sistema_, Gravamen::VoRT());
}
