// Stand-in of the family's launcher for the demo and the end-to-end tests: one window
// captioned "Kormedal", which the main program looks for at start-up.
//   kormedal                       the window, until the process is ended
//   kormedal <program> [args...]   the window and, once the X display shows it, the
//                                  program, with the environment kormedal was given;
//                                  kormedal ends when the program ends, with its exit
//                                  status (128 + the signal when a signal ended it, 127
//                                  when it could not be started)
// The window is always an X window: the main program looks for it on the X display, also
// on a desktop whose programs are Wayland clients.
#include "plataforma/bus_sesion.h"
#include "plataforma/gui/pantalla.h"
#include "plataforma/gui/ventanas_sistema.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

const QString kTitulo = QStringLiteral("Kormedal");

// Starts the program once the window is on the display as the main program's check sees it,
// and ends the application when the program ends.
void iniciaAlVerse(QProcess &programa, const QStringList &linea, QTimer &espera)
{
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, &programa, [&programa, &linea, &espera] {
        if (!plataforma::existeVentanaVisible(kTitulo))
            return;
        espera.stop();
        programa.start(linea.first(), linea.mid(1));
    });
    QObject::connect(&programa, &QProcess::finished, qApp, [](int codigo, QProcess::ExitStatus estado) {
        QCoreApplication::exit(estado == QProcess::NormalExit ? codigo : 128 + codigo);
    });
    QObject::connect(&programa, &QProcess::errorOccurred, qApp, [&programa, &linea](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        std::fprintf(stderr, "kormedal: %s: %s\n", qPrintable(linea.first()), qPrintable(programa.errorString()));
        QCoreApplication::exit(127);
    });
    espera.start();
}

} // namespace

int main(int argc, char *argv[])
{
    // The program gets the environment as it was given, before this process changes its own.
    const QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    QStringList linea;
    for (int i = 1; i < argc; ++i)
        linea << QString::fromLocal8Bit(argv[i]);

    if (!plataforma::pantallaX11Disponible()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            std::fprintf(stderr, "kormedal: no X display: DISPLAY is not set.\n");
        else
            std::fprintf(stderr, "kormedal: the X display \"%s\" does not answer.\n", qgetenv("DISPLAY").constData());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    plataforma::usaSoloElBusDeLaSesion();
    // The toolkit sees no argument: those of the program are not its options.
    int argcQt = 1;
    QApplication app(argcQt, argv);
    QLabel ventana(kTitulo);
    ventana.setWindowTitle(kTitulo);
    ventana.setAlignment(Qt::AlignCenter);
    ventana.resize(320, 120);
    ventana.show();
    if (linea.isEmpty())
        return app.exec();

    // Closing the window does not end the program it started.
    app.setQuitOnLastWindowClosed(false);
    QProcess programa;
    programa.setProcessEnvironment(entorno);
    programa.setProcessChannelMode(QProcess::ForwardedChannels);
    programa.setInputChannelMode(QProcess::ForwardedInputChannel);
    QTimer espera;
    iniciaAlVerse(programa, linea, espera);
    return app.exec();
}
