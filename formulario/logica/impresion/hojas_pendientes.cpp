/*
 * Annex functions with empty bodies: the two printing ones write no page or record, and the sum
 * returns an empty string.
 */
#include "formulario/logica/impresion/anexos.h"
#include "formulario/logica/impresion/hojas_declaracion.h"

namespace impresion {

void ImprimeAnexoCasilla(Informe &, const QString &, const QString &, const QString &) {}
void ImprimeAnexoTabla(Informe &, const QString &, const QString &) {}
QString SumaCampoCasilla(Informe &, const QString &, const QString &, const QString &) { return {}; }

} // namespace impresion
