#pragma once
// What the program's application object gets before the first window: the input rules of
// every box (entrada.h); buttons that act on their access key and on a screen reader's press
// as on a click, the box in hand left first (plataforma/gui/entrada/clic_equivalente.h); Tab that
// leaves a grid (tab_en_grillas.h); a wheel that changes only the control with the focus
// (rueda_con_foco.h); a box entered, whoever brings the focus, as Tab enters it
// (seleccion_al_entrar.h); text of locked boxes as readable as that of open ones; labels, combo
// boxes and buttons heard as they are seen (plataforma/gui/accesibilidad/interfaces_accesibles.h); and the
// standard dialogs of the toolkit (print, files) in Spanish.
class QApplication;

namespace ventanas {

void preparaAplicacion(QApplication &aplicacion);

// Loads the toolkit's own Spanish texts; false when they are not installed (the standard
// dialogs then stay in English).
bool cargaTraduccionesQt(QApplication &aplicacion);

} // namespace ventanas
