/*
 * Turns the rules of several declaration annexes into plain description structs, which the list
 * and detail windows then carry out. A builder makes a fresh struct holding the working table, the
 * key columns, an ordered list of checks and the columns to write, and returns it by value. The
 * closures inside run later, when a window validates its inputs or draws its rows, so they capture
 * copies of the arguments they need. The order of the checks is part of the behaviour, because it
 * decides which message the user sees first. The checks that test a RUC's validity also read the
 * shared state in comun::estado(), which must be set up before a window validates. The dividend
 * retention and payment-date functions stand apart and work on texts alone.
 */
#include "formulario/logica/asistentes/complementaria/complementaria.h"

#include "common/estado_comun.h"
#include "common/verificaciones.h"
#include "formulario/logica/asistentes/filas_lista.h"
#include "formulario/logica/asistentes/reloj.h"
#include "plataforma/componente_utilitario.h"
#include "plataforma/formato.h"

#include <stdexcept>

namespace formulario::asistentes {

namespace {

// Shared by the dividend, foreign-investment and trust editors; the Amazon and co-owner editors
// carry their own duplicate texts.
const QString kDuplicado = QStringLiteral("Datos ya fueron ingresados. ");
// The co-owner editor does not use this one and leaves its message empty, which selects the
// engine's own text.
const QString kNoEncontrado = QStringLiteral("El registro que desea modificar ya no se encuentra en la lista.");

// Trimmed text of an input, "" when the field is absent or NULL, so the rules below can compare
// without testing for presence first.
QString t(const Registro &r, const char *campo) { return Texto(r, QString::fromLatin1(campo)).trimmed(); }
// Looks up the shared utility object at the moment of the check, not when the description is
// built.
bool rucValido(const QString &ruc) { return comun::estado().goUtilitario.EsRucValido(ruc.trimmed()); }
// The two-digit code of a document type as the combos give it ("06"), as a number's text ("6").
QString tipoComoNumero(const QString &codigo)
{
    // A code that is not a number comes back trimmed but otherwise unchanged, and a blank stays
    // blank instead of turning into "0". So "06" and "6" both give "6", while "A" stays "A".
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok ? QString::number(n) : codigo.trimmed();
}
// Accepts "06" and "6" alike. A blank type counts as not a RUC, so checks meant for other
// documents also apply to it unless an earlier check has refused the blank.
bool esRuc(const QString &codigo) { return tipoComoNumero(codigo) == QLatin1String("6"); }

// Builds a rule whose test is a function over all the inputs; it must return true when the entry
// is good. Unlike a Comprobacion written out by hand, where soloNuevo starts false, a rule made
// here runs only when a row is added, unless the last argument says otherwise. A rule on a field
// that can be edited later needs false there.
Comprobacion regla(const char *campo, const QString &mensaje, std::function<bool(const Registro &)> cumple,
                   bool soloNuevo = true)
{
    // The braces fill only the leading members; the test is set by name afterwards because other
    // members with defaults lie in between.
    Comprobacion c{Prueba::Regla, QString::fromLatin1(campo), mensaje, soloNuevo};
    c.cumple = std::move(cumple);
    return c;
}

// Limits a check to the entries for which aplica returns true; for the others it is skipped, not
// failed. It takes and returns the check by value, so it can be nested with enVentana in either
// order.
Comprobacion conAplica(Comprobacion c, std::function<bool(const Registro &)> aplica)
{
    c.aplica = std::move(aplica);
    return c;
}

// Titles the failure message with the window's caption in place of "Error".
Comprobacion enVentana(Comprobacion c)
{
    c.tituloVentana = true;
    return c;
}

} // namespace

// ---- Amazon region (box 117) -----------------------------------------------------------

DescripcionLista DescribeListaAmazonia()
{
    // porCasilla keeps its default of true, so rows, count, total and deletes stay within the box
    // served even though the table name alone does not say so.
    DescripcionLista d;
    d.tabla = QStringLiteral("TMP_F0572RETCAB");
    // The second column shows "describe", a field that completaFila below supplies while the list
    // is read; the editor of this same table writes the name to des_razon.
    d.columnas = {{QStringLiteral("RUC del beneficiario"), QStringLiteral("num_doc_ret"), {}},
                  {QStringLiteral("Apellidos y nombres, denominación o razón social del beneficiario"),
                   QStringLiteral("describe"), {}},
                  {QStringLiteral("   Monto Invertido"), QStringLiteral("mto_total"), QStringLiteral("#,###,###,##0.00")}};
    d.columnaTotal = QStringLiteral("mto_total");
    // CASILLA is matched as well, because porCasilla is on, so deleting a beneficiary here leaves
    // a row with the same document in another box alone.
    d.claveBorrado = {QStringLiteral("tip_doc_ret"), QStringLiteral("num_doc_ret")};
    // Box 0 stands for the box served and total 0 for the first total. A zero total shows no
    // digits through this pattern, so the box then receives the empty text.
    d.entregas = {{0, 0, QStringLiteral("(###,###,###,###)")}};
    // Measured in whole units, so decimals take up none of the 15 characters the total may have.
    d.patronMedida = QStringLiteral("###########0");
    // The captions are fixed, so the box passed in is ignored.
    d.rotulos = [](const QString &) {
        return RotulosLista{QStringLiteral("Casilla  117- Promoción de la Inversión en la Amazonía - Ley 27037"), {},
                            QStringLiteral("Total Monto Invertido"), {}, 0, {}, {}};
    };
    d.completaFila = [](FilaLeida &fila) { InsertaNombreConBlancos(fila, QStringLiteral("describe")); };
    return d;
}

DescripcionDetalle DescribeDetalleAmazonia(const QString &rucDeclarante)
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0572RETCAB");
    // With CASILLA in the key, the same beneficiary may stand once in each box. The edited row is
    // found again by these same columns, which is why they must not change after the row is added.
    d.claveDuplicado = {QStringLiteral("CASILLA"), QStringLiteral("tip_doc_ret"), QStringLiteral("num_doc_ret")};
    d.claveBusqueda = d.claveDuplicado;
    d.mensajeDuplicado = QStringLiteral("Los datos que desea registrar ya fueron ingresados. ");
    d.primerCampo = QStringLiteral("num_doc_ret");
    const QString ruc = QStringLiteral("RUC del beneficiario");
    const QString monto = QStringLiteral("Monto Invertido :");
    // The checks on the RUC go from general to specific: blank, length, the declarant's own
    // number, then validity, so a short number is reported as short and not as invalid. They run
    // only for a new row, since the number is part of the key. The name and the amount are tested
    // on edits too, because those columns are written again. Digitos has no second message of its
    // own.
    d.comprobaciones = {
        {Prueba::NoVacio, QStringLiteral("num_doc_ret"), QStringLiteral("Registre el ") + ruc, true},
        regla("num_doc_ret", QStringLiteral("La longitud del ") + ruc + QStringLiteral(" debe ser de once dígitos"),
              [](const Registro &e) { return t(e, "num_doc_ret").size() == 11; }),
        regla("num_doc_ret", QStringLiteral("El ") + ruc + QStringLiteral(" no debe ser igual al RUC del declarante "),
              [rucDeclarante](const Registro &e) { return t(e, "num_doc_ret") != rucDeclarante.trimmed(); }),
        regla("num_doc_ret", QStringLiteral("El ") + ruc + QStringLiteral(" no es válido"),
              [](const Registro &e) { return rucValido(t(e, "num_doc_ret")); }),
        enVentana({Prueba::NoVacio, QStringLiteral("des_razon"), QStringLiteral("Debe ingresar la razón social")}),
        {Prueba::NoVacioNiCero, QStringLiteral("mto_total"), QStringLiteral("Debe registrar el ") + monto},
        {Prueba::Digitos, QStringLiteral("mto_total"), {}},
    };
    // The flag true marks what is written only when the row is added; an edit rewrites just the
    // name, the amount and ind_importa. For Fijo the second member is the value itself and not an
    // input name, and CASILLA has none because it comes from the box served.
    d.columnas = {
        {QStringLiteral("CASILLA"), {}, Escritura::Texto, {}, true},
        {QStringLiteral("tip_doc_ret"), QStringLiteral("6"), Escritura::Fijo, {}, true},
        {QStringLiteral("num_doc_ret"), QStringLiteral("num_doc_ret"), Escritura::Texto, {}, true},
        {QStringLiteral("fec_donacion"), QStringLiteral("01/01/1899"), Escritura::Fijo, {}, true},
        {QStringLiteral("des_razon"), QStringLiteral("des_razon"), Escritura::Texto},
        {QStringLiteral("mto_total"), QStringLiteral("mto_total"), Escritura::Importe, QStringLiteral("#########0.00")},
        {QStringLiteral("ind_importa"), QStringLiteral("0"), Escritura::Fijo},
    };
    d.titulo = [](const QString &) {
        return QStringLiteral("Detalle de la Casilla 117 - Promoción de la Inversión en la Amazonía - Ley 27037");
    };
    d.ayuda = 1064;
    d.mensajeNoEncontrado = kNoEncontrado;
    return d;
}

