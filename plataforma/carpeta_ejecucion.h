#pragma once
// A private folder of one run (an import's unpacking), made inside a shared folder under
// a name that starts with a fixed prefix, readable by its owner alone, and removed with
// all it holds when the object goes. While the run lives it holds a lock on a file of the
// folder; a run that was killed loses its lock with its process, so a later run of the
// same user recognises the folder as abandoned and removes it (limpiaAbandonadas).
#include <QString>

namespace plataforma {

class CarpetaEjecucion {
public:
    // Makes "<raiz>/<prefijo>XXXXXX"; valida() tells whether it could.
    CarpetaEjecucion(const QString &raiz, const QString &prefijo);
    ~CarpetaEjecucion();
    CarpetaEjecucion(const CarpetaEjecucion &) = delete;
    CarpetaEjecucion &operator=(const CarpetaEjecucion &) = delete;

    bool valida() const { return !ruta_.isEmpty(); }
    QString ruta() const { return ruta_; }

    // Removes the folder with all it holds now, for a run that has read all it needs from
    // it; nothing may use the folder afterwards, and the object's end has nothing left to do.
    void retira();

    // Removes the folders "<raiz>/<prefijo>..." of this user that no living run holds:
    // those whose lock can be taken, and those without a lock file that are older than a
    // minute (made by a run killed before it took its lock). A link standing at such a
    // name is neither followed nor removed. Returns how many folders went.
    static int limpiaAbandonadas(const QString &raiz, const QString &prefijo);

    // Name of the lock file inside the folder.
    static QString nombreCerrojo();

private:
    QString ruta_;
    int cerrojo_ = -1;
};

} // namespace plataforma
