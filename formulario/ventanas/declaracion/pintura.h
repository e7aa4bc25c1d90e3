#pragma once
// Backgrounds of the declaration window's controls.
#include "formulario/logica/declaracion/modelo_declaracion.h"

#include <QColor>

class QWidget;

namespace ventanas {

inline const QColor kGrisClaro(192, 192, 192);
inline const QColor kCian(0, 255, 255);

void pintaFondo(QWidget *w, const QColor &color);
QColor colorDe(formulario::Fondo f);

} // namespace ventanas
