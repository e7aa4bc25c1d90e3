#pragma once
// Program-wide state shared by the windows and services of a program (one set per process).
#include "plataforma/basedatos.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/decimal.h"

#include <QString>
#include <memory>

// Configuration, read from VZ000.INI at start-up.
inline QString gsRutaSistema;   // program folder, with its trailing "/"
inline QString gsRutaBD;        // database file: DBPath immediately followed by DBName
inline QString gsRutaRpt;       // gsRutaSistema + "RPT" (no trailing separator)
inline QString gsRutaTmp;       // gsRutaSistema + "TMP" (no trailing separator)
inline QString gsUsuario;       // SysUser

// The one database connection of the run.
inline std::unique_ptr<plataforma::BaseDatos> goBaseDatos;

// The family's utility component, one instance for the run.
inline plataforma::ComponenteUtilitario goUtilitario;

// The declaration in hand.
inline QString gsRuc;
inline QString gsRazonSocial;
inline QString gsPeriodo = QStringLiteral("2008");
inline int giSemana = 0;
inline QString gsCorrel;
inline QString gsNroOrden;
inline QString gsControl;

// Modes.
inline int giOperacion = 0;          // 1 new, 2 modify / register / recover, 3 delete
inline bool gbEnviada = false;       // the declaration window works on a sent declaration
inline bool gbHistorico = false;     // lists and printing work on the sent tables
inline bool gbRecuperar = false;     // the sent list is in recover mode
inline bool gbOrdenModificado = false;
inline bool gbCargando = false;      // a declaration is loading
inline bool gbGrabando = false;

// Assistant handshake.
inline QString gsModoDetalle;        // "NUEVO" or "MODIFICA"
inline bool gbDatosModificados = false;

// Values read from the code lists.
inline QString gsUIT;
inline plataforma::Decimal gnTasaDividendos;   // a fraction: 0.041 for 4.1 %

// Version record of the form (list 856).
inline QString gsVersion;
inline QString gsFechaVersion;

// Scratch text of the last SQL statement built (nothing reads it back).
inline QString gsSQL;

// Lookup to show in the code-list window (1 professions, 2 banks, 3 UIT).
inline int gbytConsulta = 0;

// Validation message file and its last line.
inline QString gsArchivoRep;
inline QString gsMensaje;

// Application title, the title of a box shown without one of its own.
inline const QString Velumbra = QStringLiteral("Velumbra");
