#pragma once
// The verification program: compares every detailed box of a saved declaration with the
// sum of its stored detail rows and leaves the outcome in the temporary folder: the
// inconsistency report (.ERR) and the flag file (.TXT).
#include "common/linea_comando.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace quelvar {

// Exit status of a run.
enum Salida : int { kCuadra = 0, kConDiferencias = 1, kSinVerificar = 2 };

struct ResultadoVerificacion {
    int diferencias = 0;    // difference lines written
    bool fallo = false;     // the verification could not be completed
    bool informeEscrito = false;   // this run put its report in place (a full disk keeps the earlier one)
    bool cuadra() const { return diferencias == 0 && !fallo; }
};

class Quelvar {
public:
    using Reloj = std::function<QDateTime()>;
    explicit Quelvar(Reloj reloj = &QDateTime::currentDateTime);

    // The whole run, single-instance test included; returns the exit status.
    int Main(const comun::LineaComando &lineaComando);
    // The run after the single-instance test.
    int Verifica(const comun::LineaComando &lineaComando);

    // Compares the 19 detailed boxes; writes the report at `rutaReporte` when a box differs
    // or the comparison could not be completed (a balanced declaration gets none).
    ResultadoVerificacion VerificaCasillas(const QString &tipoDocumento, const QString &numeroDocumento,
                                           const QString &formulario, const QString &anio,
                                           const QString &rutaReporte);

    // Opens the database of the configuration; on failure shows the connection box
    // (standard text of the error number) and returns false.
    static bool AbreBaseDatos();
    static bool ArchivoExiste(const QString &ruta);
    static void GrabaArchivoError(const QString &ruta);

    // Folder of the result files, with its closing separator (set by Verifica).
    QString gsRutaTmp;

private:
    Reloj reloj_;
};

} // namespace quelvar
