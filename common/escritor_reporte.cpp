#include "common/escritor_reporte.h"
#include "common/archivo_reporte.h"
#include "common/error_ejecucion.h"
#include "common/verificaciones.h"
#include "plataforma/cp1252.h"

#include <algorithm>


namespace comun {

void escribeLineaArchivo(QIODevice &destino, const QString &linea)
{
    QByteArray bytes = plataforma::aCp1252(linea);
    bytes += kFinLinea;
    if (destino.write(bytes) != bytes.size())
        throw ErrorEjecucion(kErrorEntradaSalida, destino.errorString());
}

void escribeLineaLlana(QIODevice &destino, const QString &linea)
{
    const QString limpia = textoSinControles(linea);
    const bool enBlanco = std::all_of(limpia.begin(), limpia.end(), [](QChar c) { return c == QLatin1Char(' '); });
    escribeLineaArchivo(destino, enBlanco ? QStringLiteral(" ") : limpia);
}

void EscritorReporte::escribe(const QString &linea)
{
    if (!destino_)
        throw ErrorEjecucion(52, QStringLiteral("no hay archivo de reporte abierto"));
    escribeLineaArchivo(*destino_, linea);
}

void EscritorReporte::EscribeLinea(const QString &texto)
{
    QString linea;
    if (texto.startsWith(QLatin1String("<!"))) {
        if (giHojaLinea > 1)
            return;
        if (etiquetasSinSalto) {
            escribe(texto);
            return;
        }
        linea = texto;
    } else {
        const QString y = AvanzaPos(giPosY, 175);
        linea = lineaPos(10, y.toInt(), texto, false, 8, giHojaLinea - 1);
    }
    escribe(linea);
    ++giLinea;
    if (giLinea >= lineasPorHoja()) {
        giLinea = 0;
        ++giHojaLinea;
        escribe(kNuevaHoja);
    }
}

void EscritorReporte::EscribePos(int x, int y, const QString &texto, bool negrita, int tamano, int pagina)
{
    if (texto == kNuevaHoja) {
        escribe(kNuevaHoja);
        return;
    }
    if (texto.startsWith(QLatin1String("<!"))) {
        if (giHojaLinea <= 1)
            escribe(texto);
        return;
    }
    escribe(lineaPos(x, y, texto, negrita, tamano, pagina));
}

void EscritorReporte::EscribeCuadro(int x1, int y1, int x2, int y2, int pagina)
{
    escribe(lineaCuadro(x1, y1, x2, y2, pagina));
}

} // namespace comun
