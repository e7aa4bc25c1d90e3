#pragma once
// The working tables of the main program belong to its own connection. Several programs
// and users share one database file, but the declaration in hand is one user's: each
// running main program gives its connection a private copy of every working table, so
// that what one user opens, edits or imports never reaches another user's save.
#include <QString>

namespace plataforma {
class BaseDatos;
}

namespace comun {

// Gives the connection its own empty copy of each of the seventeen working tables of the
// list (common/tablas.h), made from the file's own definition of the table and of its
// indexes (columns, types, keys, column rules). The engine prefers a connection's own
// table to the file's of the same name, so from then on every statement of that
// connection that names a working table reaches its own copy; no other connection sees
// its rows, and it ends with the connection. The file's working tables stay as they are,
// and the stored and sent tables remain shared. Throws plataforma::ErrorMotor (3078 when
// the file lacks a working table); after an error the connection must not be used.
void CreaTablasTrabajoPropias(plataforma::BaseDatos &base);

// The same for one table of the file, named as the list names it.
void CreaTablaPropia(plataforma::BaseDatos &base, const QString &tabla);

} // namespace comun
