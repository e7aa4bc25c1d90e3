/*
 * Builds the 64 validation rules of the declaration, with the rounding and the row counts they
 * rely on. A rule joins a number, a condition that says whether it applies and an evaluation that
 * gives back nothing or a Falla with its message and place. The condition must be asked first,
 * because several evaluations take for granted that it held. construyeReglas appends the rules in
 * ascending number, and Reglas builds that list once and hands out the same one afterwards. The
 * rules hold no declaration data: they read it from the Contexto given at each call.
 */
#include "formulario/logica/validacion/reglas.h"

#include "common/estado_comun.h"
#include "common/temporales.h"
#include "common/verificaciones.h"
#include "formulario/logica/ingreso/listas_principales.h"
#include "plataforma/formato.h"

#include <initializer_list>

namespace formulario::validacion {

namespace ubicacion {
// These places travel in a Falla apart from its message. Rules 13 and 57 to 59 give an empty place
// instead, because their message already names it.
const QString kIdentificacion = QStringLiteral(u"(dato ubicado en el rubro Identificación)");
const QString kRentaImponible =
    QStringLiteral(u" (casilla ubicada en el rubro Determinación de la Renta imponible - Renta Imponible) ");
const QString kDeuda = QStringLiteral(u" (casilla ubicada en el rubro Determinación de la deuda) ");
const QString kDatosContribuyente = QStringLiteral(
    u" (casilla ubicada en el rubro Información complementaria - Datos Contri./Rep. Legal/Cónyuge) ");
// Not the same text as kDatosContribuyente: it has a capital in "Complementaria", two blanks
// before the dash and no blank at the end. Merging the two would change what some rules show.
const QString kDatosContribuyente2 = QStringLiteral(
    u" (casilla ubicada en el rubro Información Complementaria  - Datos Contri./Rep. Legal/Cónyuge)");
const QString kOtrosIngresosDato =
    QStringLiteral(u" (dato ubicado en el rubro: Información complementaria - Otros ingresos) ");
const QString kOtrosIngresosCasilla =
    QStringLiteral(u" (casilla ubicada en el rubro: Información complementaria - Otros ingresos) ");
const QString kCondominos = QStringLiteral(
    u" (casilla ubicada en el rubro Información Complementaria  - Alquileres Pagados/Condóminos)");
// The 3 and the 2 in these two names match the number of dots that close the text. Only rule 27
// uses the one with three.
const QString kAlquileres3 = QStringLiteral(
    u" (casilla ubicada en el rubro Información Complementaria  - Detalle de alquileres pagados...)");
const QString kAlquileres2 = QStringLiteral(
    u" (casilla ubicada en el rubro Información Complementaria  - Detalle de alquileres pagados..)");
const QString kRepresentanteConyuge = QStringLiteral(
    u" (casilla ubicada en el rubro Información Complementaria  - Datos del Representante legal / Cónyuge)");
const QString kCasillasRenta = QStringLiteral(u" (casillas ubicadas en el rubro Determinación de la Renta imponible)");
const QString kSegunda =
    QStringLiteral(u" (casillas ubicadas en el rubro Determinación de la renta imponible - Segunda categoría)");
const QString kCuarta =
    QStringLiteral(u" (casillas ubicadas en el rubro Determinación de la renta imponible - Cuarta categoría)");
const QString kQuinta =
    QStringLiteral(u" (casilla ubicada en el rubro Determinación de la renta imponible - Quinta categoría)");
const QString kDatoDeuda = QStringLiteral(u" (dato ubicado en el rubro Determinación de la Deuda)");
} // namespace ubicacion

// Counts the rows of a working table the first time a rule asks and keeps the number in `cache`.
// Rows added or removed later are not seen through the same Contexto, so a new validation needs a
// new one.
long Contexto::cuenta(const QString &tabla, std::optional<long> &cache) const
{
    // The test is whether a count was stored, not whether it is above zero, so an empty table is
    // not counted again either.
    if (!cache)
        cache = comun::CuentaRegistros(base_, tabla, QString());
    return *cache;
}

// Rules 25 and 26 read the co-owners, 58 the rows of the foreign investments and 59 those of the
// trusts. A table is counted only if a rule that reads it gets that far.
long Contexto::condominos() const { return cuenta(kTablaCondominos, condominos_); }
long Contexto::filasExtranjero() const { return cuenta(kTablaExtranjero, extranjero_); }
long Contexto::filasFideicomiso() const { return cuenta(kTablaFideicomiso, fideicomiso_); }

// Integer division rounded to the nearest, with an exact half going to the even neighbour: 25 / 10
// gives 2 and 35 / 10 gives 4. The denominator must be positive, since the correction of the
// remainder and the comparison with the half both rest on that.
std::int64_t DivideRedondeandoAPar(std::int64_t numerador, std::int64_t denominador)
{
    std::int64_t q = numerador / denominador;
    std::int64_t r = numerador % denominador;
    // C++ division cuts towards zero, so a negative numerator leaves a negative remainder. This
    // step moves to the floor: -25 / 10 goes from -2 with remainder -5 to -3 with remainder 5, and
    // the tie below then brings it to -2.
    if (r < 0) {
        q -= 1;
        r += denominador;
    }
    // The remainder is doubled so that no half has to be computed. An odd quotient is tested with
    // != 0 because q % 2 is -1 for a negative one.
    if (2 * r > denominador || (2 * r == denominador && q % 2 != 0))
        q += 1;
    return q;
}

namespace {

using namespace ubicacion;
using Condicion = std::function<bool(const Contexto &)>;
using Evalua = std::function<std::optional<Falla>(const Contexto &)>;

// Code that tipo() gives for a RUC; the extra checks on a RUC hang on this comparison.
const QString kRuc = QStringLiteral("06");

bool siempre(const Contexto &) { return true; }

// A rule with one message: it fails when `fallaCuando` holds.
Regla simple(int numero, Condicion aplica, Condicion fallaCuando, const QString &mensaje, const QString &donde)
{
    // The condition and the texts are captured by value because the rule outlives this call. A
    // rule whose message depends on the values, or that has several messages, is written with its
    // own evaluation instead.
    return {numero, std::move(aplica), [fallaCuando = std::move(fallaCuando), mensaje, donde](const Contexto &c) {
                return fallaCuando(c) ? std::optional<Falla>(Falla{mensaje, donde}) : std::nullopt;
            }};
}

// True only when none of the boxes holds anything; it stops at the first filled one. The document
// combos are not covered and must be asked through comboVacio.
bool todasVacias(const Contexto &c, std::initializer_list<int> casillas)
{
    for (int n : casillas)
        if (!c.Vacio(n))
            return false;
    return true;
}

bool esRucValido(const QString &numero) { return comun::estado().goUtilitario.EsRucValido(numero); }

// Passes 1 January 1850 and the day of the validation as the two limits. The day comes from the
// Contexto and not from the clock, so a run can be repeated for a given day.
bool fechaValida(const QString &fecha, const QDate &hoy)
{
    return comun::estado().goUtilitario.EsFechaValida(fecha, QDate(1850, 1, 1), hoy);
}

QString ruc(const Contexto &c) { return c.ruc(); }
const OpcionesDeclaracion &op(const Contexto &c) { return c.datos().opciones; }
const PagoDeclaracion &pago(const Contexto &c) { return c.datos().pago; }
bool representante(const Contexto &c) { return op(c).OptElabora == 2; }

// The spouse's data are looked at when the declaration is a conjugal partnership's or
// when anything of the spouse was given.
bool bloqueConyuge(const Contexto &c)
{
    // An untouched date box holds the mask with underscores, which must count as no date;
    // otherwise the block would open for a declarant without a spouse. One datum is enough to open
    // it: with only box 236 filled, rules 34 to 39 all apply and ask for the rest.
    const QString fecha = c.datos().fechaNacimientoConyuge;
    return op(c).optPor == 2 || (!fecha.isEmpty() && fecha != QStringLiteral("__/__/____")) || !c.comboVacio(235)
        || !todasVacias(c, {814, 815, 890, 236});
}

// Rule 4, the ceiling of box 522. Which ceiling applies depends on how box 111 compares with box
// 511, and the message ends with the ceiling used.
std::optional<Falla> limite522(const Contexto &c)
{
    // With an amount other than zero in box 111 and box 511 empty, no ceiling is checked and the
    // rule passes. An empty or zero box 111 goes on to the comparison below.
    if (!c.Vacio(111) && c.Vale(111) != 0 && c.Vacio(511))
        return std::nullopt;
    if (c.Vale(111) > c.Vale(511)) {
        // Here the ceiling is the sum of three boxes. With 111 = 500, 511 = 200, 503 = 1000, 506 =
        // 0 and 509 = 300 it is 1300: a 522 of 1300 passes and one of 1301 fails.
        const std::int64_t limite = c.Vale(503) + c.Vale(506) + c.Vale(509);
        if (limite < c.Vale(522))
            return Falla{QStringLiteral(u"El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta Neta "
                                        u"Global de Fte. Peruana excluyendo la Rta. de 5ta. Categoría --> ")
                             + QString::number(limite),
                         kRentaImponible};
        return std::nullopt;
    }
    // Reached when box 111 is not above box 511, equal amounts included. The ceiling is then box
    // 113 alone: with 113 = 900, a 522 of 901 fails.
    if (c.Vale(522) > c.Vale(113))
        return Falla{QStringLiteral(u"El valor ingresado en la casilla 522(ITF) no puede ser mayor a la Renta Neta "
                                    u"Global (casilla 113) --> ")
                         + QString::number(c.Vale(113)),
                     kRentaImponible};
    return std::nullopt;
}

// Box `casilla` may hold at most `porcentaje` percent of box 528, rounded half to even.
Evalua topeDe528(int casilla, int porcentaje, const QString &mensaje)
{
    // Captured by value, since the parameters are gone by the time the rule is evaluated. The
    // caller's message must end ready for the number that is appended to it.
    return [=](const Contexto &c) -> std::optional<Falla> {
        // The product is formed before the division so that only one rounding takes place. At 10
        // percent, a 528 of 125 gives 12.5 and a limit of 12, while 135 gives 13.5 and a limit of
        // 14.
        const std::int64_t limite = DivideRedondeandoAPar(c.Vale(528) * porcentaje, 100);
        if (c.Vale(casilla) > limite)
            return Falla{mensaje + QString::number(limite), kRentaImponible};
        return std::nullopt;
    };
}

// Rule 6. The limit is not worked out here but asked of the boxes object, which gives it as text;
// the same text is shown in the message.
std::optional<Falla> limite122(const Contexto &c)
{
    QString limite = c.casillas().Calcular122();
    // No limit counts as zero, so a box 122 above zero then fails, and the message shows 0 instead
    // of ending in nothing.
    if (limite.isEmpty())
        limite = QStringLiteral("0");
    // Both sides are compared as numbers and not as text, where "1000" would come before "200".
    if (plataforma::Val(limite) < plataforma::Decimal(static_cast<long long>(c.Vale(122))))
        return Falla{QStringLiteral("El valor de la casilla 122 no puede ser mayor a S/.") + limite, kDeuda};
    return std::nullopt;
}

// Rule 16. The checks go from the plainest to the most specific and stop at the first that fails,
// so the user gets one message for the number. That it differs from the declarant's own is left to
// rule 17, since the declarant's RUC can pass everything here.
std::optional<Falla> documentoRepresentante(const Contexto &c)
{
    if (c.Vacio(302))
        return Falla{QStringLiteral(u"Ingrese número de documento del Representante Legal"), kDatosContribuyente2};
    if (!comun::ValidaNumeroDocumento(c.tipo(301), c.texto(302)))
        return Falla{QStringLiteral(u"El número de documento del Representante Legal no es válido"),
                     kDatosContribuyente};
    // The general check by document type has passed at this point; a RUC must also pass the test
    // of its own.
    if (c.tipo(301) == kRuc && !esRucValido(c.texto(302)))
        return Falla{QStringLiteral(u"El número de RUC del Representante Legal no es válido"), kDatosContribuyente};
    return std::nullopt;
}

// Rule 38, in the same order as documentoRepresentante. A missing document type has its own
// message in rule 36.
std::optional<Falla> documentoConyuge(const Contexto &c)
{
    // The type is read once because it is needed twice: to word the failure of the general check,
    // and to decide whether the RUC test is made.
    const bool esRuc = c.tipo(235) == kRuc;
    if (c.Vacio(236))
        return Falla{QStringLiteral(u"Ingrese número de documento del cónyuge"), kRepresentanteConyuge};
    if (!comun::ValidaNumeroDocumento(c.tipo(235), c.texto(236)))
        return Falla{esRuc ? QStringLiteral(u"El número de RUC del cónyuge no es válido")
                           : QStringLiteral(u"El número de documento del cónyuge no es válido"),
                     kRepresentanteConyuge};
    if (esRuc && !esRucValido(c.texto(236)))
        return Falla{QStringLiteral(u"El número de RUC del Cónyuge no es válido"), kRepresentanteConyuge};
    return std::nullopt;
}

// The first of the boxes paired with box `casilla` (and its combo) that repeats it.
struct Par {
    int combo;
    int casilla;
    QString mensaje;
};
// Gives an evaluation that looks for the same document in other lines. Two empty boxes under equal
// combos would match, so the rule's condition must require `casilla` to be filled, as rules 28, 29
// and 31 do.
Evalua repetido(int combo, int casilla, QList<Par> pares)
{
    return [=](const Contexto &c) -> std::optional<Falla> {
        // Both the document type and the number must coincide: the same number under another type
        // is no repetition. The pairs are tried in the order given and the first match decides the
        // message, so 208 repeated in both 209 and 211 reports only 209.
        for (const Par &p : pares)
            if (c.texto(p.combo) == c.texto(combo) && c.texto(p.casilla) == c.texto(casilla))
                return Falla{p.mensaje, kAlquileres2};
        return std::nullopt;
    };
}

// Compares the number only when the combo says RUC, because another kind of document with the same
// digits is not the declarant's RUC. An empty box is left to the rules that ask for the number.
Regla rucDelDeclarante(int numero, int combo, int casilla, const QString &donde)
{
    return simple(
        numero, [casilla](const Contexto &c) { return !c.Vacio(casilla); },
        [=](const Contexto &c) { return c.tipo(combo) == kRuc && c.texto(casilla) == ruc(c); },
        QStringLiteral(u"El número de RUC de la casilla %1 no puede ser igual al del declarante").arg(casilla), donde);
}

// One line of the detail of rents paid.
struct LineaAlquiler {
    // Rule numbers in the order in which reglasDeLinea uses them: name, document type, document
    // number and amount. The four box numbers below follow the same order.
    int reglas[4];
    int nombre, combo, numero, monto;
    // These two texts are given whole for each line and not built from the box number, because
    // their spacing differs from line to line.
    QString rucNoValido;         // alternative (c) of the number
    QString documentoEnCero;     // alternative (d) of the number
};

// One filled field makes the line count as begun, and all four of its rules then apply; a line
// left wholly blank is not looked at. With only the amount typed, the name, the type and the
// number are all asked for.
bool aplicaLinea(const Contexto &c, const LineaAlquiler &l)
{
    return !c.comboVacio(l.combo) || !todasVacias(c, {l.nombre, l.numero, l.monto});
}

// Makes the four rules of one line, so that the three lines of the detail share the same checks
// and differ only in box numbers, rule numbers and the two texts of the line.
QList<Regla> reglasDeLinea(const LineaAlquiler &l)
{
    // The line is copied into each rule: the LineaAlquiler objects are locals of construyeReglas,
    // while the rules last as long as the program.
    const auto aplica = [l](const Contexto &c) { return aplicaLinea(c, l); };
    const QString n = QString::number(l.numero);
    return {
        simple(l.reglas[0], aplica, [l](const Contexto &c) { return c.Vacio(l.nombre); },
               QStringLiteral(u"Ingrese el nombre o razón social en detalle de alquileres"), kAlquileres2),
        simple(l.reglas[1], aplica, [l](const Contexto &c) { return c.comboVacio(l.combo); },
               QStringLiteral(u"Ingrese el tipo de documento casilla %1").arg(l.combo), kAlquileres2),
        {l.reglas[2], aplica,
         [l, n](const Contexto &c) -> std::optional<Falla> {
             const QString numero = c.texto(l.numero);
             const QString tipo = c.tipo(l.combo);
             // Only one of the four alternatives is reported, so their order matters: an empty
             // number must not be called invalid, and the two last tests expect a number that
             // passed the check by type.
             if (c.Vacio(l.numero))
                 return Falla{QStringLiteral(u"Ingrese el número de documento casilla ") + n, kAlquileres2};
             if (!comun::ValidaNumeroDocumento(tipo, numero))
                 return Falla{QStringLiteral(u"El número de documento de la casilla %1 no es válido").arg(n),
                              kAlquileres2};
             if (tipo == kRuc && !esRucValido(numero))
                 return Falla{l.rucNoValido, kAlquileres2};
             // Catches numbers made of zeros, such as "000", under a type other than RUC. EsNumero
             // is asked first so that a document with letters is not judged by its numeric value.
             if (tipo != kRuc && plataforma::EsNumero(numero) && plataforma::Val(numero.trimmed()).esCero())
                 return Falla{l.documentoEnCero, kAlquileres2};
             return std::nullopt;
         }},
        {l.reglas[3], aplica,
         [l](const Contexto &c) -> std::optional<Falla> {
             // Empty and zero have different messages, so the empty box must be tested before its
             // value is.
             if (c.Vacio(l.monto))
                 return Falla{QStringLiteral(u"Ingrese el monto anual del alquiler casilla %1").arg(l.monto),
                              kAlquileres2};
             if (c.Vale(l.monto) == 0)
                 return Falla{QStringLiteral(u"El Monto anual del alquiler de la casilla %1 debe ser mayor a cero")
                                  .arg(l.monto),
                              kAlquileres2};
             return std::nullopt;
         }},
    };
}

// The order of the list is the ascending rule number, 1 to 64, and not the order of the subjects.
// A new group has to be placed by its numbers; that is why the three rent lines are appended at
// separate points below.
QList<Regla> construyeReglas()
{
    QList<Regla> r;
    auto agrega = [&r](const QList<Regla> &reglas) { r.append(reglas); };

    // Identification page.
    agrega({
        simple(1, siempre, [](const Contexto &c) { return !op(c).optInmueble || (*op(c).optInmueble != 1 && *op(c).optInmueble != 2); },
               QStringLiteral(u"Señale si ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio"),
               kIdentificacion),
        simple(2, [](const Contexto &c) { return !c.datos().correo.isEmpty(); },
               [](const Contexto &c) { return !comun::ValidaCorreo(c.datos().correo); },
               QStringLiteral(u"Ingrese correctamente el correo electrónico"), kIdentificacion),
        simple(3, [](const Contexto &c) { return !c.Vacio(107) || !c.Vacio(108); },
               [](const Contexto &c) { return c.datos().profesion.trimmed().isEmpty(); },
               QStringLiteral(u"Ingrese la ocupación del declarante "), kIdentificacion),
    });

    // Determination of the taxable income and of the debt.
    agrega({
        {4, [](const Contexto &c) { return !c.Vacio(522); }, limite522},
        {5, [](const Contexto &c) { return !c.Vacio(528) && !c.Vacio(117); },
         topeDe528(117, 20,
                   QStringLiteral(u"El valor ingresado en la casilla 117 no puede ser mayor al 20% del valor consignado "
                                  u"en la casilla 528 --> "))},
        {6, [](const Contexto &c) { return !c.Vacio(122) && !c.Vacio(116); }, limite122},
        simple(7, [](const Contexto &c) { return !c.Vacio(122); }, [](const Contexto &c) { return c.Vacio(116); },
               QStringLiteral(u"Si ha ingresado crédito por fuente extranjera debe ingresar un valor en la casilla 116"),
               kRentaImponible),
        simple(8, [](const Contexto &c) { return !c.texto(116).isEmpty(); },
               [](const Contexto &c) { return c.Vale(116) == 0; },
               QStringLiteral(u"El valor de la casilla 116 no puede ser cero "), kRentaImponible),
        simple(9, [](const Contexto &c) { return !c.Vacio(519); }, [](const Contexto &c) { return c.Vacio(515); },
               QStringLiteral(u"Si ha ingresado gastos por donaciones debe ingresar un valor en la casilla 515"),
               kRentaImponible),
        simple(10, [](const Contexto &c) { return !c.Vacio(141) && c.Vale(141) > 0; },
               [](const Contexto &c) { return c.Vacio(140); },
               QStringLiteral(u"Seleccione Indicador de Utilización de Saldo a Favor casilla 140"), kDeuda),
        {11, [](const Contexto &c) { return !c.Vacio(528) && !c.Vacio(519) && c.Vale(519) > 0; },
         topeDe528(519, 10,
                   QStringLiteral(u"El valor ingresado en la casilla 519 no puede ser mayor al 10% del valor consignado "
                                  u"en la casilla 528 --> "))},
        simple(12, siempre, [](const Contexto &c) { return c.Vacio(180); },
               QStringLiteral(u"Ingrese el importe a pagar"), kDeuda),
        simple(13, [](const Contexto &c) { return !c.Vacio(180) && !c.Vacio(146); },
               [](const Contexto &c) { return c.Vale(180) > c.Vale(146); },
               QStringLiteral(u"El Importe a pagar(casilla 180) no puede ser mayor al saldo de la deuda "
                              u"tributaria(casilla 146) (casillas ubicadas en el rubro Determinación de la deuda) "),
               QString()),
    });

    // Declarant and legal representative; exempt and non-taxable income; co-owners.
    agrega({
        simple(14, siempre, [](const Contexto &c) { return op(c).OptElabora != 1 && op(c).OptElabora != 2; },
               QStringLiteral(u"Indique datos del declarante"), kDatosContribuyente),
        simple(15, representante, [](const Contexto &c) { return c.comboVacio(301); },
               QStringLiteral(u"Ingrese el tipo de documento del Representante Legal"), kDatosContribuyente),
        {16, representante, documentoRepresentante},
        simple(17, representante,
               [](const Contexto &c) { return c.tipo(301) == kRuc && c.texto(302).trimmed() == ruc(c); },
               QStringLiteral(u"El número de documento del representante legal no puede ser igual al del declarante"),
               kDatosContribuyente),
        simple(18, representante, [](const Contexto &c) { return c.Vacio(811) && c.Vacio(812); },
               QStringLiteral(u"Ingrese Apellido Paterno o Apellido Materno del Representante Legal"),
               kDatosContribuyente2),
        simple(19, representante, [](const Contexto &c) { return c.Vacio(813); },
               QStringLiteral(u"Ingrese Nombres del Representante Legal"), kDatosContribuyente2),
        simple(20, siempre, [](const Contexto &c) { return op(c).optExonera != 0 && op(c).optExonera != 1; },
               QStringLiteral(u"Indique si tiene rentas exoneradas"), kOtrosIngresosDato),
        simple(21, siempre, [](const Contexto &c) { return op(c).optInafecta != 0 && op(c).optInafecta != 1; },
               QStringLiteral(u"Indique si tiene rentas Inafectas"), kOtrosIngresosDato),
        simple(22, [](const Contexto &c) { return op(c).optExonera == 1; }, [](const Contexto &c) { return c.Vacio(200); },
               QStringLiteral(u"Debe ingresar la casilla 200"), kOtrosIngresosCasilla),
        simple(23, [](const Contexto &c) { return op(c).optInafecta == 1; }, [](const Contexto &c) { return c.Vacio(201); },
               QStringLiteral(u"Debe ingresar la casilla 201"), kOtrosIngresosCasilla),
        simple(24, [](const Contexto &c) { return c.Vale(100) > 0 || c.Vale(102) > 0; },
               [](const Contexto &c) { return op(c).optCondomino != 0 && op(c).optCondomino != 1; },
               QStringLiteral(u"Debe indicar si las rentas declaradas de primera categoría, incluyen la obtenida en "
                              u"condominio"),
               kCondominos),
        simple(25, [](const Contexto &c) { return (c.Vale(100) > 0 || c.Vale(102) > 0) && op(c).optCondomino == 1; },
               [](const Contexto &c) { return c.condominos() <= 0; },
               QStringLiteral(u"Debe indicar los condóminos"), kCondominos),
        simple(26, [](const Contexto &c) { return c.Vacio(100) && c.Vacio(102); },
               [](const Contexto &c) { return c.condominos() > 0; },
               QStringLiteral(u"No debe indicar condóminos ya que no ha ingresado información de primera categoría"),
               kCondominos),
    });

    // Document numbers of the detail.
    const QString lds = QStringLiteral(u"Los números de documentos de la casilla 215 y la casilla %1 no pueden ser iguales");
    // Takes two numbers: the first arg fills %1 and the second %2. The text above it has box 215
    // written in and takes only the other box.
    const QString ld = QStringLiteral(u"Los números de documento de la casilla %1 y la casilla %2 no pueden ser iguales");
    // A pair is compared in one direction only, from its first box: 208 looks at 209 and 211, and
    // 209 only at 211. The same repetition is therefore not reported twice.
    agrega({
        rucDelDeclarante(27, 224, 215, kAlquileres3),
        {28, [](const Contexto &c) { return !c.Vacio(215); },
         repetido(224, 215, {{225, 217, lds.arg(217)}, {226, 218, lds.arg(218)}, {227, 219, lds.arg(219)}})},
        {29, [](const Contexto &c) { return !c.Vacio(208); },
         repetido(204, 208, {{205, 209, ld.arg(208).arg(209)}, {206, 211, ld.arg(208).arg(211)}})},
        rucDelDeclarante(30, 204, 208, kAlquileres2),
        {31, [](const Contexto &c) { return !c.Vacio(209); }, repetido(205, 209, {{206, 211, ld.arg(209).arg(211)}})},
        rucDelDeclarante(32, 205, 209, kAlquileres2),
        rucDelDeclarante(33, 206, 211, kAlquileres2),
    });

    // Spouse.
    agrega({
        simple(34, bloqueConyuge, [](const Contexto &c) { return c.Vacio(814) && c.Vacio(815); },
               QStringLiteral(u"Ingrese Apellido Paterno o el Apellido Materno del Cónyuge"), kRepresentanteConyuge),
        simple(35, bloqueConyuge, [](const Contexto &c) { return c.Vacio(890); },
               QStringLiteral(u"Ingrese Nombres del cónyuge"), kRepresentanteConyuge),
        simple(36, bloqueConyuge, [](const Contexto &c) { return c.comboVacio(235); },
               QStringLiteral(u"Ingrese el tipo de documento del cónyuge"), kRepresentanteConyuge),
        simple(37, bloqueConyuge,
               [](const Contexto &c) { return c.tipo(235) == kRuc && c.texto(236).trimmed() == ruc(c); },
               QStringLiteral(u"El número de RUC del cónyuge no puede ser igual al del declarante"),
               kRepresentanteConyuge),
        {38, bloqueConyuge, documentoConyuge},
        simple(39, bloqueConyuge,
               [](const Contexto &c) { return !fechaValida(c.datos().fechaNacimientoConyuge, c.hoy()); },
               QStringLiteral(u"La fecha de nacimiento del Cónyuge no es valida"), kRepresentanteConyuge),
    });

    // Rent lines 1 and 2, and the detail that a "Si" asks for.
    const LineaAlquiler linea1{{40, 41, 42, 43}, 819, 204, 208, 212,
                               QStringLiteral(u"El número de RUC de la casilla 208  no es válido"),
                               QStringLiteral(u"El número de documento de la casilla 208  no es válido")};
    // Declared beside the first line but appended after rule 44, since its rules are 45 to 48.
    const LineaAlquiler linea2{{45, 46, 47, 48}, 820, 205, 209, 213,
                               QStringLiteral(u"El número de RUC de la casilla 209 no es válido"),
                               QStringLiteral(u"El número de documento de la casilla 209 no es válido")};
    // Its rules are 53 to 56, so it waits until rules 49 to 52 are in the list.
    const LineaAlquiler linea3{{53, 54, 55, 56}, 821, 206, 211, 214,
                               QStringLiteral(u"El número de RUC de la casilla 211  no es válido"),
                               QStringLiteral(u"El número de documento de la casilla 211 no es válido")};
    agrega(reglasDeLinea(linea1));
    r.append(simple(
        44, [](const Contexto &c) { return op(c).optInmueble == 1; },
        [](const Contexto &c) {
            // Fails only when the three lines are blank in all their fields. A single filled field
            // satisfies it, and the rules of that line then demand the others, so the two never
            // complain about the same line.
            return todasVacias(c, {819, 820, 821, 208, 209, 211, 212, 213, 214}) && c.comboVacio(204)
                && c.comboVacio(205) && c.comboVacio(206);
        },
        QStringLiteral(u"Ingrese detalle de Alquileres de Bienes Inmuebles "), kAlquileres2));
    agrega(reglasDeLinea(linea2));

    // Income that the credits and payments need.
    agrega({
        simple(49, siempre, [](const Contexto &c) { return todasVacias(c, {100, 102, 520, 106, 107, 108, 116}); },
               QStringLiteral(u"Ingrese información por lo menos en una de estas casillas 100, 102, 520,  106, 107, 108 "
                              u"y 116"),
               kCasillasRenta),
        simple(50, [](const Contexto &c) { return !c.Vacio(129) || !c.Vacio(529); },
               [](const Contexto &c) { return c.Vacio(106) && c.Vacio(520); },
               QStringLiteral(u"Ingrese información en las casillas 106 o 520(550 y 551)"), kSegunda),
        simple(51, [](const Contexto &c) { return !c.Vacio(127) || !c.Vacio(130); },
               [](const Contexto &c) { return c.Vacio(107) && c.Vacio(108); },
               QStringLiteral(u"Ingrese información en las casillas 107 o 108"), kCuarta),
        simple(52, [](const Contexto &c) { return !c.Vacio(128) || !c.Vacio(131); },
               [](const Contexto &c) { return c.Vacio(111); }, QStringLiteral(u"Ingrese información en la casilla 111"),
               kQuinta),
    });

    // Appended here and not with the other two lines to keep the numbers in order.
    agrega(reglasDeLinea(linea3));

    // Lists of the additional information.
    agrega({
        simple(57, [](const Contexto &c) { return op(c).OptGeneral == 1; },
               [](const Contexto &c) { return c.casillas().TxtTotal().trimmed().isEmpty(); },
               QStringLiteral(u"Debe registrar información en el rubro de información general - (Información Adicional - "
                              u"Información general)"),
               QString()),
        simple(58, [](const Contexto &c) { return op(c).OptExtranjero == 1; },
               [](const Contexto &c) { return c.filasExtranjero() == 0; },
               QStringLiteral(u"Debe registrar información en el rubro de Inversión en el extranjero - (Información "
                              u"Adicional - Inversión - Extranjero)"),
               QString()),
        simple(59, [](const Contexto &c) { return op(c).OptFideicomiso == 1; },
               [](const Contexto &c) { return c.filasFideicomiso() == 0; },
               QStringLiteral(u"Debe registrar información en el rubro de inversión en Fideicomisos - (Información "
                              u"Adicional - Inversión - Fideicomiso)"),
               QString()),
    });

    // Payment. A cheque's rules follow only a chosen payment form, so that when rule 60
    // fails none of them runs.
    const auto cheque = [](const Contexto &c) { return pago(c).formapago == QStringLiteral("C"); };
    // Only "E" and "C" are accepted as payment forms. With "E" rule 60 passes and rules 61 to 64
    // do not apply; with "C" those four are examined; with anything else rule 60 is the only one
    // of the group that can fail.
    agrega({
        simple(60, siempre,
               [](const Contexto &c) {
                   return pago(c).formapago != QStringLiteral("E") && pago(c).formapago != QStringLiteral("C");
               },
               QStringLiteral(u"Ingrese la Forma de pago"), kDatoDeuda),
        // No bank chosen: "XX" as the payment control says it, or nothing at all.
        simple(61, cheque,
               [](const Contexto &c) {
                   const QString banco = pago(c).banco.trimmed();
                   return banco.isEmpty() || banco == QStringLiteral("XX");
               },
               QStringLiteral(u"Ingrese el banco"), kDatoDeuda),
        simple(62, cheque, [](const Contexto &c) { return pago(c).numcheque.trimmed().isEmpty(); },
               QStringLiteral(u"Ingrese el Número del cheque"), kDatoDeuda),
        simple(63, cheque,
               [](const Contexto &c) {
                   const QString importe = pago(c).importe.trimmed();
                   return importe.isEmpty() || importe == QStringLiteral("0");
               },
               QStringLiteral(u"No puede girar un cheque con monto cero"), kDatoDeuda),
        simple(64, cheque,
               [](const Contexto &c) {
                   // Separate from rule 62, which only catches an empty number: "000" passes that
                   // one and fails here. A number with letters is not compared with zero.
                   return plataforma::EsNumero(pago(c).numcheque) && plataforma::Val(pago(c).numcheque).esCero();
               },
               QStringLiteral(u"El número de cheque no puede ser cero"), kDatoDeuda),
    });
    return r;
}

} // namespace

// The rules are shared and read-only. What changes from one declaration to another, the cached row
// counts included, lives in the Contexto, so the same list can be run again with a new one.
const QList<Regla> &Reglas()
{
    // Built on the first call and kept until the program ends, so references to the list stay
    // valid. That first call must not come from the initialisation of another file's globals: the
    // rules copy the QString constants of this file, which might not be built yet.
    static const QList<Regla> reglas = construyeReglas();
    return reglas;
}

} // namespace formulario::validacion
