#pragma once
// The catalogue of the boxes (casillas) of form 0794: one row per box control of the
// declaration window. The model, the window and the loading, saving and printing of a
// declaration all read it; nothing else keeps a per-box list.
#include <QList>
#include <QString>

namespace formulario {

// What a box holds and how it behaves while typed.
enum class ClaseCasilla {
    Asistente,   // amount filled by an assistant window; typed keys never enter it
    Derivada,    // amount written only by the calculations (and a few assistants)
    Importe,     // amount typed as whole soles
    Oculta,      // amount kept on the window but never shown (parts filled by assistants)
    Codigo,      // box 140: "1" refund or "2" application
    Ruc,         // RUC of a beneficiary: 11 digits
    Documento,   // document number paired with a document-type combo
    Nombre,      // free text, upper case
    TipoDoc,     // document-type combo: the value is the two-digit type code
    SinValor,    // element of the control array that holds nothing of its own
};

// How a box shows its value while it has the focus and after it loses it.
enum class Presentacion {
    Ingreso,     // income boxes: plain digits focused, "#,###,###,##0" after
    Deduccion,   // credits and deductions: absolute digits focused, "(#,###,###,##0)" after
    Perdidas,    // box 115: as Deduccion, "0" focused when its parts add up to nothing
    Codigo,      // box 140
    Pago,        // box 180: amount to pay
    Ruc,         // boxes 229, 230
    Texto,       // names and document numbers: shown as typed
    Comun,       // every other amount: "###########0" focused, "###,###,###,##0" after
};

// Where a box sits on the window.
enum class Contenedor {
    Ingresos,          // SSTab2: income by category, net and taxable income
    Deuda1,            // fraDeuda(1): tax and credits without refund
    Deuda2,            // fraDeuda(2): credits with refund
    Deuda3,            // fraDeuda(3): balance and amount to pay
    DatosBasicos,      // Frame2
    OtrosIngresos,     // fraOtros
    Dividendos,        // Frame7
    Amazonia,          // fraAmazonia
    Alquiler,          // rent lines
    Cuarta,            // fourth-category payers
    Conyuge,           // Frame25
    Declarante,        // FraLegal
    Complementaria,    // SSTab3, loose boxes
    Partes,            // SSTab5: parts of boxes that break into parts (never shown)
    Patrimonial1,      // fraPatrimonial1
    Patrimonial2,      // fraPatrimonial2
};

// How the save writes the box as a row of DET.
enum class Guardado {
    Ninguno,      // not written under its own number
    Numerico,     // through the pattern "###########0" (a text that is no number stays as it is)
    Texto,        // exactly as it stands
    NombreLargo,  // characters 1-15 under its number, 16-30 under `segundaMitad`
    CodigoTipo,   // first two characters of the chosen combo item, numeric pattern
};

// The assistant window opened from a box; the names are the windows' design names.
enum class Asistente {
    Ninguno,
    frmFicta,
    frmRet,
    FrmPerdidas,
    FrmAmazonia,
    frmFext,
    frmNorma,
    frmEjercicioAnt,
    frmPagCta,
    frmPagos,
    FrmExoneradas,
    FrmInafectas,
    frmGanancias,
};

// Design name of the assistant window ("" for none).
const char *NombreAsistente(Asistente a);

struct Casilla {
    int numero = 0;
    ClaseCasilla clase = ClaseCasilla::Importe;
    Presentacion presentacion = Presentacion::Comun;
    int longitud = 0;               // design maximum length (0: none)
    const char *formatoConFoco = "";   // pattern applied when the box gets the focus ("" none)
    const char *formatoSinFoco = "";   // pattern applied when it loses the focus ("" none)
    bool absoluto = false;          // Vale reads the absolute value (credits and deductions)
    Contenedor contenedor = Contenedor::Ingresos;
    Asistente asistente = Asistente::Ninguno;   // window opened by a double-click, Enter or a digit
    Guardado guardado = Guardado::Ninguno;
    int segundaMitad = 0;           // NombreLargo: the box that stores characters 16-30
    int tipoDocumento = 0;          // Documento: its document-type combo
    const char *descripcion = "";   // caption shown beside the box
};

// Every box control of the window (text boxes and document-type combos), by number.
const QList<Casilla> &Catalogo();
// The row of box n, nullptr when the window has no such box.
const Casilla *BuscaCasilla(int n);

// The 118 numeric boxes in the order in which the save writes their rows.
const QList<int> &ListaCasillas();

// True for a box that holds an amount (typed, filled by an assistant or calculated).
bool EsImporte(const Casilla &c);

// Maximum length of the box while it has the focus and after it loses it (0: no limit).
int LongitudConFoco(const Casilla &c);
int LongitudSinFoco(const Casilla &c);

// Box number as stored and passed around: three digits with leading zeros.
QString TextoCasilla(int n);
// "Casilla 113": the accessible name of a box control.
QString NombreAccesible(int n);

// Groups of boxes that the window enables and disables together.
const QList<int> &CasillasAmazonia();    // 817, 818, 229, 230, 231, 232
const QList<int> &CasillasCuarta();      // names, numbers and amounts of the payers
const QList<int> &CombosCuarta();        // 224 to 227
const QList<int> &CasillasAlquiler();    // names, numbers and amounts of the lessors
const QList<int> &CombosAlquiler();      // 204 to 206

} // namespace formulario
