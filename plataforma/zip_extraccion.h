#pragma once
// Unpacking a zip archive into one folder, flat: every member lands directly in the
// target folder under its plain name (what follows the last "/" or "\" of its name in
// the archive), so a member that stands in a folder of the archive is unpacked like one
// at the top, and nothing is ever written outside the target folder. Folder entries,
// and members whose plain name is empty, "." or "..", are skipped and counted in
// `omitidos`. Two members of the same plain name: the later one is the one that stays
// (with overwrite) or the earlier one (without).
//
// A member whose name is free in the target folder is written under it (a file created
// exclusively) and removed again when it turns out damaged; one that replaces a file is
// written to a temporary file beside it and renamed into place only once it has been
// read whole and its checksum matched. Either way a damaged member leaves neither a
// half-written file nor a clobbered older one.
//
// Members stored as symbolic links are never written (they count as omitted). Options
// can restrict the members written to a list of names (compared without regard to case;
// a member is written under the list's spelling) and bound the bytes written: a member,
// or the whole archive, that would write more stops the unpacking with `excedeLimite`.
#include <QString>
#include <QStringList>

namespace plataforma {

struct OpcionesExtraccion {
    bool sobrescribir = true;
    QStringList soloNombres;          // empty: every member
    qint64 maxMiembro = -1;           // bytes of one member; -1 without limit
    qint64 maxTotal = -1;             // bytes of all members written; -1 without limit
};

struct ResultadoExtraccion {
    int extraidos = 0;  // members written into the folder
    int omitidos = 0;   // members not written: unsafe name, a link, not asked for, or a file kept
    QString error;      // why unpacking stopped; empty when the whole archive was read
    bool excedeLimite = false;   // stopped because a member or the archive is too large

    bool correcto() const { return error.isEmpty(); }
    // The count of files written, or -1 when unpacking failed; below 1 means nothing
    // usable was unpacked.
    int resultado() const { return correcto() ? extraidos : -1; }
};

// Unpacks `archivoZip` into the existing folder `carpetaDestino`. With `sobrescribir`
// a member replaces a file of the same name already there; without it the file is kept
// and the member counts as omitted. Members written before a failure stay in place.
ResultadoExtraccion extraerZip(const QString &archivoZip, const QString &carpetaDestino, bool sobrescribir);
ResultadoExtraccion extraerZip(const QString &archivoZip, const QString &carpetaDestino,
                               const OpcionesExtraccion &opciones);

} // namespace plataforma
