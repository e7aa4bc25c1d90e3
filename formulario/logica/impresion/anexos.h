#pragma once
// The annex listings: the detail rows behind a box (or of a whole table) of the printed
// declaration, each listing on pages of its own under the page header, with a framed
// title, column heads, one line per row, the count and the totals.
#include "formulario/logica/impresion/informe.h"

namespace impresion {

// Rows of the declaration in `tabla` (a stored detail table; its sent twin for a sent
// declaration), of box `casilla` when it is not empty.
void ImprimeAnexoCasilla(Informe &informe, const QString &tabla, const QString &titulo, const QString &casilla);
// The dividends listing (table F0915DIVIDEND).
void ImprimeAnexoTabla(Informe &informe, const QString &tabla, const QString &titulo);

// Totals: the sum of an amount column over the declaration's rows (of one box when given),
// as text; "0" when negative or when there is nothing to sum.
QString SumaCampoCasilla(Informe &informe, const QString &tabla, const QString &columna, const QString &casilla);

} // namespace impresion
