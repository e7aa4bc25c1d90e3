#pragma once
// Start-up of the window-less support programs. They run on Qt Core alone: a message box
// is drawn, when one must be shown and a display is named, by the helper program
// "cajamensaje" beside the program (plataforma/ayudante), which alone loads the GUI
// libraries. Without a display, or when the helper cannot draw, the box goes to standard
// error and its default button counts as pressed (plataforma::Mensajes).
#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <optional>

namespace plataforma {

struct MensajeMostrado;
enum class Respuesta;

std::unique_ptr<QCoreApplication> creaAplicacionSoporte(int &argc, char **argv);

// The helper's command line for a box, and the button its exit status names (nothing
// for a status that names none: the helper could not draw).
inline constexpr int kCajaSinPantalla = 100;
QStringList argumentosCaja(const MensajeMostrado &m);
std::optional<Respuesta> respuestaDeEstado(int estado);

} // namespace plataforma
