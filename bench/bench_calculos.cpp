// A keystroke in boxes 100, 107 and 116 of a declaration filled as a user would fill it:
// each change goes through the model's change dispatch and recomputes every derived box
// that depends on it. Prints the mean time of one change per box and the count of box
// writes it makes; the goal is under 10 µs a change.
#include "formulario/logica/declaracion/modelo_declaracion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using formulario::ModeloDeclaracion;

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    for (const auto &[n, v] : {std::pair{100, "24000"}, {105, "3000"}, {107, "90000"}, {108, "40000"},
                               {111, "52000"}, {116, "15000"}, {117, "2000"}, {125, "800"}, {129, "3000"},
                               {130, "6000"}, {203, "700"}, {144, "50"}})
        m.escribir(n, QString::fromLatin1(v));

    int escrituras = 0;
    QObject::connect(&m, &ModeloDeclaracion::casillaCambiada, [&escrituras](int) { ++escrituras; });
    const int kVeces = 20000;
    for (int n : {100, 107, 116}) {
        // Typing and erasing the last digit of an amount, over and over.
        const QString base = m.texto(n).remove(QLatin1Char(','));
        const QString tecleado = base + QLatin1Char('7');
        escrituras = 0;
        QElapsedTimer reloj;
        reloj.start();
        for (int i = 0; i < kVeces; ++i)
            m.escribir(n, i % 2 ? base : tecleado);
        const double us = double(reloj.nsecsElapsed()) / 1000.0 / kVeces;
        std::printf("casilla %d: %.2f us por cambio, %.1f escrituras de casillas por cambio (meta: < 10 us)\n", n, us,
                    double(escrituras) / kVeces);
    }
    return 0;
}
