// VZ794: the annual income-tax declaration of a natural person, form 0794.
#include "formulario/ventanas/arranque.h"
#include "formulario/ventanas/preparacion.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/bus_sesion.h"
#include "plataforma/gui/pantalla.h"
#include "plataforma/gui/presentador_mensajes.h"

#include <QByteArray>

namespace {

// Without a reachable display the program runs on the off-screen platform: the
// launcher then counts as absent and the message goes to standard error.
void eligePlataforma()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!plataforma::pantallaX11Disponible() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

} // namespace

int main(int argc, char *argv[])
{
    eligePlataforma();
    plataforma::usaSoloElBusDeLaSesion();
    ventanas::AplicacionKRM aplicacion(argc, argv);
    plataforma::instalaPresentadorVentanas();
    aplicacion.setApplicationName(QStringLiteral("Velumbra"));
    ventanas::preparaAplicacion(aplicacion);
    return ventanas::Main();
}
