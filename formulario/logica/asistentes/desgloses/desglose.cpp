/*
 * Describes the breakdown windows that split one box of the return into parts, and carries out
 * their totals and their closing. DescribeDesglose finds a description by window name, and a
 * Desglose combines it with the declaration model. Row texts are loaded with carga, reformatted on
 * entering and leaving a field, and passed back to total, acepta or cancela. They travel as a
 * string list matched to the description by position, so the order of the rows must not change on
 * the way. The model is written only by acepta and cancela.
 */
#include "formulario/logica/asistentes/desgloses/desglose.h"

#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "plataforma/formato.h"

#include <stdexcept>

namespace formulario::asistentes {

using plataforma::Decimal;

namespace {

// Plain digits for editing and for rounding to whole units; kMiles adds the separators for
// display.
const QString kEntero = QStringLiteral("#########0");
const QString kMiles = QStringLiteral("#,###,###,##0");
// Base year of the relative years in perdidas and ejercicioAnterior; changing it moves the labels
// of both, but not their box numbers.
const QString kAnio = QStringLiteral("2008");

QString u(const char *t) { return QString::fromUtf8(t); }
// Joins the pieces with line breaks between them and none after the last.
QString lineas(std::initializer_list<const char *> ls)
{
    QStringList r;
    for (const char *l : ls)
        r << u(l);
    return r.join(QLatin1Char('\n'));
}

bool blanco(const QString &t) { return t.trimmed().isEmpty(); }

// The text read as a number after a pattern has rounded it (separators aside).
Decimal leeRedondeado(const QString &texto, const QString &patron)
{
    QString t = plataforma::Format(texto, patron);
    // Grouping commas have to go before the text is read as a number.
    t.remove(QLatin1Char(','));
    // Reads the parentheses used for deductions and negative totals as a minus sign: "(1500)"
    // becomes "-1500". The trimming comes first so that surrounding spaces do not upset the cut of
    // one character at each end.
    if (t.trimmed().startsWith(QLatin1Char('(')) && t.trimmed().endsWith(QLatin1Char(')'))) {
        t = t.trimmed();
        t = QLatin1Char('-') + t.mid(1, t.size() - 2);
    }
    // A number too large for Decimal counts as 0, so totals can be worked out while the user is
    // still typing.
    try {
        return plataforma::Val(t);
    } catch (const std::overflow_error &) {
        return Decimal(0);
    }
}

DescripcionDesglose exoneradas()
{
    DescripcionDesglose d;
    d.ventana = QStringLiteral("FrmExoneradas");
    d.casilla = 200;
    d.titulo = QStringLiteral("Casilla 200 - Rentas exoneradas");
    d.cabeceraDetalle = QStringLiteral("Detalle de Rentas Exoneradas");
    d.cabeceraMonto = QStringLiteral("Monto");
    d.rotuloTotal = QStringLiteral("Total Rentas Exoneradas:");
    d.numerosDeCasilla = false;
    // The position in this list links a row to its text in the string lists. The last row is the
    // norm row, whose amount comes from the list of norms for box 539.
    d.filas = {
        {535, 0,
         lineas({"a) Las remuneraciones que perciban, por el ejercicio de su cargo en el país, los funcionarios y "
                 "empleados considerados",
                 "como tales dentro de la estructura organizacional de los gobiernos extranjeros, instituciones "
                 "oficiales extranjeras y",
                 "organismos internacionales"})},
        {536, 1,
         lineas({"b) Las rentas a que se refiere el inciso g) del Artículo 24º de la presente Ley ( T.U.O. de la Ley "
                 "del Impuesto a la Renta",
                 "aprobado por D. S. N° 179-2004-EF )"})},
        {537, 2,
         u("c) Cualquier tipo de interés de tasa fija o variable, en moneda nacional o extranjera, así como los "
           "incrementos o reajustes de capital provenientes de valores mobiliarios, emitidos por personas jurídicas, "
           "constituidas o establecidas en el país, siempre que su colocación se efectúe mediante oferta pública, al "
           "amparo de la Ley del Mercado de Valores. Inc. I) del Art. 19) de la LIR")},
        {538, 3,
         lineas({"d) La ganancia de capital proveniente de:",
                 "- La enajenación de valores mobiliarios inscritos en el Registro Público del Mercado  de Valores a "
                 "través de mecanismos centralizados de negociación a los que se refiere la Ley del Mercado de "
                 "Valores; así como la que proviene de la enajenación de valores mobiliarios fuera de mecanismos "
                 "centralizados de negociación siempre que el enajenante sea una persona natural, una sucesión "
                 "indivisa o una sociedad conyugal que optó por tributar como tal.",
                 "- La enajenación de los títulos representativos y de los contratos sobre bienes o servicios "
                 "efectuados en las Bolsas de Productos, a que se refieren los incisos b) y c) del Artículo 3º de la "
                 "Ley Nº 26361;",
                 "- La redención o rescate de valores mobiliarios emitidos directamente, mediante oferta pública, por "
                 "personas jurídicas constituidas o establecidas en el país; así como de la redención o rescate de "
                 "los certificados de participación y otros valores mobiliarios, emitidos por oferta pública, en "
                 "nombre de los fondos mutuos de inversión en valores, fondos de inversión o patrimonios "
                 "fideicometidos, constituidos o establecidas en el país; de conformidad con las normas de la "
                 "materia."})},
        {539, 4, QStringLiteral("e) Otras rentas exoneradas"), TipoFila::Norma, 17, 17},
    };
    // Run in this order after the rows are written, by acepta and by cancela.
    d.calculos = {Calculo::C200, Calculo::C518};
    d.casillaNorma = QStringLiteral("539");
    return d;
}

DescripcionDesglose inafectas()
{
    DescripcionDesglose d;
    d.ventana = QStringLiteral("FrmInafectas");
    d.casilla = 201;
    d.titulo = QStringLiteral("Casilla 201 - Rentas Inafectas");
    d.cabeceraDetalle = QStringLiteral("Detalle de Rentas Inafectas");
    d.cabeceraMonto = QStringLiteral("Monto");
    d.rotuloTotal = QStringLiteral("Total Rentas Inafectas:");
    d.numerosDeCasilla = false;
    // Same layout as the exempt incomes, with the norm row last, at index 5, and tied to box 540.
    d.filas = {
        {530, 0, QStringLiteral("a) Las indemnizaciones previstas por las disposiciones laborales vigentes")},
        {531, 1,
         QStringLiteral("b) Las indemnizaciones que se reciban por causa de muerte o incapacidad producidas por "
                        "acidentes o enfermedades")},
        {532, 2,
         QStringLiteral("c) Las compensaciones por tiempo de servicios, previstas por las disposiciones laborales "
                        "vigentes")},
        {533, 3,
         lineas({"d ) Las rentas vitalicias y las pensiones que tengan su origen en el trabajo personal, tales como "
                 "jubilación, montepío e",
                 "invalidez"})},
        {534, 4, u("e) Enajenación de bien inmueble no calificada como ganancia de capital de 2° categoría")},
        {540, 5, QStringLiteral("f) Otras rentas inafectas"), TipoFila::Norma},
    };
    d.calculos = {Calculo::C201, Calculo::C518};
    d.casillaNorma = QStringLiteral("540");
    return d;
}

DescripcionDesglose perdidas()
{
    DescripcionDesglose d;
    d.ventana = QStringLiteral("FrmPerdidas");
    d.casilla = 115;
    d.titulo = u("Pérdidas de Ejercicios anteriores");
    d.rotuloTotal = u("Total Pérdidas");
    const int anio = kAnio.toInt();
    // With 2008 as base the labels run from 2004 to 2007. The second number of each row does not
    // follow that order; the methods below go by position in the list and never use it.
    d.filas = {{526, 2, QString::number(anio - 4)},
               {527, 3, QString::number(anio - 3)},
               {555, 0, QString::number(anio - 2)},
               {562, 1, QString::number(anio - 1)}};
    d.calculos = {Calculo::C115, Calculo::C513, Calculo::C528, Calculo::C515};
    return d;
}

DescripcionDesglose ganancias()
{
    DescripcionDesglose d;
    d.ventana = QStringLiteral("frmGanancias");
    d.casilla = 520;
    d.titulo = QStringLiteral("Ganancia de Capital Neta");
    d.rotuloTotal = QStringLiteral("Total:");
    d.ayuda = 1067;
    d.conMarco = true;
    // The cost is shown in parentheses on leaving the field, 1500 as "(1,500)". It then reads back
    // as a negative number, which is why total takes its absolute value.
    d.filas = {{550, 0, u("Valor enajenación inmueble(s).")},
               {551, 1, QStringLiteral("Costo computable  inmueble(s)."), TipoFila::Tecleada, 10, 15,
                QStringLiteral("(#,###,###,##0)")}};
    d.total = ReglaTotal::Diferencia;
    // This rule writes the boxes by itself and ends early, so a calculation added to d.calculos
    // would not run for this window.
    d.aceptar = ReglaAceptar::Ganancia;
    return d;
}

DescripcionDesglose ejercicioAnterior()
{
    DescripcionDesglose d;
    d.ventana = QStringLiteral("frmEjercicioAnt");
    d.casilla = 125;
    d.titulo = QStringLiteral("Detalle Casilla 125");
    d.rotuloTotal = QStringLiteral("Total");
    d.ayuda = 1042;
    const int anio = kAnio.toInt();
    const QString base = QStringLiteral("Saldo a favor del ejercicio ") + QString::number(anio - 1);
    const QString aplicado = QStringLiteral(" aplicado en el ejercicio ");
    // With 2008 as base the rows are the balance of 2007, the part applied in 2008 and the part
    // applied in 2009. The first must stay first: total subtracts the others from it.
    d.filas = {{563, 0, base},
               {564, 1, base + aplicado + QString::number(anio)},
               {565, 2, base + aplicado + QString::number(anio + 1)}};
    d.total = ReglaTotal::Saldo;
    d.aceptar = ReglaAceptar::SaldoPrevio;
    return d;
}

DescripcionDesglose ficta()
{
    DescripcionDesglose d;
    d.ventana = QStringLiteral("frmFicta");
    d.casilla = 102;
    d.titulo = QStringLiteral("Detalle Casilla 102");
    d.rotuloTotal = QStringLiteral("Total");
    d.ayuda = 1066;
    d.filas = {{557, 0,
                QStringLiteral("Renta Bruta de bienes inmuebles o muebles arrendados, subarrendados no declarados a "
                               "QUIRA. ")},
               {558, 1, u("Cesión gratuita de bienes inmuebles o muebles (Renta ficta)")}};
    // There is no calculation for this window, so this rule makes acepta store the total in box
    // 102 directly.
    d.aceptar = ReglaAceptar::Ficta;
    return d;
}

} // namespace

// Value of one row as used in totals: blank is 0, anything else is rounded to whole units, so
// "1,234.6" counts as 1235.
Decimal ValorFila(const QString &texto)
{
    if (blanco(texto))
        return Decimal(0);
    return leeRedondeado(texto, kEntero);
}

std::optional<DescripcionDesglose> DescribeDesglose(const QString &ventana)
{
    // Builds the descriptions in turn until one carries the requested name, compared with
    // capitals. A new window only has to be added to this list.
    for (auto f : {exoneradas, inafectas, perdidas, ganancias, ejercicioAnterior, ficta}) {
        DescripcionDesglose d = f();
        if (d.ventana == ventana)
            return d;
    }
    return std::nullopt;
}

// Takes over the description but keeps only a reference to the model, which must outlive this
// object.
Desglose::Desglose(DescripcionDesglose d, ModeloDeclaracion &modelo) : modelo_(modelo), d_(std::move(d)) {}

// Index of the first norm row, 4 for box 200 and 5 for box 201, or -1 when the window has none.
// cancela relies on the -1.
int Desglose::filaNorma() const
{
    for (int i = 0; i < d_.filas.size(); ++i)
        if (d_.filas[i].tipo == TipoFila::Norma)
            return i;
    return -1;
}

QStringList Desglose::carga() const
{
    QStringList r;
    for (const FilaDesglose &f : d_.filas)
        r << modelo_.texto(f.casilla);
    return r;
}

// Chooses the rule set in the description. When all rows are blank the result is blank and not 0,
// and acepta depends on the difference: it checks a zero total but lets an untouched window
// through.
QString Desglose::total(const QStringList &filas) const
{
    bool todas = true;
    for (const QString &t : filas)
        todas = todas && blanco(t);
    if (todas)
        return QString();
    switch (d_.total) {
    // Each row is rounded before it is added: 10.4 and 10.4 give 20, not 21.
    case ReglaTotal::Suma: {
        Decimal s;
        for (const QString &t : filas)
            s += ValorFila(t);
        return plataforma::Format(s, kMiles);
    }
    case ReglaTotal::Diferencia: {
        const auto valor = [](const QString &t) {
            return blanco(t) ? Decimal(0) : leeRedondeado(t.trimmed(), QStringLiteral("##############0"));
        };
        // A sale of 500000 and a cost shown as "(320,000)" give 180000. The text has no
        // separators, so acepta can read it directly. A missing row counts as 0.
        return (valor(filas.value(0)) - valor(filas.value(1)).abs()).texto();
    }
    // Rows 1000, 300 and 200 give "500". Rows 300 and 500 give "(200)", a form that leeRedondeado
    // turns back into -200 when acepta checks it.
    case ReglaTotal::Saldo: {
        Decimal s = ValorFila(filas.value(0));
        for (int i = 1; i < filas.size(); ++i)
            if (!filas[i].isEmpty())
                s -= ValorFila(filas[i]).abs();
        if (s >= Decimal(0))
            return plataforma::Format(s, kMiles);
        return plataforma::Format(s.abs(), QStringLiteral("(#,###,###,##0)"));
    }
    }
    return QString();
}

// Prepares a text for editing when its field gets the focus. The rule depends on the window and
// not on the row. Separators are dropped, and text that is not a number is left as typed in the
// gain and balance windows so that it can be corrected.
QString Desglose::alEntrar(int fila, const QString &texto) const
{
    Q_UNUSED(fila);
    if (d_.total == ReglaTotal::Suma)
        return plataforma::Format(texto, kEntero);
    // The gain and the balance windows show the absolute value of a number.
    if (blanco(texto) || !plataforma::EsNumero(texto))
        return texto;
    return plataforma::Format(leeRedondeado(texto, kEntero).abs(),
                              d_.total == ReglaTotal::Diferencia ? QStringLiteral("###########0") : kEntero);
}

QString Desglose::alSalir(int fila, const QString &texto) const
{
    // Applies the pattern of the row itself, so the cost of box 551 goes back into parentheses. An
    // index outside the list gets the pattern of a default row.
    return plataforma::Format(texto, d_.filas.value(fila).patronFuera);
}

// Maps each code to its model method. There is no default branch, so a new code without a case
// here would do nothing.
void Desglose::ejecuta(Calculo c)
{
    switch (c) {
    case Calculo::C200: modelo_.Calcular200(); break;
    case Calculo::C201: modelo_.Calcular201(); break;
    case Calculo::C115: modelo_.Calcular115(); break;
    case Calculo::C513: modelo_.Calcular513(); break;
    case Calculo::C515: modelo_.Calcular515(); break;
    case Calculo::C518: modelo_.Calcular518(); break;
    case Calculo::C528: modelo_.Calcular528(); break;
    }
}

// Returns the notice to show when the window may not close, or nullopt once the data is stored.
// The checks of each rule come before its first write, so a refusal leaves the model as it was.
std::optional<Aviso> Desglose::acepta(const QStringList &filas)
{
    const QString t = total(filas);
    switch (d_.aceptar) {
    case ReglaAceptar::Partes:
        break;
    // Sale and cost must be both filled or both blank; the notice names the missing box.
    case ReglaAceptar::Ganancia: {
        const bool venta = !blanco(filas.value(0));
        const bool costo = !blanco(filas.value(1));
        if (costo && !venta)
            return Aviso{QStringLiteral("Debe ingresar la casilla 550"), d_.titulo};
        if (venta && !costo)
            return Aviso{QStringLiteral("Debe ingresar la casilla 551"), d_.titulo};
        modelo_.escribir(550, filas.value(0));
        modelo_.escribir(551, filas.value(1));
        const Decimal diferencia = blanco(t) ? Decimal(0) : plataforma::Val(t);
        // A loss does not go into box 520: a sale of 100000 with a cost of 150000 leaves 0 there
        // and puts the 50000 in box 523, in parentheses. A gain clears 523, or the loss of an
        // earlier entry would remain beside it.
        if (diferencia < Decimal(0)) {
            modelo_.escribir(520, QStringLiteral("0"));
            modelo_.escribir(523, plataforma::Format(diferencia.abs(), QStringLiteral("(###,####,##0)")));
        } else {
            modelo_.escribir(520, t);
            modelo_.escribir(523, QString());
        }
        if (!venta && !costo)
            modelo_.escribir(523, QString());
        // Both parts are already written, so the common loop below is skipped.
        return std::nullopt;
    }
    case ReglaAceptar::SaldoPrevio:
        // A total of exactly 0 is accepted, as is a blank one; only a negative balance is refused.
        if (!blanco(t) && leeRedondeado(t, kEntero) < Decimal(0))
            return Aviso{QStringLiteral("El monto total no puede ser menor a cero."), QStringLiteral("Error")};
        modelo_.escribir(d_.casilla, t);
        break;
    case ReglaAceptar::Ficta:
        // Refuses rows that add up to 0, while a window left blank may be accepted.
        if (!blanco(t) && leeRedondeado(t, kEntero).esCero())
            return Aviso{QStringLiteral("El valor total debe ser mayor a cero"), d_.titulo};
        break;
    }
    // A row absent from the list is written as empty text. The writes come before the calculations
    // so that these work on the new amounts.
    for (int i = 0; i < d_.filas.size(); ++i)
        modelo_.escribir(d_.filas[i].casilla, filas.value(i));
    // Windows with ReglaAceptar::Partes do not write their own total here; the first entry in
    // their calculation list, such as C200 for box 200, takes care of that box.
    if (d_.aceptar == ReglaAceptar::Ficta)
        modelo_.escribir(d_.casilla, t);
    for (Calculo c : d_.calculos)
        ejecuta(c);
    return std::nullopt;
}

// Cancelling discards the typed rows except the norm row, whose amount may have been changed
// through the norm list in the meantime. Windows without such a row write nothing.
void Desglose::cancela(const QStringList &filas, bool normaAbierta)
{
    const int n = filaNorma();
    if (n < 0)
        return;
    // The box-200 window always writes its norm row back; the box-201 window does the same
    // once the norm list may have changed box 540, so that no total is left stale.
    if (d_.casilla == 201 && !normaAbierta)
        return;
    modelo_.escribir(d_.filas[n].casilla, filas.value(n));
    for (Calculo c : d_.calculos)
        ejecuta(c);
}

} // namespace formulario::asistentes
