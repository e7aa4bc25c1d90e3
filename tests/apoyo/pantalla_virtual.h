#pragma once
// A private X display for tests: Xvfb started on a free display number and stopped with the
// fixture. The end-to-end scripts start theirs the same way (tests/apoyo/pantalla_virtual.sh).
#include <QProcess>
#include <QString>
#include <QStringList>

namespace prueba {

class PantallaVirtual {
public:
    // Starts Xvfb, with the server options given besides its own; iniciada() tells whether
    // it is ready and answers a client.
    explicit PantallaVirtual(const QStringList &opciones = {});
    ~PantallaVirtual();
    PantallaVirtual(const PantallaVirtual &) = delete;
    PantallaVirtual &operator=(const PantallaVirtual &) = delete;

    bool iniciada() const { return !nombre_.isEmpty(); }
    // ":N", the value for DISPLAY.
    QString nombre() const { return nombre_; }

private:
    bool inicia(const QString &programa, const QStringList &opciones);
    void detiene();

    QProcess xvfb_;
    QString nombre_;
};

} // namespace prueba
