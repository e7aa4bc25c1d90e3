// Page 3 of the printed declaration: the declarant, the spouse, other incomes and the rent
// paid to up to three lessors.
#include "formulario/logica/impresion/consultas_impresion.h"
#include "formulario/logica/impresion/hojas_declaracion.h"

namespace impresion {

namespace {

int yFila(int i) { return 2880 + 270 * i; }
int arriba(int i) { return 2820 + 270 * i; }

QString numero(int casilla) { return QStringLiteral("%1").arg(casilla, 3, 10, QLatin1Char('0')); }

// Chooses how the value of a row is written: nothing, the stored text, a document type with its
// abbreviation, a formatted amount, or SI/NO.
enum class Valor { Ninguno, Texto, TipoDoc, Importe, Respuesta };

// A row of the upper part: a label, and optionally a value (at 3000 for names, else with
// its box number at 8825 and the value at 9275, or an answer at 10000).
struct FilaSuperior {
    int fila;
    int xEtiqueta;
    const char *etiqueta;
    bool negrita;
    int casilla;
    Valor valor;
    // Consulted for Texto rows alone; document types and amounts write their number regardless,
    // and answers never do.
    bool conNumero;   // the box number is written at 8825
};

// Rows 13 to 15 are empty on the page, and row 22 has no entry because the caption of row 21
// continues there. The entry of box 518 has no text, since its caption includes the tax year.
constexpr FilaSuperior kSuperior[] = {
    {0, 3000, "DATOS DEL CONTRIBUYENTE / REPRESENTANTE LEGAL", true, 0, Valor::Ninguno, false},
    {1, 250, "APELLIDO PATERNO ", false, 811, Valor::Texto, false},
    {2, 250, "APELLIDO MATERNO", false, 812, Valor::Texto, false},
    {3, 250, "NOMBRES", false, 813, Valor::Texto, false},
    {4, 250, "TIPO DOCUMENTO", false, 301, Valor::TipoDoc, true},
    {5, 250, "NUMERO DE DOCUMENTO", false, 302, Valor::Texto, true},
    {6, 3000, "DATOS DEL CONYUGE", true, 0, Valor::Ninguno, false},
    {7, 250, "APELLIDO PATERNO", false, 814, Valor::Texto, false},
    {8, 250, "APELLIDO MATERNO", false, 815, Valor::Texto, false},
    {9, 250, "NOMBRES", false, 890, Valor::Texto, false},
    {10, 250, "TIPO DOCUMENTO", false, 235, Valor::TipoDoc, true},
    {11, 250, "NUMERO DE DOCUMENTO", false, 236, Valor::Texto, true},
    {12, 250, "FECHA DE NACIMIENTO ", false, 234, Valor::Texto, true},
    {16, 3500, "OTROS INGRESOS", true, 0, Valor::Ninguno, false},
    {17, 250, "¿Tiene rentas exoneradas? ", false, 560, Valor::Respuesta, false},
    {18, 250, "¿Tiene rentas inafectas?", false, 561, Valor::Respuesta, false},
    {19, 250, "Total rentas exoneradas del Impuesto a la Renta percibidas en el ejercicio", false, 200, Valor::Importe, true},
    {20, 250, "Total rentas inafectas del Impuesto a la Renta percibidas en el ejercicio", false, 201, Valor::Importe, true},
    {21, 250, "Result. por actividades generadoras de rentas de 3ra. categoría (Util. ", false, 203, Valor::Importe, true},
    {23, 250, "Total Dividendos percibidos", false, 118, Valor::Importe, true},
    {24, 250, nullptr, false, 518, Valor::Importe, true},
    {25, 250, "¿La rentas declaradas de primera categoría, incluyen la obtenida en condominio? ", false, 559,
     Valor::Respuesta, false},
};

// A lessor: its name boxes, document type, document number and annual rent.
struct Arrendador {
    int nombre, resto, restoAlterno;   // restoAlterno: used when `resto` is empty (0: none)
    int tipo, documento, monto;
};

// One entry per lessor, printed in this order from row 35. The second grid pass frames rows 35 to
// 37, so a further lessor needs its upper limit raised too.
constexpr Arrendador kArrendadores[] = {
    {819, 829, 0, 204, 208, 212},
    {820, 892, 830, 205, 209, 213},
    {821, 831, 0, 206, 211, 214},
};

} // namespace

// Draws the page in four steps: the frames of rows 0 to 25, the upper texts from kSuperior, the
// frames of rows 18 to 37, and the lessor table. The frames and the texts are tied by nothing but
// their row numbers, so moving a row means changing both the table and the conditions of the
// loops.
void ImprimeHoja3(Informe &informe)
{
    comun::EscritorReporte &w = informe.w;
    const DeclaracionImpresa &d = informe.d;
    const int p = informe.IniciaHojaDeclaracion();
    auto texto = [&](int x, int y, const QString &t, bool negrita = false) { w.EscribePos(x, y, t, negrita, 8, p); };

    // First grid pass, rows 0 to 25.
    for (int i = 0; i <= 25; ++i) {
        // Names and headings get a full-width frame without a box-number cell, as their values are
        // written at x 3000.
        if ((i >= 0 && i <= 3) || (i >= 6 && i <= 9) || i == 16) {
            w.EscribeCuadro(150, arriba(i), 11000, arriba(i) + 270, p);
        } else if (i == 21) {
            // Row 21 is two rows high: 8490 is its upper edge and 9030 that of row 23.
            w.EscribeCuadro(150, 8490, 11000, 9030, p);
            w.EscribeCuadro(8775, 8490, 9175, 9030, p);
        } else if (i == 13 || i == 14 || i == 15 || i == 22) {
            // Rows 13 to 15 stay blank, and row 22 is already covered by the frame of row 21.
            continue;
        } else {
            w.EscribeCuadro(150, arriba(i), 11000, arriba(i) + 270, p);
            w.EscribeCuadro(8775, arriba(i), 9175, arriba(i) + 270, p);
        }
    }

    texto(300, 2340, QStringLiteral("4.- INFORMACIÓN COMPLEMENTARIA"), true);
    w.EscribeCuadro(150, 2280, 11000, 2550, p);
    w.EscribeCuadro(150, 2550, 11000, 2820, p);
    // The two small cells receive the mark for taxpayer (box 556 equal to "1") or legal
    // representative ("2"); with another value both stay empty.
    w.EscribeCuadro(6550, 2550, 6950, 2820, p);
    w.EscribeCuadro(8775, 2550, 9175, 2820, p);

    // Upper part.
    texto(250, 2640, QStringLiteral("DATOS DEL DECLARANTE"));
    texto(7050, 2640, QStringLiteral("Contribuyente"));
    texto(9275, 2640, QStringLiteral("Rep. Legal "));
    texto(6600, 2640, d.casilla(556) == QLatin1String("1") ? QStringLiteral(" X") : QString());
    texto(8825, 2640, d.casilla(556) == QLatin1String("2") ? QStringLiteral(" X") : QString());
    for (const FilaSuperior &f : kSuperior) {
        const int y = yFila(f.fila);
        // A null caption stands for the yearly total of box 518 and is composed with the period.
        // Another entry without text would get this same caption.
        const QString etiqueta = f.etiqueta ? QString::fromUtf8(f.etiqueta)
                                            : QStringLiteral("TOTAL ING. DEL EJERCICIO ") + d.clave.periodo
                                                  + QStringLiteral("  Cas.113+Cas.116+Cas 118+Cas.200+Cas.201+Cas.203");
        texto(f.xEtiqueta, y, etiqueta, f.negrita);
        // Headings carry box 0, for which `casilla` returns an empty text, so no separate test is
        // needed.
        const QString v = d.casilla(f.casilla);
        switch (f.valor) {
        case Valor::Ninguno: break;
        case Valor::Texto:
            if (f.conNumero)
                texto(8825, y, numero(f.casilla));
            // A value with a box number goes to the amount column at 9275, a name to x 3000 beside
            // its caption.
            texto(f.conNumero ? 9275 : 3000, y, v);
            break;
        case Valor::TipoDoc:
            texto(8825, y, numero(f.casilla));
            // Prints the stored code, a hyphen and the abbreviation; a code without an entry in
            // the list leaves the code and the hyphen.
            texto(9275, y, v + QLatin1Char('-') + AbreviaturaTipoDoc(informe.base, v));
            break;
        case Valor::Importe:
            texto(8825, y, numero(f.casilla));
            texto(9275, y, informe.importe(f.casilla));
            break;
        case Valor::Respuesta:
            // An empty box counts as NO, like any value other than "1".
            texto(10000, y, v == QLatin1String("1") ? QStringLiteral("SI") : QStringLiteral("NO"));
            break;
        }
        // The second half of the caption of row 21 goes at 8820, the text position of row 22.
        if (f.fila == 21)
            texto(250, 8820, QStringLiteral("neta antes de impuestos) "));
    }

    // Second grid pass, rows 18 to 37.
    for (int i = 18; i <= 37; ++i) {
        // Rows 26 to 28 get no frame, and rows 32 and 33 lie within the block drawn at row 31.
        const int y = arriba(i);
        if ((i >= 18 && i <= 21) || (i >= 23 && i <= 25)) {
            w.EscribeCuadro(150, y, 11000, y + 270, p);
            w.EscribeCuadro(8775, y, 9175, y + 270, p);
        } else if (i == 29 || i == 30) {
            w.EscribeCuadro(150, y, 11000, y + 270, p);
        } else if (i == 31) {
            // The heading of the lessor table spans rows 31 to 34, from 11190 to 12270, where row
            // 35 begins. It is drawn whole at row 31.
            w.EscribeCuadro(150, 11190, 6550, 12270, p);
            w.EscribeCuadro(6550, 11190, 8775, 12000, p);
            w.EscribeCuadro(6550, 11190, 8775, 12270, p);
            w.EscribeCuadro(8775, 11190, 11000, 12270, p);
        } else if (i == 34) {
            // Cell of the document-type caption, in the last row of the heading and to the left of
            // the document column.
            w.EscribeCuadro(5550, 12000, 6550, 12270, p);
        } else if (i >= 35) {
            // The cells at 5550, 6550 and 8775 take the three box numbers of a lessor: type,
            // document and rent.
            w.EscribeCuadro(150, y, 11000, y + 270, p);
            w.EscribeCuadro(5550, y, 5950, y + 270, p);
            w.EscribeCuadro(6550, y, 6950, y + 270, p);
            w.EscribeCuadro(8775, y, 9175, y + 270, p);
        }
    }

    // Lower part.
    texto(3500, 10710, QStringLiteral("INFORMACION COMPLEMENTARIA"), true);
    texto(250, 10980,
          QStringLiteral("A.Detalle de gastos por alq.de bienes muebles e inmuebles corres.al año ") + d.clave.periodo
              + QStringLiteral(" pagados o no en dicho año"),
          true);
    texto(250, 11520, QStringLiteral("Apellidos y nombres, denominación o razón social de la"));
    texto(250, 11790, QStringLiteral("persona que le alquila o sub-alquila el bien mueble "));
    texto(250, 12060, QStringLiteral("o inmueble"));
    texto(5580, 12060, QStringLiteral("Tipo Doc."));
    texto(6600, 11250, QStringLiteral(" Doc. identidad de"));
    texto(6600, 11520, QStringLiteral(" la persona que le"));
    texto(6600, 11790, QStringLiteral(" alquila el bien"));
    texto(6600, 12060, QStringLiteral(" Número de documento"));
    texto(8825, 11250, QStringLiteral("  Monto anual del"));
    texto(8825, 11520, QStringLiteral("  alquiler (S/.)"));
    int fila = 35;
    for (const Arrendador &a : kArrendadores) {
        const int y = yFila(fila++);
        QString resto = d.casilla(a.resto);
        // The second lessor falls back on box 830 when box 892 is empty; for the others 0 means
        // that there is no alternative.
        if (resto.isEmpty() && a.restoAlterno)
            resto = d.casilla(a.restoAlterno);
        // The two parts of the name are joined as stored, with no blank added between them.
        texto(250, y, d.casilla(a.nombre) + resto);
        texto(5600, y, numero(a.tipo));
        texto(6100, y, d.casilla(a.tipo));
        texto(6600, y, numero(a.documento));
        texto(7050, y, d.casilla(a.documento));
        texto(8825, y, numero(a.monto));
        texto(9275, y, informe.importe(a.monto));
    }
}

} // namespace impresion
