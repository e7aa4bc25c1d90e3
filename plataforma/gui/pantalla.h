#pragma once
// Start-up of the window-less support programs: a QApplication when a display is there
// to show message boxes on, else a QCoreApplication (boxes then go to standard error).
// A display named but not answering (DISPLAY or QT_QPA_PLATFORM without its server)
// counts as none. With a display the boxes of plataforma::Mensajes are drawn on it.
#include <QCoreApplication>
#include <memory>

namespace plataforma {

std::unique_ptr<QCoreApplication> creaAplicacionSoporte(int &argc, char **argv);

} // namespace plataforma
