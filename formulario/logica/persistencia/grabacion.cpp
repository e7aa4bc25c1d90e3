/*
 * Writes a declaration to the database. A working one goes through CAB, DET, the comparison table
 * and the detail tables inside one transaction, on a connection where the SQL function
 * control_fila computes each row's control number. That number covers the row's other columns, so
 * changes to CAB, DET or HCAB are followed by actualizaControl before the commit. A sent
 * declaration takes a shorter path: its order number is checked, then stored in the HCAB row of
 * that sending.
 */
#include "formulario/logica/persistencia/grabacion.h"

#include "common/servicios_bd.h"
#include "common/tablas.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/persistencia/codigo_verificador.h"
#include "formulario/logica/persistencia/tablas_declaracion.h"
#include "plataforma/basedatos.h"
#include "plataforma/decimal.h"

namespace formulario::persistencia {

namespace {

using plataforma::Decimal;

// Recomputes the control number of the rows of a table that the condition selects, over
// each row's other columns (`columnas`, the table's columns in their order).
void actualizaControl(plataforma::BaseDatos &base, const QString &tabla, const QStringList &columnas,
                      const QString &donde, const QVariantList &p)
{
    // cNumero itself is left out, so the new number does not depend on the old one.
    QStringList otras;
    for (const QString &c : columnas)
        if (c.compare(QLatin1String("cNumero"), Qt::CaseInsensitive) != 0)
            otras << comun::identificador(c);
    // The last arg call fills %3 and %4 in one pass, so a percent sign in a column name is not
    // taken for a place marker.
    base.ejecutar(QStringLiteral("UPDATE %1 SET cNumero = control_fila(%2, %3)%4")
                      .arg(tabla)
                      .arg(ParametroControl(tabla))
                      .arg(otras.join(QStringLiteral(", ")), donde),
                  p);
}

// Whole amount of a text as the window shows amounts; 0 when it is no number.
std::int64_t entero(const QString &texto)
{
    Decimal d;
    return ModeloDeclaracion::leeImporte(texto, &d) ? d.entero() : 0;
}

// Whole amount as plain digits, "1,500" giving "1500"; a text that is no number is kept, only
// trimmed, where entero would turn it into 0.
QString patronEntero(const QString &texto)
{
    Decimal d;
    return ModeloDeclaracion::leeImporte(texto, &d) ? QString::number(d.entero()) : texto.trimmed();
}

// Without the record the text is empty and so are both parts, and FilasAGrabar then writes no
// version box.
CasillaVersion leeVersion(plataforma::BaseDatos &base)
{
    const QString funcion =
        base.escalar(QStringLiteral("SELECT FUNCION FROM PARAM WHERE NUMERO = '856' AND ARGUMENTO = '0794'")).toString();
    return {funcion.mid(19, 3), funcion.mid(4, 10)};
}

// The order matters: FilasAGrabar numbers the boxes by position, the first pair going to 400 and
// 401, the second to 402 and 403.
QList<Condomino> leeCondominos(plataforma::BaseDatos &base)
{
    QList<Condomino> r;
    plataforma::Consulta c =
        base.consulta(QStringLiteral("SELECT tip_doc_con, num_ruc FROM TMP_F0863CONDOMI ORDER BY rowid"));
    while (c.siguiente())
        r.append({c.texto(0), c.texto(1)});
    return r;
}

// Fills in the declared amount and the difference mark for each compared box that has an imported
// row; the others are passed over. Signs are ignored on both sides: imported "(15)" against
// declared "15" compares 15 with 15 and is marked "0".
void comparaMontos(plataforma::BaseDatos &base, const ModeloDeclaracion &modelo)
{
    plataforma::Sentencia lee(
        base, QStringLiteral("SELECT rowid, Mto_importa FROM TMP_F0572DIFCAS WHERE CASILLA = ? ORDER BY rowid LIMIT 1"));
    plataforma::Sentencia escribe(
        base, QStringLiteral("UPDATE TMP_F0572DIFCAS SET Mto_declar = ?, Ind_diferen = ? WHERE rowid = ?"));
    QVariantList fila;
    for (int n : CasillasComparadas()) {
        if (!lee.primeraFila({TextoCasilla(n)}, &fila))
            continue;
        const std::int64_t importado = std::abs(entero(fila.at(1).toString()));
        const QString texto = modelo.texto(n);
        const std::int64_t declarado = std::abs(entero(texto));
        // A blank box is stored as empty text, though it compares as 0: against an imported 500 it
        // is marked "1".
        escribe.ejecutar({texto.trimmed().isEmpty() ? QVariant(QStringLiteral("")) : QVariant(qlonglong(declarado)),
                          declarado == importado ? QStringLiteral("0") : QStringLiteral("1"), fila.at(0)});
    }
}

} // namespace

const QList<int> &CasillasComparadas()
{
    static const QList<int> l{100, 133, 106, 107, 108, 111, 522, 529, 127, 129, 130, 131};
    return l;
}

// Starts from single blanks, which stay when the payment is neither "C" nor "E". "C" fills the
// three cheque columns and leaves efectivo a null string; "E" fills only efectivo.
ValoresCabecera CabeceraDe(const AccesoCampos &campos)
{
    const QString forma = campos.lee(Campo::FormaPago);
    const QString blanco = QStringLiteral(" ");
    ValoresCabecera v{blanco, blanco, blanco, blanco, QString()};
    if (forma == QLatin1String("C")) {
        v.bcolibrad = campos.lee(Campo::Banco);
        v.nrocheque = campos.lee(Campo::NumCheque);
        v.cheque = patronEntero(campos.lee(Campo::Importe));
        v.efectivo = QString();
    } else if (forma == QLatin1String("E")) {
        v.efectivo = patronEntero(campos.lee(Campo::Importe));
    }
    // Anything but "0" counts as "1" here, an empty answer included.
    v.rectifica = campos.lee(Campo::Rectifica) == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    return v;
}

// The order of the steps matters: the header row must exist before it is updated, and the box rows
// must be in place before their control numbers are computed.
bool GrabaDeclaracion(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const ModeloDeclaracion &modelo,
                      const AccesoCampos &campos, const std::function<bool()> &valida, const QDate &hoy)
{
    const QString ruc = clave.ruc.trimmed();
    const QString periodo = clave.periodo.trimmed();
    // The validation reads only the declaration in hand, which the writes below leave as it
    // is; it runs before them, because its notices wait for the user's OK and no other
    // user's save may wait meanwhile.
    const bool valido = valida ? valida() : true;
    plataforma::Transaccion transaccion(base);
    const QList<QStringList> columnas = base.columnasDeTablas({QStringLiteral("CAB"), QStringLiteral("DET")});
    const QStringList &columnasCab = columnas[0];
    const QStringList &columnasDet = columnas[1];

    // Header row: found without the document type, created with the five key columns.
    QVariant fila = base.escalar(QStringLiteral("SELECT rowid FROM CAB WHERE DOC_ID_D = ? AND PERIODO = ? "
                                                "AND FORMULARIO = '0794' AND SEMANA = ? LIMIT 1"),
                                 {ruc, periodo, clave.semana});
    if (fila.isNull()) {
        base.ejecutar(QStringLiteral("INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA) "
                                     "VALUES (?, 6, ?, '0794', ?)"),
                      {ruc, periodo, clave.semana});
        // Must directly follow the insert on the same connection: another insert in between would
        // change the rowid it returns.
        fila = base.escalar(QStringLiteral("SELECT last_insert_rowid()"));
    }
    const ValoresCabecera v = CabeceraDe(campos);
    base.ejecutar(QStringLiteral("UPDATE CAB SET fec_pro = ?, bcolibrad = ?, nrocheque = ?, cheque = ?, efectivo = ?, "
                                 "rectifica = ? WHERE rowid = ?"),
                  {hoy.toString(QStringLiteral("dd/MM/yyyy")), v.bcolibrad, v.nrocheque, v.cheque, v.efectivo,
                   v.rectifica, fila});
    actualizaControl(base, QStringLiteral("CAB"), columnasCab, QStringLiteral(" WHERE rowid = ?"), {fila});

    // Box rows.
    const QString dondeDet = QStringLiteral(" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? "
                                            "AND FORMULARIO = '0794' AND SEMANA = ?");
    const QVariantList pDet{ruc, periodo, clave.semana};
    // Deleting first matters because FilasAGrabar leaves out empty values: a box cleared since the
    // last save would otherwise keep its old row.
    base.ejecutar(QStringLiteral("DELETE FROM DET") + dondeDet, pDet);
    // Carries the trimmed key, so that boxes 002 and 007 and the detail tables get the same text
    // as the key columns.
    ClaveDeclaracion claveFilas;
    claveFilas.ruc = ruc;
    claveFilas.periodo = periodo;
    claveFilas.semana = clave.semana;
    plataforma::Sentencia insertaFila(base, QStringLiteral("INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, "
                                                          "SEMANA, CASILLA, I_VALOR, idcasilla, estado) "
                                                          "VALUES (?, 6, ?, '0794', ?, ?, ?, ?, 0)"));
    for (const FilaCasilla &f :
         FilasAGrabar(modelo, campos, claveFilas, leeVersion(base), leeCondominos(base)))
        insertaFila.ejecutar({ruc, periodo, clave.semana, f.casilla, f.valor,
                              f.casilla == QLatin1String("180") ? QStringLiteral("05") : QStringLiteral("01")});
    actualizaControl(base, QStringLiteral("DET"), columnasDet, dondeDet, pDet);

    // Declared against imported totals, the detail tables, the import marker.
    comparaMontos(base, modelo);
    GuardaTablasDetalle(base, claveFilas);
    GuardaMarcaImportacion(base, claveFilas);

    // Validity state, last.
    const QString dondeCab = QStringLiteral(" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? "
                                            "AND FORMULARIO = '0794' AND SEMANA = ?");
    base.ejecutar(QStringLiteral("UPDATE CAB SET estado = ?") + dondeCab,
                  {valido ? 0 : 9, ruc, periodo, clave.semana});
    // The state has changed since the first computation and is one of the columns the number
    // covers, so the number is computed again.
    actualizaControl(base, QStringLiteral("CAB"), columnasCab, dondeCab, pDet);
    transaccion.confirmar();
    return valido;
}

// Nothing is written until the length and the check code have passed. The key values are used as
// they come, without the trimming GrabaDeclaracion does.
ResultadoOrden RegistraOrden(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const QString &control,
                             const QString &orden, const QString &codigo)
{
    if (orden.size() < 8)
        return ResultadoOrden::OrdenInvalido;
    if (!ValidaVerificador(control, orden, codigo))
        return ResultadoOrden::VerificadorIncorrecto;
    const QString donde = QStringLiteral(" WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = '0794' "
                                         "AND CORREL = ? AND SEMANA = ?");
    const QVariantList p{clave.ruc, clave.periodo, clave.correl, clave.semana};
    plataforma::Transaccion transaccion(base);
    // The order number goes first because its place in SET comes before those in the condition;
    // `p` stays apart for the control number update, which binds only the key.
    QVariantList pOrden{orden};
    pOrden << p;
    // The call gives the number of rows changed; 0 means that no header row matches the key.
    if (base.ejecutar(QStringLiteral("UPDATE HCAB SET NORDEN = ?") + donde, pOrden) == 0)
        return ResultadoOrden::NoEncontrado;
    actualizaControl(base, QStringLiteral("HCAB"), base.columnasDeTabla(QStringLiteral("HCAB")), donde, p);
    transaccion.confirmar();
    return ResultadoOrden::Grabado;
}

} // namespace formulario::persistencia
