/*
 * Binds a report writer to a memory buffer, lets the caller's function write pages through it and
 * returns the bytes; the report is a local, so `paginas` must not keep a reference to it.
 */
#include "tests/apoyo/informe_prueba.h"

#include "common/escritor_reporte.h"

#include <QBuffer>

namespace prueba {

QByteArray informeEnMemoria(plataforma::BaseDatos &base, const impresion::DeclaracionImpresa &d,
                            const std::function<void(impresion::Informe &)> &paginas)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    comun::EscritorReporte w;
    w.giAncho = 104;
    w.etiquetasSinSalto = true;
    w.abrir(&buffer);
    impresion::Informe informe(w, d, base);
    paginas(informe);
    return bytes;
}

} // namespace prueba