// ---- Dividends -------------------------------------------------------------------------

QString RetencionDividendo(const QString &dividendo, plataforma::Decimal tasa)
{
    // An input not yet filled gives an empty retention and not "0". Only a text of length zero
    // stops here; blanks go on to the calculation.
    if (dividendo.isEmpty())
        return QString();
    // The separators go first so that the whole amount is read as one number. For example "1,250"
    // becomes 1250, which at a rate of 0.05 gives 62.5 and is shown as "63".
    QString s = dividendo;
    s.remove(QLatin1Char(','));
    // An amount too large for the decimal type gives an empty text instead of an exception
    // reaching the caller. The dividend editor refuses an empty mto_retenido, so such a result
    // cannot be saved there.
    try {
        return plataforma::Format(plataforma::Val(s) * tasa, QStringLiteral("###,###,###,##0"));
    } catch (const std::overflow_error &) {
        return QString();
    }
}

bool FechaDividendoValida(const QString &fecha)
{
    // The underscores are what the date mask holds when nothing has been typed; they are refused
    // here along with blanks, before any date is read.
    if (fecha == QLatin1String("__/__/____") || fecha.trimmed().isEmpty())
        return false;
    // Both ranges must hold, so the latest date accepted is the earlier of today and 31/12/2008. A
    // payment dated 15/03/2009 may pass the first test but fails the second.
    const auto &u = comun::estado().goUtilitario;
    const QDate desde(2008, 1, 1);
    return u.EsFechaValida(fecha, desde, Hoy()) && u.EsFechaValida(fecha, desde, QDate(2008, 12, 31));
}

