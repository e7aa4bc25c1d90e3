/*
 * Supplies the captions and the rows of three lookups on PARAM. FilasConsulta treats the UIT
 * apart, since its codes are dates to rearrange and its values are numbers to format; professions
 * and banks share one query that differs only in the list number. The rows are display texts, and
 * the list is empty when nothing matches.
 */
#include "formulario/logica/consultas_codigos.h"

#include "common/conexion.h"
#include "plataforma/formato.h"

namespace formulario {

ConsultaCodigos DescribeConsulta(TipoConsulta tipo)
{
    switch (tipo) {
    case TipoConsulta::Profesiones:
        return {QStringLiteral("Consulta de Profesiones"), QStringLiteral("Código"), QStringLiteral("Descripción")};
    case TipoConsulta::Bancos:
        return {QStringLiteral("Consulta de Bancos"), QStringLiteral("Código"), QStringLiteral("Descripción")};
    case TipoConsulta::UIT:
        break;
    }
    return {QStringLiteral("Consulta de UIT"), QStringLiteral("Fecha"), QStringLiteral("Valor")};
}

QList<FilaConsulta> FilasConsulta(TipoConsulta tipo)
{
    QList<FilaConsulta> filas;
    if (tipo == TipoConsulta::UIT) {
        // A stored "20240115" becomes "15012024" here and "15/01/2024" below. The sort uses the
        // raw column, whose year-first text runs in date order; the rearranged text would not.
        const QString sql = QStringLiteral("SELECT substr(ARGUMENTO, 7, 2) || substr(ARGUMENTO, 5, 2) || substr(ARGUMENTO, 1, 4) "
                               "AS codigo, trim(FUNCION) AS descrip FROM PARAM WHERE NUMERO = ? "
                               "ORDER BY ARGUMENTO DESC");
        plataforma::Consulta c = comun::BaseAbierta().consulta(sql, {QStringLiteral("404")});
        while (c.siguiente()) {
            const QString ddmmaaaa = c.texto(0);
            // The eight digits shown through "0#/0#/####".
            const QString fecha = ddmmaaaa.left(2) + QLatin1Char('/') + ddmmaaaa.mid(2, 2) + QLatin1Char('/')
                                  + ddmmaaaa.mid(4);
            // The text passes through a number so that the pattern can group it: "5150" reads
            // "5,150".
            filas.append({fecha, plataforma::Format(plataforma::Val(c.texto(1)), QStringLiteral("###,###"))});
        }
        return filas;
    }
    const QString lista = tipo == TipoConsulta::Profesiones ? QStringLiteral("979") : QStringLiteral("004");
    const QString sql = QStringLiteral("SELECT substr(ARGUMENTO, 1, 2) AS codigo, substr(FUNCION, 1, 36) AS descrip "
                           "FROM PARAM WHERE NUMERO = ? AND trim(ARGUMENTO) <> ? ORDER BY rowid");
    plataforma::Consulta c = comun::BaseAbierta().consulta(sql, {lista, QStringLiteral("00")});
    while (c.siguiente())
        filas.append({c.texto(0), c.texto(1)});
    return filas;
}

} // namespace formulario
