#pragma once
// A button pressed without the mouse does what a click does. A click first gives the focus
// to the button (or to the first control around it that takes the focus on a click), so the
// box the user was in is left, with every rule that leaving it runs; only then does the
// button act, and only if it can still be clicked: enabled, shown, in a window that no
// modal window blocks, and with no modal window opened while the box was left (its message
// takes the click away).
//
// The ways in: a button's access key (Alt and the underlined letter, whose own handling
// would act without moving the focus) and the press of the accessibility interface (a screen
// reader's "press").
#include <QObject>
#include <Qt>

class QAbstractButton;
class QApplication;
class QWidget;

namespace plataforma {

// True when a modal window keeps input from the window of `control`.
bool bloqueadaPorModal(const QWidget *control);

// True when a click could reach `boton` now.
bool admiteClic(const QAbstractButton *boton);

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
