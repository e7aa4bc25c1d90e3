/*
 * Sets the names and palettes of single widgets; a back colour is put on a copy of the widget's
 * palette, which goes back in one setPalette call.
 */
#include "plataforma/gui/legibilidad.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace plataforma {

void nombraControl(QWidget *w, const QString &nombreDiseno, const QString &nombreAccesible)
{
    w->setObjectName(nombreDiseno);
    w->setAccessibleDescription(nombreDiseno);
    // A label is heard by what it shows, as it is seen.
    if (!qobject_cast<QLabel *>(w))
        w->setAccessibleName(nombreAccesible.trimmed());
}

void textoLegibleBloqueado(QPalette &p)
{
    // The colours come from the Active group, so whatever text colour is wanted must be in `p`
    // before the call.
    for (const QPalette::ColorRole rol : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(QPalette::Disabled, rol, p.color(QPalette::Active, rol));
}

void fondoLegible(QWidget *w, const QColor &fondo, bool tambienBoton)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fondo);
    if (tambienBoton)
        p.setColor(QPalette::Button, fondo);
    textoLegibleBloqueado(p);
    w->setPalette(p);
}

} // namespace plataforma
