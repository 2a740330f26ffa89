#pragma once

#include "submission/DisenoRegistros.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Reads a submission file as the tax office receives it (the plain records, with or without
// the CD header line, or the internet file in base64) and tells what it holds: each record
// with its fields by name, and every check that fails, by line, record type and field.
namespace InspeccionArchivo {

struct Resultado {
    bool legible = false;      // false: damaged or not a submission file (see motivo)
    QString motivo;            // why it cannot be read
    bool base64 = false;       // it came as an internet file
    bool conCabecera = false;  // it starts with the CD header line
    std::optional<DisenosRegistro::Clase> clase;
    QStringList registros;  // each record and its fields, as listed to the user
    QStringList problemas;  // each failed check, explained
    QString verificacion;   // the verdict of the writer's own record check, empty when it passes
};

// Larger inputs are refused as no submission file.
constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;

Resultado Inspeccionar(const QByteArray& bytes);
// The kind's name as listed ("declaración VoRT", ...).
QString NombreClase(DisenosRegistro::Clase clase);

}  // namespace InspeccionArchivo
