#pragma once
// The one database connection of the run, for every layer that does not get one passed in.
#include "plataforma/basedatos.h"

namespace comun {

// The open connection; throws plataforma::ErrorMotor 3420 when none is open.
plataforma::BaseDatos &BaseAbierta();

} // namespace comun
