#include "formulario/logica/enviadas/lista_envios.h"

#include "plataforma/basedatos.h"

#include <QDate>

namespace formulario::enviadas {

comun::ClaveDeclaracion FilaEnvio::clave() const
{
    comun::ClaveDeclaracion c;
    c.ruc = ruc.trimmed();
    c.periodo = periodo;
    c.enviada = true;
    c.correl = correl;
    c.semana = semana;
    return c;
}

QString FechaEnvioLista(const QString &fecha)
{
    // Cuts the time off at a blank or a T: "2008-03-05T10:20:00" leaves "2008-03-05", shown as
    // "05/03/2008".
    const QString dia = fecha.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0);
    // The day is read before the month, so "3/4/2008" is 3 April. Text that fits no format, empty
    // text included, falls through the loop and is returned uncut.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(dia, QString::fromLatin1(formato));
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return fecha;
}

QList<FilaEnvio> LeeEnvios(plataforma::BaseDatos &base, const QString &usuario, bool todos)
{
    QString sql = QStringLiteral(
        "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV, A.CONTROL, A.CORREL, "
        "A.RECTIFICA, A.SEMANA FROM HCAB AS A, CONT AS B"
        " WHERE A.DOC_ID_D = B.DOC_ID_D AND A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.FORMULARIO = '0794'");
    QVariantList p;
    if (!todos) {
        sql += QStringLiteral(" AND B.USUARIO = ?");
        p << usuario;
    }
    sql += QStringLiteral(" ORDER BY A.DOC_ID_D ASC, A.PERIODO");

    QList<FilaEnvio> filas;
    plataforma::Consulta c = base.consulta(sql, p);
    while (c.siguiente()) {
        FilaEnvio f;
        f.ruc = c.texto(0);
        f.nombre = c.texto(1);
        f.periodo = c.texto(2);
        f.periodoF = f.periodo.mid(4, 2) + f.periodo.left(4);
        f.formulario = c.texto(3);
        f.norden = c.texto(4);
        f.fechaEnvio = FechaEnvioLista(c.texto(5));
        f.control = c.texto(6);
        f.correl = c.texto(7);
        f.rectifica = c.texto(8);
        f.semana = c.texto(9).trimmed().toInt();
        filas << f;
    }
    return filas;
}

} // namespace formulario::enviadas
