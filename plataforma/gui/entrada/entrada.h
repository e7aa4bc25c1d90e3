#pragma once
// Behaviour shared by the input boxes of every window of the program:
// - pasting is refused inside the program (Ctrl+V, Shift+Insert and the other paste
//   keys, the context menu's paste entry, the middle mouse button, dropping text); the
//   system clipboard is left as it is;
// - Enter moves to the next control in the windows that ask for it (EnviaTab);
// - typed letters are upper-cased in the boxes where names are typed;
// - Enter on a focused command button presses it, as Space does;
// - a character that Windows-1252 cannot hold (the files of the program are written in it)
//   is refused at the keyboard, as any other refused key;
// - a masked box (a date, a period) takes only the digits 0-9 at its digit places: another
//   character counted as a number ("½", "²", another script's digit) is refused as well;
// - the text an input method gives (the letters of dead keys and Compose sequences) is
//   typed into the box key by key, so that it meets the box's key rules as typed keys do.
#include <QObject>

class QApplication;
class QLineEdit;
class QMenu;
class QWidget;

namespace plataforma {

class FiltroEntrada : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// Installs the filter on the application once (every window then has it).
void instalaFiltroEntrada(QApplication &aplicacion);

// The context menu of an input box: undo, redo, cut, copy and select all; no paste
// (owned by the box; nullptr for a widget that is no text box).
QMenu *menuSinPegar(QWidget *caja);

// Sends one Tab key press to the focused control when the text is "TAB".
void EnviaTab(const QString &texto);

// From now on Enter in an input box of this window (text boxes, combo boxes) moves to
// the next control, as typing Tab would.
void activaEnterComoTab(QWidget *ventana);

// This box handles Enter itself (a check before moving on): the window's Enter-as-Tab
// leaves it alone.
void ReservaEnter(QWidget *caja);

// Typed or set letters of this box are upper-cased.
void activaMayusculas(QLineEdit *caja);

} // namespace plataforma
