/*
 * Lays out the list of inconsistencies as texts with fixed places in twips, then paints that
 * layout on a paged device. DisponeListado decides pages, rows and the frame without touching a
 * device; ImprimeListado scales those places to pixels and draws them. Painting only moves forward
 * through the pages, so the texts must come in page order and the frame must not lie on a page
 * before that of the last text.
 */
#include "formulario/logica/validacion/listado_impreso.h"

#include "common/estado_comun.h"
#include "formulario/logica/impresion/informe_declaracion.h"
#include "formulario/logica/impresion/pintor_reporte.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace formulario::validacion {

namespace {
constexpr int kX = 400;
constexpr int kPrimeraFila = 1000;
constexpr int kAltoFila = 270;
constexpr int kFilasPorPagina = 40;
constexpr int kLargoMaximo = 90;
} // namespace

ListadoImpreso DisponeListado(const QStringList &lineas, const QString &fecha, const QString &hora)
{
    ListadoImpreso l;
    auto imprime = [&l](int pagina, int x, int y, const QString &texto, bool negrita) {
        l.textos.append({pagina, x, y, texto, negrita, 8});
    };
    imprime(0, 400, 30, QStringLiteral("QUIRA"), true);
    imprime(0, 400, 300, fecha, true);
    imprime(0, 9000, 300, QStringLiteral("PAG. 1 "), true);
    imprime(0, 4000, 300, QStringLiteral("INCONSISTENCIAS DETECTADAS "), true);
    imprime(0, 400, 570, hora, true);
    imprime(0, 3000, 570, QStringLiteral("0794 ") + comun::Velumbra + QStringLiteral(" - v 1.0"), true);

    int pagina = 0;
    int r = 0;
    int n = 0;
    // Top of a row counted from 0: row 0 lies at 1000 and row 39 at 39 * 270 + 1000 = 11530.
    auto y = [](int fila) { return fila * kAltoFila + kPrimeraFila; };
    for (const QString &s : lineas) {
        ++n;
        ++r;
        const int largo = static_cast<int>(s.trimmed().size());
        if (largo <= kLargoMaximo) {
            imprime(pagina, kX, y(r - 1), QString::number(n) + QStringLiteral(". ") + s, false);
        } else {
            // The first row takes 89 characters and the hyphen, 90 in all; a line of 100
            // characters without outer blanks leaves its last 11 for the second row.
            imprime(pagina, kX, y(r - 1), QString::number(n) + QStringLiteral(". ") + s.left(kLargoMaximo - 1) + QLatin1Char('-'),
                    false);
            imprime(pagina, kX, y(r), QStringLiteral("    ") + s.mid(kLargoMaximo - 1, largo - (kLargoMaximo - 1)), false);
            ++r;
        }
        // A cut line that starts on the 40th row takes r from 39 to 41, hence >= and not an
        // equality. Both of its rows stay on the page, the second at 11800.
        if (r >= kFilasPorPagina) {
            ++pagina;
            r = 0;
        }
    }
    ++r;
    imprime(pagina, 500, y(r - 1), QStringLiteral(" Inconsistencias Detectadas : ") + QString::number(n), false);
    // The bottom edge is one row below the top of the total: with 3 short lines r is 4, the total
    // lies at 1810 and the frame ends at 2080.
    l.cuadro = {pagina, 300, 900, 10000, (r - 1) * kAltoFila + 1270};
    l.paginas = pagina + 1;
    return l;
}

QString ImprimeListado(QPagedPaintDevice &dispositivo, const ListadoImpreso &listado)
{
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return impresion::mensajeErrorImpresion(482, QString());
    const double escala = dispositivo.logicalDpiX() / double(kTwipsPorPulgada);
    int pagina = 0;
    auto pasaA = [&](int destino) {
        while (pagina < destino) {
            if (!dispositivo.newPage())
                return false;
            ++pagina;
        }
        return true;
    };
    for (const TextoImpreso &t : listado.textos) {
        if (!pasaA(t.pagina)) {
            pintor.end();
            return impresion::mensajeErrorImpresion(20545, QString());
        }
        QFont fuente(impresion::kFuenteReporte);
        fuente.setStyleHint(QFont::Monospace);
        fuente.setFixedPitch(true);
        fuente.setPointSize(t.tamano);
        fuente.setBold(t.negrita);
        pintor.setFont(fuente);
        pintor.setPen(Qt::black);
        // drawText places the baseline, so the ascent measured for this device is added to make y
        // the top of the text.
        const double ascenso = QFontMetricsF(fuente, &dispositivo).ascent();
        pintor.drawText(QPointF(t.x * escala, t.y * escala + ascenso), t.texto);
    }
    const CuadroImpreso &c = listado.cuadro;
    if (!pasaA(c.pagina)) {
        pintor.end();
        return impresion::mensajeErrorImpresion(20545, QString());
    }
    QPen lapiz(Qt::black);
    lapiz.setWidth(0);   // one device pixel
    pintor.setPen(lapiz);
    const QPointF a(c.x1 * escala, c.y1 * escala), b(c.x2 * escala, c.y1 * escala), d(c.x1 * escala, c.y2 * escala),
        e(c.x2 * escala, c.y2 * escala);
    pintor.drawLine(a, d);   // left side
    pintor.drawLine(b, e);   // right side
    pintor.drawLine(a, b);   // top
    pintor.drawLine(d, e);   // bottom
    if (!pintor.end())
        return impresion::mensajeErrorImpresion(20545, QString());
    return QString();
}

} // namespace formulario::validacion
