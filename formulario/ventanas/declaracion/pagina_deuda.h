#pragma once
// Page "Determinación de la deuda" of the declaration window: the three debt frames, paged
// by the scroll bar hsDeuda, and the payment data under the balance.
#include <QWidget>

class QGroupBox;
class QScrollBar;

namespace plataforma {
class FormaDePagoKRM;
}

namespace ventanas {

class ControlesDeclaracion;

class PaginaDeuda : public QWidget {
    Q_OBJECT
public:
    explicit PaginaDeuda(ControlesDeclaracion &controles, QWidget *parent = nullptr);

    // Places the three debt frames for the position a of the scroll bar hsDeuda
    // (1: the two credit frames, 2: the balance frame; any other value changes nothing).
    void Arregla(int a, int b, int c);
    void soloLectura();

    QGroupBox *fraDeuda[4] = {};
    QScrollBar *hsDeuda = nullptr;
    plataforma::FormaDePagoKRM *FormaDePagoKRM1 = nullptr;

protected:
    // The wheel and Page Up / Page Down move the scroll bar from anywhere on the page;
    // Tab and Shift+Tab go on between the credits and the balance.
    void wheelEvent(QWheelEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool focusNextPrevChild(bool siguiente) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

} // namespace ventanas
