#pragma once
// Test fixture: the pages of a printed declaration written into memory, as the report file
// that the preview and the printer read.
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "formulario/logica/impresion/informe.h"

#include <QByteArray>
#include <functional>

namespace prueba {

// Runs `paginas` on a report of `d` written into memory (the declaration's page width, tags
// without page breaks); the bytes written.
QByteArray informeEnMemoria(plataforma::BaseDatos &base, const impresion::DeclaracionImpresa &d,
                            const std::function<void(impresion::Informe &)> &paginas);

} // namespace prueba
