#pragma once

#include <QString>
#include <stdexcept>

// A storage failure. It ends the operation under way and reaches the handler of the
// caller that started it, which tells the user.
class ErrorBase : public std::runtime_error {
  public:
    explicit ErrorBase(const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), descripcion_(descripcion) {}
    const QString& descripcion() const { return descripcion_; }

  private:
    QString descripcion_;
};
