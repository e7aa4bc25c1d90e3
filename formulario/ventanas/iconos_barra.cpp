/*
 * Turns a toolbar button number into its icon, asking the desktop theme first and falling back on
 * a picture of the style or, for printing, on one painted here.
 */
#include "formulario/ventanas/iconos_barra.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace ventanas {

namespace {

// A printer seen from the front: the sheet going in at the back, the body, the printed
// sheet coming out.
QIcon impresora()
{
    QIcon icono;
    // One pixmap per size, so that QIcon can pick the nearest instead of stretching a single one.
    for (int lado : {16, 24, 32}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        // The shapes are given on a 16 by 16 grid: at 24 pixels the factor is 1.5 and the body, 13
        // units wide, takes 19.5 pixels.
        pintor.scale(lado / 16.0, lado / 16.0);
        const QColor contorno(0x30, 0x30, 0x30);
        pintor.setPen(QPen(contorno, 1));
        pintor.setBrush(Qt::white);
        pintor.drawRect(QRectF(4.5, 1.5, 7, 5));        // sheet at the back
        pintor.setBrush(QColor(0x90, 0x98, 0xA0));
        pintor.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);   // body
        pintor.setBrush(QColor(0x40, 0xC0, 0x40));
        pintor.setPen(Qt::NoPen);
        pintor.drawRect(QRectF(11.5, 8, 1.5, 1.5));     // light
        pintor.setPen(QPen(contorno, 1));
        pintor.setBrush(Qt::white);
        pintor.drawRect(QRectF(4.5, 10.5, 7, 4.5));     // printed sheet
        pintor.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
        // The painter must let go of the pixmap before it is copied into the icon.
        pintor.end();
        icono.addPixmap(p);
    }
    return icono;
}

} // namespace

QIcon IconoBarra(int boton, const QStyle *estilo)
{
    // The fallback is worked out before the theme is asked, so estilo must not be null even when
    // the theme has the icon.
    const auto tema = [estilo](const char *nombre, QStyle::StandardPixmap propio) {
        return QIcon::fromTheme(QLatin1String(nombre), estilo->standardIcon(propio));
    };
    switch (boton) {
    case 1:
        return tema("document-new", QStyle::SP_FileIcon);
    case 2:
        return tema("document-open", QStyle::SP_FileDialogContentsView);
    case 3:
        return tema("edit-delete", QStyle::SP_TrashIcon);
    case 4:
        return QIcon::fromTheme(QStringLiteral("document-print"), impresora());
    case 5:
        return tema("application-exit", QStyle::SP_DialogCloseButton);
    case 7:
        return tema("document-properties", QStyle::SP_FileDialogListView);
    case 10:
        return tema("help-contents", QStyle::SP_MessageBoxQuestion);
    default:
        return {};
    }
}

} // namespace ventanas
