#pragma once
// List of the stored declarations to modify or delete, or of the sent ones to delete
// (reads giOperacion and gbHistorico when it loads). "&Salir" is the only way out.
#include "formulario/logica/declaraciones/lista_declaraciones.h"

#include <QDialog>

class QLabel;
class QGroupBox;
class QPushButton;
class QTableWidget;

class frmModFor : public QDialog {
    Q_OBJECT
public:
    explicit frmModFor(QWidget *parent = nullptr);
    ~frmModFor() override;

    QTableWidget *GrdContrib = nullptr;
    QPushButton *cmdOpciones[2] = {};

    // The first button (also a double-click or Enter in the grid): opens or deletes the
    // declaration of the current row.
    void cmdOpciones0();
    // Reads the list again and stands on the row of the same declaration (the first row
    // when it is gone).
    void refresca();

protected:
    // Shows the declaration window on the declaration in hand, modally.
    virtual void abreDeclaracion();
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Form_Load();
    void llenaGrilla(int filaActual);
    const formulario::FilaDeclaracion *filaActual() const;
    void muestraEnBarra();
    void borra(const formulario::FilaDeclaracion &fila);

    QGroupBox *fradecreg_ = nullptr;
    QLabel *Label1_ = nullptr;
    QList<formulario::FilaDeclaracion> filas_;
    bool historico_ = false;
    bool eliminar_ = false;
};
