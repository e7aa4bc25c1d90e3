#pragma once
// Hands a line-report file of the report folder to a new preview window: kind
// "Vprevia" shows it (returns when the user closes the window), any other kind prints it.
#include <QString>

class QWidget;

namespace ventanas {

void MuestraReporte(const QString &archivo, const QString &tipo, QWidget *propietario = nullptr);

} // namespace ventanas
