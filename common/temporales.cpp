/*
 * Fills the working tables from a stored or sent declaration and counts or sums their rows. The
 * copy called with table names resolves them to one family of the list and hands over to the copy
 * on a given connection. That one inserts with a single engine statement, or row by row for the
 * two tables whose descriptions have to be looked up. Table and column names enter the SQL text
 * only after a lookup in the list or in the engine's column list, while key and box values are
 * bound. Failures leave as exceptions, except in ContarRegistros, which shows them and gives 0.
 */
#include "common/temporales.h"
#include "common/numero_texto.h"
#include "common/conexion.h"
#include "common/listas_param.h"
#include "common/tablas.h"
#include "common/verificaciones.h"
#include "plataforma/decimal.h"
#include "plataforma/formato.h"
#include "plataforma/importe_llano.h"
#include "plataforma/mensajes.h"

#include <QHash>

namespace comun {

namespace {

constexpr int kElementoNoEncontrado = 3265;
constexpr int kTiposNoCoinciden = 3464;

// Being [[noreturn]], this and elementoNoEncontrado let a caller use the checked pointer or index
// straight after the test, with no else branch.
[[noreturn]] void tablaRechazada(const QString &nombre)
{
    throw plataforma::ErrorMotor(plataforma::kTablaNoEncontrada,
                                 QStringLiteral("El motor de base de datos no puede encontrar la tabla o consulta "
                                                "de entrada '%1'.").arg(nombre));
}

[[noreturn]] void elementoNoEncontrado(const QString &nombre)
{
    throw plataforma::ErrorMotor(kElementoNoEncontrado,
                                 QStringLiteral("Elemento no encontrado en esta colección: %1").arg(nombre));
}

// The family of a table of the list in the wanted form.
const FamiliaTabla &familia(const QString &nombre, FormaTabla forma)
{
    FormaTabla cual;
    const FamiliaTabla *f = familiaDeTabla(nombre, &cual);
    // `cual` has no initial value; it is read only when a family was found, because || stops at a
    // null `f`.
    if (!f || cual != forma)
        tablaRechazada(nombre);
    return *f;
}

// "Surname Surname2 Names", each part trimmed, both blanks always there.
QString nombreUnido(const plataforma::Consulta &c, const QString &sufijo)
{
    return c.texto(QStringLiteral("des_apepat_") + sufijo).trimmed() + QLatin1Char(' ') +
           c.texto(QStringLiteral("des_apemat_") + sufijo).trimmed() + QLatin1Char(' ') +
           c.texto(QStringLiteral("des_nombre_") + sufijo).trimmed();
}

bool esPersona(const plataforma::Consulta &c, const QString &sufijo)
{
    // A surname that is not blank marks the party as a person. For anyone else columnasPorNombre
    // adds no joined name, so the des_razon_ column keeps what the positional copy put there.
    const QVariant v = c.valor(QStringLiteral("des_apepat_") + sufijo);
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

// Columns written by name after the positional copy.
QHash<QString, QVariant> columnasPorNombre(const FamiliaTabla &f, const plataforma::Consulta &c)
{
    // The keys are column names of the working table, which the caller matches without regard to
    // case. A key the table lacks aborts the whole copy, and tables other than these two get an
    // empty map.
    QHash<QString, QVariant> r;
    const QString trabajo = QLatin1String(f.trabajo);
    if (trabajo.compare(QLatin1String("TMP_F0915EXTRA"), Qt::CaseInsensitive) == 0) {
        r.insert(QStringLiteral("Des_pais"), DescParam(QStringLiteral("976"), c.texto(QStringLiteral("ind_pais")), 60, 1));
        r.insert(QStringLiteral("Des_cargo"), DescParam(QStringLiteral("913"), c.texto(QStringLiteral("ind_cargo")), 30, 1));
        r.insert(QStringLiteral("Des_operacion"),
                 DescParam(QStringLiteral("919"), c.texto(QStringLiteral("ind_operacion")), 50, 1));
    } else if (trabajo.compare(QLatin1String("TMP_F0915FIDEI"), Qt::CaseInsensitive) == 0) {
        if (esPersona(c, QStringLiteral("fde")))
            r.insert(QStringLiteral("des_razon_fde"), nombreUnido(c, QStringLiteral("fde")));
        if (esPersona(c, QStringLiteral("ben")))
            r.insert(QStringLiteral("des_razon_ben"), nombreUnido(c, QStringLiteral("ben")));
        r.insert(QStringLiteral("des_empre_fdu2"),
                 DescParam(QStringLiteral("927"), c.texto(QStringLiteral("tip_empre_fdu")), 40, 1));
        r.insert(QStringLiteral("des_doc_ben"), DescParam(QStringLiteral("044"), c.texto(QStringLiteral("tip_doc_ben")), 30, 1));
        r.insert(QStringLiteral("des_patri_fdei"),
                 DescParam(QStringLiteral("926"), c.texto(QStringLiteral("tip_patri_fdei")), 65, 1));
        r.insert(QStringLiteral("des_doc_fde"), DescParam(QStringLiteral("044"), c.texto(QStringLiteral("tip_doc_fde")), 30, 1));
    }
    return r;
}

// An amount as a number, read as every amount of a stored row is read
// (comun::numeroDeValor); false for NULL or a blank text.
bool montoDe(const QVariant &v, plataforma::Decimal *monto)
{
    if (!v.isValid() || v.isNull())
        return false;
    // Only values of other types are turned into text for the blank test; integers and doubles go
    // straight to the conversion.
    if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int && v.typeId() != QMetaType::Double
        && v.toString().trimmed().isEmpty())
        return false;
    // A false result means "nothing to add" and never "unreadable": a value that is neither blank
    // nor a number throws below, so it cannot quietly drop out of a sum.
    if (numeroDeValor(v, monto))
        return true;
    throw plataforma::ErrorMotor(kTiposNoCoinciden,
                                 QStringLiteral("No coinciden los tipos de datos en la expresión de criterios: '%1'.")
                                     .arg(v.toString()));
}

} // namespace

void CopiaATemporal(const ClaveDeclaracion &clave, const QString &guardada, const QString &enviada, const QString &trabajo, int primera, int ultima)
{
    const FamiliaTabla &f = familia(trabajo, FormaTabla::Trabajo);
    const QString origen = clave.enviada ? enviada : guardada;
    // The comparison is by address, so both names must lead to the same entry of the list. A
    // stored or sent table of another family is refused even though it is in the list, since its
    // columns would not line up by position.
    if (&familia(origen, clave.enviada ? FormaTabla::Enviada : FormaTabla::Guardada) != &f)
        tablaRechazada(origen);
    CopiaATemporal(BaseAbierta(), f, clave, primera, ultima);
}

void CopiaATemporal(plataforma::BaseDatos &bd, const FamiliaTabla &f, const ClaveDeclaracion &clave, int primera,
                    int ultima)
{
    // A family may have no table in the wanted form; the pointer is then null and must not reach
    // QLatin1String as a source name.
    const char *tablaOrigen = clave.enviada ? f.enviada : f.guardada;
    if (!tablaOrigen)
        tablaRechazada(QLatin1String(f.trabajo));
    const QString origen = QLatin1String(tablaOrigen);

    const QStringList columnas = bd.columnasDeTabla(QLatin1String(f.trabajo));
    // Both ends are included: primera 3 and ultima 10 give 8 columns, which fill working columns 0
    // to 7.
    const int cuantas = ultima - primera + 1;
    // This bounds every later columnas[k]. The source's width is a separate limit, tested against
    // `ultima` in each of the two branches below.
    if (primera < 0 || cuantas <= 0 || cuantas > columnas.size())
        elementoNoEncontrado(QStringLiteral("%1 (%2 a %3)").arg(QLatin1String(f.trabajo)).arg(primera).arg(ultima));

    // The text starts with a blank because it is joined directly to the table name. The order of
    // `parametros` must follow the question marks: RUC, period and, for a sent declaration,
    // CORREL.
    QString condicion = QStringLiteral(" WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = '0794'");
    QVariantList parametros{clave.ruc, clave.periodo};
    if (clave.enviada) {
        condicion += QStringLiteral(" AND CORREL = ?");
        parametros << clave.correl;
    }

    // Nothing is kept until confirmar() is reached, so an exception from any step below leaves the
    // working table as it was.
    plataforma::Transaccion transaccion(bd, plataforma::Escribe::Propias);
    // These are the same two tables that columnasPorNombre knows. A further table with
    // descriptions has to be added in both places, or the copy inside the engine would pass over
    // its descriptions.
    const bool conDescripciones = QLatin1String(f.trabajo) == QLatin1String("TMP_F0915EXTRA") ||
                                  QLatin1String(f.trabajo) == QLatin1String("TMP_F0915FIDEI");
    if (!conDescripciones) {
        // Column by column inside the engine: working column k takes source column primera + k.
        const QStringList fuente = bd.columnasDeTabla(origen);
        // `ultima` is the highest source index used, as primera + cuantas - 1 equals it, so this
        // one test covers the whole loop.
        if (ultima >= fuente.size())
            elementoNoEncontrado(QStringLiteral("%1 (%2)").arg(origen).arg(ultima));
        QStringList destino, desde;
        // With primera 3, the first pair is columnas[0] from fuente[3], the next columnas[1] from
        // fuente[4]. Both lists must grow together, since the INSERT pairs them by position.
        for (int k = 0; k < cuantas; ++k) {
            destino << identificador(columnas[k]);
            desde << identificador(fuente[primera + k]);
        }
        // The key's index finds the declaration's rows by their rowids alone; the rows are then
        // read in rowid order, their stored order, so that no whole row is sorted.
        bd.ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE rowid IN (SELECT rowid FROM %4%5) "
                                   "ORDER BY rowid")
                        .arg(identificador(QLatin1String(f.trabajo)), destino.join(QStringLiteral(", ")),
                             desde.join(QStringLiteral(", ")), identificador(origen), condicion),
                    parametros);
        transaccion.confirmar();
        return;
    }

    plataforma::Consulta c = bd.consulta(QStringLiteral("SELECT * FROM %1%2").arg(identificador(origen), condicion),
                                         parametros);
    while (c.siguiente()) {
        if (ultima >= c.columnas())
            elementoNoEncontrado(QStringLiteral("%1 (%2)").arg(origen).arg(ultima));
        // `nombres` and `valores` run in parallel: entry i of one belongs to entry i of the other,
        // and every change below has to keep that.
        QStringList nombres = columnas.mid(0, cuantas);
        QVariantList valores;
        for (int k = 0; k < cuantas; ++k)
            valores << c.valor(primera + k);
        const QHash<QString, QVariant> porNombre = columnasPorNombre(f, c);
        for (auto it = porNombre.cbegin(); it != porNombre.cend(); ++it) {
            // The description's place in the working table decides how it is written; -1 remains
            // when no column has that name.
            qsizetype i = -1;
            for (qsizetype j = 0; j < columnas.size(); ++j)
                if (columnas[j].compare(it.key(), Qt::CaseInsensitive) == 0)
                    i = j;
            if (i < 0)
                elementoNoEncontrado(it.key());
            // A column inside the copied range is already in the lists, so its value is replaced;
            // adding it again would name it twice in the INSERT. With cuantas 20, a description at
            // index 5 overwrites valores[5], while one at index 22 is appended as a further name
            // and value.
            if (i < cuantas) {
                valores[i] = it.value();
            } else {
                nombres << columnas[i];
                valores << it.value();
            }
        }
        QStringList citados;
        for (const QString &n : nombres)
            citados << identificador(n);
        // The question marks are made from the number of values, so they still match after
        // descriptions were appended: 20 copied and 2 appended give 22.
        bd.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(identificador(QLatin1String(f.trabajo)), citados.join(QStringLiteral(", ")),
                             QStringList(valores.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                    valores);
    }
    // Confirmed once, after the last row: an error in the fifth row also drops the four before it.
    transaccion.confirmar();
}

