#pragma once
// The payment and credit assistants described on the framework: the foreign-source tax
// credit (frmFext, box 122), credits and incomes by legal norm (frmNorma, boxes 124, 132,
// 539, 540), direct payments (frmPagos, boxes 128, 529, 133) and payments on account
// (frmPagCta, box 127). Looked up by the name of the list window and the box served.
#include "formulario/logica/asistentes/descripcion.h"

#include <optional>

namespace formulario::asistentes {

std::optional<DescripcionLista> DescribeLista(const QString &ventana, const QString &casilla);
std::optional<DescripcionDetalle> DescribeDetalle(const QString &ventana, const QString &casilla);

// The box a list window serves when its opener sets none (frmFext 122, frmPagCta 127).
QString CasillaFija(const QString &ventana);

} // namespace formulario::asistentes
