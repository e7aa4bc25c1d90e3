#pragma once
// The rows of a list as read from its table, held compactly: the field names once, the
// texts of every row in one buffer as the engine gives them, and a small cell per value
// that says where its text stands or holds its whole number; other values and the fields
// computed as the rows are read keep their own values (a computed text may join the
// buffer). A text becomes a QString only where it is shown or used, and a
// row becomes a Registro only where a command needs it (the detail window, a delete).
#include "formulario/logica/asistentes/descripcion.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>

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
    // A value by row and position (a position of -1 reads as NULL), as the engine gives it.
    QVariant valor(qsizetype fila, int indice) const;
    // The same value as text: "" for NULL, else what QVariant::toString gives.
    QString texto(qsizetype fila, int indice) const;
    // A row as a Registro: every field with its value.
    Registro at(qsizetype fila) const;
    Registro first() const { return at(0); }
    QList<Registro> registros() const;

private:
    friend class FilaLeida;
    enum class Clase : quint8 { Nulo, Texto, Entero, Valor };
    struct Celda {
        qint64 posicion = 0;   // Texto: where its bytes start in textos_; Entero: the number;
                               // Valor: its place in valores_
        qint32 largo = 0;      // Texto: how many bytes (the engine keeps no text of 2 GB)
        Clase clase = Clase::Nulo;
    };

    const Celda *celda(qsizetype fila, int indice) const;
    // Stores a value in a cell: NULL, a whole number, or a value of its own.
    void pon(Celda &celda, const QVariant &valor);
    // Stores a text given as UTF-8 in a cell.
    void ponTexto(Celda &celda, QByteArrayView utf8);
    // A field that `completa` adds: a new position in every row, NULL in the rows before.
    int agregaCampo(const QString &campo);
    // indice() for the names asked again and again as the rows are read: the same text
    // (the same characters in memory, kept alive here) finds its place without comparing.
    int indiceRepetido(const QString &campo) const;

    QStringList campos_;
    QList<Celda> celdas_;       // row after row, campos_.size() cells each
    std::string textos_;        // the UTF-8 bytes of every text, one after another
    QList<QVariant> valores_;   // the values that are not texts read from the engine
    qsizetype filas_ = 0;
    mutable QList<std::pair<QString, int>> vistos_;
};

// A row while it is read: its values by field, and the fields computed from them.
class FilaLeida {
public:
    // The value of a field as text ("" when absent or NULL), as Texto reads a Registro.
    QString texto(const QString &campo) const;
    // The bytes (UTF-8) of a field that holds a text, good until the row changes; empty when
    // absent or NULL; nothing for a value of any other kind.
    std::optional<QByteArrayView> textoUtf8(const QString &campo) const;
    // Adds a field to the row, or replaces its value.
    void inserta(const QString &campo, const QVariant &valor);
    // The same for a text given as UTF-8.
    void insertaTexto(const QString &campo, QByteArrayView utf8);

private:
    friend class FilasLista;
    FilaLeida(FilasLista &filas, qsizetype fila) : filas_(filas), fila_(fila) {}
    FilasLista &filas_;
    qsizetype fila_;
};

// The name of a row of payers as the lists show it: the company name, the surnames and the
// given names, with a blank between surnames and given names.
QString NombreConBlancos(const FilaLeida &fila);
// The same name added to the row as the field `campo`.
void InsertaNombreConBlancos(FilaLeida &fila, const QString &campo);

} // namespace formulario::asistentes
