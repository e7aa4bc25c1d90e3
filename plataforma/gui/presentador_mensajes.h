#pragma once
// Draws the boxes of plataforma::Mensajes as modal message boxes over the active window.
#include "plataforma/mensajes.h"

#include <optional>

namespace plataforma {

// Draws the box and gives the button pressed; nothing without a display to draw on.
std::optional<Respuesta> dibujaCaja(const MensajeMostrado &m);

// From now on boxes are drawn on the display when there is one (a QApplication on a
// real window system); otherwise they still go to standard error.
void instalaPresentadorVentanas();

} // namespace plataforma
