#include "formulario/logica/persistencia/tablas_declaracion.h"

#include "common/servicios_bd.h"
#include "common/tablas.h"
#include "common/temporales.h"
#include "plataforma/basedatos.h"

namespace formulario::persistencia {

namespace {

using comun::FamiliaTabla;
using comun::identificador;

bool esMarcador(const FamiliaTabla &f) { return f.enviada == nullptr; }

// Written back by the save: every stored table with a saved column range.
bool seGuarda(const FamiliaTabla &f) { return f.primeraGuardada >= 0 && !esMarcador(f); }

QString condicionClave(const ClaveDeclaracion &clave, QVariantList *parametros)
{
    *parametros = {clave.ruc, clave.periodo};
    return QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794'");
}

// The SQL of one stored list and of its working table.
struct ListaGuardada {
    QString guardada, trabajo;      // the two tables' identifiers
    QString donde;                  // the declaration's key in the stored table, with
    QVariantList clave;             // its two values
    QString columnas;               // the stored columns written, the key's first
    QString valores;                // the working row's values for them (?1, ?2 the key)
    QString control;                // the control number of those values
};

// Writes again only the rows of a list from its first difference `desde` down to its last
// one, found by reading both lists backwards, from their last rows: the rows they end with
// alike stay where they are, as those before `desde` do. The stored rows between are
// deleted and the working rows between take their places, in their order, each moved by
// the same step of rowids. False, and nothing written, when the lists end differently, or
// when the working rows between do not fit in the rowids the stored ones leave free, or
// when a row of another declaration stands among those: the rows are written from `desde`
// on instead.
bool reescribeEntreDiferencias(plataforma::BaseDatos &base, const ListaGuardada &l,
                               const plataforma::BaseDatos::Desvio &desde)
{
    const auto hasta = base.primeraDiferencia(
        QStringLiteral("SELECT rowid, %1, cNumero FROM %2 WHERE rowid IN (SELECT rowid FROM %2%3) AND rowid >= ? "
                       "ORDER BY rowid DESC")
            .arg(l.columnas, l.guardada, l.donde),
        QVariantList(l.clave) << desde.primera,
        QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE rowid >= ?3 ORDER BY rowid DESC")
            .arg(l.valores, l.control, l.trabajo),
        QVariantList(l.clave) << desde.segunda);
    if (!hasta || hasta->iguales == 0 || hasta->primera.isNull())
        return false;
    // The stored rows between are reached by their rowids, not through the key's index,
    // which holds every row of the declaration.
    const QVariantList entre{desde.primera, hasta->primera};
    const qlonglong paso = desde.primera.toLongLong() - desde.segunda.toLongLong();
    if (!hasta->segunda.isNull()) {
        if (hasta->segunda.toLongLong() + paso > hasta->primera.toLongLong())
            return false;
        const QVariant todas =
            base.escalar(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid BETWEEN ? AND ?").arg(l.guardada), entre);
        const QVariant propias = base.escalar(
            QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED%2 AND rowid BETWEEN ? AND ?").arg(l.guardada, l.donde),
            QVariantList(l.clave) << entre);
        if (todas.toLongLong() != propias.toLongLong())
            return false;
    }
    base.ejecutar(QStringLiteral("DELETE FROM %1 NOT INDEXED%2 AND rowid BETWEEN ? AND ?").arg(l.guardada, l.donde),
                  QVariantList(l.clave) << entre);
    if (!hasta->segunda.isNull())
        base.ejecutar(QStringLiteral("INSERT INTO %1 (rowid, %2, cNumero) SELECT rowid + ?3, %3, %4 FROM %5 "
                                     "WHERE rowid BETWEEN ?4 AND ?5 ORDER BY rowid")
                          .arg(l.guardada, l.columnas, l.valores, l.control, l.trabajo),
                      QVariantList(l.clave) << paso << desde.segunda << hasta->segunda);
    return true;
}

} // namespace

int ParametroControl(const QString &tabla)
{
    if (tabla.compare(QLatin1String("CAB"), Qt::CaseInsensitive) == 0)
        return 1;
    if (tabla.compare(QLatin1String("DET"), Qt::CaseInsensitive) == 0)
        return 2;
    if (tabla.compare(QLatin1String("HCAB"), Qt::CaseInsensitive) == 0)
        return 3;
    const FamiliaTabla *f = comun::familiaDeTabla(tabla);
    return f ? ParametroControl(*f) : 0;
}

int ParametroControl(const comun::FamiliaTabla &familia) { return 10 + int(&familia - comun::kFamilias.data()); }

void VaciaTablasTrabajo(plataforma::BaseDatos &base)
{
    plataforma::Transaccion transaccion(base, plataforma::Escribe::Propias);
    for (const FamiliaTabla &f : comun::kFamilias)
        base.ejecutar(QStringLiteral("DELETE FROM ") + identificador(QLatin1String(f.trabajo)));
    transaccion.confirmar();
}

void CopiaATablasTrabajo(plataforma::BaseDatos &base, const ClaveDeclaracion &clave)
{
    plataforma::Transaccion transaccion(base, plataforma::Escribe::Propias);
    for (const FamiliaTabla &f : comun::kFamilias) {
        if (esMarcador(f)) {
            if (clave.enviada)
                continue;
            QVariantList p;
            const QString donde = condicionClave(clave, &p);
            const qlonglong marcas =
                base.escalar(QStringLiteral("SELECT count(*) FROM ") + identificador(QLatin1String(f.guardada)) + donde, p)
                    .toLongLong();
            for (qlonglong i = 0; i < marcas; ++i)
                base.ejecutar(QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
                                             "VALUES (6, ?, ?, '0794')")
                                  .arg(identificador(QLatin1String(f.trabajo))),
                              {clave.ruc, clave.periodo});
            continue;
        }
        const int primera = clave.enviada ? f.primeraEnviada : f.primeraGuardada;
        const int ultima = clave.enviada ? f.ultimaEnviada : f.ultimaGuardada;
        if (primera < 0)
            continue;
        comun::CopiaATemporal(base, f, clave, primera, ultima);
    }
    transaccion.confirmar();
}

void GuardaTablasDetalle(plataforma::BaseDatos &base, const ClaveDeclaracion &clave)
{
    plataforma::Transaccion transaccion(base);
    // The columns of every table written, stored and working, read at once.
    QList<const FamiliaTabla *> familias;
    QStringList tablas;
    for (const FamiliaTabla &f : comun::kFamilias) {
        if (!seGuarda(f))
            continue;
        familias.append(&f);
        tablas << QLatin1String(f.guardada) << QLatin1String(f.trabajo);
    }
    const QList<QStringList> columnas = base.columnasDeTablas(tablas);
    QVariantList p;
    const QString donde = condicionClave(clave, &p);
    for (qsizetype i = 0; i < familias.size(); ++i) {
        const FamiliaTabla &f = *familias[i];
        const QString &guardada = tablas[2 * i];
        const QString &trabajo = tablas[2 * i + 1];

        // Stored column 4 + k takes working column k; the control number is computed over
        // the stored row's columns in their order, the key columns first.
        const QStringList &columnasGuardada = columnas[2 * i];
        const QStringList &columnasTrabajo = columnas[2 * i + 1];
        const int cuantas = f.ultimaGuardada - f.primeraGuardada + 1;
        if (columnasGuardada.size() < 4 + cuantas + 1 || columnasTrabajo.size() < cuantas)
            throw plataforma::ErrorMotor(3265, QStringLiteral("Elemento no encontrado en esta colección: ") + guardada);
        QStringList destino{QStringLiteral("TIP_DOC_D"), QStringLiteral("DOC_ID_D"), QStringLiteral("PERIODO"),
                            QStringLiteral("FORMULARIO")};
        QStringList valores{QStringLiteral("6"), QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("'0794'")};
        for (int k = 0; k < cuantas; ++k) {
            destino << identificador(columnasGuardada[4 + k]);
            valores << identificador(columnasTrabajo[k]);
        }
        const QString columnasDestino = destino.join(QStringLiteral(", "));
        const QString valoresFila = valores.join(QStringLiteral(", "));
        const QString control = QStringLiteral("control_fila(%1, %2)").arg(ParametroControl(f)).arg(valoresFila);

        // Only the rows from the first one that differs are written again, and where they
        // can be, only those up to the last one that differs: the rows already stored as the
        // working table holds them, control numbers included, stay as they are (an
        // unchanged list of many rows is not deleted and inserted again, nor one changed
        // near its top). Stored rows are read in their order, by rowid, as the working
        // table's.
        const auto desvio = base.primeraDiferencia(
            QStringLiteral("SELECT rowid, %1, cNumero FROM %2 WHERE rowid IN (SELECT rowid FROM %2%3) ORDER BY rowid")
                .arg(columnasDestino, identificador(guardada), donde),
            p,
            QStringLiteral("SELECT rowid, %1, %2 FROM %3 ORDER BY rowid").arg(valoresFila, control, identificador(trabajo)),
            {clave.ruc, clave.periodo});
        if (!desvio)
            continue;
        if (!desvio->primera.isNull() && !desvio->segunda.isNull() &&
            reescribeEntreDiferencias(base, {identificador(guardada), identificador(trabajo), donde, p, columnasDestino,
                                             valoresFila, control},
                                      *desvio))
            continue;
        if (!desvio->primera.isNull())
            base.ejecutar(QStringLiteral("DELETE FROM ") + identificador(guardada) + donde + QStringLiteral(" AND rowid >= ?"),
                          QVariantList(p) << desvio->primera);
        if (!desvio->segunda.isNull())
            base.ejecutar(QStringLiteral("INSERT INTO %1 (%2, cNumero) SELECT %3, %4 FROM %5 WHERE rowid >= ?3 ORDER BY rowid")
                              .arg(identificador(guardada), columnasDestino, valoresFila, control, identificador(trabajo)),
                          {clave.ruc, clave.periodo, desvio->segunda});
    }
    transaccion.confirmar();
}

void GuardaMarcaImportacion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave)
{
    plataforma::Transaccion transaccion(base);
    QVariantList p;
    const QString donde = condicionClave(clave, &p);
    base.ejecutar(QStringLiteral("DELETE FROM F0863IMPORTA") + donde, p);
    base.ejecutar(QStringLiteral("INSERT INTO F0863IMPORTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
                                 "SELECT 6, ?, ?, '0794' FROM tmp_f0863importa ORDER BY rowid"),
                  {clave.ruc, clave.periodo});
    transaccion.confirmar();
}

int BorraDeclaracion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave)
{
    QVariantList p;
    QString donde = condicionClave(clave, &p);
    if (clave.enviada) {
        donde += QStringLiteral(" AND CORREL = ?");
        p << clave.correl;
    }
    QVariantList pSemana = p;
    pSemana << clave.semana;
    const QString dondeSemana = donde + QStringLiteral(" AND SEMANA = ?");

    plataforma::Transaccion transaccion(base);
    int borradas = base.ejecutar(QStringLiteral("DELETE FROM ") + (clave.enviada ? QStringLiteral("HDET") : QStringLiteral("DET")) +
                                     dondeSemana,
                                 pSemana);
    borradas += base.ejecutar(QStringLiteral("DELETE FROM ") + (clave.enviada ? QStringLiteral("HCAB") : QStringLiteral("CAB")) +
                                  dondeSemana,
                              pSemana);
    for (const FamiliaTabla &f : comun::kFamilias) {
        const char *tabla = clave.enviada ? f.enviada : f.guardada;
        if (tabla)
            borradas += base.ejecutar(QStringLiteral("DELETE FROM ") + identificador(QLatin1String(tabla)) + donde, p);
    }
    transaccion.confirmar();
    return borradas;
}

} // namespace formulario::persistencia
