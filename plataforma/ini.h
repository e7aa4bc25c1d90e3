#pragma once
// Initialisation files (VZ000.INI) read and written by section and key: names without
// regard to case, a missing file or key reads as the default, a value is cut to the
// buffer (254 characters), writing keeps the rest of the file untouched.
#include <QString>

namespace plataforma {

// Folder of the shared configuration: $WINDIR, else $XDG_CONFIG_HOME, else ~/.config.
QString carpetaWindows();
// A bare file name is looked for in carpetaWindows(); a path is used as given.
QString rutaIni(const QString &archivo);

// The value of a key, or `porDefecto`, cut to a buffer of `tamano` characters: at most
// `tamano` - 1 are kept.
QString leePerfil(const QString &archivo, const QString &seccion, const QString &clave,
                  const QString &porDefecto = {}, int tamano = 255);
// Writes the value of a key (adding the section or key when missing); false when the
// file cannot be written, and for a section, key or value holding a line break (it would
// add keys of its own). The file is locked while it is read and rewritten, so that
// programs writing other keys at the same time keep them all; it is rewritten in place,
// so its owner, group, mode and hard links stay.
// A file that begins with a byte order mark is read as Unicode and written back so.
bool escribePerfil(const QString &archivo, const QString &seccion, const QString &clave, const QString &valor);

} // namespace plataforma
