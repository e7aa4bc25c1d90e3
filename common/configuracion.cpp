/*
 * Reads the settings of the ini file into the shared state and opens the database they name.
 * LeeConfiguracion has to run first, since the opening functions build the workgroup path and the
 * database path from what it stored. AbreBaseDatos then opens, prepares the connection and turns
 * an engine error into a message box; the functions it calls let the exception through.
 */
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "common/tablas_trabajo.h"
#include "plataforma/ini.h"
#include "plataforma/mensajes.h"

#include <QDir>
#include <QFileInfo>

namespace comun {

QString leeClave(const QString &clave)
{
    return plataforma::leePerfil(kArchivoIni, kSeccion, clave).trimmed();
}

bool LeeConfiguracion()
{
    comun::estado().gsRutaSistema = leeClave(QStringLiteral("SysPath"));
    // An empty SysPath fails without touching the current directory. The other keys are read in
    // either case.
    const bool carpetaValida = !comun::estado().gsRutaSistema.isEmpty() && QDir::setCurrent(comun::estado().gsRutaSistema);
    comun::estado().gsRutaBD = leeClave(QStringLiteral("DBPath"));
    // Nothing is put between the two values, so DBPath brings its own separator: "/datos/" and
    // "base.mdb" give "/datos/base.mdb".
    comun::estado().gsRutaBD += leeClave(QStringLiteral("DBName"));
    comun::estado().gsRutaRpt = comun::estado().gsRutaSistema + QStringLiteral("RPT");
    comun::estado().gsRutaTmp = comun::estado().gsRutaSistema + QStringLiteral("TMP");
    comun::estado().gsUsuario = leeClave(QStringLiteral("SysUser"));
    return carpetaValida;
}

void AbreBaseDatosSinMensaje()
{
    AbreBaseDatosConGrupo(comun::estado().gsRutaSistema + kGrupoTrabajo);
}

void AbreBaseDatosConGrupo(const QString &grupo)
{
    // Written before the check, so the ini file keeps the new path even when the exception below
    // is thrown.
    plataforma::escribePerfil(kArchivoIni, kSeccion, QStringLiteral("SystemDB"), grupo);
    // Without its workgroup file the database is not opened.
    if (!QFileInfo(grupo).isFile())
        throw plataforma::ErrorMotor(plataforma::kGrupoTrabajoAusente,
                                     QStringLiteral("No se puede iniciar la aplicación. Falta el archivo de "
                                                    "información del grupo de trabajo: ") + grupo);
    comun::estado().goBaseDatos = plataforma::BaseDatos::abrir(comun::estado().gsRutaBD);
}

QString mensajeErrorConexion(const plataforma::ErrorMotor &e)
{
    if (e.numero() == plataforma::kBaseNoAbre)
        return QStringLiteral(" %1- Base esta bloqueda").arg(e.numero());
    return e.texto() + QStringLiteral("\n %1").arg(e.numero());
}

void PreparaConexionPrincipal(plataforma::BaseDatos &base)
{
    CreaTablasTrabajoPropias(base);
    RegistraControlSql(base);
}

bool AbreBaseDatos()
{
    try {
        AbreBaseDatosSinMensaje();
        PreparaConexionPrincipal(*comun::estado().goBaseDatos);
        return true;
    } catch (const plataforma::ErrorMotor &e) {
        // The preparation can fail after the opening succeeded, so the connection is dropped here.
        comun::estado().goBaseDatos.reset();
        plataforma::Mensajes::mostrar(mensajeErrorConexion(e), QStringLiteral("Error de Conección"));
        return false;
    }
}

} // namespace comun
