#pragma once
// The user's session bus, which the toolkit asks at start-up (whether a screen reader
// listens, what the desktop's theme is). A program of the system joins the bus the session
// has; where there is none (a bare X server, a virtual display), it starts none either: the
// bus library would otherwise launch a bus of its own (dbus-launch and a dbus-daemon) that
// outlives the program.
namespace plataforma {

// Call before the application object is made. With DBUS_SESSION_BUS_ADDRESS set it changes
// nothing; else it points it at the session's bus socket ($XDG_RUNTIME_DIR/bus) when there
// is one, or at an address that starts nothing. Children inherit the setting.
void usaSoloElBusDeLaSesion();

} // namespace plataforma
