// The page that breaks boxes 200 (exempt income) and 201 (non-taxable income) down by
// their legal categories, each with the amount of the box that holds it.
#include "formulario/logica/impresion/hojas_declaracion.h"

namespace impresion {

namespace {

// Vertical span of one framed row, in the same units as Linea::y.
struct Tramo {
    int y1, y2;
};

// Each frame is 270 units high per text line it holds, and at least 540. Category a) of box 200
// has four lines, at 2880 to 3690, so its frame runs from 2820 to 3900 (4 x 270 = 1080). The jump
// from 11190 to 12000 leaves room for the total of box 200 at 11250 and the heading of box 201 at
// 11720, both unframed. Nothing links this table to kLineas in code, so a line added or moved
// there needs its frame changed here by hand.
constexpr Tramo kMarcos[] = {
    {2820, 3900},   {3900, 4440},   {4440, 6060},   {6060, 10650},  {10650, 11190}, {12000, 12540},
    {12540, 13080}, {13080, 13620}, {13620, 14160}, {14160, 14700}, {14700, 15240},
};

// One printed line; a category that wraps takes several entries, one below the other at a pitch of
// 270.
struct Linea {
    int y;
    const char *texto;
    bool negrita;
    int tamano;
    int casilla;   // 0: no amount on the line
};

// The box number sits on the first line of a category and its continuation lines carry 0, so each
// amount is printed once, level with the letter that opens the category. The totals are lines like
// the others: 200 and 201 are read as boxes of the declaration, not added up from the categories
// above them. The runs of blanks inside the texts are part of the layout, since the report is set
// in a fixed-pitch font.
constexpr Linea kLineas[] = {
    {2540, "CASILLA 200 - RENTAS EXONERADAS ", true, 10, 0},
    {2880, "a) Las remuneraciones que perciban, por el ejercicio de su cargo en el país, los", false, 8, 535},
    {3150, "   funcionarios  y  empleados  considerados  como  tales dentro de la estructura ", false, 8, 0},
    {3420, "   organizacional   de   los   gobiernos  extranjeros,  instituciones  oficiales", false, 8, 0},
    {3690, "   extranjeras y organismos internacionales", false, 8, 0},
    {3960, "b) Las  rentas a que se refiere el inciso g) del Artículo 24º de la presente Ley", false, 8, 536},
    {4230, "   (T.U.O. de la Ley del Impuesto a la Renta aprobado por D.S. Nº 179-2004-EF)", false, 8, 0},
    {4500, "c) Cualquier  tipo  de  interés  de  tasa  fija o variable, en moneda nacional o ", false, 8, 537},
    {4770, "   extranjera, así como los incrementos o reajustes de capital provenientes de", false, 8, 0},
    {5040, "   de valores mobiliarios, emitidos por personas jurídicas, constituidas o ", false, 8, 0},
    {5310, "   establecidas en el país, siempre que su colocación se efectúe mediante oferta", false, 8, 0},
    {5580, "   pública, al amparo de la Ley del Mercado de Valores. Inc. I) del Art. 19) de ", false, 8, 0},
    {5850, "   la LIR", false, 8, 0},
    {6120, "d) La ganancia de capital proveniente de: ", false, 8, 538},
    {6390, "    - La  venta  de  valores  mobiliarios  inscritos  en el Registro Público del", false, 8, 0},
    {6660, "      Mercado  de  Valores a través de mecanismos centralizados de negociación a", false, 8, 0},
    {6930, "      los que se refiere la Ley del Mercado de Valores; así como la que proviene ", false, 8, 0},
    {7200, "      de la  enajenación de valores mobiliarios fuera de mecanismos centralizados", false, 8, 0},
    {7470, "      de negociación siempre que el enajenante sea una persona natural, una ", false, 8, 0},
    {7740, "      sucesión indivisa o una sociedad conyugal que optó por tributar como tal.", false, 8, 0},
    {8010, "    - La enajenación de los títulos representativos y de los contratos sobre", false, 8, 0},
    {8280, "      bienes o servicios efectuados en las Bolsas de Productos, a que se refieren ", false, 8, 0},
    {8550, "      los incisos b) y c) del Artículo 3º de la Ley Nº 26361", false, 8, 0},
    {8820, "    - La redención o rescate de valores mobiliarios emitidos directamente,", false, 8, 0},
    {9090, "      mediante oferta pública, por personas jurídicas constituidas o establecidas", false, 8, 0},
    {9360, "      en el país; así como de la redención o rescate de los certificados de", false, 8, 0},
    {9630, "      participación y otros valores mobiliarios, emitidos por oferta pública,", false, 8, 0},
    {9900, "      en nombre de los fondos mutuos de inversión en valores,fondos de inversión,", false, 8, 0},
    {10170, "      o patrimonios fideicometidos, constituidos o establecidas en el país; de", false, 8, 0},
    {10440, "      conformidad con las normas de la materia.", false, 8, 0},
    {10710, "e) Otras rentas exoneradas", false, 8, 539},
    {11250, "Total rentas exoneradas", true, 8, 200},
    {11720, "CASILLA 201 - RENTAS INAFECTAS", true, 10, 0},
    {12060, "a) Las indemnizaciones previstas por las disposiciones laborales vigentes.", false, 8, 530},
    {12600, "b) Las  indemnizaciones  que se reciban por causa de muerte o incapacidad", false, 8, 531},
    {12870, "   producidas por accidentes o enfermedades.", false, 8, 0},
    {13140, "c) Las  compensaciones  por  tiempo  de  servicios ,  previstas  por  las", false, 8, 532},
    {13410, "   disposiciones laborales vigentes.", false, 8, 0},
    {13680, "d) Las  rentas  vitalicias  y  las  pensiones  que tengan su origen en el", false, 8, 533},
    {13950, "   trabajo personal, tales como jubilación, montepío e invalidez.", false, 8, 0},
    {14220, "e) Enajenación  de  bien  inmueble no calificada como ganancia de capital", false, 8, 534},
    {14490, "   de 2° categoría.", false, 8, 0},
    {15030, "f) Otras rentas inafectas.", false, 8, 540},
    {15570, "Total rentas inafectas", true, 8, 201},
};

} // namespace

void ImprimeExoInafectas(Informe &informe)
{
    comun::EscritorReporte &w = informe.w;
    // This must come before any other record of the page: it writes the tags, the page break when
    // one is due and the header block, and returns the index that the records below have to carry.
    const int p = informe.IniciaHojaDeclaracion();
    for (const Tramo &t : kMarcos) {
        // Two rectangles share the right edge at 11000. The first spans the whole row and the
        // second starts at 8775, so its left side becomes the divider between the text and the
        // amount column.
        w.EscribeCuadro(150, t.y1, 11000, t.y2, p);
        w.EscribeCuadro(8775, t.y1, 11000, t.y2, p);
    }
    for (const Linea &l : kLineas) {
        // The table holds UTF-8 bytes, so the accented letters need this conversion.
        w.EscribePos(300, l.y, QString::fromUtf8(l.texto), l.negrita, l.tamano, p);
        // Zero marks a line without an amount. The amounts start at 9275, inside the column that
        // opens at 8775, and stay in plain 8 point even on the bold total lines.
        if (l.casilla)
            w.EscribePos(9275, l.y, informe.importe(l.casilla), false, 8, p);
    }
}

} // namespace impresion
