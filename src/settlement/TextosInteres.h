#pragma once

#include <QString>

// How the screens that compute interest show it.
namespace TextosInteres {

// "Ningún día.", "Un día" or the number followed by " días".
QString TiempoTranscurrido(int dias);
// The coefficient written "###,###,###,###,##0.0000000" without its last character.
QString Tasa(double coeficiente);

}  // namespace TextosInteres
