/*
 * Finds the program's two database files in a folder and brings a data database of an earlier
 * layout up to date before migration. ActualizarBaseAnterior opens the data file through the
 * AbridorBases. It then uses hayArreglos to check whether any activity table lacks CodActividad2
 * or VolMultas lacks Periodo. Only in that case does it save a backup and run both fix-ups under
 * one outer transaction, each fix-up opening its own Transaccion per table. An ErrorBase from any
 * step is shown through the abridor's message box and gives false.
 */
#include "base/esquema/BasesMdb.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/esquema/AbridorBases.h"
#include "base/esquema/Respaldos.h"
#include "base/mensajes/clsMsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

// An earlier layout may lack any of these tables: a missing one has nothing to fix.
bool hayQueAgregar(const BaseDatos& base, const QString& tabla, const QString& campo) {
    // A fix is needed only when the table exists locally and still lacks the column.
    return base.existeTablaLocal(tabla) && !BasesMdb::ExisteCampoTabla(base, tabla, campo);
}

const QStringList kTablasActividad{
    QStringLiteral("EmpActividades"), QStringLiteral("EmpActExenciones"),
    QStringLiteral("DJDeclaracionAct"), QStringLiteral("DJDeclaracionActSELA")};
const QString kCodActividad2 = QStringLiteral("CodActividad2");
const QString kVolMultas = QStringLiteral("VolMultas");
const QString kPeriodo = QStringLiteral("Periodo");

bool hayArreglos(const BaseDatos& base) {
    for (const QString& tabla : kTablasActividad) {
        if (hayQueAgregar(base, tabla, kCodActividad2)) {
            return true;
        }
    }
    return hayQueAgregar(base, kVolMultas, kPeriodo);
}

}  // namespace

namespace BasesMdb {

QString DarBaseSistema(const QString& carpeta) {
    return QDir(carpeta).filePath(QStringLiteral("SI020000.mdb"));
}

QString DarBaseDatos(const QString& carpeta) {
    return QDir(carpeta).filePath(QStringLiteral("Nelvar.mdb"));
}

bool ActualizarBaseAnterior(AbridorBases& abridor, const QString& carpeta) {
    const QString ruta = DarBaseDatos(carpeta);
    // With no data file there is nothing of an earlier layout, which counts as success.
    if (!QFileInfo::exists(ruta)) {
        return true;
    }
    BaseDatos base;
    if (!abridor.AbrirBaseMdb(ruta, base)) {
        return false;
    }
    try {
        // Checked before the backup, so a file that is already up to date gets no copy.
        if (!hayArreglos(base)) {
            return true;
        }
        // The file as it was before the change is kept; without that copy, no change. The
        // fix-ups stand or fall together.
        Respaldos::guardar(base);
        Transaccion arreglos(base);
        AgregarCodActividad2(base);
        AgregarPeriodoVolMultas(base);
        arreglos.confirmar();
    } catch (const ErrorBase& e) {
        abridor.Mensaje().Plano(e.descripcion());
        return false;
    }
    return true;
}

void AgregarCodActividad2(BaseDatos& base) {
    const QString& campo = kCodActividad2;
    for (const QString& tabla : kTablasActividad) {
        if (!hayQueAgregar(base, tabla, campo)) {
            continue;
        }
        Transaccion transaccion(base);
        // Added as a required Long of size 4 with default 0, then moved to position 5. The update
        // below sets it to 1 on every existing row.
        CrearCampo(base, tabla, campo, TipoCampo::Long, 4, true, 0);
        base.moverColumna(tabla, campo, 5);
        // The index named i_ followed by the table name is dropped, and nothing in this function
        // creates it again.
        base.borrarIndice(tabla, QStringLiteral("i_") + tabla);
        base.ejecutar(
            Sentencia(QStringLiteral("UPDATE %1 SET %2 = 1")
                          .arg(BaseDatos::identificador(tabla), BaseDatos::identificador(campo))));
        transaccion.confirmar();
    }
}

void AgregarPeriodoVolMultas(BaseDatos& base) {
    const QString& tabla = kVolMultas;
    const QString& campo = kPeriodo;
    if (!hayQueAgregar(base, tabla, campo)) {
        return;
    }
    Transaccion transaccion(base);
    // Unlike in AgregarCodActividad2, the new column stays where agregarColumna puts it, and no
    // index is touched.
    CrearCampo(base, tabla, campo, TipoCampo::Long, 4, true, 0);
    base.ejecutar(
        Sentencia(QStringLiteral("UPDATE %1 SET %2 = 190001")
                      .arg(BaseDatos::identificador(tabla), BaseDatos::identificador(campo))));
    transaccion.confirmar();
}

bool ExisteCampoTabla(const BaseDatos& base, const QString& tabla, const QString& campo) {
    for (const ColumnaTabla& c : base.columnas(tabla)) {
        if (c.nombre.toUpper() == campo.toUpper()) {
            return true;
        }
    }
    return false;
}

void CrearCampo(BaseDatos& base, const QString& tabla, const QString& nombre, TipoCampo tipo,
                int largo, bool requerido, const QVariant& porDefecto) {
    QVariant defecto = porDefecto;
    // An invalid QVariant and a null one both count as no default. Other types keep whatever was
    // passed, including none.
    if (tipo == TipoCampo::Texto && (!defecto.isValid() || defecto.isNull())) {
        defecto = QStringLiteral("");
    }
    base.agregarColumna(tabla, {nombre, {tipo, largo}, requerido}, defecto);
}

}  // namespace BasesMdb
