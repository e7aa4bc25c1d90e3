// Reading the saved declaration: header (payment), box rows and the taxpayer's name.
#include "common/error_ejecucion.h"
#include "common/linea_comando.h"
#include "common/conexion.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"
#include "reporte/plenor.h"

namespace plenor {

namespace {

// Text of a column that must hold a value: null raises the run-time error with the column's name
// instead of passing on as an empty text.
QString textoNoNulo(const plataforma::Consulta &c, int columna)
{
    const QVariant v = c.valor(columna);
    if (!v.isValid() || v.isNull())
        throw comun::ErrorEjecucion(comun::kUsoNoValidoDeNull, c.nombreColumna(columna));
    return c.texto(columna);
}

// The week flag goes to the queries as a number.
int semanaComoNumero(const QString &semana)
{
    // Exactly one digit is accepted: "2" gives 2, while an empty text or "12" throws.
    if (semana.size() != 1 || !semana[0].isDigit())
        throw comun::ErrorEjecucion(comun::kTiposNoCoinciden, QStringLiteral("semana '%1'").arg(semana));
    return semana[0].digitValue();
}

// A box number read from its text ("005" is 5) as a whole number, halves to the even
// neighbour.
qint64 numeroDeCasilla(const QString &casilla)
{
    return plataforma::Val(casilla).enteroPar();
}

} // namespace

bool Plenor::LeeCabecera()
{
    // Trailing blanks are dropped on both sides, so a padded document number still matches.
    // Without a row the method returns false and leaves the payment fields unchanged.
    plataforma::Consulta c = comun::BaseAbierta().consulta(
        QStringLiteral("SELECT nrocheque, bcolibrad FROM CAB WHERE rtrim(DOC_ID_D) = ? AND TIP_DOC_D = 6 "
                       "AND PERIODO = ? AND FORMULARIO = ? AND SEMANA = ?"),
        {comun::sinBlancosFinales(gsRuc), gsPeriodo, gsFormulario, semanaComoNumero(gsSemana)});
    if (!c.siguiente())
        return false;
    gsNroCheque = c.texto(0).trimmed();
    // A blank cheque number means cash. The bank code is read only when there is a cheque, so a
    // null code does no harm in a cash payment, and gsBanco then keeps its earlier value.
    if (gsNroCheque.isEmpty()) {
        gbEfectivo = true;
    } else {
        gbEfectivo = false;
        gsBanco = NombreBanco(textoNoNulo(c, 1));
    }
    return true;
}

// An unknown code gives an empty name, but a row with a null name throws. The cut to 36 characters
// comes before the trim, so leading blanks count towards the 36.
QString Plenor::NombreBanco(const QString &codigo)
{
    plataforma::Consulta c = comun::BaseAbierta().consulta(
        QStringLiteral("SELECT FUNCION FROM PARAM WHERE NUMERO = '004' AND trim(ARGUMENTO) = ?"), {codigo});
    if (!c.siguiente())
        return QStringLiteral("");
    return textoNoNulo(c, 0).left(36).trimmed();
}

void Plenor::CargaCasillas()
{
    plataforma::Consulta c = comun::BaseAbierta().consulta(
        QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE rtrim(DOC_ID_D) = ? AND PERIODO = ? "
                       "AND FORMULARIO = ? AND SEMANA = ?"),
        {comun::sinBlancosFinales(gsRuc), gsPeriodo, gsFormulario, semanaComoNumero(gsSemana)});
    while (c.siguiente()) {
        const QString casilla = textoNoNulo(c, 0);
        const qint64 n = numeroDeCasilla(casilla);
        // These three lie outside both ranges below and would otherwise end the load with the
        // subscript error.
        if (n == 721 || n == 722 || n == 790)
            continue;
        // Both arrays are indexed by the box number itself: "005" goes to gaCasillas[5] and "810"
        // to gaCasillas800[810], while 750 throws. If a box comes twice, the row read later wins.
        if (n >= 800 && n <= 999)
            gaCasillas800[int(n)] = c.texto(1);
        else if (n >= 1 && n <= 700)
            gaCasillas[int(n)] = c.texto(1);
        else
            throw comun::ErrorEjecucion(comun::kSubindiceFueraDeIntervalo, QStringLiteral("casilla ") + casilla);
    }
}

// Looks the taxpayer up and keeps the name for the caller; `mensaje` is shown only when no row is
// found, and gsRazonSocial is then left as it was.
bool Plenor::ExisteContribuyente(const QString &mensaje)
{
    plataforma::Consulta c = comun::BaseAbierta().consulta(
        QStringLiteral("SELECT NOMBRE FROM CONT WHERE rtrim(DOC_ID_D) = ? AND TIP_DOC_D = 6"),
        {comun::sinBlancosFinales(gsRuc)});
    if (c.siguiente()) {
        gsRazonSocial = textoNoNulo(c, 0);
        return true;
    }
    plataforma::Mensajes::mostrar(mensaje, QStringLiteral("Error"), plataforma::Icono::Critico);
    return false;
}

} // namespace plenor
