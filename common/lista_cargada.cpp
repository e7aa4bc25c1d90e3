/*
 * Indexes one PARAM list in three hashes during construction, so that a later lookup is a hash
 * search with no query. The lookups return pointers into those hashes, which stay valid no longer
 * than the object itself.
 */
#include "common/lista_cargada.h"

#include "plataforma/basedatos.h"
#include "plataforma/formato.h"

namespace comun {

namespace {

const QString *busca(const QHash<QString, QString> &h, const QString &clave)
{
    const auto it = h.constFind(clave);
    return it == h.cend() ? nullptr : &it.value();
}

} // namespace

QString PliegaMayusculas(const QString &codigo)
{
    QString r = codigo;
    for (QChar &c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

ListaCargada::ListaCargada(plataforma::BaseDatos &base, const QString &numero)
{
    plataforma::Consulta c = base.consulta(
        QStringLiteral("SELECT ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO = ? ORDER BY ARGUMENTO, rowid"), {numero});
    while (c.siguiente()) {
        const QString codigo = c.texto(0);
        const QString funcion = c.texto(1);
        // The first entry of a key wins; a plain QHash::insert would replace it with a later one.
        // With codes "06" and "6", both stay in exactas_, but porValor_ keeps under 6 the FUNCION
        // of "06", which sorts first.
        if (!exactas_.contains(codigo))
            exactas_.insert(codigo, funcion);
        const QString clave = PliegaMayusculas(codigo);
        if (!sinMayusculas_.contains(clave))
            sinMayusculas_.insert(clave, funcion);
        const qint64 valor = plataforma::Val(codigo).entero();
        if (!porValor_.contains(valor))
            porValor_.insert(valor, funcion);
    }
}

const QString *ListaCargada::exacta(const QString &codigo) const { return busca(exactas_, codigo); }

const QString *ListaCargada::sinMayusculas(const QString &codigo) const
{
    return busca(sinMayusculas_, PliegaMayusculas(codigo));
}

const QString *ListaCargada::porValor(qint64 valor) const
{
    const auto it = porValor_.constFind(valor);
    return it == porValor_.cend() ? nullptr : &it.value();
}

} // namespace comun
