#pragma once
// The fifth page of the declaration window, never shown (inner tabs SSTab5): patrimonial
// information, foreign investments, the older trust list, and the hidden parts of the
// boxes that break into parts.
#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ventanas {

class ControlesDeclaracion;

class PaginaAdicional : public QWidget {
    Q_OBJECT
public:
    explicit PaginaAdicional(ControlesDeclaracion &controles, QWidget *parent = nullptr);

    void soloLectura();

    QTabWidget *SSTab5 = nullptr;
    QLineEdit *TxtTotal = nullptr;
    QList<QPushButton *> CmdExtranjero;
    QList<QPushButton *> cmdFideicomisos;   // elements 0 to 2 of the array
};

} // namespace ventanas
