#pragma once
// The visible top-level windows of the desktop (X display), with their captions.
// Under a window manager the captions are those of the client windows, not of the
// frames the manager wraps them in.
#include <QString>
#include <QStringList>

namespace plataforma {

// Captions of the visible top-level windows of the display named by DISPLAY, in the
// order the display lists them. A window counts as visible when it is mapped and
// viewable, or when the window manager keeps it minimised (iconic). Empty when there
// is no display.
QStringList titulosVentanasVisibles();

// True when a visible top-level window has exactly this caption (case, accents and
// blanks included). False without a display.
bool existeVentanaVisible(const QString &titulo);

} // namespace plataforma
