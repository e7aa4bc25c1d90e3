#pragma once
// The list window of an assistant, driven by its description: the grid of the rows, the
// count and the total(s), and the commands Nuevo, Modificar, Eliminar and Salir. Salir
// hands the total back to the boxes of the declaration and is the only way out. In the
// sent view the rows are shown and can be opened, but Nuevo and Eliminar are disabled, and
// Salir closes the window without handing anything back.
#include "formulario/logica/asistentes/detalle.h"
#include "formulario/logica/asistentes/lista.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace formulario {
class ModeloDeclaracion;
}

namespace plataforma {
class GrillaTextos;
}

namespace ventanas::asistentes {

class VentanaDetalle;

class VentanaLista : public QDialog {
    Q_OBJECT
public:
    // Builds the detail window for a new row (fila empty) or for the row given.
    // (A detail window of the framework, or an editor of its own.)
    using FabricaDetalle = std::function<QDialog *(VentanaLista *lista, formulario::asistentes::Modo modo,
                                                   const formulario::asistentes::Registro &fila)>;

    VentanaLista(const QString &nombre, std::unique_ptr<formulario::asistentes::ListaAsistente> logica,
                 FabricaDetalle fabrica, formulario::ModeloDeclaracion *modelo, bool soloLectura,
                 QWidget *parent = nullptr);
    ~VentanaLista() override;

    formulario::asistentes::ListaAsistente &logica() { return *logica_; }
    bool soloLectura() const { return soloLectura_; }

    // Rebinds the grid to the rows and refreshes the count and the totals; the grid stands
    // on its first row.
    void Get_RET();
    // The commands: 0 Nuevo, 1 Modificar, 2 Eliminar, 3 Salir.
    void CmdITF_Click(int indice);

    // Called after Salir wrote the boxes, with the texts written (further targets).
    std::function<void(const QHash<int, QString> &)> alEntregar;

    plataforma::GrillaTextos *Grid_ITF() const { return grid_; }
    QPushButton *CmdITF(int i) const { return comandos_[i]; }
    QLabel *LblCtd_ITF() const { return cuenta_; }
    QLabel *lblTotal_ITF() const { return total_; }
    QLabel *lblNum() const { return numero_; }
    int filaActual() const;
    const formulario::asistentes::FilasLista &filas() const { return filas_; }

public slots:
    // Escape and the window system's close do nothing: Salir is the way out.
    void reject() override {}

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The command's own work, without the hand-back of the total.
    void ejecutaComando(int indice);
    void abreDetalle(formulario::asistentes::Modo modo);
    // The window as wide as the columns need; `ajustaColumnas` fits them to their texts first.
    void ajustaAncho(bool ajustaColumnas);
    void entregaTrasComando();
    void elimina();
    void salir();

    std::unique_ptr<formulario::asistentes::ListaAsistente> logica_;
    FabricaDetalle fabrica_;
    formulario::ModeloDeclaracion *modelo_;
    bool soloLectura_;
    // The total of the rows could not be worked out (a sum beyond the largest amount):
    // nothing is handed to the boxes until it can.
    bool sinTotal_ = false;
    formulario::asistentes::FilasLista filas_;
    int anchoColumnas_ = 0;   // what the fitted columns need, frame and scroll bar included
    QGroupBox *marco_ = nullptr;
    plataforma::GrillaTextos *grid_ = nullptr;
    QLabel *cuenta_ = nullptr;
    QLabel *rotuloTotal_ = nullptr;
    QLabel *total_ = nullptr;
    QLabel *rotuloTotal2_ = nullptr;
    QLabel *total2_ = nullptr;
    QLabel *nota_ = nullptr;
    QLabel *numero_ = nullptr;
    QPushButton *comandos_[4] = {};
};

} // namespace ventanas::asistentes
