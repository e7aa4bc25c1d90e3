#pragma once
// The key of one declaration of form 0794 in the stored or the sent tables.
#include "common/clave_declaracion.h"

namespace formulario::persistencia {

using ClaveDeclaracion = comun::ClaveDeclaracion;

} // namespace formulario::persistencia