long ContarRegistros(const QString &tabla)
{
    // The name check and the opening of the database stand inside the try, so their errors are
    // shown as well. A caller cannot tell an empty table from a failed count, as both give 0.
    try {
        const QString nombre = nombreTabla(tabla);
        if (nombre.isEmpty())
            tablaRechazada(tabla);
        const long n = long(BaseAbierta().escalar(QStringLiteral("SELECT count(*) FROM %1").arg(identificador(nombre))).toLongLong());
        return n > 0 ? n : 0;
    } catch (const std::exception &e) {
        plataforma::Mensajes::mostrar(QStringLiteral("Error : %1 Descripción : %2 ").arg(NumeroDeError(e)).arg(TextoDeError(e)),
                                      QStringLiteral("Error"), plataforma::Icono::Informacion);
        return 0;
    }
}

QString SumaCampoTabla(const QString &tabla, const QString &columna, const QString &casilla)
{
    return SumaCampoTabla(BaseAbierta(), tabla, columna, casilla);
}

long CuentaRegistros(plataforma::BaseDatos &base, const QString &tabla, const QString &casilla)
{
    const QString nombre = nombreTabla(tabla);
    if (nombre.isEmpty())
        tablaRechazada(tabla);
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(identificador(nombre));
    QVariantList parametros;
    // Trimming only decides whether to filter; the box is bound as it came, outer blanks included.
    // A box of blanks alone counts the whole table.
    if (!casilla.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE CASILLA = ?");
        parametros << casilla;
    }
    const long n = long(base.escalar(sql, parametros).toLongLong());
    return n > 0 ? n : 0;
}

