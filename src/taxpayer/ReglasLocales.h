#pragma once

#include "base/registros/ReglasRegistro.h"

// The taxpayer's premises in the context: account, dates, staff, trade name, address,
// tourism-levy data and enabled trades. Deleting a premises takes with it every row that
// hangs from it, its determination of both levies included.
class ReglasLocales : public ReglasRegistro {
  public:
    // Owner kind of the premises' addresses.
    static constexpr long kDueñoLocal = 4;
    // Fields the validation sees beyond the table's columns.
    static inline const QString kCampoDomicilio = QStringLiteral("Domicilio");
    static inline const QString kCampoHabilitaciones = QStringLiteral("Habilitaciones");

    using ReglasRegistro::ReglasRegistro;

    DescripcionTabla descripcion() const override;
    void completar(Fila& fila) const override;
    Validacion validar(const Fila& fila, std::optional<long> codigo) const override;
    QString confirmacionEliminar() const override;
    QString confirmacionEliminarTodos() const override;
    QString avisoAlSalir() const override;
    // Whether a premises of the context centralises the income.
    void alSalir() override;
    bool bloqueada() const override;

    static bool hayLocales(const ClsSistema& sistema);

  private:
    long contar(const Sentencia& condicion, std::optional<long> excepto) const;
};
