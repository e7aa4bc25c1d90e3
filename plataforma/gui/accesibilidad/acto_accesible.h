#pragma once
// What assistive technology does to a control (a screen reader's press, toggle, choice of an
// item or a tab, opening of a list, focus move, text or value set) is what a hand does there,
// and only where a hand could act: a control that is disabled, hidden or in a window that a
// modal window blocks takes no act of any kind.
//
// The act never runs inside the call that asks for it: the call answers at once, and the act
// runs right after (an act that opens a window would otherwise keep the screen reader waiting
// for its answer until that window closed). Then, as a hand's act does, it first leaves the
// box in hand (clic_equivalente.h), and runs only if the control can still take it.
#include "plataforma/gui/entrada/clic_equivalente.h"

#include <QString>
#include <functional>

class QAccessibleInterface;
class QWidget;

namespace plataforma {

// True when the control takes an act of assistive technology now.
bool admiteActoAccesible(const QWidget *control);

// Takes the act for `control` when it admits one now: `acto` runs right after the call
// returns, after the focus moved as `foco` says, if the control still admits it then. True
// when the act was taken.
bool difiereActoAccesible(QWidget *control, FocoPrevio foco, std::function<void()> acto);

// The generic actions every control offers (the focus move), taken as above; false when
// `accion` is not one of them.
bool haceAccionGenerica(QWidget *control, const QString &accion);

// The control an interface stands for: its own widget, else the nearest widget among the
// interfaces around it (the menu of a menu item, the grid of a cell).
QWidget *controlDeInterfaz(const QAccessibleInterface *interfaz);

} // namespace plataforma
