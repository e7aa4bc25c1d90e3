#pragma once
// Small services on the one database connection: running a statement with the standard
// error box, the user's type, texts of table ERROR, report-file numbering through table
// SPOOL and the control number of a stored row.
#include "plataforma/basedatos.h"

#include <QString>
#include <QVariantList>

namespace comun {

// Runs one statement on goBaseDatos, every value bound ("?" in order). A row that the
// statement cannot insert or change (a duplicate key, an empty key column) is skipped
// and the other rows are written. When the statement fails as a whole (a wrong statement,
// a text holding more than one, a missing table, a lock held too long) it shows
// "Error Número : " & number & "\n" & description (critical icon, title "Error al
// Ejecutar Sentencia SQL") and returns false, so that the caller can stop; true otherwise.
bool EjecutaSQL(const QString &sql, const QVariantList &parametros = {});
bool EjecutaSQL(plataforma::BaseDatos &base, const QString &sql, const QVariantList &parametros = {});

// Tipo of the CLAVES row of gsUsuario, as text; "1" when the user has no row.
// "0" sees every taxpayer. Engine errors reach the caller.
QString TipoUsuario();

// DescError of the ERROR row whose CodError is the code with four digits ("0010");
// "" when there is no row. Engine errors reach the caller.
QString DescripcionError(int codigo);

// Registers a report in SPOOL under a new file number and returns the file's name
// (8 digits & ".PRN"). The report's whole content is written first under a temporary
// name of the report folder; then, inside one immediate transaction, the two greatest
// numbers are read (compared as numbers), the content gets the first free file number as
// its name, and the SPOOL row is written. So two programs sharing the table never draw
// the same number, and a SPOOL row never names a missing, empty or partial report. A
// number whose name is already taken in the folder (a file left by an earlier
// installation or copied in by hand, or a link, whether it leads anywhere or not) is
// skipped and the next one tried, so nothing there is ever replaced or followed. When the
// row cannot be written the name just given is removed again.
//
// Errors reach the caller and nothing is written then: plataforma::ErrorMotor from the
// engine (3260 for a lock held too long), comun::ErrorEjecucion 76 for a missing report
// folder, 70, 61 or 75 for a file that cannot be written, 13 for a SPOOL number that is
// not one.
QString RegistraSpool(const QString &codRep, int tipDoc, const QString &docId, const QByteArray &contenido);
// The same on a given connection, report folder and user (used by both programs).
QString RegistraSpool(plataforma::BaseDatos &base, const QString &carpetaReportes, const QString &usuario,
                      const QString &codRep, int tipDoc, const QString &docId, const QByteArray &contenido);

// Whether a SPOOL row names the report file `archivo` ("00000042.PRN"). Engine errors
// reach the caller.
bool ReporteRegistrado(plataforma::BaseDatos &base, const QString &archivo);

// Control number cNumero of a stored row: 6 digits derived from the values of the row's
// other columns (in column order) and the table's parameter n. The same values and n
// always give the same number.
//
// Derivation: each value is turned into text (NULL becomes the single byte 0x00; whole
// numbers in decimal; other numbers with up to 15 significant digits; dates as
// yyyy-MM-dd hh:mm:ss; texts as they are), encoded in Windows-1252. The bytes of the
// decimal text of n, then of each value, each followed by the separator 0x1F, go through
// CRC-32 (the polynomial of zip files); the result is that CRC modulo 1,000,000 written
// with six digits.
QString CalculaControl(const QVariantList &valores, int n);

// Makes the control number available to the statements of the connection as the SQL
// function control_fila(n, value, value, ...): the same six digits as CalculaControl of
// the values and n, so that rows copied inside the engine carry it too.
void RegistraControlSql(plataforma::BaseDatos &base);

} // namespace comun
