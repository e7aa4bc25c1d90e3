/*
 * Builds the in-memory copy of a declaration that the pages print, in three reads: the box rows,
 * the header row and the taxpayer's name. casillaImprimible guards both the getter and the setter
 * of the box array, so a number outside the kept ranges never indexes its 1000 slots. A box number
 * that cannot be used becomes 0, which the same guard refuses, and the row drops out without a
 * further test.
 */
#include "formulario/logica/impresion/declaracion_impresa.h"

#include "plataforma/formato.h"

namespace impresion {

bool casillaImprimible(int n)
{
    if (n == 721 || n == 722 || n == 790)
        return false;
    return (n >= 1 && n <= 700) || (n >= 800 && n <= 999);
}

QString DeclaracionImpresa::casilla(int n) const
{
    return casillaImprimible(n) ? casillas_[std::size_t(n)] : QString();
}

void DeclaracionImpresa::fijaCasilla(int n, const QString &valor)
{
    if (casillaImprimible(n))
        casillas_[std::size_t(n)] = valor;
}

void DeclaracionImpresa::borraCasillas()
{
    casillas_.fill(QString());
}

namespace {

// The box number a CASILLA text stands for; 0 when it is no whole number in range.
int numeroCasilla(const QString &casilla)
{
    try {
        const plataforma::Decimal v = plataforma::Val(casilla);
        // A fraction differs from its own rounding, so 12.5 gives 0 while 120 gives 120. The
        // bounds hold before the cast to int; a number such as 5000 passes here and is refused
        // later by fijaCasilla.
        if (v.redondeado(0) != v || v < plataforma::Decimal(0) || v > plataforma::Decimal(100000))
            return 0;
        return int(v.unidades() / plataforma::Decimal::kEscala);
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

DeclaracionImpresa CargarCasillas(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, int semana)
{
    DeclaracionImpresa d;
    d.clave = clave;
    d.semana = semana;
    d.borraCasillas();

    QVariantList parametros{clave.ruc, clave.periodo, semana};
    // The box query and the header query share this filter and `parametros`, so the values must
    // stay in the order of the question marks; CORREL comes last in both.
    QString filtro = QStringLiteral(" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = '0794'"
                                    " AND SEMANA = ?");
    if (clave.enviada) {
        filtro += QStringLiteral(" AND CORREL = ?");
        parametros << clave.correl;
    }

    plataforma::Consulta filas = base.consulta(
        QStringLiteral("SELECT CASILLA, I_VALOR FROM ") + (clave.enviada ? QStringLiteral("HDET") : QStringLiteral("DET"))
            + filtro,
        parametros);
    while (filas.siguiente())
        d.fijaCasilla(numeroCasilla(filas.texto(0)), filas.texto(1));

    plataforma::Consulta cab = base.consulta(
        clave.enviada ? QStringLiteral("SELECT bcolibrad, nrocheque, rectifica, NORDEN, CONTROL FROM HCAB") + filtro
                      : QStringLiteral("SELECT bcolibrad, nrocheque, rectifica FROM CAB") + filtro,
        parametros);
    // Without a header row the fields keep their empty strings and the boxes already read still
    // stand.
    if (cab.siguiente()) {
        d.bcoLibrad = cab.texto(0);
        d.nroCheque = cab.texto(1);
        d.rectifica = cab.texto(2);
        // Columns 3 and 4 exist in the HCAB query alone.
        if (clave.enviada) {
            d.nroOrden = cab.texto(3);
            d.control = cab.texto(4);
        }
    }

    d.razonSocial = base.escalar(QStringLiteral("SELECT NOMBRE FROM CONT WHERE DOC_ID_D = ? AND TIP_DOC_D = 6"),
                                 {clave.ruc})
                        .toString()
                        .trimmed();
    return d;
}

} // namespace impresion
