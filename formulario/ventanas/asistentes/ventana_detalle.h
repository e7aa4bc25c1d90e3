#pragma once
// The detail window of an assistant: Aceptar checks the inputs in their order, saves the
// row and refreshes the list; a new row leaves the window open for the next one, an edited
// row closes it. A refused check, a duplicate or a database error keeps the window open with
// what was typed. Where the window asks before closing ("¿Desea guardar los cambios?"), Yes
// saves and closes only when the save went through. In the sent view nothing can be saved.
//
// Each assistant's window builds its controls, names the input of each field
// (registraCampo) and gives its own entradas(), capturaDatos() and limpiaVariables().
//
// Each one also leaves the screen first thing in its own destructor, not here
// (plataforma/gui/salida_de_pantalla.h).
#include "formulario/logica/asistentes/detalle.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QPushButton;

namespace ventanas::asistentes {

class VentanaLista;

class VentanaDetalle : public QDialog {
    Q_OBJECT
public:
    VentanaDetalle(const QString &nombre, std::unique_ptr<formulario::asistentes::DetalleAsistente> logica,
                   VentanaLista *lista, formulario::asistentes::Registro original, QWidget *parent = nullptr);

    formulario::asistentes::Modo modo() const { return logica_->modo(); }
    bool nuevo() const { return modo() == formulario::asistentes::Modo::Nuevo; }
    QWidget *campo(const QString &nombre) const { return campos_.value(nombre.toLower()); }
    QPushButton *comando(int i) const { return comandos_[i]; }

    // Aceptar: true when the row was saved.
    bool aceptar();
    // Salir: asks first where the window has the question.
    void salir();
    // What refreshes the rows after each save when the window has no list window (a list
    // kept on the declaration window).
    void fijaRefresco(std::function<void()> refresco) { refresco_ = std::move(refresco); }

    // The inputs' texts by field.
    virtual formulario::asistentes::Registro entradas() const = 0;

public slots:
    // Escape and the window system's close do nothing: the commands close the window.
    void reject() override {}

protected:
    void showEvent(QShowEvent *e) override;
    // Call at the end of the instance's constructor: commands, caption, the row of an edit.
    void prepara(const QString &arregloComandos, bool preguntaAlCerrar);
    void registraCampo(const QString &nombre, QWidget *control);
    void marcaModificado() { modificado_ = true; }
    // A database error while saving closes the window (after its message), without the
    // closing question.
    void fijaCierreTrasError(bool si) { cierreTrasError_ = si; }
    // Copies the edited row into the inputs and locks its key.
    virtual void capturaDatos(const formulario::asistentes::Registro &fila) = 0;
    // Clears the inputs for the next row.
    virtual void limpiaVariables() = 0;
    void enfoca(const QString &campo);
    void enfocaTrasDuplicado();

private:
    std::unique_ptr<formulario::asistentes::DetalleAsistente> logica_;
    VentanaLista *lista_;
    formulario::asistentes::Registro original_;
    std::function<void()> refresco_;
    QHash<QString, QWidget *> campos_;
    QPushButton *comandos_[2] = {};
    bool soloLectura_ = false;
    bool preguntaAlCerrar_ = false;
    bool modificado_ = false;
    bool cierreTrasError_ = false;
    bool cerradaPorError_ = false;
};

} // namespace ventanas::asistentes
