#pragma once
// Boxes whose whole text is selected when they get the focus, so that what is typed next
// replaces it: the selection is the same however the focus comes, by Tab or by a click.
// A press that gives such a box the focus selects its text as Tab does, and that press, with
// the drag and the release that follow it, leaves the selection as it is. A click into the
// box once it has the focus places the cursor as in any box.
class QLineEdit;

namespace ventanas {

void SeleccionaAlEntrar(QLineEdit *caja);

} // namespace ventanas
