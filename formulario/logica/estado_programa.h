#pragma once
// VZ794's state for a run: the declaration in hand, the modes the openers set before they
// show a window, the assistants' handshake and the values read from the code lists. The
// windows read it when they load; services take the values they need as arguments.
#include "common/clave_declaracion.h"
#include "plataforma/decimal.h"

#include <QString>

namespace plataforma {
class ErrorMotor;
}

namespace formulario {

struct EstadoPrograma {
    // The declaration in hand.
    QString gsRuc;
    QString gsRazonSocial;
    QString gsPeriodo = QStringLiteral("2008");
    int giSemana = 0;
    QString gsCorrel;
    QString gsNroOrden;
    QString gsControl;

    // Modes.
    int giOperacion = 0;          // 1 new, 2 modify / register / recover, 3 delete
    bool gbEnviada = false;       // the declaration window works on a sent declaration
    bool gbHistorico = false;     // lists and printing work on the sent tables
    bool gbRecuperar = false;     // the sent list is in recover mode
    bool gbOrdenModificado = false;
    bool gbGrabando = false;      // a save is running

    // Assistant handshake.
    QString gsModoDetalle;        // "NUEVO" or "MODIFICA"
    bool gbDatosModificados = false;

    // Values read from the code lists.
    QString gsUIT;
    plataforma::Decimal gnTasaDividendos;   // a fraction: 0.041 for 4.1 %

    // Version record of the form (list 856).
    QString gsVersion;
    QString gsFechaVersion;

    // Lookup to show in the code-list window (1 professions, 2 banks, 3 UIT).
    int gbytConsulta = 0;

    // Validation message file and its last line.
    QString gsArchivoRep;
    QString gsMensaje;
};

EstadoPrograma &estado();

// The key of the declaration in hand (gsRuc, gsPeriodo, gbEnviada, gsCorrel).
comun::ClaveDeclaracion ClaveEnCurso();

// gsUIT := the UIT of the tax year gsPeriodo.
void CargaTasas();

// gnTasaDividendos := the dividend withholding rate of list 916 in force for gsPeriodo.
void CargaTasaDividendos();

// The database-error box of comun::MensajeErrorDAO; with limpiaGrabando gbGrabando is
// cleared first.
void MensajeErrorDAO(int numero, const QString &texto, bool limpiaGrabando);
void MensajeErrorDAO(const plataforma::ErrorMotor &error, bool limpiaGrabando);

} // namespace formulario
