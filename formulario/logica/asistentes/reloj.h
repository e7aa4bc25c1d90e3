#pragma once
// "Today" for the assistants' date checks: the system's date, or a date that tests set.
#include <QDate>
#include <functional>

namespace formulario::asistentes {

QDate Hoy();
// Replaces the clock (tests); an empty function brings the system's date back.
void FijaReloj(std::function<QDate()> reloj);

} // namespace formulario::asistentes
