#pragma once

#include "determination/Actividades.h"
#include "determination/EdicionPorLocal.h"

#include <QHash>
#include <memory>

class CopiaEdicion;

// The general levy's determination, premises by premises: each activity's bases, rate,
// units, minimum type and adjustments and the premises' surcharges and minimum mark are
// typed; the other payments are edited in a copy stored together with the inputs.
//
// Inputs by name: of an activity "Ingreso", "IngresoExento" (Money or none), "CantUnidades"
// (whole units), "CodAlicuota", "CodMinTipo", "CodMinPorUni" (codes), "DifBase" (the twelve
// monthly differences, a list of Money); of the premises "PagaMinimo" (bool),
// "CodPublicidad", "CodMesasYSillas" (codes) and "OtrosPagos" (the copy was edited: no value).
class EdicionDeterminacion : public EdicionPorLocal {
  public:
    explicit EdicionDeterminacion(ClsSistema& sistema);
    ~EdicionDeterminacion() override;
    // The minimums' tables and the rates.
    void Preparar() override;

    // The engine with the premises loaded, to show its records.
    const Actividades& motor() const { return motor_; }
    // The copy of the premises' other payments while editing; none otherwise.
    CopiaEdicion* OtrosPagos() const { return otrosPagos_.get(); }
    // Whether the loaded premises declares its own income, so its activities' inputs open.
    bool DeclaraIngresos() const { return motor_.LocalDeclaraIngresos(); }

    int Filas() const override;
    QStringList TextosFila(int fila) const override;
    // Inputs, what opens to typing and the checks before storing.
    bool Cambiar(int fila, const QString& entrada, const QVariant& valor) override;
    bool Habilitada(int fila, const QString& entrada) override;
    Problema Validar() override;
    // Printing: the plain or detailed paper; leaving: the advertising rule.
    QString PreguntaDetalle() const override;
    PapelTrabajo Papel(bool detalle, const QString& LocalDescripcion) override;
    Validacion Salida() override;

  protected:
    bool cargar(const LocalDeclaracion& local) override;
    void comenzar() override;
    void guardar() override;
    void guardado() override;
    void descartar() override;

  private:
    Actividades motor_;
    std::unique_ptr<CopiaEdicion> otrosPagos_;
    // The rate of each rate code valid in the declared period.
    QHash<int, double> alicuotas_;
};
