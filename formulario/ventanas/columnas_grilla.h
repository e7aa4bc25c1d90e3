#pragma once
// Grids that show their columns whole: each shown column as wide as its heading and its
// longest text, and the grid as wide as its columns, as far as the screen allows.
#include <QList>

class QTableView;

namespace ventanas {

// Sizes every shown column of `grilla` to its heading and its texts; a column listed in
// `anchosDeDiseno` keeps at least the width it has. Returns the width the grid needs to show
// them all side by side, its frame and vertical scroll bar included.
int ColumnasAlContenido(QTableView *grilla, const QList<int> &anchosDeDiseno = {});

// The grid at least `ancho` wide (and no narrower than its minimum width so far), as far as
// the free width of its screen holds it with the margins and frame of its window around it.
// Returns the minimum width set.
int GrillaAlAncho(QTableView *grilla, int ancho);

} // namespace ventanas
