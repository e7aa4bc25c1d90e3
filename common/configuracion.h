#pragma once
// Reading VZ000.INI into the configuration variables and opening the one database
// connection of the run.
#include "plataforma/error_motor.h"

#include <QString>

namespace plataforma {
class BaseDatos;
}

namespace comun {

inline const QString kArchivoIni = QStringLiteral("VZ000.INI");
inline const QString kSeccion = QStringLiteral("Options");
inline const QString kGrupoTrabajo = QStringLiteral("VZ000.MDW");

// Value of one key of section Options, trimmed ("" when absent).
QString leeClave(const QString &clave);

// Sets gsRutaSistema, gsRutaBD, gsRutaRpt, gsRutaTmp and gsUsuario, and makes SysPath
// the current directory. False when SysPath cannot be made the current directory.
bool LeeConfiguracion();

// Writes SystemDB, then opens gsRutaBD into goBaseDatos. Throws plataforma::ErrorMotor
// (3028 when the workgroup file SysPath + "VZ000.MDW" is missing).
void AbreBaseDatosSinMensaje();

// The same with the workgroup file given: writes it as SystemDB, then opens gsRutaBD
// (3028 when the workgroup file is missing). For programs whose workgroup file does not
// lie in the program folder.
void AbreBaseDatosConGrupo(const QString &grupoTrabajo);

// The text of the "Error de Conección" box for an engine error.
QString mensajeErrorConexion(const plataforma::ErrorMotor &e);

// What a connection of the main program needs before its first statement: its own working
// tables (common/tablas_trabajo.h) and the control-number function of stored rows
// (RegistraControlSql), given once, while no statement runs. Throws plataforma::ErrorMotor.
void PreparaConexionPrincipal(plataforma::BaseDatos &base);

// AbreBaseDatos as the main program calls it: opens gsRutaBD and prepares the connection
// (PreparaConexionPrincipal); on failure shows the "Error de Conección" box, leaves no
// connection open and returns false (the caller ends the program).
bool AbreBaseDatos();

} // namespace comun
