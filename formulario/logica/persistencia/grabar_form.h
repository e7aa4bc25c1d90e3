#pragma once
// The save of the declaration window (the Grabar button and the question of Salir), apart
// from the window: the checks before anything is written, the write itself, the messages
// to show and the state the window is left in. Engine errors (plataforma::ErrorMotor)
// reach the caller with nothing written; the window then reports them and stays open
// with its data.
#include "formulario/logica/ingreso/identificacion.h"
#include "formulario/logica/persistencia/acceso_campos.h"
#include "plataforma/mensajes.h"

#include <QDate>
#include <QList>
#include <functional>

namespace plataforma {
class BaseDatos;
}

namespace formulario {
class ModeloDeclaracion;
struct EstadoPrograma;
}

namespace formulario::persistencia {

struct Aviso {
    QString texto;
    plataforma::Icono icono = plataforma::Icono::Ninguno;
    QString foco;   // design name of the control that takes the focus, "" for none
};

struct PedidoGrabar {
    const ModeloDeclaracion *modelo = nullptr;
    const AccesoCampos *campos = nullptr;
    // Sent view: the order number and its check code as typed.
    QString txtOrden;
    QString txtVerifica;
    // Working declaration: what the identification checks read, and the fixed RUC box.
    DatosIdentificacion identificacion;
    QString TxtNumRuc;
    bool bSalirAlGrabar = false;
    // The whole-declaration validation in its silent mode; true when every rule passes.
    std::function<bool()> valida;
    QDate hoy = QDate::currentDate();
};

struct ResultadoGrabar {
    bool completo = false;   // the save ran to its end (the window's ending applies)
    bool cerrar = false;     // the window closes now
    QList<Aviso> avisos;     // messages to show, in order
};

// Saves the declaration in hand of `estado` (sent view when gbEnviada). At the end of a
// complete save: gsPeriodo "" when the window closes, else giOperacion 2.
ResultadoGrabar GrabarForm(plataforma::BaseDatos &base, EstadoPrograma &estado, const PedidoGrabar &pedido);

inline const QString kOrdenNoValido = QStringLiteral("     El número de orden no es válido");
inline const QString kVerificadorIncorrecto = QStringLiteral("     El dígito Verificador es incorrecto");
inline const QString kOrdenGrabado =
    QStringLiteral("El número de orden y el dígito verificador fueron grabados satisfactoriamente.");
inline const QString kOrdenNoGrabado = QStringLiteral(
    "El número de orden no fue grabado: no se encontró la declaración enviada. Vuelva a abrirla desde la lista de "
    "declaraciones enviadas.");
inline const QString kGrabadaSinInconsistencias =
    QStringLiteral("Toda la información del formulario fue grabada satisfactoriamente.");
inline const QString kGrabadaConInconsistencias =
    QStringLiteral("La información del formulario fue grabada con inconsistencias.\nEn estas condiciones no podrá ser "
                   "enviado a QUIRA.");

} // namespace formulario::persistencia
