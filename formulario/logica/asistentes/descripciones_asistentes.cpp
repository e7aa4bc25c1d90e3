/*
 * Builds the descriptions that drive the list and detail windows of the payment and credit
 * assistants: table, columns, keys, checks, totals and wording, held as data with a few small
 * functions inside. DescribeLista and DescribeDetalle match a window name and a box, then call the
 * builder for that pair; a pair that does not match gives nullopt. A list and an editor built here
 * for the same window work on one table, so their column names and keys have to stay in step. The
 * embedded functions run later, with a box, a record or a row, and so hold no reference to a
 * builder's locals.
 */
#include "formulario/logica/asistentes/descripciones_asistentes.h"

#include "formulario/logica/asistentes/complementaria/complementaria.h"
#include "formulario/logica/asistentes/filas_lista.h"
#include "formulario/logica/asistentes/pagos.h"
#include "formulario/logica/estado_programa.h"

namespace formulario::asistentes {

namespace {

// Has only # places, while the two delivery patterns of box 133 in listaPagos end in 0. In the
// usual notation for such patterns a total of zero then leaves no digit, where a final 0 would
// print one.
const QString kMilesTodo = QStringLiteral("###,###,###,###");
const QString kDosDecimales = QStringLiteral("#,###,###,##0.00");
const QString kDosDecimalesOpc = QStringLiteral("#,###,###,##0.#0");
// Shared by both payment editors; detallePagos appends a space to it and detallePagCta passes it
// as it stands.
const QString kPeriodoInvalido = QStringLiteral("¡El Período tributario no es Válido!");

// Exact comparison, with no trimming and no numeric reading: "0122" or "122 " is not box 122.
bool es(const QString &casilla, const char *n) { return casilla == QLatin1String(n); }

// ---- frmFext ----------------------------------------------------------------------------

DescripcionLista listaFext()
{
    DescripcionLista d;
    d.tabla = QStringLiteral("TMP_F0863FEXT");
    // This window is paired with box 122 alone, so the count and the total need no narrowing by
    // box.
    d.porCasilla = false;
    d.columnas = {{QStringLiteral("País"), QStringLiteral("cod_pais"), {}},
                  {QStringLiteral("Monto del Impuesto"), QStringLiteral("mto_retenido"), kDosDecimales}};
    d.listaCodigos = QStringLiteral("976");
    d.columnaTotal = QStringLiteral("mto_retenido");
    // The same column is the duplicate key in detalleFext, which allows one row per country.
    // Deleting by it therefore removes a single entry; a key wider than one row would take others
    // along.
    d.claveBorrado = {QStringLiteral("cod_pais")};
    d.entregas = {{0, 0, kMilesTodo}};
    d.rotulos = [](const QString &) {
        // RotulosLista is filled by position: window title, frame, first total, second total, help
        // topic, and the hidden fields further on. Inserting a field in the type would shift these
        // values without any name to reveal it.
        return RotulosLista{QStringLiteral("Casilla 122 - Crédito por Impuesto a la Renta de Fuente Extranjera"),
                            QStringLiteral("Detalle del crédito"), QStringLiteral("Total : "), {}, 1042, {}, {}};
    };
    return d;
}

// Describes the editor of one foreign credit. The table serves one box here, so the country alone
// identifies a row for both the duplicate test and the search.
DescripcionDetalle detalleFext()
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0863FEXT");
    d.claveDuplicado = {QStringLiteral("cod_pais")};
    d.claveBusqueda = {QStringLiteral("cod_pais")};
    d.mensajeDuplicado = QStringLiteral("Datos ya fueron ingresados. ");
    d.primerCampo = QStringLiteral("cod_pais");
    // The trailing true stands on the check of the key field and is left out for the amount. One
    // NoVacioNiCero covers both the empty and the zero amount because they share a message.
    d.comprobaciones = {
        {Prueba::Elegido, QStringLiteral("cod_pais"), QStringLiteral("Debe selecionar el país o territorio"), true},
        {Prueba::NoVacioNiCero, QStringLiteral("mto_retenido"), QStringLiteral("Debe registrar el monto del impuesto")},
        {Prueba::Digitos, QStringLiteral("mto_retenido"), {}},
    };
    // Each entry gives the table column, the form field that feeds it, the way of writing, the
    // pattern and the mark of an identifying column. CASILLA names no form field, since the box is
    // not something the user types in this window.
    d.columnas = {
        {QStringLiteral("CASILLA"), {}, Escritura::Texto, {}, true},
        {QStringLiteral("cod_pais"), QStringLiteral("cod_pais"), Escritura::Texto, {}, true},
        {QStringLiteral("mto_retenido"), QStringLiteral("mto_retenido"), Escritura::Importe,
         QStringLiteral("###########0.#0")},
    };
    d.titulo = [](const QString &) {
        return QStringLiteral("Casilla 122 - Detalle de Crédito por Impuesto a la Renta de Fuente Extranjera ");
    };
    d.ayuda = 1042;
    return d;
}

// ---- frmNorma ---------------------------------------------------------------------------

struct TextosNorma {
    // Box number as digits, compared as Latin-1 in textosNorma. The other texts carry accents and
    // must go through fromUtf8.
    const char *casilla;
    const char *ventana;
    const char *marco;
    // Title of the editor; the two texts before it belong to the list window.
    const char *detalle;
    int ayuda;
};

// Decides which boxes frmNorma serves: both lookup functions accept a box only if it has a row
// here, so a new row opens the list and the editor for it at once. Rows 539 and 540 are also
// reached from the breakdown windows of boxes 200 and 201, which name them in casillaNorma.
const TextosNorma kNormas[] = {
    {"124", "Casilla 124 - Otros Créditos sin derecho a devolución", "Otros Créditos sin derecho a devolución",
     "Detalle de la Casilla 124 - Otros Créditos sin derecho a devolución", 1042},
    {"132", "Casilla 132 - Otros Créditos con derecho a devolución ", "Otros Créditos con derecho a devolución ",
     "Detalle de la Casilla 132 - Otros Créditos con derecho a devolución", 1042},
    {"539", "Casilla - Otras rentas exoneradas ", "Otras rentas exoneradas ",
     "Detalle de la Casilla de Otras Rentas Exoneradas", 1059},
    {"540", "Casilla - Otras rentas inafectas ", "Otras rentas inafectas ",
     "Detalle de la Casilla de Otras Rentas Inafectas", 1059},
};

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// when the box has no row. Callers test for null before reading it.
const TextosNorma *textosNorma(const QString &casilla)
{
    for (const TextosNorma &t : kNormas)
        if (casilla == QLatin1String(t.casilla))
            return &t;
    return nullptr;
}

// One description serves the four norm boxes. What differs between them is wording and help topic,
// and that is looked up when rotulos is called, not when the description is built.
DescripcionLista listaNorma()
{
    DescripcionLista d;
    d.tabla = QStringLiteral("TMP_F0863NORMAS");
    d.columnas = {{QStringLiteral("Tipo de norma"), QStringLiteral("tip_nor"), {}},
                  {QStringLiteral("Número"), QStringLiteral("num_nor"), {}},
                  {QStringLiteral("Año "), QStringLiteral("anno_nor"), {}},
                  {QStringLiteral("Artículo"), QStringLiteral("art_nor"), {}},
                  {QStringLiteral("Monto"), QStringLiteral("mto_retenido"), kDosDecimales}};
    d.listaCodigos = QStringLiteral("833");
    d.columnaTotal = QStringLiteral("mto_retenido");
    // Year and article are part of the key although detalleNorma writes both as 0. Rows entered
    // through that editor are thus told apart by norm type and number.
    d.claveBorrado = {QStringLiteral("tip_nor"), QStringLiteral("num_nor"), QStringLiteral("anno_nor"),
                      QStringLiteral("art_nor")};
    d.entregas = {{0, 0, kMilesTodo}};
    d.rotulos = [](const QString &casilla) {
        const TextosNorma *t = textosNorma(casilla);
        // A box without texts gets empty labels and not a null access. DescribeLista already
        // refuses such a box, so this matters only if the function is called with a box other than
        // the one looked up.
        if (!t)
            return RotulosLista{};
        return RotulosLista{QString::fromUtf8(t->ventana), QString::fromUtf8(t->marco),
                            QStringLiteral("Total  Crédito:"), {}, t->ayuda, {}, {}};
    };
    return d;
}

// The detail window takes the help topic of its list window: that of the box it serves.
DescripcionDetalle detalleNorma(const TextosNorma &textos)
{
    // Only the help topic is taken from textos. The title function looks the box up again, so the
    // description does not depend on the lifetime of the argument.
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0863NORMAS");
    // Shorter than the search key below, because year and article are fixed at 0 and cannot tell
    // two rows apart. A second entry of norm type 1, number 500, in box 124 is a duplicate
    // whatever its amount, while the same norm may still be entered in box 132.
    d.claveDuplicado = {QStringLiteral("CASILLA"), QStringLiteral("tip_nor"), QStringLiteral("Num_Nor")};
    d.claveBusqueda = {QStringLiteral("CASILLA"), QStringLiteral("tip_nor"), QStringLiteral("Num_Nor"),
                       QStringLiteral("Anno_Nor"), QStringLiteral("Art_Nor")};
    d.mensajeDuplicado = QStringLiteral("Los datos que desea registrar ya fueron ingresados. ");
    d.primerCampo = QStringLiteral("tip_nor");
    const QString monto = QStringLiteral("Monto ");
    // The empty and the zero amount are separate checks here because each has its own message,
    // unlike detalleFext, which tests both in one.
    d.comprobaciones = {
        {Prueba::Elegido, QStringLiteral("tip_nor"), QStringLiteral("Debe selecionar la norma"), true},
        {Prueba::NoVacio, QStringLiteral("num_nor"), QStringLiteral("Debe ingresar el número  de la norma"), true},
        {Prueba::NoVacio, QStringLiteral("mto_retenido"), QStringLiteral("Debe registrar el ") + monto},
        {Prueba::NoCero, QStringLiteral("mto_retenido"), monto + QStringLiteral(" debe ser mayor a 0 ")},
        {Prueba::Digitos, QStringLiteral("mto_retenido"), {}},
    };
    // For Escritura::Fijo the second value is the text to be stored and not the name of a form
    // field, so year and article are written as 0 without a control behind them. Their names are
    // spelt as in claveBusqueda above.
    d.columnas = {
        {QStringLiteral("CASILLA"), {}, Escritura::Texto, {}, true},
        {QStringLiteral("tip_nor"), QStringLiteral("tip_nor"), Escritura::Entero, {}, true},
        {QStringLiteral("Num_Nor"), QStringLiteral("num_nor"), Escritura::Texto, {}, true},
        {QStringLiteral("Anno_Nor"), QStringLiteral("0"), Escritura::Fijo, {}, true},
        {QStringLiteral("Art_Nor"), QStringLiteral("0"), Escritura::Fijo, {}, true},
        {QStringLiteral("mto_retenido"), QStringLiteral("mto_retenido"), Escritura::Importe,
         QStringLiteral("#########0.#0")},
    };
    d.titulo = [](const QString &casilla) {
        const TextosNorma *t = textosNorma(casilla);
        return t ? QString::fromUtf8(t->detalle) : QString();
    };
    // Taken from the row of the box: 1042 for 124 and 132, 1059 for 539 and 540.
    d.ayuda = textos.ayuda;
    return d;
}

// ---- frmPagos and frmPagCta: what the two payment assistants share -----------------------

QList<ColumnaLista> columnasPago(bool aCuenta)
{
    // The first four columns are common to both payment lists. The field "periodo" is not the
    // stored one: completaPeriodo derives it from per_tri when a row is read. With this pattern a
    // month and year such as 032008 appear as 03/2008.
    QList<ColumnaLista> c{{QStringLiteral("Período"), QStringLiteral("periodo"), QStringLiteral("0#/####")},
                          {QStringLiteral("Formulario"), QStringLiteral("num_for"), {}},
                          {QStringLiteral("Orden/Operación"), QStringLiteral("num_ord"), {}},
                          {QStringLiteral("Fecha de Pago"), QStringLiteral("fec_pago"), {}}};
    if (aCuenta) {
        // In this branch mto_trib is headed "Total" and the payment without interest has a column
        // of its own, mto_sin_int. In the other branch mto_trib itself is the payment without
        // interest, so the same name must not be read alike in both lists.
        c << ColumnaLista{QStringLiteral("Saldo a Favor"), QStringLiteral("mto_sal"), {}}
          << ColumnaLista{QStringLiteral("Compensación"), QStringLiteral("mto_com"), {}}
          << ColumnaLista{QStringLiteral("Otros Créditos"), QStringLiteral("mto_otr"), {}}
          << ColumnaLista{QStringLiteral("Pagos sin intereses"), QStringLiteral("mto_sin_int"), {}}
          << ColumnaLista{QStringLiteral("Total"), QStringLiteral("mto_trib"), kDosDecimales}
          << ColumnaLista{QStringLiteral("Intereses"), QStringLiteral("mto_int"), kDosDecimales}
          << ColumnaLista{QStringLiteral("Pago Total"), QStringLiteral("mto_tot_pag"), kDosDecimales};
    } else {
        // Monto Gravado is included for all three boxes of frmPagos; listaPagos then hides it for
        // those other than 133.
        c << ColumnaLista{QStringLiteral("Pago sin Intereses"), QStringLiteral("mto_trib"), kDosDecimales}
          << ColumnaLista{QStringLiteral("Intereses"), QStringLiteral("mto_int"), kDosDecimales}
          << ColumnaLista{QStringLiteral("Pago Total"), QStringLiteral("mto_tot_pag"), kDosDecimalesOpc}
          << ColumnaLista{QStringLiteral("Monto Gravado"), QStringLiteral("mto_gravado"), kDosDecimalesOpc};
    }
    return c;
}

// Checks 1 to 6 of both payment editors: the key of the payment and its date.
QList<Comprobacion> comprobacionesClavePago(const QString &periodoInvalido)
{
    // Listed from the period down to the date, with the editors adding their amount checks behind.
    // The order number has three checks so that an empty, a zero and an oversized entry each get
    // their own message; the limit named, 2147483647, is the largest signed 32-bit integer. The
    // date is not marked as a key field.
    return {
        {Prueba::Periodo, QStringLiteral("periodo"), periodoInvalido, true},
        {Prueba::Elegido, QStringLiteral("num_for"), QStringLiteral("Debe seleccionar el número de formulario"), true},
        {Prueba::NoVacio, QStringLiteral("num_ord"), QStringLiteral("Debe registrar el número de orden del formulario"),
         true},
        {Prueba::NoCero, QStringLiteral("num_ord"), QStringLiteral("El número de orden no puede ser cero"), true},
        {Prueba::OrdenMaximo, QStringLiteral("num_ord"),
         QStringLiteral("El número de orden no puede superior a ") + QStringLiteral("2147483647"), true},
        {Prueba::FechaPago, QStringLiteral("fec_pago"), {}},
    };
}

// Leading columns of both payment tables, to which the editors append amounts. The date lacks the
// key mark: the same period, form and order number with another date is still the same payment.
// The period is typed in the field "periodo" but stored in per_tri, the name the keys use.
QList<ColumnaGrabada> clavePago()
{
    return {
        {QStringLiteral("CASILLA"), {}, Escritura::Texto, {}, true},
        {QStringLiteral("per_tri"), QStringLiteral("periodo"), Escritura::Periodo, {}, true},
        {QStringLiteral("num_for"), QStringLiteral("num_for"), Escritura::Texto, {}, true},
        {QStringLiteral("num_ord"), QStringLiteral("num_ord"), Escritura::Texto, {}, true},
        {QStringLiteral("fec_pago"), QStringLiteral("fec_pago"), Escritura::Fecha},
    };
}

// Covers the amounts whose column and form field share one name, so callers pass it once. A
// non-empty soloCasillas limits the column to those boxes; the default empty list sets no limit.
ColumnaGrabada importePago(const char *columna, QStringList soloCasillas = {})
{
    return {QString::fromLatin1(columna), QString::fromLatin1(columna), Escritura::Importe,
            QStringLiteral("#########0.00"), false, std::move(soloCasillas)};
}

// Adds the field that the first payment column shows, computed from the stored per_tri. Without it
// that column would have no value under its name. Deletion keeps using per_tri, so the row must
// have been read with that column.
void completaPeriodo(FilaLeida &fila)
{
    fila.inserta(QStringLiteral("periodo"), PeriodoMesAnio(fila.texto(QStringLiteral("per_tri"))));
}

// ---- frmPagos ----------------------------------------------------------------------------

struct TextosPago {
    const char *casilla;
    const char *ventana;
    const char *marco;
    // Caption of the first total; the second total exists for box 133 only and gets its caption in
    // listaPagos.
    const char *total;
    const char *detalle;
};

// As with kNormas, a box is served by frmPagos exactly when it has a row here. A new box would be
// treated like 128 and 529, since the special handling tests for "133" by name.
const TextosPago kPagos[] = {
    {"128", "Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría",
     "Detalle de Pagos Directos de Impto a la Rta de 5ta Categoría", "Total monto pagado",
     "Detalle de la Casilla 128 - Pagos Directos de Impto a la Rta de 5ta Categoría"},
    {"529", "Casilla 529 - Pagos Directos de Impto a la Rta de 2da Categoría",
     "Detalle de Pagos Directos de Impto a la Rta de 2da Categoría", "Total monto pagado",
     "Detalle de la Casilla 529 - Pagos Directos de Impto a la Rta de 2da Categoría"},
    {"133", "Casilla 133 - Pagos Directos de Impto a la Rta de 1era Categoría",
     "Detalle de Pagos Directos de Impto a la Rta de 1era Categoría", "Total pagos sin intereses",
     "Detalle de la Casilla 133 - Pagos Directos de Impto a la Rta de 1era. Categoría"},
};

// Same contract as textosNorma: a pointer to constant data, or null for a box without a row.
const TextosPago *textosPago(const QString &casilla)
{
    for (const TextosPago &t : kPagos)
        if (casilla == QLatin1String(t.casilla))
            return &t;
    return nullptr;
}

// Takes the box, unlike the other builders of lists, because the second total and the deliveries
// depend on it and not just the labels. A description built for one box must therefore not be
// reused for another.
DescripcionLista listaPagos(const QString &casilla)
{
    DescripcionLista d;
    d.tabla = QStringLiteral("TMP_F0863PAGOS");
    d.columnas = columnasPago(false);
    d.columnaTotal = QStringLiteral("mto_trib");
    if (es(casilla, "133"))
        d.columnaTotal2 = QStringLiteral("mto_gravado");
    d.claveBorrado = {QStringLiteral("per_tri"), QStringLiteral("num_for"), QStringLiteral("num_ord")};
    // Box 133 delivers two totals. With payments of 1,000 and 500 the first becomes "(1,500)", the
    // parentheses being part of the pattern; with taxed amounts of 20,000 and 10,000 the second
    // becomes "30,000" for box 100. The other boxes have one total to deliver.
    if (es(casilla, "133"))
        d.entregas = {{0, 0, QStringLiteral("(###,###,###,##0)")}, {100, 1, QStringLiteral("###,###,###,##0")}};
    else
        d.entregas = {{0, 0, kMilesTodo}};
    d.rotulos = [](const QString &c) {
        const TextosPago *t = textosPago(c);
        if (!t)
            return RotulosLista{};
        RotulosLista r{QString::fromUtf8(t->ventana), QString::fromUtf8(t->marco), QString::fromUtf8(t->total),
                       {}, 1042, {}, {}};
        // Keeps the labels in line with the totals chosen above: 133 gets a caption for its second
        // total, while 128 and 529 hide the column that feeds it.
        if (c == QLatin1String("133"))
            r.total2 = QStringLiteral("Total Monto Gravado:");
        else
            r.camposOcultos = {QStringLiteral("mto_gravado")};
        return r;
    };
    // Box 133 needs its own question because deleting a row changes the sum of taxed amounts,
    // which is compared with box 100.
    d.preguntaBorrado = [](const QString &c) {
        return c == QLatin1String("133")
                   ? QStringLiteral("¿Esta seguro de Eliminar?. La suma total del monto gravado será diferente a la "
                                    "casilla 100. Esta información no podrá ser recuperada")
                   : QString();
    };
    d.completaFila = completaPeriodo;
    return d;
}

// One description covers the three boxes; what varies is decided per record by the conditions
// attached to the checks and by the box limit on mto_gravado.
DescripcionDetalle detallePagos()
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0863PAGOS");
    // CASILLA is part of the key because three boxes share the table: the same period, form and
    // order number may appear once under each.
    d.claveDuplicado = {QStringLiteral("CASILLA"), QStringLiteral("per_tri"), QStringLiteral("num_for"),
                        QStringLiteral("num_ord")};
    d.claveBusqueda = d.claveDuplicado;
    d.mensajeDuplicado = QStringLiteral("Los datos que desea registrar ya fueron ingresados. ");
    d.primerCampo = QStringLiteral("periodo");
    // Conditions are evaluated on the record being checked, so choosing another form number
    // changes which checks apply. casilla133 reads the entry "casilla", which the record must
    // therefore contain.
    auto estandar = [](const Registro &e) { return EsFormaEstandar(Texto(e, QStringLiteral("num_for"))); };
    auto casilla133 = [](const Registro &e) { return Texto(e, QStringLiteral("casilla")) == QLatin1String("133"); };
    const QString pago = QStringLiteral("Pago sin intereses");
    const QString ingresos = QStringLiteral("Ingresos gravados declarados");
    d.comprobaciones = comprobacionesClavePago(kPeriodoInvalido + QLatin1Char(' '));
    // The amount checks depend on the form: the payment is required, non-zero and numeric only for
    // a standard one. The taxed amount is required in box 133 whatever the form, but its digits
    // are tested only when the form is standard too. The combined condition copies both lambdas
    // with [=], since it is called after this function has returned and references would dangle.
    d.comprobaciones << Comprobacion{Prueba::NoVacio, QStringLiteral("mto_trib"), QStringLiteral("Debe registrar el ") + pago,
                                     false, false, estandar}
                     << Comprobacion{Prueba::NoCero, QStringLiteral("mto_trib"),
                                     QStringLiteral("El ") + pago + QStringLiteral(" debe ser mayor a cero"), false, false,
                                     estandar}
                     << Comprobacion{Prueba::Digitos, QStringLiteral("mto_trib"), {}, false, true, estandar}
                     << Comprobacion{Prueba::Digitos, QStringLiteral("mto_int"), {}, false, true, estandar}
                     << Comprobacion{Prueba::NoVacio, QStringLiteral("mto_gravado"),
                                     QStringLiteral("Debe registrar los ") + ingresos, false, false, casilla133}
                     << Comprobacion{Prueba::Digitos, QStringLiteral("mto_gravado"), {}, false, true,
                                     [=](const Registro &e) { return casilla133(e) && estandar(e); }};
    d.columnas = clavePago();
    // The taxed amount is stored for box 133 alone, the box whose list totals it. ind_importa is a
    // constant 0 with no form field behind it.
    d.columnas << importePago("mto_trib") << importePago("mto_int") << importePago("mto_tot_pag")
               << importePago("mto_gravado", {QStringLiteral("133")})
               << ColumnaGrabada{QStringLiteral("ind_importa"), QStringLiteral("0"), Escritura::Fijo};
    d.titulo = [](const QString &c) {
        const TextosPago *t = textosPago(c);
        return t ? QString::fromUtf8(t->detalle) : QString();
    };
    d.ayuda = 1042;
    return d;
}

