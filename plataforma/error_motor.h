#pragma once
// Errors of the database engine layer under fixed numbers, so that callers can recognise
// the cases they handle (duplicate key, locks, ...).
#include <QString>
#include <stdexcept>

namespace plataforma {

enum NumeroErrorMotor : int {
    kRegistroEliminado = 3020,      // record deleted by another user
    kClaveDuplicada = 3022,         // duplicate key
    kArchivoNoEncontrado = 3024,    // database file not found
    kGrupoTrabajoAusente = 3028,    // workgroup file missing
    kBaseNoAbre = 3051,             // file locked by another program, or access denied
    kSentenciaNoValida = 3129,      // empty or unknown statement
    kTextoTrasSentencia = 3142,     // characters after the end of the statement
    kClaveVacia = 3058,             // empty (null) key column
    kTablaNoEncontrada = 3078,      // no such table or query
    kRegistroModificado = 3167,     // record changed or deleted by another user
    kBloqueadoAlGrabar = 3186,      // cannot save: locked
    kDatosCambiaron = 3197,         // data changed underneath
    kRegistroBloqueado = 3260,      // record locked, try later
    kTextoVacio = 3315,             // empty text in a column that refuses it
    kDiscoSinEspacio = 3026,        // not enough space on disk
    kRecursosExcedidos = 3035,      // system resources exceeded (memory)
    kErrorDiscoRed = 3043,          // disk or network error
    kBaseDanada = 3049,             // the file is not a database, or it is damaged
};

class ErrorMotor : public std::runtime_error {
public:
    ErrorMotor(int numero, const QString &texto)
        : std::runtime_error(texto.toStdString()), numero_(numero), texto_(texto) {}
    int numero() const { return numero_; }
    const QString &texto() const { return texto_; }

private:
    int numero_;
    QString texto_;
};

} // namespace plataforma
