#pragma once

#include "base/mensajes/screens/AbrirModal.h"
#include "submission/screens/frmGenerar.h"

#include <QDialog>

// Counts the destination windows a submission opens, closing each at once; any other modal
// window opens as usual. Undone by reemplazarAbridorModal({}).
inline void contarDestinos(int& destinos) {
    reemplazarAbridorModal([&destinos](QDialog& d) {
        if (qobject_cast<frmGenerar*>(&d) != nullptr) {
            ++destinos;
            return int(QDialog::Rejected);
        }
        return d.exec();
    });
}
