#pragma once
// How a screen reader sees a grid, a list (the open list of a combo box included) or a
// tree: only the rows and columns on show, each item heard as the view shows it (marks an
// item keeps out of view stay unheard), each column by the caption its heading shows, or
// by the name of the view when it shows no heading. A column the window hides is not there
// for the screen reader either.
class QAbstractItemView;
class QAccessibleEvent;
class QAccessibleInterface;

namespace plataforma {

// The interface of a table, list or tree view.
QAccessibleInterface *creaVistaAccesible(QAbstractItemView *vista);

// The views tell the screen reader which item got the focus or the selection by the place
// the item would have among all the model's rows and columns; these places become the
// places among the items on show. Once per application, after the interfaces are installed.
void instalaAvisosDeVistas();

} // namespace plataforma
