// Box-versus-detail verification of a saved declaration.
#include "balanceo/quelvar.h"
#include "common/error_ejecucion.h"
#include "common/escritor_reporte.h"
#include "common/conexion.h"
#include "common/numero_texto.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

using plataforma::Decimal;

namespace quelvar {

namespace {

struct Comprobacion {
    const char *casilla;
    const char *tabla;     // names from this fixed list only
    const char *columna;
};

constexpr Comprobacion kComprobaciones[] = {
    {"107", "F0572RETCAB", "Mto_total"},  {"106", "F0572RETCAB", "Mto_total"},
    {"108", "F0572RETCAB", "Mto_total"},  {"129", "F0572RETCAB", "Mto_total"},
    {"130", "F0572RETCAB", "Mto_total"},  {"131", "F0572RETCAB", "Mto_total"},
    {"111", "F0572RETCAB", "Mto_total"},  {"522", "F0572RETCAB", "Mto_total"},
    {"519", "F0572RETCAB", "Mto_total"},  {"117", "F0572RETCAB", "Mto_total"},
    {"122", "F0863FEXT", "Mto_Retenido"}, {"124", "F0863NORMAS", "Mto_Retenido"},
    {"132", "F0863NORMAS", "Mto_Retenido"}, {"539", "F0863NORMAS", "Mto_Retenido"},
    {"540", "F0863NORMAS", "Mto_Retenido"}, {"133", "F0863PAGOS", "Mto_Trib"},
    {"529", "F0863PAGOS", "Mto_Trib"},    {"128", "F0863PAGOS", "Mto_Trib"},
    {"127", "F0863PAGCTA", "Mto_Trib"},
};

// The document type goes to the queries as a number ("06" is 6).
int tipoComoNumero(const QString &tipo)
{
    const QString t = tipo.trimmed();
    bool ok = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    const int n = ok ? t.toInt(&ok) : 0;
    if (!ok)
        throw comun::ErrorEjecucion(comun::kTiposNoCoinciden, QStringLiteral("tipo de documento '%1'").arg(tipo));
    return n;
}

// Box 005 read as a number and written back in its shortest form: "01" and "1.0" are
// "1"; absent, empty or not a number is "0".
QString modoDe(const QString &valor005)
{
    return plataforma::Val(valor005).texto();
}

void EscribeLineaErr(QFile &archivo, const QString &linea)
{
    comun::escribeLineaLlana(archivo, linea);
}

Decimal SumaDetalle(const Comprobacion &c, int tipo, const QString &numeroDocumento, const QString &anio,
                    const QString &formulario)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE TIP_DOC_D = ? AND trim(DOC_ID_D) = ? "
                                       "AND PERIODO = ? AND FORMULARIO = ? AND CASILLA = ?")
                            .arg(QLatin1String(c.columna), QLatin1String(c.tabla));
    plataforma::Consulta filas = comun::BaseAbierta().consulta(
        sql, {tipo, numeroDocumento.trimmed(), anio, formulario, QLatin1String(c.casilla)});
    Decimal suma;
    while (filas.siguiente()) {
        const QVariant v = filas.valor(0);
        if (!v.isValid() || v.isNull())
            continue;   // a sum passes over empty amounts
        Decimal importe;
        if (!comun::numeroDeValor(v, &importe))
            throw comun::ErrorEjecucion(comun::kTiposNoCoinciden,
                                        QStringLiteral("%1.%2 = '%3'").arg(c.tabla, c.columna, v.toString()));
        suma += importe;
    }
    return suma;
}

} // namespace

QString Quelvar::ValorCasilla(const QString &casilla, const QString &tipoDocumento, const QString &numeroDocumento,
                              const QString &anio, const QString &formulario)
{
    plataforma::Consulta c = comun::BaseAbierta().consulta(
        QStringLiteral("SELECT I_VALOR FROM DET WHERE TIP_DOC_D = ? AND rtrim(DOC_ID_D) = ? AND PERIODO = ? "
                       "AND FORMULARIO = ? AND CASILLA = ?"),
        {tipoComoNumero(tipoDocumento), comun::sinBlancosFinales(numeroDocumento), anio, formulario, casilla});
    if (!c.siguiente())
        return QStringLiteral("");
    const QVariant v = c.valor(0);
    if (!v.isValid() || v.isNull())
        throw comun::ErrorEjecucion(comun::kUsoNoValidoDeNull, QStringLiteral("casilla ") + casilla);
    return c.texto(0);
}

ResultadoVerificacion Quelvar::VerificaCasillas(const QString &tipoDocumento, const QString &numeroDocumento,
                                                const QString &formulario, const QString &anio,
                                                const QString &rutaReporte)
{
    ResultadoVerificacion r;
    QFile reporte(rutaReporte);
    try {
        if (!reporte.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw comun::ErrorEjecucion(comun::kRutaNoEncontrada, rutaReporte + QStringLiteral(": ")
                                                                       + reporte.errorString());
        const QDateTime ahora = reloj_();
        EscribeLineaErr(reporte, ahora.toString(QStringLiteral("dd/MM/yyyy")) + QString(70, QLatin1Char(' '))
                                     + ahora.toString(QStringLiteral("HH:mm:ss")));
        EscribeLineaErr(reporte, QString());
        EscribeLineaErr(reporte, QString());
        EscribeLineaErr(reporte, QString(11, QLatin1Char(' '))
                                     + QStringLiteral("Resumen de Inconsistencias en Información a Enviar - "
                                                      "Formulario 0794"));

        const QString modo = modoDe(ValorCasilla(QStringLiteral("005"), tipoDocumento, numeroDocumento, anio,
                                                 formulario));
        if (modo == QLatin1String("0") || modo == QLatin1String("1")) {
            const int tipo = tipoComoNumero(tipoDocumento);
            for (const Comprobacion &c : kComprobaciones) {
                Decimal suma = SumaDetalle(c, tipo, numeroDocumento, anio, formulario);
                if (modo == QLatin1String("0") && qstrcmp(c.casilla, "107") == 0 && suma < Decimal())
                    suma = Decimal();
                const QString valor = ValorCasilla(QLatin1String(c.casilla), tipoDocumento, numeroDocumento, anio,
                                                   formulario);
                if (valor.isEmpty())
                    continue;
                Decimal declarado;
                if (!comun::numeroDeTexto(valor, &declarado))
                    throw comun::ErrorEjecucion(comun::kTiposNoCoinciden,
                                                QStringLiteral("casilla %1 = '%2'").arg(c.casilla, valor));
                if (suma.redondeado(0) != declarado.abs()) {
                    ++r.diferencias;
                    EscribeLineaErr(reporte, plataforma::Format(Decimal(r.diferencias), QStringLiteral("000"))
                                                 + QStringLiteral(") El valor de la casilla ")
                                                 + QLatin1String(c.casilla)
                                                 + QStringLiteral(" no coincide con el detalle del asistente."));
                    QCoreApplication::processEvents();
                }
            }
        }
        if (!reporte.flush())
            throw comun::ErrorEjecucion(comun::kErrorEntradaSalida, rutaReporte);
    } catch (const std::exception &) {
        r.fallo = true;
        plataforma::Mensajes::mostrar(QStringLiteral("Error en la validación de las casillas"),
                                      QStringLiteral("Validación"), plataforma::Icono::Critico);
    }
    reporte.close();
    return r;
}

} // namespace quelvar