DescripcionDetalle DescribeDetalleDividendo()
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0915DIVID");
    // The payment date is part of the key, so one company can appear several times as long as its
    // dates differ.
    d.claveDuplicado = {QStringLiteral("num_ruc"), QStringLiteral("fec_retenida")};
    d.claveBusqueda = d.claveDuplicado;
    d.mensajeDuplicado = kDuplicado;
    d.primerCampo = QStringLiteral("num_ruc");
    // The prefix is tested before the length, so a number that does not start with "20" is told it
    // does not apply, however long it is. The date rule runs only for new rows, as the date
    // belongs to the key, and it gets the untrimmed text so that the empty mask can be recognised.
    // The retention only has to be present: a dividend of 5 at 0.05 gives 0.25, shown as "0", and
    // that is accepted where a zero dividend is not.
    d.comprobaciones = {
        {Prueba::NoVacio, QStringLiteral("num_ruc"), QStringLiteral("Debe registrar el número de RUC"), true},
        regla("num_ruc", QStringLiteral("El número de RUC no aplica a la Distribución de dividendos"),
              [](const Registro &e) { return t(e, "num_ruc").startsWith(QLatin1String("20")); }),
        regla("num_ruc", QStringLiteral("Verifique la longitud del número de RUC"),
              [](const Registro &e) { return comun::ValidaNumeroDocumento(QStringLiteral("6"), t(e, "num_ruc")); }),
        regla("num_ruc", QStringLiteral("El número de RUC es inválido"),
              [](const Registro &e) { return rucValido(t(e, "num_ruc")); }),
        // An emptied name is refused when a row is edited too.
        {Prueba::NoVacio, QStringLiteral("des_entpagadora"), QStringLiteral("Debe registrar la razón social")},
        regla("fec_retenida", QStringLiteral("La Fecha de Pago del Dividendo no es válida"),
              [](const Registro &e) { return FechaDividendoValida(Texto(e, QStringLiteral("fec_retenida"))); }),
        {Prueba::NoVacioNiCero, QStringLiteral("mto_distribuido"), QStringLiteral("Debe registrar el Dividendo Percibido")},
        {Prueba::NoVacio, QStringLiteral("mto_retenido"), QStringLiteral("Debe registrar la retención")},
    };
    // An edit changes the name and the two amounts; the amounts are stored in whole units and
    // without separators.
    d.columnas = {
        {QStringLiteral("num_ruc"), QStringLiteral("num_ruc"), Escritura::Texto, {}, true},
        {QStringLiteral("fec_retenida"), QStringLiteral("fec_retenida"), Escritura::Fecha, {}, true},
        {QStringLiteral("des_entpagadora"), QStringLiteral("des_entpagadora"), Escritura::Texto},
        {QStringLiteral("mto_distribuido"), QStringLiteral("mto_distribuido"), Escritura::Importe,
         QStringLiteral("###########0")},
        {QStringLiteral("mto_retenido"), QStringLiteral("mto_retenido"), Escritura::Importe,
         QStringLiteral("###########0")},
    };
    d.titulo = [](const QString &) { return QStringLiteral("Dividendos Percibidos"); };
    d.ayuda = 1045;
    d.mensajeNoEncontrado = kNoEncontrado;
    return d;
}

