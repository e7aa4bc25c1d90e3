#pragma once
// How a screen reader sees the controls of every window:
// - an option button or a check box pressed or toggled through the accessibility interface
//   reacts as to a click;
// - a label is heard by the text it shows, and an empty one is heard as empty (never as the
//   title of the frame around it);
// - a combo box is heard by its name (its label) and gives the item chosen, as it is shown,
//   as its value.
namespace plataforma {

// Installs these interfaces for every control created afterwards; once per application.
void instalaInterfacesAccesibles();

} // namespace plataforma
