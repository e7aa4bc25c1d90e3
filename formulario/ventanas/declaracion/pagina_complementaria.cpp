/*
 * Builds the inner tabs for the declarant and spouse, other income, rents paid and co-owners,
 * trusts, and dividends. ControlesDeclaracion supplies the controls that are tied to boxes and
 * options, while the spouse's birth date and the trust total are linked to the declaration's data
 * here. The date goes both ways: an edit is written with modifica, and a function registered with
 * alMostrar brings the stored value back to the box. The constructor must have run in full before
 * soloLectura, which uses the date box, the co-owner frame and the button lists it creates.
 */
#include "formulario/ventanas/declaracion/pagina_complementaria.h"
#include "formulario/ventanas/declaracion/rotulo_ajustado.h"
#include "formulario/ventanas/declaracion/controles_declaracion.h"
#include "formulario/ventanas/declaracion/pintura.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

using namespace formulario;

namespace ventanas {

namespace {

const QStringList kBotonesLista{QStringLiteral("&Nuevo"), QStringLiteral("&Modificar"), QStringLiteral("&Eliminar")};
// This must equal what the birth date box displays when empty, so it depends on the input mask
// \"99/99/9999;_\". Changing the mask or its blank character without this text would store an
// empty date as if it were typed data.
const QString kFechaVacia = QStringLiteral("__/__/____");

// The birth date as the data hold it: what the box shows, "" for the empty mask (a date
// typed only in part is held as it stands, so that the validation sees it).
QString fechaDe(const QLineEdit *caja)
{
    // displayText keeps the blanks and the bars, so a box with only the day 12 typed gives
    // \"12/__/____\". text() would drop the blanks, and the comparison with the empty mask would
    // then fail.
    const QString t = caja->displayText();
    return t == kFechaVacia ? QString() : t;
}

} // namespace

PaginaComplementaria::PaginaComplementaria(ControlesDeclaracion &c, QWidget *parent) : QWidget(parent)
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    SSTab3 = new QTabWidget;
    nombra(SSTab3, QStringLiteral("SSTab3"), QStringLiteral("Información complementaria"));
    // With no scroll buttons and no shortened titles, each tab stays in view with its whole title.
    // Longer titles therefore make the bar wider.
    SSTab3->setUsesScrollButtons(false);
    SSTab3->setElideMode(Qt::ElideNone);
    raiz->addWidget(SSTab3);
    // Shared by the payer lines and the rent lines. Each of those lines has four box numbers, in
    // the order of these four headings.
    const QStringList encabezados{QStringLiteral("Tipo doc."), QStringLiteral("Número"),
                                  QStringLiteral("Apellidos y nombres o razón social"), QStringLiteral("Monto")};