// ---- Foreign investments ---------------------------------------------------------------

DescripcionDetalle DescribeDetalleExtranjero(const QString &periodo)
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0915EXTRA");
    // The same company may be entered again for another country, position or operation; only the
    // full combination counts as a duplicate.
    d.claveDuplicado = {QStringLiteral("des_emp_ext"), QStringLiteral("ind_pais"), QStringLiteral("ind_cargo"),
                        QStringLiteral("ind_operacion")};
    d.claveBusqueda = d.claveDuplicado;
    d.mensajeDuplicado = kDuplicado;
    d.primerCampo = QStringLiteral("des_emp_ext");
    // The first four inputs form the key and are checked only on a new row, whereas the balance is
    // checked on edits too. The period only completes the text of the balance message.
    d.comprobaciones = {
        {Prueba::NoVacio, QStringLiteral("des_emp_ext"),
         QStringLiteral("Debe registrar el nombre o la denominación de la empresa en el exterior"), true},
        {Prueba::Elegido, QStringLiteral("ind_pais"), QStringLiteral("Debe selecionar el pais o territorio"), true},
        {Prueba::Elegido, QStringLiteral("ind_cargo"),
         QStringLiteral("Debe selecionar el cargo, función o participación en la empresa"), true},
        {Prueba::Elegido, QStringLiteral("ind_operacion"), QStringLiteral("Debe selecionar el tipo de operación realizada"),
         true},
        {Prueba::NoVacioNiCero, QStringLiteral("mto_saldo"), QStringLiteral("Debe registrar el saldo al 31/12/") + periodo},
    };
    // The Des_ columns hold the descriptions that go with the chosen codes. They are written only
    // when the row is added, like the codes, so the two cannot drift apart; an edit rewrites the
    // balance alone.
    d.columnas = {
        {QStringLiteral("des_emp_ext"), QStringLiteral("des_emp_ext"), Escritura::Texto, {}, true},
        {QStringLiteral("ind_pais"), QStringLiteral("ind_pais"), Escritura::Texto, {}, true},
        {QStringLiteral("ind_cargo"), QStringLiteral("ind_cargo"), Escritura::Texto, {}, true},
        {QStringLiteral("ind_operacion"), QStringLiteral("ind_operacion"), Escritura::Texto, {}, true},
        {QStringLiteral("mto_saldo"), QStringLiteral("mto_saldo"), Escritura::Importe, QStringLiteral("###########0")},
        {QStringLiteral("Des_pais"), QStringLiteral("des_pais"), Escritura::Texto, {}, true},
        {QStringLiteral("Des_cargo"), QStringLiteral("des_cargo"), Escritura::Texto, {}, true},
        {QStringLiteral("Des_operacion"), QStringLiteral("des_operacion"), Escritura::Texto, {}, true},
    };
    d.titulo = [](const QString &) { return QStringLiteral("Inversiones en el  Extranjero"); };
    d.ayuda = 1056;
    d.mensajeNoEncontrado = kNoEncontrado;
    return d;
}

