#include "base/mensajes/AccionProtegida.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/valores/ErrorOperacion.h"

bool AccionProtegida(clsMsgBox& mensajes, const std::function<void()>& accion) {
    try {
        accion();
        return true;
    } catch (const ErrorOperacion& e) {
        mensajes.Error(e.descripcion());
        return false;
    }
}

bool SalidaPermitida(clsMsgBox& mensajes, bool editando, const std::function<void()>& cancelar,
                     const std::function<bool()>& salir) {
    bool permitida = false;
    AccionProtegida(mensajes, [&] {
        if (editando) {
            cancelar();
        }
        permitida = salir();
    });
    return permitida;
}
