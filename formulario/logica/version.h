#pragma once
// Version record of the form (PARAM list 856, code "0794"): the version, its date, the
// address of the download page that checks it, and the text of the About box.
#include <QString>

namespace formulario {

// IniciaVersion: gsVersion "1.0" and gsFechaVersion "10/01/2009", then positions 1-3
// and 5-14 of the record's FUNCION when the record exists.
void IniciaVersion();

// The download page for the version in gsVersion / gsFechaVersion under the root
// address (scheme and host) of the download site. Throws std::invalid_argument when
// gsFechaVersion is not a dd/mm/yyyy date.
QString DireccionVerificaVersion(const QString &raiz);

// Text of the About box's date line: "Actualizado al " and the version date of the
// record (nothing behind it when the record is missing).
QString TextoActualizacion();

} // namespace formulario
