#include "formulario/ventanas/arranque.h"

#include "common/estado_comun.h"
#include "formulario/logica/ejecucion_programa.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/mdifrm.h"
#include "plataforma/instancia_unica.h"
#include "plataforma/mensajes.h"
#include "plataforma/gui/ventanas_sistema.h"

#include <QApplication>
#include <memory>

namespace ventanas {

namespace {

// cWindows.CorreApp: a visible top-level window captioned exactly sApp is open.
class cWindows {
public:
    bool CorreApp(const QString &sApp) const { return plataforma::existeVentanaVisible(sApp); }
};

} // namespace

int Main()
{
    // The utility component goUtilitario lives with the program from its start.
    cWindows ventanasAbiertas;
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    formulario::estado().giSemana = 0;

    if (!ventanasAbiertas.CorreApp(QString::fromLatin1(kTituloLanzador))) {
        plataforma::Mensajes::mostrar(QStringLiteral("Debe ejecutar este módulo desde el Orvantel del KRM"),
                                      QStringLiteral("Error al ejecutar el módulo"), plataforma::Icono::Critico);
        return 1;
    }
    plataforma::InstanciaUnica instancia(QStringLiteral("vz794"));
    if (instancia.adquirir() == plataforma::InstanciaUnica::Resultado::OtraEnEjecucion) {
        plataforma::Mensajes::mostrar(QStringLiteral("La Aplicación ya se encuentra en ejecución"),
                                      QStringLiteral("Declaración Pago Anual Impuesto a la Renta"),
                                      plataforma::Icono::Informacion);
        return 1;
    }

    auto principal = std::make_unique<MDIFrm>();
    if (!principal->Form_Load())
        return 1;
    // From here to the end of the run its report and list folders bear its mark; what a
    // killed run left there goes first.
    const auto ejecucion = formulario::EmpiezaEjecucion();
    const int codigo = QApplication::exec();
    principal.reset();
    comun::estado().goBaseDatos.reset();
    return codigo;
}

} // namespace ventanas
