#pragma once

#include "base/valores/Money.h"
#include "determination/Actividades.h"
#include "determination/ActividadesSELA.h"

#include <QString>
#include <QVector>
#include <array>

// What a settlement hands to the submission file, as plain values taken while each premises
// is determined; the file writer lays them out. NroCuenta is the account without the slash.

// An activity's determination (record 11).
struct RegistroActividad {
    QString NroCuenta;
    DeterminacionActividad Actividad;
};

// An activity's monthly base adjustments, January to December (record 14).
struct RegistroAjustes {
    QString NroCuenta;
    QString CodActividad;
    std::array<Money, 12> DifBase{};
};

// A premises' determination and whether it pays in the settlement (record 12).
struct RegistroLocal {
    QString NroCuenta;
    DeterminacionLocal Local;
    bool LocalCentraliza = false;
    bool Paga = false;
};

// A tourism activity's determination (record 16).
struct RegistroActividadSELA {
    QString NroCuenta;
    DeterminacionActividadSELA Actividad;
};

// A tourism premises' balance and whether it pays (record 17).
struct RegistroLocalSELA {
    QString NroCuenta;
    Money SaldoLocal;
    bool Paga = false;
};

// One premises' share of a settlement (records 02 and 96).
struct LineaPagoLocal {
    QString NroCuenta;
    Money FavorRentas;
    Money Interes;
    int TipoForm = 0;
};

// The collections a settlement fills while it determines its premises, when asked: the
// general levy's records 11, 12 and 14 or the tourism levy's 16 and 17; and the per-premises
// lines of DistribuirImportesPorLocal.
struct RegistrosInterfaz {
    QVector<RegistroActividad> cDeclaAct;
    QVector<RegistroLocal> cDeclaActTot;
    QVector<RegistroAjustes> cDeclaActAju;
    QVector<RegistroActividadSELA> cDeclaActSeLa;
    QVector<RegistroLocalSELA> cDeclaActSeLaTot;
    QVector<LineaPagoLocal> cDeclaActTot3;

    // Every collection but the payment lines.
    void VaciarDeterminacion() { *this = RegistrosInterfaz{{}, {}, {}, {}, {}, cDeclaActTot3}; }
};