// ---- Trusts ------------------------------------------------------------------------------

namespace {

// The checks of one party's document: a RUC, or a number valid for its type.
QList<Comprobacion> documentoDeParte(const char *tipo, const char *numero, const QString &parte,
                                     const QString &errorDocumento, const QString &errorTipo)
{
    // The closures keep their own QString copies of the field names, so the checks can be stored
    // and run after this function has returned.
    const QString tipoC = QString::fromLatin1(tipo);
    // These two conditions are exact opposites, so an entry meets either the RUC checks or those
    // for other documents, never both.
    const auto ruc = [tipoC](const Registro &e) { return esRuc(Texto(e, tipoC)); };
    const auto otro = [tipoC](const Registro &e) { return !esRuc(Texto(e, tipoC)); };
    const QString noValido = QStringLiteral("El número de documento del ") + parte + QStringLiteral(" no es válido");
    const QString numeroC = QString::fromLatin1(numero);
    // The order matters to the caller: the RUC checks are the first two, and the trust editor
    // splits the list at that point to insert one of its own. The remaining three cover other
    // documents: number present, type present, number valid for the type. All of them run only
    // when a row is added.
    return {
        conAplica(enVentana(regla(numero, errorDocumento,
                                  [numeroC](const Registro &e) {
                                      // Passes the type as a fixed "6", so the result does not
                                      // depend on whether the combo gave "06" or "6".
                                      return comun::ValidaNumeroDocumento(QStringLiteral("6"), Texto(e, numeroC));
                                  })),
                  ruc),
        conAplica(enVentana(regla(numero, errorDocumento,
                                  [numeroC](const Registro &e) { return rucValido(Texto(e, numeroC)); })),
                  ruc),
        conAplica({Prueba::NoVacio, numeroC, noValido, true}, otro),
        conAplica(enVentana(regla(tipo, errorTipo, [tipoC](const Registro &e) { return !Texto(e, tipoC).trimmed().isEmpty(); })),
                  otro),
        conAplica(regla(numero, noValido,
                        [tipoC, numeroC](const Registro &e) {
                            return comun::ValidaNumeroDocumento(Texto(e, tipoC).trimmed(), Texto(e, numeroC));
                        }),
                  otro),
    };
}

} // namespace

