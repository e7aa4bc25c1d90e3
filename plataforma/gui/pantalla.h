#pragma once
// Whether the window system that Qt would use answers. Qt ends the program when it
// cannot reach its platform, so this is found out before a QApplication is made. A
// display named but not answering (DISPLAY or QT_QPA_PLATFORM without its server) counts
// as none. With an X display found and no platform asked for, xcb is asked for.
namespace plataforma {

bool pantallaDisponible();

// An X display named by DISPLAY that answers; without it a QApplication on xcb would end
// the program. The connection made to ask stays open until the process ends (the last one
// made, when asked again).
bool pantallaX11Disponible();

} // namespace plataforma
