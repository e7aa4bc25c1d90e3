#pragma once
// VZ794's run in the folders it writes through temporary files: the report folder (the
// printed declaration, named with its SPOOL number) and the folder of the inconsistency
// list Mens.txt. Both are shared by every user of the installation (common/ejecucion_en_curso.h).
#include "common/ejecucion_en_curso.h"

#include <memory>

namespace formulario {

// Covers both folders until the object goes: what a killed VZ794 left there is removed now
// (a numbered report only when SPOOL has no row for it), and this run's own temporary files
// bear its name. Needs the configuration read and the database open.
std::unique_ptr<comun::EjecucionEnCurso> EmpiezaEjecucion();

} // namespace formulario
