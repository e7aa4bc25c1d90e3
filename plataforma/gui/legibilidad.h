#pragma once
// What every window shares so that its controls can be read, by eye and by a screen reader:
// - a control's design name is its object name and its accessible description; its
//   accessible name is the one given, except for a label, whose accessible name is the text
//   it shows (a label that shows a value is heard with that value);
// - a control that cannot be typed into keeps its text dark on whatever back colour it
//   gets (the grey of a locked key included), so that what it holds can still be read.
#include <QColor>
#include <QString>

class QPalette;
class QWidget;

namespace plataforma {

void nombraControl(QWidget *w, const QString &nombreDiseno, const QString &nombreAccesible);

// The text colours of a disabled control in `p` become those of an enabled one.
void textoLegibleBloqueado(QPalette &p);

// The back colour of a text box or a list (`Base`, and `Button` for the lists drawn as
// buttons), with the readable text of a locked control.
void fondoLegible(QWidget *w, const QColor &fondo, bool tambienBoton = false);

} // namespace plataforma
