/*
 * Reads, totals and deletes the rows of the working tables behind the declaration window's lists,
 * with no state of its own: the tables reached through `base` hold everything. FilasDeLista gives
 * the grid rows as text, and the Eliminar_* functions take back key columns of such a row to find
 * the row to delete. The caption functions share cantidad() and total(), which turn a zero into an
 * empty label. The dividends label in turn feeds Casilla118, so the box follows the formatted
 * total and not a fresh sum. Deletes leave captions as they were; a caller asks for them again
 * afterwards.
 */
#include "formulario/logica/ingreso/listas_principales.h"

#include "common/temporales.h"
#include "plataforma/basedatos.h"
#include "plataforma/decimal.h"
#include "plataforma/formato.h"

#include <QDate>

namespace formulario {

namespace {

const QString kMiles = QStringLiteral("###,###,###,##0");

QString cantidad(plataforma::BaseDatos &base, const QString &tabla, const QString &prefijo)
{
    const long n = comun::CuentaRegistros(base, tabla, QString());
    return n == 0 ? QString() : prefijo + QString::number(n);
}

// A total label: empty when it formats as zero.
QString total(plataforma::BaseDatos &base, const QString &tabla, const QString &columna, const QString &patron,
              const QString &cero)
{
    // The zero test is on formatted text, so `cero` must be exactly what `patron` gives for zero:
    // "0" with kMiles, "0.00" with the two-decimal pattern. Changing one without the other lets a
    // zero total show.
    const QString t = plataforma::Format(Suma_Retencion(base, tabla, columna), patron);
    return t == cero ? QString() : t;
}

// Makes 5/3/2020 and 05/03/2020 the same date; text that is no real date gives an invalid QDate,
// which callers must test.
QDate fecha(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy")); }

} // namespace

// Callers find the columns by position, so the order of each SELECT is part of the contract.
// Ordering by rowid also matches the deletes, which take the lowest rowid among equal keys.
QList<QStringList> FilasDeLista(plataforma::BaseDatos &base, ListaPrincipal lista)
{
    QString sql;
    switch (lista) {
    case ListaPrincipal::Dividendos:
        sql = QStringLiteral("SELECT num_ruc, des_entpagadora, fec_retenida, mto_distribuido, mto_retenido "
                             "FROM TMP_F0915DIVID ORDER BY rowid");
        break;
    case ListaPrincipal::Extranjero:
        // The three codes come last, at positions 5 to 7, after the descriptions;
        // Eliminar_Extranjero matches on those codes, not on the descriptions.
        sql = QStringLiteral("SELECT des_emp_ext, Des_pais, Des_cargo, Des_operacion, mto_saldo, ind_pais, ind_cargo, "
                             "ind_operacion FROM TMP_F0915EXTRA ORDER BY rowid");
        break;
    case ListaPrincipal::Fideicomisos:
        sql = QStringLiteral("SELECT tip_doc_fiduciario, num_doc_fiduciario, tip_doc_fideicomitente, "
                             "num_doc_fideicomitente, tip_patrimonio, des_tip_patrimonio, tip_fideicomiso, "
                             "des_tip_fideicomiso, mto_saldo FROM TMP_F0863FIDEI ORDER BY rowid");
        break;
    case ListaPrincipal::Condominos:
        sql = QStringLiteral("SELECT tip_doc_con, num_ruc FROM TMP_F0863CONDOMI ORDER BY rowid");
        break;
    }
    QList<QStringList> filas;
    plataforma::Consulta q = base.consulta(sql);
    while (q.siguiente()) {
        QStringList f;
        for (int i = 0; i < q.columnas(); ++i)
            f << q.texto(i);
        filas << f;
    }
    return filas;
}

QHash<int, QString> ValoresDeCodigos(plataforma::BaseDatos &base, const QString &lista)
{
    QHash<int, QString> valores;
    plataforma::Consulta q = base.consulta(QStringLiteral("SELECT ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO = ?"), {lista});
    // Keys are whole numbers, so arguments "1" and "01" share key 1 and the row read later
    // replaces the earlier one.
    while (q.siguiente())
        valores.insert(static_cast<int>(plataforma::Val(q.texto(0)).entero()), q.texto(1).left(20));
    return valores;
}

// Not limited to retentions: total() calls it for each amount column, balances included.
QString Suma_Retencion(plataforma::BaseDatos &base, const QString &tabla, const QString &columna)
{
    return comun::SumaCampoTabla(base, tabla, columna, QString());
}

RotulosLista Cuenta_y_Suma_Dividendos(plataforma::BaseDatos &base)
{
    RotulosLista r;
    r.cantidad = cantidad(base, kTablaDividendos, QStringLiteral("Cantidad de Retenciones: "));
    r.total = total(base, kTablaDividendos, QStringLiteral("mto_distribuido"), kMiles, QStringLiteral("0"));
    r.retencion = total(base, kTablaDividendos, QStringLiteral("mto_retenido"), kMiles, QStringLiteral("0"));
    return r;
}

// `retencion` stays empty, as this list has no such column.
RotulosLista Cuenta_y_Suma_Extranjero(plataforma::BaseDatos &base)
{
    RotulosLista r;
    r.cantidad = cantidad(base, kTablaExtranjero, QStringLiteral("Cantidad de registros: "));
    r.total = total(base, kTablaExtranjero, QStringLiteral("mto_saldo"), kMiles, QStringLiteral("0"));
    return r;
}

RotulosLista Cuenta_y_Suma_Fideicomiso0863(plataforma::BaseDatos &base)
{
    RotulosLista r;
    r.cantidad = cantidad(base, kTablaFideicomiso, QStringLiteral("Cantidad de registros: "));
    // Balances keep two decimals here, hence a zero text of "0.00" in place of "0".
    r.total = total(base, kTablaFideicomiso, QStringLiteral("mto_saldo"), QStringLiteral("###,###,###,##0.#0"),
                    QStringLiteral("0.00"));
    return r;
}

QString Cuenta_condomino(plataforma::BaseDatos &base)
{
    const int n = NumSuministros(base);
    return n == 0 ? QString() : QString::number(n) + QStringLiteral(" Registro(s)");
}

QString Casilla118(const QString &rotuloDistribuido)
{
    if (rotuloDistribuido.isEmpty())
        return QString();
    // Format gets the grouped label itself: "1,234,567" becomes "1234567". The empty label has
    // already returned above, so no dividends leaves the box blank instead of 0.
    return plataforma::Format(rotuloDistribuido, QStringLiteral("##########"));
}

// SQL narrows by RUC only; the date is compared here because the stored text and the grid's text
// may write the same day differently.
bool Eliminar_Dividendos(plataforma::BaseDatos &base, const QString &ruc, const QString &fechaTexto)
{
    const QDate buscada = fecha(fechaTexto);
    plataforma::Consulta q = base.consulta(
        QStringLiteral("SELECT rowid, fec_retenida FROM TMP_F0915DIVID WHERE num_ruc = ? ORDER BY rowid"), {ruc});
    while (q.siguiente()) {
        const QDate f = fecha(q.texto(1));
        // A stored date that can't be read is compared as trimmed text, so such a row can still be
        // deleted. When the stored date is valid but the one sought is not, they never match.
        if (f.isValid() ? f == buscada : q.texto(1).trimmed() == fechaTexto.trimmed()) {
            const qlonglong fila = q.valor(0).toLongLong();
            // Returns at the first match, so of two rows with the same RUC and date the second
            // stays.
            return base.ejecutar(QStringLiteral("DELETE FROM TMP_F0915DIVID WHERE rowid = ?"), {fila}) > 0;
        }
    }
    return false;
}

bool Eliminar_Extranjero(plataforma::BaseDatos &base, const QString &empresa, const QString &pais,
                         const QString &cargo, const QString &operacion)
{
    // The inner SELECT limits the delete to one row even when several share the key. With no match
    // it yields NULL, which equals no rowid, and the function returns false.
    return base.ejecutar(QStringLiteral("DELETE FROM TMP_F0915EXTRA WHERE rowid = (SELECT rowid FROM TMP_F0915EXTRA "
                                        "WHERE des_emp_ext = ? AND ind_pais = ? AND ind_cargo = ? AND ind_operacion = ? "
                                        "ORDER BY rowid LIMIT 1)"),
                         {empresa, pais, cargo, operacion})
        > 0;
}

// `clave` corresponds to columns 0, 1, 2, 3, 4 and 6 of a trust row from FilasDeLista; the
// patrimony description at 5 must be skipped.
bool Eliminar_Fideicomiso(plataforma::BaseDatos &base, const QVariantList &clave)
{
    // Guards the fixed indexes below: a short key deletes nothing.
    if (clave.size() < 6)
        return false;
    // Types are reduced to whole numbers on both sides, here and by the CASTs in the SQL, so "01"
    // matches "1"; document numbers are compared as text.
    auto tipo = [](const QVariant &v) { return plataforma::Val(v.toString()).entero(); };
    const QVariantList p{qlonglong(tipo(clave[0])), clave[1].toString(), qlonglong(tipo(clave[2])),
                         clave[3].toString(), qlonglong(tipo(clave[4])), qlonglong(tipo(clave[5]))};
    return base.ejecutar(QStringLiteral("DELETE FROM TMP_F0863FIDEI WHERE rowid = (SELECT rowid FROM TMP_F0863FIDEI "
                                        "WHERE CAST(tip_doc_fiduciario AS INTEGER) = ? AND num_doc_fiduciario = ? "
                                        "AND CAST(tip_doc_fideicomitente AS INTEGER) = ? AND num_doc_fideicomitente = ? "
                                        "AND CAST(tip_patrimonio AS INTEGER) = ? AND CAST(tip_fideicomiso AS INTEGER) = ? "
                                        "ORDER BY rowid LIMIT 1)"),
                         p)
        > 0;
}

int NumSuministros(plataforma::BaseDatos &base)
{
    return static_cast<int>(comun::CuentaRegistros(base, kTablaCondominos, QString()));
}

void BorraSuministros(plataforma::BaseDatos &base) { base.ejecutar(QStringLiteral("DELETE FROM TMP_F0863CONDOMI")); }

// Removes every row with this type and number, unlike the Eliminar_* functions, and does not
// report whether there was one.
void eliminar_sum(plataforma::BaseDatos &base, int tipo, const QString &numero)
{
    base.ejecutar(QStringLiteral("DELETE FROM TMP_F0863CONDOMI WHERE tip_doc_con = ? AND num_ruc = ?"), {tipo, numero});
}

void BorraAsis(plataforma::BaseDatos &base, const QString &casilla)
{
    base.ejecutar(QStringLiteral("DELETE FROM TMP_F0863NORMAS WHERE CASILLA = ?"), {casilla});
}

void BorraFideicomisos(plataforma::BaseDatos &base)
{
    plataforma::Transaccion t(base, plataforma::Escribe::Propias);
    base.ejecutar(QStringLiteral("DELETE FROM TMP_F0863FIDEI"));
    base.ejecutar(QStringLiteral("DELETE FROM TMP_F0915FIDEI"));
    // Comes after both deletes so that neither table is emptied without the other.
    t.confirmar();
}

void BorraExtranjero(plataforma::BaseDatos &base) { base.ejecutar(QStringLiteral("DELETE FROM TMP_F0915EXTRA")); }

} // namespace formulario
