#pragma once
// The rows of a list as read from its table, held compactly: the field names once and the
// values of each row in that order, so that a long list costs its values and little more.
// A row becomes a Registro only where a command needs it (the detail window, a delete).
#include "formulario/logica/asistentes/descripcion.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace plataforma {
class Consulta;
}

namespace formulario::asistentes {

class FilasLista {
public:
    // Every row left in the query, its fields under their lower-case names, each row passed
    // through `completa` when given.
    static FilasLista lee(plataforma::Consulta &consulta, const std::function<void(FilaLeida &fila)> &completa = {});

    qsizetype size() const { return filas_; }
    bool isEmpty() const { return filas_ == 0; }
    // The position of a field among a row's values (its name in any case), -1 when absent.
    int indice(const QString &campo) const;
    // A value by row and position (a position of -1 reads as NULL).
    const QVariant &valor(qsizetype fila, int indice) const;
    // A row as a Registro: every field with its value.
    Registro at(qsizetype fila) const;
    Registro first() const { return at(0); }
    Registro last() const { return at(filas_ - 1); }
    QList<Registro> registros() const;

private:
    friend class FilaLeida;
    // A field that `completa` adds: a new position in every row, NULL in the rows before.
    int agregaCampo(const QString &campo);

    QStringList campos_;
    QList<QVariant> valores_;   // row after row, campos_.size() values each
    qsizetype filas_ = 0;
};

// A row while it is read: its values by field, and the fields computed from them.
class FilaLeida {
public:
    // The value of a field as text ("" when absent or NULL), as Texto reads a Registro.
    QString texto(const QString &campo) const;
    // Adds a field to the row, or replaces its value.
    void inserta(const QString &campo, const QVariant &valor);

private:
    friend class FilasLista;
    FilaLeida(FilasLista &filas, qsizetype fila) : filas_(filas), fila_(fila) {}
    FilasLista &filas_;
    qsizetype fila_;
};

// The name of a row of payers as the lists show it: the company name, the surnames and the
// given names, with a blank between surnames and given names.
QString NombreConBlancos(const FilaLeida &fila);

} // namespace formulario::asistentes
