#pragma once
// The values outside the boxes as the declaration object holds them, for the save and
// the opening (option answers as the index of the chosen button, "" for none).
#include "formulario/logica/declaracion/declaracion.h"
#include "formulario/logica/persistencia/acceso_campos.h"

namespace formulario::persistencia {

class CamposDeDeclaracion : public AccesoCampos {
public:
    explicit CamposDeDeclaracion(Declaracion &declaracion) : declaracion_(declaracion) {}
    QString lee(Campo campo) const override;
    void escribe(Campo campo, const QString &valor) override;

private:
    Declaracion &declaracion_;
};

// The same over data that are only read (the declaration as it stands).
class CamposDeDatos : public AccesoCampos {
public:
    explicit CamposDeDatos(const DatosDeclaracion &datos) : datos_(datos) {}
    QString lee(Campo campo) const override;
    void escribe(Campo, const QString &) override {}

private:
    const DatosDeclaracion &datos_;
};

} // namespace formulario::persistencia
