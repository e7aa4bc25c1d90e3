// Import of a personalised file of 1,000 and of 50,000 lines through the import window,
// from the click on Aceptar until the run's message is shown, beside its floor: the
// least work that leaves the same rows behind. The floor unpacks the eleven members into
// memory, splits each line at its bars, converts its fields as the rows hold them (dates,
// amounts, order and receipt numbers), keeps the payers' headers and the totals in
// memory, and writes every row, header and the marker row into the connection's own
// working tables with one prepared statement per table, in one transaction. It checks
// nothing: every line of the file is valid and none is rewritten by the checks, so they
// change nothing of what is written.
//
// Every run of each side starts from a fresh database opened as the program opens it.
// After each run the program's working-table rows are compared with the floor's, value by
// value and kind by kind, its totals with the floor's, and the boxes Salir fills with the
// boxes the floor's totals give. The sides take turns; prints the ratios (goal: within
// 1.5x). Arguments, when given: one number of lines and the runs of each side.
#include "bench/razones.h"
#include "common/configuracion.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/ventanas/importacion/frmsombra.h"
#include "plataforma/basedatos.h"
#include "plataforma/cp1252.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/zip_prueba.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <zip.h>

using namespace formulario::importacion;
using plataforma::Decimal;

namespace {

const QString kRuc = QStringLiteral("10123456781");

// A valid RUC "20" + 8 digits of n + its check digit.
QString ruc(int n)
{
    const QString diez = QStringLiteral("20") + QString::number(n).rightJustified(8, u'0');
    static constexpr int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (diez[i].unicode() - '0') * pesos[i];
    const int d = 11 - suma % 11;
    return diez + QString::number(d == 10 ? 0 : d == 11 ? 1 : d);
}

// The eleven members of `lineas` lines (a multiple of 1,000): per 1,000 lines, 120 for
// each of the six monthly payer files, 160 receipts (one in five of type 07, which
// subtracts), 40 payments in each of files 01, 07 and 08.
std::array<QByteArray, kMiembros> miembros(int lineas)
{
    const int k = lineas / 1000;
    std::array<QByteArray, kMiembros> m;
    for (int n : {2, 4, 5, 9, 10, 11})
        for (int i = 0; i < 120 * k; ++i)
            m[n - 1] += QStringLiteral("06|%1|AGENTE %2|2008%3|%4.50|\r\n")
                            .arg(ruc(i / 12 + 1)).arg(i / 12).arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(100 + i).toLatin1();
    for (int i = 0; i < 160 * k; ++i)
        m[2] += QStringLiteral("06|%1|CLIENTE %2|200811|%3|0001|%4|20081115|%5|\r\n")
                    .arg(ruc(i / 20 + 1)).arg(i / 20).arg(i % 5 ? QStringLiteral("02") : QStringLiteral("07"))
                    .arg(i + 1).arg(500 + i).toLatin1();
    for (int i = 0; i < 40 * k; ++i) {
        m[0] += QStringLiteral("2008%1|1062|%2|20081215|%3||0|\r\n").arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(i + 1).arg(120 + i).toLatin1();
        m[6] += QStringLiteral("2008%1|1062|%2|20081215|%3|1|\r\n").arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(i + 1).arg(80 + i).toLatin1();
        m[7] += QStringLiteral("2008%1|0116|%2|20081215|1|2|3|%3||\r\n").arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(i + 1).arg(40 + i).toLatin1();
    }
    return m;
}

// A database opened as the main program opens it: the working tables are the
// connection's own.
std::unique_ptr<plataforma::BaseDatos> baseNueva(const QTemporaryDir &dir, const QString &nombre)
{
    auto base = plataforma::BaseDatos::abrir(prueba::crearBase(dir, {}, false, nombre));
    comun::PreparaConexionPrincipal(*base);
    return base;
}

// ------------------------------------------------------------------------------ floor

using Totales = std::array<std::optional<Decimal>, 12>;   // the twelve totals of a run

void suma(Totales &t, int entrada, Decimal monto) { t[entrada - 1] = t[entrada - 1].value_or(Decimal()) + monto; }

void exige(sqlite3 *db, bool bien)
{
    if (!bien)
        qFatal("floor: %s", sqlite3_errmsg(db));
}

// An amount field: digits, maybe a sign and a point.
Decimal monto(std::string_view campo)
{
    char16_t cifras[40];
    if (campo.size() > std::size(cifras))
        qFatal("floor: amount too long");
    for (std::size_t i = 0; i < campo.size(); ++i)
        cifras[i] = char16_t(campo[i]);
    Decimal d;
    if (!campo.empty() && !Decimal::desdeTexto(QStringView(cifras, qsizetype(campo.size())), &d))
        qFatal("floor: not a plain amount");
    return d;
}

// "#########0.#0" of an amount.
std::string formatea(Decimal valor)
{
    const long long centimos = valor.redondeado(2).unidades() / 100;
    unsigned long long m = centimos < 0 ? 0ULL - (unsigned long long)centimos : (unsigned long long)centimos;
    char cifras[24];
    char *const fin = cifras + sizeof cifras;
    char *p = fin;
    *--p = char('0' + m % 10);
    *--p = char('0' + m / 10 % 10);
    *--p = '.';
    m /= 100;
    do
        *--p = char('0' + m % 10);
    while (m /= 10);
    if (centimos < 0)
        *--p = '-';
    return std::string(p, fin);
}

std::string formatea(std::string_view campo) { return campo.empty() ? std::string() : formatea(monto(campo)); }

// "dd/mm/yyyy" of "yyyymmdd".
std::string fecha(std::string_view f)
{
    return std::string{f[6], f[7], '/', f[4], f[5], '/', f[0], f[1], f[2], f[3]};
}

// A whole number without its leading zeros.
std::string_view sinCeros(std::string_view n)
{
    while (n.size() > 1 && n.front() == '0')
        n.remove_prefix(1);
    return n;
}

std::string ceros(std::string_view n, std::size_t ancho)
{
    return n.size() >= ancho ? std::string(n) : std::string(ancho - n.size(), '0') + std::string(n);
}

int entero(std::string_view n)
{
    int v = 0;
    for (const char c : n)
        v = v * 10 + (c - '0');
    return v;
}

// The fields of a line: the texts before each bar without the blanks around them, in
// upper case (as UTF-8: the file is Windows-1252).
void campos(std::string_view linea, std::vector<std::string_view> &c, std::vector<std::string> &convertidos)
{
    c.clear();
    convertidos.clear();
    convertidos.reserve(kMaxCampos);
    for (std::size_t barra; (barra = linea.find('|')) != std::string_view::npos; linea.remove_prefix(barra + 1)) {
        std::string_view f = linea.substr(0, barra);
        while (!f.empty() && (f.front() == ' ' || (f.front() >= '\t' && f.front() <= '\r')))
            f.remove_prefix(1);
        while (!f.empty() && (f.back() == ' ' || (f.back() >= '\t' && f.back() <= '\r')))
            f.remove_suffix(1);
        if (std::any_of(f.begin(), f.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch & 0x80); })) {
            const QString t = plataforma::desdeCp1252(QByteArrayView(f.data(), qsizetype(f.size()))).trimmed().toUpper();
            convertidos.push_back(t.toUtf8().toStdString());
            f = convertidos.back();
        }
        c.push_back(f);
    }
}

