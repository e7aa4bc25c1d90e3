/*
 * Builds a page with an inner tab widget: patrimonial boxes split over two frames, a list of
 * foreign investments, a list of trusts, and a tab of box parts. ControlesDeclaracion makes the
 * questions, frames, box rows and lists, and the page arranges them; each question is tied to its
 * answer by a pointer to a member of OpcionesDeclaracion. The constructor also collects the list
 * buttons in two members, which soloLectura later walks to disable them, so it relies on those
 * members being filled.
 */
#include "formulario/ventanas/declaracion/pagina_adicional.h"
#include "formulario/ventanas/declaracion/controles_declaracion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formulario;

namespace ventanas {

namespace {

const QStringList kBotonesLista{QStringLiteral("&Nuevo"), QStringLiteral("&Modificar"), QStringLiteral("&Eliminar")};

// Both ends are included: rango(840, 846) gives seven numbers, 840 to 846. When desde is greater
// than hasta the list comes back empty.
QList<int> rango(int desde, int hasta)
{
    QList<int> l;
    for (int n = desde; n <= hasta; ++n)
        l.append(n);
    return l;
}

// The numbers keep the order of the catalogue, so that order decides the order of the rows. A box
// entered in the catalogue with this container appears on the page without a change here.
QList<int> delContenedor(Contenedor c)
{
    QList<int> l;
    for (const Casilla &k : Catalogo())
        if (k.contenedor == c)
            l.append(k.numero);
    return l;
}

// A page with the "No"/"Si" question and the framed list it opens.
QWidget *paginaLista(ControlesDeclaracion &c, const QString &opciones, const QString &textoPregunta,
                     Opcion OpcionesDeclaracion::*respuesta, const QString &nombreMarco, const QString &titulo,
                     const QString &grilla, const QString &botones, QList<QPushButton *> *destino)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->addWidget(c.pregunta(opciones, textoPregunta, {{0, QStringLiteral("No")}, {1, QStringLiteral("Si")}}, respuesta));
    QGroupBox *g = c.marco(nombreMarco, titulo);
    // The 0 is the index of the first button within its control array. The trust list of the
    // complementary page uses the same array name from index 3, so the two sets must not overlap.
    QHBoxLayout *fila = c.lista(new QVBoxLayout(g), grilla, botones, 0, kBotonesLista, destino);
    // The grid name decides the extra labels, so renaming the grid at the call would silently drop
    // them. They are created without text.
    if (grilla == QLatin1String("Grid_Extranjero")) {
        // Count and balance of the list.
        for (const auto &[nombre, persona] : {std::pair{"LblCtd_Extranjeros", "Cantidad de inversiones"},
                                              std::pair{"lblTotal_Extranjero", "Total saldo de las inversiones"}}) {
            auto *l = new QLabel;
            nombra(l, QString::fromLatin1(nombre), QString::fromUtf8(persona));
            fila->addWidget(l);
        }
    }
    v->addWidget(g, 1);
    // The page has no parent yet; addTab gives it one and with it an owner.
    return w;
}

} // namespace

PaginaAdicional::PaginaAdicional(ControlesDeclaracion &c, QWidget *parent) : QWidget(parent)
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    SSTab5 = new QTabWidget;
    nombra(SSTab5, QStringLiteral("SSTab5"), QStringLiteral("Información adicional"));
    raiz->addWidget(SSTab5);

    // Patrimony.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->addWidget(c.pregunta(QStringLiteral("OptGeneral"), QStringLiteral("¿Tiene información general que declarar?"),
                                {{0, QStringLiteral("No")}, {1, QStringLiteral("Si")}}, &OpcionesDeclaracion::OptGeneral));
        auto *fila = new QHBoxLayout;
        QGroupBox *p1 = c.marco(QStringLiteral("fraPatrimonial1"), QString());
        c.agregaFilas(p1, rango(840, 846));
        QGroupBox *p2 = c.marco(QStringLiteral("fraPatrimonial2"), QString());
        c.agregaFilas(p2, rango(847, 853));
        // The second frame starts hidden to agree with the scroll bar, whose first position is 1.
        // The frame is hidden explicitly, so it stays hidden when the tab itself is shown.
        p2->setVisible(false);
        fila->addWidget(p1, 1);
        fila->addWidget(p2, 1);
        auto *VScroll = new QScrollBar(Qt::Vertical);
        nombra(VScroll, QStringLiteral("VScroll_Patrimonial"), QStringLiteral("Información patrimonial"));
        // Setting the range moves the bar from its default 0 to 1. This happens before the
        // connection, so the handler is not called while the page is being built.
        VScroll->setRange(1, 2);
        connect(VScroll, &QScrollBar::valueChanged, this, [p1, p2](int v) {
            // Position 1 shows boxes 840 to 846 and position 2 shows 847 to 853, so one frame is
            // visible at a time. Another value would leave both as they are.
            if (v == 1 || v == 2) {
                p1->setVisible(v == 1);
                p2->setVisible(v == 2);
            }
        });
        fila->addWidget(VScroll);
        v->addLayout(fila);
        TxtTotal = new QLineEdit;
        nombra(TxtTotal, QStringLiteral("TxtTotal"), QStringLiteral("Total"));
        TxtTotal->setReadOnly(true);
        TxtTotal->setAlignment(Qt::AlignRight);
        auto *total = new QHBoxLayout;
        total->addWidget(new QLabel(QStringLiteral("Total :")));
        total->addWidget(TxtTotal);
        v->addLayout(total);
        SSTab5->addTab(w, QStringLiteral("Información general"));
    }
    SSTab5->addTab(paginaLista(c, QStringLiteral("OptExtranjero"),
                               QStringLiteral("¿Tiene inversión en el extranjero que declarar?"),
                               &OpcionesDeclaracion::OptExtranjero, QStringLiteral("fraExtranjero"),
                               QStringLiteral("Información de las inversiones realizadas en el extranjero"),
                               QStringLiteral("Grid_Extranjero"), QStringLiteral("CmdExtranjero"), &CmdExtranjero),
                   QStringLiteral("Inversiones en el extranjero"));
    // Older trust list.
    SSTab5->addTab(paginaLista(c, QStringLiteral("OptFideicomiso"),
                               QStringLiteral("¿Tiene inversión en Fideicomiso que  declarar?"),
                               &OpcionesDeclaracion::OptFideicomiso, QStringLiteral("fraFideicomisos"),
                               QStringLiteral("Inversiones en Fideicomisos en el Sistema Financiero Nacional y/o "
                                              "Sociedades Titulizadoras"),
                               QStringLiteral("Grid_Fideicomisos"), QStringLiteral("cmdFideicomisos"),
                               &cmdFideicomisos),
                   QStringLiteral("Fideicomisos"));
    // Parts of the boxes that break into parts: kept, never shown.
    {
        auto *w = new QWidget;
        c.agregaFilas(w, delContenedor(Contenedor::Partes));
        SSTab5->addTab(w, QStringLiteral("Partes"));
    }
}

void PaginaAdicional::soloLectura()
{
    // The loop goes over pointers so that the button lists are not copied. Only the buttons are
    // disabled here: the questions, the boxes and the scroll bar between the two frames are left
    // alone.
    for (const QList<QPushButton *> *arreglo : {&CmdExtranjero, &cmdFideicomisos})
        for (QPushButton *b : *arreglo)
            b->setEnabled(false);
}

} // namespace ventanas
