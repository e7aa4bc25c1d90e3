#include "reporte/plenor.h"
#include "common/configuracion.h"
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "common/verificaciones.h"
#include "plataforma/mensajes.h"

#include <QFile>
#include <QSaveFile>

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
    try {
        switch (GeneraReportes(lineaComando)) {
        case Generacion::BaseNoAbierta:
        case Generacion::DeclaracionInexistente:
            return 1;
        case Generacion::SinContribuyente:   // the copies below find no summary
        case Generacion::Escrita:
            break;
        }
        if (comun::nombreArchivoRechazado(gsNombreSalida))
            throw comun::ErrorEjecucion(comun::kNombreArchivoIncorrecto, gsNombreSalida);
        copiaFinal(gsArchivoRep, comun::estado().gsRutaRpt + QLatin1Char('/') + gsNombreSalida + QStringLiteral(".PRN"));
        copiaFinal(gsArchivoTxt, comun::estado().gsRutaTmp + QLatin1Char('/') + gsNombreSalida + QStringLiteral(".txt"));
        if (!QFile::remove(gsArchivoTxt))
            throw comun::ErrorEjecucion(comun::kErrorAccesoRuta, gsArchivoTxt);
        return 0;
    } catch (const std::exception &e) {
        Mensajes::mostrar(textoErrorTecnico(comun::NumeroDeError(e)), QStringLiteral("Mensaje"), Icono::Critico);
        return 1;
    }
}

// Replaces the destination only once the whole copy is written.
void Plenor::copiaFinal(const QString &origen, const QString &destino)
{
    QFile fuente(origen);
    if (origen.isEmpty() || !fuente.open(QIODevice::ReadOnly))
        throw comun::ErrorEjecucion(comun::kArchivoNoEncontrado, origen);
    const QByteArray bytes = fuente.readAll();
    QSaveFile copia(destino);
    if (!copia.open(QIODevice::WriteOnly) || copia.write(bytes) != bytes.size() || !copia.commit())
        throw comun::ErrorEjecucion(comun::kErrorAccesoRuta, destino + QStringLiteral(": ") + copia.errorString());
}

Plenor::Generacion Plenor::GeneraReportes(const comun::LineaComando &lineaComando)
{
    LeeConfiguracion();
    if (!AbreBaseDatos())
        return Generacion::BaseNoAbierta;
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
        Mensajes::mostrar(QLatin1Char('\n') + comun::descripcionEstandar(comun::NumeroDeError(e)) + QLatin1Char('\n')
                              + QStringLiteral("Intente nuevamente por favor."),
                          QStringLiteral("Mensaje"), Icono::Critico);
        return false;
    }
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
