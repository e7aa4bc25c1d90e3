/*
 * Runs each message box through one path: an observer sees it, then a test script, an installed
 * presenter or standard error settles the answer, and the box is recorded with that answer. All of
 * this works on one state shared by the whole process, so a script, presenter or observer set
 * anywhere applies to every later box.
 */
#include "plataforma/mensajes.h"

#include <cstdio>

namespace plataforma {

namespace {

struct Estado {
    bool prueba = false;
    QList<Respuesta> guion;
    QList<MensajeMostrado> mostrados;
    Mensajes::Presentador presentador;
    std::function<void(const MensajeMostrado &)> observador;
};

Estado &estado()
{
    static Estado e;
    return e;
}

Respuesta primerBoton(Botones b)
{
    switch (b) {
    case Botones::SiNo:
    case Botones::SiNoCancelar:
        return Respuesta::Si;
    case Botones::ReintentarCancelar:
        return Respuesta::Reintentar;
    default:
        return Respuesta::Aceptar;
    }
}

} // namespace

Respuesta Mensajes::mostrar(const QString &texto, const QString &titulo, Icono icono, Botones botones)
{
    return mostrar(texto, titulo, icono, botones, primerBoton(botones));
}

Respuesta Mensajes::mostrar(const QString &texto, const QString &titulo, Icono icono, Botones botones,
                            Respuesta porDefecto)
{
    Estado &e = estado();
    // The answer starts out as the default button, so a used-up script or a missing presenter
    // needs no further assignment.
    MensajeMostrado m{texto, titulo, icono, botones, porDefecto, porDefecto};
    // Runs before the script is read, so answers the observer sets through responder() already
    // apply to this box, which mostrados() does not list yet.
    if (e.observador)
        e.observador(m);
    if (e.prueba) {
        if (!e.guion.isEmpty())
            m.respuesta = e.guion.takeFirst();
    } else if (const std::optional<Respuesta> r = e.presentador ? e.presentador(m) : std::nullopt) {
        m.respuesta = *r;
    } else {
        // Nobody could answer a box: say it on standard error, take the default button.
        const QByteArray linea = (titulo + QStringLiteral(": ") + texto).toLocal8Bit();
        std::fprintf(stderr, "%s\n", linea.constData());
        std::fflush(stderr);
    }
    // Recorded outside test mode too; the list grows until limpiar().
    e.mostrados.append(m);
    return m.respuesta;
}

void Mensajes::modoPrueba(const QList<Respuesta> &respuestas)
{
    estado().prueba = true;
    estado().guion = respuestas;
}

void Mensajes::responder(const QList<Respuesta> &respuestas) { estado().guion = respuestas; }

const QList<MensajeMostrado> &Mensajes::mostrados() { return estado().mostrados; }

void Mensajes::observa(std::function<void(const MensajeMostrado &)> observador)
{
    estado().observador = std::move(observador);
}

void Mensajes::instalaPresentador(Presentador presentador) { estado().presentador = std::move(presentador); }

// Test mode, presenter and observer stay as they were.
void Mensajes::limpiar()
{
    estado().mostrados.clear();
    estado().guion.clear();
}


} // namespace plataforma
