#pragma once
// The window that breaks one box into its parts, built from its description: one row per
// sub-box, the running total, Aceptar and Cancelar. The norm row opens the legal-norm list of
// its box and shows the box as the list left it.
#include "formulario/logica/asistentes/desgloses/desglose.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ventanas::asistentes {

class VentanaDesglose : public QDialog {
    Q_OBJECT
public:
    VentanaDesglose(formulario::asistentes::DescripcionDesglose d, formulario::ModeloDeclaracion &modelo,
                    QWidget *parent = nullptr);
    ~VentanaDesglose() override { plataforma::saleDePantalla(this); }

    QLineEdit *fila(int i) const { return filas_.value(i); }
    QLineEdit *total() const { return total_; }
    QPushButton *aceptar() const { return aceptar_; }
    formulario::asistentes::Desglose &logica() { return logica_; }

    // Opens the legal-norm list of the norm row's box (a double-click, Enter or a digit).
    void abreNorma(bool porTecla);
    // Where the norm list is opened (the window's tests put another one in place).
    std::function<void(const QString &casilla, const std::function<void(const QHash<int, QString> &)> &)> muestraNorma;

public slots:
    // Escape and the window system's close do nothing: Aceptar and Cancelar close the window.
    void reject() override {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QStringList textos() const;
    void recalcula();
    void alAceptar();
    void alCancelar();

    formulario::ModeloDeclaracion &modelo_;
    formulario::asistentes::Desglose logica_;
    QList<QLineEdit *> filas_;
    QLineEdit *total_ = nullptr;
    QPushButton *aceptar_ = nullptr;
    QPushButton *cancelar_ = nullptr;
    bool normaAbierta_ = false;
};

// Shows the breakdown window `ventana` over `padre`; false when there is none of that name.
bool AbreDesglose(const QString &ventana, formulario::ModeloDeclaracion &modelo, QWidget *padre);

} // namespace ventanas::asistentes
