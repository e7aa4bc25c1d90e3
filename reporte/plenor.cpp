#include "reporte/plenor.h"
#include "common/archivo_seguro.h"
#include "common/configuracion.h"
#include "common/conexion.h"
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "common/verificaciones.h"
#include "plataforma/mensajes.h"

#include <QFile>

using plataforma::Icono;
using plataforma::Mensajes;

namespace plenor {

QString textoErrorTecnico(int numero)
{
    return comun::TextoErrorTecnico(numero, comun::descripcionEstandar(numero));
}

Plenor::Plenor(Reloj reloj) : reloj_(std::move(reloj)) {}

int Plenor::Main(const comun::LineaComando &lineaComando)
{
    // The run gives up its folders last, once its temporary files are gone.
    struct TerminaEjecucion {
        std::unique_ptr<comun::EjecucionEnCurso> &ejecucion;
        ~TerminaEjecucion() { ejecucion.reset(); }
    } terminaEjecucion{ejecucion_};
    // The temporary plain text never outlives the run, whichever way the run ends.
    struct BorraTemporal {
        QString &ruta;
        ~BorraTemporal()
        {
            if (!ruta.isEmpty())
                QFile::remove(ruta);
        }
    } borraTemporal{gsArchivoTxt};

    try {
        switch (GeneraReportes(lineaComando)) {
        case Generacion::BaseNoAbierta:
        case Generacion::DeclaracionInexistente:
            return 1;
        case Generacion::SinContribuyente:   // the copies below find no summary
        case Generacion::Escrita:
            break;
        }
        // The final name is only ever a file name of its folder. One that is not is refused
        // before any copy; the numbered report and its SPOOL row, which never use it, stay.
        if (comun::nombreArchivoRechazado(gsNombreSalida))
            throw comun::ErrorEjecucion(comun::kNombreArchivoIncorrecto, gsNombreSalida);
        const comun::EstadoComun &estado = comun::estado();
        copiaFinal(gsArchivoRep, contenidoRep_, estado.gsRutaRpt + QLatin1Char('/') + gsNombreSalida + QStringLiteral(".PRN"));
        copiaFinal(gsArchivoTxt, contenidoTxt_, estado.gsRutaTmp + QLatin1Char('/') + gsNombreSalida + QStringLiteral(".txt"));
        if (!QFile::remove(gsArchivoTxt))
            throw comun::ErrorEjecucion(comun::kErrorAccesoRuta, gsArchivoTxt);
        gsArchivoTxt.clear();
        return 0;
    } catch (const std::exception &e) {
        Mensajes::mostrar(textoErrorTecnico(comun::NumeroDeError(e)), QStringLiteral("Mensaje"), Icono::Critico);
        return 1;
    }
}

// The copy under the final name is made from the summary this run wrote, never read back
// from the folder, and replaces whatever stands at that name (a link is not followed).
void Plenor::copiaFinal(const QString &origen, const QByteArray &contenido, const QString &destino)
{
    if (origen.isEmpty())
        throw comun::ErrorEjecucion(comun::kArchivoNoEncontrado, destino);
    comun::reemplazaArchivo(destino, contenido, comun::Sincronia::Diferida);
}

Plenor::Generacion Plenor::GeneraReportes(const comun::LineaComando &lineaComando)
{
    LeeConfiguracion();
    if (!AbreBaseDatos())
        return Generacion::BaseNoAbierta;
    EmpiezaEjecucion();
    TomaLineaComando(lineaComando);
    if (!LeeCabecera()) {
        Mensajes::mostrar(QStringLiteral("¡No existe la declaración para generar el reporte de envío!\r\n\n"),
                          QStringLiteral("Error"), Icono::Critico);
        return Generacion::DeclaracionInexistente;
    }
    CargaCasillas();
    if (!ExisteContribuyente(QStringLiteral("¡No existe data para generar el reporte de envío!\r\n\n")))
        return Generacion::SinContribuyente;
    escritor_.giAncho = 80;
    ReporteTexto(gsRuc);
    if (!ExisteContribuyente(QStringLiteral("No existe data para Generar Reporte de Envio!!!\r\n\n")))
        return Generacion::SinContribuyente;
    escritor_.giAncho = 80;
    ReporteEnvio(gsRuc);
    return Generacion::Escrita;
}

void Plenor::EmpiezaEjecucion()
{
    const comun::EstadoComun &estado = comun::estado();
    ejecucion_ = std::make_unique<comun::EjecucionEnCurso>(QStringLiteral("plenor"));
    ejecucion_->abarca(estado.gsRutaRpt,
                       [](const QString &archivo) { return comun::ReporteRegistrado(comun::BaseAbierta(), archivo); });
    ejecucion_->abarca(estado.gsRutaTmp);
}

void Plenor::LeeConfiguracion()
{
    const QString ruta = comun::leeClave(QStringLiteral("DBPath"));
    const QString nombre = comun::leeClave(QStringLiteral("DBName"));
    comun::estado().gsUsuario = comun::leeClave(QStringLiteral("SysUser"));
    gsRutaDatos = ruta;
    comun::estado().gsRutaBD = ruta + nombre;
    comun::estado().gsRutaRpt = ruta + QStringLiteral("RPT");
    comun::estado().gsRutaTmp = ruta + QStringLiteral("TMP");
}

bool Plenor::AbreBaseDatos()
{
    try {
        if (gsRutaDatos.isEmpty())
            throw plataforma::ErrorMotor(plataforma::kGrupoTrabajoAusente, QStringLiteral("DBPath vacío"));
        const bool conSeparador = gsRutaDatos.endsWith(QLatin1Char('/')) || gsRutaDatos.endsWith(QLatin1Char('\\'));
        comun::AbreBaseDatosConGrupo(gsRutaDatos + (conSeparador ? QString() : QStringLiteral("/"))
                                     + comun::kGrupoTrabajo);
        return true;
    } catch (const std::exception &e) {
        // A lock met while the database is being opened ends here too, so its box carries
        // no number: only a lock met by a later step reaches the technical-error box.
        muestraErrorBase(e);
        return false;
    }
}

void Plenor::muestraErrorBase(const std::exception &e)
{
    Mensajes::mostrar(QLatin1Char('\n') + comun::descripcionEstandar(comun::NumeroDeError(e)) + QLatin1Char('\n')
                          + QStringLiteral("Intente nuevamente por favor."),
                      QStringLiteral("Mensaje"), Icono::Critico);
}

void Plenor::TomaLineaComando(const comun::LineaComando &lc)
{
    gsFormulario = lc.formulario();
    gsNumeroNC = lc.numeroNC();
    gsSemana = lc.semana();
    gsRuc = lc.numeroDocumento();
    gsPeriodo = lc.anio();
    gsNombreSalida = gsFormulario + lc.periodo() + gsSemana + gsNumeroNC;
}

} // namespace plenor
