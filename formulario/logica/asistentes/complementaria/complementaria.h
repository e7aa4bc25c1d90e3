#pragma once
// The complementary-information assistants described on the list and detail framework: the
// Amazon-region investments behind box 117 (list and row editor), and the row editors of the
// lists kept on the declaration window (dividends, foreign investments, trusts, co-owners).
// The declarant's RUC and the texts read from the database come in as arguments.
#include "formulario/logica/asistentes/descripcion.h"
#include "plataforma/decimal.h"

namespace formulario::asistentes {

DescripcionLista DescribeListaAmazonia();
DescripcionDetalle DescribeDetalleAmazonia(const QString &rucDeclarante);

DescripcionDetalle DescribeDetalleDividendo();
DescripcionDetalle DescribeDetalleExtranjero(const QString &periodo);
// `errorDocumento` and `errorTipo`: the texts of error codes 1 and 9 of table ERROR.
DescripcionDetalle DescribeDetalleFideicomiso(const QString &rucDeclarante, const QString &periodo,
                                              const QString &errorDocumento, const QString &errorTipo);
DescripcionDetalle DescribeDetalleCondomino(const QString &rucDeclarante);

// The retention of a dividend at the rate (a fraction): whole units, halves away from zero,
// with thousands separators; empty for an empty dividend.
QString RetencionDividendo(const QString &dividendo, plataforma::Decimal tasa);

// The payment-date rule of a dividend: a real date from 01/01/2008 to today and within 2008.
bool FechaDividendoValida(const QString &fecha);

inline const QString kSinMasCondominos = QStringLiteral("¡No puede ingresar más condóminos!");
inline const QString kLimiteCondominos =
    QStringLiteral("Solo puede ingresar hasta 50 condóminos y/o Sociedades Conyugales");

} // namespace formulario::asistentes
