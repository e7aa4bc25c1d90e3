/*
 * Starts the pages of the report and writes the header block that tops them. IniciaHojaDeclaracion
 * writes the font, orientation and colour tags and hands over to CabeceraHoja, which advances the
 * shared index giHoja, separates the page from the one before and walks the constant header
 * tables. The index it returns has to go into the records that the caller then writes for that
 * page. Fixed texts come from the tables, the rest from the declaration being printed.
 */
#include "formulario/logica/impresion/informe.h"

#include "common/archivo_reporte.h"
#include "formulario/logica/impresion/consultas_impresion.h"

#include <QHash>

namespace impresion {

namespace {

enum class Pieza { Texto, Cuadro };

// One element of the header block: a text at (x, y), or a rectangle from (x, y) to (x2, y2).
struct ElementoCabecera {
    // A Cuadro uses only the four coordinates. A Texto uses x and y, leaves x2 and y2 at 0, and
    // takes its content from either `texto` or `campo`.
    Pieza pieza;
    int x, y, x2, y2;
    const char *texto;   // nullptr: a value filled in below (`campo`)
    int campo;           // 0 fixed text, 1 page, 2 RUC, 3 telephone, 4 name, 5 control, 6 order number
    bool negrita;
    int tamano;
};

// The elements are written in table order. Frames may overlap, as the two that start at (8500,
// 300) do, because a frame is drawn as its edges and hides nothing.
constexpr ElementoCabecera kCabecera[] = {
    {Pieza::Texto, 300, 350, 0, 0, "QUIRA", 0, true, 16},
    {Pieza::Texto, 300, 750, 0, 0, "DECLARACION", 0, false, 8},
    {Pieza::Texto, 550, 1100, 0, 0, "PAGO", 0, false, 8},
    {Pieza::Texto, 550, 1330, 0, 0, "0794", 0, true, 12},
    {Pieza::Cuadro, 150, 300, 1700, 1640, nullptr, 0, false, 0},
    {Pieza::Cuadro, 8500, 300, 11000, 650, nullptr, 0, false, 0},
    {Pieza::Texto, 3050, 400, 0, 0, "DECLARACIÓN PAGO ANUAL IMPUESTO A LA RENTA", 0, true, 9},
    {Pieza::Texto, 9000, 400, 0, 0, nullptr, 1, false, 8},
    {Pieza::Texto, 4100, 670, 0, 0, "PERSONAS NATURALES", 0, true, 9},
    {Pieza::Texto, 3750, 900, 0, 0, "Ejercicio Gravable 2008", 0, false, 8},
    {Pieza::Cuadro, 1700, 300, 8500, 1100, nullptr, 0, false, 0},
    {Pieza::Texto, 1750, 1170, 0, 0, "RUC", 0, false, 8},
    {Pieza::Texto, 3850, 1170, 0, 0, nullptr, 2, true, 8},
    {Pieza::Cuadro, 8500, 1100, 11000, 1370, nullptr, 0, false, 0},
    {Pieza::Texto, 9030, 1170, 0, 0, "TELEFONO", 0, false, 8},
    {Pieza::Texto, 9030, 1440, 0, 0, nullptr, 3, false, 8},
    {Pieza::Cuadro, 1700, 1100, 3800, 1370, nullptr, 0, false, 0},
    {Pieza::Cuadro, 1700, 1370, 3800, 1640, nullptr, 0, false, 0},
    {Pieza::Texto, 1750, 1450, 0, 0, "Apellidos y nombres", 0, false, 8},
    {Pieza::Texto, 3850, 1450, 0, 0, nullptr, 4, true, 8},
    {Pieza::Cuadro, 3800, 1370, 8500, 1640, nullptr, 0, false, 0},
    {Pieza::Texto, 9000, 670, 0, 0, "Copia para el", 0, false, 8},
    {Pieza::Texto, 9000, 900, 0, 0, "Contribuyente", 0, false, 8},
    {Pieza::Cuadro, 8500, 300, 11000, 1100, nullptr, 0, false, 0},
    {Pieza::Cuadro, 8500, 1100, 11000, 1640, nullptr, 0, false, 0},
};

// Control and order numbers of a sent declaration.
constexpr ElementoCabecera kCabeceraEnviada[] = {
    {Pieza::Cuadro, 150, 1640, 2650, 1910, nullptr, 0, false, 0},
    {Pieza::Texto, 300, 1720, 0, 0, "NRO. CONTROL: ", 0, false, 8},
    {Pieza::Texto, 1800, 1720, 0, 0, nullptr, 5, true, 8},
    {Pieza::Cuadro, 8500, 1640, 11000, 1910, nullptr, 0, false, 0},
    {Pieza::Texto, 8700, 1720, 0, 0, "NRO. ORDEN: ", 0, false, 8},
    {Pieza::Texto, 10000, 1720, 0, 0, nullptr, 6, true, 8},
};

// The fixed text of an element, made once for every page header.
const QString &textoFijo(const ElementoCabecera &e)
{
    // The key is the address of the literal, not its characters. Lookups work because the elements
    // passed in come from the same tables that filled the hash. A new header table must also go
    // through `agrega`.
    static const QHash<const char *, QString> textos = [] {
        QHash<const char *, QString> t;
        auto agrega = [&t](const auto &elementos) {
            for (const ElementoCabecera &x : elementos)
                if (x.texto)
                    t.insert(x.texto, QString::fromUtf8(x.texto));
        };
        agrega(kCabecera);
        agrega(kCabeceraEnviada);
        return t;
    }();
    // There is no check for a missing key: the element must belong to one of the two tables and
    // have a non-null text.
    return *textos.constFind(e.texto);
}

} // namespace

int Informe::IniciaHojaDeclaracion(bool conHojas)
{
    // These tags come before the page break that CabeceraHoja writes on later pages. On the first
    // page CabeceraHoja writes no orientation, so the tag written here is the one that sets it.
    w.EscribeEtiqueta(kEtiquetaFuente);
    if (conHojas)
        w.EscribeEtiqueta(kEtiquetaHojas);
    w.EscribeEtiqueta(kEtiquetaVertical);
    w.EscribeEtiqueta(kEtiquetaColor);
    return CabeceraHoja(0, QString());
}

int Informe::CabeceraHoja(int xOffset, const QString &tabla)
{
    // Tested before the increment. The first call takes giHoja from -1 to 0, writes no page break
    // and prints "Pag. 1"; the second takes it to 1, writes the break and prints "Pag. 2".
    const bool primera = giHoja == -1;
    const int pagina = ++giHoja;
    if (!primera) {
        w.EscribeNuevaHoja();
        // The orientation follows the break so that it applies to the new page. Only F0915EXTRANJ,
        // in upper or lower case, is laid out in landscape.
        w.EscribeEtiqueta(tabla.compare(QLatin1String("F0915EXTRANJ"), Qt::CaseInsensitive) == 0 ? kEtiquetaHorizontal
                                                                                              : kEtiquetaVertical);
    }
    auto escribe = [&](const ElementoCabecera &e) {
        if (e.pieza == Pieza::Cuadro) {
            // Both x coordinates are shifted, so the frame moves without changing its width.
            w.EscribeCuadro(xOffset + e.x, e.y, xOffset + e.x2, e.y2, pagina);
            return;
        }
        QString texto;
        switch (e.campo) {
        case 0: texto = textoFijo(e); break;
        case 1: texto = QStringLiteral("Pag. ") + QString::number(pagina + 1); break;
        case 2: texto = d.clave.ruc; break;
        case 3: texto = d.casilla(28); break;
        case 4: texto = d.razonSocial; break;
        case 5: texto = AlineaDerecha(d.control, 8); break;
        case 6: texto = AlineaDerecha(d.nroOrden, 8); break;
        }
        w.EscribePos(xOffset + e.x, e.y, texto, e.negrita, e.tamano, pagina);
    };
    for (const ElementoCabecera &e : kCabecera)
        escribe(e);
    // A blank order number, even one made of spaces, leaves out the whole second block, control
    // number included.
    if (!d.nroOrden.trimmed().isEmpty())
        for (const ElementoCabecera &e : kCabeceraEnviada)
            escribe(e);
    return pagina;
}

QString Informe::importe(int casilla) const
{
    return TextoImporte(d.casilla(casilla));
}

} // namespace impresion
