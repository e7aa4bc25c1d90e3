#pragma once
// A window destroyed while it is shown leaves the screen first thing: the destructor of its
// own class (the most derived one) begins with saleDePantalla(this).
//
// Left to Qt, the window is hidden only by ~QDialog or ~QWidget, once the members of its own
// class are gone: the box that had the focus loses it then, rewrites its text, and the
// window's handlers run on those destroyed members. No base class can hide it in time for
// the classes derived from it, since its destructor runs after theirs.
#include <QWidget>

namespace plataforma {

inline void saleDePantalla(QWidget *ventana) { ventana->hide(); }

} // namespace plataforma
