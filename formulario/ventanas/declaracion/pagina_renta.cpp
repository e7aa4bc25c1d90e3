/*
 * Builds the inner tabs of the income page, handing each tab's list of box numbers to the shared
 * controls object, which adds the rows. The order in a list is the order passed on for that tab.
 * The object holds no income data itself.
 */
#include "formulario/ventanas/declaracion/pagina_renta.h"
#include "formulario/ventanas/declaracion/controles_declaracion.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ventanas {

PaginaRenta::PaginaRenta(ControlesDeclaracion &c, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    SSTab2 = new QTabWidget;
    nombra(SSTab2, QStringLiteral("SSTab2"), QStringLiteral("Determinación de la renta imponible"));
    SSTab2->setUsesScrollButtons(false);
    SSTab2->setElideMode(Qt::ElideNone);
    v->addWidget(SSTab2);

    auto pagina = [&c](const QList<int> &casillas) {
        auto *w = new QWidget;
        c.agregaFilas(w, casillas);
        auto *g = qobject_cast<QGridLayout *>(w->layout());
        // The stretch goes to the empty row after the last one, so spare height gathers at the
        // bottom instead of spreading the boxes apart.
        g->setRowStretch(g->rowCount(), 1);
        return w;
    };
    SSTab2->addTab(pagina({100, 102, 501, 502, 503}), QStringLiteral("Primera categoría"));
    SSTab2->addTab(pagina({520, 106, 105, 504, 505, 506}), QStringLiteral("Segunda categoría"));
    auto *cuarta = new QWidget;
    // The caption of box 507 tells the cap of the deduction.
    c.agregaFilas(cuarta, {107, 507, 508, 108, 110, 509, 111, 510, 511, 512});
    // Asked for after agregaFilas has received box 507; the label is kept so that its caption can
    // be reached from outside.
    lblVentas4 = c.rotulo(507);
    lblVentas4->setObjectName(QStringLiteral("lblVentas_4"));
    auto *g = qobject_cast<QGridLayout *>(cuarta->layout());
    g->setRowStretch(g->rowCount(), 1);
    SSTab2->addTab(cuarta, QStringLiteral("Cuarta y Quinta categoría"));
    SSTab2->addTab(pagina({113, 522, 519, 514, 114, 523, 513, 116, 115, 528, 117, 515}),
                   QStringLiteral("Renta imponible"));
}

} // namespace ventanas
