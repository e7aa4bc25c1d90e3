#pragma once
// Help: F1 anywhere in the program opens the help file of the installation at the topic of
// the window in front (of the tab shown, in the declaration window), in the program's help
// viewer. A window's topic is its property "ayuda" when it sets one (the assistants, by the
// box they serve; the windows whose topic follows their mode), else the topic the map of
// formulario/logica/ayuda/temas_ayuda.h gives its design name and its tabs in sight.
class QWidget;

namespace ventanas {

// Installs the F1 key on the whole program (once; later calls change nothing).
void InstalaTeclaAyuda();

// The topic of a window (0: the contents of the help file).
int TemaDeVentana(const QWidget *ventana);

// Opens the help file at topic `tema` (0: its contents) beside `ventana`. A missing file is
// reported by its name.
void MuestraAyuda(int tema, QWidget *ventana);

} // namespace ventanas
