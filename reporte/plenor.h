#pragma once
// The submission summary program: reads one saved declaration named by the command line
// and writes its summary twice, as a line-report file registered in SPOOL under "RP0019"
// and as plain text, then copies both under names built from the command line.
#include "common/ejecucion_en_curso.h"
#include "common/escritor_reporte.h"
#include "common/linea_comando.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace plenor {

inline const QString kCodigoReporte = QStringLiteral("RP0019");

class Plenor {
public:
    using Reloj = std::function<QDateTime()>;
    explicit Plenor(Reloj reloj = &QDateTime::currentDateTime);

    // The whole run. Returns the exit status: 0 when both final files were written.
    int Main(const comun::LineaComando &lineaComando);

    // Outcome of GeneraReportes.
    enum class Generacion { Escrita, BaseNoAbierta, DeclaracionInexistente, SinContribuyente };
    Generacion GeneraReportes(const comun::LineaComando &lineaComando);

    // Configuration: DBPath, DBName and SysUser only; report and temporary folders lie in
    // the database folder. The current folder is not changed.
    void LeeConfiguracion();
    // Opens the database with the workgroup file of the database folder; on failure shows
    // its box and returns false.
    bool AbreBaseDatos();

    // The saved declaration.
    void TomaLineaComando(const comun::LineaComando &lineaComando);
    bool LeeCabecera();   // false when CAB has no header row of the declaration
    QString NombreBanco(const QString &codigo);
    void CargaCasillas();
    bool ExisteContribuyente(const QString &mensaje);

    // The two summaries.
    void ReporteTexto(const QString &ruc);
    void ReporteEnvio(const QString &ruc);

    // Values of the run.
    QString gsRutaDatos;
    QString gsRuc, gsRazonSocial;
    QString gsFormulario, gsPeriodo, gsSemana, gsNumeroNC, gsNombreSalida;
    QString gsNroCheque, gsBanco;
    bool gbEfectivo = false;
    QVector<QString> gaCasillas = QVector<QString>(701);       // 1 .. 700
    QVector<QString> gaCasillas800 = QVector<QString>(1000);   // 800 .. 999
    QString gsArchivoTxt;
    QString gsArchivoRep;

private:
    QString rectificatoria() const;
    QString formaPago() const;
    // Appends one right-aligned amount column to gsLinea (nothing for a non-numeric box).
    void FormateaColumna(const QString &valorCasilla, const QString &patron, int ancho);
    void CabeceraReporte();
    void DetalleReporte();
    void CabeceraTexto();
    void DetalleTexto();
    void EscribeLineaTexto(const QString &texto);
    void muestraErrorBase(const std::exception &e);
    void copiaFinal(const QString &origen, const QByteArray &contenido, const QString &destino);

    // Covers the report and temporary folders from the opening of the database to the end
    // of Main: what an earlier run killed there left is removed as this one starts.
    void EmpiezaEjecucion();

    Reloj reloj_;
    std::unique_ptr<comun::EjecucionEnCurso> ejecucion_;
    QDateTime inicio_;
    comun::EscritorReporte escritor_{comun::kHojaResumen};
    QIODevice *archivoTexto_ = nullptr;
    QByteArray contenidoTxt_;   // what gsArchivoTxt holds
    QByteArray contenidoRep_;   // what gsArchivoRep holds
    QString gsLinea;
};

// n blanks, for the fixed columns of the summaries.
inline QString blancos(int n) { return QString(n, QLatin1Char(' ')); }

// The technical-error box text for a failure of the run.
QString textoErrorTecnico(int numero);

} // namespace plenor
