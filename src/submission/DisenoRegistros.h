#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The record layouts of the submission files, written once as data: the generator fills a
// record from named values through them, and a reader splits a line back into its fields.

enum class FormaCampo {
    Numero,     // N: absolute value, zero-filled, cut to the width
    Texto,      // T: upper case, space-filled, cut to the width
    Fecha,      // D: "yyyymmdd", "00000000" before 1900 or when no date
    Marca,      // F: "1" true, "0" false or empty
    Signo,      // S: "1" when the amount it precedes is negative
    Cuit,       // C: the CUIT without "-", neither filled nor cut
    Constante,  // the literal itself
};

struct CampoRegistro {
    QString nombre;
    int posicion = 0;  // first character, from 1
    FormaCampo forma = FormaCampo::Texto;
    int ancho = 0;  // a CUIT's width is that of a complete one
    int decimales = 0;
    QString constante;  // the literal of a constant
    QString origen;     // the value it is made of, in lower case (a sign: its amount's)

    // The shape as the layouts print it: "N15.2", "T40", "D8", "F", "S", "C", "'019'".
    QString formato() const;
};

struct DisenoRegistro {
    QString nombre;  // the type, or the type and a word where two layouts share it
    QString tipo;    // the first two characters of its lines
    QString descripcion;
    long longitud = 0;
    long cantMinima = 0;
    long cantMaxima = -1;  // -1: no limit
    QVector<CampoRegistro> campos;

    const CampoRegistro* campo(const QString& nombre) const;
};

// The values a record is made of, by field name (case does not matter).
class ValoresRegistro {
  public:
    void poner(const QString& nombre, const QVariant& valor) { valores_[nombre.toLower()] = valor; }
    // The same with the name already in lower case (a query's columns, lowered once).
    void ponerClave(const QString& clave, const QVariant& valor) { valores_[clave] = valor; }
    QVariant valor(const QString& clave) const { return valores_.value(clave); }

  private:
    QHash<QString, QVariant> valores_;
};

namespace DisenosRegistro {

enum Id {
    Encabezado01,
    Generales02,
    PagoLocal02,
    Convenio03,
    Multa03,
    Socio04,
    Firmante05,
    Local06,
    Habilitacion07,
    Actividad08,
    Exencion09,
    OtroPago10,
    DeterminacionActividad11,
    DeterminacionLocal12,
    Retencion13,
    AjustesBase14,
    TotalesLiquidacion15,
    ActividadSELA16,
    LocalSELA17,
    TotalesSELA18,
    Domicilio20,
    ImpuestoLocal96,
    TotalPagar98,
};

const DisenoRegistro& diseno(Id id);
// Every layout, in the order of the identifiers.
const QVector<DisenoRegistro>& todos();

// The kinds of submission file, each with the layouts it registers.
enum class Clase { DeclaracionVoRT, DeclaracionSELA, Pago, Multa };
// The layouts a file of the kind registers, in the order they are written.
QVector<Id> deArchivo(Clase clase);

}  // namespace DisenosRegistro

// The record made of the values, as its line holds it (FormatoRegistro); a value missing
// counts as empty.
QString FormatearRegistro(const DisenoRegistro& diseno, const ValoresRegistro& valores);
// The text of each field of a line, by the layout's positions (short where the line is).
QStringList PartirRegistro(const DisenoRegistro& diseno, const QString& linea);
