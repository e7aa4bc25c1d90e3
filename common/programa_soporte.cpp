#include "common/programa_soporte.h"

#include <QApplication>

namespace comun {

std::unique_ptr<QCoreApplication> creaAplicacionSoporte(int &argc, char **argv)
{
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    const bool pantalla = !plataforma.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY")
                          || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
