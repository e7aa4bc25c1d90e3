#pragma once
// Opening an assistant from a box of the declaration window: the box's assistant is the one
// the box catalogue names. The assistants that are not there yet open a window with their
// caption and nothing else.
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace formulario {
class ModeloDeclaracion;
}

namespace ventanas::asistentes {

class VentanaLista;

// Shows, modally over `padre`, the assistant of box n; false when the box has none.
bool AbreAsistenteDeCasilla(int n, formulario::ModeloDeclaracion &modelo, QWidget *padre);

// The list window `ventana` ("frmNorma") serving box `casilla` ("539"; empty: the box it
// always serves), not yet shown; nullptr when there is no such assistant. `alEntregar`
// receives the boxes Salir wrote (the breakdown windows copy one of them into their row).
std::unique_ptr<VentanaLista> CreaAsistente(const QString &ventana, const QString &casilla,
                                            formulario::ModeloDeclaracion &modelo, QWidget *padre,
                                            std::function<void(const QHash<int, QString> &)> alEntregar = {});

// The window shown for an assistant that is not built yet: its caption, and Salir.
std::unique_ptr<QDialog> CreaAsistentePendiente(const QString &ventana, int n, QWidget *padre);

} // namespace ventanas::asistentes
