#pragma once

#include <QString>
#include <stdexcept>

// A failure that ends the operation under way. Its description is fit for the user: the
// handler of the action that started the operation shows it (AccionProtegida).
class ErrorOperacion : public std::runtime_error {
  public:
    explicit ErrorOperacion(const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), descripcion_(descripcion) {}
    const QString& descripcion() const { return descripcion_; }

  private:
    QString descripcion_;
};
