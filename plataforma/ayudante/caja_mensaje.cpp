// cajamensaje: draws one message box for the window-less support programs, so that they
// never load the GUI libraries themselves (plataforma/aplicacion_soporte.h).
//   cajamensaje icono botones porDefecto titulo texto
// The exit status is the button pressed (plataforma::Respuesta), or 100 when there is no
// display that answers; nothing is drawn then.
#include "plataforma/aplicacion_soporte.h"
#include "plataforma/bus_sesion.h"
#include "plataforma/gui/pantalla.h"
#include "plataforma/gui/presentador_mensajes.h"

#include <QApplication>

using namespace plataforma;

int main(int argc, char **argv)
{
    if (argc != 6 || !pantallaDisponible())
        return kCajaSinPantalla;
    usaSoloElBusDeLaSesion();
    QApplication aplicacion(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    bool correcto = true;
    auto numero = [&correcto](const QString &t) {
        bool ok = false;
        const int n = t.toInt(&ok);
        correcto = correcto && ok;
        return n;
    };
    const auto icono = Icono(numero(a.at(1)));
    const auto botones = Botones(numero(a.at(2)));
    const auto porDefecto = Respuesta(numero(a.at(3)));
    if (!correcto)
        return kCajaSinPantalla;
    MensajeMostrado m;
    m.titulo = a.at(4);
    m.texto = a.at(5);
    m.icono = icono;
    m.botones = botones;
    m.porDefecto = porDefecto;
    const std::optional<Respuesta> r = dibujaCaja(m);
    return r ? int(*r) : kCajaSinPantalla;
}
