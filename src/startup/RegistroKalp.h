#pragma once

#include <QString>

// A taxpayer as the host database keeps it, with its address.
struct ContribuyenteKalp {
    QString Cuit;
    QString Descrip;
    long TipoPersona = 0;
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

}  // namespace RegistroKalp
