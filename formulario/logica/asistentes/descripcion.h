#pragma once
// The assistants' list and detail windows described as data. A list window shows the rows
// of one working table (all of them, or those of the box it serves) with their count and
// total, deletes a row, and hands its total back to the boxes of the declaration; a detail
// window checks its inputs in a fixed order and adds or edits one row. Each assistant is a
// description (descripciones_asistentes.h) plus the few rules of its own.
#include "plataforma/mensajes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace plataforma {
class BaseDatos;
class Consulta;
}

namespace formulario::asistentes {

class FilaLeida;

// A row of a working table, or the inputs of a detail window: field (lower case) to value.
// The rows read from a table carry every column under its lower-case name; "casilla" is the
// box.
using Registro = QVariantMap;
// The value of a field as text ("" when absent or NULL).
QString Texto(const Registro &r, const QString &campo);

// ---- List window -------------------------------------------------------------------

struct ColumnaLista {
    QString titulo;   // caption of the grid column
    QString campo;    // field of the row it shows
    QString patron;   // display pattern; "" shows the value as stored
};

// Captions and help of a list window for the box it serves.
struct RotulosLista {
    QString ventana;               // window caption
    QString marco;                 // frame around the grid
    QString total;                 // caption of the total
    QString total2;                // caption of the second total ("" when not shown)
    int ayuda = 0;                 // help context
    QStringList camposOcultos;     // grid columns not shown for this box
    QString nota;                  // a note under the totals ("" none)
};

// One box that Salir writes: the box served (casilla 0) or a fixed one, from the first (0)
// or the second (1) total, through a pattern. A list without rows, or a total that the
// pattern shows without digits (zero), writes the empty text.
struct Entrega {
    int casilla = 0;
    int total = 0;
    QString patron;
};

// Design names of the list window's controls (the payer list names them its own way).
struct NombresLista {
    QString grid = QStringLiteral("Grid_ITF");
    QString comandos = QStringLiteral("CmdITF");
    QString cuenta = QStringLiteral("LblCtd_ITF");
    QString rotuloTotal = QStringLiteral("Label12");
    QString total = QStringLiteral("lblTotal_ITF");
    QString numero = {};   // the label that shows the box's number ("" none)
};

struct DescripcionLista {
    QString tabla;                 // working table (a name of common/tablas.h)
    bool porCasilla = true;        // rows, count, totals and deletes restricted to the box served
    QList<ColumnaLista> columnas;
    QString listaCodigos;          // PARAM list whose names column 0 shows in place of its codes
    QString columnaTotal;          // summed into the total
    QString columnaTotal2;         // summed into the second total ("" none)
    QStringList claveBorrado;      // columns a delete matches (with CASILLA when porCasilla)
    QList<Entrega> entregas;
    std::function<RotulosLista(const QString &casilla)> rotulos;
    // The delete question for the box ("" the standard one).
    std::function<QString(const QString &casilla)> preguntaBorrado;
    // Fields computed from the stored columns (the period as month and year), row by row as
    // the list is read.
    std::function<void(FilaLeida &fila)> completaFila;
    // The sum behind the first total when it is not that of columnaTotal in the listed table
    // (a box whose amounts stand in another table); the plain number as text.
    std::function<QString(plataforma::BaseDatos &base, const QString &casilla)> suma;
    NombresLista nombres;
    // A delete of its own (a row removed with the rows that hang from it, in one
    // transaction); the number of rows it removed. Empty: the rows with claveBorrado.
    std::function<int(plataforma::BaseDatos &base, const QString &casilla, const Registro &fila)> eliminaFila;
    // The box follows the total after every command too, through this pattern ("" only at Salir).
    QString patronTrasComando;
    // Salir measures the total through this pattern: more than 15 characters is too large.
    QString patronMedida = QStringLiteral("###########0.#0");
    // The most rows Nuevo takes (0 no limit), and what it says when the list is full.
    int maximoFilas = 0;
    QString mensajeMaximo;
};

// ---- Detail window ------------------------------------------------------------------

enum class Prueba {
    Elegido,        // a code was chosen
    NoVacio,        // the trimmed text is not blank
    NoVacioNiCero,  // not blank, and its value is not 0
    NoCero,         // its value is not 0 (a blank text reads 0)
    Digitos,        // at most 10 integer digits and 2 decimals, separators aside
    Periodo,        // a month of the tax year, "mm/2008"
    OrdenMaximo,    // a number of exactly 10 characters is not above 2147483647
    FechaPago,      // a real date from 01/01/1900 to today
    Regla,          // `cumple` holds for the inputs (the box served under "casilla")
};

struct Comprobacion {
    Prueba prueba;
    QString campo;               // the input checked, also the one that gets the focus
    QString mensaje;             // Digitos: a second message after the digits message ("" none)
    bool soloNuevo = false;      // key inputs: checked only when a row is added
    bool mueveFoco = true;
    std::function<bool(const Registro &entradas)> aplica = {};   // empty: always
    std::function<bool(const Registro &entradas)> cumple = {};   // Regla
    bool tituloVentana = false;  // the message is titled with the window's caption, not "Error"
    // A failure that shows its message and lets the later checks run: the inputs are refused
    // all the same, with the messages of the later failure after it.
    bool sigue = false;
};

enum class Escritura {
    Texto,     // the trimmed text
    Entero,    // the whole value of the text
    Importe,   // the amount through the pattern; a blank text is written as ""
    Fecha,     // dd/mm/yyyy as typed
    Periodo,   // "mm/yyyy" written as "yyyymm"
    Fijo,      // `campo` itself is the value
};

struct ColumnaGrabada {
    QString columna;             // column of the table (a name of common/tablas.h)
    QString campo;               // input it comes from (Fijo: the value)
    Escritura forma = Escritura::Texto;
    QString patron = {};         // Importe
    bool soloAlAgregar = false;  // written on a new row only (the key)
    QStringList soloCasillas = {};   // written only for these boxes (empty: every box)
};

// A message the window shows.
struct Aviso {
    QString texto;
    QString titulo;
    plataforma::Icono icono = plataforma::Icono::Critico;
};

// A refused check: the messages to show in order, and the input that gets the focus.
struct Rechazo {
    QList<Aviso> avisos;
    QString foco;
    bool mueveFoco = true;
};

struct DescripcionDetalle {
    QString tabla;
    QStringList claveDuplicado;  // columns of the duplicate count
    QStringList claveBusqueda;   // columns that find the edited row again
    QString mensajeDuplicado;
    QString primerCampo;         // focus after a saved new row and after a duplicate
    QString focoDuplicado = {};  // focus after a duplicate when not primerCampo
    bool duplicadoMueveFoco = true;   // false: the focus stays where it was
    bool duplicadoAntes = false; // a new row's duplicate test runs before the checks
    QList<Comprobacion> comprobaciones;
    QList<ColumnaGrabada> columnas;   // in the order they are written; "CASILLA" from the box served
    std::function<QString(const QString &casilla)> titulo;
    int ayuda = 0;
    // The message of an edited row that is no longer in the table ("" the engine's text for
    // a row deleted by another user).
    QString mensajeNoEncontrado = {};
    // Checks of the window's own, run after `comprobaciones` (labels joined into their
    // messages, limits of the list): the first refusal, or nothing. `nuevo`: a row added.
    std::function<std::optional<Rechazo>(const Registro &entradas, bool nuevo)> validaPropia;
};


} // namespace formulario::asistentes
