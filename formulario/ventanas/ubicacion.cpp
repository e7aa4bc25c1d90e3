/*
 * Converts between twips and pixels and uses that to place, centre and limit windows on their
 * screen. Positions and outer sizes include the frame, while Qt's resize takes the client area, so
 * the frame measured by marco is subtracted before resizing. A small event filter also keeps
 * windows wide enough for their caption.
 */
#include "formulario/ventanas/ubicacion.h"


#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QSpacerItem>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ventanas {

namespace {

constexpr double kTwipsPorPulgada = 1440.0;

// Can still return null when there is no screen at all, which is why the callers test it.
const QScreen *pantalla(const QWidget *w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

double ppiX(const QWidget *w)
{
    const QScreen *s = pantalla(w);
    // Falls back to 96 dots per inch, where one pixel is 15 twips.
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

// Widens its window to the caption when the window is shown or its caption changes. A window
// whose layout fixes its size gets a strut in that layout; any other, a minimum width.
class AjusteAlTitulo : public QObject {
public:
    using QObject::QObject;
    // The cast holds because AnchoParaElTitulo installs the filter on widgets only. Returning
    // false lets the window handle the event as usual.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show || evento->type() == QEvent::WindowTitleChange
            || evento->type() == QEvent::Polish)
            ajusta(static_cast<QWidget *>(objeto));
        return false;
    }

private:
    void ajusta(QWidget *w)
    {
        const int ancho = AnchoDelTitulo(w);
        QLayout *l = w->layout();
        if (l && l->sizeConstraint() == QLayout::SetFixedSize) {
            const QMargins m = l->contentsMargins();
            // The strut lies inside the frame and the margins, so both are taken off: a caption of
            // 312 pixels, a frame of 2 and margins of 11 on each side leave 288.
            const int interior = qMax(0, ancho - (w->frameGeometry().width() - w->width()) - m.left() - m.right());
            if (!puntal_) {
                puntal_ = new QSpacerItem(interior, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
                if (auto *caja = qobject_cast<QBoxLayout *>(l)) {
                    // The layout owns the strut from here on; puntal_ only remembers it so that a
                    // later caption can change its width.
                    caja->addItem(puntal_);
                } else if (auto *grilla = qobject_cast<QGridLayout *>(l)) {
                    // A new last row across all the columns, so the strut widens the grid as a
                    // whole and not one column.
                    grilla->addItem(puntal_, grilla->rowCount(), 0, 1, qMax(1, grilla->columnCount()));
                } else {
                    // No other layout type takes the strut, so it is freed and the window keeps
                    // its width.
                    delete puntal_;
                    puntal_ = nullptr;
                    return;
                }
            } else if (puntal_->sizeHint().width() != interior) {
                puntal_->changeSize(interior, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            } else {
                return;
            }
            // Changing a spacer does not make the layout measure itself again; this does.
            l->invalidate();
            return;
        }
        // The minimum is only ever raised, so a shorter caption later does not narrow the window.
        // A maximum below the needed width wins.
        if (w->minimumWidth() < ancho && w->maximumWidth() >= ancho)
            w->setMinimumWidth(ancho);
        if (w->width() < w->minimumWidth())
            w->resize(w->minimumWidth(), w->height());
    }

    QSpacerItem *puntal_ = nullptr;
};

} // namespace

// With a bold caption 200 pixels long and a line height of 16, the result is 200 + 64 + 48 = 312.
// On a free area 1366 wide it never exceeds 1350.
int AnchoDelTitulo(const QWidget *ventana)
{
    QFont fuente = QApplication::font();
    fuente.setBold(true);
    const QFontMetrics medida(fuente);
    // The window's icon on the left, its buttons on the right; never wider than its screen.
    const int ancho = medida.horizontalAdvance(ventana->windowTitle()) + 4 * medida.height() + 48;
    const QScreen *s = pantalla(ventana);
    return s ? qMin(ancho, s->availableGeometry().width() - 16) : ancho;
}

void AnchoParaElTitulo(QWidget *ventana)
{
    // The window owns the filter. Each call adds another one, so one call per window is enough.
    ventana->installEventFilter(new AjusteAlTitulo(ventana));
}

// Rounds to the nearest pixel: 375 twips at 96 dots per inch give 25.
int twipsAPixelesX(int twips, const QWidget *r) { return int(std::lround(twips * ppiX(r) / kTwipsPorPulgada)); }
int twipsAPixelesY(int twips, const QWidget *r) { return int(std::lround(twips * ppiY(r) / kTwipsPorPulgada)); }
int pixelesATwipsX(int px, const QWidget *r) { return int(std::lround(px * kTwipsPorPulgada / ppiX(r))); }
int pixelesATwipsY(int px, const QWidget *r) { return int(std::lround(px * kTwipsPorPulgada / ppiY(r))); }

int anchoExterior(const QWidget *w) { return w->frameGeometry().width(); }
int altoExterior(const QWidget *w) { return w->frameGeometry().height(); }

void UbicaFormulario(QWidget *ventana, int izquierda, int arriba, int alto, int ancho)
{
    // A maximised or minimised window would not take the place and size set below as its normal
    // ones.
    ventana->setWindowState(ventana->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    ventana->move(twipsAPixelesX(izquierda, ventana), twipsAPixelesY(arriba, ventana));
    const QSize m = marco(ventana);
    ventana->resize(qMax(1, twipsAPixelesX(ancho, ventana) - m.width()),
                    qMax(1, twipsAPixelesY(alto, ventana) - m.height()));
}

void DentroDeLaPantalla(QWidget *ventana)
{
    const QScreen *s = pantalla(ventana);
    if (!s)
        return;
    const QRect libre = s->availableGeometry();
    QRect exterior = ventana->frameGeometry();
    // Too large for the screen: as large as it.
    if (exterior.width() > libre.width() || exterior.height() > libre.height()) {
        const QSize m = marco(ventana);
        ventana->resize(qMin(exterior.width(), libre.width()) - m.width(),
                        qMin(exterior.height(), libre.height()) - m.height());
        // Read again because a minimum size can keep the window larger than asked.
        exterior = ventana->frameGeometry();
    }
    QPoint p = exterior.topLeft();
    // QRect::right() is the last pixel inside, hence the + 1. On a free area from 0 to 1365, a
    // window 648 wide may start between 0 and 718, so -4 becomes 0. The qMax keeps the upper limit
    // from falling below the lower one when the window is still too wide.
    p.setX(qBound(libre.left(), p.x(), qMax(libre.left(), libre.right() + 1 - exterior.width())));
    p.setY(qBound(libre.top(), p.y(), qMax(libre.top(), libre.bottom() + 1 - exterior.height())));
    if (p != exterior.topLeft())
        ventana->move(p);
}

QSize AcotadoALaPantalla(const QWidget *ventana, const QSize &tamano)
{
    const QScreen *s = pantalla(ventana);
    // Leaves 16 by 48 pixels for the frame: a free area of 1366 by 728 allows 1350 by 680.
    return s ? tamano.boundedTo(s->availableGeometry().size() - QSize(16, 48)) : tamano;
}

void CentraFormulario(const QWidget *principal, QWidget *ventana)
{
    const int anchoP = pixelesATwipsX(anchoExterior(principal), principal);
    const int altoP = pixelesATwipsY(altoExterior(principal), principal);
    const int anchoV = pixelesATwipsX(anchoExterior(ventana), ventana);
    const int altoV = pixelesATwipsY(altoExterior(ventana), ventana);
    const int izquierda = (anchoP - anchoV) / 2;          // whole part
    // The half twip can decide the pixel: (7320 - 4125) / 2 is 1597.5 twips, 106.5 pixels at 96
    // dots per inch, rounded to 107; the whole part 1597 would give 106.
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
        // Toolbars, labels and other embedded children are not windows and are passed over.
        if (!hija || !hija->isWindow() || !hija->isVisible())
            continue;
        // The trap is inside the loop, so one failing window does not keep the next from being
        // closed.
        try {
            hija->close();
        } catch (...) {
            // ignored, as every error here
        }
    }
}

} // namespace ventanas
