// Page 1 of the printed declaration: a grid of 47 rows of 270 twips, one box per row.
#include "formulario/logica/impresion/hojas_declaracion.h"

#include "plataforma/formato.h"

namespace impresion {

namespace {

// The kind decides both the frame and the text of a row. DosLineas takes two grid rows, Encabezado
// has a frame without a box-number cell, and SinMarco has text at most.
enum class Fila { Casilla, DosLineas, Encabezado, SinMarco };

// One entry of the page table. Headings and unframed rows carry box 0 and use `xTexto` and
// `negrita`; the rows with a box ignore those two fields and print at x 250 in normal weight.
struct FilaHoja1 {
    int fila;
    Fila tipo;
    const char *etiqueta;    // nullptr: composed (box 507) or nothing (row 7)
    const char *etiqueta2;   // second line of a two-line row
    int casilla;
    int xTexto;              // x of a heading or of a text without frame
    bool negrita;            // text of a row without frame
};

// Must exceed the highest row number in kHoja1, now 46: the frame loop stops at this count, while
// the text loop walks the table itself and would print a later row without its frame.
constexpr int kFilas = 47;

// A DosLineas entry is followed by a gap of one in the row numbers: rows 1, 3, 17 and 20 have no
// entry because they belong to the row above. When a row is inserted, the later numbers have to
// move with it, and so does the row 19 tested in ImprimeHoja1.
constexpr FilaHoja1 kHoja1[] = {
    {0, Fila::DosLineas, "Información de rentas por predios o bienes muebles ó inmuebles arrendados o",
     "subarrendados declarados a QUIRA. (Detalle en la casilla 133) ", 100, 0, false},
    {2, Fila::DosLineas, "Información adicional de predios o bienes muebles arrendados, subarrendados  ",
     "o cedidos (gratuitamente a precio no determinado) no declarados a QUIRA ", 102, 0, false},
    {4, Fila::Casilla, "Total renta bruta                                       Cas. 100 + Cas. 102", nullptr, 501, 0, false},
    {5, Fila::Casilla, "Deducción                        (20% del monto calculado en la casilla 501)", nullptr, 502, 0, false},
    {6, Fila::Casilla, "TOTAL RENTA DE PRIMERA CATEGORIA                        Cas. 501 - Cas. 502", nullptr, 503, 0, false},
    {7, Fila::SinMarco, nullptr, nullptr, 0, 0, false},
    {8, Fila::Encabezado, "SEGUNDA CATEGORIA", nullptr, 0, 3000, true},
    {9, Fila::Casilla, "Ganancia de capital neta", nullptr, 520, 0, false},
    {10, Fila::Casilla, "Otras rentas de segunda categoría", nullptr, 106, 0, false},
    {11, Fila::Casilla, "Total renta bruta                            Cas. 520  + Cas. 106", nullptr, 504, 0, false},
    {12, Fila::Casilla, "Deducción                        (10% del monto calculado en la casilla 504)", nullptr, 505, 0, false},
    {13, Fila::Casilla, "TOTAL RENTA DE SEGUNDA CATEGORIA                        Cas. 504 - Cas. 505", nullptr, 506, 0, false},
    {14, Fila::Encabezado, "CUARTA Y QUINTA CATEGORIA", nullptr, 0, 3000, true},
    {15, Fila::Encabezado, "CUARTA CATEGORIA ", nullptr, 0, 250, true},
    {16, Fila::DosLineas, "Renta bruta obtenida por el ejercicio individual ", "(Profesión, arte, ciencia u oficio)", 107, 0,
     false},
    {18, Fila::Casilla, nullptr, nullptr, 507, 0, false},
    {19, Fila::DosLineas, "Renta neta obtenida por ejercic. individual ",
     "(Profesión,arte,ciencia u oficio) Cas.107 - Cas.507", 508, 0, false},
    {21, Fila::Casilla, "Otras rentas de cuarta categoría", nullptr, 108, 0, false},
    {22, Fila::Casilla, "TOTAL RENTAS DE CUARTA CATEGORIA                    (Cas. 508 + Cas. 108)", nullptr, 509, 0, false},
    {23, Fila::Encabezado, "QUINTA CATEGORIA ", nullptr, 0, 250, true},
    {24, Fila::Casilla, "TOTAL RENTAS DE QUINTA CATEGORIA                ", nullptr, 111, 0, false},
    {25, Fila::Casilla, "TOTAL RENTAS DE CUARTA Y QUINTA CATEGORIA              Cas. 509 + Cas. 111", nullptr, 510, 0, false},
    {26, Fila::Casilla, "Deducción de 7 UIT           (Hasta el límite calculado de la casilla 510)", nullptr, 511, 0, false},
    {27, Fila::Casilla, "TOTAL RENTA NETA DE CUARTA Y QUINTA CATEGORIA          Cas. 510 - Cas. 511", nullptr, 512, 0, false},
    {28, Fila::Encabezado, "RENTA IMPONIBLE", nullptr, 0, 3000, true},
    {29, Fila::Casilla, "Renta neta global (Renta neta de fuente peruana) (Cas. 503 + Cas. 506 + Cas. 512)", nullptr, 113, 0,
     false},
    {30, Fila::Casilla, "ITF (Hasta renta neta global de fuente peruana sin 5ta Categoría)", nullptr, 522, 0, false},
    {31, Fila::Casilla, "Donaciones - Hasta el 10% de la casilla 528 ", nullptr, 519, 0, false},
    {32, Fila::Casilla, "SUBTOTAL                                   Cas. 113 - ( Cas. 522 + Cas 519 ) ", nullptr, 514, 0, false},
    {33, Fila::Casilla, "Pérdidas extraordinarias de primera categoría", nullptr, 114, 0, false},
    {34, Fila::Casilla, "Pérdidas de Capital Segunda Categoría - Enajenación Inmuebles", nullptr, 523, 0, false},
    {35, Fila::Casilla, "Subtotal (Cas. 514 - Cas. 114 - Cas. 523)", nullptr, 513, 0, false},
    {36, Fila::Casilla, "Renta neta de fuente extranjera", nullptr, 116, 0, false},
    {37, Fila::Casilla, "Pérdidas de ejercicios anteriores", nullptr, 115, 0, false},
    {38, Fila::Casilla, "Subtotal (Cas. 513 + Cas. 116  - Cas. 115) ", nullptr, 528, 0, false},
    {39, Fila::Casilla, "Promoción de la Inversión en la Amazonía-Ley 27037 (Hasta el 20% de casilla 528)", nullptr, 117, 0,
     false},
    {40, Fila::Casilla, "TOTAL RENTA IMPONIBLE                                  Cas. 528 - Cas. 117", nullptr, 515, 0, false},
    {41, Fila::SinMarco, "ASISTENTE CASILLA 102", nullptr, 0, 250, true},
    {42, Fila::Casilla, "Renta bruta de bienes inmueb. o muebles arrendados,subarrendados no decl. a QUIRA ", nullptr, 557, 0,
     false},
    {43, Fila::Casilla, "Cesión gratuita de bienes inmuebles o muebles (Renta ficta)", nullptr, 558, 0, false},
    {44, Fila::SinMarco, "ASISTENTE CASILLA 520 ", nullptr, 0, 250, true},
    {45, Fila::Casilla, "Valor enajenación inmueble(s).", nullptr, 550, 0, false},
    {46, Fila::Casilla, "Costo computable  inmueble(s).", nullptr, 551, 0, false},
};

// Upper edge of a grid row in twips; yTexto lies 60 below it, inside the frame. Row 2 has its edge
// at 2820 + 540 = 3360 and its text at 3420.
int ySuperior(int fila) { return 2820 + 270 * fila; }
int yTexto(int fila) { return 2880 + 270 * fila; }

QString numeroCasilla(int casilla) { return QStringLiteral("%1").arg(casilla, 3, 10, QLatin1Char('0')); }

// Returns nullptr for a row number without an entry, which on this page means the second half of a
// two-line row.
const FilaHoja1 *filaDeTabla(int fila)
{
    for (const FilaHoja1 &f : kHoja1)
        if (f.fila == fila)
            return &f;
    return nullptr;
}

} // namespace

// Joins the two lines of a caption with one blank. Box 507 has no fixed text in the table and
// gives "", as an unknown box does; its caption comes from etiquetaCasilla507.
QString EtiquetaHoja1(int casilla)
{
    for (const FilaHoja1 &f : kHoja1)
        if (f.casilla == casilla && f.etiqueta)
            return f.etiqueta2 ? QString::fromUtf8(f.etiqueta) + QLatin1Char(' ') + QString::fromUtf8(f.etiqueta2)
                               : QString::fromUtf8(f.etiqueta);
    return QString();
}

// The maximum shown in the caption is 24 tax units: with a unit of 3500 it is 84000, printed with
// its thousands grouped. It is worked out at print time because the unit changes with the tax
// year.
QString etiquetaCasilla507(const QString &uit)
{
    const plataforma::Decimal maximo = plataforma::Val(uit) * plataforma::Decimal(24);
    return QStringLiteral("Deducción  (20% del monto consignado en la casilla 107- Máximo S/. ")
           + plataforma::Format(maximo, QStringLiteral("###,##0")) + QLatin1Char(')');
}

// Draws the frames in a first pass and writes the texts in a second, both from kHoja1. Every write
// carries the page number `p` that IniciaHojaDeclaracion returned, so that call must come first.
// `informe.d.uit` must also be set by then, since the caption of box 507 is computed from it.
void ImprimeHoja1(Informe &informe)
{
    comun::EscritorReporte &w = informe.w;
    const int p = informe.IniciaHojaDeclaracion(true);

    // The grid: the frame of each row and its box-number cell.
    for (int i = 0; i < kFilas; ++i) {
        const FilaHoja1 *f = filaDeTabla(i);
        if (!f || f->tipo == Fila::SinMarco)
            continue;   // covered by the two-line row above, or a row without frame
        // A two-line row is 540 twips high and ends where the next entry begins: row 0 runs from
        // 2820 to 3360, the upper edge of row 2.
        const int abajo = f->tipo == Fila::DosLineas ? ySuperior(i) + 540 : ySuperior(i) + 270;
        w.EscribeCuadro(150, ySuperior(i), 11000, abajo, p);
        // The narrow cell from 8775 to 9175 holds the box number, written at 8825; the amount
        // starts at 9275, to the right of it.
        if (f->tipo != Fila::Encabezado)
            w.EscribeCuadro(8775, ySuperior(i), 9175, abajo, p);
    }

    w.EscribePos(300, 2340, QStringLiteral("1.- DETERMINACIÓN DE LA RENTA IMPONIBLE "), true, 8, p);
    // The two title bands, 2280 to 2550 and 2550 to 2820, end exactly at the upper edge of grid
    // row 0.
    w.EscribeCuadro(150, 2280, 11000, 2550, p);
    w.EscribePos(3000, 2640, QStringLiteral("PRIMERA CATEGORIA"), true, 8, p);
    w.EscribeCuadro(150, 2550, 11000, 2820, p);

    for (const FilaHoja1 &f : kHoja1) {
        const int y = yTexto(f.fila);
        switch (f.tipo) {
        case Fila::Encabezado:
        case Fila::SinMarco:
            // Row 7 has neither text nor frame and leaves a blank line before the second category.
            if (f.etiqueta)
                w.EscribePos(f.xTexto, y, QString::fromUtf8(f.etiqueta), f.negrita, 8, p);
            break;
        case Fila::Casilla:
        case Fila::DosLineas: {
            // Among the rows with a box, the one of box 507 alone lacks a caption, so a null
            // caption here selects the computed one. Another entry without text would print that
            // same caption.
            const QString etiqueta =
                f.etiqueta ? QString::fromUtf8(f.etiqueta) : etiquetaCasilla507(informe.d.uit);
            // For row 19 the second line is written before the number and the amount, for the
            // other two-line rows after them. The positions are the same either way; just the
            // sequence of writes differs.
            const bool segundaAntes = f.fila == 19;
            w.EscribePos(250, y, etiqueta, false, 8, p);
            if (f.etiqueta2 && segundaAntes)
                w.EscribePos(250, y + 270, QString::fromUtf8(f.etiqueta2), false, 8, p);
            w.EscribePos(8825, y, numeroCasilla(f.casilla), false, 8, p);
            w.EscribePos(9275, y, informe.importe(f.casilla), false, 8, p);
            if (f.etiqueta2 && !segundaAntes)
                w.EscribePos(250, y + 270, QString::fromUtf8(f.etiqueta2), false, 8, p);
            break;
        }
        }
    }
}

} // namespace impresion
