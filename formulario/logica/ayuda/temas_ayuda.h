#pragma once
// The help topics of the windows: the topic of the help file that F1 opens in each window
// and in each tab of the declaration window. The assistants whose topic follows the box they
// serve carry it in their own descriptions; every other topic is in one map here. A window
// that the map does not name opens the contents of the help file.
#include <QString>

#include <functional>
#include <span>

namespace formulario::ayuda {

// No topic of its own: the contents of the help file.
inline constexpr int kContenido = 0;

// A row of the map. `ventana`: the window's design name. `control` empty: the window itself;
// the name of a tab control of the window: its tab `indice`; otherwise a mode of the window
// that the window itself asks for ("enviadas": the list of sent declarations).
struct TemaVentana {
    const char *ventana;
    const char *control;
    int indice;
    int tema;
};

// Every row of the map, the tab controls nested inside others before those.
std::span<const TemaVentana> TemasVentanas();

// The topic of a window or of one of its modes; kContenido when the map has none.
int TemaDe(const QString &ventana, const QString &modo = {});

// The topic of a window with tab controls: `pestana(control)` gives the tab shown by the
// window's tab control of that name, -1 when that control is not in sight (its own tab is
// not the one shown). The innermost tab in sight decides; then the window's own topic.
int TemaDeTabs(const QString &ventana, const std::function<int(const QString &control)> &pestana);

// The help file of an installation, from its program folder (SysPath, with its separator).
QString ArchivoAyuda(const QString &rutaSistema);

} // namespace formulario::ayuda
