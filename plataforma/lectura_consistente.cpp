#include "plataforma/lectura_consistente.h"

#include "plataforma/basedatos.h"

namespace plataforma {

LecturaConsistente::LecturaConsistente(BaseDatos &base) : base_(base)
{
    if (base_.enTransaccion())
        return;
    base_.ejecutar(QStringLiteral("BEGIN DEFERRED"));
    propia_ = true;
}

LecturaConsistente::~LecturaConsistente()
{
    if (!propia_ || !base_.enTransaccion())
        return;
    // Nothing was written through it: ending it can only fail while a statement is still
    // stepping, and then the engine ends it when that statement is done.
    try {
        base_.ejecutar(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            base_.ejecutar(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

} // namespace plataforma
