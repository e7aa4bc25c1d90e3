/*
 * Turns report lines into Windows-1252 bytes ending in CR LF and sends them to an open device or
 * to a growing memory block. The destination must be set before the first line. Positioned texts
 * and rectangles are laid out through escribeCompuesta, tags and page breaks go through escribe.
 * Sequential lines and tags share one line counter, which writes the page break once the page is
 * full.
 */
#include "common/escritor_reporte.h"
#include "common/archivo_reporte.h"
#include "common/error_ejecucion.h"
#include "common/verificaciones.h"
#include "plataforma/cp1252.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>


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
    // Tested after the cleaning, so a lone tab also becomes one blank; all_of is true for an empty
    // text, which covers the empty line.
    const bool enBlanco = std::all_of(limpia.begin(), limpia.end(), [](QChar c) { return c == QLatin1Char(' '); });
    escribeLineaArchivo(destino, enBlanco ? QStringLiteral(" ") : limpia);
}

void EscritorReporte::escribe(const QString &linea)
{
    QByteArray bytes = plataforma::aCp1252(linea);
    bytes += kFinLinea;
    // The end of line added above only provides room: the length leaves it out and escribeLinea
    // writes its own there.
    escribeLinea(bytes.data(), bytes.size() - kFinLinea.size());
}

// Does not advance usados_; the caller does so after writing. The pointer holds until the next
// call, as resize may move the block. A first request of 300 bytes on an empty block allocates
// 65536.
char *EscritorReporte::espacioEnMemoria(qsizetype bytes)
{
    // The block grows in large steps and is cut to what was written at the end.
    if (memoria_->size() - usados_ < bytes)
        memoria_->resize(std::max({usados_ + bytes, 2 * memoria_->size(), qsizetype(1) << 16}));
    return memoria_->data() + usados_;
}

void EscritorReporte::cierraMemoria()
{
    // The caller's block must still exist here, also when the destructor makes the call.
    if (memoria_)
        memoria_->resize(usados_);
    memoria_ = nullptr;
}

void EscritorReporte::escribeLinea(char *linea, qsizetype bytes)
{
    linea[bytes++] = '\r';
    linea[bytes++] = '\n';
    if (memoria_) {
        std::memcpy(espacioEnMemoria(bytes), linea, std::size_t(bytes));
        usados_ += bytes;
        return;
    }
    if (!destino_)
        throw ErrorEjecucion(52, QStringLiteral("no hay archivo de reporte abierto"));
    if (destino_->write(linea, bytes) != bytes)
        throw ErrorEjecucion(kErrorEntradaSalida, destino_->errorString());
}

template <typename Compone>
void EscritorReporte::escribeCompuesta(qsizetype maximo, Compone compone)
{
    if (memoria_) {
        // `maximo` is only an upper bound; usados_ grows by the bytes really laid out.
        char *inicio = espacioEnMemoria(maximo);
        char *fin = compone(inicio);
        *fin++ = '\r';
        *fin++ = '\n';
        usados_ += fin - inicio;
        return;
    }
    QVarLengthArray<char, 256> linea(maximo);
    escribeLinea(linea.data(), compone(linea.data()) - linea.data());
}

void EscritorReporte::escribePos(int x, int y, const QString &texto, bool negrita, int tamano, int pagina)
{
    escribeCompuesta(kRegistroMaximo + texto.size(), [&](char *d) {
        return escribeLineaPos(d, x, y, texto, negrita, tamano, pagina);
    });
}

void EscritorReporte::EscribeLinea(const QString &texto)
{
    escribePos(10, AvanzaPos(giPosY, 175).toInt(), texto, false, 8, giHojaLinea - 1);
    cuentaLinea();
}

void EscritorReporte::EscribeEtiqueta(const QString &etiqueta)
{
    if (giHojaLinea > 1)
        return;
    escribe(etiqueta);
    if (!etiquetasSinSalto)
        cuentaLinea();
}

void EscritorReporte::cuentaLinea()
{
    ++giLinea;
    // With limits 85/83 and giAncho 80, the 85th line resets giLinea to 0, moves giHojaLinea from
    // 1 to 2 and writes the break; from then on EscribeEtiqueta writes nothing.
    if (giLinea >= lineasPorHoja()) {
        giLinea = 0;
        ++giHojaLinea;
        escribe(kNuevaHoja);
    }
}

void EscritorReporte::EscribeNuevaHoja() { escribe(kNuevaHoja); }

void EscritorReporte::EscribePos(int x, int y, const QString &texto, bool negrita, int tamano, int pagina)
{
    escribePos(x, y, texto, negrita, tamano, pagina);
}

bool EscritorReporte::EscribePosAscii(int x, int y, QByteArrayView texto, int ancho, bool negrita, int tamano,
                                      int pagina)
{
    // Bytes above 0x7F fail whether char is signed (negative) or unsigned.
    for (const char c : texto)
        if (c < 0x20 || c > 0x7E)
            return false;
    // A negative `ancho` must not shrink the room reserved for the record.
    escribeCompuesta(kRegistroMaximo + std::max(ancho, 0), [&](char *d) {
        return escribeLineaPosAscii(d, x, y, texto, ancho, negrita, tamano, pagina);
    });
    return true;
}

void EscritorReporte::EscribeCuadro(int x1, int y1, int x2, int y2, int pagina)
{
    escribeCompuesta(kRegistroMaximo, [&](char *d) { return escribeLineaCuadro(d, x1, y1, x2, y2, pagina); });
}

} // namespace comun
