#pragma once
// The withholding and income-detail assistants without windows: the payers and withholding
// agents of the boxes 106, 107, 108, 111, 129, 130 and 131 (a header row and its lines:
// receipts for 107, monthly amounts for the others), the donations of box 519 and the
// banks of box 522 (the row itself), the per-box counter of generated numbers, the checks
// with their messages and the saves. Every value reaches the database bound; every save
// and delete is one transaction.
#include "common/lista_cargada.h"
#include "formulario/logica/asistentes/descripcion.h"
#include "formulario/logica/asistentes/detalle.h"
#include "formulario/logica/asistentes/filas_lista.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <optional>

namespace plataforma {
class BaseDatos;
}

namespace formulario::asistentes::retenciones {

// ---- Boxes -------------------------------------------------------------------------

// 106, 107, 108, 111, 129, 130, 131: a header with lines.
bool EsCasillaPagador(const QString &casilla);
// 519, 522: the row is the item.
bool EsCasillaFila(const QString &casilla);
// The table of the lines of a payer box ("" for 519 and 522) and the column of its amounts.
QString TablaLineas(const QString &casilla);
QString ColumnaMontoLineas(const QString &casilla);
// The column of a line that holds its header's number (num_doc_ret or num_ruc).
QString ColumnaNumeroLineas(const QString &casilla);

// The number a header or its lines keep: "0" for document type 99, else the trimmed number.
QString NumeroClave(int tipo, const QString &numero);

// ---- Generated numbers ----------------------------------------------------------------

// "C" and seven digits: one above the box's counter (0 while the box has no row). With
// `graba` the counter takes that number (the row is made with 1 when missing).
QString GeneraNumeroDeDocumento(plataforma::BaseDatos &base, const QString &casilla, bool graba);

// ---- Payer list -------------------------------------------------------------------------

// The document-type column of the payer list: list 044 read once, on the first row shown.
class TiposDocumentoLista {
public:
    TiposDocumentoLista();
    ~TiposDocumentoLista();
    // The type's whole name (trimmed), or the code as stored when the list has no name for
    // it (or cannot be read).
    QString texto(const QString &tipo);

private:
    bool leidos_ = false;
    std::unique_ptr<comun::ListaCargada> lista_;
    QHash<QString, QString> textos_;   // each code's text, once found
};

// The list of one box on the framework's list: rows of TMP_F0572RETCAB with their name
// ("describe", the four parts with a blank between surnames and given names) and, for
// 522, the bank movement; the total from the table that holds the box's amounts; a delete
// removes the row with its lines.
DescripcionLista DescribePagadores(const QString &casilla);
// Deletes the row of the box with that type and number (519: and that date) together with
// its lines, in one transaction. True when the header was there and is gone; engine
// errors reach the caller and leave every row in place.
bool EliminaPagador(plataforma::BaseDatos &base, const QString &casilla, int tipo, const QString &numero,
                    const QString &fecha = {});
// The most donations box 519 takes.
constexpr int kMaximoDonantes = 50;
extern const QString kMaximoDonantesMensaje;
// What the box shows after each command of the list: the total label as plain whole units
// ("1,235" gives "1235"), "" without rows.
QString TextoTrasComando(const QString &textoTotal);

// ---- Header editor ------------------------------------------------------------------------

struct Cabecera {
    QString casilla;
    QString tipo;          // code of two characters ("06", "80", "99", "01"); "" when none chosen
    QString numero;        // as typed (the generated number for 80)
    QString apePat, apeMat, nombres, razon;
    int tipoNumero() const;
    QString numeroClave() const { return NumeroClave(tipoNumero(), numero); }
};

extern const QString kTipoNoPermitido;   // type 00 for a new header
extern const QString kRepetido;          // type and number already in the box

// The header checks (new or on leaving an existing header); `ruc` the declarant's;
// `titulo` the window's caption. Types 80 and 99 always pass.
std::optional<Rechazo> ValidaCab(const Cabecera &c, const QString &ruc, const QString &titulo);
// The box already holds a header with that type and number.
bool Repetido(plataforma::BaseDatos &base, const Cabecera &c);
// Lines of the header in their stored order (with their period as "mmyyyy" under
// "periodo"), their count and their sum ("" without lines).
FilasLista Lineas(plataforma::BaseDatos &base, const Cabecera &c);
long CanDet(plataforma::BaseDatos &base, const Cabecera &c);
QString SumaMontoDet(plataforma::BaseDatos &base, const Cabecera &c);
// The sum written would not fit (more than 15 characters through "##########0.#0").
bool SumaDemasiadoGrande(const QString &suma);
QString MensajeSumaGrande(const QString &casilla);
// Writes the header row with the sum of its lines, in one transaction. A missing row is
// added with the whole key (date "01/01/1899"); `tomaNumero` also takes one number of
// the box's counter (a new header).
void GrabaCabecera(plataforma::BaseDatos &base, const Cabecera &c, bool tomaNumero);
// Deletes one line of the header (the row as Lineas read it). Returns the rows deleted.
int EliminaLinea(plataforma::BaseDatos &base, const Cabecera &c, const Registro &linea);
// The list's labels as the header editor writes them: "n  Registros" and the sum of the
// headers' totals ("" without headers; for 107 a sum not above 0 shows "0").
QString CanCab(plataforma::BaseDatos &base, const QString &casilla);
QString SumaTotal(plataforma::BaseDatos &base, const QString &casilla);
// A line's amount as the header editor's grid shows it ("(1,500.00)" for a negative one).
QString MontoLinea(const QString &valor);

// ---- Receipt editor (box 107) -----------------------------------------------------------

struct Comprobante {
    QString periodo;   // "mm/2008" as the box shows it
    QString tipoCp;    // code of two characters ("07"); "" when none chosen
    QString serie, numero, fecha, importe;
};
// The series and number as their boxes leave them.
QString SerieAlSalir(const QString &serie);
QString NumeroAlSalir(const QString &numero);
// The checks in their order (the duplicate of a new receipt first); `titulo` the caption.
std::optional<Rechazo> ValidaComprobante(plataforma::BaseDatos &base, const Cabecera &cab, const Comprobante &cp,
                                         bool nuevo, const QString &titulo, const QDate &hoy);
// Writes the receipt (a new row, or the amount of `original` as Lineas read it), in one
// transaction; a credit note (type 7) is stored negative.
ResultadoGrabado GrabaComprobante(plataforma::BaseDatos &base, const Cabecera &cab, const Comprobante &cp,
                                  bool nuevo, const Registro &original = {});
QString ImporteComprobante(int tipoCp, const QString &importe);
// The receipt types offered (list 233 entries marked at position 68): the code two
// characters wide, five blanks and the name (positions 1-40, nothing when blank).
QStringList ItemsTiposComprobante(plataforma::BaseDatos &base);
// The name of a receipt type as the grid shows it (positions 1-40 of its entry, trimmed;
// the code itself when blank or without an entry), from list 233 read once.
QString NombreTipoComprobante(const comun::ListaCargada &tipos, const QString &codigo);

// ---- Monthly amount, donation and bank-tax editor ------------------------------------------

// The detail of the framework for the box: a monthly line of TMP_F0863DETRTA (inputs
// "tip_doc_ret", "num_ruc", "periodo", "importe") or a row of TMP_F0572RETCAB for 519 and
// 522 (inputs "num_doc_ret", "des_razon", "fec_donacion", "importe").
DescripcionDetalle DescribeOtras(const QString &casilla);
// The checks of the window; `rotulos` the captions of the number, name and amount labels;
// `filasLista` the rows the list holds (the donor limit).
struct RotulosOtras {
    QString numero, nombre, monto;
};
RotulosOtras RotulosDe(const QString &casilla, const QString &tipoCabecera);
std::optional<Rechazo> ValidaOtras(const QString &casilla, const Registro &entradas, bool nuevo,
                                   const RotulosOtras &rotulos, const QString &ruc, const QString &titulo,
                                   long filasLista, const QDate &hoy);
bool FechaDonacionValida(const QString &fecha, const QDate &hoy);
// The issue date of a receipt as Enter checks it: a real date from 01/01/1850 to today.
bool FechaEmisionValida(const QString &fecha, const QDate &hoy);
// The bank movement of an amount of box 522 (amount / 0.0007); "" for a blank amount.
QString MovimientoBancario(const QString &importe);

} // namespace formulario::asistentes::retenciones
