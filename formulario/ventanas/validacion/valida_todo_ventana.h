#pragma once
// The whole-declaration validation as the declaration window runs it: the notices, then
// in listing mode ("0") the message file and either the inconsistency window or the
// message that there is none; in silent mode ("2", the save) only the result.
#include "formulario/logica/validacion/valida_todo.h"

#include <functional>

class QWidget;

namespace ventanas {

// `titulo`: the declaration window's caption, the title of its boxes. `identifica`, when
// given, is the window's own identification check in listing mode, run after the notices
// (it brings the identification page forward and tells of a declaration that already
// exists); without it that message is shown here.
bool ValidaTodo(const QString &tipo, const formulario::validacion::EntradaValidacion &entrada, const QString &titulo,
                QWidget *padre, const std::function<void()> &identifica = {});

} // namespace ventanas
