#include "common/configuracion.h"
#include "common/globales.h"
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
    gsRutaSistema = leeClave(QStringLiteral("SysPath"));
    const bool carpetaValida = !gsRutaSistema.isEmpty() && QDir::setCurrent(gsRutaSistema);
    gsRutaBD = leeClave(QStringLiteral("DBPath"));
    gsRutaBD += leeClave(QStringLiteral("DBName"));
    gsRutaRpt = gsRutaSistema + QStringLiteral("RPT");
    gsRutaTmp = gsRutaSistema + QStringLiteral("TMP");
    gsUsuario = leeClave(QStringLiteral("SysUser"));
    return carpetaValida;
}

void AbreBaseDatosSinMensaje()
{
    AbreBaseDatosConGrupo(gsRutaSistema + kGrupoTrabajo);
}

void AbreBaseDatosConGrupo(const QString &grupo)
{
    plataforma::escribePerfil(kArchivoIni, kSeccion, QStringLiteral("SystemDB"), grupo);
    // The engine refused to start without its workgroup file; so do we.
    if (!QFileInfo(grupo).isFile())
        throw plataforma::ErrorMotor(plataforma::kGrupoTrabajoAusente,
                                     QStringLiteral("No se puede iniciar la aplicación. Falta el archivo de "
                                                    "información del grupo de trabajo: ") + grupo);
    goBaseDatos = plataforma::BaseDatos::abrir(gsRutaBD);
}

QString mensajeErrorConexion(const plataforma::ErrorMotor &e)
{
    if (e.numero() == plataforma::kBaseNoAbre)
        return QStringLiteral(" %1- Base esta bloqueda").arg(e.numero());
    return e.texto() + QStringLiteral("\n %1").arg(e.numero());
}

bool AbreBaseDatos()
{
    try {
        AbreBaseDatosSinMensaje();
        return true;
    } catch (const plataforma::ErrorMotor &e) {
        plataforma::Mensajes::mostrar(mensajeErrorConexion(e), QStringLiteral("Error de Conección"));
        return false;
    }
}

} // namespace comun
