#pragma once
// Start-up of the window-less support programs: a QApplication when a display is there
// to show message boxes on, else a QCoreApplication (boxes then go to standard error).
// A display named but not answering (DISPLAY or QT_QPA_PLATFORM without its server)
// counts as none.
#include <QCoreApplication>
#include <QStringList>
#include <memory>

namespace comun {

std::unique_ptr<QCoreApplication> creaAplicacionSoporte(int &argc, char **argv);

// The program's arguments without its name, as given (read before the application
// object could take any of them for itself).
QStringList argumentosDelPrograma(int argc, char **argv);

} // namespace comun
