#pragma once
// Hands a line-report file of the report folder to a new preview window: kind "Vprevia"
// shows the pages of `rango` (returns when the user closes the window); any other kind
// prints the whole report without showing it.
#include "formulario/logica/impresion/pintor_reporte.h"

#include <QString>

class QWidget;

namespace ventanas {

void MuestraReporte(const QString &archivo, const QString &tipo, const impresion::RangoPaginas &rango = {},
                    QWidget *propietario = nullptr);

} // namespace ventanas
