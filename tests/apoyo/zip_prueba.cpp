/*
 * Adds each member to a libzip archive and lets zip_close write the file. An opening, adding or
 * closing step that fails gives false.
 */
#include "tests/apoyo/zip_prueba.h"

#include <QFile>
#include <zip.h>

namespace prueba {

bool crearZip(const QString &ruta, const Miembros &miembros, bool comprimido)
{
    if (miembros.isEmpty()) { // libzip writes no file for an empty archive: the end record alone
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')) == 22;
    }
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (const auto &m : miembros) {
        const QByteArray nombre = m.first.toUtf8();
        // The final 0 leaves the bytes owned by `miembros`; libzip reads them as late as
        // zip_close, so they must stay alive until then.
        zip_source_t *fuente = zip_source_buffer(z, m.second.constData(), m.second.size(), 0);
        zip_int64_t i = -1;
        if (nombre.endsWith('/'))
            i = zip_dir_add(z, nombre.constData(), ZIP_FL_ENC_UTF_8);
        else if (fuente)
            i = zip_file_add(z, nombre.constData(), fuente, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // libzip takes over a source only when zip_file_add succeeds. After a failure, or for
            // a folder entry, it is still ours to free.
            zip_source_free(fuente);
            zip_discard(z);
            return false;
        }
        if (!nombre.endsWith('/'))
            zip_set_file_compression(z, i, comprimido ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        else
            zip_source_free(fuente);
        // Unix modes sit in the upper 16 bits of the external attributes.
        if (m.second.startsWith("->"))
            zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    return zip_close(z) == 0;
}

} // namespace prueba
