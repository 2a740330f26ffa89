#pragma once

#include "base/valores/Money.h"
#include "batch/SalidaPdf.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class BaseDatos;
class ClsSistema;
class MsgBoxGrabador;
struct Gravamen;

// What a batch run is asked to do: the declared month, the taxpayers, the levies, whether it
// settles, and where it writes its files.
struct OpcionesLote {
    int año = 0;
    int mes = 0;
    bool vort = true;
    bool sela = true;
    // Settles what is not settled yet; otherwise the run only tells what it would do.
    bool liquidar = false;
    QDate fechaPago;
    // The program folder, where the templates lie.
    QString programa;
    // One subfolder per CUIT; empty: no files.
    QString salida;
    bool pdf = true;
    // The CD file too, for a settlement presented and paid.
    bool cd = false;
};

// One line of the summary: a taxpayer's levy and what became of it.
struct ResultadoLote {
    // Omitido: the taxpayer lacks data the screens ask for; NoCorresponde: the levy does not
    // apply (no premises of the tourism levy).
    enum class Estado { Hecho, Simulado, NoCorresponde, Omitido, Fallido };

    QString cuit;
    QString nombre;
    QString gravamen;  // "VoRT" or "SeLA"
    Estado estado = Estado::Omitido;
    QString accion;  // what was done or would be done
    int tipoForm = -1;
    Money adeudado;
    Money interes;
    QStringList archivos;
    QString motivo;  // why it was skipped or failed

    // Whether the line keeps the run from ending well.
    bool fallido() const { return estado == Estado::Omitido || estado == Estado::Fallido; }
};

// Settles and prints the declarations of one month for many taxpayers through the same
// engines and checks as the screens, without any window. Each taxpayer is worked in its own
// transaction: a taxpayer that fails leaves the data database as it was.
class Lote {
  public:
    Lote(BaseDatos& base, const OpcionesLote& opciones);

    // Every taxpayer of the data database, by CUIT.
    QStringList Todos() const;
    // The lines of one taxpayer, one per levy asked for.
    QVector<ResultadoLote> Procesar(const QString& cuit);

  private:
    QString nombreDe(const QString& cuit) const;
    // Settles (or tries, for a simulation) the levy of the context's declaration.
    void liquidar(ClsSistema& sistema, MsgBoxGrabador& mensajes, const Gravamen& gravamen,
                  ResultadoLote& r);
    // The submission file, then the working paper, the declaration form and the later
    // payments' slips as PDF.
    void escribirArchivos(ClsSistema& sistema, MsgBoxGrabador& mensajes, const Gravamen& gravamen,
                          ResultadoLote& r);

    // The internet file (and the CD file when asked and allowed); false, the line failed,
    // when a file could not be written.
    bool escribirPresentacion(ClsSistema& sistema, const Gravamen& gravamen, const QString& carpeta,
                              ResultadoLote& r);

    BaseDatos& base_;
    OpcionesLote opciones_;
    SalidaPdf pdf_;
};
