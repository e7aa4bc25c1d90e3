#pragma once
// Page "Información complementaria" of the declaration window (inner tabs SSTab3): declarant,
// legal representative and spouse; other income and the Amazon region; rents paid and
// co-owners; trusts; dividends. The fourth-category payers are kept but never shown.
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
