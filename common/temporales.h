#pragma once
// Working-table copies, counts and sums. Table and column names are accepted only when
// they stand in the fixed list of common/tablas.h; every value is bound.
#include "common/clave_declaracion.h"

#include <QString>

namespace plataforma {
class BaseDatos;
}

namespace comun {

// Appends to the working table one row per row of the declaration `clave` (TIP_DOC_D 6,
// the RUC, the tax year, "0794") read from the sent table (also CORREL) when the key is of
// a sent declaration, else from the stored table: source columns primera..ultima go to
// working columns 0.., by position, as stored. TMP_F0915EXTRA and TMP_F0915FIDEI get their
// descriptions from PARAM and the joined names of persons. The working table is not
// emptied here. All or nothing: on an error no row is appended and the error (an engine
// error; 3078 for a table outside the list, 3265 for a column range the tables lack)
// reaches the caller.
void CopiaATemporal(const ClaveDeclaracion &clave, const QString &guardada, const QString &enviada,
                    const QString &trabajo, int primera, int ultima);

struct FamiliaTabla;
// The same on a given connection for one family of the list.
void CopiaATemporal(plataforma::BaseDatos &base, const FamiliaTabla &familia, const ClaveDeclaracion &clave,
                    int primera, int ultima);

// Number of rows of the table; on any error (a table outside the list included) shows
// "Error : " & number & " Descripción : " & text & " " (information icon, title "Error")
// and gives 0.
long ContarRegistros(const QString &tabla);

// Sum of the column (each value read as a number, texts included; empty and NULL values
// count nothing) over the table, or over the rows whose CASILLA equals the box when the
// box, trimmed, is not empty. Exact decimal sum; "0" when it is negative or there is
// nothing to sum. A table or column outside the list, a value that is not a number or an
// engine error throws plataforma::ErrorMotor; a value or a sum beyond the largest amount
// throws std::overflow_error (error 6). Errors reach the window that asked for the sum.
QString SumaCampoTabla(const QString &tabla, const QString &columna, const QString &casilla);
// The same on a given connection.
QString SumaCampoTabla(plataforma::BaseDatos &base, const QString &tabla, const QString &columna,
                       const QString &casilla);

// Number of rows of the table, or of those whose CASILLA equals the box when the box,
// trimmed, is not empty. Errors (a table outside the list: 3078) reach the caller.
long CuentaRegistros(plataforma::BaseDatos &base, const QString &tabla, const QString &casilla);

} // namespace comun
