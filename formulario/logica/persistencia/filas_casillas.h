#pragma once
// The box rows of a declaration (table DET, or HDET for a sent one): what the save writes
// for every box of the catalogue and every pseudo box, and how the opening puts each row
// back. One table of pseudo boxes serves both directions, so that what the save writes
// the opening reads back.
#include "formulario/logica/persistencia/acceso_campos.h"
#include "formulario/logica/persistencia/clave_declaracion.h"

#include <QList>
#include <QString>

namespace formulario {
class ModeloDeclaracion;
}

namespace formulario::persistencia {

struct FilaCasilla {
    QString casilla;   // three digits: "005", "180"
    QString valor;     // I_VALOR, encoded
    bool operator==(const FilaCasilla &) const = default;
};

// One row of the co-owner working table.
struct Condomino {
    QString tipo;
    QString numero;
};

// The version-date box named by the version record of the form (list 856): characters
// 20-22 of its FUNCION are the box, characters 5-14 the date. An empty box: none.
struct CasillaVersion {
    QString casilla;
    QString fecha;
};

// I_VALOR of a value passed for a box, "" when the value writes no row (empty or blank,
// "________", "__/__/____"). Text boxes keep the value as passed; every other box goes
// through "###########0" when the value reads as a number ("1,500" 1500, "(15)" -15,
// "06" 6) and is kept as it is otherwise. The telephone (028) and the e-mail pieces
// (580 to 582) are texts, so that a leading zero survives.
QString CodificaValor(int casilla, const QString &valor);
bool EsCasillaTexto(int casilla);

// Every box row of the declaration in the order of the save: the 118 boxes of the list,
// the pseudo boxes (002 and 007 from the key), then the co-owner boxes (at most 50 pairs: boxes 400 to 499, never
// beyond). A box written twice keeps its first place and its last value; values that
// write no row are left out.
QList<FilaCasilla> FilasAGrabar(const ModeloDeclaracion &modelo, const AccesoCampos &campos,
                                const ClaveDeclaracion &clave, const CasillaVersion &version, const QList<Condomino> &condominos);

// Puts the box rows of an opened declaration (in ascending box order) into the model and
// the other values. A row that nothing can place (a box outside the catalogue, a value
// that does not read as its rule needs) is skipped; the boxes skipped are returned.
QList<QString> AplicaFilas(ModeloDeclaracion &modelo, AccesoCampos &campos, const QList<FilaCasilla> &filas);

} // namespace formulario::persistencia
