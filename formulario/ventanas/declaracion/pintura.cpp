#include "formulario/ventanas/declaracion/pintura.h"

#include "plataforma/gui/legibilidad.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace ventanas {

void pintaFondo(QWidget *w, const QColor &color)
{
    // A box that cannot be typed into (a computed box, the sent view) still reads as
    // plainly as one that can: its text keeps the normal colour.
    plataforma::fondoLegible(w, color);
}

QColor colorDe(formulario::Fondo f)
{
    using formulario::Fondo;
    switch (f) {
    case Fondo::Cian: return kCian;
    case Fondo::BotonSistema: return QApplication::palette().color(QPalette::Button);
    case Fondo::GrisClaro: return kGrisClaro;
    case Fondo::Ventana: return QApplication::palette().color(QPalette::Base);
    case Fondo::Blanco:
    default: return Qt::white;
    }
}

} // namespace ventanas
