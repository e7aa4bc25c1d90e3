#pragma once
// Combo boxes filled from the code lists and the taxpayers (items built by
// formulario/logica/combos_param.h), found again by code, and widened so that long
// descriptions can be read.
#include <QString>

class QComboBox;
class QWidget;

namespace ventanas {

// Appends the empty item and the list's entries (code "99" last); the combo box is not
// cleared. posicionMarca > 0 keeps only the entries flagged "1" at that position of FUNCION.
void LlenaComboParam(QComboBox *combo, const QString &lista, const QString &patron, int largo, int inicio,
                     int posicionMarca = 0);
// Clear, optional 75-blank item, the document types offered at the flag position.
void LlenaComboTipoDoc(QComboBox *combo, int posicionMarca, bool itemBlanco);
// A document-type combo shows the code and the name of each type; what follows the name in
// the item (length and kind of number, read by the entry rules) stays out of view. The open
// list is as wide as the parts shown need, and as wide as asked for it.
void OcultaMarcasTipoDoc(QComboBox *combo);
// Appends one item per taxpayer the user may see; the item shown (none in a new list) stays.
// The combo shows the number and the name of each; the lengths of the name parts that end
// the item stay out of view.
void LlenaComboContribuyentes(QComboBox *combo);

// Selects the first item whose first n characters, trimmed, equal the trimmed code,
// visiting the items in turn (each becomes the current one); when none does, the last
// stays selected. Nothing happens on an empty combo box.
void UbicaEnCombo(QComboBox *combo, const QString &codigo, int n);

// Average width in pixels of a letter of the window's font.
int AnchoPromedioCaracter(const QWidget *ventana);
// Drop-down list wide enough for n characters (never narrower than the combo box itself).
void AnchoListaCombo(const QWidget *ventana, QComboBox *combo, int n);

} // namespace ventanas
