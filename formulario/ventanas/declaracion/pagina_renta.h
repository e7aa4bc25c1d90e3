#pragma once
// Page "Determinación de la renta" of the declaration window: the income boxes by category
// and the taxable income, on the inner tabs SSTab2.
#include <QWidget>

class QLabel;
class QTabWidget;

namespace ventanas {

class ControlesDeclaracion;

class PaginaRenta : public QWidget {
    Q_OBJECT
public:
    explicit PaginaRenta(ControlesDeclaracion &controles, QWidget *parent = nullptr);

    QTabWidget *SSTab2 = nullptr;
    QLabel *lblVentas4 = nullptr;   // the caption of the fourth-category deduction and its cap
};

} // namespace ventanas
