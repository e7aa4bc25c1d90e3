/*
 * Reads declaration rows joined with their taxpayer and checks a typed page range before it
 * becomes numbers. The sent and the stored query return the same eleven columns in the same order,
 * so one loop reads both. The two functions share no state, and a refused range is told by a
 * non-empty message.
 */
#include "formulario/logica/impresion/seleccion_impresion.h"

#include "formulario/logica/enviadas/lista_envios.h"
#include "plataforma/formato.h"

namespace impresion {

QList<FilaDeclaracion> listaDeclaraciones(plataforma::BaseDatos &base, bool enviadas, const QString &usuario,
                                          const QString &tipoUsuario)
{
    // CAB supplies NULL for columns 5 to 8, which keeps A.rectifica at 9 and A.SEMANA at 10 in
    // both queries. A column added to one SELECT must be added to the other at the same position.
    QString sql = enviadas
                      ? QStringLiteral("SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.estado, A.FEC_ENV, A.CORREL,"
                                       " A.NORDEN, A.CONTROL, A.rectifica, A.SEMANA FROM HCAB AS A, CONT AS B")
                      : QStringLiteral("SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.estado, NULL, NULL,"
                                       " NULL, NULL, A.rectifica, A.SEMANA FROM CAB AS A, CONT AS B");
    sql += QStringLiteral(" WHERE A.DOC_ID_D = B.DOC_ID_D AND A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.FORMULARIO = '0794'");
    QVariantList parametros;
    // The condition has to be appended before the ORDER BY below, and its one placeholder matches
    // the single value in `parametros`.
    if (tipoUsuario != QLatin1String("0")) {
        sql += QStringLiteral(" AND B.USUARIO = ?");
        parametros << usuario;
    }
    sql += enviadas ? QStringLiteral(" AND A.estado = 1 ORDER BY A.DOC_ID_D ASC, A.rowid")
                    : QStringLiteral(" ORDER BY A.DOC_ID_D ASC, A.PERIODO DESC, A.rowid");
    QList<FilaDeclaracion> filas;
    plataforma::Consulta c = base.consulta(sql, parametros);
    while (c.siguiente()) {
        FilaDeclaracion f;
        f.ruc = c.texto(0);
        f.nombre = c.texto(1);
        f.periodo = c.texto(2);
        // "202403" becomes "032024".
        f.periodoF = f.periodo.mid(4, 2) + f.periodo.mid(0, 4);
        f.formulario = c.texto(3);
        f.estado = c.texto(4);
        f.fechaEnvio = formulario::enviadas::FechaEnvioLista(c.texto(5));
        f.correl = c.texto(6);
        f.norden = c.texto(7);
        f.control = c.texto(8);
        const QString r = c.texto(9);
        f.rectifica = r == QLatin1String("0") ? QStringLiteral("NO") : r == QLatin1String("1") ? QStringLiteral("SI") : r;
        const QString semana = c.texto(10).trimmed();
        f.semana = semana.isEmpty() ? 0 : int(plataforma::Val(semana).enteroPar());
        filas.append(f);
    }
    return filas;
}

RangoElegido validaRango(const QString &desde, const QString &hasta, const QString &totalPaginas)
{
    RangoElegido r;
    // A text on which Val throws counts as 0, so such a start page is refused as below 1, and such
    // a total refuses every start page above 0.
    auto valor = [](const QString &t) {
        try {
            return plataforma::Val(t);
        } catch (const std::exception &) {
            return plataforma::Decimal(0);
        }
    };
    const plataforma::Decimal inicio = valor(desde);
    const plataforma::Decimal fin = valor(hasta);
    // The first check that fails decides the message, so the start page is settled before the end
    // page is looked at. The end page is compared with the start only: 3 to 9 passes for a report
    // of 5 pages.
    if (desde.trimmed().isEmpty())
        r.mensaje = QStringLiteral("Ingrese página de inicio");
    else if (!(inicio > plataforma::Decimal(0)))
        r.mensaje = QStringLiteral("Página inicial debe ser a partir de 1");
    else if (valor(totalPaginas) < inicio)
        r.mensaje = QStringLiteral("Página inicial no debe ser mayor a total de páginas del reporte");
    else if (hasta.trimmed().isEmpty())
        r.mensaje = QStringLiteral("Ingrese página de Fin");
    else if (fin < inicio)
        r.mensaje = QStringLiteral("Página final no debe ser menor a página inicial");
    if (!r.mensaje.isEmpty())
        return r;
    // Reached only without a message; a refused range keeps 0 in both fields.
    r.desde = int(inicio.enteroPar());
    r.hasta = int(fin.enteroPar());
    return r;
}

} // namespace impresion
