/*
 * Writes one taxpayer and its address into the host database, and maps person-type words to the
 * host's codes. registrar opens the file in write or create mode depending on whether it already
 * existed. escribir then upserts the Contribs row by CUIT, reads back its nContrib and uses that
 * number as the key of the domicilio row. A failure removes a file that this call created.
 */
#include "startup/RegistroKalp.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "taxpayer/DatosKalp.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Both tables are created when missing, and confirmar is reached only when every statement before
// it succeeded.
long escribir(BaseDatos& base, const ContribuyenteKalp& c) {
    Transaccion transaccion(base);
    base.ejecutar(Sentencia(
        "CREATE TABLE IF NOT EXISTS Contribs (nContrib INTEGER PRIMARY KEY, Cuit TEXT(11) NOT "
        "NULL UNIQUE, Descrip TEXT(100), TipoPersona INTEGER, FormaJuridica INTEGER)"));
    base.ejecutar(Sentencia(
        "CREATE TABLE IF NOT EXISTS domicilio (nContrib INTEGER PRIMARY KEY, Calle TEXT(50), "
        "nro TEXT(10), piso TEXT(5), dtoofLoc TEXT(10), Barrio TEXT(50), Localidad TEXT(50), "
        "codPostal TEXT(8))"));
    // The upsert keeps an existing row's nContrib, so a CUIT registered again keeps its number and
    // only its description and codes change.
    base.ejecutar(Sentencia(
        "INSERT INTO Contribs (Cuit, Descrip, TipoPersona, FormaJuridica) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (Cuit) DO UPDATE SET Descrip = excluded.Descrip, TipoPersona = "
        "excluded.TipoPersona, FormaJuridica = excluded.FormaJuridica",
        {c.Cuit, c.Descrip, qlonglong(c.TipoPersona), qlonglong(c.FormaJuridica)}));
    // The number is read back by CUIT rather than taken from the insert, because on the update
    // path no new row exists.
    const long numero = static_cast<long>(
        base.leerValor(Sentencia("SELECT nContrib FROM Contribs WHERE Cuit = ?", {c.Cuit}))
            .toLongLong());
    // INSERT OR REPLACE on the nContrib key replaces the whole address row, so address fields left
    // empty in c overwrite the old ones.
    base.ejecutar(
        Sentencia("INSERT OR REPLACE INTO domicilio (nContrib, Calle, nro, piso, dtoofLoc, Barrio, "
                  "Localidad, codPostal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {qlonglong(numero), c.Calle, c.nro, c.piso, c.dtoofLoc, c.Barrio, c.Localidad,
                   c.codPostal}));
    transaccion.confirmar();
    return numero;
}

}  // namespace

namespace RegistroKalp {

long registrar(const QString& rutaBase, const ContribuyenteKalp& c) {
    // Checked before opening, because opening in Crear mode makes the file; the flag later decides
    // whether a failure deletes it.
    const bool existia = QFileInfo::exists(rutaBase);
    BaseDatos base;
    try {
        base.abrir(rutaBase, existia ? BaseDatos::Modo::Escritura : BaseDatos::Modo::Crear);
        return escribir(base, c);
    } catch (const ErrorBase&) {
        // Closed before the file is removed; a file that existed before the call is never removed.
        base.cerrar();
        if (!existia) {
            QFile::remove(rutaBase);
        }
        throw;
    }
}

// Trims and lowercases first, so " Física " gives kFisica, while "2" or an empty text gives
// nullopt.
std::optional<long> tipoPersona(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("0") || t == QLatin1String("fisica") || t == QStringLiteral("física")) {
        return DatosKalp::kFisica;
    }
    if (t == QLatin1String("1") || t == QLatin1String("juridica") ||
        t == QStringLiteral("jurídica")) {
        return DatosKalp::kJuridica;
    }
    return std::nullopt;
}

}  // namespace RegistroKalp
