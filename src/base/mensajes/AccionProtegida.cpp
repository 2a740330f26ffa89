/*
 * Three helpers for the actions a screen runs. AccionProtegida turns any exception into an error
 * box and a false answer. SalidaPermitida runs cancel-then-leave inside it. DescartaCambios asks
 * before dropping typed work.
 */
#include "base/mensajes/AccionProtegida.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/valores/ErrorOperacion.h"

bool AccionProtegida(clsMsgBox& mensajes, const std::function<void()>& accion) {
    try {
        accion();
        return true;
    } catch (const ErrorOperacion& e) {
        mensajes.Error(e.descripcion());
    } catch (const std::exception& e) {
        // Any other failure ends the action the same way; the event loop never sees it.
        mensajes.Error(QString::fromUtf8(e.what()));
    } catch (...) {
        mensajes.Error(QStringLiteral("Se produjo un error inesperado."));
    }
    return false;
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

bool DescartaCambios(clsMsgBox& mensajes, bool hayCambios) {
    // With no changes the question is never shown and the answer is true.
    return !hayCambios || mensajes.Acepta(QStringLiteral("¿Descarta los cambios?"));
}