QString SumaCampoTabla(plataforma::BaseDatos &base, const QString &tabla, const QString &columna,
                       const QString &casilla)
{
    const FamiliaTabla *f = familiaDeTabla(tabla);
    if (!f)
        tablaRechazada(tabla);
    // The column is looked up within this table's own family, so a column known only to another
    // family is refused.
    const QString nombreCol = nombreColumna(*f, columna);
    if (nombreCol.isEmpty())
        elementoNoEncontrado(columna);
    // The table read in its own order, without the key's index: through the index every row
    // of the box would be looked up in the table again.
    QString sql = QStringLiteral("SELECT %1 FROM %2 NOT INDEXED").arg(identificador(nombreCol), identificador(nombreTabla(tabla)));
    QVariantList parametros;
    if (!casilla.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE CASILLA = ?");
        parametros << casilla;
    }
    plataforma::Consulta c = base.consulta(sql, parametros);
    // The adding is done here in Decimal because the engine's sum() works in floating point once a
    // value is not an integer, and cents could then drift.
    plataforma::Decimal suma;
    bool hay = false;
    while (c.siguiente()) {
        plataforma::Decimal monto;
        // A plain amount text is read from its bytes, as montoDe would read it.
        if (const std::optional<QByteArrayView> t = c.textoUtf8(0); t && plataforma::leeImporteLlano(*t, &monto)) {
            suma += monto;
            // `hay` records that at least one row gave a number; blank and NULL rows leave it
            // false.
            hay = true;
        } else if (montoDe(c.valor(0), &monto)) {
            suma += monto;
            hay = true;
        }
    }
    // A negative total is not passed on: -5.00 and 3.00 add up to -2.00 and give "0", whereas 1.50
    // and 2.25 give the text of 3.75.
    if (!hay || suma < plataforma::Decimal())
        return QStringLiteral("0");
    return suma.texto();
}

} // namespace comun
