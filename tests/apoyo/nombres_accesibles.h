#pragma once
// Test fixture: what a screen reader hears of the controls of a window, and of the toolkit's
// register of accessibility interfaces.
#include <QList>
#include <QStringList>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace prueba {

// What keeps a screen reader from telling the controls of `ventana` apart: every grid, list
// or tree on show without a name a person understands or without its design name as its
// description, and every control on show that two of its labels name with the same words.
// Each fault as "design name: what is wrong".
QStringList faltasDeNombre(QWidget *ventana);

// Every interface of the toolkit's register that stands for `objeto`.
QList<QAccessibleInterface *> registradasPara(const QObject *objeto);

} // namespace prueba