struct Cabecera {
    std::string casilla, numero, razon;
    int tipo;
    Decimal total;
};

// A statement prepared once; its texts are bound where they stand (those made for the row
// are kept until it is written).
class Enlace {
public:
    Enlace(sqlite3 *db, const char *sql) : db_(db) { exige(db, sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK); }
    ~Enlace() { sqlite3_finalize(s_); }
    Enlace &texto(std::string_view t)
    {
        sqlite3_bind_text(s_, ++i_, t.data(), int(t.size()), SQLITE_STATIC);
        return *this;
    }
    Enlace &texto(std::string &&t)
    {
        hechos_[std::size_t(i_)] = std::move(t);
        return texto(std::string_view(hechos_[std::size_t(i_)]));
    }
    Enlace &entero(int n)
    {
        sqlite3_bind_int(s_, ++i_, n);
        return *this;
    }
    Enlace &nulo()
    {
        sqlite3_bind_null(s_, ++i_);
        return *this;
    }
    void corre()
    {
        exige(db_, sqlite3_step(s_) == SQLITE_DONE);
        sqlite3_reset(s_);
        i_ = 0;
    }
    sqlite3_stmt *sentencia() { return s_; }

private:
    sqlite3 *db_;
    sqlite3_stmt *s_ = nullptr;
    int i_ = 0;
    std::array<std::string, 16> hechos_;
};

