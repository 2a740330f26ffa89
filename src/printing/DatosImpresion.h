#pragma once

#include <QIcon>
#include <QString>

// What every print job takes from the run rather than from the declaration: the program's
// folder, where the templates lie; the taxpayer's name as the host application gives it;
// and the main window's icon, which the preview window wears. Start-up sets them once.
struct DatosImpresion {
    QString carpetaPrograma;
    QString NombreRazonSocial;
    QIcon icono;
};

void usarDatosImpresion(const DatosImpresion& datos);
const DatosImpresion& datosImpresion();
