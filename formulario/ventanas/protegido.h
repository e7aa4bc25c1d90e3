#pragma once
// Event handlers run under an error trap: an unexpected error is reported with the
// "Error tecnico: " box and the operation is abandoned; the window and the program go
// on. The application object traps whatever a handler still lets through.
#include <QApplication>
#include <exception>
#include <utility>

namespace ventanas {

// Shows the technical-error box for the exception being handled (call inside a catch).
void reportaExcepcionActual();

// Runs `accion`; an exception ends it and is reported. True when it ran to the end.
template <class Accion>
bool protegido(Accion &&accion)
{
    try {
        std::forward<Accion>(accion)();
        return true;
    } catch (...) {
        reportaExcepcionActual();
        return false;
    }
}

// A slot body without arguments under the trap (the signal's arguments are dropped):
// connect(b, &QPushButton::clicked, this, manejador([this] { ... })). A handler that
// needs the arguments calls protegido itself.
template <class Accion>
auto manejador(Accion accion)
{
    return [accion = std::move(accion)]() { protegido(accion); };
}

// The program's application object: no error thrown by an event handler ends the program.
class AplicacionKRM : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receptor, QEvent *evento) override;
};

} // namespace ventanas
