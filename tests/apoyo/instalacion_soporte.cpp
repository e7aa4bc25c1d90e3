#include "tests/apoyo/instalacion_soporte.h"
#include "plataforma/ini.h"
#include "tests/apoyo/base_prueba.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace prueba {

namespace {
// The tables the support programs read, for as long as the installation's schema lacks them.
const QString kTablas = QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS SPOOL (CodRep TEXT COLLATE NOCASE, Secuencia TEXT, Archivo TEXT COLLATE NOCASE,
  Fecha TEXT, Usuario TEXT, tip_doc_d INTEGER, Doc_id_d TEXT);
CREATE TABLE IF NOT EXISTS CONT (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  USUARIO TEXT COLLATE NOCASE, NOMBRE TEXT, PRIMARY KEY (TIP_DOC_D, DOC_ID_D));
CREATE TABLE IF NOT EXISTS CAB (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL, SEMANA INTEGER NOT NULL DEFAULT 0,
  bcolibrad TEXT, nrocheque TEXT, rectifica TEXT, estado INTEGER, cNumero TEXT,
  PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA));
CREATE TABLE IF NOT EXISTS DET (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL, SEMANA INTEGER NOT NULL DEFAULT 0,
  CASILLA TEXT COLLATE NOCASE NOT NULL, I_VALOR TEXT, idcasilla TEXT, estado INTEGER, cNumero TEXT,
  PRIMARY KEY (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA));
CREATE TABLE IF NOT EXISTS F0572RETCAB (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL, CASILLA TEXT COLLATE NOCASE NOT NULL,
  tip_doc_ret INTEGER NOT NULL, num_doc_ret TEXT COLLATE NOCASE NOT NULL, fec_donacion TEXT COLLATE NOCASE NOT NULL,
  des_razon TEXT, des_ape_pat TEXT, des_ape_mat TEXT, des_nombres TEXT, mto_total TEXT, ind_importa TEXT, cNumero TEXT);
CREATE TABLE IF NOT EXISTS F0863FEXT (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL, CASILLA TEXT COLLATE NOCASE,
  cod_pais TEXT COLLATE NOCASE NOT NULL, mto_retenido TEXT, cNumero TEXT);
CREATE TABLE IF NOT EXISTS F0863NORMAS (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL, CASILLA TEXT COLLATE NOCASE NOT NULL,
  tip_nor INTEGER NOT NULL, Num_Nor TEXT COLLATE NOCASE NOT NULL, Anno_Nor TEXT, Art_Nor TEXT, mto_retenido TEXT,
  cNumero TEXT);
CREATE TABLE IF NOT EXISTS F0863PAGOS (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL, CASILLA TEXT COLLATE NOCASE NOT NULL,
  per_tri TEXT NOT NULL, num_for TEXT NOT NULL, num_ord TEXT NOT NULL, fec_pago TEXT, mto_trib TEXT, mto_int TEXT,
  mto_tot_pag TEXT, mto_gravado TEXT, ind_importa TEXT, cNumero TEXT);
CREATE TABLE IF NOT EXISTS F0863PAGCTA (TIP_DOC_D INTEGER NOT NULL, DOC_ID_D TEXT COLLATE NOCASE NOT NULL,
  PERIODO TEXT COLLATE NOCASE NOT NULL, FORMULARIO TEXT COLLATE NOCASE NOT NULL, CASILLA TEXT COLLATE NOCASE,
  per_tri TEXT NOT NULL, num_for TEXT NOT NULL, num_ord TEXT NOT NULL, fec_pago TEXT, mto_sal TEXT, mto_com TEXT,
  mto_otr TEXT, mto_sin_int TEXT, mto_trib TEXT, mto_int TEXT, mto_tot_pag TEXT, ind_importa TEXT, cNumero TEXT);
)");
} // namespace

InstalacionSoporte::InstalacionSoporte(const QString &sqlExtra)
{
    QDir raiz(raiz_.path());
    for (const char *carpeta : {"win", "sis/TMP", "sis/RPT", "datos/TMP", "datos/RPT"})
        raiz.mkpath(QString::fromLatin1(carpeta));
    for (const QString &grupo : {carpetaSistema(), carpetaDatos()}) {
        QFile mdw(grupo + QStringLiteral("VZ000.MDW"));
        mdw.open(QIODevice::WriteOnly);
    }
    qputenv("WINDIR", carpetaWindows().toLocal8Bit());
    fijaClave(QStringLiteral("SysPath"), carpetaSistema());
    fijaClave(QStringLiteral("DBPath"), carpetaDatos());
    fijaClave(QStringLiteral("DBName"), QStringLiteral("DATOS.DB"));
    fijaClave(QStringLiteral("SysUser"), QStringLiteral("PRUEBA"));
    QTemporaryDir vacia;
    const QString creada = crearBase(vacia, kTablas + sqlExtra);
    QFile::copy(creada, rutaBase());
}

std::unique_ptr<plataforma::BaseDatos> InstalacionSoporte::abreBase() const
{
    return plataforma::BaseDatos::abrir(rutaBase());
}

void InstalacionSoporte::ejecuta(const QString &sql, const QVariantList &parametros) const
{
    abreBase()->ejecutar(sql, parametros);
}

void InstalacionSoporte::fijaClave(const QString &clave, const QString &valor) const
{
    plataforma::escribePerfil(QDir(carpetaWindows()).filePath(QStringLiteral("VZ000.INI")), QStringLiteral("Options"),
                              clave, valor);
}

QByteArray leeBytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray enmascaraFechaHora(QByteArray bytes)
{
    QString texto = QString::fromLatin1(bytes);
    texto.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d")), QStringLiteral("##/##/####"));
    texto.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("##:##:##"));
    return texto.toLatin1();
}

} // namespace prueba
