// Quelvar: checks the detailed boxes of a saved declaration against their detail rows.
// The whole fixed-layout command line comes as the first argument.
#include "balanceo/quelvar.h"
#include "common/linea_comando.h"
#include "plataforma/aplicacion_soporte.h"

int main(int argc, char **argv)
{
    const QStringList argumentos = comun::argumentosDelPrograma(argc, argv);
    const auto aplicacion = plataforma::creaAplicacionSoporte(argc, argv);
    quelvar::Quelvar programa;
    return programa.Main(comun::LineaComando::desdeArgumentos(argumentos));
}
