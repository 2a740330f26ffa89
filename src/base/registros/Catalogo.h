#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class ClsSistema;

// A reference table's rows valid in the context's period (every row outside a declaration),
// by description, read once: what a code field's drop-down offers and how a list names the
// code of a row.
class Catalogo {
  public:
    struct Entrada {
        QString codigo;
        QString descripcion;
    };

    // tabla and columnaCodigo are names from the program's text.
    Catalogo(const ClsSistema& sistema, QString tabla, QString columnaCodigo);

    const QString& tabla() const { return tabla_; }
    const QString& columnaCodigo() const { return columnaCodigo_; }
    const QVector<Entrada>& entradas() const { return entradas_; }
    // The description the drop-down shows for a code; the empty text when the period's
    // catalogue lacks it.
    QString descripcion(const QString& codigo) const;
    // The code whose digits make that number: a code typed as a number has lost its leading
    // zeros. The empty text when the period's catalogue has none.
    QString codigoDeNumero(qint64 numero) const;

  private:
    QString tabla_;
    QString columnaCodigo_;
    QVector<Entrada> entradas_;
    QHash<QString, int> posicion_;  // the first entry of each code
};
