#pragma once

#include "base/registros/DescripcionTabla.h"
#include "base/valores/Money.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

class ReglasRetenciones;
class Registros;
namespace ArchivoCsv {
struct Linea;
}

// A line of the file that was not taken, with its number in the file and the reason.
struct LineaRechazada {
    int numero = 0;
    QString mensaje;
};

struct ResultadoImportacion {
    // Why the file as a whole could not be taken; empty when it was read.
    QString error;
    QVector<LineaRechazada> rechazadas;
    int agregadas = 0;
};

// The certificates that withholding and perception agents send as spreadsheets, saved as
// text with one certificate per line after a line of headings: kind, agent's CUIT, agent's
// name, certificate number, date and amount. Every line goes through the rules of the
// screen; either every certificate of the file is added, in one transaction, or none is and
// each refused line is told with its number.
class ImportacionRetenciones {
  public:
    static constexpr int kColumnas = 6;

    ImportacionRetenciones(const ReglasRetenciones& reglas, Registros& registros);

    ResultadoImportacion importarArchivo(const QString& ruta);
    ResultadoImportacion importar(const QByteArray& contenido);

    // The kind written in the file: "R", "Retención" or "2" a withholding; "P", "Percepción"
    // or "1" a perception (accents and case do not matter); 0 for anything else.
    static long tipoDe(const QString& texto);
    // An amount written with "," or "." as decimal mark; when both marks appear the last one
    // is the decimal mark, and a mark that appears more than once groups thousands.
    static std::optional<Money> importeDe(const QString& texto);

  private:
    // The certificate of one line, or the reason the line cannot be one.
    Fila filaDe(const ArchivoCsv::Linea& linea, QString& problema) const;

    const ReglasRetenciones& reglas_;
    Registros& registros_;
};
