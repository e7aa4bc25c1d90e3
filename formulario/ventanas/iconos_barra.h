#pragma once
// The pictures of the main window's toolbar buttons: each says what its button does. The
// desktop's icon theme gives them when it has them; otherwise the toolkit's own pictures
// stand in, and a printer drawn here for printing (the toolkit has none).
#include <QIcon>

class QStyle;

namespace ventanas {

// The picture of toolbar button `boton` (1 to 10; a separator has none).
QIcon IconoBarra(int boton, const QStyle *estilo);

} // namespace ventanas
