#pragma once
// Print window: lists the stored declarations (or the sent ones, per gbHistorico), lets
// the user choose the declaration pages, the annexes or both, writes the report file and
// either shows it through the page-range dialog or prints it whole.
#include "formulario/logica/impresion/informe_declaracion.h"
#include "formulario/logica/impresion/seleccion_impresion.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmImprimir : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimir(QWidget *parent = nullptr);
    ~frmImprimir() override { plataforma::saleDePantalla(this); }

    QTableWidget *grdContrib;
    QRadioButton *OptImp_5;   // Declaración
    QRadioButton *OptImp_4;   // Anexo
    QRadioButton *OptImp_3;   // Declaración y anexo
    std::array<QCheckBox *, 9> chkanexos863{};   // elements 1 to 8
    QPushButton *CmdImprimir_0;   // &Preliminar
    QPushButton *CmdImprimir_1;   // &Imprimir
    QPushButton *CmdImprimir_2;   // &Salir

    // Writes the report of the current row. The file name (within the report folder) and
    // its page count, or "" when nothing may be shown or printed (the user has been told).
    QString escribeReporte(int *paginas);
    void preliminar();
    void imprimir();

    // The page-range dialog, made for each preview (tests look at it while it is open).
    static inline QDialog *dialogoRango = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargaLista();
    void opcionElegida();
    void filaElegida(int fila);
    impresion::OpcionesInforme opciones() const;

    bool historico_ = false;
    QList<impresion::FilaDeclaracion> filas_;
};