// ---- frmPagCta ---------------------------------------------------------------------------

const QString kTituloPagCta = QStringLiteral("Casilla 127 - Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría.");

// Describes the list of payments on account, the wider column set of columnasPago. Only box 127 is
// paired with this window, so the labels ignore the box they receive.
DescripcionLista listaPagCta()
{
    DescripcionLista d;
    d.tabla = QStringLiteral("TMP_F0863PAGCTA");
    // The count and the total cover the rows the list shows: those of box 127.
    d.porCasilla = true;
    d.columnas = columnasPago(true);
    // Here this is the column headed "Total", not the payment without interest, which is
    // mto_sin_int.
    d.columnaTotal = QStringLiteral("mto_trib");
    d.claveBorrado = {QStringLiteral("per_tri"), QStringLiteral("num_for"), QStringLiteral("num_ord")};
    d.entregas = {{0, 0, kMilesTodo}};
    d.rotulos = [](const QString &) {
        return RotulosLista{kTituloPagCta, QStringLiteral("Detalle de Pagos Directos de Impto a la Rta de 4ta Categoría."),
                            QStringLiteral("Total monto pagado"), {}, 1042, {}, {}};
    };
    d.completaFila = completaPeriodo;
    return d;
}

// Editor for box 127. It shares the key checks and key columns with detallePagos but stores seven
// amounts and has other rules for requiring them.
DescripcionDetalle detallePagCta()
{
    DescripcionDetalle d;
    d.tabla = QStringLiteral("TMP_F0863PAGCTA");
    // No CASILLA here, as one box uses the table; clavePago still writes the box with each row.
    d.claveDuplicado = {QStringLiteral("per_tri"), QStringLiteral("num_for"), QStringLiteral("num_ord")};
    d.claveBusqueda = d.claveDuplicado;
    d.mensajeDuplicado = QStringLiteral("Los datos que desea registrar ya fueron ingresados. ");
    d.primerCampo = QStringLiteral("periodo");
    auto conSaldos = [](const Registro &e) { return LlevaSaldosAplicados(Texto(e, QStringLiteral("num_for"))); };
    const QString pago = QStringLiteral("Debe registrar el Pago sin Intereses");
    d.comprobaciones = comprobacionesClavePago(kPeriodoInvalido);
    // The two checks exclude each other and share a message. For a form that carries applied
    // balances, the payment without interest may be 0 but not empty, as the balances can cover the
    // whole sum; for other forms both empty and 0 are refused. conSaldos is copied into the second
    // condition because it outlives this call.
    d.comprobaciones << Comprobacion{Prueba::NoVacio, QStringLiteral("mto_sin_int"), pago, false, true, conSaldos}
                     << Comprobacion{Prueba::NoVacioNiCero, QStringLiteral("mto_sin_int"), pago, false, true,
                                     [=](const Registro &e) { return !conSaldos(e); }};
    const QList<QPair<const char *, const char *>> montos{{"mto_sal", "Saldo a favor aplicado"},
                                                          {"mto_com", "Saldo a favor del exportador aplicado"},
                                                          {"mto_otr", "Otros créditos aplicados"},
                                                          {"mto_sin_int", "Pago sin Intereses"},
                                                          {"mto_int", "Intereses:"}};
    // Adds one digit check per amount, without a condition, so it applies to each form number. The
    // label goes into the message: mto_sin_int gives "El Pago sin Intereses no es válido".
    for (const auto &[campo, rotulo] : montos)
        d.comprobaciones << Comprobacion{Prueba::Digitos, QString::fromLatin1(campo),
                                         QStringLiteral("El ") + QString::fromUtf8(rotulo) + QStringLiteral(" no es válido")};
    d.columnas = clavePago();
    for (const char *c : {"mto_sal", "mto_com", "mto_otr", "mto_sin_int", "mto_trib", "mto_int", "mto_tot_pag"})
        d.columnas << importePago(c);
    d.columnas << ColumnaGrabada{QStringLiteral("ind_importa"), QStringLiteral("0"), Escritura::Fijo};
    d.titulo = [](const QString &) { return kTituloPagCta; };
    d.ayuda = 1042;
    return d;
}

} // namespace

