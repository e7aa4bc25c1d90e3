#pragma once
// What a typed character does in the boxes and the other input fields of the declaration
// window. The rules depend only on the kind of the box (the box catalogue), so the window
// applies them to every box control the same way.
//
// A character is given by its code, as a key-press handler receives it: the typed
// character (Unicode), 8 for Backspace, 13 for Enter.
#include <QString>

namespace formulario {

struct Tecla {
    int codigo = 0;               // character that enters the box; 0: nothing enters
    bool siguiente = false;       // the focus moves on to the next control
    bool abreAsistente = false;   // the box's assistant window opens
};

// A key typed into box n (which is not locked). `itemTipo` is the item chosen in the
// document-type combo paired with a document-number box ("" for none); its character 71
// tells whether the type's numbers hold letters ("0") or digits only.
Tecla TeclaEnCasilla(int n, int tecla, const QString &itemTipo = {});

// The e-mail box: no blank, one "@" at most (`texto` is what the box holds), "_" always,
// otherwise the characters of a name without the blank; Enter moves on and then goes
// through the same rules (and so enters nothing). Not upper-cased.
Tecla TeclaEnCorreo(const QString &texto, int tecla);

// The telephone box: digits and Backspace; Enter moves on; anything else is dropped.
Tecla TeclaEnTelefono(int tecla);

// The order-number boxes of a sent declaration: digits and Backspace only; Enter in the
// order number moves on to its check code.
Tecla TeclaEnOrden(int tecla);
Tecla TeclaEnVerificador(int tecla);

// The longest e-mail address a declaration keeps (three stored pieces of 15 characters).
constexpr int kLargoCorreo = 45;

// The spouse's birth date as it stays when its box is left: the date when it is a real
// day from 01/01/1850 to 01/01/2500, else the empty mask "__/__/____".
QString FechaNacimientoAlSalir(const QString &texto);
inline const QString kMascaraFecha = QStringLiteral("__/__/____");

} // namespace formulario
