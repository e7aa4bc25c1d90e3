// Tells a script whether another instance of a program runs in this user's session, asked
// the way the program asks at start-up (plataforma/instancia_unica.h), with nothing shown:
//   en_ejecucion <program>
// Exit 0 when one runs, with its process number on standard output when it is known; 1 when
// none does; 2 when it cannot be told (the reason on standard error), where the program
// starts as if none ran.
#include "plataforma/instancia_unica.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "Usage: %s <program>\n", argv[0]);
        return 2;
    }
    plataforma::InstanciaUnica instancia(QString::fromLocal8Bit(argv[1]));
    switch (instancia.adquirir()) {
    case plataforma::InstanciaUnica::Resultado::Adquirida:
        return 1;   // given up again when this process ends, at once
    case plataforma::InstanciaUnica::Resultado::OtraEnEjecucion:
        if (const qint64 proceso = instancia.procesoTitular())
            std::printf("%lld\n", static_cast<long long>(proceso));
        return 0;
    case plataforma::InstanciaUnica::Resultado::SinBloqueo:
        break;
    }
    std::fprintf(stderr, "en_ejecucion: %s\n", qPrintable(instancia.error()));
    return 2;
}