// The floor's run: the totals it leaves.
Q_NEVER_INLINE Totales correPiso(sqlite3 *db, const QString &rutaZip, const QString &baseNombre)
{
    // The eleven members, unpacked into memory.
    std::array<std::string, kMiembros> texto;
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(rutaZip).constData(), ZIP_RDONLY, &error);
    if (!z)
        qFatal("floor: the zip does not open");
    for (int n = 1; n <= kMiembros; ++n) {
        const zip_int64_t i = zip_name_locate(z, nombreMiembro(baseNombre, n).toUtf8().constData(), ZIP_FL_NOCASE);
        zip_stat_t datos;
        if (i < 0 || zip_stat_index(z, zip_uint64_t(i), 0, &datos) != 0)
            qFatal("floor: member %d missing", n);
        texto[n - 1].resize(datos.size);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, texto[n - 1].data(), datos.size) != zip_int64_t(datos.size))
            qFatal("floor: member %d unreadable", n);
        zip_fclose(f);
    }
    zip_discard(z);

    exige(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK);
    Enlace pagos(db, "INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib, mto_int, "
                     "mto_tot_pag, mto_gravado, ind_importa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '1')");
    Enlace pagcta(db, "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_sal, mto_com, "
                      "mto_otr, mto_sin_int, mto_trib, mto_int, mto_tot_pag, ind_importa) "
                      "VALUES ('127', ?, ?, ?, ?, ?, ?, ?, ?, ?, '0.00', ?, '1')");
    Enlace detrta(db, "INSERT INTO TMP_F0863DETRTA (CASILLA, tip_doc_ret, num_ruc, per_tri, mto_retenido, ind_importa) "
                      "VALUES (?, ?, ?, ?, ?, '1')");
    Enlace retdet(db, "INSERT INTO TMP_F0863RETDET (CASILLA, tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, "
                      "num_cp, fec_emision_cp, mto_imp_cp, ind_importa) VALUES ('107', ?, ?, ?, ?, ?, ?, ?, ?, '1')");
    Enlace cabecera(db, "INSERT INTO TMP_F0572RETCAB (CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon, "
                        "des_ape_pat, des_ape_mat, des_nombres, mto_total, ind_importa) "
                        "VALUES (?, ?, ?, '01/01/1899', ?, '', '', '', ?, '1')");
    // The run adds to headers that stand already; a fresh declaration has none.
    Enlace hay(db, "SELECT 1 FROM TMP_F0572RETCAB LIMIT 1");
    if (sqlite3_step(hay.sentencia()) == SQLITE_ROW)
        qFatal("floor: the working tables hold headers already");

    Totales t;
    std::vector<std::string_view> c;
    std::vector<std::string> convertidos;
    std::vector<Cabecera> cabeceras;
    std::unordered_map<std::string, std::size_t> indice;
    std::string clave;
    for (const Miembro &m : kMiembrosArchivo) {
        const std::string_view casilla = m.casilla;
        auto padron = [&](int tipo, std::string_view numero, std::string_view razon, Decimal total) {
            clave.assign(std::to_string(tipo)).append(1, '|').append(numero);
            const auto [it, nueva] = indice.try_emplace(clave, cabeceras.size());
            if (!nueva) {
                Cabecera &h = cabeceras[it->second];
                h.total = (casilla == "522" ? total : total + h.total).redondeado(2);
                return;
            }
            const bool sinRuc = (casilla == "107" || casilla == "108") && (tipo == 0 || tipo == 80) && razon == "NULL";
            cabeceras.push_back({std::string(casilla), std::string(numero), sinRuc ? "SIN RUC" : std::string(razon),
                                 tipo, total.redondeado(2)});
        };
        std::string_view resto = texto[m.numero - 1];
        while (!resto.empty()) {
            std::size_t fin = resto.find('\n');
            std::string_view linea = resto.substr(0, fin);
            resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
            if (!linea.empty() && linea.back() == '\r')
                linea.remove_suffix(1);
            if (linea.find_first_not_of(" \t") == std::string_view::npos)
                break;
            campos(linea, c, convertidos);
            switch (m.numero) {
            case 1:
            case 7: {
                const Decimal tributo = monto(c[4]), interes = monto(c[5]);
                const std::string trib = formatea(tributo);
                std::string gravado;
                if (m.numero == 1)
                    gravado = c[1] == "1083" || c[1] == "1683" ? formatea(c[6])
                                                               : formatea(tributo / Decimal::desdeUnidades(1200));
                pagos.texto(casilla).texto(c[0]).texto(c[1]).texto(sinCeros(c[2])).texto(fecha(c[3])).texto(trib);
                pagos.texto(formatea(c[5])).texto(formatea(interes + tributo));
                (m.numero == 1 ? pagos.texto(gravado) : pagos.nulo()).corre();
                if (m.numero == 1) {
                    suma(t, 1, monto(gravado));
                    suma(t, 12, tributo);
                } else {
                    suma(t, 7, tributo);
                }
                break;
            }
            case 8: {
                const std::string trib = formatea(monto(c[4]) + monto(c[5]) + monto(c[6]) + monto(c[7]));
                pagcta.texto(c[0]).texto(c[1]).texto(sinCeros(c[2])).texto(fecha(c[3]));
                for (int k = 4; k < 8; ++k)
                    pagcta.texto(formatea(c[k]));
                pagcta.texto(trib).texto(trib).corre();
                suma(t, 8, monto(trib));
                break;
            }
            case 3: {
                const int tipo = entero(c[0]), comprobante = entero(c[4]);
                const Decimal importe = comprobante == 7 ? -monto(c[8]) : monto(c[8]);
                retdet.entero(tipo).texto(c[1]).texto(c[3]).entero(comprobante).texto(ceros(c[5], 4));
                retdet.texto(ceros(c[6], 8)).texto(fecha(c[7])).texto(formatea(importe)).corre();
                suma(t, 3, importe);
                padron(tipo, c[1], c[2], importe);
                break;
            }
            default: {
                const int tipo = entero(c[0]);
                const Decimal importe = monto(c[4]);
                if (m.numero != 6)
                    detrta.texto(casilla).entero(tipo).texto(c[1]).texto(c[3]).texto(formatea(importe)).corre();
                suma(t, m.numero, importe);
                padron(tipo, c[1], c[2], importe);
                break;
            }
            }
        }
        for (const Cabecera &h : cabeceras)
            cabecera.texto(h.casilla).entero(h.tipo).texto(h.numero).texto(h.razon).texto(formatea(h.total)).corre();
        cabeceras.clear();
        indice.clear();
    }
    Enlace marca(db, "INSERT INTO tmp_f0863importa (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) VALUES (6, ?, '2008', '0794')");
    marca.texto(kRuc.toStdString()).corre();
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK);
    return t;
}

