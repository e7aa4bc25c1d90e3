/*
 * Reports exceptions that escape event handlers: protegido and notify call reportaExcepcionActual
 * inside a catch, and it rethrows to learn the type.
 */
#include "formulario/ventanas/protegido.h"

#include "common/verificaciones.h"

#include <stdexcept>

namespace ventanas {

void reportaExcepcionActual()
{
    try {
        try {
            // With no exception being handled, this would call std::terminate.
            throw;
        } catch (const std::exception &e) {
            comun::ReportaErrorTecnico(e);
        } catch (...) {
            comun::ReportaErrorTecnico(std::runtime_error("Error no identificado"));
        }
    } catch (...) {
        // The report itself failed: nothing more can be said.
    }
}

bool AplicacionKRM::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        reportaExcepcionActual();
        return false;
    }
}

} // namespace ventanas
