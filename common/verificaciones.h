#pragma once
// Input checks and message boxes shared by the entry windows (the parts without widgets).
#include "common/error_ejecucion.h"
#include "plataforma/mensajes.h"

#include <QDate>
#include <QString>
#include <exception>

namespace plataforma {
class ErrorMotor;
}

namespace comun {

// Message boxes with an OK button: critical icon / information icon.
void MsgError(const QString &mensaje, const QString &titulo);
void MsgInfo(const QString &mensaje, const QString &titulo);

// Text that MensajeErrorDAO shows for an engine error: the fixed texts of 3020, 3022,
// 3167, 3186, 3197 and 3260; for any other number "Error tecnico: ", the number with one
// blank before it, a line feed, the error's text, a line feed and "Intente nuevamente por
// favor.".
QString TextoErrorDAO(int numero, const QString &texto);

// Reports a database error (information icon, title "Mensaje"). Nothing for a number of 0
// or below. The caller abandons its operation (VZ794's form that also ends a running save
// is formulario::MensajeErrorDAO).
void MensajeErrorDAO(int numero, const QString &texto);

// Text of any exception as the technical-error boxes show it (its number is
// NumeroDeError of common/error_ejecucion.h): the engine's, the number's standard text,
// or what the exception says.
QString TextoDeError(const std::exception &error);
// "Error tecnico: " & " " & number & "\n" & text & "\n" & "Intente nuevamente por favor."
QString TextoErrorTecnico(int numero, const QString &texto);
// Shows an unexpected error so that an event handler can abandon its operation. Engine
// errors with a fixed text (3020, 3022, ...) show that text, as MensajeErrorDAO does.
void ReportaErrorTecnico(const std::exception &error, const QString &titulo = QStringLiteral("Mensaje"),
                         plataforma::Icono icono = plataforma::Icono::Critico);

// Removes every "," from the caller's text; gives "0.00" when the result, trimmed, is "",
// "0" or ".", otherwise the result.
QString SinComas(QString &monto);
// Removes every "," from the caller's text and gives the result.
QString QuitaComas(QString &texto);

// Adds `paso` to the 16-bit `posicion` and gives the sum as text; a sum outside the 16-bit
// range throws std::overflow_error and leaves `posicion` as it was.
QString AvanzaPos(qint16 &posicion, qint16 paso);

// Checks the integer and decimal characters of an amount text without separators.
// maxDecimales 0 counts as 2 (also in the caller's variable); an empty text becomes
// "0.00" and passes; with contexto "NOTAS" a zero amount fails without a message.
// A failure shows "Registre como máximo N enteros y M decimales" (critical, "Validación").
bool ValidaDigitos(QString &monto, int maxEnteros, int &maxDecimales, const QString &contexto = {});
// The same check without a box: whether the amount fits (an empty text fits), and the
// message shown when it does not.
bool CabenDigitos(const QString &monto, int maxEnteros, int maxDecimales);
QString TextoDigitos(int maxEnteros, int maxDecimales);

// The date dd/mm/yyyy (day 1-2, month 4-5, year the last four; parts that are not digits
// read as 0) is not after `hoy`. Whether the date exists is not tested here.
bool FechaMenorIgualHoy(const QString &fecha, const QDate &hoy = QDate::currentDate());

// The e-mail address is acceptable (letters a-z, digits and "_", "-", ".", "@"; no two
// separators in a row; one "@"; domain of letters and dots, labels of two or more
// letters, the last of two or three).
bool ValidaCorreo(const QString &correo);

// The number fits the rules of its document type in list 044 (length at 46-47, exact or
// at most by the rule at 130, digits only or letters and digits by the kind at 128, as
// the utility component checks them). False for a blank type or number or a type without
// an entry. Shows nothing.
bool ValidaNumeroDocumento(const QString &tipo, const QString &numero);

} // namespace comun
