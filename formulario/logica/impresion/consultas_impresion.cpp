/*
 * Looks up and shapes the texts of the printed declaration: right-aligned amounts, descriptions
 * cut out of PARAM rows, and names of withholding agents. The PARAM lookups take the first
 * matching row in rowid order and return a fixed slice of its FUNCION, or an empty string when
 * nothing matches. Agent names come from one shared query, used either for a single document or to
 * fill a map once for a whole box. Both routes build the name the same way and keep the first
 * stored row when a document is repeated.
 */
#include "formulario/logica/impresion/consultas_impresion.h"

#include "common/lista_cargada.h"
#include "common/listas_param.h"
#include "plataforma/formato.h"

#include <algorithm>
#include <optional>

namespace impresion {

QString AlineaDerecha(const QString &texto, int ancho)
{
    // Text already as wide as `ancho` comes back whole, never cut. At most 80 spaces are added, so
    // 5 characters asked to fill 200 give 85.
    const int n = int(texto.size());
    if (n >= ancho)
        return texto;
    return texto.rightJustified(n + std::min(ancho - n, 80), QLatin1Char(' '));
}

QString TextoImporte(const QString &valor)
{
    const QString formateado = plataforma::Format(valor, QStringLiteral("###,###,###,##0;(###,###,###,##0)"));
    bool negativo = false;
    try {
        negativo = plataforma::Val(valor) < plataforma::Decimal(0);
    } catch (const std::exception &) {
        negativo = false;
    }
    // The extra column for negatives leaves room for the closing parenthesis, so the units digits
    // line up: "1,234" ends at column 15, and "(1,234)" ends at 16 with its 4 at 15.
    return AlineaDerecha(formateado, negativo ? 16 : 15);
}

namespace {

// FUNCION of the first entry of `lista` whose trimmed code equals `codigo` as given.
bool funcionPorCodigoRecortado(plataforma::BaseDatos &base, const QString &lista, const QString &codigo,
                               QString *funcion)
{
    // Only the stored side is trimmed, so a `codigo` with outer spaces finds nothing; callers trim
    // it first if it may carry them. `funcion` is left untouched when there is no match.
    plataforma::Consulta c = base.consulta(
        QStringLiteral("SELECT FUNCION FROM PARAM WHERE NUMERO = ? AND trim(ARGUMENTO) = ? ORDER BY rowid"),
        {lista, codigo});
    if (!c.siguiente())
        return false;
    *funcion = c.texto(0);
    return true;
}

} // namespace

QString DescBanco(plataforma::BaseDatos &base, const QString &codigo)
{
    QString funcion;
    if (!funcionPorCodigoRecortado(base, QStringLiteral("004"), codigo, &funcion))
        return {};
    return comun::rebanada(funcion, 38, 12).trimmed();
}

QString DescProfesion(plataforma::BaseDatos &base, const QString &codigo)
{
    QString funcion;
    if (!funcionPorCodigoRecortado(base, QStringLiteral("979"), codigo, &funcion))
        return {};
    return comun::rebanada(funcion, 1, 36).trimmed();
}

QString DescParam40(plataforma::BaseDatos &base, const QString &lista, const QString &codigo)
{
    // Here the stored code is compared untrimmed and case-sensitively, and the slice keeps its
    // outer spaces, unlike the lookups above.
    plataforma::Consulta c = base.consulta(
        QStringLiteral("SELECT FUNCION FROM PARAM WHERE NUMERO = ? AND ARGUMENTO = ? COLLATE BINARY ORDER BY rowid"),
        {lista, codigo});
    if (!c.siguiente())
        return {};
    return comun::rebanada(c.texto(0), 1, 40);
}

QString AbreviaturaTipoDoc(plataforma::BaseDatos &base, const QString &codigo)
{
    QString funcion;
    // Trimmed here because the helper compares the code as given.
    if (!funcionPorCodigoRecortado(base, QStringLiteral("044"), codigo.trimmed(), &funcion))
        return {};
    return comun::rebanada(funcion, 32, 11).trimmed();
}

namespace {

// The agents of a box in the printed declaration's table, in stored order; `clave`
// narrows them to one type and number.
plataforma::Consulta retenedores(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const QString &casilla,
                                 const std::optional<std::pair<int, QString>> &documento)
{
    QString sql = QStringLiteral("SELECT tip_doc_ret, num_doc_ret, des_razon, des_ape_pat, des_ape_mat, des_nombres FROM ")
                  + (clave.enviada ? QStringLiteral("HF0572RETCAB") : QStringLiteral("F0572RETCAB"))
                  + QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794'"
                                   " AND CASILLA = ?");
    // Values are bound by position, so each optional condition must append its SQL and its
    // parameters in the same order.
    QVariantList parametros{clave.ruc, clave.periodo, casilla};
    if (documento) {
        sql += QStringLiteral(" AND tip_doc_ret = ? AND num_doc_ret = ?");
        parametros << documento->first << documento->second;
    }
    if (clave.enviada) {
        sql += QStringLiteral(" AND CORREL = ?");
        parametros << clave.correl;
    }
    return base.consulta(sql + QStringLiteral(" ORDER BY rowid"), parametros);
}

QString nombreDeFila(const plataforma::Consulta &c)
{
    // No space goes between the business name and the first surname, as a row with only one of
    // them needs none: "", "PEREZ", "DIAZ", "ANA" gives "PEREZ DIAZ ANA".
    return (c.texto(2) + c.texto(3) + QLatin1Char(' ') + c.texto(4) + QLatin1Char(' ') + c.texto(5)).trimmed();
}

} // namespace

QString NombreRetenedor(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const QString &casilla,
                        int tipoDoc, const QString &numeroDoc)
{
    plataforma::Consulta c = retenedores(base, clave, casilla, std::pair{tipoDoc, numeroDoc});
    return c.siguiente() ? nombreDeFila(c) : QString();
}

NombresRetenedores::NombresRetenedores(plataforma::BaseDatos &base, const ClaveDeclaracion &clave,
                                       const QString &casilla)
{
    plataforma::Consulta c = retenedores(base, clave, casilla, std::nullopt);
    while (c.siguiente()) {
        // A type stored as other than a whole number never equals the one sought.
        const QVariant tipo = c.valor(0);
        if (tipo.typeId() != QMetaType::LongLong)
            continue;
        const QPair<qint64, QString> clave{tipo.toLongLong(), comun::PliegaMayusculas(c.texto(1))};
        // Rows arrive in rowid order and QMap-style insertion would replace the entry, so this
        // check is what keeps the first one.
        if (!nombres_.contains(clave))
            nombres_.insert(clave, nombreDeFila(c));
    }
}

QString NombresRetenedores::nombre(int tipoDoc, const QString &numeroDoc) const
{
    // The number must be folded exactly as in the constructor or the key would not match; an
    // unknown document gives an empty string.
    return nombres_.value(QPair<qint64, QString>{tipoDoc, comun::PliegaMayusculas(numeroDoc)});
}

} // namespace impresion