DescripcionDetalle DescribeDetalleFideicomiso(const QString &rucDeclarante, const QString &periodo,
                                              const QString &errorDocumento, const QString &errorTipo)
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0863FIDEI");
    // Both parties and both kinds make up the key, so the same two parties can have several trusts
    // that differ in patrimony or type.
    d.claveDuplicado = {QStringLiteral("tip_doc_fiduciario"), QStringLiteral("num_doc_fiduciario"),
                        QStringLiteral("tip_doc_fideicomitente"), QStringLiteral("num_doc_fideicomitente"),
                        QStringLiteral("tip_patrimonio"), QStringLiteral("tip_fideicomiso")};
    d.claveBusqueda = d.claveDuplicado;
    d.mensajeDuplicado = kDuplicado;
    d.primerCampo = QStringLiteral("tip_doc_fiduciario");
    // After a duplicate the focus goes to the last input of the key, not back to the first.
    d.focoDuplicado = QStringLiteral("tip_fideicomiso");
    // Compares the trustee's number with the declarant's, both trimmed, and applies only when the
    // trustee's document is a RUC.
    Comprobacion igualDeclarante =
        regla("num_doc_fiduciario",
              QStringLiteral("El número de documento del Fiduciario no puede ser igual al del declarante"),
              [rucDeclarante](const Registro &e) { return t(e, "num_doc_fiduciario") != rucDeclarante.trimmed(); });
    // A failure here does not end the checking: its message is shown, the later checks still run,
    // and the entry is refused even if they all pass. The focus is not moved by this failure.
    igualDeclarante.sigue = true;
    igualDeclarante.mueveFoco = false;
    igualDeclarante.aplica = [](const Registro &e) { return esRuc(Texto(e, QStringLiteral("tip_doc_fiduciario"))); };

    d.comprobaciones << Comprobacion{Prueba::Elegido, QStringLiteral("tip_doc_fiduciario"),
                                     QStringLiteral("Debe selecionar el tipo documento del Fiduciario"), true};
    const auto fiduciario = documentoDeParte("tip_doc_fiduciario", "num_doc_fiduciario", QStringLiteral("Fiduciario"),
                                             errorDocumento, errorTipo);
    // Places the declarant comparison straight after the two RUC checks and before the three for
    // other documents. Adding or removing a RUC check in documentoDeParte means changing both
    // mid() positions.
    d.comprobaciones << fiduciario.mid(0, 2) << igualDeclarante << fiduciario.mid(2);
    d.comprobaciones << Comprobacion{Prueba::Elegido, QStringLiteral("tip_doc_fideicomitente"),
                                     QStringLiteral("Debe selecionar el tipo de documento del Fideicomitente"), true};
    d.comprobaciones << documentoDeParte("tip_doc_fideicomitente", "num_doc_fideicomitente",
                                         QStringLiteral("Fideicomitente"), errorDocumento, errorTipo);
    // The comparison of the two parties comes after both documents have been checked. The two
    // descriptions are required only when the matching code is "7"; they and the balance are
    // checked on edits as well, since those columns are rewritten.
    d.comprobaciones
        << Comprobacion{Prueba::Elegido, QStringLiteral("tip_patrimonio"),
                        QStringLiteral("Debe selecionar el tipo de Patrimonio"), true}
        << Comprobacion{Prueba::Elegido, QStringLiteral("tip_fideicomiso"),
                        QStringLiteral("Debe selecionar el tipo de fideicomiso"), true}
        << regla("tip_doc_fiduciario",
                 QStringLiteral("El tipo y número de documento del fiduciario y del fideicomitente no pueden ser iguales"),
                 [](const Registro &e) {
                     // The parties differ if either the type or the number differs. Types are
                     // compared as numbers, so "06" and "6" with the same number are refused,
                     // while "06" and "01" with the same number pass.
                     return tipoComoNumero(t(e, "tip_doc_fiduciario")) != tipoComoNumero(t(e, "tip_doc_fideicomitente")) ||
                            t(e, "num_doc_fiduciario") != t(e, "num_doc_fideicomitente");
                 })
        << conAplica({Prueba::NoVacio, QStringLiteral("des_tip_patrimonio"),
                      QStringLiteral("Debe ingresar la descripción del tipo de Patrimonio")},
                     [](const Registro &e) { return t(e, "tip_patrimonio") == QLatin1String("7"); })
        << conAplica({Prueba::NoVacio, QStringLiteral("des_tip_fideicomiso"),
                      QStringLiteral("Debe ingresar la descripción del tipo de fideicomiso")},
                     [](const Registro &e) { return t(e, "tip_fideicomiso") == QLatin1String("7"); })
        << Comprobacion{Prueba::NoVacioNiCero, QStringLiteral("mto_saldo"),
                        QStringLiteral("Debe registrar el saldo al 31/12/") + periodo}
        << Comprobacion{Prueba::Digitos, QStringLiteral("mto_saldo"), {}};
    // Entero stores the type codes as whole numbers, so "06" is written as 6. An edit leaves both
    // documents and both types as they were and writes only the descriptions and the balance.
    d.columnas = {
        {QStringLiteral("tip_doc_fiduciario"), QStringLiteral("tip_doc_fiduciario"), Escritura::Entero, {}, true},
        {QStringLiteral("num_doc_fiduciario"), QStringLiteral("num_doc_fiduciario"), Escritura::Texto, {}, true},
        {QStringLiteral("tip_doc_fideicomitente"), QStringLiteral("tip_doc_fideicomitente"), Escritura::Entero, {}, true},
        {QStringLiteral("num_doc_fideicomitente"), QStringLiteral("num_doc_fideicomitente"), Escritura::Texto, {}, true},
        {QStringLiteral("tip_patrimonio"), QStringLiteral("tip_patrimonio"), Escritura::Entero, {}, true},
        {QStringLiteral("tip_fideicomiso"), QStringLiteral("tip_fideicomiso"), Escritura::Entero, {}, true},
        {QStringLiteral("des_tip_patrimonio"), QStringLiteral("des_tip_patrimonio"), Escritura::Texto},
        {QStringLiteral("des_tip_fideicomiso"), QStringLiteral("des_tip_fideicomiso"), Escritura::Texto},
        {QStringLiteral("mto_saldo"), QStringLiteral("mto_saldo"), Escritura::Importe, QStringLiteral("#########0.#0")},
    };
    d.titulo = [](const QString &) { return QStringLiteral("Inversiones en Fideicomisos"); };
    d.ayuda = 1053;
    d.mensajeNoEncontrado = kNoEncontrado;
    return d;
}

