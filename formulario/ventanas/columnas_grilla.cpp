/*
 * Makes a table wide enough to show its columns whole, in two steps. ColumnasAlContenido fits the
 * shown columns and returns the width they need together; GrillaAlAncho takes such a width, limits
 * it to the screen and fixes it as the grid's minimum.
 */
#include "formulario/ventanas/columnas_grilla.h"
#include "formulario/ventanas/ubicacion.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QWidget>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace ventanas {

namespace {

// Room for the frame of a window not yet shown.
constexpr int kMarcoVentana = 16;

} // namespace

int ColumnasAlContenido(QTableView *grilla, const QList<int> &anchosDeDiseno)
{
    grilla->ensurePolished();
    int ancho = 2 * grilla->frameWidth() + grilla->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grilla->horizontalHeader()->count(); ++c) {
        if (grilla->isColumnHidden(c))
            continue;
        // Read before the fit, which overwrites it: a design width of 120 with texts of 80 goes
        // back to 120.
        const int diseno = grilla->columnWidth(c);
        grilla->resizeColumnToContents(c);
        if (anchosDeDiseno.contains(c) && grilla->columnWidth(c) < diseno)
            grilla->setColumnWidth(c, diseno);
        ancho += grilla->columnWidth(c);
    }
    return ancho;
}

int GrillaAlAncho(QTableView *grilla, int ancho)
{
    ancho = qMax(ancho, grilla->minimumWidth());
    QWidget *ventana = grilla->window();
    const QScreen *pantalla = grilla->screen() ? grilla->screen() : QGuiApplication::primaryScreen();
    // What the window puts around the grid: its layouts' margins, and its frame (room for
    // one until it is shown).
    int alrededor = ventana->isVisible() ? ventana->frameGeometry().width() - ventana->width() : kMarcoVentana;
    if (ventana->layout()) {
        // Drops the cached sizes, so the minimum read next counts the columns just resized. The
        // grid's own share is subtracted to leave what surrounds it.
        ventana->layout()->invalidate();
        alrededor += ventana->layout()->totalMinimumSize().width() - grilla->minimumWidth();
    }
    // With 1000 pixels free and 56 around the grid, a wanted 1200 becomes 944.
    if (pantalla)
        ancho = qMin(ancho, qMax(pantalla->availableGeometry().width() - alrededor, 0));
    grilla->setMinimumWidth(ancho);
    if (ventana->isVisible())
        DentroDeLaPantalla(ventana);
    return ancho;
}

} // namespace ventanas
