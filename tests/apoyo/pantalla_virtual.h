#pragma once
// A private X display for tests: Xvfb started on a free display number and stopped
// with the fixture.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace prueba {

class PantallaVirtual {
public:
    // Starts Xvfb, with the server options given besides its own; iniciada() tells whether
    // it is ready.
    explicit PantallaVirtual(const QStringList &opciones = {});
    ~PantallaVirtual();
    PantallaVirtual(const PantallaVirtual &) = delete;
    PantallaVirtual &operator=(const PantallaVirtual &) = delete;

    bool iniciada() const { return !nombre_.isEmpty(); }
    // ":N", the value for DISPLAY.
    QString nombre() const { return nombre_; }

private:
    QProcess xvfb_;
    QString nombre_;
};

} // namespace prueba
