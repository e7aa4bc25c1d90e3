#pragma once
// Page "Información complementaria" of the declaration window (inner tabs SSTab3): other
// income and dividends, rent paid, fourth-category payers, the Amazon region, declarant and
// spouse, co-owners and trusts.
#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ventanas {

class ControlesDeclaracion;

class PaginaComplementaria : public QWidget {
    Q_OBJECT
public:
    explicit PaginaComplementaria(ControlesDeclaracion &controles, QWidget *parent = nullptr);

    void soloLectura();

    QTabWidget *SSTab3 = nullptr;
    QGroupBox *fraAmazonia = nullptr;
    QGroupBox *FraLegal = nullptr;
    QGroupBox *fraDoc = nullptr;
    QLineEdit *MkeFecNac = nullptr;
    QLabel *lblNumSum = nullptr;
    QLabel *LblTotalFid = nullptr;
    QList<QPushButton *> CmdDividendos;
    QList<QPushButton *> cmdCondominio;
    QList<QPushButton *> cmdFideicomisos;   // elements 3 to 5 of the array
};

} // namespace ventanas
