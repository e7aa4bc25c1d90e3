#pragma once
// The logic of an assistant's list window over one working table: its rows, count and
// totals as the labels show them, the delete of one row, and the hand-back of the total
// into the boxes of the declaration at Salir. Every value reaches the database bound.
#include "formulario/logica/asistentes/descripcion.h"
#include "formulario/logica/asistentes/filas_lista.h"

#include <QHash>

namespace plataforma {
class BaseDatos;
}

namespace formulario {
class ModeloDeclaracion;
}

namespace formulario::asistentes {

class ListaAsistente {
public:
    // `casilla`: the box served, as text ("124").
    ListaAsistente(plataforma::BaseDatos &base, DescripcionLista descripcion, QString casilla);

    const QString &casilla() const { return casilla_; }
    const DescripcionLista &descripcion() const { return d_; }
    RotulosLista rotulos() const;

    // The rows the list shows, in the table's order. Engine errors reach the caller.
    FilasLista leeFilas() const;
    // The same rows, each as a Registro.
    QList<Registro> filas() const { return leeFilas().registros(); }
    // A cell as the grid shows it: the code list's name in column 0, else the value through
    // the column's pattern; `valor` is the column's field as text ("" for NULL).
    QString textoCelda(const Registro &fila, int columna) const;
    QString textoCelda(const QString &valor, int columna) const;

    // Count and totals as their labels show them: "" or "Cantidad de registros: n"; the
    // total in whole units ("###,###,###,##0"), empty without rows; the second total is
    // shown without rows too ("0").
    long cuenta() const;
    QString textoCuenta() const;
    QString textoTotal() const;
    // The total as its label shows it when the list is known to have rows.
    QString textoSuma() const;
    QString textoTotal2() const;

    // Deletes the rows with the key of `fila` (the stored values, never the names the grid
    // shows). Returns the number of rows deleted; engine errors reach the caller.
    int elimina(const Registro &fila);

    // Salir: the texts the boxes receive, or nothing when the total is too large (more
    // than 15 characters through the list's measuring pattern); `textoTotal` is the label
    // as shown.
    static std::optional<QHash<int, QString>> entregas(const DescripcionLista &d, int casilla,
                                                       const QString &textoTotal, const QString &textoTotal2);
    // Writes them into the declaration's boxes; false (nothing written) when too large.
    bool entrega(ModeloDeclaracion &modelo, QHash<int, QString> *escritos = nullptr) const;

    static const QString kTotalDemasiadoGrande;
    static const QString kPreguntaBorrado;

private:
    QString filtro() const;   // the box, or "" for the whole table
    plataforma::BaseDatos &base_;
    DescripcionLista d_;
    QString casilla_;
    QHash<qint64, QString> nombres_;   // code list: numeric value of the code -> name
};

} // namespace formulario::asistentes
