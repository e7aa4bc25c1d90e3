// The Preliminar of the print window for a declaration holding 20,000 receipts (the
// declaration pages and the fourth and fifth category annex), from the click on
// "Preliminar" until the page-range dialog stands open over the registered report file,
// beside its floor: plain SQLite reading the same rows (the box rows, the receipts, the
// payers' names and the two code lists once each) and writing the same report file byte
// for byte, synced to disk, with its SPOOL row. The floor writes the pages whose texts do
// not grow with the rows (the declaration pages, the empty listings of boxes 108 and
// 111) and the page furniture of the receipts listing (page header, title, heads,
// frames) from the lines the program wrote for them, with the page number put in; every
// receipt line and the count and total it composes itself. Best of fifteen runs of each,
// taking turns; prints the ratio (goal: within 1.5x).
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "plataforma/basedatos.h"
#include "plataforma/cp1252.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>
#include <memory>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const int kFilas = 20000;
const int kPagadores = 1000;
const char *kRuc = "10123456789";

const QString kDeclaracion = QStringLiteral(
    "INSERT INTO CLAVES VALUES ('PRUEBA', '1');"
    "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'PRUEBA', 'PEÑA RÍOS MARÍA');"
    "INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, rectifica, estado) VALUES "
    "  (6, '10123456789', '2008', '0794', 0, '0', 0);"
    "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES "
    "  (6, '10123456789', '2008', '0794', 0, '028', '4567890'),"
    "  (6, '10123456789', '2008', '0794', 0, '107', '200010000'),"
    "  (6, '10123456789', '2008', '0794', 0, '108', '12000'),"
    "  (6, '10123456789', '2008', '0794', 0, '111', '36000'),"
    "  (6, '10123456789', '2008', '0794', 0, '599', 'E');");

// 1,000 payers of box 107 and their 20,000 receipts, several of each document and
// receipt type.
void llenaComprobantes(plataforma::BaseDatos &base)
{
    plataforma::Transaccion t(base);
    plataforma::Sentencia cab(base, QStringLiteral("INSERT INTO F0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                                   "CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon) "
                                                   "VALUES (6, ?, '2008', '0794', '107', ?, ?, '', ?)"));
    plataforma::Sentencia det(base, QStringLiteral("INSERT INTO F0863RETDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, "
                                                   "CASILLA, tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, "
                                                   "num_cp, fec_emision_cp, mto_imp_cp) VALUES (6, ?, '2008', '0794', "
                                                   "'107', ?, ?, ?, ?, '0001', ?, '10/03/2008', ?)"));
    const int tipos[] = {6, 1, 4, 7};
    const int comprobantes[] = {1, 2, 3, 7, 12};
    for (int i = 0; i < kPagadores; ++i)
        cab.ejecutar({QString::fromLatin1(kRuc), tipos[i % 4], QString::number(20100000000LL + i),
                      QStringLiteral("PAGADOR NÚMERO %1 SAC").arg(i)});
    for (int i = 0; i < kFilas; ++i)
        det.ejecutar({QString::fromLatin1(kRuc), tipos[i % kPagadores % 4], QString::number(20100000000LL + i % kPagadores),
                      QStringLiteral("2008%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')), comprobantes[i % 5],
                      QString::number(i).rightJustified(8, u'0'), QStringLiteral("%1.50").arg(i)});
    t.confirmar();
}

