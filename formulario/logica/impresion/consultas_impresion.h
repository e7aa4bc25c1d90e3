#pragma once
// Small services shared by the printed pages and the annex listings: right-alignment for
// the monospaced report font, the printed amount of a box, and read-only lookups in the
// code lists and in the table of withholding agents. Engine errors reach the caller.
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "plataforma/basedatos.h"

#include <QHash>
#include <QPair>
#include <QString>

namespace impresion {

// Blanks in front of the text up to `ancho` characters, at most 80 of them; a text as long
// as the width or longer comes back whole.
QString AlineaDerecha(const QString &texto, int ancho);

// A box value as the pages print it: grouped by thousands, a negative amount in
// parentheses, right-aligned to 15 characters (16 when below zero) so that the last
// digits line up; an empty value gives 15 blanks.
QString TextoImporte(const QString &valor);

// Short bank name (list 004, characters 38 to 49), trimmed; the stored code is trimmed
// before the comparison, the given one is not. "" without an entry.
QString DescBanco(plataforma::BaseDatos &base, const QString &codigo);
// Occupation (list 979, characters 1 to 36), trimmed, compared as DescBanco.
QString DescProfesion(plataforma::BaseDatos &base, const QString &codigo);
// First 40 characters of the entry of `lista` whose code equals `codigo` exactly, as
// stored; "" without an entry.
QString DescParam40(plataforma::BaseDatos &base, const QString &lista, const QString &codigo);
// Abbreviation of a document type (list 044, characters 32 to 42), trimmed; the code is
// trimmed for the lookup. "" without an entry.
QString AbreviaturaTipoDoc(plataforma::BaseDatos &base, const QString &codigo);

// Name of the withholding agent, payer or donee of a box, from the table of agents of the
// printed declaration: the stored table, or the sent table of the same sending. The
// company name followed by first surname, blank, second surname, blank, given names,
// trimmed at both ends; "" without a row.
QString NombreRetenedor(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const QString &casilla,
                        int tipoDoc, const QString &numeroDoc);

// The same names for every agent of one box, read at once for a listing.
class NombresRetenedores {
public:
    NombresRetenedores(plataforma::BaseDatos &base, const ClaveDeclaracion &clave, const QString &casilla);
    // What NombreRetenedor gives for that type and number.
    QString nombre(int tipoDoc, const QString &numeroDoc) const;

private:
    QHash<QPair<qint64, QString>, QString> nombres_;
};

} // namespace impresion
