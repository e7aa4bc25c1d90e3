/*
 * Keeps one shared state, built on first use, and hands out its database, throwing ErrorMotor 3420
 * while none is set.
 */
#include "common/conexion.h"
#include "common/estado_comun.h"

namespace comun {

EstadoComun &estado()
{
    static EstadoComun e;
    return e;
}

plataforma::BaseDatos &BaseAbierta()
{
    if (!estado().goBaseDatos)
        throw plataforma::ErrorMotor(3420, QStringLiteral("Objeto no válido o no definido: la base de datos no está abierta."));
    return *estado().goBaseDatos;
}

} // namespace comun
