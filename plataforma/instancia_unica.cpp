#include "plataforma/instancia_unica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

QString nombreSeguro(const QString &programa)
{
    QString r;
    for (QChar c : programa)
        r += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return r.isEmpty() ? QStringLiteral("programa") : r;
}

QString carpetaBloqueos()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

// Writes this process's number into the lock file it holds, for whoever is refused to name
// the running instance. False when it could not: the number is then unknown, nothing more.
bool anotaTitular(int fd)
{
    const QByteArray numero = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, numero.constData(), numero.size(), 0) == numero.size();
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString &programa)
    : ruta_(QDir(carpetaBloqueos())
                .filePath(QStringLiteral("%1-%2.lock").arg(nombreSeguro(programa)).arg(::getuid())))
{
}

InstanciaUnica::~InstanciaUnica()
{
    liberar();
}

InstanciaUnica::Resultado InstanciaUnica::adquirir()
{
    if (fd_ >= 0)
        return Resultado::Adquirida;
    error_.clear();
    // O_NOFOLLOW: in a shared temporary folder a planted link must not make us open
    // somebody else's file. O_CLOEXEC: programs started by this one do not inherit it.
    const QByteArray ruta = QFile::encodeName(ruta_);
    const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = QStringLiteral("%1: %2").arg(ruta_, QString::fromLocal8Bit(std::strerror(errno)));
        return Resultado::SinBloqueo;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        error_ = QStringLiteral("%1: no es un archivo propio").arg(ruta_);
        ::close(fd);
        return Resultado::SinBloqueo;
    }
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK)
            return Resultado::OtraEnEjecucion;
        error_ = QStringLiteral("%1: %2").arg(ruta_, QString::fromLocal8Bit(std::strerror(e)));
        return Resultado::SinBloqueo;
    }
    anotaTitular(fd);
    fd_ = fd;
    return Resultado::Adquirida;
}

qint64 InstanciaUnica::procesoTitular() const
{
    const int fd = ::open(QFile::encodeName(ruta_).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char texto[32];
    ssize_t leidos;
    do
        leidos = ::pread(fd, texto, sizeof texto - 1, 0);
    while (leidos < 0 && errno == EINTR);
    ::close(fd);
    if (leidos <= 0)
        return 0;
    bool ok = false;
    const qint64 numero = QByteArray(texto, leidos).trimmed().toLongLong(&ok);
    return ok && numero > 0 ? numero : 0;
}

void InstanciaUnica::liberar()
{
    // The file stays: removing it could let a second process lock a fresh file while a
    // third still holds the old one.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace plataforma
