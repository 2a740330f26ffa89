/*
 * Describes, checks and confirms the deletions of a premises' enabled trades in
 * EmpLocalHabilitacion, listing each with its trade's description from the Rubros catalogue, and
 * points the record list at the premises' editing copy.
 */
#include "taxpayer/ReglasLocalRubro.h"

#include "base/registros/ValoresFila.h"

ReglasLocalRubro::ReglasLocalRubro(ClsSistema& sistema, const CopiaEdicion& copia)
    : ReglasRegistro(sistema),
      catalogo_(
          std::make_shared<Catalogo>(sistema, QStringLiteral("Rubros"), QStringLiteral("Codigo"))),
      copia_(copia) {}

Fila ReglasLocalRubro::marcador() {
    return {{QStringLiteral("CodLocal"), qlonglong(0)}};
}

DescripcionTabla ReglasLocalRubro::descripcion() const {
    DescripcionTabla d;
    d.tabla = QStringLiteral("EmpLocalHabilitacion");
    d.columnaCodigo = QStringLiteral("CodHabilitacion");
    d.camposValidacion = {kCampoCodigo};
    d.orden = {QStringLiteral("CodRubro"), QStringLiteral("CodHabilitacion")};
    d.imagen = 2;
    // The column's lambda holds its own copy of the shared pointer, so the catalogue stays alive
    // for as long as the description is kept, even past this object.
    const std::shared_ptr<const Catalogo> catalogo = catalogo_;
    d.columnas = {{QStringLiteral("Codigo"), 700, Qt::AlignLeft, QStringLiteral("CodRubro"), {}},
                  {QStringLiteral("Fecha"), 900, Qt::AlignLeft, QStringLiteral("Fecha"), {}},
                  {QStringLiteral("Rubro"), 2300, Qt::AlignLeft, QStringLiteral("CodRubro"),
                   [catalogo](const Fila& f) {
                       return catalogo->descripcion(f.value(QStringLiteral("CodRubro")).toString());
                   }}};
    return d;
}

Validacion ReglasLocalRubro::validar(const Fila& fila, std::optional<long>) const {
    // The typed code is checked before the drop-down's, both with the same message, so focus goes
    // to whichever is empty first.
    if (ValoresFila::ceroOVacio(fila.value(kCampoCodigo))) {
        return ValoresFila::problema("Debe ingresar el rubro", kCampoCodigo);
    }
    if (fila.value(QStringLiteral("CodRubro")).isNull()) {
        return ValoresFila::problema("Debe ingresar el rubro", QStringLiteral("CodRubro"));
    }
    const QString campoFecha = QStringLiteral("Fecha");
    // The enabling date is required and may not be later than today.
    return ValoresFila::fechaHastaHoy(
        fila.value(campoFecha), campoFecha,
        QStringLiteral("Debe ingresar la fecha de habilitación"),
        QStringLiteral("La fecha de habilitación no puede ser superior a la fecha de hoy"));
}

QString ReglasLocalRubro::confirmacionEliminar() const {
    return QStringLiteral("Confirma eliminación de la habilitación seleccionada?");
}

QString ReglasLocalRubro::confirmacionEliminarTodos() const {
    return QStringLiteral("Confirma eliminación de todas las habilitaciones?");
}
