#pragma once
// Files written into folders that other users can also write to (the report and
// temporary folders): a file is written whole under a temporary name of its folder before
// it gets its own name, and no step ever follows a symbolic link standing at a name.
#include <QByteArray>
#include <QString>

namespace comun {

// Whether a file and its name are forced to disk before the call returns (a report that a
// database row will name), or left to the system's own writing (files that only a
// caller reads next and that a new run writes again): both are put in place whole.
enum class Sincronia { EnDisco, Diferida };

// A new name of a hidden temporary file of `carpeta`; inside a folder that a run of a
// support program covers it bears the run's name (common/ejecucion_en_curso.h), so that
// the next run removes it should this one be killed.
QString rutaTemporalNueva(const QString &carpeta);

// A new hidden file of `carpeta` holding `contenido`, written through and synced to disk.
// The temporary name is removed again when the object goes, whatever became of it.
// Throws ErrorEjecucion: 76 for a missing folder, 70 access denied, 61 disk full, 75.
class ArchivoTemporal {
public:
    ArchivoTemporal(const QString &carpeta, const QByteArray &contenido, Sincronia sincronia = Sincronia::EnDisco);
    ~ArchivoTemporal();
    ArchivoTemporal(const ArchivoTemporal &) = delete;
    ArchivoTemporal &operator=(const ArchivoTemporal &) = delete;

    // Gives the content the name `destino` (in the same folder) unless some entry already
    // has that name, a link included whether it leads anywhere or not: then false and
    // nothing is touched.
    bool daNombre(const QString &destino);
    // Puts the file in place of `destino`, replacing whatever entry stands there: a link
    // is replaced, never followed.
    void reemplaza(const QString &destino);

private:
    QString carpeta_;
    QString ruta_;
    QByteArray contenido_;
    Sincronia sincronia_;
};

// Creates the file `ruta` holding `contenido` only if no entry has that name (a link
// there is neither followed nor replaced): false when the name is taken. Throws
// ErrorEjecucion as ArchivoTemporal does; a file that could not be written whole is
// removed again.
bool creaArchivoNuevo(const QString &ruta, const QByteArray &contenido, Sincronia sincronia = Sincronia::EnDisco);

// Replaces the file `ruta` by one holding `contenido`, all at once (ArchivoTemporal).
void reemplazaArchivo(const QString &ruta, const QByteArray &contenido, Sincronia sincronia = Sincronia::EnDisco);

} // namespace comun
