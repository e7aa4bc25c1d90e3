#include "tests/apoyo/pantalla_virtual.h"

#include <QStandardPaths>

namespace prueba {

PantallaVirtual::PantallaVirtual(const QStringList &opciones)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (programa.isEmpty())
        return;
    // The server picks a free display number and writes it on fd 1 once it accepts
    // connections.
    xvfb_.setProgram(programa);
    xvfb_.setArguments(QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                   QStringLiteral("1024x768x24")}
                       + opciones);
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    xvfb_.start();
    if (!xvfb_.waitForStarted())
        return;
    QByteArray salida;
    while (!salida.contains('\n') && xvfb_.state() == QProcess::Running) {
        if (!xvfb_.waitForReadyRead(30000))
            break;
        salida += xvfb_.readAllStandardOutput();
    }
    bool ok = false;
    const int numero = salida.trimmed().toInt(&ok);
    if (ok)
        nombre_ = QStringLiteral(":%1").arg(numero);
}

PantallaVirtual::~PantallaVirtual()
{
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) {
            xvfb_.kill();
            xvfb_.waitForFinished();
        }
    }
}

} // namespace prueba
