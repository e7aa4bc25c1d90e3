/*
 * Reads single entries and dated values of PARAM with one query per call and cuts their fixed
 * columns by position. FuncionParam fetches the record, rebanada cuts it, and the functions for
 * descriptions and lengths combine the two. The dated lookups walk their rows in ascending order,
 * keep the last that qualifies and pass it through NumeroDeLista.
 */
#include "common/listas_param.h"
#include "common/conexion.h"
#include "plataforma/formato.h"

namespace comun {

bool FuncionParam(const QString &lista, const QString &codigo, QString *funcion)
{
    plataforma::Consulta c = BaseAbierta().consulta(
        QStringLiteral("SELECT FUNCION FROM PARAM WHERE NUMERO = ? AND ARGUMENTO = ?"), {lista, codigo});
    if (!c.siguiente())
        return false;
    *funcion = c.texto(0);
    return true;
}

QString rebanada(const QString &texto, int inicio, int longitud)
{
    // QString::mid takes a length of -1 as the rest of the text, so this guard is what makes a
    // negative length give nothing.
    if (inicio < 1 || longitud <= 0)
        return {};
    return texto.mid(inicio - 1, longitud);
}

QString NumeroDeLista(const QString &texto)
{
    // Leading blanks, then digits with at most one point; the first other character ends
    // the number (a sign, a second point, a blank, a letter).
    int i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    QString cifras;
    bool punto = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c >= u'0' && c <= u'9') {
            cifras += c;
        } else if (c == u'.' && !punto) {
            punto = true;
            cifras += c;
        } else {
            break;
        }
    }
    plataforma::Decimal valor;
    // "12.50 x" leaves "12.50" here and comes out as "12.5"; "-5" stops at the sign, leaves no
    // digits and gives "0".
    if (cifras.isEmpty() || cifras == QLatin1String(".") || !plataforma::Decimal::desdeTexto(cifras, &valor))
        return QStringLiteral("0");
    return valor.texto();
}

QString DescParam(const QString &lista, const QString &codigo, int longitud, int inicio)
{
    QString funcion;
    if (!FuncionParam(lista, codigo, &funcion))
        return {};
    return rebanada(funcion, inicio, longitud);
}

QString DescTipoDoc(const QString &codigo, int tipo)
{
    QString funcion;
    if (!FuncionParam(QStringLiteral("044"), codigo.trimmed(), &funcion))
        return {};
    return (tipo == 1 ? rebanada(funcion, 1, 30) : rebanada(funcion, 32, 11)).trimmed();
}

int LongitudDocumento(const QString &codigo)
{
    QString funcion;
    if (!FuncionParam(QStringLiteral("044"), codigo.trimmed(), &funcion))
        return 8;
    return int(plataforma::Val(rebanada(funcion, 46, 2)).entero());
}

QString ValorUIT(const QString &periodo)
{
    // Within one year the latest date read last, so it is the one that holds.
    plataforma::Consulta c = BaseAbierta().consulta(
        QStringLiteral("SELECT trim(FUNCION) FROM PARAM WHERE NUMERO = '404' AND substr(ARGUMENTO, 1, 4) <= ? "
                       "ORDER BY substr(ARGUMENTO, 1, 4), ARGUMENTO, rowid"),
        {periodo});
    bool hay = false;
    QString valor;
    while (c.siguiente()) {
        hay = true;
        valor = c.texto(0);
    }
    // An entry whose text is blank gives "0"; only the absence of rows gives the empty text.
    return hay ? NumeroDeLista(valor) : QString();
}

QString ValorParamFecha(const QString &lista, const QString &periodo)
{
    plataforma::Consulta c = BaseAbierta().consulta(
        QStringLiteral("SELECT ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO = ? AND substr(ARGUMENTO, 1, 4) <= ? "
                       "ORDER BY substr(ARGUMENTO, 1, 8), rowid"),
        {lista, periodo});
    QString anterior;      // latest entry dated before the tax year
    QString ultimo;        // latest entry of all
    bool hayAnterior = false, hay = false;
    while (c.siguiente()) {
        const QString valor = rebanada(c.texto(1), 2, 6);
        hay = true;
        ultimo = valor;
        // `periodo` must be a four-character year for this comparison. For "2010" with entries
        // 20080101, 20090601 and 20100301, the value of 20090601 is returned; that of 20100301
        // counts only when no earlier year has an entry.
        if (c.texto(0).left(4) < periodo) {
            hayAnterior = true;
            anterior = valor;
        }
    }
    if (!hay)
        return QStringLiteral("0");
    return NumeroDeLista(hayAnterior ? anterior : ultimo);
}

QString RegistroTipo6PorDefecto()
{
    QString r(130, QLatin1Char(' '));
    // Overwrites as many blanks as the text has characters, so the record keeps its 130 positions.
    // The "11" at 46 stands where LongitudDocumento reads the number length, and "RUC" at 32 where
    // DescTipoDoc takes the abbreviation.
    const auto pon = [&r](int posicion, const char *texto) {
        const QString t = QLatin1String(texto);
        r.replace(posicion - 1, t.size(), t);
    };
    pon(1, "REG. UNICO DE CONTRIBUYENTES");
    pon(32, "RUC");
    pon(46, "11");
    pon(49, "000110");
    pon(56, "01");
    pon(59, "000001000001100111011111");
    pon(126, "0");
    pon(128, "5");
    pon(130, "0");
    return r;
}

} // namespace comun
