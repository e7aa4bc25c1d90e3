#pragma once
// A button pressed without the mouse does what a click does. A click first gives the focus
// to the button (or to the first control around it that takes the focus on a click), so the
// box the user was in is left, with every rule that leaving it runs; only then does the
// button act, and only if it can still be clicked: enabled, shown, in a window that no
// modal window blocks, and with no modal window opened while the box was left (its message
// takes the click away).
//
// The ways in: a button's access key (Alt and the underlined letter, whose own handling
// would act without moving the focus) and every act of the accessibility interface (a screen
// reader's press, toggle, choice or text: acto_accesible.h).
#include <QObject>
#include <Qt>
#include <functional>

class QAbstractButton;
class QApplication;
class QWidget;

namespace plataforma {

// True when a modal window keeps input from the window of `control`.
bool bloqueadaPorModal(const QWidget *control);

// True when a hand could act on `control` now: enabled, shown, in a window that no modal
// window blocks.
bool admiteMano(const QWidget *control);

// Where the focus goes before an act: where a click on the control puts it, into the control
// itself (a box about to be typed into), or nowhere (the act is the focus move itself).
enum class FocoPrevio { ComoClic, AlControl, Ninguno };

// Moves the focus as `foco` says (the box in hand is left with every rule leaving it runs),
// then runs `acto` when the control still admits a hand and no modal window came up while
// the box was left. True when the act ran.
bool actuaComoMano(QWidget *control, FocoPrevio foco, Qt::FocusReason razon, const std::function<void()> &acto);

// Moves the focus as a click on `boton` does, then clicks it when it can still be clicked.
// True when the button acted.
bool pulsaComoClic(QAbstractButton *boton, Qt::FocusReason razon);

class FiltroTeclasAcceso : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// Installs the access-key route on the application (the windowed programs do, once, before
// their first window): every window then has it.
void instalaTeclasAccesoComoClic(QApplication &aplicacion);

} // namespace plataforma
