/*
 * Writes the whole report, to a device, a memory buffer or a file. The three entry points only
 * differ in how they open the writer and what they do with the output; the shared imprime lays out
 * the declaration pages first and then the chosen annexes in the order of kAnexos. Errors caught
 * during the layout become a number and a user message in ResultadoInforme. compruebaInforme is
 * not called from these entry points, so the caller has to run it beforehand.
 */
#include "formulario/logica/impresion/informe_declaracion.h"

#include "common/archivo_seguro.h"
#include "common/error_ejecucion.h"
#include "common/escritor_reporte.h"
#include "formulario/logica/impresion/anexos.h"
#include "formulario/logica/impresion/hojas_declaracion.h"
#include "formulario/logica/impresion/informe.h"
#include "plataforma/formato.h"

#include <QIODevice>

namespace impresion {

namespace {

// One call to an annex printing function; the null pointers select which function it is.
struct LlamadaAnexo {
    int anexo;             // check box, 1 to 8
    const char *tabla;     // nullptr: the page of boxes 200 and 201
    const char *titulo;
    const char *casilla;   // nullptr: the dividends listing of the whole table
};

// The row order is the printing order, and one check box may own several rows. Ticking only box 5
// runs three of them: the page of boxes 200 and 201, then the details of 539 and 540. An empty
// `casilla` is not the same as a null one: "" still goes to ImprimeAnexoCasilla, as for co-owners
// and trusts, while nullptr goes to ImprimeAnexoTabla.
constexpr LlamadaAnexo kAnexos[] = {
    {1, "F0863DETRTA", "Segunda Categoría - Casilla 106", "106"},
    {2, "F0863RETDET", "Cuarta Categoría - Casilla 107", "107"},
    {2, "F0863DETRTA", "Cuarta Categoría - Casilla 108", "108"},
    {2, "F0863DETRTA", "Quinta Categoría - Casilla 111", "111"},
    {3, "F0572RETCAB", "Renta Imponible - Casilla 522", "522"},
    {3, "F0572RETCAB", "Renta Imponible - Casilla 519", "519"},
    {3, "F0572RETCAB", "Renta Imponible - Casilla 117", "117"},
    {4, "F0863FEXT", "Determinación de la deuda- Casilla 122", "122"},
    {4, "F0863NORMAS", "Determinación de la deuda - Casilla 124", "124"},
    {4, "F0863PAGOS", "Determinación de la deuda - Casilla 133", "133"},
    {4, "F0863PAGOS", "Determinación de la deuda - Casilla 529", "529"},
    {4, "F0863PAGCTA", "Determinación de la deuda - Casilla 127", "127"},
    {4, "F0863PAGOS", "Determinación de la deuda - Casilla 128", "128"},
    {4, "F0863DETRTA", "Determinación de la deuda - Casilla 129", "129"},
    {4, "F0863DETRTA", "Determinación de la deuda - Casilla 130", "130"},
    {4, "F0863DETRTA", "Determinación de la deuda - Casilla 131", "131"},
    {4, "F0863NORMAS", "Determinación de la deuda - Casilla 132", "132"},
    {5, nullptr, nullptr, nullptr},
    {5, "F0863NORMAS", "Otras rentas exoneradas - Casilla 539", "539"},
    {5, "F0863NORMAS", "Otras rentas inafectas - Casilla 540", "540"},
    {6, "F0863CONDOMI", "Información complementaria - Condóminos", ""},
    {7, "F0863FIDEI", "Información complementaria - Fideicomisos", ""},
    {8, "F0915DIVIDEND", "DIVIDENDOS PERCIBIDOS", nullptr},
};

} // namespace

bool algunAnexo(const OpcionesInforme &o)
{
    // Index 0 of the array is not looked at, because the check boxes are numbered from 1.
    for (int i = 1; i <= 8; ++i)
        if (o.anexos[std::size_t(i)])
            return true;
    return false;
}

QString compruebaInforme(const DeclaracionImpresa &declaracion, const OpcionesInforme &opciones)
{
    // Tested first, so with both problems present the user is told about the annexes.
    if (opciones.conAnexos && !algunAnexo(opciones))
        return QStringLiteral("Debe seleccionar algún anexo");
    if (opciones.declaracion) {
        // The tax unit matters only when the declaration pages are printed. It has to be
        // non-blank, numeric and above zero: "0" passes EsNumero but is refused by the comparison
        // below.
        bool valida = !declaracion.uit.trimmed().isEmpty() && plataforma::EsNumero(declaracion.uit);
        if (valida) {
            try {
                valida = plataforma::Val(declaracion.uit) > plataforma::Decimal(0);
            } catch (const std::exception &) {
                // Text that passes EsNumero but makes Val throw counts as an invalid value, so the
                // user gets the same message instead of an exception.
                valida = false;
            }
        }
        if (!valida)
            return QStringLiteral("No se encontró el valor de la UIT del ejercicio %1. Verifique.")
                .arg(declaracion.clave.periodo);
    }
    return {};
}

QString mensajeErrorImpresion(int numero, const QString &descripcion)
{
    // The three known numbers have a fixed text and ignore `descripcion`, which is why the painter
    // can pass an empty one with 380 and 482.
    switch (numero) {
    case 20545: return QStringLiteral("La Impresión ha sido Cancelada.");
    case 482: return QStringLiteral("No existe una impresora seleccionada.Verifique.");
    case 380: return QStringLiteral("No Existe Información a Imprimir.Verifique.");
    default: return QStringLiteral("Error Técnico : (%1) %2").arg(numero).arg(descripcion);
    }
}

namespace {

// The report on a writer the caller has opened.
ResultadoInforme imprime(plataforma::BaseDatos &base, const DeclaracionImpresa &declaracion,
                         const OpcionesInforme &opciones, comun::EscritorReporte &escritor)
{
    ResultadoInforme r;
    escritor.giAncho = 104;
    escritor.etiquetasSinSalto = true;
    Informe informe(escritor, declaracion, base);
    try {
        escritor.giLinea = 0;
        escritor.giHojaLinea = 1;
        if (opciones.declaracion) {
            ImprimeHoja1(informe);
            ImprimeHoja2(informe);
            ImprimeHoja3(informe);
        }
        for (const LlamadaAnexo &a : kAnexos) {
            // The ticks count only when annexes were asked for; with conAnexos false they are
            // ignored.
            if (!opciones.conAnexos || !opciones.anexos[std::size_t(a.anexo)])
                continue;
            // `tabla` has to be tested before `casilla`: the row of boxes 200 and 201 has both
            // null and would otherwise be taken for the dividends listing.
            if (!a.tabla)
                ImprimeExoInafectas(informe);
            else if (!a.casilla)
                ImprimeAnexoTabla(informe, QString::fromUtf8(a.tabla), QString::fromUtf8(a.titulo));
            else
                ImprimeAnexoCasilla(informe, QString::fromUtf8(a.tabla), QString::fromUtf8(a.titulo),
                                    QString::fromUtf8(a.casilla));
        }
        // Reached only if nothing threw, so any error leaves `completo` at its default of false.
        r.completo = true;
    } catch (const comun::ErrorEjecucion &e) {
        r.numeroError = e.numero();
        r.mensaje = mensajeErrorImpresion(e.numero(), comun::descripcionEstandar(e.numero()));
    } catch (const plataforma::ErrorMotor &e) {
        r.numeroError = e.numero();
        r.mensaje = mensajeErrorImpresion(e.numero(), e.texto());
    } catch (const std::exception &e) {
        // Last of the handlers, for exceptions that the two specific ones did not take; what() is
        // read in the local 8-bit encoding.
        r.numeroError = comun::NumeroDeError(e);
        r.mensaje = mensajeErrorImpresion(r.numeroError, QString::fromLocal8Bit(e.what()));
    }
    // Runs after a caught error as well as after a full report, so the writer is detached from the
    // caller's destination in both cases.
    escritor.abrir(nullptr);
    // giHoja is the index of the last page started: 2 gives 3 pages, and the initial -1 gives 0
    // when no page was begun.
    r.paginas = informe.giHoja + 1;
    return r;
}

} // namespace

ResultadoInforme ImprimeDeclaracion(plataforma::BaseDatos &base, const DeclaracionImpresa &declaracion,
                                    const OpcionesInforme &opciones, QIODevice &destino)
{
    comun::EscritorReporte escritor(comun::kHojaDeclaracion);
    escritor.abrir(&destino);
    return imprime(base, declaracion, opciones, escritor);
}

ResultadoInforme ImprimeDeclaracionEnMemoria(plataforma::BaseDatos &base, const DeclaracionImpresa &declaracion,
                                             const OpcionesInforme &opciones, QByteArray &contenido)
{
    comun::EscritorReporte escritor(comun::kHojaDeclaracion);
    escritor.abrirEnMemoria(&contenido);
    return imprime(base, declaracion, opciones, escritor);
}

ResultadoInforme ImprimeDeclaracion(plataforma::BaseDatos &base, const DeclaracionImpresa &declaracion,
                                    const OpcionesInforme &opciones, const QString &ruta)
{
    // Laid out in memory, then put in place whole: a file that cannot be written (a full
    // disk among others) is told by its own number.
    QByteArray contenido;
    ResultadoInforme r = ImprimeDeclaracionEnMemoria(base, declaracion, opciones, contenido);
    try {
        // Also reached when the layout stopped early, so it is `completo`, not the existence of
        // the file, that tells whether the report is whole.
        comun::reemplazaArchivo(ruta, contenido);
    } catch (const comun::ErrorEjecucion &e) {
        // An error from the layout is kept, since it came first; the write error is reported only
        // for a report that was complete until then.
        if (r.completo) {
            r.completo = false;
            r.numeroError = e.numero();
            r.mensaje = mensajeErrorImpresion(e.numero(), comun::descripcionEstandar(e.numero()));
        }
    }
    return r;
}

} // namespace impresion
