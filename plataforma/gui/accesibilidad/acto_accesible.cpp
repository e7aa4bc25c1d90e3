/*
 * Turns a request from assistive technology into queued work on the control: admiteMano checks it
 * now, and actuaComoMano later gets the control, the focus choice and the act. A true result from
 * difiereActoAccesible means that the request was taken, not that it has run.
 */
#include "plataforma/gui/accesibilidad/acto_accesible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>
#include <QWidget>

namespace plataforma {

bool admiteActoAccesible(const QWidget *control) { return admiteMano(control); }

bool difiereActoAccesible(QWidget *control, FocoPrevio foco, std::function<void()> acto)
{
    if (!admiteActoAccesible(control))
        return false;
    // Queued on the control: an act whose control is gone by then does not run.
    QMetaObject::invokeMethod(
        control,
        [control, foco, acto = std::move(acto)] { actuaComoMano(control, foco, Qt::OtherFocusReason, acto); },
        Qt::QueuedConnection);
    return true;
}

bool haceAccionGenerica(QWidget *control, const QString &accion)
{
    if (accion != QAccessibleActionInterface::setFocusAction())
        return false;
    // The action is known even though this control takes no focus, so the answer is true and
    // nothing is queued.
    if (control->focusPolicy() == Qt::NoFocus)
        return true;
    QPointer<QWidget> destino(control);
    // Ninguno, because the act itself sets the focus.
    difiereActoAccesible(control, FocoPrevio::Ninguno, [destino] {
        if (destino->isWindow())
            destino->activateWindow();
        destino->setFocus(Qt::OtherFocusReason);
    });
    return true;
}

QWidget *controlDeInterfaz(const QAccessibleInterface *interfaz)
{
    // The limit of 64 steps ends the climb even if the parents form a loop.
    for (int vueltas = 0; interfaz && vueltas < 64; ++vueltas) {
        if (QObject *o = interfaz->object(); o && o->isWidgetType())
            return static_cast<QWidget *>(o);
        interfaz = interfaz->parent();
    }
    return nullptr;
}

} // namespace plataforma