// ------------------------------------------------------------------------------ checks

// Every row of the tables a run writes, each value with the kind it is stored as.
QStringList volcado(plataforma::BaseDatos &db)
{
    QStringList v;
    for (const char *t : {"TMP_F0863PAGOS", "TMP_F0863PAGCTA", "TMP_F0863DETRTA", "TMP_F0863RETDET",
                          "TMP_F0572RETCAB", "tmp_f0863importa"}) {
        plataforma::Consulta q = db.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
        while (q.siguiente()) {
            QString fila = QLatin1String(t);
            for (int i = 0; i < q.columnas(); ++i) {
                const QVariant valor = q.valor(i);
                fila += u'|' + QString::number(valor.typeId()) + u':' + valor.toString();
            }
            v << fila;
        }
    }
    return v;
}

// A whole amount as the boxes show it: "###,###,###,##0", in parentheses when asked.
QString caja(Decimal d, bool parentesis)
{
    QString cifras = QString::number(qlonglong(d.redondeado(0).unidades() / Decimal::kEscala));
    for (qsizetype i = cifras.size() - 3; i > (cifras.startsWith(u'-') ? 1 : 0); i -= 3)
        cifras.insert(i, u',');
    return parentesis ? u'(' + cifras + u')' : cifras;
}

// The boxes Salir fills from the totals of a fresh declaration: the added boxes show the
// total, the replaced ones the total in parentheses, box 107 the sum of its payers'
// headers (the imported receipts).
QMap<int, QString> cajasEsperadas(const Totales &t)
{
    QMap<int, QString> c;
    const int casillas[] = {100, 106, 107, 108, 111, 522, 529, 127, 129, 130, 131};
    for (int i = 1; i <= kMiembros; ++i) {
        if (!t[i - 1] || i == 3)
            continue;
        const int n = casillas[i - 1];
        c[n] = caja(*t[i - 1], n == 522 || n == 529 || n == 127 || n >= 129);
    }
    if (t[0])
        c[133] = caja(t[11].value_or(Decimal()), true);
    c[107] = caja(t[2].value_or(Decimal()), false);
    return c;
}

// The main window's parts that the import window turns on and off.
struct Principal {
    QWidget ventana;
    formulario::ModeloDeclaracion modelo;
    Principal()
    {
        for (const char *n : {"Frame5", "fraCondominios"})
            (new QGroupBox(&ventana))->setObjectName(QLatin1String(n));
        for (const char *n : {"optSom_0", "optSom_1", "optCondomino_0", "optCondomino_1"})
            (new QRadioButton(&ventana))->setObjectName(QLatin1String(n));
    }
};

