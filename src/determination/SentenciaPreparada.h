#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

class BaseDatos;

// A statement written by the program, prepared on its first run and run again with other
// values: a pass over every premises writes its rows without preparing each statement anew.
// Values are bound in their storage form; failures throw ErrorBase.
class SentenciaPreparada {
  public:
    SentenciaPreparada(const BaseDatos& base, QString texto);

    // Runs it with these values; gives the number of rows it changed.
    int ejecutar(const QVariantList& valores);

  private:
    const BaseDatos& base_;
    QString texto_;
    QSqlQuery consulta_;
    bool preparada_ = false;
};

// Writes one row of a table by its key: edits the row when it exists, else adds it.
class EscrituraFila {
  public:
    EscrituraFila(const BaseDatos& base, const QString& tabla, const QStringList& claves,
                  const QStringList& columnas);

    void escribir(const QVariantList& valoresClave, const QVariantList& valores);

  private:
    SentenciaPreparada actualizar_;
    SentenciaPreparada agregar_;
};
