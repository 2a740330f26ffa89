/*
 * Each box kind fills in its icon, its title and whether it asks, then hands the box to the
 * subclass's presentar.
 */
#include "base/mensajes/clsMsgBox.h"

bool clsMsgBox::Acepta(const QString& mensaje) {
    return Pregunta(TituloAcepta, mensaje);
}

bool clsMsgBox::Pregunta(const QString& titulo, const QString& mensaje) {
    return presentar(Icono::Pregunta, titulo, mensaje, true);
}

bool clsMsgBox::Error(const QString& mensaje) {
    // presentar's answer is dropped here; only Acepta and Pregunta pass an answer on.
    presentar(Icono::Exclamacion, TituloError, mensaje, false);
    return false;
}

bool clsMsgBox::Informacion(const QString& mensaje) {
    presentar(Icono::Informacion, TituloInformacion, mensaje, false);
    return false;
}

void clsMsgBox::Plano(const QString& mensaje) {
    presentar(Icono::Ninguno, TituloPrograma, mensaje, false);
}

void clsMsgBox::Mostrar(Icono icono, const QString& titulo, const QString& mensaje) {
    presentar(icono, titulo, mensaje, false);
}
