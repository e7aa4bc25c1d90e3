/*
 * Holds the single state object of the run, with helpers that read it or fill it. Both rates are
 * looked up for the current gsPeriodo, so CargaTasas and CargaTasaDividendos have to run again
 * after the period changes.
 */
#include "formulario/logica/estado_programa.h"
#include "common/listas_param.h"
#include "common/verificaciones.h"
#include "plataforma/error_motor.h"
#include "plataforma/formato.h"

namespace formulario {

EstadoPrograma &estado()
{
    static EstadoPrograma e;
    return e;
}

comun::ClaveDeclaracion ClaveEnCurso()
{
    const EstadoPrograma &e = estado();
    return comun::ClaveDeclaracion{e.gsRuc, e.gsPeriodo, e.gbEnviada, e.gsCorrel};
}

void CargaTasas() { estado().gsUIT = comun::ValorUIT(estado().gsPeriodo); }

void CargaTasaDividendos()
{
    estado().gnTasaDividendos = plataforma::Val(comun::ValorParamFecha(QStringLiteral("916"), estado().gsPeriodo));
}

void MensajeErrorDAO(int numero, const QString &texto, bool limpiaGrabando)
{
    // Zero or a negative number shows no box and leaves gbGrabando as it was, even with
    // limpiaGrabando.
    if (numero <= 0)
        return;
    if (limpiaGrabando)
        estado().gbGrabando = false;
    comun::MensajeErrorDAO(numero, texto);
}

void MensajeErrorDAO(const plataforma::ErrorMotor &error, bool limpiaGrabando)
{
    MensajeErrorDAO(error.numero(), error.texto(), limpiaGrabando);
}

} // namespace formulario
