#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class ClsPrint;
class ClsSistema;

// Name and text of each formula a printed document receives, in the order they are passed.
using FormulasReporte = QVector<QPair<QString, QString>>;

// A working paper: its template ("\vp_dj.rpt", in the program's folder), its title, the
// formulas of its own, and the record selection of a paper that reads a table of its own.
// Without a selection the paper reads TablaReporte, which the caller fills just before.
struct PapelTrabajo {
    QString plantilla;
    QString titulo;
    FormulasReporte formulas;
    QString seleccion;
};

// "Periodo: 2024-03 - Original", or " - Rectificativa n", of the context's declaration.
QString TextoDJ(const ClsSistema& sistema);

// Starts the paper's job for the preview window: the template in the program's folder, the
// data database, the title and the main window's icon; then the formulas every paper
// carries (CuitKalp, DJ and the taxpayer's name, "NombreRazonSocial " with its trailing
// blank), then the paper's own.
void PrepararPapelTrabajo(ClsPrint& print, const ClsSistema& sistema, const PapelTrabajo& papel);

// Prints the paper in the preview window; a paper read from TablaReporte leaves it empty
// however the printing ended. False when the report engine failed: its message has been
// shown.
bool ImprimirPapelTrabajo(ClsSistema& sistema, const PapelTrabajo& papel);
