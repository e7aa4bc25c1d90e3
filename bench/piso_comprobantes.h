#pragma once
// What the print-window benchmarks share: a declaration of 1,000 payers of box 107 and
// their 20,000 receipts, the print window's Preliminar timed from the click until the
// page-range dialog stands open over the registered report file, and the floor's pieces:
// plain SQLite reading the rows, the payers' names and the two code lists once each, and
// writing the receipts listing byte for byte into memory. The page furniture (page
// header, title, heads, frames) is taken from the lines the program wrote for one page,
// with the page number put in; every receipt line and the count and total the floor
// composes itself. The report is then written to a file, synced, with its SPOOL row.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "plataforma/basedatos.h"
#include "plataforma/cp1252.h"
#include "plataforma/mensajes.h"
#include "bench/razones.h"
#include "tests/apoyo/base_prueba.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QCheckBox>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace piso {

inline const int kFilas = 20000;
inline const int kPagadores = 1000;
inline const char *const kRuc = "10123456789";

inline const QString kDeclaracion = QStringLiteral(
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
inline void llenaComprobantes(plataforma::BaseDatos &base)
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
inline QByteArray ultimoReporte(const QString &carpeta)
{
    const QStringList nombres = QDir(carpeta).entryList({QStringLiteral("*.PRN")}, QDir::Files, QDir::Name);
    QFile f(QDir(carpeta).filePath(nombres.value(nombres.size() - 1)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The print window of a fresh program on the declaration above, with the receipts
// annex (check box 2) chosen and the option `opcion` ("Declaración y anexo" or "Anexo").
class Ventana {
public:
    Ventana(const QTemporaryDir &dir, QRadioButton *frmImprimir::*opcion)
    {
        plataforma::Mensajes::modoPrueba();
        comun::estado().goBaseDatos = prueba::abrirBase(dir, kDeclaracion, true);
        llenaComprobantes(*comun::estado().goBaseDatos);
        rpt_ = dir.filePath(QStringLiteral("RPT"));
        QDir().mkpath(rpt_);
        comun::estado().gsRutaRpt = rpt_;
        comun::estado().gsUsuario = QStringLiteral("PRUEBA");
        formulario::estado().gbHistorico = false;
        ventana_ = std::make_unique<frmImprimir>();
        (ventana_.get()->*opcion)->setChecked(true);
        ventana_->chkanexos863[2]->setChecked(true);
    }
    plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }

    // A click on Preliminar until the page-range dialog is open (then closed again): the
    // milliseconds, and the report it registered.
    double preliminar(QByteArray *reporte)
    {
        QElapsedTimer t;
        double ms = -1;
        QTimer::singleShot(0, [&] {
            ms = t.nsecsElapsed() / 1e6;
            if (frmImprimir::dialogoRango)
                frmImprimir::dialogoRango->reject();
        });
        t.start();
        ventana_->CmdImprimir_0->click();
        if (ms < 0 || !plataforma::Mensajes::mostrados().isEmpty())
            qFatal("the Preliminar did not reach the page-range dialog");
        *reporte = ultimoReporte(rpt_);
        return ms;
    }

private:
    QString rpt_;
    std::unique_ptr<frmImprimir> ventana_;
};

// The lines of a report file, without their CR LF.
inline QList<QByteArray> lineas(const QByteArray &reporte)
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
    std::string antes;     // the pages before the receipts listing
    std::string despues;   // the listings after it
    std::unique_ptr<Molde> primera, siguiente;
    int pagina = 0;        // the first page of the receipts
};

inline Plantilla plantilla(const QByteArray &reporte)
{
    const QList<QByteArray> l = lineas(reporte);
    auto busca = [&](const QByteArray &que, qsizetype desde) {
        for (qsizetype i = desde; i < l.size(); ++i)
            if (l[i].contains(que))
                return i;
        qFatal("the report lacks %s", que.constData());
    };
    // The first line of the page that holds line i.
    auto inicioHoja = [&](qsizetype i) {
        while (i > 0 && l[i] != "pNuevaHoja")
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
    const qsizetype inicio = inicioHoja(busca("Casilla 107|", 0));
    const qsizetype fila1 = busca("pPos|300|2870|", inicio);
    const qsizetype hoja2 = busca("pNuevaHoja", fila1);
    const qsizetype fila2 = busca("pPos|300|2830|", hoja2);
    const qsizetype fin = inicioHoja(busca("Casilla 108|", fila2));
    p.antes = junta(0, inicio);
    p.despues = junta(fin, l.size());
    p.pagina = pagina(fila1);
    p.primera = std::make_unique<Molde>(l.mid(inicio, fila1 - inicio), p.pagina);
    p.siguiente = std::make_unique<Molde>(l.mid(hoja2, fila2 - hoja2), pagina(fila2));
    return p;
}

inline std::string ancho(const QString &texto, int ancho)
{
    return plataforma::aCp1252(texto.leftJustified(ancho, u' ', true)).toStdString();
}

// The floor writes a row's records straight into the room it makes for them at the end of
// the report; each piece is copied, the texts that do not change made once.
inline char *copia(char *d, std::string_view texto)
{
    std::memcpy(d, texto.data(), texto.size());
    return d + texto.size();
}

// The text brought to `ancho` bytes: cut, or filled with blanks.
inline char *conAncho(char *d, std::string_view texto, std::size_t ancho)
{
    d = copia(d, texto.substr(0, ancho));
    if (texto.size() < ancho) {
        std::memset(d, ' ', ancho - texto.size());
        d += ancho - texto.size();
    }
    return d;
}

// "#,###,###,##0.00" of a whole number of cents, right-aligned in 15.
inline char *importe(char *d, long long centimos)
{
    char cifras[32];
    char *c = cifras + sizeof cifras;
    *--c = char('0' + centimos % 10);
    *--c = char('0' + centimos / 10 % 10);
    *--c = '.';
    long long entero = centimos / 100;
    int grupo = 0;
    do {
        if (grupo++ == 3) {
            *--c = ',';
            grupo = 1;
        }
        *--c = char('0' + entero % 10);
        entero /= 10;
    } while (entero);
    const std::size_t largo = std::size_t(cifras + sizeof cifras - c);
    if (largo < 15) {
        std::memset(d, ' ', 15 - largo);
        d += 15 - largo;
    }
    return copia(d, std::string_view(c, largo));
}

inline long long centimos(std::string_view texto)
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

// The parts of a positioned text around its text: "pPos|x|" of each column, "y|" of the
// row, "|False|8|page|" and the line's end of the page.
struct Celdas {
    std::vector<std::string> x;
    std::string y, fin;
    explicit Celdas(std::initializer_list<int> columnas)
    {
        for (const int c : columnas)
            x.push_back("pPos|" + std::to_string(c) + '|');
    }
    void fila(int fila) { y = std::to_string(fila) + '|'; }
    void pagina(int pagina) { fin = "|False|8|" + std::to_string(pagina) + "|\r\n"; }
    char *abre(char *d, std::size_t columna) const { return copia(copia(d, x[columna]), y); }
    char *cierra(char *d) const { return copia(d, fin); }
    char *celda(char *d, std::size_t columna, std::string_view texto) const { return cierra(copia(abre(d, columna), texto)); }
};

// Room for `bytes` more bytes at the end of the report; the report is cut to what was
// written by termina.
inline char *espacio(std::string &salida, std::size_t bytes)
{
    const std::size_t usados = salida.size();
    salida.resize(usados + bytes);
    return salida.data() + usados;
}
inline void termina(std::string &salida, const char *fin) { salida.resize(std::size_t(fin - salida.data())); }

inline sqlite3_stmt *prepara(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    return s;
}

inline std::string_view vista(sqlite3_stmt *s, int c)
{
    const char *texto = reinterpret_cast<const char *>(sqlite3_column_text(s, c));
    return texto ? std::string_view(texto, std::size_t(sqlite3_column_bytes(s, c))) : std::string_view();
}

inline QString texto(sqlite3_stmt *s, int c)
{
    const std::string_view v = vista(s, c);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

using Cadenas = std::unordered_map<std::string, std::string>;

// The receipts listing of box 107, from its first page to its count and total: the two
// code lists and the payers' names read once (each cell text made once), then the rows.
inline void escribeComprobantes(sqlite3 *db, const Plantilla &p, std::string &salida)
{
    Cadenas tipos, comprobantes, nombres;
    sqlite3_stmt *s = prepara(db, "SELECT NUMERO, ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO IN ('044', '233') "
                                  "AND ?1 IS NOT NULL ORDER BY NUMERO, ARGUMENTO, rowid");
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

    int pagina = p.pagina;
    p.primera->escribe(salida, pagina);
    s = prepara(db, "SELECT tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp "
                    "FROM F0863RETDET WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2008' AND FORMULARIO = '0794' "
                    "AND CASILLA = '107' ORDER BY rowid");
    Celdas c{300, 1300, 2600, 5000, 5900, 7000, 7600, 8500, 9500, 6000};
    c.pagina(pagina);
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
            c.pagina(pagina);
            y = 2830;
        }
        c.fila(y);
        ++filas;
        const std::string_view tipo = vista(s, 0), numero = vista(s, 1), periodo = vista(s, 2);
        char *d = espacio(salida, 1024);
        clave.assign(tipo);
        d = c.celda(d, 0, busca(tipos, clave, sinTipo));
        d = c.cierra(conAncho(c.abre(d, 1), numero, 15));
        clave += '|';
        clave += numero;
        d = c.celda(d, 2, busca(nombres, clave, sinNombre));
        d = c.abre(d, 3);
        d = copia(d, periodo.substr(periodo.size() - std::min<std::size_t>(2, periodo.size())));
        *d++ = '/';
        d = c.cierra(copia(d, periodo.substr(0, 4)));
        if (tipo != "99") {
            const std::string_view codigo = vista(s, 3);
            clave.assign(codigo.size() < 2 ? 2 - codigo.size() : 0, '0');
            clave += codigo;
            d = c.celda(d, 4, busca(comprobantes, clave, sinComprobante));
            const std::size_t anchos[] = {4, 8, 10};
            for (std::size_t k = 0; k < 3; ++k)
                d = c.cierra(conAncho(c.abre(d, 5 + k), vista(s, 4 + int(k)), anchos[k]));
        }
        const long long monto = centimos(vista(s, 7));
        total += monto;
        d = c.cierra(importe(c.abre(d, 8), monto));
        termina(salida, d);
    }
    sqlite3_finalize(s);
    y += 270;
    if (y > 13900) {
        p.siguiente->escribe(salida, ++pagina, 1);
        c.pagina(pagina);
        y = 2800;
    }
    c.fila(y);
    salida += "pCuadro|290|" + std::to_string(y) + "|11150|" + std::to_string(y + 270) + '|' + std::to_string(pagina) +
              "|\r\n";
    char *d = espacio(salida, 1024);
    d = c.celda(d, 0, "Cantidad total de registros : " + std::to_string(filas));
    d = c.celda(d, 9, "Total ingreso atribuido :");
    d = c.cierra(importe(c.abre(d, 8), total));
    termina(salida, d);
}

// The report written to the file `vez` of `carpeta`, synced, and its SPOOL row.
inline void registraReporte(sqlite3 *db, const std::string &salida, const QString &carpeta, int vez)
{
    const QByteArray ruta = QFile::encodeName(carpeta + QStringLiteral("/P%1.PRN").arg(vez, 7, 10, QLatin1Char('0')));
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, salida.data(), salida.size()) != qint64(salida.size()) || ::fsync(fd) != 0)
        qFatal("the floor could not write its file");
    ::close(fd);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = prepara(db, "INSERT INTO SPOOL VALUES ('RP0018', '000000', ?2, datetime('now'), 'PRUEBA', 6, ?1)");
    sqlite3_bind_text(s, 2, ruta.constData(), int(ruta.size()), SQLITE_STATIC);
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The Preliminar of `ventana` and the floor `correPiso(db, plantilla, carpeta, vez)`,
// `veces` runs of each taking turns; every report the floor writes is compared byte for
// byte with the last one the program wrote (`reporte`, one written before the first run).
template <class Piso>
Razones mideContraPiso(Ventana &ventana, const Plantilla &molde, const QString &carpeta, int veces, QByteArray &reporte,
                       Piso correPiso)
{
    Razones razones;
    for (int vez = 0; vez < veces; ++vez) {
        double programa = 0, suelo = 0;
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado + vez) % 2) {
                programa = ventana.preliminar(&reporte);
            } else {
                QElapsedTimer t;
                t.start();
                const std::string escrito = correPiso(ventana.base().conexion(), molde, carpeta, vez);
                suelo = t.nsecsElapsed() / 1e6;
                if (QByteArrayView(escrito.data(), qsizetype(escrito.size())) != reporte)
                    qFatal("the floor wrote another report");
            }
        }
        razones.agrega(programa, suelo);
    }
    return razones;
}

} // namespace piso
