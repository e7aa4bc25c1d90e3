// The payer list of box 107 with many payers and the payer editor of one payer with as
// many receipts, each timed as the user meets it: in a fresh process, with the stored
// declaration open in the declaration window, from the double click on box 107 until the
// list stands painted on screen with its rows, count and total; and, with that list open,
// from the click on Modificar until the editor stands painted with the payer and its
// receipts.
//
// Each floor runs in a fresh process of its own from the same state (the declaration
// window open, and for the editor the list open over it) and is the least work that shows
// the same texts: one plain SQLite query of the working table, the code list read once,
// each text made once in place into a plain list behind a bare table model, a bare view
// over it fitted to its texts, its first row chosen, and the labels (and for the editor the
// payer's type, number and name) beside it. What each window showed (caption, texts,
// column headings and every cell) is written to a file and compared with its floor's on
// every run; the benchmark stops at the first text that differs.
//
// Prints, for each number of rows (20,000 and 100,000 unless given), the medians of both
// sides and every run's ratio (goal: within 1.5x). With --instrucciones each side runs
// under callgrind and the figures are the instructions spent over the same span, steady on
// a busy machine. Arguments: [--instrucciones] [--veces n] [rows...]. For a profiler,
// --base <database> <rows> makes the database, and --lado lista|editor --piso 0|1
// <database> <view file> runs one side alone.
#include "bench/razones.h"
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "plataforma/basedatos.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

using namespace ventanas::asistentes;

namespace {

const char *kRuc = "10012345678";

void exige(sqlite3 *db, int rc, int esperado = SQLITE_OK)
{
    if (rc != esperado)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
}

sqlite3_stmt *prepara(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    exige(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr));
    return s;
}

