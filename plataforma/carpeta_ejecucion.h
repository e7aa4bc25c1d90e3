#pragma once
// A private folder of one run (an import's unpacking), made inside a shared folder under
// a name that starts with a fixed prefix, readable by its owner alone, and removed with
// all it holds when the object goes. While the run lives it holds a lock on a file of the
// folder; a run that was killed loses its lock with its process, so a later run of the
// same user recognises the folder as abandoned and removes it (limpiaAbandonadas).
#include <QString>
#include <thread>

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

    // For a run that has read all it needs from the folder: starts removing it on a thread
    // of its own while the run goes on. The object waits for that removal when it goes, so
    // the folder is gone by then as without this call (which changes nothing when no
    // thread can be started). Nothing may use the folder after the call.
    void retiraEnParalelo();

    // Removes the folders "<raiz>/<prefijo>..." of this user that no living run holds:
    // those whose lock can be taken, and those without a lock file that are older than a
    // minute (made by a run killed before it took its lock). A link standing at such a
    // name is neither followed nor removed. Returns how many folders went.
    static int limpiaAbandonadas(const QString &raiz, const QString &prefijo);

    // Name of the lock file inside the folder.
    static QString nombreCerrojo();

private:
    // Removes the folder and all it holds, then lets go of its lock.
    void retira();

    QString ruta_;
    int cerrojo_ = -1;
    std::thread retiro_;
};

} // namespace plataforma
