#pragma once

#include <QString>

// The storage types of the program's tables. Their names are those of the schema
// description; each is declared in SQLite under a type name that keeps it recognisable.
enum class TipoCampo { Texto, Double, Long, Integer, Fecha, Moneda, SiNo, Desconocido };

struct DefinicionTipo {
    TipoCampo tipo = TipoCampo::Desconocido;
    int largo = 0;  // only for Texto
};

// "TEXTO", "DOUBLE", "LONG", "INTEGER", "DATETIME", "CURRENCY", "BOOLEAN" (any case).
TipoCampo tipoDesdeNombre(const QString& nombre);
QString nombreDeTipo(TipoCampo tipo);

// The declared SQLite type: "TEXT(50)", "DOUBLE", "INTEGER", "SMALLINT", "DATETIME",
// "CURRENCY", "BOOLEAN"; Desconocido gives the empty text (a column without a type).
QString tipoDeclarado(const DefinicionTipo& def);
// Reads a declared type back; also accepts the engine's older spellings (LONG, DATE, LOGICAL).
DefinicionTipo tipoDesdeDeclarado(const QString& declarado);

bool esNumerico(TipoCampo tipo);
