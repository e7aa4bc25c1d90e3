/*
 * Puts whole contents under a name, either only if the name is free or in place of what stands
 * there. ArchivoTemporal first writes the content under a random name through creaArchivoNuevo;
 * then daNombre links the final name to it, or reemplaza renames it, so the final name appears
 * with the content already complete. Failed system calls end in fallaArchivo, which throws.
 */
#include "common/archivo_seguro.h"
#include "common/ejecucion_en_curso.h"
#include "common/error_ejecucion.h"
#include "plataforma/escritura_completa.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace comun {

namespace {

// The error number comes as an argument, not from errno, because calls made in between may change
// errno. Numbers without a case of their own become kErrorAccesoRuta.
[[noreturn]] void fallaArchivo(int error, const QString &ruta)
{
    const QString detalle = ruta + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        throw ErrorEjecucion(kRutaNoEncontrada, detalle);
    case EACCES:
    case EPERM:
    case EROFS:
        throw ErrorEjecucion(kPermisoDenegado, detalle);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:   // the file may not grow any further: no room for it either
        throw ErrorEjecucion(kDiscoLleno, detalle);
    default:
        throw ErrorEjecucion(kErrorAccesoRuta, detalle);
    }
}

// Writes the whole content to a descriptor (and syncs it); false with errno set on failure.
bool escribeTodo(int fd, const QByteArray &contenido, Sincronia sincronia)
{
    // A failed write skips fsync, so errno still tells of the write.
    return plataforma::escribeCompleto(fd, contenido.constData(), size_t(contenido.size())) &&
           (sincronia == Sincronia::Diferida || ::fsync(fd) == 0);
}

// Makes a new name of a folder last on disk.
void sincronizaCarpeta(const QString &carpeta, Sincronia sincronia)
{
    if (sincronia == Sincronia::Diferida)
        return;
    // A folder that cannot be opened is left unsynced without an error: the new name already
    // stands by then.
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool creaArchivoNuevo(const QString &ruta, const QByteArray &contenido, Sincronia sincronia)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    // O_EXCL refuses a link at that name too.
    const int fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        fallaArchivo(errno, ruta);
    }
    if (!escribeTodo(fd, contenido, sincronia)) {
        // Kept before close and unlink, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(nombre.constData());
        fallaArchivo(error, ruta);
    }
    ::close(fd);
    return true;
}

QString rutaTemporalNueva(const QString &carpeta)
{
    // This only composes a name and reserves nothing; a clash shows when the file is created.
    return carpeta + QLatin1Char('/') + EjecucionEnCurso::prefijoTemporal(carpeta)
           + QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral(".tmp");
}

ArchivoTemporal::ArchivoTemporal(const QString &carpeta, const QByteArray &contenido, Sincronia sincronia)
    : carpeta_(carpeta), contenido_(contenido), sincronia_(sincronia)
{
    // A taken name leads to another random one, 101 tries in all. If this throws, the destructor
    // does not run, but creaArchivoNuevo has already removed a half-written file.
    for (int intento = 0;; ++intento) {
        const QString ruta = rutaTemporalNueva(carpeta);
        if (creaArchivoNuevo(ruta, contenido, sincronia)) {
            ruta_ = ruta;
            return;
        }
        if (intento >= 100)
            fallaArchivo(EEXIST, ruta);
    }
}

// After daNombre has linked the file this removes only the temporary name; the content lives on
// under the other one.
ArchivoTemporal::~ArchivoTemporal()
{
    if (!ruta_.isEmpty())
        ::unlink(QFile::encodeName(ruta_).constData());
}

bool ArchivoTemporal::daNombre(const QString &destino)
{
    if (::link(QFile::encodeName(ruta_).constData(), QFile::encodeName(destino).constData()) == 0) {
        sincronizaCarpeta(carpeta_, sincronia_);
        return true;
    }
    switch (errno) {
    case EEXIST:
        return false;
    // These mean that no link can be made here, not that the name is taken; contenido_ is kept for
    // this case.
    case EPERM:
    case EOPNOTSUPP:
    case ENOSYS:
    case EMLINK:
    case EXDEV:
        // A file system without hard links: the content is written under the name itself,
        // created only if free.
        if (!creaArchivoNuevo(destino, contenido_, sincronia_))
            return false;
        sincronizaCarpeta(carpeta_, sincronia_);
        return true;
    default:
        fallaArchivo(errno, destino);
    }
}

void ArchivoTemporal::reemplaza(const QString &destino)
{
    if (::rename(QFile::encodeName(ruta_).constData(), QFile::encodeName(destino).constData()) != 0)
        fallaArchivo(errno, destino);
    // The temporary name is gone, so the destructor must not unlink it. After a failed rename it
    // stays set and is cleaned up.
    ruta_.clear();
    sincronizaCarpeta(carpeta_, sincronia_);
}

void reemplazaArchivo(const QString &ruta, const QByteArray &contenido, Sincronia sincronia)
{
    // The temporary file goes into the folder of ruta itself, since rename cannot cross file
    // systems; a bare file name gives ".".
    ArchivoTemporal temporal(QFileInfo(ruta).path(), contenido, sincronia);
    temporal.reemplaza(ruta);
}

} // namespace comun
