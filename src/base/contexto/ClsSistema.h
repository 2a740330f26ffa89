#pragma once

#include "base/almacen/Sentencia.h"

#include <QDate>
#include <QString>

class BaseDatos;
class clsMsgBox;

// The declaration the user works on (the context) and the facts of it that many screens
// test; the running numbers kept in Config; the on/off screen settings. One instance
// lives for the whole run.
class ClsSistema {
  public:
    // The municipality's postal code, the default of the address control's postal code.
    static constexpr const char* kCodigoPostalVelmora = "4650";
    static constexpr const char* kProvinciaPorDefecto = "21";

    ClsSistema(BaseDatos& base, const QString& cuit, clsMsgBox& mensaje);

    BaseDatos& Base() const { return base_; }
    const QString& Cuit() const { return cuit_; }
    clsMsgBox& Mensaje() const { return mensaje_; }

    long CodDJ = 0;
    long AñoDJ = 0;
    long MesDJ = 0;
    long SecDJ = 0;
    QDate FechaInscripcion;
    QDate FechaInicioActs;
    QDate FechaConcurso;
    QDate FechaQuiebra;
    bool EsConcursado = false;
    bool EstaEnQuiebra = false;
    bool EsConvenio = false;
    bool CentalizaIngresosDJ = false;

    // "CUIT = ? and CodDJ = ?" with the taxpayer and the current declaration bound.
    Sentencia SQLFiltro() const;
    // The same for the editing copy (CodDJ -1).
    Sentencia SQLFiltroMenosUno() const;

    // Makes codDJ (0: none) the context's declaration and loads its facts: the one way the
    // context moves to another declaration.
    void UsarDJ(long codDJ);
    // Refreshes the cached facts of the context: the declaration's period (kept outside a
    // declaration) and the general data's facts, which the taxpayer's own data (CodDJ 0)
    // has too; a context without general data has none of them.
    void CargarDJDesdeCodDJ();
    // The earlier of FechaInicioActs and FechaInscripcion.
    QDate FechaMinima() const;

    // The next running number of a table (per taxpayer for DJDatos, per declaration for
    // the others); with Actualizar it is consumed.
    long DevolverMaximo(const QString& Tabla, bool Actualizar);
    // Consumes Cantidad running numbers at once and gives the first; the others follow it
    // one by one, as that many calls of DevolverMaximo would give them.
    long ReservarNumeros(const QString& Tabla, long Cantidad);
    bool ExisteNumerador(const QString& pCuit) const;
    // Rebuilds the DJDatos numerator of every taxpayer that lacks a valid one.
    void ActualizaNumerador();
    // Gives the declaration DJHasta a copy of every numerator row of DJDesde.
    void CopiarMaximo(long DJDesde, long DJHasta);

    // Screen settings: on when never stored.
    bool MostrarPantalla(const QString& NombrePantalla) const;
    void MostrarPantalla(const QString& NombrePantalla, bool Valor);

  private:
    // The next number of a numerator, consuming Cantidad of them (none: only read).
    long tomarNumeros(const QString& Tabla, long Cantidad);

    BaseDatos& base_;
    QString cuit_;
    clsMsgBox& mensaje_;
};
