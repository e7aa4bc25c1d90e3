// Plenor: the submission summary of a saved declaration. The whole fixed-layout command
// line comes as the first argument.
#include "common/linea_comando.h"
#include "plataforma/aplicacion_soporte.h"
#include "reporte/plenor.h"

int main(int argc, char **argv)
{
    const QStringList argumentos = comun::argumentosDelPrograma(argc, argv);
    const auto aplicacion = plataforma::creaAplicacionSoporte(argc, argv);
    plenor::Plenor programa;
    return programa.Main(comun::LineaComando::desdeArgumentos(argumentos));
}
