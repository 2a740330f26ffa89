#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The values a job passes to its template's formulas travel, as in the engine the program
// was made for, as formula texts: Nombre='texto'. Quotes inside a value are protected by
// closing the literal and adding the quote through ToText: 'O'+ToText("'")+'Brien'.

// Protects the quotes of a value; the two steps go through the marker characters 0 and 1 so
// that the second does not touch what the first wrote.
QString ProtegerComillas(const QString& texto);

struct FormulaPasada {
    QString nombre;
    QString valor;
};

// Reads a formula text back into its name and value. The value is an expression of quoted
// literals ('...' or "...", a doubled quote standing for itself) joined with + and ToText(...);
// a value that is not such an expression (a quote nobody protected: 'O'Brien') is read as the
// text between its first and last quote. Throws ErrorImpresion 20515 for a text that is
// neither.
FormulaPasada LeerFormulaPasada(const QString& definicion);

// The selection formula of a job: comparisons of {Tabla.Columna} with a quoted text or a
// number, joined with "and". The values become bound values, never statement text.
struct CondicionSeleccion {
    QString tabla;
    QString columna;
    QString operador;  // =, <>, <, >, <=, >=
    QVariant valor;
};

// Throws ErrorImpresion 20515 for a formula it cannot read.
QVector<CondicionSeleccion> LeerSeleccion(const QString& formula);
