#pragma once
// Text that reaches an input box by another way than plain key presses: the commit of an
// input method (dead keys and Compose sequences arrive so), a screen reader or a dictation
// tool that sets, inserts, replaces or deletes text. It enters the box key by key, as if
// typed: each character meets the box's key rules exactly as the same key typed (refused,
// passed, upper-cased, opening the box's window), and the box's change handling runs as for
// typed keys. A box that takes no text this way (hidden, disabled, read-only, in a window
// that a modal window blocks) is left as it is.
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace plataforma {

// The box takes text by these ways: shown, enabled, not read-only, not blocked by a modal
// window.
bool TomaTextoAjeno(const QWidget *caja);

// Types `texto` into the box at its cursor (over its selection, as typing does): Enter, Tab
// and Backspace as their keys, every other character as the key that types it. The typing
// stops when a key takes the focus out of the box, opens a window, or leaves the box unable
// to take text.
void EscribePorTeclas(QWidget *caja, const QString &texto);

// Replaces the characters from `desde` up to `hasta` (not included) of the box's text with
// `texto`, as a user who selects them and types it; with nothing to type, Backspace deletes
// them.
void ReemplazaPorTeclas(QLineEdit *caja, int desde, int hasta, const QString &texto);

// The commit of an input method: `texto` replaces `largo` characters from `inicio`
// (relative to the cursor), or goes at the cursor when both are 0.
void EscribeComposicion(QWidget *caja, const QString &texto, int inicio, int largo);

// While a text that arrived at once is being typed into `caja`: what the box held before
// it began.
std::optional<QString> TextoAntesDeEscribir(const QWidget *caja);

// The box refuses the rest of the text being typed into it (a rule that judges the whole
// text, such as a length): no further character of it is typed.
void CortaEscritura(QWidget *caja);

} // namespace plataforma
