#pragma once
// The one message-box service of the programs, usable from code without widgets. Tests
// answer boxes in advance and read back what was shown. The boxes themselves are drawn by
// a presenter that the windowed side installs (plataforma/gui/presentador_mensajes.h);
// without one, or without a display, the text goes to standard error and the default
// button counts as pressed.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace plataforma {

enum class Icono { Ninguno, Critico, Pregunta, Exclamacion, Informacion };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, ReintentarCancelar };
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar };

struct MensajeMostrado {
    QString texto;
    QString titulo;
    Icono icono = Icono::Ninguno;
    Botones botones = Botones::Aceptar;
    Respuesta porDefecto = Respuesta::Aceptar;
    Respuesta respuesta = Respuesta::Aceptar;
};

class Mensajes {
public:
    // Shows a modal box over the active window and returns the button pressed.
    // porDefecto: the default button; when not given, the first button of the set.
    static Respuesta mostrar(const QString &texto, const QString &titulo, Icono icono = Icono::Ninguno,
                             Botones botones = Botones::Aceptar);
    static Respuesta mostrar(const QString &texto, const QString &titulo, Icono icono, Botones botones,
                             Respuesta porDefecto);

    // Test support: from now on no box is shown; each box takes the next scripted
    // answer, or its default button when the script is used up. Everything is recorded.
    static void modoPrueba(const QList<Respuesta> &respuestas = {});
    static void responder(const QList<Respuesta> &respuestas);
    static const QList<MensajeMostrado> &mostrados();
    static void limpiar();
    // Test support: `observador` (empty: none) sees each box as it is shown, before it is
    // answered (the state of the program at that moment can be read there).
    static void observa(std::function<void(const MensajeMostrado &)> observador);

    // Draws a box and gives the button pressed; nothing when it cannot draw (no display).
    using Presentador = std::function<std::optional<Respuesta>(const MensajeMostrado &)>;
    static void instalaPresentador(Presentador presentador);
};

} // namespace plataforma
