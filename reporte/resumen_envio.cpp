// The summary as a line-report file, registered in SPOOL under "RP0019".
#include "common/archivo_reporte.h"
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "common/servicios_bd.h"
#include "plataforma/formato.h"
#include "reporte/plenor.h"

#include <QBuffer>

namespace plenor {

// Box 871 alone decides, for both summaries: blank text or an exact "0" gives NO, and other text,
// such as "1", gives SI. gaCasillas800 is indexed by the box number itself, with no offset.
QString Plenor::rectificatoria() const
{
    const QString valor = gaCasillas800[871];
    const bool rectifica = !valor.trimmed().isEmpty() && valor != QLatin1String("0");
    return rectifica ? QStringLiteral("SI") : QStringLiteral("NO");
}

QString Plenor::formaPago() const
{
    return gbEfectivo ? QStringLiteral("EFECTIVO") : QStringLiteral("CHEQUE");
}

// Works on gsLinea, so the caller puts the row's label there first and calls once per column, left
// to right. A column takes one blank plus `ancho` characters: 1500 with "###,###,###,##0" and
// width 12 becomes "1,500", so 1 blank, 7 of padding and 5 of figure make 13. A figure wider than
// `ancho` is not cut; it pushes the rest of the row to the right.
void Plenor::FormateaColumna(const QString &valorCasilla, const QString &patron, int ancho)
{
    if (!plataforma::EsNumero(valorCasilla))
        return;
    const QString cifra = plataforma::Format(valorCasilla, patron);
    gsLinea += QLatin1Char(' ');
    if (cifra.size() < ancho)
        gsLinea += blancos(ancho - cifra.size());
    gsLinea += cifra;
}

void Plenor::ReporteEnvio(const QString &ruc)
{
    // ReporteTexto leaves its TOTAL row in gsLinea, and CabeceraReporte writes gsLinea as the
    // first line of the page, so it has to be empty by then.
    gsLinea.clear();
    // The whole report is laid out first; only then does it get its number and its SPOOL
    // row, in one step.
    QBuffer reporte(&contenidoRep_);
    // Opening a QBuffer with WriteOnly does not empty its array, so the bytes of a longer earlier
    // summary would stay behind the new one.
    contenidoRep_.clear();
    reporte.open(QIODevice::WriteOnly);
    escritor_.abrir(&reporte);
    escritor_.giLinea = 0;
    escritor_.giHojaLinea = 1;
    CabeceraReporte();
    DetalleReporte();
    // The writer is a member and outlives this local buffer, so it lets go of the buffer before
    // the buffer is closed and destroyed.
    escritor_.abrir(nullptr);
    reporte.close();
    const QString nombre = comun::RegistraSpool(kCodigoReporte, 6, ruc.trimmed(), contenidoRep_);
    // copiaFinal refuses to write the .PRN copy while this path is empty, so it is set only once
    // the registration has returned a name.
    gsArchivoRep = comun::estado().gsRutaRpt + QLatin1Char('/') + nombre;
}

void Plenor::CabeceraReporte()
{
    const QDateTime ahora = reloj_();
    const QString fecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = ahora.toString(QStringLiteral("HH:mm:ss"));
    const QString pagina = QStringLiteral("Pag. 01/01");
    escritor_.giPosY = 0;
    auto linea = [this](const QString &texto) { escritor_.EscribeLinea(texto); };

    auto etiqueta = [this](const QString &texto) { escritor_.EscribeEtiqueta(texto); };

    etiqueta(QStringLiteral("<!font!>Courier New<!/font!>"));
    etiqueta(QStringLiteral("<!nHojas!>1<!/nHojas!>"));
    linea(gsLinea);
    etiqueta(QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
    etiqueta(QStringLiteral("<!Color!>&H80000005&<!/Color!>"));
    // Restarts the count, so whatever the tags and the first line added to it is dropped and the
    // page body counts from 1.
    escritor_.giLinea = 1;
    for (int i = 0; i < 4; ++i)
        linea(QString());
    linea(blancos(10) + fecha + blancos(56) + pagina);
    linea(blancos(10) + hora);
    linea(QString());
    linea(blancos(16) + QStringLiteral("Resumen de declaración generada - Formulario 0794"));
    linea(QString());
    linea(blancos(10) + QStringLiteral("DOCUMENTO        : RUC ") + gsRuc);
    linea(blancos(10) + QStringLiteral("RAZÓN SOCIAL     : ") + gsRazonSocial);
    linea(blancos(10) + QStringLiteral("FORMULARIO       : ") + gsFormulario + QStringLiteral("-KRM Velumbra"));
    linea(blancos(10) + QStringLiteral("PERIODO          : ") + gsPeriodo.left(4));
    linea(blancos(10) + QStringLiteral("RECTIFICATORIA   : ") + rectificatoria());
    linea(blancos(10) + QStringLiteral("FORMA DE PAGO    : ") + formaPago());
    // A cash payment prints neither line, which leaves the page two lines shorter.
    if (!gbEfectivo) {
        linea(blancos(10) + QStringLiteral("NÚMERO DE CHEQUE : ") + gsNroCheque);
        linea(blancos(10) + QStringLiteral("BANCO            : ") + gsBanco);
    }
    linea(QString());
    linea(QString());
}

// The label widths and the column widths must change together. Past the 10-blank margin, the Renta
// label takes 17 characters, its first amount ends at 17 + 13 = 30 under TOTAL DEUDA, and the
// second at 30 + 15 = 45 under MONTO PAGO. The TOTAL row has no first amount, so its label is
// filled to 6 + 24 = 30 and its figure also ends at 45.
void Plenor::DetalleReporte()
{
    auto linea = [this](const QString &texto) { escritor_.EscribeLinea(texto); };
    linea(blancos(10) + QStringLiteral("TRIBUTO            TOTAL DEUDA     MONTO PAGO"));
    gsLinea = blancos(10) + QStringLiteral("Renta            ");
    FormateaColumna(gaCasillas[146], QStringLiteral("###,###,###,##0"), 12);
    FormateaColumna(gaCasillas[180], QStringLiteral("#,###,###,###,##0"), 14);
    linea(gsLinea);
    gsLinea = blancos(10) + QStringLiteral("TOTAL:") + blancos(24);
    FormateaColumna(gaCasillas[598], QStringLiteral("#,###,###,###,##0"), 14);
    linea(gsLinea);
    linea(QString());
    linea(blancos(10) + QStringLiteral("NC ") + gsNumeroNC + blancos(8) + QStringLiteral("Fec.Generación: ")
          + reloj_().toString(QStringLiteral("dd/MM/yyyy")));
    for (int i = 0; i < 3; ++i)
        linea(QString());
}

} // namespace plenor
