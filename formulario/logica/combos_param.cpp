/*
 * Turns rows of the code lists in PARAM and of the taxpayers in CONT into fixed-column texts. The
 * code-list fills share one path: entradas translates the code pattern with patronGlob, runs a
 * bound query and sorts the result, then itemCorto or itemLargo lays out each row. Document types
 * and taxpayers have queries and layouts of their own. Nothing is kept between calls, so each fill
 * reads the database again through comun::BaseAbierta.
 */
#include "formulario/logica/combos_param.h"

#include "common/conexion.h"
#include "common/estado_comun.h"
#include "common/listas_param.h"
#include "common/servicios_bd.h"

#include <algorithm>

namespace formulario {

namespace {

const QString kCodigoUltimo = QStringLiteral("99");

// The description part of an item: the slice as stored, or nothing when its first 15
// characters are blank.
QString descripcionItem(const QString &descripcion)
{
    // Only the first 15 characters decide: text that begins at the 16th is dropped together with
    // the blanks.
    return descripcion.left(15).trimmed().isEmpty() ? QString() : descripcion;
}

QString itemCorto(const QString &codigo, const QString &descripcion)
{
    // leftJustified pads but does not cut. A code of up to 2 characters puts the description at
    // the 8th position; a longer one stays whole and pushes it to the right.
    return codigo.leftJustified(2, QLatin1Char(' ')) + QString(5, QLatin1Char(' ')) + descripcionItem(descripcion);
}

QString itemLargo(const QString &codigo, const QString &descripcion)
{
    // 12 + 5 positions put the description at the 18th.
    return codigo.leftJustified(12, QLatin1Char(' ')) + QString(5, QLatin1Char(' ')) + descripcionItem(descripcion);
}

// Descriptions are listed in alphabetical order as a reader expects it: capitals and
// small letters alike, an accented letter with its plain letter ("TÉCNICO" before
// "TRADUCTOR"); the byte order of the engine would put every accented letter after "Z".
QString claveAlfabetica(const QString &texto)
{
    // Form D splits "É" into "E" and a combining accent, which the loop drops, so "Técnico" gives
    // "TECNICO". "Ñ" splits in the same way and sorts as "N".
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString clave;
    clave.reserve(descompuesto.size());
    for (const QChar c : descompuesto)
        if (c.category() != QChar::Mark_NonSpacing)
            clave += c;
    return clave.toUpper();
}

enum class Orden { Codigo, Descripcion };

struct Entrada {
    QString codigo;
    QString descripcion;
};

// The entries of a list whose code matches the pattern (and flagged "1" at the flag
// position when one is given), in the order asked for.
QList<Entrada> entradas(const QString &lista, const QString &patron, int largo, int inicio, int posicionMarca,
                        Orden orden)
{
    QString sql = QStringLiteral("SELECT ARGUMENTO, substr(FUNCION, ?, ?) AS DESCRIP FROM PARAM "
                                 "WHERE NUMERO = ? AND upper(ARGUMENTO) GLOB ?");
    // The values follow the order of the placeholders. Start and length are held at 1 and 0 or
    // more because SQLite's substr counts a negative start from the end and reads backwards for a
    // negative length.
    QVariantList parametros{qMax(inicio, 1), qMax(largo, 0), lista, patronGlob(patron)};
    if (posicionMarca > 0) {
        sql += QStringLiteral(" AND substr(FUNCION, ?, 1) = '1'");
        // Appended last because its placeholder is the last one in the text.
        parametros << posicionMarca;
    }
    sql += orden == Orden::Codigo ? QStringLiteral(" ORDER BY ARGUMENTO") : QStringLiteral(" ORDER BY DESCRIP");
    QList<Entrada> resultado;
    plataforma::Consulta c = comun::BaseAbierta().consulta(sql, parametros);
    while (c.siguiente())
        resultado.append({c.texto(0), c.texto(1)});
    // The sort is stable, so entries with equal keys, such as "Café" and "CAFE", keep the order
    // the query gave them.
    if (orden == Orden::Descripcion)
        std::stable_sort(resultado.begin(), resultado.end(), [](const Entrada &a, const Entrada &b) {
            return claveAlfabetica(a.descripcion) < claveAlfabetica(b.descripcion);
        });
    return resultado;
}

QStringList itemsLargos(const QString &lista, const QString &patron, int largo, int inicio, bool itemBlanco,
                        int posicionMarca, Orden orden)
{
    QStringList items;
    if (itemBlanco)
        items << itemEnBlanco();
    for (const Entrada &e : entradas(lista, patron, largo, inicio, posicionMarca, orden))
        items << itemLargo(e.codigo, e.descripcion);
    return items;
}

QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

QString itemEnBlanco() { return QString(75, QLatin1Char(' ')); }

QString patronGlob(const QString &patron)
{
    QString glob;
    bool enClase = false;
    for (int i = 0; i < patron.size(); ++i) {
        const QChar c = patron.at(i).toUpper();
        if (enClase) {
            if (c == QLatin1Char(']'))
                enClase = false;
            // Inside a class "#", "*" and "?" are copied as they stand; they are wildcards only
            // outside it.
            glob += c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            enClase = true;
            glob += c;
            // GLOB negates a class with "^", so "[!0-3]#" becomes "[^0-3][0-9]". The extra step of
            // i keeps the "!" itself out of the result.
            if (i + 1 < patron.size() && patron.at(i + 1) == QLatin1Char('!')) {
                glob += QLatin1Char('^');
                ++i;
            }
        } else if (c == QLatin1Char('#')) {
            glob += QStringLiteral("[0-9]");
        } else {
            glob += c;   // "*" and "?" mean the same in both
        }
    }
    return glob;
}

QStringList ItemsComboParam(const QString &lista, const QString &patron, int largo, int inicio, int posicionMarca)
{
    // The list starts with one empty string, so a code list without matches still gives one item.
    QStringList items{QString()};
    QString ultimo;
    bool hayUltimo = false;
    for (const Entrada &e : entradas(lista, patron, largo, inicio, posicionMarca, Orden::Descripcion)) {
        if (e.codigo == kCodigoUltimo) {
            ultimo = itemCorto(e.codigo, e.descripcion);
            hayUltimo = true;
        } else {
            items << itemCorto(e.codigo, e.descripcion);
        }
    }
    if (hayUltimo)
        items << ultimo;
    return items;
}

QStringList ItemsComboParamPorCodigo(const QString &lista, const QString &patron, int largo, int inicio,
                                     bool itemBlanco, int posicionMarca)
{
    return itemsLargos(lista, patron, largo, inicio, itemBlanco, posicionMarca, Orden::Codigo);
}

QStringList ItemsComboParamPorDescripcion(const QString &lista, const QString &patron, int largo, int inicio,
                                          bool itemBlanco, int posicionMarca)
{
    return itemsLargos(lista, patron, largo, inicio, itemBlanco, posicionMarca, Orden::Descripcion);
}

QStringList ItemsComboSinCodigo(const QString &lista, const QString &patron, int largo, int inicio,
                                const QString &excluido)
{
    QStringList items;
    for (const Entrada &e : entradas(lista, patron, largo, inicio, 0, Orden::Descripcion))
        if (e.codigo != excluido)
            items << itemCorto(e.codigo, e.descripcion);
    return items;
}

QStringList ItemsComboTipoDoc(int posicionMarca, bool itemBlanco)
{
    QStringList items;
    if (itemBlanco)
        items << itemEnBlanco();
    // Flag positions count from 1. Below that no type is offered and the result is the blank item
    // alone, or nothing.
    if (posicionMarca < 1)
        return items;
    plataforma::Consulta c = comun::BaseAbierta().consulta(
        QStringLiteral("SELECT ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO = '044' AND substr(FUNCION, ?, 1) = '1' "
                       "ORDER BY substr(FUNCION, 56, 2)"),
        {posicionMarca});
    while (c.siguiente()) {
        const QString codigo = c.texto(0).trimmed();
        const QString funcion = c.texto(1);
        // A code "6" becomes "06". 2 + 5 + 60 characters come before the length, which therefore
        // starts at position 68.
        items << codigo.rightJustified(2, QLatin1Char('0')) + QStringLiteral("  -  ")
                     + comun::rebanada(funcion, 1, 30).leftJustified(60, QLatin1Char(' '))
                     + comun::rebanada(funcion, 46, 2).trimmed() + QLatin1Char(' ') + comun::rebanada(funcion, 128, 1).trimmed()
                     + QLatin1Char(' ') + comun::rebanada(funcion, 130, 1).trimmed();
    }
    return items;
}

SentenciaSQL SQLContribuyentes(const QString &formulario)
{
    SentenciaSQL s;
    s.sql = QStringLiteral("SELECT * FROM CONT WHERE TIP_DOC_D = 6");
    // The RUC's rules from list 044; the built-in record of type 6 has length rule 0.
    const QString funcion =
        comun::BaseAbierta().escalar(QStringLiteral("SELECT FUNCION FROM PARAM WHERE NUMERO = '044' AND trim(ARGUMENTO) = '6'"))
            .toString();
    // The length condition needs both the length "11" and the rule "1". A missing record leaves
    // funcion null and adds no condition.
    if (!funcion.isNull() && comun::rebanada(funcion, 46, 2).trimmed() == QLatin1String("11")
        && comun::rebanada(funcion, 130, 1).trimmed() == QLatin1String("1"))
        s.sql += QStringLiteral(" AND length(trim(DOC_ID_D)) = 11");
    if (formulario == QLatin1String("0794"))
        s.sql += QStringLiteral(" AND Tipo_Ingreso = 2");
    // User type "0" gets the rows of all users, any other type only its own. This is the one place
    // that adds a bound value, to match the one placeholder.
    if (comun::TipoUsuario() != QLatin1String("0")) {
        s.sql += QStringLiteral(" AND USUARIO = ?");
        s.parametros << comun::estado().gsUsuario;
    }
    s.sql += QStringLiteral(" ORDER BY TIP_DOC_D, DOC_ID_D");
    return s;
}

QString ItemContribuyente(const QString &numero, const QString &apellidoPaterno, const QString &apellidoMaterno,
                          const QString &nombre)
{
    const QString doc = numero.trimmed();
    // 8 + 5 and 11 + 2 both make 13 columns, so the names start at position 14 after a number of 8
    // or of 11 characters.
    QString item = doc.size() == 8 ? doc.left(8) + QString(5, QLatin1Char(' '))
                                   : doc.left(11) + QString(2, QLatin1Char(' '));
    const QString p = apellidoPaterno.trimmed(), m = apellidoMaterno.trimmed(), n = nombre.trimmed();
    item += p + QLatin1Char(' ') + m + QLatin1Char(' ') + n + QString(100, QLatin1Char(' '));
    // The item ends with the lengths of the three name parts, so that parts containing blanks can
    // be told apart again: lengths 10, 4 and 3 end it with "100403".
    item += dosDigitos(p.size()) + dosDigitos(m.size()) + dosDigitos(n.size());
    return item;
}

QStringList ItemsContribuyentes()
{
    const SentenciaSQL s = SQLContribuyentes(QStringLiteral("0794"));
    QStringList items;
    plataforma::Consulta c = comun::BaseAbierta().consulta(s.sql, s.parametros);
    while (c.siguiente())
        items << ItemContribuyente(c.texto(QStringLiteral("DOC_ID_D")), c.texto(QStringLiteral("Apellido_p")),
                                   c.texto(QStringLiteral("Apellido_m")), c.texto(QStringLiteral("Nombre_1")));
    return items;
}

} // namespace formulario
