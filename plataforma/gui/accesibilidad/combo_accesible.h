#pragma once
// How a screen reader hears a combo box: by its label, then the item chosen, as the combo
// shows it. Screen readers take the item chosen from the name of a combo box and its label
// from the controls that label it; so the name is the item chosen, and the name the combo
// box was given (its label's text, or "Casilla NNN") labels it, together with the labels
// and the frame the window puts around it. Its design name stays its description.
class QAccessibleInterface;
class QComboBox;

namespace plataforma {

QAccessibleInterface *creaComboAccesible(QComboBox *combo);

} // namespace plataforma
