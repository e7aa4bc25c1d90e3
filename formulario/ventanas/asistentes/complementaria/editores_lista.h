#pragma once
// The row editors of the lists kept on the declaration window: dividends (FrmRetenciones),
// foreign investments (FrmExtranjero), trusts (FrmFide863) and co-owners (frmCondominio).
// The mode comes from gsModoDetalle; an edited row is the current row of the window's grid,
// read by column position from the stored values the grid keeps.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace ventanas::asistentes {

class VentanaDetalle;

// The editor `editor` over `ventana`, not yet shown; `refresco` re-reads the window's list
// after each saved row. Null when there is no editor of that name.
std::unique_ptr<VentanaDetalle> CreaEditorDeLista(const QString &editor, QWidget *ventana,
                                                  const std::function<void()> &refresco);
// Shows that editor modally over `ventana`; false when there is no editor of that name.
bool AbreEditorDeLista(const QString &editor, QWidget *ventana, const std::function<void()> &refresco);

} // namespace ventanas::asistentes
