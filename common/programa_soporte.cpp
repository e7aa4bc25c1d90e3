/*
 * Probes for a usable display before the Qt application object exists and picks the application
 * class from the result.
 */
#include "common/programa_soporte.h"

#include <QApplication>
#include <xcb/xcb.h>

namespace comun {

namespace {

// An X display that answers; without it a QApplication on xcb would end the program.
bool pantallaX11Disponible()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *conexion = xcb_connect(nullptr, nullptr);
    const bool disponible = conexion && !xcb_connection_has_error(conexion);
    // xcb_connect returns an object even when the connection fails, and xcb_disconnect must free
    // it in that case too.
    if (conexion)
        xcb_disconnect(conexion);
    return disponible;
}

} // namespace

// Qt keeps the reference to argc, so argc and argv must outlive the returned object.
std::unique_ptr<QCoreApplication> creaAplicacionSoporte(int &argc, char **argv)
{
    const bool pantalla = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                          || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || pantallaX11Disponible();
    if (pantalla)
        return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

QStringList argumentosDelPrograma(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    return argumentos;
}

} // namespace comun
