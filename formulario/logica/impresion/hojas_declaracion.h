#pragma once
// The pages of the printed declaration: page 1 (taxable income), page 2 (tax due, payment
// and identification), page 3 (complementary information) and the page that breaks down
// boxes 200 and 201. Each appends its records to the report through its writers.
#include "formulario/logica/impresion/informe.h"

namespace impresion {

void ImprimeHoja1(Informe &informe);
void ImprimeHoja2(Informe &informe);
void ImprimeHoja3(Informe &informe);
void ImprimeExoInafectas(Informe &informe);

// The label that page 1 (EtiquetaHoja1) or page 2 (EtiquetaHoja2) prints beside box n, both
// lines of a two-line row joined by a blank; "" when the page prints no label of its own
// for it (box 507's label is composed, see below).
QString EtiquetaHoja1(int casilla);
QString EtiquetaHoja2(int casilla);

// The label of box 507, which carries the maximum deduction: 24 tax units.
QString etiquetaCasilla507(const QString &uit);

} // namespace impresion
