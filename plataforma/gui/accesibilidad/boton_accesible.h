#pragma once
// How a screen reader sees a button (push buttons, tool-bar buttons without a menu, check
// boxes and option buttons): heard by its name or its caption without the access-key marks
// ("&&" is an ampersand), with its access key, checked or not; its press or toggle does what
// a click does, right after the screen reader's call returns (acto_accesible.h): the box in
// hand is left first, and nothing happens while the button is disabled, hidden or under a
// modal window.
#include <QString>

class QAccessibleInterface;
class QObject;

namespace plataforma {

// The interface for a control of class `clase`; nullptr when it is not such a button.
QAccessibleInterface *interfazBoton(const QString &clase, QObject *objeto);

} // namespace plataforma
