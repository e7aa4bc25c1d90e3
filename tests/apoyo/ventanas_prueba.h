#pragma once
// Test fixture: driving modal windows as a user does, and reading back the boxes shown.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QDialog;

namespace prueba {

// The child of `ventana` with this object name (nullptr when there is none).
template <class T = QWidget>
T *hijo(QWidget *ventana, const QString &nombre)
{
    return ventana->findChild<T *>(nombre);
}

// Runs `accion` on the modal window that the next step opens. A failed step does not leave
// the modal window waiting: whatever is still open afterwards is closed.
void alAbrirse(std::function<void(QDialog *)> accion);

// Lets an act a screen reader asked for run: the program runs it right after the screen
// reader's call has returned.
void trasElLector();

// Every box shown since the last clean-up of the message service, as "title: text".
QStringList textosMostrados();

// Gives `w` the focus and types `texto` into it.
void escribe(QWidget *w, const QString &texto);

// Brings to the front the tabs that hold `w`, as a user does before using it.
void alFrente(QWidget *w);

// In the open database: the user ANA, who sees every taxpayer, with the taxpayers `valores`
// (rows of TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1 of
// CONT), about to begin a new declaration.
void nuevaDeclaracionDeAna(const QString &valores);

// Opens the list of a combo box with the keyboard (F4) and takes its first item.
void eligePrimero(QComboBox *combo);

// Opens, as the user does, the sent declaration `correl` of the taxpayer `ruc`: the main
// window's menu "Registrar número de orden", a click on its row of the list, a click on
// Registrar. Runs `accion` on the declaration window while it is open, then closes it and
// the list. The user (comun::estado().gsUsuario) must see the taxpayer.
void conEnviadaAbierta(const QString &ruc, const QString &correl, const std::function<void(QDialog *)> &accion);

} // namespace prueba
