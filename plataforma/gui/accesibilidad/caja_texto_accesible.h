#pragma once
// How a screen reader sees and edits a text box: its text as the value, its characters,
// cursor and selection, and the edits (set the value, insert, delete, replace). Every edit
// is typed into the box key by key (escritura_por_teclas.h), after the box takes the focus
// as a user's box does: the box's key rules and change handling hold for it, and a box that
// takes no text (hidden, disabled, read-only, under a modal window) is left as it is.
class QAccessibleInterface;
class QLineEdit;

namespace plataforma {

QAccessibleInterface *CreaCajaTextoAccesible(QLineEdit *caja);

} // namespace plataforma
