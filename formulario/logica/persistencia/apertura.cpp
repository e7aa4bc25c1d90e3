/*
 * Loads a declaration in two steps: AbreDeclaracion does the database work and returns a
 * DeclaracionLeida, then AplicaDeclaracion carries that into the model and the other fields
 * without touching the database. Sent declarations are read from HCAB and HDET, others from CAB
 * and DET, chosen by `clave.enviada`. dondeFilas builds the shared key, and its parameters must
 * stay in the order of its placeholders.
 */
#include "formulario/logica/persistencia/apertura.h"

#include "formulario/logica/persistencia/tablas_declaracion.h"
#include "plataforma/basedatos.h"

namespace formulario::persistencia {

namespace {

// The key of the header and box rows (without TIP_DOC_D, as they are read).
QString dondeFilas(const ClaveDeclaracion &clave, QVariantList *p)
{
    *p = {clave.ruc, clave.periodo, clave.semana};
    QString donde = QStringLiteral(" WHERE DOC_ID_D = ? AND PERIODO = ? AND SEMANA = ? AND FORMULARIO = '0794'");
    // CORREL is the fourth placeholder and so must be appended last. Conditions the callers add
    // afterwards use literals, which keeps the parameter list valid for them all.
    if (clave.enviada) {
        donde += QStringLiteral(" AND CORREL = ?");
        *p << clave.correl;
    }
    return donde;
}

Cabecera leeCabecera(plataforma::BaseDatos &base, const ClaveDeclaracion &clave)
{
    Cabecera c;
    QVariantList p;
    const QString donde = dondeFilas(clave, &p);
    const QString det = clave.enviada ? QStringLiteral("HDET") : QStringLiteral("DET");
    // Read before the header row, so the amount is kept even when that row is missing and the
    // function returns early.
    plataforma::Consulta importe =
        base.consulta(QStringLiteral("SELECT I_VALOR FROM ") + det + donde + QStringLiteral(" AND CASILLA = '598'"), p);
    if (importe.siguiente())
        c.importe = importe.texto(0);

    const QString cab = clave.enviada ? QStringLiteral("HCAB") : QStringLiteral("CAB");
    plataforma::Consulta fila = base.consulta(
        QStringLiteral("SELECT cheque, bcolibrad, nrocheque%1 FROM ")
                .arg(clave.enviada ? QStringLiteral(", NORDEN") : QString()) +
            cab + donde + QStringLiteral(" AND TIP_DOC_D = 6"),
        p);
    if (!fila.siguiente())
        return c;
    c.hay = true;
    // NORDEN is selected only for sent declarations; column 3 does not exist otherwise.
    if (clave.enviada) {
        const QVariant orden = fila.valor(3);
        c.orden = orden.isNull() ? QStringLiteral("0") : orden.toString();
    }
    // Any non-blank text counts, even "0"; a blank leaves the default "XX".
    if (!fila.texto(0).trimmed().isEmpty())
        c.formaPago = QStringLiteral("C");
    c.banco = fila.texto(1).trimmed();
    c.numCheque = fila.texto(2).trimmed();
    return c;
}

QList<FilaCasilla> leeFilas(plataforma::BaseDatos &base, const ClaveDeclaracion &clave)
{
    QVariantList p;
    const QString donde = dondeFilas(clave, &p);
    QList<FilaCasilla> filas;
    // Sorted as numbers, so box 99 precedes 100, which text order would reverse; the text itself
    // settles ties.
    plataforma::Consulta c = base.consulta(QStringLiteral("SELECT CASILLA, I_VALOR FROM ") +
                                               (clave.enviada ? QStringLiteral("HDET") : QStringLiteral("DET")) + donde +
                                               QStringLiteral(" ORDER BY CAST(CASILLA AS INTEGER), CASILLA"),
                                           p);
    while (c.siguiente())
        filas.append({c.texto(0), c.texto(1)});
    return filas;
}

} // namespace

DeclaracionLeida AbreDeclaracion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, bool nueva)
{
    DeclaracionLeida leida;
    plataforma::Transaccion transaccion(base, plataforma::Escribe::Propias);
    // Must precede the copy, or rows of the declaration opened before would mix with the new ones.
    // For a new declaration this is the only step, and the result keeps its defaults.
    VaciaTablasTrabajo(base);
    if (!nueva) {
        leida.cabecera = leeCabecera(base, clave);
        CopiaATablasTrabajo(base, clave);
        leida.filas = leeFilas(base, clave);
    }
    transaccion.confirmar();
    return leida;
}

QList<QString> AplicaDeclaracion(ModeloDeclaracion &modelo, AccesoCampos &campos, const DeclaracionLeida &leida)
{
    const Cabecera &c = leida.cabecera;
    // Written even when no header was found, so values left from an earlier declaration give way
    // to "" and "XX". `hay` and `orden` are not placed anywhere here; a caller takes them from
    // `leida`.
    campos.escribe(Campo::Importe, c.importe);
    campos.escribe(Campo::FormaPago, c.formaPago);
    campos.escribe(Campo::Banco, c.banco);
    campos.escribe(Campo::NumCheque, c.numCheque);
    return AplicaFilas(modelo, campos, leida.filas);
}

} // namespace formulario::persistencia
