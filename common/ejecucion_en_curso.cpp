#include "common/ejecucion_en_curso.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comun {

namespace {

// The folders that runs of this process cover, and the name their temporary files begin with.
struct Cubierta {
    dev_t dispositivo;
    ino_t nodo;
    QString prefijo;
};

std::mutex &candado()
{
    static std::mutex m;
    return m;
}

std::vector<Cubierta> &cubiertas()
{
    static std::vector<Cubierta> c;
    return c;
}

QByteArray nombreDisco(const QString &ruta) { return QFile::encodeName(ruta); }

bool datosDe(const QString &ruta, struct stat *datos) { return ::lstat(nombreDisco(ruta).constData(), datos) == 0; }

bool mismoArchivo(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Every entry of a folder, hidden ones included.
QStringList entradas(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Locks the run file of another run, open at `fd`, for this process alone: true when no
// live run holds it and its name `ruta` still leads to it. The descriptor is closed otherwise.
bool bloqueaAjeno(int fd, const QString &ruta)
{
    struct stat abierto {}, nombrado {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &abierto) == 0 && datosDe(ruta, &nombrado)
        && mismoArchivo(abierto, nombrado))
        return true;
    ::close(fd);
    return false;
}

int abre(const QString &ruta, int flags)
{
    return ::open(nombreDisco(ruta).constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Removes the other names of the file `temporal` in the folder (the reports a dead run had
// given it) that have no row; a report whose row cannot be looked up stays.
void quitaNombresSinRegistro(const QString &carpeta, const QStringList &nombres, const QString &temporal,
                             const struct stat &datos, const EjecucionEnCurso::Registrado &registrado)
{
    for (const QString &nombre : nombres) {
        struct stat otro {};
        if (nombre == temporal || !datosDe(carpeta + QLatin1Char('/') + nombre, &otro) || !S_ISREG(otro.st_mode)
            || !mismoArchivo(otro, datos))
            continue;
        bool tieneFila = true;
        try {
            tieneFila = registrado(nombre);
        } catch (const std::exception &) {
        }
        if (!tieneFila)
            ::unlink(nombreDisco(carpeta + QLatin1Char('/') + nombre).constData());
    }
}

} // namespace

EjecucionEnCurso::EjecucionEnCurso(const QString &programa) : programa_(programa) {}

EjecucionEnCurso::~EjecucionEnCurso()
{
    {
        std::lock_guard<std::mutex> g(candado());
        auto &c = cubiertas();
        for (const Carpeta &carpeta : carpetas_)
            c.erase(std::remove_if(c.begin(), c.end(),
                                   [&carpeta](const Cubierta &x) { return x.prefijo == carpeta.prefijo; }),
                    c.end());
    }
    // The name goes while the lock is still held, so no other run ever finds it unlocked.
    for (const Carpeta &carpeta : carpetas_) {
        struct stat abierto {}, nombrado {};
        if (::fstat(carpeta.descriptor, &abierto) == 0 && datosDe(carpeta.archivo, &nombrado)
            && mismoArchivo(abierto, nombrado))
            ::unlink(nombreDisco(carpeta.archivo).constData());
        ::close(carpeta.descriptor);
    }
}

void EjecucionEnCurso::abarca(const QString &carpeta, const Registrado &registrado)
{
    limpia(carpeta, registrado);
    Carpeta tomada;
    if (!tomaArchivo(carpeta, &tomada))
        return;
    carpetas_.push_back(tomada);
    std::lock_guard<std::mutex> g(candado());
    cubiertas().push_back({tomada.dispositivo, tomada.nodo, tomada.prefijo});
}

bool EjecucionEnCurso::tomaArchivo(const QString &carpeta, Carpeta *tomada) const
{
    struct stat datosCarpeta {};
    if (::stat(nombreDisco(carpeta).constData(), &datosCarpeta) != 0 || !S_ISDIR(datosCarpeta.st_mode))
        return false;
    for (int intento = 0; intento < 100; ++intento) {
        const QString prefijo = QLatin1Char('.') + programa_ + QLatin1Char('-')
                                + QString::number(QRandomGenerator::system()->generate64(), 36);
        const QString ruta = carpeta + QLatin1Char('/') + prefijo + QStringLiteral(".run");
        const int fd = abre(ruta, O_RDONLY | O_CREAT | O_EXCL);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;   // a folder this user cannot write to
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool tomadoPorOtra = errno == EWOULDBLOCK;
            ::close(fd);
            if (tomadoPorOtra)
                continue;   // another run took the fresh file for a dead run's, and removes it
            ::unlink(nombreDisco(ruta).constData());
            return false;   // a file system without locks: the run goes on without its file
        }
        struct stat abierto {}, nombrado {};
        if (::fstat(fd, &abierto) == 0 && datosDe(ruta, &nombrado) && mismoArchivo(abierto, nombrado)) {
            *tomada = {datosCarpeta.st_dev, datosCarpeta.st_ino, ruta, fd, prefijo + QLatin1Char('-')};
            return true;
        }
        ::close(fd);   // removed by another run before this one locked it: another name
    }
    return false;
}

void EjecucionEnCurso::limpia(const QString &carpeta, const Registrado &registrado) const
{
    const QString inicio = QLatin1Char('.') + programa_ + QLatin1Char('-');
    const QString finEjecucion = QStringLiteral(".run");
    for (const QString &nombre : entradas(carpeta)) {
        if (!nombre.startsWith(inicio) || !nombre.endsWith(finEjecucion))
            continue;
        const QString id = nombre.mid(inicio.size(), nombre.size() - inicio.size() - finEjecucion.size());
        if (id.isEmpty() || id.contains(QLatin1Char('-')))
            continue;
        const QString ruta = carpeta + QLatin1Char('/') + nombre;
        const int fd = abre(ruta, O_RDONLY);
        if (fd < 0 || !bloqueaAjeno(fd, ruta))
            continue;   // a live run's, or gone
        // A dead run's, now held by this process alone: it makes no file any more, so what
        // the folder holds of it now is all it left.
        const QStringList ahora = entradas(carpeta);
        const QString suyos = inicio + id + QLatin1Char('-');
        for (const QString &temporal : ahora) {
            struct stat datos {};
            const QString rutaTemporal = carpeta + QLatin1Char('/') + temporal;
            if (!temporal.startsWith(suyos) || !temporal.endsWith(QLatin1String(".tmp"))
                || !datosDe(rutaTemporal, &datos) || !S_ISREG(datos.st_mode))
                continue;
            if (datos.st_nlink > 1 && registrado)
                quitaNombresSinRegistro(carpeta, ahora, temporal, datos, registrado);
            ::unlink(nombreDisco(rutaTemporal).constData());
        }
        ::unlink(nombreDisco(ruta).constData());
        ::close(fd);
    }
}

QString EjecucionEnCurso::prefijoTemporal(const QString &carpeta)
{
    std::lock_guard<std::mutex> g(candado());
    if (cubiertas().empty())
        return QStringLiteral(".");
    struct stat datos {};
    if (::stat(nombreDisco(carpeta.isEmpty() ? QStringLiteral(".") : carpeta).constData(), &datos) != 0)
        return QStringLiteral(".");
    for (const Cubierta &c : cubiertas())
        if (c.dispositivo == datos.st_dev && c.nodo == datos.st_ino)
            return c.prefijo;
    return QStringLiteral(".");
}

} // namespace comun
