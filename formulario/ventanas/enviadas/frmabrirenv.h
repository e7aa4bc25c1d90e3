#pragma once
// List of the sent declarations. Register mode (gbRecuperar False): "&Registrar" opens the
// chosen sending in the declaration window, where its order number and check code are
// typed and saved. Recover mode (gbRecuperar True): "Recuperar" opens the recovery window
// on the chosen sending, "&Visualizar" shows it read-only in the declaration window.
#include "formulario/logica/enviadas/lista_envios.h"
#include "plataforma/gui/salida_de_pantalla.h"

#include <QDialog>
#include <QList>
#include <exception>

class QLabel;
class QPushButton;
class QTableWidget;

class frmAbrirEnv : public QDialog {
    Q_OBJECT
public:
    explicit frmAbrirEnv(QWidget *parent = nullptr);
    ~frmAbrirEnv() override { plataforma::saleDePantalla(this); }

    QTableWidget *grdContrib;
    // 0 "&Registrar" or "Recuperar", 1 "&Salir", 2 "&Visualizar" (recover mode only).
    QPushButton *CmdOpciones[3] = {};

    void CmdOpciones_Click(int indice);
    // The sending of the current row, nullptr when the list is empty.
    const formulario::enviadas::FilaEnvio *filaActual() const;
    const QList<formulario::enviadas::FilaEnvio> &filas() const { return filas_; }

protected:
    bool event(QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // Reads the list again and stands on the row at `posicion` (the first when out of range).
    void leeLista(int posicion);
    void leeFilas(int posicion);
    void ajustaColumnas();
    void filaCambiada();
    // The declaration in hand and the modes from the current row.
    void tomaFila(const formulario::enviadas::FilaEnvio &fila);
    void abreDeclaracion();
    void abreRecuperacion();
    // The box of an error while a button runs or the list is read again.
    void muestraError(const std::exception &error);

    bool recuperar_ = false;
    bool ocupado_ = false;   // a window is open over the list, or the list is being read
    bool trasError_ = false; // the last reading on activation failed
    QLabel *Label1_;
    QList<formulario::enviadas::FilaEnvio> filas_;
};
