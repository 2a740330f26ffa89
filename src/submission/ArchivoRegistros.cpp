/*
 * Shared steps for writing submission files through a BloqueRegistros: the header record, the two
 * type-98 total records, a read of a table's rows matched once to a record layout, and a guard
 * that turns thrown errors into messages. Header values come partly from the Encabezado passed in
 * and partly from ClsSistema, including NroCM queried under the context filter. recorrerTabla
 * builds one SELECT with only the layout's columns and hands each row to the callback as an array
 * ordered like the names given to FormatoRegistro.
 */
#include "submission/ArchivoRegistros.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/LectorFilas.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "submission/BloqueRegistros.h"
#include "submission/ErrorNumerado.h"
#include "submission/FormatoRegistro.h"

namespace ArchivoRegistros {

void escribirEncabezado(BloqueRegistros& bloque, const ClsSistema& sistema,
                        const Encabezado& encabezado) {
    ValoresRegistro v;
    v.poner(QStringLiteral("NroFormulario"), encabezado.NroFormulario);
    v.poner(QStringLiteral("CodImpuesto"), encabezado.CodImpuesto);
    v.poner(QStringLiteral("Cuit"), sistema.Cuit());
    // The first row of EmpGenerales under the context filter gives NroCM.
    v.poner(QStringLiteral("NroCM"),
            sistema.Base().leerValor(Sentencia("SELECT NroCM FROM EmpGenerales WHERE ")
                                     << sistema.SQLFiltro() << " LIMIT 1"));
    v.poner(QStringLiteral("Periodo"), qlonglong(encabezado.Periodo));
    v.poner(QStringLiteral("SecDJ"), qlonglong(sistema.SecDJ));
    // An unset creation time is written as midnight.
    const QTime h = encabezado.HoraCreacion.isValid() ? encabezado.HoraCreacion : QTime(0, 0);
    // Packs the time as hhmmss, e.g. 14:05:09 gives 140509.
    v.poner(QStringLiteral("HoraCreacion"), h.hour() * 10000 + h.minute() * 100 + h.second());
    v.poner(QStringLiteral("Revision"), VORT_VERSION_REVISION);
    v.poner(QStringLiteral("VersionMayor"), VORT_VERSION_MAJOR);
    v.poner(QStringLiteral("VersionMenor"), VORT_VERSION_MINOR);
    v.poner(QStringLiteral("RevisionRepetida"), VORT_VERSION_REVISION);
    v.poner(QStringLiteral("NroMagico"), encabezado.NroMagico);
    v.poner(QStringLiteral("FechaPago"), encabezado.FechaPago);
    bloque.registrar(DisenosRegistro::Encabezado01);
    bloque.escribir(DisenosRegistro::Encabezado01, v);
}

void escribirTotales(BloqueRegistros& bloque, const QString& codImpuesto, const Money& impuesto,
                     const QString& codInteres, const Money& interes) {
    bloque.registrar(DisenosRegistro::TotalPagar98);
    // Two records in this order: the levy, then the interest, each with its own code and amount.
    for (const auto& [codigo, importe] :
         {std::pair{codImpuesto, impuesto}, {codInteres, interes}}) {
        ValoresRegistro v;
        v.poner(QStringLiteral("CodImpuesto"), codigo);
        v.poner(QStringLiteral("Importe"), QVariant::fromValue(importe));
        bloque.escribir(DisenosRegistro::TotalPagar98, v);
    }
}

void recorrerTabla(const ClsSistema& sistema, const QString& tabla, DisenosRegistro::Id id,
                   const QHash<long, QString>* cuentas,
                   const std::function<void(const FormatoRegistro&, const QVariant*)>& fila) {
    const DisenoRegistro& diseno = DisenosRegistro::diseno(id);
    const QString cuenta = QStringLiteral("nrocuenta");
    const QString codLocal = QStringLiteral("codlocal");
    // The values in the order the layout reads them: the account first when it is looked up,
    // then the table's columns of the layout, then CodLocal to look it up by.
    QStringList nombres;
    // With cuentas, slot 0 is reserved for the looked-up account and is never read from the table;
    // primera is then 1, otherwise 0.
    if (cuentas) {
        nombres << cuenta;
    }
    const int primera = nombres.size();
    const BaseDatos& base = sistema.Base();
    Sentencia lista;
    QHash<QString, QString> columnas;  // the table's own spelling, by the name in lower case
    // Layout origins are matched against these lower-case keys, while the query uses the table's
    // own spelling of each column.
    for (const ColumnaTabla& c : base.columnas(tabla)) {
        columnas.insert(c.nombre.toLower(), c.nombre);
    }
    const auto leer = [&](const QString& nombre) {
        // A name that is not a column of the table, or is already selected, adds nothing, so each
        // column appears once; the comma is written only after the first selected column.
        if (columnas.contains(nombre) && !nombres.contains(nombre)) {
            lista << (nombres.size() > primera ? ", " : "")
                  << BaseDatos::identificador(columnas.value(nombre));
            nombres << nombre;
        }
    };
    for (const CampoRegistro& c : diseno.campos) {
        // Constant fields need no column, and with cuentas the table's own account column is
        // skipped because slot 0 replaces it.
        if (c.forma != FormaCampo::Constante && !(cuentas && c.origen == cuenta)) {
            leer(c.origen);
        }
    }
    if (cuentas) {
        // CodLocal is read so each row can be matched to its account; when the layout already
        // selected it, its earlier position is used.
        leer(codLocal);
    }
    // With no column to read, selecting NULL keeps the statement valid; rows still arrive, but no
    // slot is filled from them.
    if (nombres.size() == primera) {
        lista << "NULL";
    }
    LectorFilas filas(base, Sentencia("SELECT ")
                                << lista << " FROM " << BaseDatos::identificador(tabla) << " WHERE "
                                << sistema.SQLFiltro());
    const FormatoRegistro formato(diseno, nombres);
    // -1 when the table has no CodLocal column; every row then looks up key 0.
    const int lugarCodLocal = cuentas ? int(nombres.indexOf(codLocal)) : -1;
    QVector<QVariant> valores(nombres.size());
    while (filas.siguiente()) {
        // Result column i - primera fills slot i, e.g. with cuentas the first selected column goes
        // to slot 1.
        for (int i = primera; i < valores.size(); ++i) {
            valores[i] = filas.valor(i - primera);
        }
        if (cuentas) {
            // A CodLocal with no entry in cuentas gives the account "0".
            valores[0] = cuentas->value(
                lugarCodLocal >= 0 ? valores[lugarCodLocal].toLongLong() : 0, QStringLiteral("0"));
        }
        // The pointer refers to the reused buffer, which the next row overwrites, so it is only
        // meaningful during the callback.
        fila(formato, valores.constData());
    }
}

// Only an ErrorNumerado with kDetenido returns false without a message; exceptions of any type
// other than the three caught here are not handled.
bool generarProtegido(const ClsSistema& sistema, const std::function<bool()>& generar) {
    clsMsgBox& mensaje = sistema.Mensaje();
    const QString titulo = QStringLiteral("Error");
    try {
        return generar();
    } catch (const ErrorNumerado& e) {
        if (e.numero() == ErrorNumerado::kDetenido) {
            return false;
        }
        mensaje.Mostrar(clsMsgBox::Icono::Critico, titulo,
                        e.numero() == ErrorNumerado::kUnidadNoLista
                            ? QStringLiteral("La unidad especificada no está lista")
                            : QStringLiteral("Ha ocurrido el error %1  %2")
                                  .arg(e.numero())
                                  .arg(e.descripcion()));
        mensaje.Plano(e.descripcion());
    } catch (const ErrorOperacion& e) {
        mensaje.Mostrar(clsMsgBox::Icono::Critico, titulo, e.descripcion());
    } catch (const std::exception& e) {
        mensaje.Mostrar(clsMsgBox::Icono::Critico, titulo, QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace ArchivoRegistros
