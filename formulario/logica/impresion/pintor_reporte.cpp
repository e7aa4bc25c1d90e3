/*
 * Draws the records of a report that has been read back, on screen or on paper. pintaPagina paints
 * one page for the view, and imprimeReporte sends a range of pages to a paged device; both go
 * through dibuja, so they share the same geometry. Coordinates are in twips and `escala` is device
 * units per twip. For printing, hojasImpresion first groups record indices into sheets, then
 * extension and escalaHoja work out how far each sheet must shrink to fit.
 */
#include "formulario/logica/impresion/pintor_reporte.h"

#include "formulario/logica/impresion/informe_declaracion.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace impresion {

using comun::LecturaReporte;
using comun::LineaReporte;
using comun::TipoLinea;

namespace {

// Separates the records that leave marks from tags and page breaks. Page lists, sheets and
// painting all rely on it, so a new drawable type must be added here and in dibuja.
bool esDibujo(const LineaReporte &l)
{
    return l.tipo == TipoLinea::Pos || l.tipo == TipoLinea::Cuadro || l.tipo == TipoLinea::PosVertical;
}

QFont fuente(const LineaReporte &l)
{
    QFont f(kFuenteReporte);
    // If the named font is not installed, these hints ask for another fixed-pitch one, which keeps
    // the blank-aligned columns in place.
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // A size of zero or less falls back to 8 points.
    f.setPointSize(l.tamano > 0 ? l.tamano : 8);
    f.setBold(l.negrita);
    return f;
}

void dibuja(QPainter &p, const LineaReporte &l, double escala)
{
    switch (l.tipo) {
    case TipoLinea::Pos:
    case TipoLinea::PosVertical: {
        if (l.texto.isEmpty())
            return;
        p.setFont(fuente(l));
        // A record's y is the top of the text, while drawText takes the baseline, so the ascent is
        // added. It is measured for the target device because point sizes come out at different
        // pixel heights at each resolution.
        const double ascenso = QFontMetricsF(p.font(), p.device()).ascent();
        if (l.tipo == TipoLinea::Pos) {
            p.drawText(QPointF(l.x * escala, l.y * escala + ascenso), l.texto);
        } else {
            // Vertical text is written upright, one character below another, kPasoVertical twips
            // apart.
            for (int i = 0; i < l.texto.size(); ++i)
                p.drawText(QPointF(l.x * escala, (l.y + i * comun::kPasoVertical) * escala + ascenso), QString(l.texto[i]));
        }
        break;
    }
    case TipoLinea::Cuadro: {
        QPen lapiz(Qt::black);
        // Width 0 also makes the pen cosmetic, so the reduction applied to a large sheet does not
        // thin the line.
        lapiz.setWidth(0);   // one device pixel
        p.setPen(lapiz);
        const QPointF a(l.x * escala, l.y * escala), b(l.x2 * escala, l.y * escala), c(l.x2 * escala, l.y2 * escala),
            d(l.x * escala, l.y2 * escala);
        // Drawing the four edges one by one leaves the inside untouched and works whichever corner
        // comes first.
        p.drawLine(a, d);
        p.drawLine(b, c);
        p.drawLine(a, b);
        p.drawLine(d, c);
        p.setPen(Qt::black);
        break;
    }
    default:
        break;
    }
}

// The right and bottom edges, in twips, of what the records `lineas` draw on `dispositivo`.
QSizeF extension(const LecturaReporte &lectura, const QList<int> &lineas, QPaintDevice *dispositivo, double escala)
{
    double ancho = 0, alto = 0;
    for (int i : lineas) {
        const LineaReporte &l = lectura.lineas[i];
        if (l.tipo == TipoLinea::Cuadro) {
            ancho = std::max<double>(ancho, std::max(l.x, l.x2));
            alto = std::max<double>(alto, std::max(l.y, l.y2));
        } else if (!l.texto.isEmpty()) {
            const QFontMetricsF m(fuente(l), dispositivo);
            const bool vertical = l.tipo == TipoLinea::PosVertical;
            // Font metrics are in device units, and the division by `escala` below turns them back
            // into twips to be added to x and y.
            const double w = vertical ? m.maxWidth() : m.horizontalAdvance(l.texto);
            // n characters span n - 1 steps plus the height of one: three characters take one
            // height and two steps.
            const double h = m.height() + (vertical ? (l.texto.size() - 1) * comun::kPasoVertical * escala : 0);
            ancho = std::max(ancho, l.x + w / escala);
            alto = std::max(alto, l.y + h / escala);
        }
    }
    return {ancho, alto};
}

} // namespace

// Takes the tighter of the two ratios, so the sheet fits both ways and keeps its proportions, and
// never enlarges. With 11000 twips at 600 dpi the width is about 4583 units; on an area 4400 wide
// the result is 0.96. An empty extension gives 1.
double escalaHoja(const QSizeF &extensionTwips, const QSizeF &areaDispositivo, double escala)
{
    double s = 1.0;
    if (extensionTwips.width() * escala > areaDispositivo.width() && extensionTwips.width() > 0)
        s = std::min(s, areaDispositivo.width() / (extensionTwips.width() * escala));
    if (extensionTwips.height() * escala > areaDispositivo.height() && extensionTwips.height() > 0)
        s = std::min(s, areaDispositivo.height() / (extensionTwips.height() * escala));
    return s;
}

QList<int> paginasVista(const LecturaReporte &lectura, const RangoPaginas &rango)
{
    QList<int> paginas;
    int ultima = -1;
    for (const LineaReporte &l : lectura.lineas) {
        if (!esDibujo(l) || !rango.contiene(l.pagina))
            continue;
        // Consecutive records of one page add it once: pages 0, 0, 1, 1 give 0, 1. The comparison
        // expects ascending numbers; a page lower than the last one listed is not added.
        if (l.pagina > ultima) {
            paginas.append(l.pagina);
            ultima = l.pagina;
        }
    }
    return paginas;
}

