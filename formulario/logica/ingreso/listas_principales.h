#pragma once
// The four lists kept on the declaration window itself (dividends, foreign investments,
// trusts, co-owners): the captions of their count and total labels, their deletes by the
// key of a row, and the co-owner services. Every list is a working table of the
// declaration in hand; every value reaches the database bound.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace plataforma {
class BaseDatos;
}

namespace formulario {

// The four working tables shown on the window.
inline const QString kTablaDividendos = QStringLiteral("TMP_F0915DIVID");
inline const QString kTablaExtranjero = QStringLiteral("TMP_F0915EXTRA");
inline const QString kTablaFideicomiso = QStringLiteral("TMP_F0863FIDEI");
inline const QString kTablaCondominos = QStringLiteral("TMP_F0863CONDOMI");
// The older trust list, kept only as a working table.
inline const QString kTablaFideicomisoAnterior = QStringLiteral("TMP_F0915FIDEI");

enum class ListaPrincipal { Dividendos, Extranjero, Fideicomisos, Condominos };

// The rows of a list as text, in the columns of its grid:
// - dividends: RUC, company, payment date, dividend received, retention;
// - foreign investments: company, country, position and operation descriptions, balance,
//   then the country, position and operation codes;
// - trusts: fiduciary type and number, settlor type and number, patrimony type and its
//   description, trust type and its description, balance;
// - co-owners: document type, number.
QList<QStringList> FilasDeLista(plataforma::BaseDatos &base, ListaPrincipal lista);

// The codes of a code list by their numeric value, each with the first 20 characters of
// its description: what the coded columns of the grids show.
QHash<int, QString> ValoresDeCodigos(plataforma::BaseDatos &base, const QString &lista);

// The most co-owners a declaration holds (boxes 400 to 499).
constexpr int kMaximoCondominos = 50;

// Captions of a list's labels; an empty text for a count of 0 or a total of zero.
struct RotulosLista {
    QString cantidad;
    QString total;       // dividends received; foreign and trust balances
    QString retencion;   // dividends only: retention
};
RotulosLista Cuenta_y_Suma_Dividendos(plataforma::BaseDatos &base);
RotulosLista Cuenta_y_Suma_Extranjero(plataforma::BaseDatos &base);
RotulosLista Cuenta_y_Suma_Fideicomiso0863(plataforma::BaseDatos &base);
// "n Registro(s)" ("" for none).
QString Cuenta_condomino(plataforma::BaseDatos &base);

// Sum of a column of a working table of the list, as text; "0" for none or a negative sum.
QString Suma_Retencion(plataforma::BaseDatos &base, const QString &tabla, const QString &columna);

// Box 118 from the dividends-received label: the total without separators, "" for none.
QString Casilla118(const QString &rotuloDistribuido);

// Deletes the first row with this key; false when there is none. The keys are the columns
// of the grid's current row: dividends RUC and payment date (dd/mm/yyyy, compared as dates);
// foreign investments company, country, position and operation codes; trusts the
// fiduciary's type and number, the settlor's type and number, patrimony and trust types
// (the types compared as whole numbers).
bool Eliminar_Dividendos(plataforma::BaseDatos &base, const QString &ruc, const QString &fecha);
bool Eliminar_Extranjero(plataforma::BaseDatos &base, const QString &empresa, const QString &pais,
                         const QString &cargo, const QString &operacion);
bool Eliminar_Fideicomiso(plataforma::BaseDatos &base, const QVariantList &clave);

// Co-owners.
int NumSuministros(plataforma::BaseDatos &base);
void BorraSuministros(plataforma::BaseDatos &base);
void eliminar_sum(plataforma::BaseDatos &base, int tipo, const QString &numero);

// Deletes the rows of one box from the legal-norm working table.
void BorraAsis(plataforma::BaseDatos &base, const QString &casilla);

// The trust question answered "No": the shown trust list and the older trust table are
// emptied together, all or nothing.
void BorraFideicomisos(plataforma::BaseDatos &base);
// The foreign-investment question answered "No".
void BorraExtranjero(plataforma::BaseDatos &base);

} // namespace formulario