QString texto(sqlite3_stmt *s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

// ---- The database: a stored declaration with `filas` payers of box 107, of five document
// types, and as many receipts of six types under its first payer.

void llenaBase(const QString &ruta, int filas)
{
    sqlite3 *db = nullptr;
    exige(db, sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    exige(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *cab = prepara(db, "INSERT INTO F0572RETCAB VALUES (6, ?1, '2008', '0794', '107', ?2, ?3, '01/01/1899', "
                                    "?4, 'PEREZ', 'ROJAS', 'ANA', ?5, '0', NULL)");
    const int tipos[] = {6, 1, 4, 7, 0};
    for (int i = 0; i < filas; ++i) {
        const QByteArray numero = QByteArray::number(20100000000LL + i);
        const QByteArray razon = "EMPRESA " + QByteArray::number(i) + " SAC";
        const QByteArray total = QByteArray::number(i * 13) + ".50";
        sqlite3_bind_text(cab, 1, kRuc, -1, SQLITE_STATIC);
        sqlite3_bind_int(cab, 2, tipos[i % 5]);
        sqlite3_bind_text(cab, 3, numero.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cab, 4, razon.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cab, 5, total.constData(), -1, SQLITE_TRANSIENT);
        exige(db, sqlite3_step(cab), SQLITE_DONE);
        sqlite3_reset(cab);
    }
    sqlite3_finalize(cab);
    sqlite3_stmt *det = prepara(db, "INSERT INTO F0863RETDET VALUES (6, ?1, '2008', '0794', '107', 6, '20100000000', ?2, "
                                    "?3, '0001', ?4, '01/03/2008', ?5, '0', NULL)");
    const int comprobantes[] = {1, 2, 3, 7, 12, 99};
    for (int i = 0; i < filas; ++i) {
        const QByteArray periodo = "2008" + QByteArray::number(i % 12 + 1).rightJustified(2, '0');
        const QByteArray numero = QByteArray::number(i).rightJustified(8, '0');
        const QByteArray monto = QByteArray::number(i * 7 + 1) + ".00";
        sqlite3_bind_text(det, 1, kRuc, -1, SQLITE_STATIC);
        sqlite3_bind_text(det, 2, periodo.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(det, 3, comprobantes[i % 6]);
        sqlite3_bind_text(det, 4, numero.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(det, 5, monto.constData(), -1, SQLITE_TRANSIENT);
        exige(db, sqlite3_step(det), SQLITE_DONE);
        sqlite3_reset(det);
    }
    sqlite3_finalize(det);
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

// ---- What a window shows: its caption, its texts and the visible cells of its grid.

void agregaGrilla(QStringList &r, const QTableView *g)
{
    const QAbstractItemModel *m = g->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            titulos << m->headerData(c, Qt::Horizontal).toString();
    r << titulos.join(QLatin1Char('\t'));
    for (int f = 0; f < m->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                celdas << m->index(f, c).data().toString();
        r << celdas.join(QLatin1Char('\t'));
    }
    r << QStringLiteral("current row %1").arg(g->currentIndex().row());
}

// ---- Amounts as the windows show them, from their decimal texts.

qint64 centimos(QStringView t)
{
    qint64 entero = 0, fraccion = 0;
    int decimales = -1;
    for (const QChar c : t) {
        if (c == u'.')
            decimales = 0;
        else if (decimales < 0)
            entero = entero * 10 + (c.unicode() - '0');
        else if (decimales < 2)
            fraccion = fraccion * 10 + (c.unicode() - '0'), ++decimales;
    }
    for (decimales = std::max(decimales, 0); decimales < 2; ++decimales)
        fraccion *= 10;
    return entero * 100 + fraccion;
}

// The whole part with thousands separators, and the cents when `conCentimos`.
QString importe(qint64 centimos, bool conCentimos)
{
    char cifras[40];
    char *d = cifras + sizeof cifras;
    qint64 entero = centimos / 100;
    if (conCentimos) {
        *--d = char('0' + centimos % 10);
        *--d = char('0' + centimos / 10 % 10);
        *--d = '.';
    } else if (centimos % 100 >= 50) {
        ++entero;
    }
    int grupo = 0;
    do {
        if (grupo++ == 3) {
            *--d = ',';
            grupo = 1;
        }
        *--d = char('0' + entero % 10);
        entero /= 10;
    } while (entero);
    return QString::fromLatin1(d, cifras + sizeof cifras - d);
}

// ---- The floors.

// The texts of a grid, row after row, and their headings: the least a view needs.
class Textos : public QAbstractTableModel {
public:
    QStringList titulos;
    std::vector<QString> celdas;
    int filas = 0;

    int rowCount(const QModelIndex &p) const override { return p.isValid() ? 0 : filas; }
    int columnCount(const QModelIndex &p) const override { return p.isValid() ? 0 : int(titulos.size()); }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        return rol == Qt::DisplayRole ? QVariant(celdas[std::size_t(i.row()) * std::size_t(titulos.size()) + std::size_t(i.column())])
                                      : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        return o == Qt::Horizontal && rol == Qt::DisplayRole ? QVariant(titulos.at(s)) : QVariant();
    }
};

// A bare dialog with a grid over the texts, and labels under it.
struct Desnuda {
    QDialog ventana;
    Textos modelo;
    QTableView *grilla = nullptr;
    QVBoxLayout *raiz = nullptr;

    Desnuda(const QString &titulo, const QStringList &titulos)
    {
        ventana.setWindowTitle(titulo);
        raiz = new QVBoxLayout(&ventana);
        modelo.titulos = titulos;
        grilla = new QTableView(&ventana);
        grilla->verticalHeader()->setVisible(false);
        raiz->addWidget(grilla);
    }
    // The texts in, the columns fitted to them, the first row chosen.
    void muestraFilas(int filas)
    {
        modelo.filas = filas;
        grilla->setModel(&modelo);
        grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
        grilla->resizeColumnsToContents();
        if (filas)
            grilla->setCurrentIndex(modelo.index(0, 0));
    }
    QList<QWidget *> textos;   // the texts shown beside the grid, in the order they are read

    QLabel *etiqueta(const QString &t)
    {
        auto *l = new QLabel(t, &ventana);
        raiz->addWidget(l);
        textos << l;
        return l;
    }
    QStringList vista() const
    {
        QStringList r{ventana.windowTitle()};
        for (QWidget *w : textos) {
            if (auto *c = qobject_cast<QComboBox *>(w))
                r << c->currentText();
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                r << e->text();
            else
                r << static_cast<QLabel *>(w)->text();
        }
        agregaGrilla(r, grilla);
        return r;
    }
};

// The payer list: number, name, total and document type of each payer of box 107; the
// count of payers and the total of their receipts.
Q_NEVER_INLINE Desnuda *listaPiso()
{
    sqlite3 *db = comun::estado().goBaseDatos->conexion();
    // The document types' names, read once.
    QHash<QString, QString> tipos;
    sqlite3_stmt *s = prepara(db, "SELECT trim(ARGUMENTO), FUNCION FROM PARAM WHERE NUMERO = '044'");
    while (sqlite3_step(s) == SQLITE_ROW)
        tipos.insert(texto(s, 0).toUpper(), texto(s, 1).mid(0, 30).trimmed().left(20));
    sqlite3_finalize(s);
    // The total of the box's receipts, exact to the cent.
    qint64 suma = 0;
    s = prepara(db, "SELECT mto_imp_cp FROM TMP_F0863RETDET NOT INDEXED WHERE CASILLA = '107'");
    while (sqlite3_step(s) == SQLITE_ROW)
        suma += centimos(texto(s, 0));
    sqlite3_finalize(s);

    auto *d = new Desnuda(QStringLiteral("Casilla 107 - Renta bruta obtenida por el ejercicio individual (Profesión,arte,"
                                         "ciencia u oficio)"),
                          {QStringLiteral("Número de Documento"), QStringLiteral("Apellidos y Nombres / Razón social"),
                           QStringLiteral("Ingreso atribuido"), QStringLiteral("Tipo de documento")});
    s = prepara(db, "SELECT num_doc_ret, ifnull(des_razon, '') || ifnull(des_ape_pat, '') || ' ' || "
                    "ifnull(des_ape_mat, '') || ' ' || ifnull(des_nombres, ''), mto_total, tip_doc_ret "
                    "FROM TMP_F0572RETCAB NOT INDEXED WHERE CASILLA = '107' ORDER BY rowid");
    int filas = 0;
    std::vector<QString> &celdas = d->modelo.celdas;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString tipo = texto(s, 3);
        celdas.push_back(texto(s, 0));
        celdas.push_back(texto(s, 1));
        celdas.push_back(importe(centimos(texto(s, 2)), true));
        celdas.push_back(tipos.value(tipo.toUpper(), tipo));
        ++filas;
    }
    sqlite3_finalize(s);
    d->muestraFilas(filas);
    d->etiqueta(filas ? QStringLiteral("Cantidad de registros: %1").arg(filas) : QString());
    d->etiqueta(filas ? importe(suma, false) : QString());
    return d;
}

// The payer editor: the payer's type, number and name, and each of its receipts: type,
// series, number, date, amount, period; their count.
Q_NEVER_INLINE Desnuda *editorPiso(int tipoPagador, const QString &numero, const QString &razon)
{
    sqlite3 *db = comun::estado().goBaseDatos->conexion();
    sqlite3_stmt *s = prepara(db, "SELECT FUNCION FROM PARAM WHERE NUMERO = '044' AND trim(ARGUMENTO) = ?1");
    const QByteArray argumento = QByteArray::number(tipoPagador);
    sqlite3_bind_text(s, 1, argumento.constData(), int(argumento.size()), SQLITE_STATIC);
    exige(db, sqlite3_step(s), SQLITE_ROW);
    const QString funcion = texto(s, 0);
    sqlite3_finalize(s);
    const QString item = QString::number(tipoPagador).rightJustified(2, u'0') + QStringLiteral("  -  ") +
                         funcion.mid(0, 30).leftJustified(60, u' ') + funcion.mid(45, 2).trimmed() + u' ' +
                         funcion.mid(127, 1).trimmed() + u' ' + funcion.mid(129, 1).trimmed();
    // The receipts' type names, read once.
    QHash<qint64, QString> nombres;
    s = prepara(db, "SELECT ARGUMENTO, FUNCION FROM PARAM WHERE NUMERO = '233'");
    while (sqlite3_step(s) == SQLITE_ROW)
        nombres.insert(texto(s, 0).toLongLong(), texto(s, 1).left(40).trimmed());
    sqlite3_finalize(s);

    auto *d = new Desnuda(QStringLiteral("Comprobantes de Pago"),
                          {QStringLiteral("Tipo de CDP"), QStringLiteral("Serie"), QStringLiteral("Número CDP"),
                           QStringLiteral("Fecha de emisión"), QStringLiteral("Ingreso Atribuido"),
                           QStringLiteral("Periodo")});
    auto *fila = new QHBoxLayout;
    auto *tipo = new QComboBox(&d->ventana);
    tipo->addItem(item);
    auto *nombreTipo = new QLineEdit(item.mid(6, 40).trimmed(), &d->ventana);
    auto *documento = new QLineEdit(numero, &d->ventana);
    auto *nombre = new QLineEdit(razon, &d->ventana);
    for (QWidget *w : std::initializer_list<QWidget *>{tipo, nombreTipo, documento, nombre}) {
        fila->addWidget(w);
        d->textos << w;
    }
    d->raiz->insertLayout(0, fila);

    s = prepara(db, "SELECT tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp, per_tri FROM TMP_F0863RETDET "
                    "WHERE CASILLA = '107' AND tip_doc_ret = ?1 AND num_doc_ret = ?2 ORDER BY rowid");
    sqlite3_bind_int(s, 1, tipoPagador);
    const QByteArray clave = numero.toUtf8();
    sqlite3_bind_text(s, 2, clave.constData(), int(clave.size()), SQLITE_STATIC);
    int f = 0;
    std::vector<QString> &celdas = d->modelo.celdas;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const qint64 codigo = sqlite3_column_int64(s, 0);
        const QString periodo = texto(s, 5);
        celdas.push_back(nombres.value(codigo, QString::number(codigo)));
        for (int c = 1; c < 4; ++c)
            celdas.push_back(texto(s, c));
        celdas.push_back(importe(centimos(texto(s, 4)), true));
        celdas.push_back(periodo.mid(4, 2) + periodo.left(4));
        ++f;
    }
    sqlite3_finalize(s);
    d->muestraFilas(f);
    d->etiqueta(QStringLiteral("Cantidad de registros : %1").arg(f));
    return d;
}

// ---- A side in its own process.

// Runs `alPintarse` once, right after the first painting of the window named `nombre`.
class Llegada : public QObject {
public:
    QString nombre;
    std::function<void(QWidget *)> alPintarse;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && alPintarse && o->isWidgetType() && o->objectName() == nombre &&
            static_cast<QWidget *>(o)->isWindow()) {
            QWidget *w = static_cast<QWidget *>(o);
            QTimer::singleShot(0, w, [f = std::exchange(alPintarse, {}), w] { f(w); });
        }
        return false;
    }
};

QElapsedTimer reloj;

// The span starts: the clock, and the count of instructions under callgrind.
Q_NEVER_INLINE void empieza()
{
    CALLGRIND_TOGGLE_COLLECT;
    reloj.start();
}

// The side's time, then what its window showed (`vista`); the process ends here.
Q_NEVER_INLINE void termina(const std::function<QStringList()> &vista, const QString &archivo)
{
    const double ms = reloj.nsecsElapsed() / 1e6;
    CALLGRIND_TOGGLE_COLLECT;
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(vista().join(QLatin1Char('\n')).toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(archivo));
    f.close();
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
    std::_Exit(0);
}

QStringList vistaLista(VentanaLista *v)
{
    QStringList r{v->windowTitle(), v->LblCtd_ITF()->text(), v->lblTotal_ITF()->text()};
    agregaGrilla(r, v->Grid_ITF());
    return r;
}

QStringList vistaEditor(FrmRetCab *e)
{
    QStringList r{e->windowTitle(), e->CboTipo->currentText(), e->txtDescDoc1->text(), e->txtrucdes->text(),
                  e->txtNombre[3]->text(), e->lblnumcom->text()};
    if (!e->FraRazon->isVisible() || e->Franombres->isVisible())
        r << QStringLiteral("(the payer's name shows in the boxes of a person)");
    agregaGrilla(r, e->gridRet);
    return r;
}

Q_NEVER_INLINE void muestraPiso(Desnuda &d)
{
    d.ventana.setObjectName(QStringLiteral("piso"));
    d.ventana.exec();
}

Q_NEVER_INLINE void abreListaPrograma(QLineEdit *casilla) { QTest::mouseDClick(casilla, Qt::LeftButton); }

Q_NEVER_INLINE void abreEditorPrograma(VentanaLista *lista) { lista->CmdITF(1)->click(); }

int lado(const QString &cual, bool piso, const QString &base, const QString &archivo)
{
    plataforma::Mensajes::modoPrueba();
    comun::estado().goBaseDatos = plataforma::BaseDatos::abrir(base);
    comun::PreparaConexionPrincipal(*comun::estado().goBaseDatos);
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QString::fromLatin1(kRuc);

    // The declaration window on screen, its working tables filled.
    Frm0941 declaracion;
    Llegada llegada;
    qApp->installEventFilter(&llegada);
    bool abierta = false;
    llegada.nombre = declaracion.objectName();
    llegada.alPintarse = [&](QWidget *) { abierta = true; };
    declaracion.open();
    const QDeadlineTimer limite(120000);
    while (!abierta && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QLineEdit *casilla = declaracion.TxtValor(107);
    if (!abierta || !casilla || !plataforma::Mensajes::mostrados().isEmpty())
        qFatal("the declaration window did not open");

    std::unique_ptr<Desnuda> desnuda;
    if (cual == QLatin1String("lista") && piso) {
        llegada.nombre = QStringLiteral("piso");
        llegada.alPintarse = [&](QWidget *) { termina([&] { return desnuda->vista(); }, archivo); };
        empieza();
        desnuda.reset(listaPiso());
        muestraPiso(*desnuda);
    } else if (cual == QLatin1String("lista")) {
        llegada.nombre = QStringLiteral("frmRet");
        llegada.alPintarse = [&](QWidget *w) {
            termina([w] { return vistaLista(static_cast<VentanaLista *>(w)); }, archivo);
        };
        empieza();
        abreListaPrograma(casilla);
    } else {
        // The list first, untimed; then the editor of its current row.
        llegada.nombre = QStringLiteral("frmRet");
        llegada.alPintarse = [&](QWidget *w) {
            auto *lista = static_cast<VentanaLista *>(w);
            if (piso) {
                const formulario::asistentes::Registro fila = lista->filas().at(lista->filaActual());
                llegada.nombre = QStringLiteral("piso");
                llegada.alPintarse = [&](QWidget *) { termina([&] { return desnuda->vista(); }, archivo); };
                empieza();
                desnuda.reset(editorPiso(formulario::asistentes::Texto(fila, QStringLiteral("tip_doc_ret")).toInt(),
                                         formulario::asistentes::Texto(fila, QStringLiteral("num_doc_ret")),
                                         formulario::asistentes::Texto(fila, QStringLiteral("des_razon"))));
                muestraPiso(*desnuda);
            } else {
                llegada.nombre = QStringLiteral("frmRetCab");
                llegada.alPintarse = [&](QWidget *e) {
                    termina([e] { return vistaEditor(static_cast<FrmRetCab *>(e)); }, archivo);
                };
                empieza();
                abreEditorPrograma(lista);
            }
        };
        abreListaPrograma(casilla);
    }
    qFatal("the %s window was not shown", qPrintable(cual));
}

// ---- The runs, each side in a fresh process.

// A side in a fresh process: its milliseconds, or under callgrind (`instrucciones`) the
// instructions it spent over the same span.
double corre(const QStringList &argumentos, bool instrucciones, const QString &perfil)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (instrucciones)
        p.start(QStringLiteral("valgrind"), QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"),
                                                        QStringLiteral("--collect-atstart=no"),
                                                        QStringLiteral("--callgrind-out-file=") + perfil,
                                                        QCoreApplication::applicationFilePath()}
                                                + argumentos);
    else
        p.start(QCoreApplication::applicationFilePath(), argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("the run %s failed", qPrintable(argumentos.join(u' ')));
    bool ok = false;
    const double ms = p.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok)
        qFatal("the run %s gave no time", qPrintable(argumentos.join(u' ')));
    if (!instrucciones)
        return ms;
    QFile f(perfil);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("callgrind wrote no profile for %s", qPrintable(argumentos.join(u' ')));
    while (!f.atEnd()) {
        const QByteArray l = f.readLine().trimmed();
        if (l.startsWith("totals:") || l.startsWith("summary:")) {
            const double n = l.mid(l.indexOf(':') + 1).trimmed().toDouble(&ok);
            if (ok)
                return n;
        }
    }
    qFatal("the profile of %s holds no total", qPrintable(argumentos.join(u' ')));
}

QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(ruta));
    return f.readAll();
}

// Stops the benchmark at the first line where the window and its floor differ.
void comparaVistas(const char *que, const QByteArray &programa, const QByteArray &piso)
{
    if (programa == piso)
        return;
    const QList<QByteArray> p = programa.split('\n'), s = piso.split('\n');
    qsizetype i = 0;
    while (i < p.size() && i < s.size() && p[i] == s[i])
        ++i;
    qFatal("the %s and its floor show different texts, first at line %lld:\n  program: %s\n  floor:   %s", que,
           static_cast<long long>(i + 1), p.value(i, "(nothing)").constData(), s.value(i, "(nothing)").constData());
}

void imprime(const char *que, const piso::Razones &r, bool instrucciones)
{
    const double escala = instrucciones ? 1e6 : 1;
    const char *unidad = instrucciones ? "M instructions" : "ms";
    std::printf("%s: %.1f %s   floor %.1f %s (medians of %zu)   ratio median %.2f (goal: within 1.5x)\n   ratio run by "
                "run:",
                que, piso::Razones::mediana(r.programa) / escala, unidad, piso::Razones::mediana(r.suelo) / escala, unidad,
                r.programa.size(), piso::Razones::mediana(r.razones()));
    for (const double x : r.razones())
        std::printf(" %.2f", x);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 7 && QByteArray(argv[1]) == "--lado" && QByteArray(argv[3]) == "--piso") {
        QApplication app(argc, argv);
        return lado(QString::fromLocal8Bit(argv[2]), QByteArray(argv[4]) == "1", QString::fromLocal8Bit(argv[5]),
                    QString::fromLocal8Bit(argv[6]));
    }
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--base") {
        const QFileInfo ruta(QString::fromLocal8Bit(argv[2]));
        QTemporaryDir dir;
        const QString base = prueba::crearBase(dir, prueba::kDeclaracionGuardada, true);
        llenaBase(base, std::max(1, std::atoi(argv[3])));
        return QFile::copy(base, ruta.absoluteFilePath()) ? 0 : 1;
    }
    bool instrucciones = false;
    int veces = 0;
    QList<int> cantidades;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--instrucciones")
            instrucciones = true;
        else if (a == "--veces" && i + 1 < argc)
            veces = std::max(1, std::atoi(argv[++i]));
        else if (std::atoi(argv[i]) > 0)
            cantidades << std::atoi(argv[i]);
        else
            qFatal("usage: %s [--instrucciones] [--veces n] [rows...]", argv[0]);
    }
    if (cantidades.isEmpty())
        cantidades = {20000, 100000};
    // Instruction counts barely move from run to run.
    if (!veces)
        veces = instrucciones ? 3 : 11;

    for (const int filas : cantidades) {
        QTemporaryDir dir;
        const QString base = prueba::crearBase(dir, prueba::kDeclaracionGuardada, true);
        llenaBase(base, filas);
        struct Camino {
            const char *lado, *nombre;
            piso::Razones razones;
        };
        Camino caminos[] = {{"lista", "payer list", {}}, {"editor", "payer editor", {}}};
        for (int vez = 0; vez < veces; ++vez) {
            for (Camino &c : caminos) {
                double medida[2];
                QByteArray vista[2];
                for (int k = 0; k < 2; ++k) {
                    // Each side goes first every other run, so that a slow moment falls on both alike.
                    const int piso = (k + vez) % 2;
                    const QString archivo = dir.filePath(QStringLiteral("vista%1").arg(piso));
                    medida[piso] = corre({QStringLiteral("--lado"), QString::fromLatin1(c.lado), QStringLiteral("--piso"),
                                          QString::number(piso), base, archivo},
                                         instrucciones, dir.filePath(QStringLiteral("perfil%1").arg(piso)));
                    vista[piso] = contenido(archivo);
                }
                comparaVistas(c.nombre, vista[0], vista[1]);
                c.razones.agrega(medida[0], medida[1]);
            }
        }
        const QString cuantas = QLocale(QLocale::English).toString(filas);
        for (const Camino &c : caminos)
            imprime(qPrintable(QStringLiteral("%1 of %2 rows, each side in a fresh process").arg(QLatin1String(c.nombre), cuantas)),
                    c.razones, instrucciones);
    }
    return 0;
}
