#pragma once

#include "base/almacen/Sentencia.h"
#include "base/almacen/TipoCampo.h"

#include <QVariant>
#include <QVector>

class BaseDatos;
struct sqlite3_stmt;

// The rows of a query read one after the other straight from SQLite, each value by its
// position, for reading many rows without the per-row copies of QSqlQuery. Values come as
// the program reads them everywhere else: whole numbers as qlonglong, reals as double, texts
// as QString, NULL as a null text, blobs as bytes, and the columns declared as amounts as
// Money (BaseDatos::valorLeido). A failure throws ErrorBase as every statement does.
class LectorFilas {
  public:
    LectorFilas(const BaseDatos& base, const Sentencia& sentencia);
    ~LectorFilas();
    LectorFilas(const LectorFilas&) = delete;
    LectorFilas& operator=(const LectorFilas&) = delete;

    int columnas() const { return tipos_.size(); }
    // Moves to the next row; false after the last.
    bool siguiente();
    QVariant valor(int columna) const;

  private:
    [[noreturn]] void fallar(const QString& que) const;

    const BaseDatos& base_;
    sqlite3_stmt* sentencia_ = nullptr;
    QVector<TipoCampo> tipos_;
};
