#pragma once
// The temporary files of a support program's run in the folders it writes to (the report
// and temporary folders, which every user of the installation shares). For its whole life
// a run holds a lock on a run file of its own in each such folder, ".<programa>-<id>.run",
// and names the temporary files it makes there ".<programa>-<id>-<...>.tmp"
// (common/archivo_seguro.h). A run that was killed leaves its run file unlocked: the next
// run of the same program removes that run's temporary files and the numbered reports the
// dead run had named but never registered. The files of a live run, of another program
// and every registered report stay as they are.
#include <QString>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace comun {

class EjecucionEnCurso {
public:
    // Whether the report named `nombre` ("00000042.PRN") has its row in SPOOL.
    using Registrado = std::function<bool(const QString &nombre)>;

    explicit EjecucionEnCurso(const QString &programa);
    // Gives up the run files (the run's temporary files are gone by then).
    ~EjecucionEnCurso();
    EjecucionEnCurso(const EjecucionEnCurso &) = delete;
    EjecucionEnCurso &operator=(const EjecucionEnCurso &) = delete;

    // Removes what dead runs of the program left in `carpeta`, then takes a run file there:
    // from then on the temporary files this process makes in the folder bear the run's
    // name. A report that a dead run named is removed only when `registrado` says it has
    // no row. A folder that is missing or cannot be written is passed over.
    void abarca(const QString &carpeta, const Registrado &registrado = {});

    // The beginning of the name of a new temporary file of `carpeta`: ".<programa>-<id>-"
    // when a run of this process covers the folder, else ".".
    static QString prefijoTemporal(const QString &carpeta);

private:
    struct Carpeta {
        dev_t dispositivo;
        ino_t nodo;
        QString archivo;   // the run file
        int descriptor;    // holds its lock
        QString prefijo;
    };
    bool tomaArchivo(const QString &carpeta, Carpeta *tomada) const;
    void limpia(const QString &carpeta, const Registrado &registrado) const;

    QString programa_;
    std::vector<Carpeta> carpetas_;
};

} // namespace comun
