/*
 * Runs a save and turns its outcome into notices and new program state. A sent declaration goes to
 * RegistraOrden with the key held in the state; a working one is first checked by ValIdent and
 * then written by GrabaDeclaracion. A refusal on either path returns early with one critical
 * notice, so the end of the function is reached only after something was stored.
 */
#include "formulario/logica/persistencia/grabar_form.h"

#include "formulario/logica/estado_programa.h"
#include "formulario/logica/persistencia/grabacion.h"

namespace formulario::persistencia {

using plataforma::Icono;

ResultadoGrabar GrabarForm(plataforma::BaseDatos &base, EstadoPrograma &estado, const PedidoGrabar &pedido)
{
    ResultadoGrabar r;
    if (estado.gbEnviada) {
        ClaveDeclaracion clave;
        clave.ruc = estado.gsRuc;
        clave.periodo = estado.gsPeriodo;
        clave.semana = estado.giSemana;
        clave.correl = estado.gsCorrel;
        clave.enviada = true;
        switch (RegistraOrden(base, clave, estado.gsControl, pedido.txtOrden, pedido.txtVerifica)) {
        case ResultadoOrden::OrdenInvalido:
            r.avisos.append({kOrdenNoValido, Icono::Critico, QStringLiteral("txtVerifica")});
            return r;
        case ResultadoOrden::VerificadorIncorrecto:
            r.avisos.append({kVerificadorIncorrecto, Icono::Critico, QStringLiteral("txtVerifica")});
            return r;
        case ResultadoOrden::NoEncontrado:
            r.avisos.append({kOrdenNoGrabado, Icono::Critico, QStringLiteral("txtOrden")});
            return r;
        case ResultadoOrden::Grabado:
            r.avisos.append({kOrdenGrabado, Icono::Exclamacion, {}});
            break;
        }
    } else {
        // An existing declaration is reported before other failures, and of those only the first
        // is shown, with its own focus.
        const ResultadoIdentificacion ident = ValIdent(base, pedido.identificacion, estado.gsPeriodo);
        if (ident.yaExiste) {
            r.avisos.append({kDeclaracionYaExiste, Icono::Critico, {}});
            return r;
        }
        if (!ident.fallas.isEmpty()) {
            r.avisos.append({ident.fallas.first().mensaje, Icono::Critico, ident.fallas.first().foco});
            return r;
        }
        // Set only once the identification has passed, so a refused save leaves gsRuc as it was.
        estado.gsRuc = pedido.identificacion.nueva ? RucDeItem(pedido.identificacion.textoCmbRuc) : pedido.TxtNumRuc;
        ClaveDeclaracion clave;
        clave.ruc = estado.gsRuc;
        clave.periodo = estado.gsPeriodo;
        clave.semana = estado.giSemana;
        const bool valido = GrabaDeclaracion(base, clave, *pedido.modelo, *pedido.campos, pedido.valida, pedido.hoy);
        r.avisos.append({valido ? kGrabadaSinInconsistencias : kGrabadaConInconsistencias, Icono::Exclamacion, {}});
    }
    // Inconsistencies do not prevent this: a declaration stored with them also counts as complete.
    r.completo = true;
    r.cerrar = pedido.bSalirAlGrabar;
    // The period is cleared only here, after the key has used it.
    if (r.cerrar)
        estado.gsPeriodo.clear();
    else
        estado.giOperacion = 2;
    return r;
}

} // namespace formulario::persistencia
