#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class BaseDatos;

// A statement written by the program, prepared on its first run and run again with other
// values, so a batch of writes does not parse the same text again for every row. Values are
// bound in their storage form; a failure throws ErrorBase as every statement does.
class SentenciaPreparada {
  public:
    SentenciaPreparada(const BaseDatos& base, QString texto);

    // Runs it with one set of values, one per '?' in order; gives the number of rows it changed.
    int ejecutar(const QVariantList& valores);

  private:
    const BaseDatos& base_;
    QString texto_;
    QSqlQuery consulta_;
    bool preparada_ = false;
};
