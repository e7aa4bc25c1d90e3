#pragma once
// Rules of the payment assistants that are not data: the payment forms of each box, the
// amounts computed while the user types, and the order number as it is kept.
#include "plataforma/decimal.h"

#include <QString>
#include <QStringList>

namespace formulario::asistentes {

// The payment forms offered for a box, in their order ("133", "529", "128", "127").
QStringList FormulariosPago(const QString &casilla);
// Forms 1083 and 1683 compute the payment from the declared income; every other form
// (and no form) is a standard form.
bool EsFormaEstandar(const QString &forma);
// Forms 0116 and 0616 carry balances and credits applied to the payment.
bool LlevaSaldosAplicados(const QString &forma);

// The value of an amount box: 0 when blank, else the absolute value of its number rounded
// to two decimals (thousands separators read).
plataforma::Decimal Vale(const QString &texto);
// The sum of the boxes through "###,###,###,##0.#0"; "" when every box is blank.
QString SumaImportes(const QStringList &textos);
// Declared income from the payment (payment / 0.12) and payment from the declared income
// (income x 0.12), through "###,###,###,##0.#0"; "" for a blank box.
QString IngresoDesdePago(const QString &pago);
QString PagoDesdeIngreso(const QString &ingreso);

// An order number as the box keeps it when left: its value without leading zeros, "0" for
// a blank box.
QString NormalizaOrden(const QString &orden);

// The period of a stored row ("yyyymm") as the list shows it ("mmyyyy") and as the period
// box shows it ("mm/yyyy").
QString PeriodoMesAnio(const QString &perTri);
QString PeriodoEnCaja(const QString &perTri);

} // namespace formulario::asistentes
