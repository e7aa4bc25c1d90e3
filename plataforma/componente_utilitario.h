#pragma once
// The family's utility component: file existence, RUC and check-character rules, text
// filling, date and period range checks, content checks of document numbers and names,
// key filters and the message box. One instance serves the whole run (goUtilitario).
//
// Key codes are character codes, as a key-press handler receives them: the typed
// character's code (Unicode; the same as Windows-1252 for the Latin letters), 8 for
// Backspace and 13 for Enter. A filter returns the code to keep, or 0 to drop the key.
#include <QDate>
#include <QString>
#include <QStringView>

namespace plataforma {

// The value of the `cuantas` ASCII digits of `texto` from `desde` on (the caller makes
// sure they are there); -1 when one of them is not a digit.
int ValorCifras(QStringView texto, qsizetype desde, qsizetype cuantas);

class ComponenteUtilitario {
public:
    static constexpr int kRetroceso = 8;
    static constexpr int kEnter = 13;

    // Kinds of MuestraMensaje.
    static constexpr int kMensajeError = 1;
    static constexpr int kMensajeAdvertencia = 2;
    static constexpr int kMensajePregunta = 3;
    static constexpr int kMensajeGrabado = 4;

    // True when `ruta` names an existing file (a folder is not a file).
    bool ExisteArchivo(const QString &ruta) const;

    // A RUC is 11 digits, begins with 10, 15, 16, 17 or 20, and its last digit is the
    // modulo-11 check digit of the first ten (weights 5,4,3,2,7,6,5,4,3,2; the digit is
    // 11 - sum mod 11, where 10 gives 0 and 11 gives 1). Blanks are not trimmed.
    bool EsRucValido(const QString &ruc) const;

    // Check character of a text of digits: modulo 11 with the weights 2,3,4,5,6,7
    // repeated from the rightmost digit, mapped as for the RUC (a digit "0" to "9").
    // A character that is not a digit counts 0. Returns that one character.
    QString CaracterControl(const QString &digitos) const;

    // The text left-aligned and filled with blanks to `ancho`; a longer text comes back
    // whole.
    QString AjustaTexto(const QString &texto, int ancho) const;

    // The text left-aligned and filled on the right with `relleno` to exactly `ancho`;
    // a longer text is cut to `ancho` (a printed cell never runs into the next one).
    QString RellenaTexto(const QString &texto, int ancho, const QString &relleno = QStringLiteral(" ")) const;

    // The number text, without surrounding blanks, right-aligned with leading `relleno`
    // ("7", 2 gives "07"); a longer text comes back whole: digits are never cut.
    QString RellenaNumero(const QString &texto, int ancho, const QString &relleno = QStringLiteral("0")) const;

    // A real calendar date "dd/mm/yyyy" within [inferior, superior], both included.
    // Bounds given as text use the same form; a bound that is not a date gives False.
    bool EsFechaValida(const QString &fecha, const QString &inferior, const QString &superior) const;
    bool EsFechaValida(const QString &fecha, const QDate &inferior, const QDate &superior) const;

    // A real month "mm/yyyy" (month 01 to 12) from the month of `inferior` ("mm/yyyy")
    // up to the month of `superior`, both included.
    bool EsPeriodoValido(const QString &periodo, const QString &inferior, const QDate &superior) const;

    // A document number of letters and digits only (A to Z in either case, 0 to 9), not
    // empty; blanks, accented letters and signs are refused. The two numbers are unused.
    bool EsAlfanumerico(const QString &texto, int = 0, int = 0) const;

    // Digits only, not empty; with `conDecimal` also one decimal point with at least
    // one digit ("12.5", ".5", "12."). No sign, blanks or thousands commas.
    bool EsNumerico(const QString &texto, bool conDecimal = false, int = 0, int = 0) const;

    // A name or address: not empty, and every character one that FiltraTeclaTexto lets
    // pass with the same flag.
    bool EsTextoValido(const QString &texto, bool conBlanco = true) const;

    // Digits and Backspace pass; the point (46) only with `conDecimal`; anything else,
    // Enter included, gives 0.
    int FiltraTeclaNumerica(int tecla, bool conDecimal = false, int = 0, int = 0) const;

    // Letters A to Z (either case), digits and Backspace pass. `numeroNorma` (the number
    // of a legal norm, such as "054-99-EF") also lets "-", "/" and "." pass; `conBlanco`
    // also lets the blank pass. Anything else, Enter included, gives 0.
    int FiltraTeclaAlfanumerica(int tecla, bool numeroNorma = false, bool conBlanco = false) const;

    // The characters of a name or an address: letters (with the Spanish accented
    // letters, Ñ and Ü), digits, Backspace and the signs . , - & ' " / # ( ) ° º ª @ : ;
    // + ! ? ¿ ¡ % *; the blank only with `conBlanco`. Control characters (Enter
    // included) and the other signs (_ | \ ~ ^ ` { } [ ] < > = $ ...) give 0: "|" ends
    // the fields of the family's text files.
    int FiltraTeclaTexto(int tecla, bool conBlanco = true) const;

    // The upper-case code of a letter (ñ gives Ñ, á gives Á); any other key comes back
    // unchanged, as does a letter whose capital has no Windows-1252 code (µ, ß).
    int TeclaMayuscula(int tecla) const;

    // A modal box with an OK button through the message-box service: kind 1 errors
    // (critical icon), 2 warnings, 3 questions, 4 data saved (information icon), any
    // other kind without icon. The two last numbers are accepted and unused; returns 1.
    int MuestraMensaje(const QString &mensaje, const QString &titulo, int tipo, int = 1, int = 1) const;
};

} // namespace plataforma
