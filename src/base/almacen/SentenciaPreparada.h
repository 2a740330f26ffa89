#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class BaseDatos;

// A statement prepared once and run many times with other values, so a batch of writes does
// not parse the same text again for every row. The values are bound in their storage form;
// a failure throws ErrorBase as every statement does.
class SentenciaPreparada {
  public:
    SentenciaPreparada(BaseDatos& base, const QString& texto);

    // Runs the statement with one set of values, one per '?' in order.
    void ejecutar(const QVariantList& valores);

  private:
    BaseDatos& base_;
    QSqlQuery consulta_;
};
