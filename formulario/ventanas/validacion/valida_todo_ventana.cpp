#include "formulario/ventanas/validacion/valida_todo_ventana.h"

#include "common/estado_comun.h"
#include "common/verificaciones.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/validacion/frmconsist.h"
#include "plataforma/mensajes.h"

namespace ventanas {

using namespace formulario::validacion;
using plataforma::Icono;
using plataforma::Mensajes;

bool ValidaTodo(const QString &tipo, const EntradaValidacion &entrada, const QString &titulo, QWidget *padre,
                const std::function<void()> &identifica)
{
    for (const QString &aviso : AvisosPrevios(*entrada.casillas, *entrada.datos, entrada.hoy))
        Mensajes::mostrar(aviso, titulo, Icono::Informacion);
    if (tipo != QStringLiteral("0"))
        return ValidaTodo(entrada, Modo::Silencioso).correcta;

    if (identifica)
        identifica();
    const ResultadoValidacion r = ValidaTodo(entrada, Modo::Listado);
    if (r.yaExiste && !identifica)
        Mensajes::mostrar(formulario::kDeclaracionYaExiste, titulo, Icono::Critico);
    auto &estado = formulario::estado();
    estado.gsArchivoRep = RutaMens(comun::estado().gsRutaSistema);
    try {
        EscribeMens(estado.gsArchivoRep, r.lineas);
    } catch (const std::exception &error) {
        // The user is told that the file was not written; the outcome is shown all the same,
        // from the lines in hand.
        comun::ReportaErrorTecnico(error, titulo);
    }
    if (!r.lineas.isEmpty())
        estado.gsMensaje = r.lineas.last();
    if (r.correcta) {
        Mensajes::mostrar(kSinInconsistencias, titulo, Icono::Exclamacion);
    } else {
        // The lines as written: another user's listing may replace the file meanwhile.
        FrmConsist ventana(LineasMens(ContenidoMens(r.lineas)), padre);
        ventana.exec();
    }
    return r.correcta;
}

} // namespace ventanas
