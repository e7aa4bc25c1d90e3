#include "formulario/logica/importacion/miembros_desempacados.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formulario::importacion {

MiembrosDesempacados::MiembrosDesempacados(const QString &carpeta, const QString &base)
{
    fd_.fill(-1);
    const QDir dir(carpeta);
    for (int n = 1; n <= kMiembros; ++n) {
        const QByteArray ruta = QFile::encodeName(dir.filePath(nombreMiembro(base, n)));
        // Without waiting: what stands at the name may be no file at all (a pipe).
        int fd;
        do
            fd = ::open(ruta.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        struct stat datos {};
        if (fd < 0) {
            // A file that is there but cannot be opened is there: it fails when read.
            if (::stat(ruta.constData(), &datos) != 0 || !S_ISREG(datos.st_mode))
                completos_ = false;
            continue;
        }
        fd_[n - 1] = fd;
        if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode))
            completos_ = false;
        else
            tamano_[n - 1] = datos.st_size;
    }
}

MiembrosDesempacados::~MiembrosDesempacados()
{
    for (int fd : fd_)
        if (fd >= 0)
            ::close(fd);
}

std::optional<QByteArray> MiembrosDesempacados::lee(int n) const
{
    const int fd = fd_[n - 1];
    if (fd < 0)
        return std::nullopt;
    // Room for one byte more than the file held when opened, so that its end is seen
    // at once; a file that has grown since is read whole all the same.
    QByteArray bytes(tamano_[n - 1] + 1, Qt::Uninitialized);
    qsizetype leidos = 0;
    for (;;) {
        if (leidos == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t r = ::read(fd, bytes.data() + leidos, size_t(bytes.size() - leidos));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return std::nullopt;
        if (r == 0)
            break;
        leidos += r;
    }
    bytes.truncate(leidos);
    return bytes;
}

} // namespace formulario::importacion
