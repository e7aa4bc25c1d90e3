/*
 * Replaces the stored declaration of a taxpayer and period by the rows of one sending.
 * RecuperaDeclaracion opens a transaction, checks the sent header, has TablasARecuperar turn the
 * names in envio_t into accepted tables, runs copiaTabla on each, then renews the marker and
 * confirms. A table name cannot be bound like a value, so one from envio_t enters the SQL only
 * after tablaAceptada has mapped it to a known spelling. The deletes do not look at the week, so a
 * recovery clears every stored week of the period in the accepted tables.
 */
#include "formulario/logica/enviadas/recuperacion.h"

#include "common/tablas.h"
#include "plataforma/basedatos.h"

namespace formulario::enviadas {

namespace {

using comun::identificador;

const QString kCab = QStringLiteral("CAB");
const QString kDet = QStringLiteral("DET");

// The stored table of a declaration that a name of envio_t stands for, "" when it is none.
QString tablaAceptada(const QString &nombre)
{
    // The result is the known spelling, not the one read: " cab " gives "CAB". The exact
    // comparisons with kCab and kDet further on, and the search for duplicates, depend on this.
    const QString n = nombre.trimmed();
    for (const QString &t : {kCab, kDet})
        if (n.compare(t, Qt::CaseInsensitive) == 0)
            return t;
    comun::FormaTabla forma;
    const comun::FamiliaTabla *f = comun::familiaDeTabla(n, &forma);
    // A family without a sent table is refused, as there would be nothing to copy from.
    if (f && forma == comun::FormaTabla::Guardada && f->enviada)
        return QLatin1String(f->guardada);
    return {};
}

QString gemela(const QString &guardada)
{
    if (guardada == kCab)
        return QStringLiteral("HCAB");
    if (guardada == kDet)
        return QStringLiteral("HDET");
    // Expects a name that came through tablaAceptada: outside CAB and DET it returns only tables
    // whose family exists and has a sent twin, so neither pointer is null.
    return QLatin1String(comun::familiaDeTabla(guardada)->enviada);
}

bool llevaSemana(const QString &guardada) { return guardada == kCab || guardada == kDet; }

int columnaEn(const QStringList &columnas, const QString &nombre)
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Throws the engine's own error type, so a missing table reaches the caller the same way as a
// failed statement.
[[noreturn]] void faltaTabla(const QString &tabla)
{
    throw plataforma::ErrorMotor(3078, QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta de entrada '%1'.").arg(tabla));
}

// Deletes the stored rows of the declaration and copies the sent rows of the sending.
int copiaTabla(plataforma::BaseDatos &base, const QString &guardada, const comun::ClaveDeclaracion &envio)
{
    const QString enviada = gemela(guardada);
    const QStringList destino = base.columnasDeTabla(guardada);
    const QStringList origen = base.columnasDeTabla(enviada);
    // An empty column list is taken as a missing table. Both tables are checked before the DELETE
    // runs.
    if (destino.isEmpty())
        faltaTabla(guardada);
    if (origen.isEmpty())
        faltaTabla(enviada);

    base.ejecutar(QStringLiteral("DELETE FROM %1 WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = '0794'")
                      .arg(identificador(guardada)),
                  {envio.ruc, envio.periodo});

    const bool cabecera = guardada == kCab;
    QStringList columnas, valores;
    bool conEstado = false;
    // columnas and valores grow in step, one entry each per column kept. A sent header with
    // DOC_ID_D, CORREL and ESTADO gives in effect INSERT INTO CAB (DOC_ID_D, ESTADO) SELECT
    // A.DOC_ID_D, 9.
    for (const QString &c : origen) {
        if (c.compare(QLatin1String("CORREL"), Qt::CaseInsensitive) == 0)
            continue;
        if (cabecera && c.compare(QLatin1String("CONTROL"), Qt::CaseInsensitive) == 0)
            continue;
        const int d = columnaEn(destino, c);
        if (d < 0)
            continue;   // a column the stored table does not have stays behind
        columnas << identificador(destino[d]);
        if (cabecera && c.compare(QLatin1String("ESTADO"), Qt::CaseInsensitive) == 0) {
            valores << QStringLiteral("9");
            conEstado = true;
        } else {
            valores << QStringLiteral("A.") + identificador(c);
        }
    }
    // Covers a sent header without an ESTADO column, so that the stored one still gets 9.
    // conEstado keeps the column from being named twice.
    if (cabecera && !conEstado && columnaEn(destino, QStringLiteral("ESTADO")) >= 0) {
        columnas << identificador(destino[columnaEn(destino, QStringLiteral("ESTADO"))]);
        valores << QStringLiteral("9");
    }

    QString donde = QStringLiteral(" WHERE A.DOC_ID_D = ? AND A.TIP_DOC_D = 6 AND A.PERIODO = ? AND A.FORMULARIO = '0794'"
                                   " AND A.CORREL = ?");
    // The values follow the order of the ? marks in donde; the week is added last to both, and
    // only for CAB and DET. Other tables are picked by CORREL without the week.
    QVariantList p{envio.ruc, envio.periodo, envio.correl};
    if (llevaSemana(guardada)) {
        donde += QStringLiteral(" AND A.SEMANA = ?");
        p << envio.semana;
    }
    return base.ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS A%5 ORDER BY A.rowid")
                             .arg(identificador(guardada), columnas.join(QStringLiteral(", ")),
                                  valores.join(QStringLiteral(", ")), identificador(enviada), donde),
                         p);
}

// The imported-data marker of the recovered declaration follows box 554 of the sending.
bool recuperaImporta(plataforma::BaseDatos &base, const comun::ClaveDeclaracion &envio)
{
    // The old marker goes first, so a sending whose box is not "1" leaves the declaration without
    // one.
    base.ejecutar(QStringLiteral("DELETE FROM F0863IMPORTA WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? "
                                 "AND FORMULARIO = '0794'"),
                  {envio.ruc, envio.periodo});
    const QVariant valor = base.escalar(QStringLiteral("SELECT I_VALOR FROM HDET WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 "
                                                       "AND PERIODO = ? AND FORMULARIO = '0794' AND SEMANA = ? "
                                                       "AND CASILLA = '554' AND CORREL = ?"),
                                        {envio.ruc, envio.periodo, envio.semana, envio.correl});
    // A missing box row and a null value both count as not marked.
    if (valor.isNull() || valor.toString() != QLatin1String("1"))
        return false;
    base.ejecutar(QStringLiteral("INSERT INTO F0863IMPORTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
                                 "VALUES (6, ?, ?, '0794')"),
                  {envio.ruc, envio.periodo});
    return true;
}

} // namespace

bool HayDeclaracionGuardada(plataforma::BaseDatos &base, const QString &ruc, const QString &periodo)
{
    // The query yields 1 or no row at all, so a null result means that nothing is stored.
    return !base.escalar(QStringLiteral("SELECT 1 FROM CAB WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? "
                                        "AND FORMULARIO = '0794' LIMIT 1"),
                         {ruc.trimmed(), periodo})
                .isNull();
}

TablasEnvio TablasARecuperar(plataforma::BaseDatos &base)
{
    TablasEnvio t;
    plataforma::Consulta c = base.consulta(
        QStringLiteral("SELECT tabla_o FROM envio_t WHERE formulario = ? ORDER BY rowid"), {QStringLiteral("0794")});
    while (c.siguiente()) {
        const QString nombre = c.texto(0);
        if (nombre.compare(QLatin1String("CONTROL"), Qt::CaseInsensitive) == 0)
            continue;
        const QString tabla = tablaAceptada(nombre);
        // Refused names are kept for the caller. A table listed twice is taken once; copying it
        // again would delete and insert the same rows and count them twice in filas.
        if (tabla.isEmpty())
            t.ignoradas << nombre;
        else if (!t.aceptadas.contains(tabla))
            t.aceptadas << tabla;
    }
    return t;
}

Recuperacion RecuperaDeclaracion(plataforma::BaseDatos &base, const comun::ClaveDeclaracion &envio)
{
    // The trimmed RUC is used for the header check and for every later delete and copy.
    comun::ClaveDeclaracion clave = envio;
    clave.ruc = envio.ruc.trimmed();
    Recuperacion r;
    plataforma::Transaccion transaccion(base);
    // Runs before any delete. Returning here leaves hecha false, with nothing written.
    if (base.escalar(QStringLiteral("SELECT 1 FROM HCAB WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? "
                                    "AND FORMULARIO = '0794' AND SEMANA = ? AND CORREL = ? LIMIT 1"),
                     {clave.ruc, clave.periodo, clave.semana, clave.correl})
            .isNull())
        return r;
    r.hecha = true;
    r.tablas = TablasARecuperar(base);
    for (const QString &tabla : r.tablas.aceptadas)
        r.filas += copiaTabla(base, tabla, clave);
    r.marca = recuperaImporta(base, clave);
    // An exception in any step above skips this line, so the deletes and inserts made so far are
    // not confirmed.
    transaccion.confirmar();
    return r;
}

} // namespace formulario::enviadas
