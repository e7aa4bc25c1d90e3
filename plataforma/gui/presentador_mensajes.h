#pragma once
// Draws the boxes of plataforma::Mensajes as modal message boxes over the active window.
namespace plataforma {

// From now on boxes are drawn on the display when there is one (a QApplication on a
// real window system); otherwise they still go to standard error.
void instalaPresentadorVentanas();

} // namespace plataforma