    // Declarant, legal representative and spouse.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        // The stored answers are 1 and 2, so 0 is not one of the choices.
        v->addWidget(c.pregunta(QStringLiteral("OptElabora"), QStringLiteral(" Datos del declarante:"),
                                {{1, QStringLiteral("Contribuyente")}, {2, QStringLiteral("Representante Legal")}},
                                &OpcionesDeclaracion::OptElabora));
        FraLegal = c.marco(QStringLiteral("FraLegal"), QStringLiteral("Datos del Contribuyente / Representante Legal"));
        c.agregaFilas(FraLegal, {301, 302, 811, 812, 813});
        v->addWidget(FraLegal);
        QGroupBox *conyuge = c.marco(QStringLiteral("Frame25"), QStringLiteral("Datos del Cónyuge"));
        c.agregaFilas(conyuge, {235, 236, 814, 815, 890});
        MkeFecNac = new QLineEdit;
        nombra(MkeFecNac, QStringLiteral("MkeFecNac"), QStringLiteral("Fecha de nacimiento del cónyuge"));
        MkeFecNac->setInputMask(QStringLiteral("99/99/9999;_"));
        // textChanged also fires when the program sets the text, so a date shown from the data
        // passes through here too. The function holds c by reference, so c must live as long as
        // this box can change.
        connect(MkeFecNac, &QLineEdit::textChanged, this, [this, &c] {
            const QString fecha = fechaDe(MkeFecNac);
            c.declaracion().modifica([&](DatosDeclaracion &d) { d.fechaNacimientoConyuge = fecha; });
        });
        c.alMostrar([this](const DatosDeclaracion &d) {
            // The text is set only when it differs. That leaves the cursor in place while the user
            // types and stops a shown value from being written and shown again without end. An
            // empty stored date matches an empty mask, because fechaDe turns the mask into \"\".
            if (fechaDe(MkeFecNac) != d.fechaNacimientoConyuge)
                MkeFecNac->setText(d.fechaNacimientoConyuge.isEmpty() ? kFechaVacia : d.fechaNacimientoConyuge);
        });
        // The grid is the layout that agregaFilas has put on the frame, so the box rows must be
        // added first. Without a grid there the cast gives null and the next line would use it.
        auto *g = qobject_cast<QGridLayout *>(conyuge->layout());
        // The row count is read once, before anything is added, so that the number, the caption
        // and the date box land on the same new row. Reading it again after each addWidget would
        // spread them over three rows.
        const int fila = g->rowCount();
        // The 234 is a plain label: the date is kept in fechaNacimientoConyuge and gets no box
        // control on this page.
        g->addWidget(new QLabel(QStringLiteral("234")), fila, 0);
        auto *fecha = new QLabel(QStringLiteral("Fec. nacimiento :"));
        fecha->setBuddy(MkeFecNac);
        g->addWidget(fecha, fila, 1);
        g->addWidget(MkeFecNac, fila, 2);
        v->addWidget(conyuge);
        // The four main payers of fourth-category income are kept and saved with the
        // declaration but never shown.
        auto *pagadores = new QWidget;
        pagadores->setObjectName(QStringLiteral("fraCuarta"));
        (new QVBoxLayout(pagadores))
            ->addWidget(c.lineas({{224, 215, 822, 220}, {225, 217, 823, 221}, {226, 218, 824, 222}, {227, 219, 825, 223}},
                                 encabezados));
        // An explicit hide outlasts the showing of the tab, so the lines stay out of sight while
        // their controls exist.
        pagadores->setVisible(false);
        v->addWidget(pagadores);
        v->addStretch(1);
        SSTab3->addTab(w, QStringLiteral("&Datos Contri./Rep. Legal  /Cónyuge"));
    }
    // Other income and the Amazon region.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        // \"Si\" is placed first but keeps the value 1, and \"No\" keeps 0. The pair carries the
        // stored value, so the order on screen can change without touching saved answers.
        v->addWidget(c.pregunta(QStringLiteral("optExonera"), QStringLiteral("¿Tiene rentas exoneradas? "),
                                {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}}, &OpcionesDeclaracion::optExonera));
        v->addWidget(c.pregunta(QStringLiteral("optInafecta"), QStringLiteral("¿Tiene rentas inafectas? "),
                                {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}},
                                &OpcionesDeclaracion::optInafecta));
        QGroupBox *otros = c.marco(QStringLiteral("fraOtros"), QStringLiteral("Otros Ingresos"));
        c.agregaFilas(otros, {200, 201, 203, 518});
        // Fixed caption text. Nothing here calculates the sum it spells out, so a change in the
        // terms has to be repeated in this string.
        auto *lbl = new RotuloAjustado(QStringLiteral("TOTAL ING. DEL EJERCICIO 2008   Cas.113+Cas.116+Cas 118+Cas.200+"
                                              "Cas.201+Cas.203"));
        lbl->setObjectName(QStringLiteral("lblCompras_30"));
        lbl->setWordWrap(true);
        auto *g = qobject_cast<QGridLayout *>(otros->layout());
        // Goes on a new row under the boxes and spans columns 1 and 2, leaving free column 0,
        // where the date row of the first tab has its box number.
        g->addWidget(lbl, g->rowCount(), 1, 1, 2);
        v->addWidget(otros);
        fraAmazonia = c.marco(QStringLiteral("fraAmazonia"), QStringLiteral("Inversión en la Amazonía"));
        (new QVBoxLayout(fraAmazonia))
            ->addWidget(c.lineas({{817, 229, 231}, {818, 230, 232}},
                                 {QStringLiteral("Beneficiario"), QStringLiteral("RUC"), QStringLiteral("Monto")}));
        v->addWidget(fraAmazonia);
        v->addStretch(1);
        SSTab3->addTab(w, QStringLiteral("&Otros ingresos"));
    }
    // Rents paid and co-owners.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        auto *lbl = new RotuloAjustado(QStringLiteral("A. Detalle de gastos por Alquiler de Bienes muebles e inmuebles "
                                              "correspondientes al año 2008 pagados o no en dicho      año."));
        lbl->setObjectName(QStringLiteral("lblCompras_35"));
        lbl->setWordWrap(true);
        v->addWidget(lbl);
        // Three lines of four boxes, one per landlord entry: the first takes 204 for the document
        // type, 208 for the number, 819 for the name and 212 for the amount, following the
        // headings.
        v->addWidget(c.lineas({{204, 208, 819, 212}, {205, 209, 820, 213}, {206, 211, 821, 214}}, encabezados));
        QGroupBox *cond = c.marco(QStringLiteral("fraCondominios"), QStringLiteral("Condóminos y/o Sociedad Conyugal"));
        auto *cv = new QVBoxLayout(cond);
        cv->addWidget(c.pregunta(QStringLiteral("optCondomino"),
                                 QStringLiteral(" ¿La rentas declaradas de primera categoría, incluyen la obtenida en "
                                                "condominio y/o en sociedad conyugal?"),
                                 {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}},
                                 &OpcionesDeclaracion::optCondomino));
        fraDoc = c.marco(QStringLiteral("fraDoc"), QString());
        // This list has two buttons, not three. The second caption is \"Eliminar\", where the
        // lists built from kBotonesLista have \"&Modificar\", so code that goes by position must
        // not treat them alike.
        QHBoxLayout *bs = c.lista(new QVBoxLayout(fraDoc), QStringLiteral("dbGridCon"),
                                  QStringLiteral("cmdCondominio"), 0,
                                  {QStringLiteral("Nuevo"), QStringLiteral("Eliminar")}, &cmdCondominio);
        // Starts at zero records. Unlike LblTotalFid, it gets no display function here, so showing
        // the data does not by itself renew the count.
        lblNumSum = new QLabel(QStringLiteral("0 Registro(s)"));
        lblNumSum->setObjectName(QStringLiteral("lblNumSum"));
        bs->addWidget(lblNumSum);
        cv->addWidget(fraDoc);
        v->addWidget(cond, 1);
        v->addWidget(c.controlCasilla(555));
        SSTab3->addTab(w, QStringLiteral("Alquileres pagados / Condóminos"));
    }
    // Trusts.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        QGroupBox *fid = c.marco(QStringLiteral("Frame6"), QStringLiteral("Inversión Fideicomiso"));
        // Numbering starts at 3 because elements 0 to 2 of cmdFideicomisos belong to the older
        // trust list on the additional page. The member of this page holds only its own three
        // buttons, so its position 0 is element 3.
        QHBoxLayout *fb = c.lista(new QVBoxLayout(fid), QStringLiteral("TDBGrid1"), QStringLiteral("cmdFideicomisos"),
                                  3, kBotonesLista, &cmdFideicomisos);
        auto *Label17 = new QLabel(QStringLiteral("Total Saldo al 31/12/2008"));
        Label17->setObjectName(QStringLiteral("Label17"));
        LblTotalFid = new QLabel;
        nombra(LblTotalFid, QStringLiteral("LblTotalFid"), QStringLiteral("Total Saldo al 31/12/2008"));
        // The total arrives as finished text in totalFideicomiso and is shown as it stands, with
        // no sum or formatting here.
        c.alMostrar([this](const DatosDeclaracion &d) { LblTotalFid->setText(d.totalFideicomiso); });
        // Holds the number of trusts and is empty at first; Label17 beside it is the caption of
        // the total.
        auto *Label18 = new QLabel;
        nombra(Label18, QStringLiteral("Label18"), QStringLiteral("Cantidad de fideicomisos"));
        fb->addWidget(Label18);
        fb->addWidget(Label17);
        fb->addWidget(LblTotalFid);
        v->addWidget(fid, 1);
        SSTab3->addTab(w, QStringLiteral("Inversión Fideicomiso"));
    }
    // Dividends received.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        QGroupBox *div = c.marco(QStringLiteral("Frame7"), QStringLiteral("Infomación de Dividendos Percibidos"));
        auto *dv = new QVBoxLayout(div);
        QHBoxLayout *dfila = c.lista(dv, QStringLiteral("Grid_Dividendos"), QStringLiteral("CmdDividendos"), 0,
                                     kBotonesLista, &CmdDividendos);
        // Count and totals of the list.
        for (const auto &[nombre, persona, leyenda] :
             {std::tuple{"LblCtd_Retenciones", "Cantidad de retenciones", ""},
              std::tuple{"lblTotal_Distribuido", "Total Dividendo Percibido", "Total Dividendo Percibido :"},
              std::tuple{"LblTotal_Retencion", "Total Retención", "Total Retención:"}}) {
            // An empty caption is recognised by its first character being the terminator, so the
            // count gets no caption label. The totals do get one.
            if (*leyenda)
                dfila->addWidget(new QLabel(QString::fromUtf8(leyenda)));
            auto *l = new QLabel;
            // The accessible names need fromUtf8: read as Latin-1, the \"ó\" of \"Total
            // Retención\" would turn into two wrong characters. The object names are plain ASCII,
            // where both conversions agree.
            nombra(l, QString::fromLatin1(nombre), QString::fromUtf8(persona));
            dfila->addWidget(l);
        }
        // Box 118 sits under the dividend list and is also one of the terms named in the income
        // caption of the \"Otros ingresos\" tab.
        dv->addWidget(c.controlCasilla(118));
        v->addWidget(div, 1);
        SSTab3->addTab(w, QStringLiteral("Dividendos Percibidos"));
    }
}

void PaginaComplementaria::soloLectura()
{
    MkeFecNac->setEnabled(false);
    pintaFondo(MkeFecNac, kGrisClaro);
    // Disabling the frame also disables whatever it contains. The co-owner buttons are disabled
    // again one by one below, so enabling the frame alone would not bring them back.
    fraDoc->setEnabled(false);
    for (const QList<QPushButton *> *arreglo : {&CmdDividendos, &cmdCondominio, &cmdFideicomisos})
        for (QPushButton *b : *arreglo)
            b->setEnabled(false);
}

} // namespace ventanas