// The newest report file of the folder.
QByteArray ultimoReporte(const QString &carpeta)
{
    const QStringList nombres = QDir(carpeta).entryList({QStringLiteral("*.PRN")}, QDir::Files, QDir::Name);
    QFile f(QDir(carpeta).filePath(nombres.value(nombres.size() - 1)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a report file, without their CR LF.
QList<QByteArray> lineas(const QByteArray &reporte)
{
    QList<QByteArray> r = reporte.split('\n');
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    for (QByteArray &l : r)
        l.chop(1);
    return r;
}

// Lines of one page's furniture as the program wrote them for a page, ready to be written
// for any page.
class Molde {
public:
    Molde(const QList<QByteArray> &lineas, int pagina)
    {
        const QByteArray fin = '|' + QByteArray::number(pagina) + '|';
        const QByteArray hoja = "|Pag. " + QByteArray::number(pagina + 1) + '|';
        for (QByteArray l : lineas) {
            Pieza p;
            p.conPagina = l.endsWith(fin);
            if (p.conPagina)
                l.chop(fin.size() - 1);
            const qsizetype h = l.indexOf(hoja);
            p.conHoja = h >= 0;
            p.antes = (p.conHoja ? l.left(h) + "|Pag. " : l).toStdString();
            if (p.conHoja)
                p.despues = l.mid(h + hoja.size() - 1).toStdString();
            piezas_.append(p);
        }
    }
    void escribe(std::string &salida, int pagina, qsizetype menos = 0) const
    {
        for (qsizetype i = 0; i < piezas_.size() - menos; ++i) {
            const Pieza &p = piezas_[i];
            salida += p.antes;
            if (p.conHoja) {
                salida += std::to_string(pagina + 1);
                salida += p.despues;
            }
            if (p.conPagina) {
                salida += std::to_string(pagina);
                salida += '|';
            }
            salida += "\r\n";
        }
    }

private:
    struct Pieza {
        std::string antes, despues;
        bool conPagina = false, conHoja = false;
    };
    QList<Pieza> piezas_;
};

// What the floor copies or takes from the program's report.
struct Plantilla {
    std::string antes;     // the declaration pages
    std::string despues;   // the listings after the receipts
    std::unique_ptr<Molde> primera, siguiente;
    int pagina = 0;        // the first page of the receipts
};

Plantilla plantilla(const QByteArray &reporte)
{
    const QList<QByteArray> l = lineas(reporte);
    auto busca = [&](const QByteArray &que, qsizetype desde) {
        for (qsizetype i = desde; i < l.size(); ++i)
            if (l[i].contains(que))
                return i;
        qFatal("the report lacks %s", que.constData());
    };
    auto hojaAntes = [&](qsizetype i) {
        while (l[i] != "pNuevaHoja")
            --i;
        return i;
    };
    auto junta = [&](qsizetype desde, qsizetype hasta) {
        std::string r;
        for (qsizetype i = desde; i < hasta; ++i)
            r += (l[i] + "\r\n").toStdString();
        return r;
    };
    auto pagina = [&](qsizetype i) { return l[i].split('|').value(l[i].split('|').size() - 2).toInt(); };
    Plantilla p;
    const qsizetype inicio = hojaAntes(busca("Casilla 107|", 0));
    const qsizetype fila1 = busca("pPos|300|2870|", inicio);
    const qsizetype hoja2 = busca("pNuevaHoja", fila1);
    const qsizetype fila2 = busca("pPos|300|2830|", hoja2);
    const qsizetype fin = hojaAntes(busca("Casilla 108|", fila2));
    p.antes = junta(0, inicio);
    p.despues = junta(fin, l.size());
    p.pagina = pagina(fila1);
    p.primera = std::make_unique<Molde>(l.mid(inicio, fila1 - inicio), p.pagina);
    p.siguiente = std::make_unique<Molde>(l.mid(hoja2, fila2 - hoja2), pagina(fila2));
    return p;
}

// The text brought to `ancho` bytes: cut, or filled with blanks.
void agregaAncho(std::string &salida, std::string_view texto, std::size_t ancho)
{
    salida.append(texto.substr(0, ancho));
    if (texto.size() < ancho)
        salida.append(ancho - texto.size(), ' ');
}

std::string ancho(const QString &texto, int ancho)
{
    return plataforma::aCp1252(texto.leftJustified(ancho, u' ', true)).toStdString();
}

// "#,###,###,##0.00" of a whole number of cents, right-aligned in 15.
void agregaImporte(std::string &salida, long long centimos)
{
    char cifras[32];
    char *d = cifras + sizeof cifras;
    *--d = char('0' + centimos % 10);
    *--d = char('0' + centimos / 10 % 10);
    *--d = '.';
    long long entero = centimos / 100;
    int grupo = 0;
    do {
        if (grupo++ == 3) {
            *--d = ',';
            grupo = 1;
        }
        *--d = char('0' + entero % 10);
        entero /= 10;
    } while (entero);
    const std::size_t largo = std::size_t(cifras + sizeof cifras - d);
    if (largo < 15)
        salida.append(15 - largo, ' ');
    salida.append(d, largo);
}

long long centimos(std::string_view texto)
{
    long long entero = 0, fraccion = 0;
    int decimales = -1;
    for (const char c : texto) {
        if (c == '.')
            decimales = 0;
        else if (decimales < 0)
            entero = entero * 10 + (c - '0');
        else if (decimales < 2)
            fraccion = fraccion * 10 + (c - '0'), ++decimales;
    }
    for (decimales = std::max(decimales, 0); decimales < 2; ++decimales)
        fraccion *= 10;
    return entero * 100 + fraccion;
}

void agregaNumero(std::string &salida, long long n)
{
    char cifras[24];
    salida.append(cifras, std::size_t(std::to_chars(cifras, cifras + sizeof cifras, n).ptr - cifras));
}

// One positioned text of a row: the part before the text, the text, the part after.
void abreCelda(std::string &salida, int x, int y)
{
    salida += "pPos|";
    agregaNumero(salida, x);
    salida += '|';
    agregaNumero(salida, y);
    salida += '|';
}

void cierraCelda(std::string &salida, int pagina)
{
    salida += "|False|8|";
    agregaNumero(salida, pagina);
    salida += "|\r\n";
}

void celda(std::string &salida, int x, int y, std::string_view texto, int pagina)
{
    abreCelda(salida, x, y);
    salida += texto;
    cierraCelda(salida, pagina);
}

sqlite3_stmt *prepara(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    return s;
}

std::string_view vista(sqlite3_stmt *s, int c)
{
    const char *texto = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
    return texto ? std::string_view(texto, std::size_t(sqlite3_column_bytes(s, c))) : std::string_view();
}

QString texto(sqlite3_stmt *s, int c)
{
    const std::string_view v = vista(s, c);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

using Cadenas = std::unordered_map<std::string, std::string>;

// The floor; the report it wrote.
Q_NEVER_INLINE std::string piso(sqlite3 *db, const Plantilla &p, const QString &carpeta, int vez)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // What the declaration pages print: the box rows and the header.
    sqlite3_stmt *s = prepara(db, "SELECT CASILLA, I_VALOR FROM DET WHERE DOC_ID_D = ?1 AND PERIODO = '2008' "
                                  "AND FORMULARIO = '0794' AND SEMANA = 0");
    int casillas = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        casillas += sqlite3_column_bytes(s, 1) > 0;
    sqlite3_finalize(s);
    s = prepara(db, "SELECT bcolibrad, nrocheque, rectifica FROM CAB WHERE DOC_ID_D = ?1 AND TIP_DOC_D = 6 "
                    "AND PERIODO = '2008' AND FORMULARIO = '0794' AND SEMANA = 0");
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);

    // The two code lists and the payers' names, each cell text made once.
    Cadenas tipos, comprobantes, nombres;
    s = prepara(db, "SELECT NUMERO, ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO IN ('044', '233') AND ?1 IS NOT NULL "
                    "ORDER BY NUMERO, ARGUMENTO, rowid");
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString funcion = texto(s, 2).left(40);
        const bool esTipo = vista(s, 0) == "044";
        (esTipo ? tipos : comprobantes)
            .emplace(vista(s, 1), esTipo ? ancho(funcion.mid(31, 15), 10) : ancho(funcion.left(9), 20));
    }
    sqlite3_finalize(s);
    s = prepara(db, "SELECT tip_doc_ret || '|' || num_doc_ret, trim(ifnull(des_razon, '') || ifnull(des_ape_pat, '') "
                    "|| ' ' || ifnull(des_ape_mat, '') || ' ' || ifnull(des_nombres, '')) FROM F0572RETCAB "
                    "WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2008' AND FORMULARIO = '0794' "
                    "AND CASILLA = '107' ORDER BY rowid");
    while (sqlite3_step(s) == SQLITE_ROW)
        nombres.emplace(vista(s, 0), ancho(texto(s, 1).left(22), 22));
    sqlite3_finalize(s);

    std::string salida;
    salida.reserve(p.antes.size() + p.despues.size() + 420 * std::size_t(kFilas));
    salida += p.antes;
    int pagina = p.pagina;
    p.primera->escribe(salida, pagina);
    s = prepara(db, "SELECT tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp "
                    "FROM F0863RETDET WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2008' AND FORMULARIO = '0794' "
                    "AND CASILLA = '107' ORDER BY rowid");
    int y = 2600, filas = 0;
    long long total = 0;
    std::string clave;
    const std::string sinNombre(22, ' '), sinTipo(10, ' '), sinComprobante(20, ' ');
    auto busca = [](const Cadenas &c, const std::string &k, const std::string &no) -> const std::string & {
        const auto it = c.find(k);
        return it == c.end() ? no : it->second;
    };
    while (sqlite3_step(s) == SQLITE_ROW) {
        y += 270;
        if (y > 14000) {
            p.siguiente->escribe(salida, ++pagina);
            y = 2830;
        }
        ++filas;
        const std::string_view tipo = vista(s, 0), numero = vista(s, 1), periodo = vista(s, 2);
        clave.assign(tipo);
        celda(salida, 300, y, busca(tipos, clave, sinTipo), pagina);
        abreCelda(salida, 1300, y);
        agregaAncho(salida, numero, 15);
        cierraCelda(salida, pagina);
        clave += '|';
        clave += numero;
        celda(salida, 2600, y, busca(nombres, clave, sinNombre), pagina);
        abreCelda(salida, 5000, y);
        salida += periodo.substr(periodo.size() - std::min<std::size_t>(2, periodo.size()));
        salida += '/';
        salida += periodo.substr(0, 4);
        cierraCelda(salida, pagina);
        if (tipo != "99") {
            const std::string_view codigo = vista(s, 3);
            clave.assign(codigo.size() < 2 ? 2 - codigo.size() : 0, '0');
            clave += codigo;
            celda(salida, 5900, y, busca(comprobantes, clave, sinComprobante), pagina);
            const std::size_t anchos[] = {4, 8, 10};
            const int xs[] = {7000, 7600, 8500};
            for (int c = 0; c < 3; ++c) {
                abreCelda(salida, xs[c], y);
                agregaAncho(salida, vista(s, 4 + c), anchos[c]);
                cierraCelda(salida, pagina);
            }
        }
        const long long monto = centimos(vista(s, 7));
        total += monto;
        abreCelda(salida, 9500, y);
        agregaImporte(salida, monto);
        cierraCelda(salida, pagina);
    }
    sqlite3_finalize(s);
    y += 270;
    if (y > 13900) {
        p.siguiente->escribe(salida, ++pagina, 1);
        y = 2800;
    }
    salida += "pCuadro|290|" + std::to_string(y) + "|11150|" + std::to_string(y + 270) + '|' + std::to_string(pagina) +
              "|\r\n";
    celda(salida, 300, y, "Cantidad total de registros : " + std::to_string(filas), pagina);
    celda(salida, 6000, y, "Total ingreso atribuido :", pagina);
    abreCelda(salida, 9500, y);
    agregaImporte(salida, total);
    cierraCelda(salida, pagina);
    salida += p.despues;
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    // The file, synced, and its SPOOL row.
    const QByteArray ruta = QFile::encodeName(carpeta + QStringLiteral("/P%1.PRN").arg(vez, 7, 10, QLatin1Char('0')));
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, salida.data(), salida.size()) != qint64(salida.size()) || ::fsync(fd) != 0)
        qFatal("the floor could not write its file");
    ::close(fd);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    s = prepara(db, "INSERT INTO SPOOL VALUES ('RP0018', '000000', ?2, datetime('now'), 'PRUEBA', 6, ?1)");
    sqlite3_bind_text(s, 2, ruta.constData(), int(ruta.size()), SQLITE_STATIC);
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return salida;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plataforma::Mensajes::modoPrueba();
    QTemporaryDir dir;
    comun::estado().goBaseDatos = prueba::abrirBase(dir, kDeclaracion, true);
    plataforma::BaseDatos &base = *comun::estado().goBaseDatos;
    llenaComprobantes(base);
    const QString rpt = dir.filePath(QStringLiteral("RPT"));
    QDir().mkpath(rpt);
    comun::estado().gsRutaRpt = rpt;
    comun::estado().gsUsuario = QStringLiteral("PRUEBA");
    formulario::estado().gbHistorico = false;

    frmImprimir ventana;
    ventana.OptImp_3->setChecked(true);
    ventana.chkanexos863[2]->setChecked(true);
    auto midePreliminar = [&](QByteArray *reporte) {
        QElapsedTimer t;
        double ms = -1;
        QTimer::singleShot(0, [&] {
            ms = t.nsecsElapsed() / 1e6;
            if (frmImprimir::dialogoRango)
                frmImprimir::dialogoRango->reject();
        });
        t.start();
        ventana.CmdImprimir_0->click();
        if (ms < 0 || !plataforma::Mensajes::mostrados().isEmpty())
            qFatal("the Preliminar did not reach the page-range dialog");
        *reporte = ultimoReporte(rpt);
        return ms;
    };
    QByteArray reporte;
    midePreliminar(&reporte);
    const Plantilla molde = plantilla(reporte);
    const QString carpetaPiso = dir.filePath(QStringLiteral("PISO"));
    QDir().mkpath(carpetaPiso);

    double preliminar = 1e9, suelo = 1e9;
    for (int vez = 0; vez < 15; ++vez) {
        QElapsedTimer t;
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado + vez) % 2) {
                preliminar = std::min(preliminar, midePreliminar(&reporte));
            } else {
                t.start();
                const std::string escrito = piso(base.conexion(), molde, carpetaPiso, vez);
                suelo = std::min(suelo, t.nsecsElapsed() / 1e6);
                if (QByteArrayView(escrito.data(), qsizetype(escrito.size())) != reporte)
                    qFatal("the floor wrote another report");
            }
        }
    }
    std::printf("Preliminar of the declaration and the fourth/fifth category annex, %d receipts (%lld bytes): "
                "%.1f ms   floor %.1f ms   ratio %.2fx (goal: within 1.5x)\n",
                kFilas, qlonglong(reporte.size()), preliminar, suelo, preliminar / suelo);
    return 0;
}
