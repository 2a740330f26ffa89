/*
 * Frames screen tests: conventions and a fixed clock per run, then a fresh database per test.
 */
#include "PruebaPantalla.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"

void PruebaPantalla::initTestCase() {
    Convenciones::instalar();
    Reloj::fijar(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
}

void PruebaPantalla::init() {
    p_ = std::make_unique<BaseDePrueba>();
    usarMensajesControles(&p_->mensajes());
    // The test class's preparation runs with the recorder already attached, so its messages are
    // recorded too.
    prepararBase();
}

void PruebaPantalla::cleanup() {
    reemplazarAbridorModal({});
    usarMensajesControles(nullptr);
    p_.reset();
}
