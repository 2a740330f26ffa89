#pragma once

#include <QString>
#include <optional>

// A taxpayer as the host database keeps it, with its address.
struct ContribuyenteKalp {
    QString Cuit;
    QString Descrip;
    long TipoPersona = 0;  // as DatosKalp codes it: 0 physical, 1 legal person
    long FormaJuridica = 0;
    QString Calle;
    QString nro;
    QString piso;
    QString dtoofLoc;
    QString Barrio;
    QString Localidad;
    QString codPostal;
};

// Writes the host's taxpayer database "Zert.mdb" (tables Contribs and domicilio), creating
// it when missing. A CUIT already registered is updated. Gives the host's taxpayer number;
// throws ErrorBase naming the file on failure.
namespace RegistroKalp {

long registrar(const QString& rutaBase, const ContribuyenteKalp& contribuyente);

// The host's person type of a word ("fisica", "juridica", with or without accent, in any
// case) or of the host's own number ("0", "1"); none for anything else.
std::optional<long> tipoPersona(const QString& texto);

}  // namespace RegistroKalp
