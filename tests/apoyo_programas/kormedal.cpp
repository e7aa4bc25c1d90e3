// Stand-in of the family's launcher for the demo and the end-to-end tests: one window
// captioned "Kormedal", which the main program looks for at start-up.
#include "plataforma/bus_sesion.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    plataforma::usaSoloElBusDeLaSesion();
    QApplication app(argc, argv);
    QLabel ventana(QStringLiteral("Kormedal"));
    ventana.setWindowTitle(QStringLiteral("Kormedal"));
    ventana.setAlignment(Qt::AlignCenter);
    ventana.resize(320, 120);
    ventana.show();
    return app.exec();
}
