#include "formulario/ventanas/ubicacion.h"


#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ventanas {

namespace {

constexpr double kTwipsPorPulgada = 1440.0;

const QScreen *pantalla(const QWidget *w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

double ppiX(const QWidget *w)
{
    const QScreen *s = pantalla(w);
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double ppiY(const QWidget *w)
{
    const QScreen *s = pantalla(w);
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// Extra size of the frame around the client area (zero before the window is shown).
QSize marco(const QWidget *w)
{
    const QSize extra = w->frameGeometry().size() - w->geometry().size();
    return extra.isValid() ? extra : QSize(0, 0);
}

} // namespace

int twipsAPixelesX(int twips, const QWidget *r) { return int(std::lround(twips * ppiX(r) / kTwipsPorPulgada)); }
int twipsAPixelesY(int twips, const QWidget *r) { return int(std::lround(twips * ppiY(r) / kTwipsPorPulgada)); }
int pixelesATwipsX(int px, const QWidget *r) { return int(std::lround(px * kTwipsPorPulgada / ppiX(r))); }
int pixelesATwipsY(int px, const QWidget *r) { return int(std::lround(px * kTwipsPorPulgada / ppiY(r))); }

int anchoExterior(const QWidget *w) { return w->frameGeometry().width(); }
int altoExterior(const QWidget *w) { return w->frameGeometry().height(); }

void UbicaFormulario(QWidget *ventana, int izquierda, int arriba, int alto, int ancho)
{
    ventana->setWindowState(ventana->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    ventana->move(twipsAPixelesX(izquierda, ventana), twipsAPixelesY(arriba, ventana));
    const QSize m = marco(ventana);
    ventana->resize(qMax(1, twipsAPixelesX(ancho, ventana) - m.width()),
                    qMax(1, twipsAPixelesY(alto, ventana) - m.height()));
}

void CentraFormulario(const QWidget *principal, QWidget *ventana)
{
    const int anchoP = pixelesATwipsX(anchoExterior(principal), principal);
    const int altoP = pixelesATwipsY(altoExterior(principal), principal);
    const int anchoV = pixelesATwipsX(anchoExterior(ventana), ventana);
    const int altoV = pixelesATwipsY(altoExterior(ventana), ventana);
    const int izquierda = (anchoP - anchoV) / 2;          // whole part
    const double arriba = (altoP - altoV) / 2.0;           // fraction kept until the pixel
    ventana->move(twipsAPixelesX(izquierda, ventana),
                  int(std::lround(arriba * ppiY(ventana) / kTwipsPorPulgada)));
}

void CierraFormularios(QWidget *principal)
{
    if (!principal)
        return;
    const auto hijas = principal->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : hijas) {
        QPointer<QWidget> hija(w);
        if (!hija || !hija->isWindow() || !hija->isVisible())
            continue;
        try {
            hija->close();
        } catch (...) {
            // ignored, as every error here
        }
    }
}

} // namespace ventanas
