#include "common/conexion.h"
#include "common/globales.h"

namespace comun {

plataforma::BaseDatos &BaseAbierta()
{
    if (!goBaseDatos)
        throw plataforma::ErrorMotor(3420, QStringLiteral("Objeto no válido o no definido: la base de datos no está abierta."));
    return *goBaseDatos;
}

} // namespace comun
