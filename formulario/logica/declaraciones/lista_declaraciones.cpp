/*
 * Reads the form 0794 declarations from one of two sources, the stored CAB rows or the HCAB rows
 * of estado 1, and finds a row in such a list again by its key. The enviadas flag picks the SQL
 * text; both texts start with the same six columns, so one loop fills either kind of row. A row
 * does not record its source, so the caller has to hand clave the same flag it gave
 * LeeDeclaraciones.
 */
#include "formulario/logica/declaraciones/lista_declaraciones.h"

#include "formulario/logica/enviadas/lista_envios.h"
#include "plataforma/basedatos.h"

namespace formulario {

comun::ClaveDeclaracion FilaDeclaracion::clave(bool enviada) const
{
    comun::ClaveDeclaracion c;
    c.ruc = ruc.trimmed();
    c.periodo = periodo;
    c.semana = semana;
    c.enviada = enviada;
    c.correl = enviada ? correl.trimmed() : QString();
    return c;
}

QList<FilaDeclaracion> LeeDeclaraciones(plataforma::BaseDatos &base, bool enviadas, const QString &usuario, bool todos)
{
    QString sql;
    if (enviadas)
        sql = QStringLiteral(
            "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.estado, A.semana, A.NORDEN, A.FEC_ENV, "
            "A.CONTROL, A.CORREL, A.RECTIFICA FROM HCAB AS A, CONT AS B WHERE A.DOC_ID_D = B.DOC_ID_D "
            "AND A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.FORMULARIO = '0794'%1 AND A.estado = 1 "
            "ORDER BY A.DOC_ID_D ASC");
    else
        sql = QStringLiteral(
            "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.estado, A.semana FROM CAB AS A, CONT AS B "
            "WHERE A.DOC_ID_D = B.DOC_ID_D AND A.FORMULARIO = '0794'%1 "
            "ORDER BY A.DOC_ID_D ASC, A.PERIODO DESC, A.FORMULARIO ASC");
    QVariantList p;
    if (!todos)
        p << usuario;
    sql = sql.arg(todos ? QString() : QStringLiteral(" AND B.USUARIO = ?"));

    QList<FilaDeclaracion> filas;
    plataforma::Consulta c = base.consulta(sql, p);
    while (c.siguiente()) {
        FilaDeclaracion f;
        f.ruc = c.texto(0);
        f.nombre = c.texto(1);
        f.periodo = c.texto(2);
        // "200803" becomes "032008"; a period of four characters, such as "2008", has nothing from
        // position 4 on and stays as it is.
        f.ejercicio = f.periodo.mid(4, 2) + f.periodo.left(4);
        f.formulario = c.texto(3);
        f.estado = c.texto(4);
        f.semana = c.texto(5).trimmed().toInt();
        if (enviadas) {
            f.orden = c.texto(6);
            f.fechaEnvio = enviadas::FechaEnvioLista(c.texto(7));
            f.control = c.texto(8);
            f.correl = c.texto(9);
            f.rectifica = c.texto(10);
        }
        filas.append(f);
    }
    return filas;
}

int PosicionDe(const QList<FilaDeclaracion> &filas, const comun::ClaveDeclaracion &clave)
{
    for (int i = 0; i < filas.size(); ++i) {
        // The row's key is built for the same kind as the key sought, so a stored row is compared
        // with an empty correl.
        const comun::ClaveDeclaracion k = filas[i].clave(clave.enviada);
        if (k.ruc.compare(clave.ruc, Qt::CaseInsensitive) == 0 && k.periodo == clave.periodo &&
            k.semana == clave.semana && k.correl == clave.correl)
            return i;
    }
    return -1;
}

} // namespace formulario
