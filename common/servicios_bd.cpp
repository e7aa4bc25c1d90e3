/*
 * Runs statements with engine errors turned into a message box, registers report files in SPOOL,
 * and computes the control number of a row. Registration prepares the file first, then draws its
 * numbers, names it and inserts the row inside one transaction. The control number has one
 * accumulator, SumaControl, fed from Qt values by CalculaControl or from engine values by
 * controlFila, and both routes must turn a value into the same bytes.
 */
#include "common/servicios_bd.h"
#include "common/archivo_seguro.h"
#include "common/error_ejecucion.h"
#include "common/conexion.h"
#include "common/estado_comun.h"
#include "plataforma/cp1252.h"
#include "plataforma/mensajes.h"

#include <QDateTime>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace comun {

namespace {

// The largest number that fits the eight digits of a file name, which are also the eight
// characters read back from Archivo.
constexpr long long kUltimoArchivo = 99999999;

// A greatest value read from SPOOL as a whole number; 0 for none.
long long numeroDe(const QVariant &v, const char *columna)
{
    if (!v.isValid() || v.isNull())
        return 0;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const long long n = t.toLongLong(&ok);
    // An unreadable or negative number stops the registration; counting it as 0 would restart the
    // numbering from 1.
    if (!ok || n < 0)
        throw ErrorEjecucion(kTiposNoCoinciden, QStringLiteral("%1 de SPOOL no es un número (%2)")
                                                    .arg(QLatin1String(columna), t));
    return n;
}

QString textoParaControl(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // A whole real is written as an integer, so 1500.0 and the integer 1500 give the same
        // control number. The bound keeps the cast well within the range of qint64.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

// Each entry is the CRC step of one byte value, worked out bit by bit on first use, so that
// SumaControl handles a byte with one table access.
const std::array<std::uint32_t, 256> &tablaCrc()
{
    static const std::array<std::uint32_t, 256> tabla = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return tabla;
}

// The control number being computed: the bytes of each piece followed by the separator.
class SumaControl {
public:
    explicit SumaControl(int n)
    {
        char texto[16];
        agrega(texto, std::snprintf(texto, sizeof texto, "%d", n));
    }
    void agrega(const char *bytes, qsizetype cuantos)
    {
        const auto &t = tablaCrc();
        for (qsizetype i = 0; i < cuantos; ++i)
            crc_ = t[(crc_ ^ std::uint8_t(bytes[i])) & 0xFFu] ^ (crc_ >> 8);
        // The separator keeps neighbouring values apart: "12", "3" and "1", "23" would otherwise
        // feed the same bytes and give the same number.
        crc_ = t[(crc_ ^ 0x1Fu) & 0xFFu] ^ (crc_ >> 8);
    }
    void agrega(const QVariant &v)
    {
        if (!v.isValid() || v.isNull()) {
            // The single byte is the literal's own terminating zero. It makes a Null differ from
            // an empty text, which adds the separator alone.
            agrega("", 1);
            return;
        }
        const QByteArray bytes = plataforma::aCp1252(textoParaControl(v));
        agrega(bytes.constData(), bytes.size());
    }
    // Six digits, written into `texto`.
    void resultado(char (&texto)[6]) const
    {
        std::uint32_t r = (crc_ ^ 0xFFFFFFFFu) % 1000000u;
        // Filled from the right, so a remainder of 4321 becomes "004321".
        for (int i = 5; i >= 0; --i, r /= 10)
            texto[i] = char('0' + r % 10);
    }

private:
    std::uint32_t crc_ = 0xFFFFFFFFu;
};

} // namespace

bool EjecutaSQL(plataforma::BaseDatos &base, const QString &sql, const QVariantList &parametros)
{
    // Only engine errors become a box; another kind of exception goes on to the caller.
    try {
        base.ejecutarOmitiendoFilas(sql, parametros);
        return true;
    } catch (const plataforma::ErrorMotor &e) {
        plataforma::Mensajes::mostrar(QStringLiteral("Error Número : %1\n%2").arg(e.numero()).arg(e.texto()),
                                      QStringLiteral("Error al Ejecutar Sentencia SQL"), plataforma::Icono::Critico);
        return false;
    }
}

bool EjecutaSQL(const QString &sql, const QVariantList &parametros)
{
    if (!comun::estado().goBaseDatos) {
        plataforma::Mensajes::mostrar(QStringLiteral("Error Número : 3420\nLa base de datos no está abierta."),
                                      QStringLiteral("Error al Ejecutar Sentencia SQL"), plataforma::Icono::Critico);
        return false;
    }
    return EjecutaSQL(*comun::estado().goBaseDatos, sql, parametros);
}

QString TipoUsuario()
{
    plataforma::Consulta c =
        BaseAbierta().consulta(QStringLiteral("SELECT Tipo FROM CLAVES WHERE Usuario = ?"), {comun::estado().gsUsuario});
    if (!c.siguiente())
        return QStringLiteral("1");
    return c.texto(0);
}

QString DescripcionError(int codigo)
{
    // The sign stays outside the padding: 10 looks up "0010" and -10 looks up "-0010".
    const QString clave = codigo < 0 ? QStringLiteral("-%1").arg(-codigo, 4, 10, QLatin1Char('0'))
                                     : QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
    plataforma::Consulta c =
        BaseAbierta().consulta(QStringLiteral("SELECT DescError FROM ERROR WHERE CodError = ?"), {clave});
    return c.siguiente() ? c.texto(0) : QString();
}

QString RegistraSpool(plataforma::BaseDatos &base, const QString &carpetaReportes, const QString &usuario,
                      const QString &codRep, int tipDoc, const QString &docId, const QByteArray &contenido)
{
    const QDir carpeta(carpetaReportes);
    if (!carpeta.exists())
        throw ErrorEjecucion(kRutaNoEncontrada, carpetaReportes);
    ArchivoTemporal reporte(carpetaReportes, contenido);

    // The content is already prepared here, so the transaction covers only the numbering, the
    // naming and the row. The numbers are sorted through CAST because as text "999999" comes after
    // "1000000".
    plataforma::Transaccion transaccion(base);
    // Greatest values as numbers: past 999999 a sequence has seven digits.
    const long long secuencia =
        numeroDe(base.escalar(QStringLiteral("SELECT Secuencia FROM SPOOL WHERE CodRep = ? "
                                             "ORDER BY CAST(Secuencia AS INTEGER) DESC LIMIT 1"),
                              {codRep}),
                 "Secuencia") + 1;
    // File numbers run across all reports, whereas the sequence runs within one CodRep. A greatest
    // name of "00000042.PRN" makes 43 the first candidate.
    long long numero = numeroDe(base.escalar(QStringLiteral("SELECT substr(Archivo, 1, 8) FROM SPOOL "
                                                            "ORDER BY CAST(substr(Archivo, 1, 8) AS INTEGER) DESC "
                                                            "LIMIT 1")),
                                "Archivo") + 1;
    QString nombre;
    QString ruta;
    for (;; ++numero) {
        if (numero > kUltimoArchivo)
            throw ErrorEjecucion(kDesbordamiento, QStringLiteral("no quedan números de archivo de reporte"));
        nombre = QStringLiteral("%1.PRN").arg(numero, 8, 10, QLatin1Char('0'));
        ruta = carpeta.filePath(nombre);
        if (reporte.daNombre(ruta))
            break;
        // That name is taken: what stands there stays as it is, the next number is tried.
    }
    // The file already bears its final name, and rolling back the database does not undo that. The
    // commit stands inside the block so that its failure removes the file too.
    try {
        base.ejecutar(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {codRep, QStringLiteral("%1").arg(secuencia, 6, 10, QLatin1Char('0')), nombre,
                       QDateTime::currentDateTime(), usuario, tipDoc, docId});
        transaccion.confirmar();
    } catch (...) {
        QFile::remove(ruta);
        throw;
    }
    return nombre;
}

QString RegistraSpool(const QString &codRep, int tipDoc, const QString &docId, const QByteArray &contenido)
{
    return RegistraSpool(BaseAbierta(), comun::estado().gsRutaRpt, comun::estado().gsUsuario, codRep, tipDoc, docId, contenido);
}

bool ReporteRegistrado(plataforma::BaseDatos &base, const QString &archivo)
{
    // The query selects a constant, so a valid value means that a row was found, whatever its
    // columns hold.
    return base.escalar(QStringLiteral("SELECT 1 FROM SPOOL WHERE Archivo = ? LIMIT 1"), {archivo}).isValid();
}

QString CalculaControl(const QVariantList &valores, int n)
{
    SumaControl suma(n);
    for (const QVariant &v : valores)
        suma.agrega(v);
    char texto[6];
    suma.resultado(texto);
    return QString::fromLatin1(texto, 6);
}

namespace {

// Text without bytes of 0x80 and above: its Windows-1252 bytes are its UTF-8 bytes.
bool esAscii(const unsigned char *texto, int cuantos)
{
    for (int i = 0; i < cuantos; ++i)
        if (texto[i] >= 0x80)
            return false;
    return true;
}

// Whole numbers and plain texts are summed from the engine's own bytes; every other value
// takes the way of CalculaControl.
void controlFila(sqlite3_context *contexto, int cuantos, sqlite3_value **valores)
{
    // The function is registered for any number of arguments, so a call with none can arrive here.
    if (cuantos < 1) {
        sqlite3_result_error(contexto, "control_fila: falta el parámetro", -1);
        return;
    }
    SumaControl suma(int(sqlite3_value_int64(valores[0])));
    for (int i = 1; i < cuantos; ++i) {
        sqlite3_value *v = valores[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            // Room for the longest 64-bit number, 20 characters with its sign, and the terminator.
            char texto[24];
            suma.agrega(texto, std::snprintf(texto, sizeof texto, "%lld", sqlite3_value_int64(v)));
            break;
        }
        case SQLITE_TEXT: {
            const unsigned char *texto = sqlite3_value_text(v);
            // The length is asked for after the text, because sqlite3_value_text may convert the
            // value to UTF-8 and so change the byte count.
            const int bytes = sqlite3_value_bytes(v);
            if (esAscii(texto, bytes))
                suma.agrega(reinterpret_cast<const char *>(texto), bytes);
            else
                suma.agrega(plataforma::valorDelMotor(v));
            break;
        }
        default:
            suma.agrega(plataforma::valorDelMotor(v));
            break;
        }
    }
    char texto[6];
    suma.resultado(texto);
    // `texto` is local, so SQLITE_TRANSIENT makes the engine take its own copy before the function
    // returns.
    sqlite3_result_text(contexto, texto, 6, SQLITE_TRANSIENT);
}

} // namespace

void RegistraControlSql(plataforma::BaseDatos &base)
{
    // The function belongs to this connection alone, so another connection that uses it needs its
    // own call. SQLITE_DETERMINISTIC holds because the result depends on the arguments only.
    const int rc = sqlite3_create_function_v2(base.conexion(), "control_fila", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              nullptr, controlFila, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        base.lanzarError(rc);
}

} // namespace comun
