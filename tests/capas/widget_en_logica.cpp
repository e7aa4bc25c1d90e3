// Built against a logic library only: a widget header must not be found there.
#include <QWidget>

QWidget *ventanaEnLaLogica() { return nullptr; }
