/*
 * Reads the sent flag and the tax year from the shared program state at each call.
 */
#include "formulario/ventanas/asistentes/contexto_asistentes.h"

#include "formulario/logica/estado_programa.h"

namespace ventanas::asistentes {

bool VistaEnviada() { return formulario::estado().gbEnviada; }
QString PeriodoEnCurso() { return formulario::estado().gsPeriodo; }

} // namespace ventanas::asistentes
