#include "formulario/logica/declaracion/declaracion.h"

namespace formulario {

Declaracion::Declaracion(QObject *parent) : QObject(parent), casillas_(new ModeloDeclaracion(this))
{
    // The amount to pay follows box 180 on every recalculation, even when the amount was
    // written meanwhile by other means.
    connect(casillas_, &ModeloDeclaracion::importeAPagarCambiado, this, [this](const QString &importe) {
        datos_.pago.importe = importe;
        emit datosCambiados();
    });
}

void Declaracion::modifica(const std::function<void(DatosDeclaracion &)> &cambio)
{
    DatosDeclaracion nuevos = datos_;
    cambio(nuevos);
    if (nuevos == datos_)
        return;
    datos_ = std::move(nuevos);
    if (!casillas_->cargando())
        casillas_->bModificado = true;
    emit datosCambiados();
}

void Declaracion::fija(const DatosDeclaracion &datos)
{
    if (datos == datos_)
        return;
    datos_ = datos;
    emit datosCambiados();
}

} // namespace formulario
