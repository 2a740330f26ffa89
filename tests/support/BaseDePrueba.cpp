/*
 * Builds a throwaway installation for tests. The constructor copies the system database from the
 * path compiled in as VORT_SISTEMA_MDB into a temporary folder and has createdb create the data
 * database there, as a first start would. It opens that database with the system database attached
 * and its tables linked, and only then creates the ClsSistema context for one CUIT. The helper
 * methods insert declaration, inscription and activity rows through that context, and read rows
 * back as text for comparisons.
 */
#include "BaseDePrueba.h"

#include "Relleno.h"
#include "base/almacen/ErrorBase.h"
#include "base/esquema/createdb.h"
#include "startup/ClsKalp.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

// The steps must run in this order: createdb reads the copied system database, and ClsSistema
// needs the data database already open, attached and linked. A failure throws ErrorBase, with
// createdb's reason taken from the last recorded message.
BaseDePrueba::BaseDePrueba(const QString& cuit) {
    if (!QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), rutaSistema())) {
        throw ErrorBase(QStringLiteral("No se pudo copiar la base de sistema de prueba."));
    }
    // The data database is made as the first start makes it.
    ClsKalp kalp(mensajes_, carpeta());
    if (!createdb(kalp).CrearMigrarBase(rutaSistema(), rutaDatos())) {
        throw ErrorBase(mensajes_.ultimo());
    }
    base_.abrir(rutaDatos());
    base_.adjuntarSistema(rutaSistema());
    base_.vincularTablasDelSistema();
    sistema_ = std::make_unique<ClsSistema>(base_, cuit, mensajes_);
}

QString BaseDePrueba::rutaSistema() const {
    return dir_.filePath(QStringLiteral("SI020000.mdb"));
}

QString BaseDePrueba::rutaDatos() const {
    return dir_.filePath(QStringLiteral("Nelvar.mdb"));
}

void BaseDePrueba::crearTablasDescritas(BaseDatos& datos) {
    BaseDatos sistema;
    sistema.abrir(datos.rutaSistema(), BaseDatos::Modo::SoloLectura);
    createdb::MigrarTablas(createdb::LeerTablas(sistema, std::nullopt), datos, sistema,
                           createdb::kRevision);
}

void BaseDePrueba::crearDeclaracion(long codDJ, int anio, int mes, int secuencia) {
    base_.ejecutar(
        Sentencia("INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia) VALUES (?, ?, ?, ?, ?)",
                  {sistema_->Cuit(), qlonglong(codDJ), anio, mes, secuencia}));
    // UsarDJ switches the context to the new row, so later inserts use its CodDJ.
    sistema_->UsarDJ(codDJ);
}

void BaseDePrueba::inscribir(const QDate& fecha) {
    base_.ejecutar(
        Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, FechaInscripcion) VALUES (?, ?, ?)",
                  {sistema_->Cuit(), qlonglong(sistema_->CodDJ), fecha}));
    // Reloads the context's facts so the new inscription date is seen.
    sistema_->CargarDJDesdeCodDJ();
}

void BaseDePrueba::agregarActividad(const QString& codigo, const QString& descripcion) {
    base_.ejecutar(
        Sentencia("INSERT INTO sistema.Actividades (CodActividad, Descripcion, PeriodoDesde, "
                  "PeriodoHasta) VALUES (?, ?, 200912, 999912)",
                  {codigo, descripcion}));
}

QString BaseDePrueba::contenido(const QString& cuit) {
    // An empty CUIT stands for the context's taxpayer.
    return volcado(base_, cuit.isEmpty() ? sistema_->Cuit() : cuit);
}

QStringList BaseDePrueba::filas(const Sentencia& consulta) {
    QSqlQuery q = base_.consultar(consulta);
    QStringList filas;
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < q.record().count(); ++i) {
            // Nulls become the word null so they differ from empty text: a row holding 1, NULL and
            // "a" reads "1|null|a".
            valores << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        }
        filas << valores.join(QLatin1Char('|'));
    }
    return filas;
}