unsigned colorFondo(const LecturaReporte &lectura)
{
    // The last colour tag in the file wins, and the default stands when there is none.
    unsigned color = kFondoVista;
    for (const LineaReporte &l : lectura.lineas)
        if (l.tipo == TipoLinea::Color)
            color = l.colorBgr;
    return color;
}

void pintaPagina(QPainter &pintor, const LecturaReporte &lectura, int pagina, double escala)
{
    pintor.save();
    pintor.setPen(Qt::black);
    for (const LineaReporte &l : lectura.lineas)
        if (esDibujo(l) && l.pagina == pagina)
            dibuja(pintor, l, escala);
    pintor.restore();
}

QList<HojaImpresa> hojasImpresion(const LecturaReporte &lectura, const RangoPaginas &rango)
{
    // Starts with one empty sheet, so that records before the first page break have somewhere to
    // go.
    QList<HojaImpresa> hojas{HojaImpresa{}};
    bool horizontal = false;
    int ultimaPagina = 0;
    for (int i = 0; i < lectura.lineas.size(); ++i) {
        const LineaReporte &l = lectura.lineas[i];
        if (l.tipo == TipoLinea::Orientacion) {
            // The tag counts only while the sheet has no records yet, which holds for the one
            // CabeceraHoja writes right after a page break. Sheets opened later inherit the
            // landscape setting.
            if (l.valor == QLatin1String("H") && hojas.last().lineas.isEmpty()) {
                horizontal = true;
                hojas.last().horizontal = true;
            }
        } else if (l.tipo == TipoLinea::NuevaHoja) {
            // A break opens a sheet only if the page just drawn was in the range. With pages 0 to
            // 2 and only page 1 wanted, the break after 0 adds nothing, page 1 fills the first
            // sheet, and the break after it adds an empty one that is removed at the end.
            if (rango.contiene(ultimaPagina)) {
                HojaImpresa nueva;
                nueva.horizontal = horizontal;
                hojas.append(nueva);
            }
        } else if (esDibujo(l)) {
            ultimaPagina = l.pagina;
            if (rango.contiene(l.pagina))
                hojas.last().lineas.append(i);
        }
    }
    // If nothing fell in the range this empties the list, which imprimeReporte reports as error
    // 380.
    while (!hojas.isEmpty() && hojas.last().lineas.isEmpty())
        hojas.removeLast();
    return hojas;
}

QString mensajeLecturaIncompleta(const LecturaReporte &lectura)
{
    return QStringLiteral("El archivo del reporte no se puede leer desde la línea %1 (%2). No se muestra ni se "
                          "imprime un reporte incompleto.")
        .arg(lectura.lineaError)
        .arg(lectura.motivo);
}

ResultadoImpresion imprimeReporte(QPagedPaintDevice &dispositivo, const LecturaReporte &lectura,
                                  const RangoPaginas &rango, const std::function<void()> &abortar)
{
    ResultadoImpresion r;
    if (!lectura.completa) {
        r.mensaje = mensajeLecturaIncompleta(lectura);
        return r;
    }
    const QList<HojaImpresa> hojas = hojasImpresion(lectura, rango);
    if (hojas.isEmpty()) {
        r.mensaje = mensajeErrorImpresion(380, QString());
        return r;
    }
    auto orienta = [&](bool horizontal) {
        return dispositivo.setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    };
    // The page layout has to be set before the painter begins, and for later sheets before
    // newPage, because a sheet takes its layout when it is started.
    orienta(hojas.first().horizontal);
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        r.mensaje = mensajeErrorImpresion(482, QString());
        orienta(false);
        return r;
    }
    // 1440 twips make an inch. The horizontal resolution serves both axes.
    const double escala = dispositivo.logicalDpiX() / 1440.0;
    for (int h = 0; h < hojas.size(); ++h) {
        if (h > 0) {
            orienta(hojas[h].horizontal);
            if (!dispositivo.newPage()) {
                // `abortar` is optional, and it is called while the painter is still active.
                if (abortar)
                    abortar();
                pintor.end();
                orienta(false);
                // Counts only the sheets already finished: failing to open the third (h = 2)
                // reports 2 sheets and names sheet 3 in the message.
                r.hojas = h;
                r.mensaje = QStringLiteral("No se pudo pasar a la hoja %1; la impresión se ha cancelado.").arg(h + 1);
                return r;
            }
        }
        // A sheet laid out beyond the printable area of the paper is printed smaller, whole.
        // The device's size is that of the printable area, where the painter's origin lies.
        const QSizeF area(dispositivo.width(), dispositivo.height());
        // Worked out for each sheet, since a change of orientation swaps the sides of the
        // printable area.
        const double reduccion =
            escalaHoja(extension(lectura, hojas[h].lineas, &dispositivo, escala), area, escala);
        // Saving and restoring keeps the reduction of one sheet from multiplying into the next.
        pintor.save();
        pintor.scale(reduccion, reduccion);
        pintor.setPen(Qt::black);
        for (int i : hojas[h].lineas)
            dibuja(pintor, lectura.lineas[i], escala);
        pintor.restore();
    }
    // The result of end() decides success, even after every sheet has been drawn. The device goes
    // back to portrait here, as on the error exits above.
    const bool terminado = pintor.end();
    orienta(false);
    r.hojas = int(hojas.size());
    r.correcto = terminado;
    if (!terminado)
        r.mensaje = QStringLiteral("La impresión no se pudo completar.");
    return r;
}

} // namespace impresion
