#pragma once
// Entering an input box, in every window: a box is entered once each time the focus arrives
// in it, whoever moves it there (the window opening, Tab, an access key, a click from another
// control, the program). Entering selects what the box shows, as Tab does, so that what is
// typed next replaces it; a masked box (a date, a period) gets its cursor at its first place
// instead, as Tab leaves it.
// - The box's own handling of the focus (the text it shows while focused) comes first; the
//   selection is made on what the box shows then.
// - A click from another control enters the box: its press, with the drag and the release
//   that follow, selects and leaves the selection as it is.
// - When the focus arrived without the user's hand (the window opening, the program), the
//   user's first click into the box is still the entrance and selects; a key typed in the box
//   first ends that. Any later click places the cursor, as in any box.
// - The focus coming back to the box it never left inside its window (another window or a
//   menu was in front) is no arrival: the box is left as it was, its selection or cursor
//   where they were, though the box rewrote its text on the way out and back.
class QApplication;

namespace ventanas {

// Installs the rule on the application (preparaAplicacion does, once, after the other input
// filters, so that it sees a box's arrival first and the others see it once).
void instalaSeleccionAlEntrar(QApplication &aplicacion);

} // namespace ventanas
