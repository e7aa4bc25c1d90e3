#pragma once
// One declaration in hand: its numbered boxes (ModeloDeclaracion) and everything else it
// holds (DatosDeclaracion). Whoever changes the data goes through modifica(), so that the
// window that shows them follows and the declaration counts as modified.
#include "formulario/logica/declaracion/datos_declaracion.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"

#include <QObject>
#include <functional>

namespace formulario {

class Declaracion : public QObject {
    Q_OBJECT
public:
    explicit Declaracion(QObject *parent = nullptr);

    ModeloDeclaracion &casillas() { return *casillas_; }
    const ModeloDeclaracion &casillas() const { return *casillas_; }

    const DatosDeclaracion &datos() const { return datos_; }
    // Applies `cambio` to the data; when they differ afterwards, marks the declaration as
    // modified (unless it is loading) and signals datosCambiados.
    void modifica(const std::function<void(DatosDeclaracion &)> &cambio);
    // Replaces every datum at once (opening a declaration); not a modification.
    void fija(const DatosDeclaracion &datos);

signals:
    void datosCambiados();

private:
    ModeloDeclaracion *casillas_;
    DatosDeclaracion datos_;
};

} // namespace formulario
