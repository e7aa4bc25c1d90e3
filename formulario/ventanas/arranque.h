#pragma once
// Start-up of the program: the launcher's window must be open, only one instance may
// run, then the main window is loaded and shown. Runs inside an existing application
// object; returns the process exit code (0 after a normal end).
namespace ventanas {

int Main();

// Caption of the launcher's window that must be open.
inline constexpr const char *kTituloLanzador = "Kormedal";

} // namespace ventanas
