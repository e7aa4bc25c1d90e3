#pragma once
// Texts as a screen reader gets them: without the access-key marks of a caption, and the
// text of an item of a list, a grid or a tree as the view shows it.
#include <QString>

class QAbstractItemView;
class QModelIndex;

namespace plataforma {

// The text without its access-key marks: "&&" is an ampersand, any other "&" goes.
QString sinMarcasDeAcceso(const QString &texto);

// What the view shows of the item: the text its delegate draws (an item may carry marks
// that stay out of view), without the blanks around it; an accessible text given to the
// item comes first.
QString textoMostrado(const QAbstractItemView *vista, const QModelIndex &indice);

} // namespace plataforma
