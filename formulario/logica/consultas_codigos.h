#pragma once
// The three code-list lookups of the "Consultas" window: professions (list 979), banks
// (list 004) and the tax unit by date (list 404). Read only.
#include <QList>
#include <QString>

namespace formulario {

enum class TipoConsulta { Profesiones = 1, Bancos = 2, UIT = 3 };

struct ConsultaCodigos {
    QString titulo;          // window caption
    QString columnaCodigo;   // caption of column 0
    QString columnaDescripcion;
};
ConsultaCodigos DescribeConsulta(TipoConsulta tipo);

// One row of the lookup, as shown: for professions and banks the 2-character code and
// the first 36 characters of FUNCION in the table's own order, code 00 left out; for
// the UIT, newest first, the date as dd/mm/yyyy and the value as "###,###".
struct FilaConsulta {
    QString codigo;
    QString descripcion;
};
QList<FilaConsulta> FilasConsulta(TipoConsulta tipo);

} // namespace formulario
