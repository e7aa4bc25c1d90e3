#pragma once
// Entering an input box, in every window.
// - An amount box (marked with seleccionaAlEntrar; so is the order number, whose "0" is
//   replaced) is entered once each time the focus arrives in it, whoever moves it there (the
//   window opening, Tab, an access key, a click from another control, the program):
//   entering selects what the box shows, so that what is typed next replaces it. A click
//   from another control enters the box: its press, with the drag and the release that
//   follow, selects and leaves the selection as it is. When the focus arrived without the
//   user's hand (the window opening, the program), the user's first click into the box is
//   still the entrance and selects; a key typed in the box first ends that. Any later click
//   places the cursor, as in any box.
// - A masked box (a date, a period) gets its cursor at its first place when the focus
//   arrives. A click puts the cursor where it lands, except past a place still blank: then
//   the cursor goes to the first blank place, where the digits typed next belong (so a
//   click into an empty date starts at its day).
// - Any other box behaves as the desktop's text boxes do: Tab and an access key select its
//   text, a click puts the cursor where it lands.
// - The box's own handling of the focus (the text it shows while focused) comes first; the
//   selection or the cursor is set on what the box shows then.
// - The focus coming back to the box it never left inside its window (another window or a
//   menu was in front) is no arrival: the box is left as it was, its selection or cursor
//   where they were, though the box rewrote its text on the way out and back.
class QApplication;
class QLineEdit;

namespace plataforma {

// Installs the rule on the application (preparaAplicacion does, once, after the other input
// filters, so that it sees a box's arrival first and the others see it once).
void instalaSeleccionAlEntrar(QApplication &aplicacion);

// Marks a box whose whole text is selected each time the focus arrives in it.
void seleccionaAlEntrar(QLineEdit *caja);

} // namespace plataforma
