#pragma once
// The fixed-layout command line of the support programs. Positions count from 1:
//   1-2 document type, 3-17 document number (blank-padded), 18-21 form, 22-27 period
//   (year and two-digit month), 28 week flag, 29-36 the number printed after "NC ".
// Nothing is checked or trimmed here: a shorter text gives shorter or empty fields.
#include <QString>
#include <QStringList>

namespace comun {

class LineaComando {
public:
    LineaComando() = default;
    explicit LineaComando(const QString &texto) : texto_(texto) {}

    // The caller passes the whole line as one argument, blanks included; several
    // arguments are joined with one blank. `argumentos` excludes the program's name.
    static LineaComando desdeArgumentos(const QStringList &argumentos);

    QString tipoDocumento() const { return tramo(1, 2); }
    QString numeroDocumento() const { return tramo(3, 15); }
    QString formulario() const { return tramo(18, 4); }
    QString periodo() const { return tramo(22, 6); }
    QString anio() const { return tramo(22, 4); }
    QString semana() const { return tramo(28, 1); }
    QString numeroNC() const { return tramo(29, 8); }

    // Characters `desde` (from 1) .. desde + largo - 1, as far as the text goes; never null.
    QString tramo(int desde, int largo) const;

private:
    QString texto_;
};

// The text without the blanks that pad it on the right: the document number of the
// command line is padded to 15 characters while the stored numbers have no blanks.
QString sinBlancosFinales(const QString &texto);

// True when `nombre` could name another folder or more than one file (it holds "\", "/",
// ":", "..", or one of the extra characters given, such as "*" and "?").
bool nombreArchivoRechazado(const QString &nombre, const QString &otrosCaracteres = {});

// The program's arguments without its name, as given (read before the application
// object could take any of them for itself).
QStringList argumentosDelPrograma(int argc, char **argv);

} // namespace comun
