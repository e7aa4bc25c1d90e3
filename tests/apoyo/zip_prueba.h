#pragma once
// Test fixture: zip archives written with libzip.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace prueba {

// Name and bytes of each member. A name ending in "/" is a folder entry; bytes that begin
// with "->" make the member a symbolic link (Unix attributes) to what follows the arrow.
using Miembros = QList<QPair<QString, QByteArray>>;

// Writes a zip with these members, stored without compression (so that a test can damage
// a member's bytes at a known place), or compressed with `comprimido`.
bool crearZip(const QString &ruta, const Miembros &miembros, bool comprimido = false);

} // namespace prueba
