#pragma once
// A code list of PARAM read once, for a window or a report that looks codes up row after
// row. The entries are kept in the order the list's index gives them (by code, then in
// stored order), and each lookup answers what the matching single lookup would: the
// first entry whose code matches.
#include <QHash>
#include <QString>

namespace plataforma {
class BaseDatos;
}

namespace comun {

// A code as a NOCASE column compares it: ASCII letters in lower case, the rest as it is.
QString PliegaMayusculas(const QString &codigo);

class ListaCargada {
public:
    // Reads list `numero` ("044"); engine errors reach the caller.
    ListaCargada(plataforma::BaseDatos &base, const QString &numero);

    // FUNCION of the entry whose code equals `codigo` byte for byte; nullptr without one.
    const QString *exacta(const QString &codigo) const;
    // FUNCION of the entry whose code equals `codigo` with ASCII case ignored (as the
    // list's column compares); nullptr without one.
    const QString *sinMayusculas(const QString &codigo) const;
    // FUNCION of the entry whose code has the same whole value as `codigo` (codes "06"
    // and "6" alike); nullptr without one.
    const QString *porValor(qint64 valor) const;

private:
    QHash<QString, QString> exactas_;
    QHash<QString, QString> sinMayusculas_;
    QHash<qint64, QString> porValor_;
};

} // namespace comun
