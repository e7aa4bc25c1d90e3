#pragma once
// The mouse wheel changes a control's value (combo boxes, spin and date boxes, sliders, tab
// strips) only while that control has the focus. Turned over one that has not, the wheel
// neither gives it the focus nor changes it: it goes on to what holds the control, so that a
// page scrolls as it does over any other field.
class QApplication;

namespace plataforma {

// Installs the rule on the application (preparaAplicacion does, once): every window then
// has it.
void instalaRuedaConFoco(QApplication &aplicacion);

} // namespace plataforma