// Names and boxes are compared exactly, capitals included: "FrmAmazonia" starts with F and the
// others with f. Each call builds a new description that the caller owns.
std::optional<DescripcionLista> DescribeLista(const QString &ventana, const QString &casilla)
{
    if (ventana == QLatin1String("frmFext") && es(casilla, "122"))
        return listaFext();
    if (ventana == QLatin1String("frmNorma") && textosNorma(casilla))
        return listaNorma();
    if (ventana == QLatin1String("frmPagos") && textosPago(casilla))
        return listaPagos(casilla);
    if (ventana == QLatin1String("frmPagCta") && es(casilla, "127"))
        return listaPagCta();
    if (ventana == QLatin1String("FrmAmazonia") && es(casilla, "117"))
        return DescribeListaAmazonia();
    // Reached for an unknown window and also for a known one with a box it does not serve, such as
    // frmFext with 124.
    return std::nullopt;
}

// Uses the same window and box conditions as DescribeLista, so a list that opens also has an
// editor. A pair added to one function must be added to the other.
std::optional<DescripcionDetalle> DescribeDetalle(const QString &ventana, const QString &casilla)
{
    if (ventana == QLatin1String("frmFext") && es(casilla, "122"))
        return detalleFext();
    // The condition has already established that the box has a row, which is what allows the
    // pointer to be dereferenced.
    if (ventana == QLatin1String("frmNorma") && textosNorma(casilla))
        return detalleNorma(*textosNorma(casilla));
    if (ventana == QLatin1String("frmPagos") && textosPago(casilla))
        return detallePagos();
    if (ventana == QLatin1String("frmPagCta") && es(casilla, "127"))
        return detallePagCta();
    // The taxpayer number is read from the program state at the moment of the call, so it has to
    // be set before the editor is described.
    if (ventana == QLatin1String("FrmAmazonia") && es(casilla, "117"))
        return DescribeDetalleAmazonia(formulario::estado().gsRuc);
    return std::nullopt;
}

// Gives a box only for windows that serve a single one, and it must be the box the two lookups
// above accept. frmNorma and frmPagos serve several and get an empty string, so their opener has
// to supply the box.
QString CasillaFija(const QString &ventana)
{
    if (ventana == QLatin1String("frmFext"))
        return QStringLiteral("122");
    if (ventana == QLatin1String("frmPagCta"))
        return QStringLiteral("127");
    if (ventana == QLatin1String("FrmAmazonia"))
        return QStringLiteral("117");
    return {};
}

} // namespace formulario::asistentes
