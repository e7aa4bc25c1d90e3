#pragma once
// The controls this program does not describe to a screen reader itself (menus and their
// items, scroll bars, spin boxes, text browsers and plain text boxes, group boxes, scroll
// areas, windows, any other widget) keep the toolkit's own description, and take a screen
// reader's acts as the program's own controls do (acto_accesible.h): every action (press,
// toggle, menu opening, focus move, step up or down), value set and text edit waits until
// the screen reader's call has returned, and nothing is done to a control that is disabled,
// hidden, read-only (for text) or under a modal window, nor to a menu item that is disabled,
// hidden or in a menu not on show or under a modal window. Such a menu item offers no act at
// all, so that a screen reader's press on it is answered as not done.
// Each of these controls and menu items has one interface registered for it, the guarded
// one; the toolkit's own behind it goes with it.
class QAccessibleInterface;
class QObject;
class QString;

namespace plataforma {

// For a control of class `clase` that the toolkit describes, and for an item of a menu: the
// toolkit's interface, guarded; nullptr for the others.
QAccessibleInterface *interfazResguardada(const QString &clase, QObject *objeto);

} // namespace plataforma
