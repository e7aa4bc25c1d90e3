#pragma once
// How a screen reader sees the tabs of a tab bar: each tab by its caption (without its
// access-key mark), the tab shown as the selected one. A tab the window hides is not
// showing, cannot be chosen and does not open through the accessibility interface, as it
// cannot with the mouse or the keyboard.
class QAccessibleInterface;
class QTabBar;

namespace plataforma {

QAccessibleInterface *creaPestanasAccesibles(QTabBar *barra);

} // namespace plataforma
