#pragma once
// The eleven member files of a run as they lie unpacked in its folder, opened together
// when the run checks that they are all there, and then read one by one.
#include "formulario/logica/importacion/archivo_personalizado.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace formulario::importacion {

class MiembrosDesempacados {
public:
    // Opens "<carpeta>/<base>.001" to ".011".
    MiembrosDesempacados(const QString &carpeta, const QString &base);
    ~MiembrosDesempacados();
    MiembrosDesempacados(const MiembrosDesempacados &) = delete;
    MiembrosDesempacados &operator=(const MiembrosDesempacados &) = delete;

    // True when each of the eleven is a file (readable or not).
    bool completos() const { return completos_; }

    // The bytes of member n (1 to 11); nothing when it cannot be read.
    std::optional<QByteArray> lee(int n) const;

private:
    std::array<int, kMiembros> fd_;   // -1: could not be opened
    std::array<qint64, kMiembros> tamano_{};
    bool completos_ = true;
};

} // namespace formulario::importacion
