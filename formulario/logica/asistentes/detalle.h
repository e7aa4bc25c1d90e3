#pragma once
// The logic of an assistant's detail window: its checks in their order, and the save of one
// row (a new one, refused when its key is already there, or the edited one, found again by
// the key it was stored with). Every value reaches the database bound; one transaction per
// save.
#include "formulario/logica/asistentes/descripcion.h"

#include <optional>

namespace comun {
struct FamiliaTabla;
}
namespace plataforma {
class BaseDatos;
}

namespace formulario::asistentes {

enum class Modo { Nuevo, Modifica };


struct ResultadoGrabado {
    enum Estado { Grabado, Duplicado, ErrorBase } estado = Grabado;
    int numero = 0;      // engine error number (ErrorBase)
    QString texto;       // engine error text (ErrorBase)
};

class DetalleAsistente {
public:
    DetalleAsistente(plataforma::BaseDatos &base, DescripcionDetalle descripcion, QString casilla, Modo modo);

    const DescripcionDetalle &descripcion() const { return d_; }
    Modo modo() const { return modo_; }
    QString titulo() const;

    // The first check that fails, or nothing when every check passes. `entradas`: the
    // inputs' texts by field.
    std::optional<Rechazo> valida(const Registro &entradas) const;

    // Writes the row. A new row: refused as a duplicate when its key is already in the
    // table. An edit: the row `original` (as the list read it) is found again by its stored
    // key, whatever the inputs now show; a row that is no longer there is error 3020.
    // Nothing is half-written: an engine error leaves the table as it was.
    ResultadoGrabado graba(const Registro &entradas, const Registro &original = {});
    // A row with the key of the inputs is already in the table.
    bool yaExiste(const Registro &entradas) const;

    // The message of a duplicate and the message of a row saved.
    static const QString kGrabado;

private:
    QVariant valorColumna(const ColumnaGrabada &c, const Registro &entradas) const;
    bool seEscribe(const ColumnaGrabada &c) const;
    // The table family of the description (error when it has none).
    const comun::FamiliaTabla &familia() const;
    // The value an input gives the column, as it is written.
    QVariant valorDe(const QString &columna, const Registro &entradas) const;

    plataforma::BaseDatos &base_;
    DescripcionDetalle d_;
    QString casilla_;
    Modo modo_;
};

} // namespace formulario::asistentes
