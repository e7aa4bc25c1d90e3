#pragma once
// One running instance of a program per user. The lock is held by an open file and
// goes away with the process however it ends, so a crashed instance never blocks the
// next start.
#include <QString>

namespace plataforma {

class InstanciaUnica {
public:
    // `programa`: the program's name ("vz794"); letters, digits, "-" and "_" are kept,
    // anything else becomes "_".
    explicit InstanciaUnica(const QString &programa);
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica &) = delete;
    InstanciaUnica &operator=(const InstanciaUnica &) = delete;

    enum class Resultado {
        Adquirida,        // this process is now the running instance
        OtraEnEjecucion,  // another process of the same user holds the lock
        SinBloqueo,       // the lock file cannot be made: nothing can be said
    };
    // Takes the lock without waiting. Calling it again while holding it answers Adquirida.
    Resultado adquirir();
    // Gives the lock up (also done by the destructor and by the end of the process).
    void liberar();
    // The process that took the lock last (its number, which the holder writes into the lock
    // file); 0 when unknown. After OtraEnEjecucion: the running instance.
    qint64 procesoTitular() const;

    // The lock file: $XDG_RUNTIME_DIR, else the temporary folder, "<programa>-<uid>.lock".
    QString rutaBloqueo() const { return ruta_; }
    // Text of the last failure of SinBloqueo.
    QString error() const { return error_; }

private:
    QString ruta_;
    QString error_;
    int fd_ = -1;
};

} // namespace plataforma
