#include "tests/apoyo/pantalla_virtual.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <xcb/xcb.h>

namespace prueba {

namespace {

// Whether a client can connect to the display and be introduced.
bool responde(const QString &nombre)
{
    xcb_connection_t *c = xcb_connect(nombre.toLocal8Bit().constData(), nullptr);
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
}

} // namespace

PantallaVirtual::PantallaVirtual(const QStringList &opciones)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (programa.isEmpty())
        return;
    // A server that ends, gives no number or does not answer is started again.
    for (int intento = 0; intento < 3 && !inicia(programa, opciones); ++intento)
        detiene();
}

PantallaVirtual::~PantallaVirtual()
{
    detiene();
}

bool PantallaVirtual::inicia(const QString &programa, const QStringList &opciones)
{
    // The server picks a free display number, which it holds by the display's socket in the
    // abstract namespace, and writes it on fd 1 once it accepts connections. -noreset: by
    // default it resets when its last client leaves, and the reset closes the connections of
    // the clients still introducing themselves (a program starting while a short client
    // leaves then finds no display).
    xvfb_.setProgram(programa);
    // The options given come after, so that one of them (-terminate) overrides -noreset.
    xvfb_.setArguments(QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                   QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                   QStringLiteral("0"), QStringLiteral("1024x768x24")}
                       + opciones);
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_.setStandardErrorFile(QProcess::nullDevice());
    xvfb_.start();
    if (!xvfb_.waitForStarted())
        return false;
    // A loaded machine starts it slowly: the time allowed is only used up when it never comes.
    const QDeadlineTimer limite(120000);
    QByteArray salida;
    while (!salida.contains('\n') && xvfb_.state() == QProcess::Running && !limite.hasExpired()) {
        xvfb_.waitForReadyRead(int(qMin<qint64>(limite.remainingTime(), 1000)));
        salida += xvfb_.readAllStandardOutput();
    }
    bool ok = false;
    const int numero = salida.trimmed().toInt(&ok);
    if (!ok || xvfb_.state() != QProcess::Running)
        return false;
    const QString nombre = QStringLiteral(":%1").arg(numero);
    // A server that ends when its first client leaves (-terminate) is not tried: the try
    // would end it.
    if (!opciones.contains(QStringLiteral("-terminate")) && !responde(nombre))
        return false;
    nombre_ = nombre;
    return true;
}

void PantallaVirtual::detiene()
{
    nombre_.clear();
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(30000)) {
            xvfb_.kill();
            xvfb_.waitForFinished();
        }
    }
}

} // namespace prueba