// Lets the window settle as it does before a user clicks: its folder list gathers what
// the folders it shows hold on a thread of its own, and takes the results in as events.
// Returns once a quarter of a second has passed without any.
void esperaQuietud(FrmSombra &ventana)
{
    auto *carpetas = ventana.findChild<QFileSystemModel *>();
    QElapsedTimer quieto;
    quieto.start();
    const auto cambio = [&quieto] { quieto.restart(); };
    const QList<QMetaObject::Connection> conexiones = {
        QObject::connect(carpetas, &QFileSystemModel::directoryLoaded, cambio),
        QObject::connect(carpetas, &QFileSystemModel::rowsInserted, cambio),
        QObject::connect(carpetas, &QFileSystemModel::dataChanged, cambio),
        QObject::connect(carpetas, &QFileSystemModel::layoutChanged, cambio)};
    QElapsedTimer total;
    total.start();
    while (quieto.elapsed() < 250 && total.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (const QMetaObject::Connection &c : conexiones)
        QObject::disconnect(c);
}

// `veces` runs of the import and of the floor on `lineas` lines.
piso::Razones mide(int lineas, int veces)
{
    const std::array<QByteArray, kMiembros> m = miembros(lineas);
    // Beside the program, where the window's folder list starts: folders nobody else writes.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_importacion-XXXXXX"));
    const QString origen = dir.filePath(QStringLiteral("origen"));
    QDir().mkpath(origen);
    const QString base = KeyNombreArchivo(kRuc);
    const QString zip = QDir(origen).filePath(base + QStringLiteral(".zip"));
    prueba::Miembros contenido;
    for (int n = 1; n <= kMiembros; ++n)
        contenido << qMakePair(nombreMiembro(base, n), m[n - 1]);
    if (!prueba::crearZip(zip, contenido, true))
        qFatal("the zip could not be written");
    // The program's temporary folder, as an installation has it.
    const QString tmp = dir.filePath(QStringLiteral("TMP"));
    QDir().mkpath(tmp);

    piso::Razones razones;
    QElapsedTimer reloj;
    for (int vez = 0; vez < veces; ++vez) {
        const QString sufijo = QString::number(vez) + QStringLiteral(".DB");
        auto db = baseNueva(dir, QStringLiteral("IMPORTA") + sufijo);
        auto dbPiso = baseNueva(dir, QStringLiteral("PISO") + sufijo);
        Principal principal;
        FrmSombra ventana(&principal.ventana, principal.modelo, *db, kRuc, QStringLiteral("2008"), tmp);
        ventana.fijaCarpeta(origen);
        ventana.show();
        esperaQuietud(ventana);
        plataforma::Mensajes::limpiar();
        double importa = 0, suelo = 0;
        Totales totales;
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado + vez) % 2) {
                reloj.start();
                ventana.findChild<QPushButton *>(QStringLiteral("CmdGrabar"))->click();
                importa = reloj.nsecsElapsed() / 1e6;
            } else {
                reloj.start();
                totales = correPiso(dbPiso->conexion(), zip, base);
                suelo = reloj.nsecsElapsed() / 1e6;
            }
        }
        razones.agrega(importa, suelo);

        const QList<plataforma::MensajeMostrado> mostrados = plataforma::Mensajes::mostrados();
        if (mostrados.size() != 1 || mostrados[0].texto != textos::kConforme)
            qFatal("the import did not load every line: %s",
                   qPrintable(mostrados.isEmpty() ? QString() : mostrados.last().texto));
        if (volcado(*db) != volcado(*dbPiso))
            qFatal("the floor wrote other rows");
        for (int i = 1; i <= SumasImportadas::kEntradas; ++i)
            if (ventana.sumas().total(i) != totales[i - 1])
                qFatal("the floor's total %d differs", i);
        ventana.findChild<QPushButton *>(QStringLiteral("CmdCancelar"))->click();
        const QMap<int, QString> cajas = cajasEsperadas(totales);
        for (auto it = cajas.begin(); it != cajas.end(); ++it)
            if (principal.modelo.texto(it.key()) != it.value())
                qFatal("box %d reads %s, the floor's totals give %s", it.key(),
                       qPrintable(principal.modelo.texto(it.key())), qPrintable(it.value()));
    }
    return razones;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plataforma::Mensajes::modoPrueba();
    std::vector<std::pair<int, int>> medidas{{1000, 40}, {50000, 7}};
    if (argc >= 3)
        medidas = {{std::atoi(argv[1]), std::atoi(argv[2])}};
    for (const auto &[lineas, veces] : medidas)
        mide(lineas, veces).imprime(qPrintable(QStringLiteral("import of %1 lines").arg(lineas)));
    return 0;
}
