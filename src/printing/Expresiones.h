#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <stdexcept>

// What a template's texts and conditions refer to, written between braces:
//   {@Nombre}           a formula the program passes
//   {Columna}           a column of the current row ({Tabla.Columna} names the table too)
//   {suma(Columna)}     the sum of a column over the rows in scope
//   {!pagina} {!paginas} {!fecha} {!titulo} {!filas}
// A column or a sum may name its format after a colon: {C01:importe}.
struct Referencia {
    enum class Tipo { Formula, Columna, Suma, Especial };
    Tipo tipo = Tipo::Formula;
    QString nombre;
    QString tabla;
    QString formato;
    QString textoOriginal;
};

// A template text or condition that cannot be read; the reader adds the line.
class ErrorSintaxis : public std::runtime_error {
  public:
    explicit ErrorSintaxis(const QString& detalle)
        : std::runtime_error(detalle.toStdString()), detalle_(detalle) {}
    const QString& detalle() const { return detalle_; }

  private:
    QString detalle_;
};

// Where references get their values: the text to print, and the raw value a condition
// compares.
class FuenteValores {
  public:
    virtual ~FuenteValores() = default;
    virtual QString texto(const Referencia& ref) const = 0;
    virtual QVariant valor(const Referencia& ref) const = 0;
};

// A text with references: literal pieces and references in order. "{{" and "}}" stand for
// the braces themselves.
class TextoCompuesto {
  public:
    static TextoCompuesto leer(const QString& texto);

    QString evaluar(const FuenteValores& fuente) const;
    QVector<Referencia> referencias() const;
    bool soloLiteral() const;

  private:
    struct Pieza {
        QString literal;
        bool esReferencia = false;
        Referencia ref;
    };
    QVector<Pieza> piezas_;
};

// A condition: comparisons ("=", "<>", "<", ">", "<=", ">=") between references and literals
// ('texto', "texto" or numbers), joined by "y" (and) and "o" (or); "y" binds first. The empty
// condition always holds.
class Condicion {
  public:
    static Condicion leer(const QString& texto);

    bool vacia() const { return alternativas_.isEmpty(); }
    bool evaluar(const FuenteValores& fuente) const;
    QVector<Referencia> referencias() const;

  private:
    struct Operando {
        bool esReferencia = false;
        Referencia ref;
        QVariant literal;
    };
    enum class Operador { Igual, Distinto, Menor, Mayor, MenorIgual, MayorIgual };
    struct Comparacion {
        Operando izquierda;
        Operador operador = Operador::Igual;
        Operando derecha;
    };
    static QVariant valorDe(const Operando& op, const FuenteValores& fuente);
    static bool comparar(const QVariant& a, Operador op, const QVariant& b);

    QVector<QVector<Comparacion>> alternativas_;
};

// A formula's name as templates and the program compare it: without surrounding blanks and
// without regard to case.
QString claveFormula(const QString& nombre);
