#include "plataforma/gui/pantalla.h"

#include <QString>
#include <QStringList>
#include <xcb/xcb.h>

namespace plataforma {

bool pantallaX11Disponible()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // The connection that answered stays open until the process ends: an X server that has
    // no other client (a bare Xvfb) resets itself when its last client leaves, and the
    // toolkit's connection, made right after, would meet the reset and fail.
    static xcb_connection_t *abierta = nullptr;
    xcb_connection_t *conexion = xcb_connect(nullptr, nullptr);
    if (!conexion || xcb_connection_has_error(conexion)) {
        if (conexion)
            xcb_disconnect(conexion);
        return false;
    }
    if (abierta)
        xcb_disconnect(abierta);
    abierta = conexion;
    return true;
}

bool pantallaDisponible()
{
    const QString pedidas = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (pedidas.isEmpty()) {
        if (!pantallaX11Disponible())
            return false;
        qputenv("QT_QPA_PLATFORM", "xcb");   // the display that was found, not a guess
        return true;
    }
    // A list of platforms is tried in order: one that answers is enough.
    for (const QString &pedida : pedidas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nombre = pedida.section(QLatin1Char(':'), 0, 0).trimmed();
        if (nombre == QLatin1String("xcb")) {
            if (pantallaX11Disponible())
                return true;
        } else if (nombre.startsWith(QLatin1String("wayland"))) {
            if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
                return true;
        } else {
            return true;   // offscreen, minimal, ...: no display needed
        }
    }
    return false;
}

} // namespace plataforma
