#pragma once
// The row editors of the lists kept on the declaration window: dividends (FrmRetenciones),
// foreign investments (FrmExtranjero), trusts (FrmFide863) and co-owners (frmCondominio).
// The mode comes from gsModoDetalle; an edited row is the current row of the window's grid,
// read by column position from the stored values the grid keeps.
#include <QString>
#include <functional>

class QWidget;

namespace ventanas::asistentes {

// Shows the editor `editor` modally over `ventana`; `refresco` re-reads the window's list
// after each saved row. False when there is no editor of that name.
bool AbreEditorDeLista(const QString &editor, QWidget *ventana, const std::function<void()> &refresco);

} // namespace ventanas::asistentes
