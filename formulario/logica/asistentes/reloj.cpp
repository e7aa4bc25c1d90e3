#include "formulario/logica/asistentes/reloj.h"

namespace formulario::asistentes {

namespace {
std::function<QDate()> &reloj()
{
    static std::function<QDate()> r;
    return r;
}
} // namespace

QDate Hoy() { return reloj() ? reloj()() : QDate::currentDate(); }

void FijaReloj(std::function<QDate()> r) { reloj() = std::move(r); }

} // namespace formulario::asistentes
