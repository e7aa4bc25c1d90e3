#pragma once
// What the assistant windows read of the program's state when they open: whether the
// declaration in hand is a sent one (looked at, never changed) and its tax year.
#include <QString>

namespace ventanas::asistentes {

bool VistaEnviada();
QString PeriodoEnCurso();

} // namespace ventanas::asistentes
