#include "plataforma/bus_sesion.h"

#include <QByteArray>
#include <QtGlobal>
#include <sys/stat.h>

namespace plataforma {

namespace {

// A path as a value of a bus address: every byte outside [-0-9A-Za-z_/.\*] as %XX.
QByteArray valorDeDireccion(const QByteArray &ruta)
{
    QByteArray v;
    for (const char c : ruta) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '-' || c == '_'
            || c == '/' || c == '.' || c == '\\' || c == '*')
            v += c;
        else
            v += '%' + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return v;
}

} // namespace

void usaSoloElBusDeLaSesion()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray carpeta = qgetenv("XDG_RUNTIME_DIR");
    if (!carpeta.isEmpty()) {
        const QByteArray socket = carpeta + "/bus";
        struct stat datos {};
        if (::stat(socket.constData(), &datos) == 0 && S_ISSOCK(datos.st_mode)) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + valorDeDireccion(socket));
            return;
        }
    }
    // An address of no known kind: the bus library reports that it cannot connect and
    // launches nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

} // namespace plataforma
