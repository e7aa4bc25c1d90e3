#include "plataforma/zip_extraccion.h"

#include "plataforma/escritura_completa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zip.h>

namespace plataforma {

namespace {

struct CerrarZip {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct CerrarMiembro {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// The member's plain name: what follows its last "/" or "\" (the archive's folders are
// not restored). Empty when nothing usable is left (a folder entry, "." or "..").
QString nombrePlano(const QString &nombre)
{
    const int corte = std::max(nombre.lastIndexOf(u'/'), nombre.lastIndexOf(u'\\'));
    const QString plano = nombre.mid(corte + 1);
    if (plano.isEmpty() || plano == QStringLiteral(".") || plano == QStringLiteral("..") || plano.contains(QChar(0)))
        return {};
    return plano;
}

// A member whose Unix attributes mark it as a symbolic link.
bool esEnlace(zip_t *zip, zip_uint64_t i)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(zip, i, 0, &sistema, &atributos) != 0)
        return false;
    return sistema == ZIP_OPSYS_UNIX && ((atributos >> 16) & 0170000) == 0120000;
}

// True when a member of `tamano` bytes, after `escritos` bytes of earlier members, goes
// beyond the limits.
bool excede(const OpcionesExtraccion &o, quint64 tamano, qint64 escritos)
{
    if (o.maxMiembro >= 0 && tamano > quint64(o.maxMiembro))
        return true;
    return o.maxTotal >= 0 && tamano + quint64(escritos) > quint64(o.maxTotal);
}

// A member's bytes on their way in, readable by all and writable by their owner, in a file
// created exclusively (so never through a link): straight under the final name when nothing
// stands there, else under a name of its own beside it that is renamed over the final one
// once whole. Removed unless kept.
class Escritura {
public:
    // Creates the final name itself; false (errno EEXIST) when something stands there.
    bool creaFinal(const QByteArray &final)
    {
        ruta_ = final;
        directa_ = true;
        do
            fd_ = ::open(ruta_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        while (fd_ < 0 && errno == EINTR);
        return permisos();
    }
    // Creates a file of a name of its own from `plantilla` (ending in "XXXXXX").
    bool creaTemporal(QByteArray plantilla)
    {
        ruta_ = std::move(plantilla);
        directa_ = false;
        fd_ = ::mkostemp(ruta_.data(), O_CLOEXEC);
        return permisos();
    }
    ~Escritura() { descarta(); }

    bool escribe(const char *datos, size_t largo) { return escribeCompleto(fd_, datos, largo); }

    // Closes the file and puts it under `final` (the name given to creaFinal, or the one a
    // temporary file is renamed over). False, and nothing left behind, when that fails.
    bool guarda(const QByteArray &final)
    {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0 || (!directa_ && std::rename(ruta_.constData(), final.constData()) != 0)) {
            ::unlink(ruta_.constData());
            return false;
        }
        return true;
    }

private:
    bool permisos()
    {
        if (fd_ >= 0 && ::fchmod(fd_, 0644) != 0)
            descarta();
        return fd_ >= 0;
    }
    void descarta()
    {
        if (fd_ < 0)
            return;
        const int causa = errno;
        ::close(std::exchange(fd_, -1));
        ::unlink(ruta_.constData());
        errno = causa;
    }
    QByteArray ruta_;
    int fd_ = -1;
    bool directa_ = true;
};

QString textoError(int codigo)
{
    switch (codigo) {
    case ZIP_ER_NOENT: return QStringLiteral("el archivo no existe");
    case ZIP_ER_NOZIP: return QStringLiteral("no es un archivo zip");
    case ZIP_ER_INCONS: return QStringLiteral("el archivo zip es inconsistente");
    case ZIP_ER_CRC: return QStringLiteral("la suma de control no coincide");
    case ZIP_ER_READ: return QStringLiteral("error de lectura");
    case ZIP_ER_OPEN: return QStringLiteral("no se puede abrir");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("método de compresión no soportado");
    case ZIP_ER_ENCRNOTSUPP: return QStringLiteral("cifrado no soportado");
    case ZIP_ER_NOPASSWD: return QStringLiteral("el miembro está cifrado");
    default: break;
    }
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString t = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

} // namespace

ResultadoExtraccion extraerZip(const QString &archivoZip, const QString &carpetaDestino, bool sobrescribir)
{
    OpcionesExtraccion opciones;
    opciones.sobrescribir = sobrescribir;
    return extraerZip(archivoZip, carpetaDestino, opciones);
}

ResultadoExtraccion extraerZip(const QString &archivoZip, const QString &carpetaDestino,
                               const OpcionesExtraccion &opciones)
{
    const bool sobrescribir = opciones.sobrescribir;
    qint64 escritos = 0;
    ResultadoExtraccion r;
    const QDir destino(carpetaDestino);
    if (carpetaDestino.isEmpty() || !QFileInfo(carpetaDestino).isDir()) {
        r.error = QStringLiteral("No existe la carpeta de destino %1").arg(carpetaDestino);
        return r;
    }

    int codigo = 0;
    std::unique_ptr<zip_t, CerrarZip> zip(
        zip_open(QFile::encodeName(archivoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    if (!zip) {
        r.error = QStringLiteral("No se puede abrir el archivo %1: %2").arg(archivoZip, textoError(codigo));
        return r;
    }

    const zip_int64_t miembros = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < miembros; ++i) {
        const char *crudo = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        QString nombre = nombrePlano(crudo ? QString::fromUtf8(crudo) : QString());
        if (!nombre.isEmpty() && !opciones.soloNombres.isEmpty()) {
            QString pedido;
            for (const QString &n : opciones.soloNombres)
                if (n.size() == nombre.size() && n.compare(nombre, Qt::CaseInsensitive) == 0)
                    pedido = n;
            nombre = pedido;
        }
        if (nombre.isEmpty() || esEnlace(zip.get(), static_cast<zip_uint64_t>(i))) {
            ++r.omitidos;
            continue;
        }
        zip_stat_t datos;
        zip_stat_init(&datos);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &datos) == 0 && (datos.valid & ZIP_STAT_SIZE)) {
            if (excede(opciones, datos.size, escritos)) {
                r.error = QStringLiteral("El miembro %1 del archivo %2 es demasiado grande").arg(nombre, archivoZip);
                r.excedeLimite = true;
                return r;
            }
        }
        const QString final = destino.filePath(nombre);
        const QByteArray rutaFinal = QFile::encodeName(final);
        // Nothing at the name (the usual case): the member is written under it at once.
        // Something there: a file is kept or replaced, a folder stops the unpacking.
        Escritura escritura;
        if (!escritura.creaFinal(rutaFinal)) {
            struct stat existente {};
            if (errno != EEXIST || ::lstat(rutaFinal.constData(), &existente) != 0) {
                r.error = QStringLiteral("No se puede escribir en la carpeta %1: %2")
                              .arg(carpetaDestino, QString::fromLocal8Bit(std::strerror(errno)));
                return r;
            }
            if (!sobrescribir) {
                ++r.omitidos;
                continue;
            }
            if (S_ISDIR(existente.st_mode)) {
                r.error = QStringLiteral("No se puede reemplazar la carpeta %1").arg(final);
                return r;
            }
            if (!escritura.creaTemporal(QFile::encodeName(destino.filePath(QStringLiteral(".zipXXXXXX"))))) {
                r.error = QStringLiteral("No se puede escribir en la carpeta %1: %2")
                              .arg(carpetaDestino, QString::fromLocal8Bit(std::strerror(errno)));
                return r;
            }
        }

        std::unique_ptr<zip_file_t, CerrarMiembro> miembro(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
        if (!miembro) {
            r.error = QStringLiteral("No se puede leer %1 del archivo %2: %3")
                          .arg(nombre, archivoZip, textoError(zip_error_code_zip(zip_get_error(zip.get()))));
            return r;
        }
        char bloque[65536];
        qint64 tamano = 0;
        for (;;) {
            const zip_int64_t leidos = zip_fread(miembro.get(), bloque, sizeof bloque);
            if (leidos < 0) {
                r.error = QStringLiteral("El archivo %1 está dañado (%2): %3")
                              .arg(archivoZip, nombre, textoError(zip_error_code_zip(zip_file_get_error(miembro.get()))));
                return r;
            }
            if (leidos == 0)
                break;
            // The sizes an archive declares may lie: the bytes really read count.
            if (excede(opciones, quint64(tamano + leidos), escritos)) {
                r.error = QStringLiteral("El miembro %1 del archivo %2 es demasiado grande").arg(nombre, archivoZip);
                r.excedeLimite = true;
                return r;
            }
            tamano += leidos;
            if (!escritura.escribe(bloque, size_t(leidos))) {
                r.error = QStringLiteral("No se puede escribir %1: %2").arg(final, QString::fromLocal8Bit(std::strerror(errno)));
                return r;
            }
        }
        // rename() replaces the name itself: an existing link is replaced, never followed.
        if (!escritura.guarda(rutaFinal)) {
            r.error = QStringLiteral("No se puede escribir %1").arg(final);
            return r;
        }
        escritos += tamano;
        ++r.extraidos;
    }
    return r;
}

} // namespace plataforma
