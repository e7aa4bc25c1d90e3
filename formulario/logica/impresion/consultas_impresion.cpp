#include "formulario/logica/impresion/consultas_impresion.h"

#include "common/listas_param.h"
#include "plataforma/formato.h"

#include <algorithm>

namespace impresion {

QString AlineaDerecha(const QString &texto, int ancho)
{
    const int n = int(texto.size());
    if (n >= ancho)
        return texto;
    return QString(std::min(ancho - n, 80), QLatin1Char(' ')) + texto;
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
    return AlineaDerecha(formateado, negativo ? 16 : 15);
}

namespace {

// FUNCION of the first entry of `lista` whose trimmed code equals `codigo` as given.
bool funcionPorCodigoRecortado(plataforma::BaseDatos &base, const QString &lista, const QString &codigo,
                               QString *funcion)
{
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
    if (!funcionPorCodigoRecortado(base, QStringLiteral("044"), codigo.trimmed(), &funcion))
        return {};
    return comun::rebanada(funcion, 32, 11).trimmed();
}

QString NombreRetenedor(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const QString &casilla,
                        int tipoDoc, const QString &numeroDoc)
{
    QString sql = QStringLiteral("SELECT des_razon, des_ape_pat, des_ape_mat, des_nombres FROM ")
                  + (clave.enviada ? QStringLiteral("HF0572RETCAB") : QStringLiteral("F0572RETCAB"))
                  + QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794'"
                                   " AND CASILLA = ? AND tip_doc_ret = ? AND num_doc_ret = ?");
    QVariantList parametros{clave.ruc, clave.periodo, casilla, tipoDoc, numeroDoc};
    if (clave.enviada) {
        sql += QStringLiteral(" AND CORREL = ?");
        parametros << clave.correl;
    }
    plataforma::Consulta c = base.consulta(sql + QStringLiteral(" ORDER BY rowid"), parametros);
    if (!c.siguiente())
        return {};
    return (c.texto(0) + c.texto(1) + QLatin1Char(' ') + c.texto(2) + QLatin1Char(' ') + c.texto(3)).trimmed();
}

} // namespace impresion
