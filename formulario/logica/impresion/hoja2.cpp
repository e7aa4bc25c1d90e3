// Page 2 of the printed declaration: the tax due, the payment and the identification, and
// two blocks printed only when boxes 115 and 125 hold a value.
#include "formulario/logica/impresion/consultas_impresion.h"
#include "formulario/logica/impresion/hojas_declaracion.h"

namespace impresion {

namespace {

// Text position of a row, 60 twips below its upper edge from `arriba`. Row 3 begins at 2820 + 810
// = 3630, where the fixed frames of boxes 122 and 124 end.
int yFila(int r) { return 2880 + 270 * r; }
int arriba(int r) { return 2820 + 270 * r; }

// Frame kinds: the rectangles of a row, or of a run of rows, as x ranges.
enum class Marco { Titulo, Completo, Detalle, Opcion, Profesion, Correo, Devolucion };

// A run of rows is framed as one block, from the upper edge of `desde` to the lower edge of
// `hasta`, with no lines between its rows.
struct MarcoFilas {
    int desde, hasta;   // rows, both included
    Marco marco;
};

// Rows 0 to 2 are missing because ImprimeHoja2 frames them with fixed coordinates, and row 27
// stays empty between the payment and section 3. Rows from 36 on belong to the optional blocks,
// which call escribeMarco themselves.
constexpr MarcoFilas kMarcos[] = {
    {3, 3, Marco::Completo},   {4, 4, Marco::Detalle},    {5, 5, Marco::Detalle},     {6, 6, Marco::Detalle},
    {7, 7, Marco::Detalle},    {8, 8, Marco::Detalle},    {9, 9, Marco::Detalle},     {10, 10, Marco::Detalle},
    {11, 11, Marco::Detalle},  {12, 12, Marco::Detalle},  {13, 15, Marco::Devolucion}, {16, 18, Marco::Detalle},
    {19, 20, Marco::Completo}, {21, 21, Marco::Completo}, {22, 22, Marco::Completo},  {23, 23, Marco::Completo},
    {24, 24, Marco::Opcion},   {25, 25, Marco::Completo}, {26, 26, Marco::Opcion},    {28, 28, Marco::Titulo},
    {29, 29, Marco::Profesion}, {30, 30, Marco::Opcion},  {31, 31, Marco::Completo},  {32, 32, Marco::Opcion},
    {33, 33, Marco::Completo}, {34, 34, Marco::Correo},
};

// Turns a frame kind into one rectangle per x range, all between the same `y1` and `y2`. The
// ranges must agree with the x positions of the texts: option marks go at 6600 and 8825, inside
// the cells that start at 6550 and 8775.
void escribeMarco(comun::EscritorReporte &w, Marco marco, int y1, int y2, int p)
{
    struct Tramo {
        int x1, x2;
    };
    auto tramos = [&](std::initializer_list<Tramo> lista) {
        for (const Tramo &t : lista)
            w.EscribeCuadro(t.x1, y1, t.x2, y2, p);
    };
    switch (marco) {
    case Marco::Titulo: tramos({{150, 11000}}); break;
    case Marco::Completo: tramos({{150, 11000}, {8775, 9175}}); break;
    case Marco::Detalle: tramos({{1700, 8775}, {8775, 9175}, {9175, 11000}}); break;
    case Marco::Opcion: tramos({{150, 11000}, {6550, 6950}, {8775, 9175}}); break;
    case Marco::Profesion: tramos({{150, 11000}, {6550, 6950}}); break;
    // The second range has no width: it marks a dividing edge at x 5900, between the caption and
    // the address written at 6000.
    case Marco::Correo: tramos({{150, 11000}, {5900, 5900}}); break;
    // The cell from 7050 to 7450 lies inside the first one and holds the number 140. No range
    // covers 8775 to 9175, where the number 141 is written, but the neighbouring cells bound that
    // space on both sides.
    case Marco::Devolucion: tramos({{1700, 8775}, {7050, 7450}, {9175, 11000}}); break;
    }
}

// A line of a box: caption at x, the box number and its amount.
struct LineaCasilla {
    int fila;
    int x;
    const char *etiqueta;
    int casilla;
    const char *grupo;   // text of the group cell at x 300, after the amount
    bool negrita;
};

// The group text runs over rows 7 to 9, the middle of the group cell that spans rows 4 to 12. It
// is split into three entries, so moving one of these rows moves its word too.
constexpr LineaCasilla kSeccion2[] = {
    {3, 250, "        SUB TOTAL                        Cas. 120 - (Cas. 122 + 124)", 516, nullptr, false},
    {4, 1800, "Saldo a favor del ejercicio anterior", 125, nullptr, false},
    {5, 1800, "Pago directo del Impuesto a la Renta de primera categoría", 133, nullptr, false},
    {6, 1800, "Pago directo del Impuesto a la Renta de segunda categoría", 529, nullptr, false},
    {7, 1800, "Pago directo del Impuesto a la Renta de cuarta categoría", 127, "CREDITO CON", false},
    {8, 1800, "Pago directo del Impuesto a la Renta de quinta categoría", 128, "DERECHO A", false},
    {9, 1800, "Impuesto retenido sobre rentas de segunda categoría", 129, "DEVOLUCION", false},
    {10, 1800, "Impuesto retenido sobre rentas de cuarta categoría", 130, nullptr, false},
    {11, 1800, "Impuesto retenido sobre rentas de quinta categoría", 131, nullptr, false},
    {12, 1800, "Otros créditos con derecho a devolución", 132, nullptr, false},
};

// Kept apart from kSeccion2 because rows 13 to 20 have a layout of their own, which ImprimeHoja2
// writes between the two tables.
constexpr LineaCasilla kSeccion2Final[] = {
    {21, 250, "Interés moratorio", 145, nullptr, false},
    {22, 250, "Saldo de la deuda tributaria               (Cas. 142 - Cas. 144) + Cas. 145", 146, nullptr, false},
    {23, 250, "IMPORTE A PAGAR ", 180, nullptr, true},
};

// Pads with zeros to three digits, as in the literals 012, 015 and 025 of this page.
QString numero(int casilla) { return QStringLiteral("%1").arg(casilla, 3, 10, QLatin1Char('0')); }

QString marca(bool cumple) { return cumple ? QStringLiteral(" X") : QString(); }
// Anything other than "1" prints NO, and that includes an empty box.
QString respuesta(const QString &valor) { return valor == QLatin1String("1") ? QStringLiteral("SI") : QStringLiteral("NO"); }

} // namespace

// Knows just the captions held in the two tables. Boxes written directly by ImprimeHoja2, such as
// 120, 122, 140 or 144, give "".
QString EtiquetaHoja2(int casilla)
{
    for (const LineaCasilla &l : kSeccion2)
        if (l.casilla == casilla)
            return QString::fromUtf8(l.etiqueta);
    for (const LineaCasilla &l : kSeccion2Final)
        if (l.casilla == casilla)
            return QString::fromUtf8(l.etiqueta);
    return QString();
}

// Draws the fixed frames, then the texts from top to bottom, and last the optional blocks, whose
// place depends on which of them print. The bank and the occupation are looked up in the database
// while the page is being written, so an engine error there leaves the function with the page
// already begun.
void ImprimeHoja2(Informe &informe)
{
    comun::EscritorReporte &w = informe.w;
    const DeclaracionImpresa &d = informe.d;
    const int p = informe.IniciaHojaDeclaracion();

    auto texto = [&](int x, int y, const QString &t, bool negrita = false) { w.EscribePos(x, y, t, negrita, 8, p); };
    // Writes the number into the cell at 8775 and the amount into the one at 9175; the caller has
    // to draw both cells.
    auto casilla = [&](int y, int n) {
        texto(8825, y, numero(n));
        texto(9275, y, informe.importe(n));
    };

    // Adding one row height to the upper edge of the last row gives the lower edge of the run:
    // rows 16 to 18 go from 7140 to 7950.
    for (const MarcoFilas &m : kMarcos)
        escribeMarco(w, m.marco, arriba(m.desde), arriba(m.hasta) + 270, p);
    // Lines of boxes 122 and 124.
    w.EscribeCuadro(1700, 2820, 9175, 3225, p);
    w.EscribeCuadro(8775, 2820, 11000, 3225, p);
    // Boxes 122 and 124 share rows 0 to 2, about a row and a half each, while their texts keep the
    // ordinary positions of rows 0 and 2, 2880 and 3420.
    w.EscribeCuadro(1700, 3220, 9175, 3630, p);
    w.EscribeCuadro(8775, 3220, 11000, 3630, p);

    texto(300, 2340, QStringLiteral("2.- DETERMINACIÓN DE LA DEUDA"), true);
    w.EscribeCuadro(150, 2280, 11000, 2550, p);
    texto(150, 2640, QStringLiteral(" Impuesto a la renta según escala"));
    w.EscribeCuadro(150, 2550, 11000, 2820, p);
    w.EscribeCuadro(8775, 2550, 9175, 2820, p);
    casilla(2610, 120);

    // Group cells.
    w.EscribeCuadro(150, 2820, 1700, 3630, p);
    // These heights repeat row limits of kMarcos: 3900 to 6330 is rows 4 to 12, 6330 to 7950 is
    // rows 13 to 18, and the inner cell to 7140 ends with row 15. A change of rows there must be
    // made here as well.
    w.EscribeCuadro(150, 3900, 1700, 6330, p);
    w.EscribeCuadro(150, 6330, 1700, 7950, p);
    w.EscribeCuadro(1700, 6330, 3300, 7140, p);

    texto(300, 2880, QStringLiteral("CREDITO SIN"));
    texto(1800, 2880, QStringLiteral("Crédito por Impuesto a la Renta de fuente extranjera"));
    casilla(2880, 122);
    texto(300, 3150, QStringLiteral(" DERECHO A"));
    texto(300, 3420, QStringLiteral(" DEVOLUCION"));
    texto(1800, 3420, QStringLiteral("Otros créditos sin derecho a devolución"));
    casilla(3420, 124);

    for (const LineaCasilla &l : kSeccion2) {
        texto(l.x, yFila(l.fila), QString::fromUtf8(l.etiqueta), l.negrita);
        casilla(yFila(l.fila), l.casilla);
        if (l.grupo)
            texto(300, yFila(l.fila), QString::fromUtf8(l.grupo));
    }

    texto(1800, yFila(13), QStringLiteral("A FAVOR DEL"));
    texto(3530, yFila(13), QStringLiteral("1. Devolución"));
    texto(7100, yFila(13), QStringLiteral("140"));
    // Box 140 is printed as stored, without the amount layout, beside the captions numbered 1 and
    // 2.
    texto(7550, yFila(13), d.casilla(140));
    casilla(yFila(13), 141);
    texto(1800, yFila(14), QStringLiteral("CONTRIBUYENTE"));
    texto(3530, yFila(14), QStringLiteral("2. Aplicación contra futuros"));
    texto(300, yFila(15), QStringLiteral("SALDO POR"));
    texto(3530, yFila(15), QStringLiteral("pagos a cuenta y/o regularización"));
    texto(300, yFila(16), QStringLiteral("REGULARIZAR"));
    texto(1800, yFila(16), QStringLiteral("A FAVOR DEL FISCO"));
    casilla(yFila(16), 142);
    // The caption runs over rows 19 and 20, which share one frame; the box number and the amount
    // stand on the first of them.
    texto(250, yFila(19), QStringLiteral("Pagos contra el saldo a favor del fisco,realizados antes de la "));
    casilla(yFila(19), 144);
    texto(250, yFila(20), QStringLiteral("presentación de este formulario"));
    for (const LineaCasilla &l : kSeccion2Final) {
        texto(l.x, yFila(l.fila), QString::fromUtf8(l.etiqueta), l.negrita);
        casilla(yFila(l.fila), l.casilla);
    }

    texto(250, yFila(24), QStringLiteral("FORMA DE PAGO"));
    texto(7050, yFila(24), QStringLiteral("EFECTIVO"));
    texto(9275, yFila(24), QStringLiteral("CHEQUE"));
    // "E" marks cash and "C" marks cheque; an empty box or another value marks neither.
    texto(6600, yFila(24), marca(d.casilla(599) == QLatin1String("E")));
    texto(8825, yFila(24), marca(d.casilla(599) == QLatin1String("C")));
    texto(250, yFila(25), QStringLiteral("Número de cheque"));
    texto(8825, yFila(25), QStringLiteral("012"));
    texto(9275, yFila(25), d.nroCheque);
    texto(250, yFila(26), QStringLiteral("Banco "));
    texto(6600, yFila(26), QStringLiteral("015"));
    texto(7050, yFila(26), informe.importe(15));
    // The short name has 12 characters at most, so the width of 14 pads it on the left. A code
    // without an entry prints blanks.
    texto(9275, yFila(26), AlineaDerecha(DescBanco(informe.base, d.bcoLibrad), 14));

    // Section 3.
    texto(250, yFila(28), QStringLiteral("3.- IDENTIFICACION"), true);
    texto(250, yFila(29), QStringLiteral("Profesión u Oficio"));
    texto(6600, yFila(29), QStringLiteral("025"));
    // An occupation can reach 36 characters; one of 14 or more is not padded and simply starts at
    // x 7050.
    texto(7050, yFila(29), AlineaDerecha(DescProfesion(informe.base, d.casilla(25)), 14));
    // A row with two choices, where "1" marks the first and "2" the second. With an empty box no
    // mark is written, and another value writes two empty texts, so the captions stand alone in
    // both cases.
    auto filaOpcion = [&](int r, const char *etiqueta, const char *primera, const char *segunda, int n) {
        texto(250, yFila(r), QString::fromUtf8(etiqueta));
        texto(7050, yFila(r), QString::fromUtf8(primera));
        texto(9275, yFila(r), QString::fromUtf8(segunda));
        const QString v = d.casilla(n);
        if (!v.isEmpty()) {
            texto(6600, yFila(r), marca(v == QLatin1String("1")));
            texto(8825, yFila(r), marca(v == QLatin1String("2")));
        }
    };
    filaOpcion(30, "Inmueble donde realiza sus actividades", "ALQUILADO", "PROPIO", 27);
    texto(250, yFila(31), QStringLiteral("¿Utilizará inform. proporcionada por QUIRA para su decla.?"));
    texto(10000, yFila(31), respuesta(d.casilla(554)));
    filaOpcion(32, "Tipo de declaración", "PERSONAL", "SOC. CONYUGAL", 552);
    texto(250, yFila(33), QStringLiteral("La presente declaración rectifica o sustituye a otra"));
    texto(10000, yFila(33), respuesta(d.rectifica));
    texto(250, yFila(34), QStringLiteral("Correl electrónico"));
    // The address is spread over three boxes and joined without a separator.
    texto(6000, yFila(34), d.casilla(580) + d.casilla(581) + d.casilla(582));

    // Optional blocks: a title row, a subtitle row and one row per box, after an empty row.
    struct FilaBloque {
        QString etiqueta;
        int casilla;
    };
    const int ejercicio = d.clave.periodo.toInt();
    // 12330 is the text position of row 35, the empty row after the e-mail row, so `y` and
    // `filaPrevia` describe the same row. The block function has to advance both alike, or texts
    // and frames drift apart.
    int y = 12330;
    int filaPrevia = 35;
    // Prints a block below `filaPrevia` and leaves one empty row after it. The losses block has 2
    // + 4 = 6 rows, 36 to 41, and ends with `filaPrevia` at 42; the next block then begins at row
    // 43. If the first block is left out, the second one starts at row 36 instead.
    auto bloque = [&](const QString &titulo, const QString &subtitulo, const QList<FilaBloque> &filas) {
        const int b = filaPrevia + 1;
        const int n = 2 + int(filas.size());
        for (int r = b; r < b + n; ++r)
            escribeMarco(w, r < b + 2 ? Marco::Titulo : Marco::Completo, arriba(r), arriba(r) + 270, p);
        y += 270;
        texto(250, y, titulo, true);
        y += 270;
        texto(2700, y, subtitulo, true);
        for (const FilaBloque &f : filas) {
            y += 270;
            texto(250, y, f.etiqueta);
            casilla(y, f.casilla);
        }
        y += 270;
        filaPrevia = b + n;
    };
    // The test is for an empty text, not for zero: a stored "0" still prints the block. For the
    // period 2012 its rows are labelled 2008 to 2011, oldest first.
    if (!d.casilla(115).isEmpty())
        bloque(QStringLiteral("4.- PERDIDAS"), QStringLiteral("Saldo de las pérdidas de ejercicios anteriores"),
               {{QString::number(ejercicio - 4), 526},
                {QString::number(ejercicio - 3), 527},
                {QString::number(ejercicio - 2), 555},
                {QString::number(ejercicio - 1), 562}});
    if (!d.casilla(125).isEmpty()) {
        // For the period 2012 the three captions name the balance of 2011, its use in 2012 and its
        // use in 2013.
        const QString saldo = QStringLiteral("Saldo a favor del ejercicio ") + QString::number(ejercicio - 1);
        const QString aplicado = saldo + QStringLiteral(" aplicado en el ejercicio ");
        bloque(QStringLiteral("ASISTENTE CASILLA 125"), QStringLiteral("Saldo a favor del ejercicio anterior"),
               {{saldo, 563}, {aplicado + QString::number(ejercicio), 564}, {aplicado + QString::number(ejercicio + 1), 565}});
    }
}

} // namespace impresion
