#include "formulario/logica/ejecucion_programa.h"
#include "common/conexion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "formulario/logica/validacion/valida_todo.h"

#include <QFileInfo>

namespace formulario {

std::unique_ptr<comun::EjecucionEnCurso> EmpiezaEjecucion()
{
    const comun::EstadoComun &estado = comun::estado();
    auto ejecucion = std::make_unique<comun::EjecucionEnCurso>(QStringLiteral("vz794"));
    ejecucion->abarca(estado.gsRutaRpt,
                      [](const QString &archivo) { return comun::ReporteRegistrado(comun::BaseAbierta(), archivo); });
    // The folder that the list's temporary file is made in, as its writer names it.
    ejecucion->abarca(QFileInfo(validacion::RutaMens(estado.gsRutaSistema)).path());
    return ejecucion;
}

} // namespace formulario
