#pragma once
// How a screen reader sees a command button (push buttons, and the tool-bar buttons without
// a menu): heard by its name or its caption without the access-key mark, with its access key;
// its "press" does what a click does (plataforma/gui/clic_equivalente.h): the box in hand is
// left first, and nothing happens while the button is disabled, hidden or under a modal
// window.
#include <QString>

class QAccessibleInterface;
class QObject;

namespace plataforma {

// The interface for a control of class `clase`; nullptr when it is not such a button.
QAccessibleInterface *interfazBotonDeComando(const QString &clase, QObject *objeto);

} // namespace plataforma
