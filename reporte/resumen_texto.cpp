// The summary as plain text, written first to a temporary file of the temporary folder.
#include "common/archivo_reporte.h"
#include "common/archivo_seguro.h"
#include "common/error_ejecucion.h"
#include "common/escritor_reporte.h"
#include "common/estado_comun.h"
#include "reporte/plenor.h"

#include <QBuffer>

namespace plenor {

namespace {

// Stored values of ten characters or more print without separators.
QString patronPorLargo(const QString &valor, const QString &conSeparadores)
{
    return valor.size() <= 9 ? conSeparadores : QStringLiteral("###########0");
}
} // namespace

void Plenor::EscribeLineaTexto(const QString &texto)
{
    comun::escribeLineaLlana(*archivoTexto_, texto);
    ++escritor_.giLinea;
    if (escritor_.giLinea >= escritor_.lineasPorHoja()) {
        escritor_.giLinea = 0;
        ++escritor_.giHojaLinea;
        comun::escribeLineaArchivo(*archivoTexto_, QString(QChar(0x0F)));
    }
}

void Plenor::ReporteTexto(const QString &)
{
    gsLinea.clear();
    QBuffer texto(&contenidoTxt_);
    contenidoTxt_.clear();
    texto.open(QIODevice::WriteOnly);
    archivoTexto_ = &texto;
    escritor_.giHojaLinea = 1;
    escritor_.giLinea = 0;
    CabeceraTexto();
    DetalleTexto();
    archivoTexto_ = nullptr;
    texto.close();

    // A new hidden name of the temporary folder, created only if no entry has it yet (a link
    // there is not followed); it bears the run's name, so that a run killed before it is
    // removed leaves it to the next run. A folder that is missing, read-only or full says
    // so by its error number (76, 70, 61).
    for (int intento = 0;; ++intento) {
        const QString ruta = comun::rutaTemporalNueva(comun::estado().gsRutaTmp);
        if (comun::creaArchivoNuevo(ruta, contenidoTxt_, comun::Sincronia::Diferida)) {
            gsArchivoTxt = ruta;
            return;
        }
        if (intento >= 100)
            throw comun::ErrorEjecucion(comun::kErrorAccesoRuta, ruta);
    }
}

void Plenor::CabeceraTexto()
{
    escritor_.giLinea = 1;
    EscribeLineaTexto(QStringLiteral("DOCUMENTO       : RUC ") + gsRuc);
    EscribeLineaTexto(QStringLiteral("RAZÓN SOCIAL    : ") + gsRazonSocial.left(20));
    EscribeLineaTexto(QStringLiteral("FORMULARIO      : ") + gsFormulario + QStringLiteral("-KRM Velumbra"));
    EscribeLineaTexto(QStringLiteral("PERIODO         : ") + gsPeriodo.left(4));
    EscribeLineaTexto(QStringLiteral("RECTIFICATORIA  : ") + rectificatoria());
    EscribeLineaTexto(QStringLiteral("FORMA DE PAGO   : ") + formaPago());
    if (!gbEfectivo) {
        EscribeLineaTexto(QStringLiteral("NÚMERO CHEQUE   : ") + gsNroCheque);
        EscribeLineaTexto(QStringLiteral("BANCO           : ") + gsBanco.left(20));
    }
    EscribeLineaTexto(QString());
}

void Plenor::DetalleTexto()
{
    EscribeLineaTexto(QStringLiteral("TRIBUTO        TOTAL DEUDA   MONTO PAGO"));
    gsLinea = QStringLiteral("Renta        ");
    FormateaColumna(gaCasillas[146], patronPorLargo(gaCasillas[146], QStringLiteral("###,###,###,##0")), 12);
    FormateaColumna(gaCasillas[180], patronPorLargo(gaCasillas[180], QStringLiteral("###,###,###,##0")), 12);
    EscribeLineaTexto(gsLinea);
    gsLinea = QStringLiteral("TOTAL:") + blancos(19);
    FormateaColumna(gaCasillas[598], patronPorLargo(gaCasillas[598], QStringLiteral("######,###,##0")), 13);
    EscribeLineaTexto(gsLinea);
    EscribeLineaTexto(QString());
    EscribeLineaTexto(QStringLiteral("NC ") + gsNumeroNC + blancos(2) + QStringLiteral("Fec.Generación: ")
                      + reloj_().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace plenor
