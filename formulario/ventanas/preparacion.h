#pragma once
// What the program's application object gets before the first window: the input rules of
// every box (entrada.h), text of locked boxes as readable as that of open ones, option
// buttons that react alike to a click and to the accessibility interface, labels and combo
// boxes heard as they are seen (plataforma/gui/interfaces_accesibles.h), and the
// standard dialogs of the toolkit (print, files) in Spanish.
class QApplication;

namespace ventanas {

void preparaAplicacion(QApplication &aplicacion);

// Loads the toolkit's own Spanish texts; false when they are not installed (the standard
// dialogs then stay in English).
bool cargaTraduccionesQt(QApplication &aplicacion);

} // namespace ventanas
