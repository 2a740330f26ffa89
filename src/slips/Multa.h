#pragma once

#include "base/registros/DescripcionTabla.h"
#include "base/valores/Money.h"
#include "slips/LineaBarras.h"
#include "slips/Volante.h"
#include "submission/GeneradorRegistros.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

class BaseDatos;
class ClsSistema;

// A fine of either levy as the fines screen holds it, stored or being typed: what it is
// worth with its interest, its form number and codes, its slip and its submission data.
class Multa {
  public:
    static constexpr long kVoRT = 1;
    static constexpr long kSeLA = 2;
    // Multa Formal Imputada: due on the day it is paid.
    static constexpr long kMFI = 4;

    // The levies and the fine types offered, as (code, text).
    static const QVector<QPair<long, QString>>& Tributos();
    static const QVector<QPair<long, QString>>& TiposMulta();
    static QString TextoTributo(long codigo);
    static QString TextoTipoMulta(long codigo);

    // The fine's values under the columns of VolMultas (NroCuenta the two boxes joined).
    static Multa DeFila(const Fila& fila);

    QString Cuenta7;
    QString Cuenta2;
    long TipoImpuesto = 0;
    long TipoMulta = 0;
    QString Periodo;  // yyyymm as typed
    QString Referencia;
    std::optional<QDate> FechaVencimiento;
    std::optional<QDate> FechaPago;
    Money Monto;

    // A fine of type MFI takes the payment date as its due date.
    bool VencimientoEsPago() const { return TipoMulta == kMFI; }
    void AplicarMFI();

    // The interest for late payment, from both dates (none without both).
    struct Interes {
        int Dias = 0;
        double Coeficiente = 0;
        Money Monto;
        Money Total;
        bool calculado = false;
        QString TextoDias() const;
        QString TextoTasa() const;
    };
    Interes CalcularInteres(const BaseDatos& base) const;
    // The interest of another amount at a coefficient already shown.
    static Interes ConCoeficiente(Money monto, int dias, double coeficiente);

    // 6053 for the general levy, 6061 for the tourism levy.
    long NroFormulario() const;
    // The levy code of the amount (1) and of the interest (2).
    QString Impuesto(int n) const;
    QString NroMagico(const ClsSistema& sistema) const;
    LineaBarras Barras(const ClsSistema& sistema, const Interes& interes) const;
    // The slip "\f_multa.rpt" with its formulas.
    Volante VolanteMulta(const ClsSistema& sistema, const Interes& interes) const;
    // What the submission file carries of the fine.
    DatosMulta Datos(const ClsSistema& sistema, const Interes& interes) const;
};
