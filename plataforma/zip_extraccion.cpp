#include "plataforma/zip_extraccion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <memory>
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
                if (n.compare(nombre, Qt::CaseInsensitive) == 0)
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
        const QFileInfo existente(final);
        if (existente.exists() || existente.isSymLink()) {
            if (!sobrescribir) {
                ++r.omitidos;
                continue;
            }
            if (existente.isDir() && !existente.isSymLink()) {
                r.error = QStringLiteral("No se puede reemplazar la carpeta %1").arg(final);
                return r;
            }
        }

        std::unique_ptr<zip_file_t, CerrarMiembro> miembro(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
        if (!miembro) {
            r.error = QStringLiteral("No se puede leer %1 del archivo %2: %3")
                          .arg(nombre, archivoZip, textoError(zip_error_code_zip(zip_get_error(zip.get()))));
            return r;
        }
        QTemporaryFile temporal(destino.filePath(QStringLiteral(".zipXXXXXX")));
        if (!temporal.open()) {
            r.error = QStringLiteral("No se puede escribir en la carpeta %1: %2").arg(carpetaDestino, temporal.errorString());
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
            if (temporal.write(bloque, leidos) != leidos) {
                r.error = QStringLiteral("No se puede escribir %1: %2").arg(final, temporal.errorString());
                return r;
            }
        }
        if (!temporal.flush()) {
            r.error = QStringLiteral("No se puede escribir %1: %2").arg(final, temporal.errorString());
            return r;
        }
        temporal.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                QFileDevice::ReadOther);
        // rename() replaces the name itself: an existing link is replaced, never followed.
        if (std::rename(QFile::encodeName(temporal.fileName()).constData(), QFile::encodeName(final).constData()) != 0) {
            r.error = QStringLiteral("No se puede escribir %1").arg(final);
            return r;
        }
        temporal.setAutoRemove(false);
        escritos += tamano;
        ++r.extraidos;
    }
    return r;
}

} // namespace plataforma
