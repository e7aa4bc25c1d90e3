#pragma once
// How a screen reader sees the controls of every window:
// - whatever it does to a control is a hand's act, taken right after its call returns and
//   only where a hand could act (acto_accesible.h);
// - a button, a check box or an option button pressed or toggled through the accessibility
//   interface reacts as to a click (boton_accesible.h);
// - a label is heard by the text it shows, and an empty one is heard as empty (never as the
//   title of the frame around it);
// - a combo box is heard by its label and the item chosen, as it is shown (combo_accesible.h);
// - grids, lists and trees show a screen reader the rows, columns and items on show, as they
//   are shown (vista_accesible.h);
// - a hidden tab is neither showing nor chosen through the interface (pestanas_accesibles.h);
// - every other control keeps the toolkit's description, its acts guarded as above
//   (interfaz_resguardada.h).
namespace plataforma {

// Installs these interfaces for every control created afterwards; once per application.
void instalaInterfacesAccesibles();

} // namespace plataforma
