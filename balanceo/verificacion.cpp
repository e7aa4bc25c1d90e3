// Box-versus-detail verification of a saved declaration.
#include "balanceo/quelvar.h"
#include "common/archivo_seguro.h"
#include "common/error_ejecucion.h"
#include "common/escritor_reporte.h"
#include "common/conexion.h"
#include "common/numero_texto.h"
#include "common/tablas.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using plataforma::Decimal;

namespace quelvar {

namespace {

// The boxes checked, in the order of the report.
using Comprobacion = comun::CasillaConDetalle;
constexpr const auto &kComprobaciones = comun::kCasillasConDetalle;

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

void EscribeLineaErr(QIODevice &archivo, const QString &linea)
{
    comun::escribeLineaLlana(archivo, linea);
}

// The sums of the boxes' detail, read through one statement per table and amount column,
// prepared when first needed and run again for every box of that table.
class SumasDetalle {
public:
    SumasDetalle(int tipo, const QString &numeroDocumento, const QString &anio, const QString &formulario)
        : tipo_(tipo), numeroDocumento_(numeroDocumento.trimmed()), anio_(anio), formulario_(formulario)
    {
    }

    Decimal suma(const Comprobacion &c)
    {
        Decimal suma;
        sentencia(c).cadaFila({tipo_, numeroDocumento_, anio_, formulario_, QLatin1String(c.casilla)},
                              [&](const QVariantList &fila) {
                                  const QVariant &v = fila.at(0);
                                  if (!v.isValid() || v.isNull())
                                      return;   // a sum passes over empty amounts
                                  Decimal importe;
                                  if (!comun::numeroDeValor(v, &importe))
                                      throw comun::ErrorEjecucion(
                                          comun::kTiposNoCoinciden,
                                          QStringLiteral("%1.%2 = '%3'").arg(c.tabla, c.columna, v.toString()));
                                  suma += importe;
                              });
        return suma;
    }

private:
    plataforma::Sentencia &sentencia(const Comprobacion &c)
    {
        // The key without its trailing blanks, as an index of the table holds it.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE TIP_DOC_D = ? AND rtrim(DOC_ID_D) = ? "
                                           "AND PERIODO = ? AND FORMULARIO = ? AND CASILLA = ?")
                                .arg(QLatin1String(c.columna), QLatin1String(c.tabla));
        for (const auto &[texto, s] : sentencias_)
            if (texto == sql)
                return *s;
        sentencias_.emplace_back(sql, std::make_unique<plataforma::Sentencia>(comun::BaseAbierta(), sql));
        return *sentencias_.back().second;
    }

    int tipo_;
    QString numeroDocumento_, anio_, formulario_;
    std::vector<std::pair<QString, std::unique_ptr<plataforma::Sentencia>>> sentencias_;
};

// Whether the header of the declaration was saved: without it there is nothing to verify.
bool ExisteDeclaracion(int tipo, const QString &numeroDocumento, const QString &anio, const QString &formulario)
{
    return comun::BaseAbierta()
        .escalar(QStringLiteral("SELECT 1 FROM CAB WHERE rtrim(DOC_ID_D) = ? AND TIP_DOC_D = ? AND PERIODO = ? "
                                "AND FORMULARIO = ? LIMIT 1"),
                 {comun::sinBlancosFinales(numeroDocumento), tipo, anio, formulario})
        .isValid();
}

const QString kSqlValorCasilla = QStringLiteral("SELECT I_VALOR FROM DET WHERE TIP_DOC_D = ? AND rtrim(DOC_ID_D) = ? "
                                                "AND PERIODO = ? AND FORMULARIO = ? AND CASILLA = ?");

// The stored value of one box through a statement prepared once for every box ("" without
// a row); throws on a Null value.
QString valorCasilla(plataforma::Sentencia &sentencia, const QString &casilla, int tipo,
                     const QString &numeroDocumento, const QString &anio, const QString &formulario)
{
    QVariantList fila;
    if (!sentencia.primeraFila({tipo, comun::sinBlancosFinales(numeroDocumento), anio, formulario, casilla}, &fila))
        return QStringLiteral("");
    if (!fila.at(0).isValid() || fila.at(0).isNull())
        throw comun::ErrorEjecucion(comun::kUsoNoValidoDeNull, QStringLiteral("casilla ") + casilla);
    return fila.at(0).toString();
}

} // namespace

ResultadoVerificacion Quelvar::VerificaCasillas(const QString &tipoDocumento, const QString &numeroDocumento,
                                                const QString &formulario, const QString &anio,
                                                const QString &rutaReporte)
{
    ResultadoVerificacion r;
    // The report is laid out in memory and put in place as a whole, replacing whatever
    // stands at its name (a link there is replaced, never followed): a run that is killed
    // never leaves it empty or cut short. Whether its folder takes a file at all is found
    // out first, with a file made and removed there.
    QByteArray contenido;
    QBuffer reporte(&contenido);
    reporte.open(QIODevice::WriteOnly);
    bool escribible = false;
    try {
        {
            const comun::ArchivoTemporal sonda(QFileInfo(rutaReporte).path(), {}, comun::Sincronia::Diferida);
        }
        escribible = true;
        const QDateTime ahora = reloj_();
        EscribeLineaErr(reporte, ahora.toString(QStringLiteral("dd/MM/yyyy")) + QString(70, QLatin1Char(' '))
                                     + ahora.toString(QStringLiteral("HH:mm:ss")));
        EscribeLineaErr(reporte, QString());
        EscribeLineaErr(reporte, QString());
        EscribeLineaErr(reporte, QString(11, QLatin1Char(' '))
                                     + QStringLiteral("Resumen de Inconsistencias en Información a Enviar - "
                                                      "Formulario 0794"));

        const int tipo = tipoComoNumero(tipoDocumento);
        if (!ExisteDeclaracion(tipo, numeroDocumento, anio, formulario))
            throw comun::ErrorEjecucion(comun::kArchivoNoEncontrado, QStringLiteral("no existe la declaración"));
        plataforma::Sentencia valores(comun::BaseAbierta(), kSqlValorCasilla);
        const QString modo =
            modoDe(valorCasilla(valores, QStringLiteral("005"), tipo, numeroDocumento, anio, formulario));
        if (modo == QLatin1String("0") || modo == QLatin1String("1")) {
            SumasDetalle sumas(tipo, numeroDocumento, anio, formulario);
            for (const Comprobacion &c : kComprobaciones) {
                Decimal suma = sumas.suma(c);
                if (modo == QLatin1String("0") && qstrcmp(c.casilla, "107") == 0 && suma < Decimal())
                    suma = Decimal();
                const QString valor =
                    valorCasilla(valores, QLatin1String(c.casilla), tipo, numeroDocumento, anio, formulario);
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
        reporte.close();
        // The verdict is reached before anything is written: a declaration whose boxes all
        // agree has nothing to report (Verifica removes an earlier report), whatever room the
        // disk has left.
        if (r.diferencias > 0) {
            comun::reemplazaArchivo(rutaReporte, contenido, comun::Sincronia::Diferida);
            r.informeEscrito = true;
        }
    } catch (const std::exception &) {
        r.fallo = true;
        plataforma::Mensajes::mostrar(QStringLiteral("Error en la validación de las casillas"),
                                      QStringLiteral("Validación"), plataforma::Icono::Critico);
        // The lines written so far stay in the report.
        if (escribible) {
            try {
                comun::reemplazaArchivo(rutaReporte, contenido, comun::Sincronia::Diferida);
                r.informeEscrito = true;
            } catch (const std::exception &) {
            }
        }
    }
    return r;
}

} // namespace quelvar
