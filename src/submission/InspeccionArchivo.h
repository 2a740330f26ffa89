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
    bool cifrado = false;      // a sealed CD file, opened with the secret key
    bool sellado = false;      // a sealed CD file, whether it could be opened or not
    std::optional<DisenosRegistro::Clase> clase;
    QStringList registros;  // each record and its fields, as listed to the user
    QStringList problemas;  // each failed check, explained
    QString verificacion;   // the verdict of the writer's own record check, empty when it passes
};

// Larger inputs are refused as no submission file.
constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;

Resultado Inspeccionar(const QByteArray& bytes);
// What opens a sealed CD file: the sealing tool (absolute path) and the secret key file.
struct ClaveCD {
    QString programa;
    QString secreta;
};

// The file at ruta; one that cannot be opened or is too large is not legible, with the
// reason naming it. A sealed CD file is opened with clave, or told to need it.
Resultado InspeccionarArchivo(const QString& ruta, const ClaveCD& clave = {});
// Legible, and every check passes.
bool Aprobado(const Resultado& r);
// What the inspector shows: the kind of file, each record field by field (with
// conRegistros), the writer's own verdict and every problem; for an unreadable file, why.
QString Informe(const Resultado& r, const QString& ruta, bool conRegistros);
// The kind's name as listed ("declaración VoRT", ...).
QString NombreClase(DisenosRegistro::Clase clase);

}  // namespace InspeccionArchivo
