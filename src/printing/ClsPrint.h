#pragma once

#include "printing/DocumentoReporte.h"

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariant>

class BaseDatos;
class clsMsgBox;

// One print job on a report template: the template, a title, a selection formula, the
// databases the template reads and the values of its formulas; then Imprimir shows it in the
// preview window, sends it to a printer or writes it as PDF. Failures are shown through the
// message object with the texts of the report engine's error table.
class ClsPrint {
  public:
    static constexpr int kDestinoVentana = 0;
    static constexpr int kDestinoImpresora = 1;
    static constexpr int kDestinoArchivo = 2;
    // Values longer than this are cut after their quotes are protected.
    static constexpr int kLargoFormula = 254;

    ClsPrint(BaseDatos& base, clsMsgBox& mensaje);

    // Starts a job. NombreReporte: the program's folder followed by the template's name
    // ("\F_VORT.rpt"); the templates are found there or in its "reports" folder, the name
    // compared without regard to case. TipoArchivo 0 is PDF, for Destino 2.
    void Inicializar(const QString& NombreReporte, const QString& SelectionFormula,
                     const QString& pBaseDatos, const QString& pBaseDatosSistema,
                     const QString& Titulo, const QIcon& Icono, long HContextID, int Destino,
                     int TipoArchivo);
    // Passes one formula's value; Replace protects the quotes of texts that may hold them.
    void ARFormula(const QString& cFormula, const QVariant& valor, bool Replace = false);
    // The text for the interleaved two-of-five bar-code font; throws ErrorNumeroBarras for
    // an odd number of digits.
    static QString NumeroBarras(const QString& cadena);
    // Shows, prints or writes the job; false when it failed (the message has been shown).
    bool Imprimir();

    // Destino 2 writes the PDF file here.
    void ArchivoDestino(const QString& ruta) { archivoDestino_ = ruta; }

    // The job laid out into pages. Throws ErrorImpresion.
    DocumentoReporte Preparar() const;
    // The template file the job names, as found; the name asked for when there is none.
    QString RutaPlantilla() const;

    // The formulas passed, in order, as the engine receives them: Nombre='texto'.
    const QStringList& Formulas() const { return formulas_; }
    int Contador() const { return formulas_.size(); }
    const QString& SelectionFormula() const { return seleccion_; }
    const QString& Titulo() const { return titulo_; }
    int Destino() const { return destino_; }

    // Where the program installs its templates: the "reports" folder of the program folder.
    static QString CarpetaReportes(const QString& carpetaPrograma);

  private:
    BaseDatos& base_;
    clsMsgBox& mensaje_;
    QString reporte_;
    QString seleccion_;
    QString rutaDatos_;
    QString rutaSistema_;
    QString titulo_;
    QIcon icono_;
    long ayuda_ = 0;
    int destino_ = kDestinoVentana;
    int tipoArchivo_ = 0;
    QString archivoDestino_;
    QStringList formulas_;
};
