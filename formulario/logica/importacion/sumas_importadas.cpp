#include "formulario/logica/importacion/sumas_importadas.h"

#include "formulario/logica/importacion/archivo_personalizado.h"

namespace formulario::importacion {

QString SumasImportadas::casilla(int entrada)
{
    if (entrada < 1 || entrada > kMiembros)
        return {};
    return QLatin1String(kMiembrosArchivo[entrada - 1].casilla);
}

void SumasImportadas::suma(int entrada, plataforma::Decimal monto)
{
    std::optional<plataforma::Decimal> &t = totales_.at(entrada - 1);
    const plataforma::Decimal nuevo = t.value_or(plataforma::Decimal()) + monto;
    // The sum the box will get: beyond what an amount holds it throws, and nothing changes.
    static_cast<void>(bases_.at(entrada - 1) + nuevo);
    t = nuevo;
}

} // namespace formulario::importacion
