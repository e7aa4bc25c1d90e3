#pragma once
// The tables of one declaration, driven by the one list of table families
// (common/tablas.h): emptying and filling the working tables, writing the working tables
// back into the stored tables, and deleting a declaration. Every value is bound; every
// table and column name comes from that list or from the engine's own catalogue.
#include "formulario/logica/persistencia/clave_declaracion.h"

namespace plataforma {
class BaseDatos;
}

namespace comun {
struct FamiliaTabla;
}

namespace formulario::persistencia {

// Empties the seventeen working tables, in the order of the list.
void VaciaTablasTrabajo(plataforma::BaseDatos &base);

// Appends the declaration's detail rows to the working tables, by column position: from
// the sent tables (CORREL included) for a sent key, else from the stored tables, whose
// older trust table is not copied. The import marker of a stored declaration is copied
// too (one marker row holding the key per stored row). Throws plataforma::ErrorMotor.
void CopiaATablasTrabajo(plataforma::BaseDatos &base, const ClaveDeclaracion &clave);

// Replaces the declaration's rows of every stored detail table written by the save (all
// but the older trust table and the import marker) by the rows of its working table: the
// four key columns, the saved working columns by position, and the control number.
void GuardaTablasDetalle(plataforma::BaseDatos &base, const ClaveDeclaracion &clave);

// Replaces the declaration's import marker by one row per row of the working marker.
void GuardaMarcaImportacion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave);

// Deletes every row of the declaration: the box rows, the header and every detail table
// of the stored family (19 tables), or of the sent family for a sent key (18 tables, only
// the rows of its CORREL). All or nothing; returns the number of rows deleted.
int BorraDeclaracion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave);

// Control parameter of the rows of each table (what the control number is computed with).
int ParametroControl(const QString &tabla);
int ParametroControl(const comun::FamiliaTabla &familia);

} // namespace formulario::persistencia