// ---- Co-owners ---------------------------------------------------------------------------

DescripcionDetalle DescribeDetalleCondomino(const QString &rucDeclarante)
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0863CONDOMI");
    // Type and number together identify a co-owner, so equal numbers under different document
    // types are not duplicates.
    d.claveDuplicado = {QStringLiteral("tip_doc_con"), QStringLiteral("num_ruc")};
    d.claveBusqueda = d.claveDuplicado;
    d.mensajeDuplicado = QStringLiteral("Ya se ingresó el condómino y/o Sociedad Conyugal");
    d.primerCampo = QStringLiteral("tip_doc_con");
    // The same co-owner twice is told first, whatever else the entry holds; the focus stays.
    d.duplicadoAntes = true;
    d.duplicadoMueveFoco = false;
    // A type not yet chosen falls under otro, but the check that a type was chosen comes earlier
    // in the list and refuses it first.
    const auto ruc = [](const Registro &e) { return esRuc(Texto(e, QStringLiteral("tip_doc_con"))); };
    const auto otro = [](const Registro &e) { return !esRuc(Texto(e, QStringLiteral("tip_doc_con"))); };
    // Shared by two checks that differ only in their message, one for a RUC and one for other
    // documents. The type is reduced to its number first, so "06" is validated as "6".
    const auto numeroValido = [](const Registro &e) {
        return comun::ValidaNumeroDocumento(tipoComoNumero(t(e, "tip_doc_con")), t(e, "num_ruc"));
    };
    // The comparison with the declarant comes even before the check that a type was chosen; with
    // no type it does not apply and is skipped. For a RUC, the length is then tested before
    // validity. The type check is the only one here that also runs on an edit.
    d.comprobaciones = {
        enVentana(conAplica(regla("num_ruc", QStringLiteral("El RUC es igual al del declarante"),
                                  [rucDeclarante](const Registro &e) {
                                      return Texto(e, QStringLiteral("num_ruc")) != rucDeclarante;
                                  }),
                            ruc)),
        enVentana({Prueba::Elegido, QStringLiteral("tip_doc_con"),
                   QStringLiteral("Debe ingresar el tipo de documento del condómino y/o Sociedad Conyugal")}),
        enVentana(conAplica(regla("num_ruc", QStringLiteral("La longitud del RUC no es válida"), numeroValido), ruc)),
        enVentana(
            conAplica(regla("num_ruc", QStringLiteral("La longitud del documento  no es válida"), numeroValido), otro)),
        enVentana(conAplica(regla("num_ruc", QStringLiteral("El número de RUC no es válido"),
                                  [](const Registro &e) { return rucValido(t(e, "num_ruc")); }),
                            ruc)),
    };
    // Both columns belong to the key and are written only when the row is added, so an edit has no
    // column to change.
    d.columnas = {
        {QStringLiteral("tip_doc_con"), QStringLiteral("tip_doc_con"), Escritura::Entero, {}, true},
        {QStringLiteral("num_ruc"), QStringLiteral("num_ruc"), Escritura::Texto, {}, true},
    };
    d.titulo = [](const QString &) { return QStringLiteral("Condóminos y/o Sociedad Conyugal"); };
    d.ayuda = 1007;
    return d;
}

} // namespace formulario::asistentes
