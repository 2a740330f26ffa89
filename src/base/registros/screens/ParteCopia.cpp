/*
 * Keeps the dependent rows of the row being edited in an editing copy through the screen's steps.
 * mostrar drops any copy and shows the stored count, editar opens a fresh copy, and completar
 * reports the copy's count to the validation. guardar settles the copy under the row's code and
 * cancelar discards it.
 */
#include "base/registros/screens/ParteCopia.h"

#include <QLabel>

ParteCopia::ParteCopia(ClsSistema& sistema, Descripcion descripcion, QLabel* cuenta)
    : sistema_(sistema), d_(std::move(descripcion)), cuenta_(cuenta) {}

void ParteCopia::mostrarCuenta(long cantidad) {
    if (cuenta_ != nullptr) {
        cuenta_->setText(QString::number(cantidad));
    }
}

void ParteCopia::recontar() {
    if (copia_) {
        mostrarCuenta(copia_->cantidad());
    }
}

void ParteCopia::mostrar(std::optional<long> codigo) {
    // Browsing: no edit is under way, so no copy is left.
    copia_.reset();
    mostrado_ = codigo;
    if (cuenta_ != nullptr) {
        // With no shown code the owner is built from code 0, so a new row's defaults count the
        // rows stored under that code.
        mostrarCuenta(CopiaEdicion::filasDe(sistema_, d_.tabla, d_.dueño(codigo.value_or(0))));
    }
}

void ParteCopia::editar(bool nuevo) {
    copia_.reset();
    std::optional<Fila> origen;
    if (!nuevo && mostrado_) {
        origen = d_.dueño(*mostrado_);
    }
    copia_ = std::make_unique<CopiaEdicion>(sistema_, d_.tabla, d_.marcador(), origen);
    recontar();
}

void ParteCopia::completar(Fila& fila) const {
    fila.insert(d_.campo, qlonglong(copia_ ? copia_->cantidad() : 0));
}

void ParteCopia::guardar(long codigo, bool) {
    if (!copia_) {
        return;
    }
    // An unset conserva keeps the rows. When it returns false, the copy is emptied first so the
    // row is stored with none.
    if (d_.conserva && !d_.conserva()) {
        copia_->vaciar();
    }
    copia_->asentar(d_.dueño(codigo));
}

void ParteCopia::cancelar() {
    if (copia_) {
        copia_->descartar();
    }
    copia_.reset();
}
