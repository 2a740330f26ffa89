#pragma once

#include "base/valores/ErrorOperacion.h"

// A storage failure. It ends the operation under way and reaches the handler of the
// caller that started it, which tells the user.
class ErrorBase : public ErrorOperacion {
  public:
    using ErrorOperacion::ErrorOperacion;
};
