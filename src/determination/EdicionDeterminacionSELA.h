#pragma once

#include "determination/ActividadesSELA.h"
#include "determination/EdicionPorLocal.h"

// The tourism levy's determination of the premises registered for it: the scope of each
// activity and the premises' payments on account are typed; the base is the income declared
// for the general levy.
//
// Inputs by name: of an activity "CodAlcanceSELA" (a code); of the premises "PagosACuenta"
// (Money or none).
class EdicionDeterminacionSELA : public EdicionPorLocal {
  public:
    explicit EdicionDeterminacionSELA(ClsSistema& sistema);
    ~EdicionDeterminacionSELA() override;

    // The engine with the premises loaded, to show its records.
    const ActividadesSELA& motor() const { return motor_; }

    void Preparar() override;
    int Filas() const override;
    QStringList TextosFila(int fila) const override;
    bool Cambiar(int fila, const QString& entrada, const QVariant& valor) override;
    bool Habilitada(int fila, const QString& entrada) override;
    Problema Validar() override;
    PapelTrabajo Papel(bool detalle, const QString& LocalDescripcion) override;

  protected:
    bool cargar(const LocalDeclaracion& local) override;
    void guardar() override;

  private:
    ActividadesSELA motor_;
};
