#include "plataforma/carpeta_ejecucion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

constexpr int kMinutoSinCerrojo = 60;

// Opens (or creates) the lock file of a folder without following a link.
int abreCerrojo(const QString &carpeta, bool crear)
{
    const QByteArray ruta = QFile::encodeName(carpeta + QLatin1Char('/') + CarpetaEjecucion::nombreCerrojo());
    const int banderas = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (crear ? O_CREAT : 0);
    int fd;
    do
        fd = ::open(ruta.constData(), banderas, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Removes all that the open folder `fd` holds (and closes it), going into its folders but
// never through a link: a link is removed itself. Goes on past what cannot be removed;
// false when something was left.
bool vaciaCarpeta(int fd)
{
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool vacia = true;
    while (const dirent *e = ::readdir(dir)) {
        const char *nombre = e->d_name;
        if (std::strcmp(nombre, ".") == 0 || std::strcmp(nombre, "..") == 0)
            continue;
        if (e->d_type != DT_DIR && ::unlinkat(::dirfd(dir), nombre, 0) == 0)
            continue;
        if (e->d_type != DT_DIR && errno != EISDIR) {
            vacia = false;
            continue;
        }
        const int sub = ::openat(::dirfd(dir), nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0 || !vaciaCarpeta(sub) || ::unlinkat(::dirfd(dir), nombre, AT_REMOVEDIR) != 0)
            vacia = false;
    }
    ::closedir(dir);
    return vacia;
}

// Removes the folder `ruta` with all it holds; a link at that name is left alone.
bool quitaCarpeta(const QString &ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd >= 0 && vaciaCarpeta(fd) && ::rmdir(nombre.constData()) == 0;
}

} // namespace

QString CarpetaEjecucion::nombreCerrojo() { return QStringLiteral(".en-uso"); }

CarpetaEjecucion::CarpetaEjecucion(const QString &raiz, const QString &prefijo)
{
    QTemporaryDir carpeta(QDir(raiz).filePath(prefijo + QStringLiteral("XXXXXX")));
    if (!carpeta.isValid())
        return;
    const int fd = abreCerrojo(carpeta.path(), true);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;   // the folder goes with `carpeta`
    }
    carpeta.setAutoRemove(false);
    ruta_ = carpeta.path();
    cerrojo_ = fd;
}

CarpetaEjecucion::~CarpetaEjecucion() { retira(); }

void CarpetaEjecucion::retira()
{
    if (ruta_.isEmpty())
        return;
    quitaCarpeta(ruta_);   // while the lock is held
    ::close(cerrojo_);
    ruta_.clear();
    cerrojo_ = -1;
}

int CarpetaEjecucion::limpiaAbandonadas(const QString &raiz, const QString &prefijo)
{
    int quitadas = 0;
    const QDir dir(raiz);
    const QStringList nombres =
        dir.entryList({prefijo + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &nombre : nombres) {
        const QString carpeta = dir.filePath(nombre);
        struct stat datos {};
        if (::lstat(QFile::encodeName(carpeta).constData(), &datos) != 0 || !S_ISDIR(datos.st_mode)
            || datos.st_uid != ::geteuid())
            continue;   // a link, or another user's
        const int fd = abreCerrojo(carpeta, false);
        bool abandonada = false;
        if (fd >= 0) {
            abandonada = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        } else if (errno == ENOENT) {
            const qint64 edad = QDateTime::currentSecsSinceEpoch() - qint64(datos.st_mtime);
            abandonada = edad > kMinutoSinCerrojo;
        }
        // Removed while the lock is held, so that no run can take the folder meanwhile.
        if (abandonada && quitaCarpeta(carpeta))
            ++quitadas;
        if (fd >= 0)
            ::close(fd);
    }
    return quitadas;
}

} // namespace plataforma
