#pragma once
// Tab and Shift+Tab leave a grid for the next or the previous control, as they leave every
// other list of the program; the arrow keys move from cell to cell within it.
class QApplication;

namespace plataforma {

// Installs the rule on the application (preparaAplicacion does, once): every grid shown
// afterwards follows it.
void instalaTabSaleDeGrillas(QApplication &aplicacion);

} // namespace plataforma
