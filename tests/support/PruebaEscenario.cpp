/*
 * Sets up each test's scenario: conventions and a fixed clock once per run, then a fresh scenario
 * on its determined declaration whose recorder takes the controls' messages.
 */
#include "PruebaEscenario.h"

#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"

void PruebaEscenario::initTestCase() {
    Convenciones::instalar();
    Reloj::fijar(QDateTime(QDate(2024, 5, 20), QTime(9, 30)));
}

void PruebaEscenario::cleanupTestCase() {
    Reloj::liberar();
}

void PruebaEscenario::init() {
    e_ = std::make_unique<Escenario>();
    e_->usarDeclaracion(e_->CodDJDeterminada());
    usarMensajesControles(&e_->mensajes());
}

void PruebaEscenario::cleanup() {
    // Teardown undoes setup before destroying the scenario, so controls never report into a freed
    // recorder.
    reemplazarAbridorModal({});
    usarMensajesControles(nullptr);
    e_.reset();
}
