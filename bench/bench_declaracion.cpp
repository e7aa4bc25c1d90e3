// Opening and saving a stored declaration whose detail tables hold N rows (half receipts,
// half direct payments), as the user does both in the declaration window, each beside its
// floor.
//
// The open is timed from the window's construction until it stands painted on screen with
// the declaration in it. Its floor opens the same window over a second database file that
// holds the same declaration without those N rows (the window shows nothing of them), and
// then puts the N rows into that connection's working tables with one plain
// INSERT ... SELECT per table from the first file, read in the table's own order without
// the key's index (the file holds no other declaration). Afterwards both connections hold
// the same working tables row for row, and both windows show the same texts, choices and
// states.
//
// The save is timed from the click on Grabar (the identification checks and the whole
// validation included) until the click returns with its message. Its floor is one plain
// SQLite transaction on the program's connection that writes what the save leaves stored:
// the header row and the box rows, whose few values it takes from what the program stored
// (they do not grow with N), and for every stored detail table the declaration's rows
// deleted and inserted again from the working table by one INSERT ... SELECT, each row's
// control number computed by a function of the floor's own.
//
// Both outputs are compared on every run of each side. The sides take turns; prints the
// median times and the ratios run by run (goal: within 1.5x of the floor), and how much of
// the open's floor is the window itself. Arguments, when given, are the values of N.
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "common/tablas.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/persistencia/grabar_form.h"
#include "bench/razones.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

const char *kRuc = "10012345678";
const char *kClave = " WHERE TIP_DOC_D = 6 AND DOC_ID_D = ?1 AND PERIODO = '2008' AND FORMULARIO = '0794'";

void exige(sqlite3 *db, int rc, int esperado = SQLITE_OK)
{
    if (rc != esperado)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
}

sqlite3_stmt *prepara(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    exige(db, sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr));
    return s;
}

void ejecuta(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *s = prepara(db, sql);
    sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    exige(db, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

// The declaration's N stored detail rows: half receipts of box 107, half direct payments
// of box 133.
void agregaFilas(const QString &ruta, int n)
{
    sqlite3 *db = nullptr;
    exige(db, sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    exige(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *r = prepara(db, "INSERT INTO F0863RETDET VALUES (6, ?1, '2008', '0794', '107', 6, ?2, '200801', 1, "
                                  "'0001', ?2, '01/01/2008', '150.00', '0', NULL)");
    sqlite3_stmt *p = prepara(db, "INSERT INTO F0863PAGOS VALUES (6, ?1, '2008', '0794', '133', '200801', '1662', ?2, "
                                  "'15/02/2008', '100', '0', '100', '1000', '0', NULL)");
    for (int i = 0; i < n; ++i) {
        sqlite3_stmt *s = i % 2 ? p : r;
        const QByteArray clave = QByteArray::number(i).rightJustified(8, '0');
        sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, clave.constData(), int(clave.size()), SQLITE_TRANSIENT);
        exige(db, sqlite3_step(s), SQLITE_DONE);
        sqlite3_reset(s);
    }
    sqlite3_finalize(r);
    sqlite3_finalize(p);
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

// One stored value as the engine holds it.
struct Valor {
    int tipo = SQLITE_NULL;
    sqlite3_int64 entero = 0;
    QByteArray texto;
    bool operator==(const Valor &) const = default;
};
using Fila = QList<Valor>;

// The rows of one table, in their order.
struct Tabla {
    QByteArray nombre;
    QList<QByteArray> columnas;
    QList<Fila> filas;
    bool operator==(const Tabla &) const = default;
};

void lee(sqlite3 *db, Tabla &t, const QByteArray &sql)
{
    sqlite3_stmt *s = prepara(db, sql);
    if (sqlite3_bind_parameter_count(s) > 0)
        sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    for (int c = 0; c < sqlite3_column_count(s); ++c)
        t.columnas.append(sqlite3_column_name(s, c));
    while (sqlite3_step(s) == SQLITE_ROW) {
        Fila fila;
        for (int c = 0; c < t.columnas.size(); ++c) {
            Valor v;
            v.tipo = sqlite3_column_type(s, c);
            if (v.tipo == SQLITE_INTEGER)
                v.entero = sqlite3_column_int64(s, c);
            else if (v.tipo != SQLITE_NULL)
                v.texto = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
            fila.append(v);
        }
        t.filas.append(fila);
    }
    sqlite3_finalize(s);
}

// Written by the save: every stored detail table with a saved column range, the import marker last.
bool seGuarda(const comun::FamiliaTabla &f) { return f.primeraGuardada >= 0 && f.enviada; }
bool esMarcador(const comun::FamiliaTabla &f) { return !f.enviada; }

// What is stored for the declaration in every table the save writes.
QList<Tabla> leeGuardado(sqlite3 *db)
{
    QList<Tabla> tablas{{"CAB", {}, {}}, {"DET", {}, {}}};
    for (const comun::FamiliaTabla &f : comun::kFamilias)
        if (seGuarda(f) || esMarcador(f))
            tablas.append({f.guardada, {}, {}});
    for (Tabla &t : tablas)
        lee(db, t, "SELECT * FROM main." + t.nombre + kClave + " ORDER BY rowid");
    return tablas;
}

// The seventeen working tables of the connection.
QList<Tabla> leeTrabajo(sqlite3 *db)
{
    QList<Tabla> tablas;
    for (const comun::FamiliaTabla &f : comun::kFamilias) {
        tablas.append({f.trabajo, {}, {}});
        lee(db, tablas.last(), QByteArray("SELECT * FROM temp.") + f.trabajo + " ORDER BY rowid");
    }
    return tablas;
}

// The columns of a table of the file, in their order.
QList<QByteArray> columnas(sqlite3 *db, const char *esquema, const char *tabla)
{
    Tabla t;
    lee(db, t, QByteArray("SELECT name FROM pragma_table_info('") + tabla + "', '" + esquema + "')");
    QList<QByteArray> r;
    for (const Fila &f : t.filas)
        r.append(f.first().texto);
    return r;
}

// Everything a window shows: for each control in order its name, whether it is shown and
// enabled, and its text, choice or cells.
QStringList loQueMuestra(QWidget *ventana)
{
    QStringList r{ventana->windowTitle()};
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        QString s = w->objectName() + QStringLiteral("|%1%2|").arg(w->isVisibleTo(ventana)).arg(w->isEnabled());
        if (auto *e = qobject_cast<QLineEdit *>(w))
            s += e->text() + QStringLiteral("|%1").arg(e->isReadOnly());
        else if (auto *c = qobject_cast<QComboBox *>(w))
            s += QStringLiteral("%1|").arg(c->currentIndex()) + c->currentText();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            s += b->text() + QStringLiteral("|%1").arg(b->isChecked());
        else if (auto *l = qobject_cast<QLabel *>(w))
            s += l->text();
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model())
            for (int f = 0; f < v->model()->rowCount(); ++f)
                for (int c = 0; c < v->model()->columnCount(); ++c)
                    s += v->model()->index(f, c).data().toString() + QLatin1Char('|');
        r << s;
    }
    return r;
}

// Notes the first painting of a window.
class Pintura : public QObject {
public:
    bool pintada = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        pintada = pintada || e->type() == QEvent::Paint;
        return false;
    }
};

// The declaration window as the user opens it: built, shown, and painted with the
// declaration of the connection in use.
Q_NEVER_INLINE std::unique_ptr<Frm0941> abreVentana()
{
    auto v = std::make_unique<Frm0941>();
    Pintura pintura;
    v->installEventFilter(&pintura);
    v->open();
    const QDeadlineTimer limite(60000);
    while (!pintura.pintada && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    v->removeEventFilter(&pintura);
    if (!pintura.pintada || !plataforma::Mensajes::mostrados().isEmpty())
        qFatal("the declaration window did not open");
    return v;
}

Q_NEVER_INLINE std::unique_ptr<Frm0941> abrePrograma() { return abreVentana(); }

// The floor's copy of the N rows from the first file, attached as "lleno": one statement
// per table.
struct CopiaPiso {
    QList<QByteArray> sentencias;
};

Q_NEVER_INLINE void copiaFilas(sqlite3 *db, const CopiaPiso &copia)
{
    exige(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    for (const QByteArray &sql : copia.sentencias)
        ejecuta(db, sql);
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

Q_NEVER_INLINE std::unique_ptr<Frm0941> abrePiso(sqlite3 *db, const CopiaPiso &copia, const QElapsedTimer &t,
                                                  double *ventana)
{
    auto v = abreVentana();
    *ventana = t.nsecsElapsed() / 1e6;
    copiaFilas(db, copia);
    return v;
}

void pulsaGrabar(Frm0941 &v) { v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_1"))->click(); }

Q_NEVER_INLINE void grabaPrograma(Frm0941 &v) { pulsaGrabar(v); }

// The floor's control number: the CRC-32 (the polynomial of zip files) of the decimal text
// of the table's number and of each value, each followed by 0x1F; NULL is the byte 0; the
// result modulo 1,000,000 in six digits. The declaration's values are whole numbers and
// ASCII texts.
void controlPiso(sqlite3_context *contexto, int cuantos, sqlite3_value **valores)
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
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto agrega = [&](const unsigned char *b, int n) {
        for (int i = 0; i < n; ++i)
            crc = tabla[(crc ^ b[i]) & 0xFFu] ^ (crc >> 8);
        crc = tabla[(crc ^ 0x1Fu) & 0xFFu] ^ (crc >> 8);
    };
    for (int i = 0; i < cuantos; ++i) {
        sqlite3_value *v = valores[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_TEXT: {
            const unsigned char *texto = sqlite3_value_text(v);
            const int bytes = sqlite3_value_bytes(v);
            for (int k = 0; k < bytes; ++k)
                if (texto[k] >= 0x80)
                    return sqlite3_result_error(contexto, "the floor's control takes ASCII texts only", -1);
            agrega(texto, bytes);
            break;
        }
        case SQLITE_NULL: {
            const unsigned char cero = 0;
            agrega(&cero, 1);
            break;
        }
        default:
            return sqlite3_result_error(contexto, "the floor's control takes whole numbers and texts only", -1);
        }
    }
    char texto[6];
    std::uint32_t r = (crc ^ 0xFFFFFFFFu) % 1000000u;
    for (int i = 5; i >= 0; --i, r /= 10)
        texto[i] = char('0' + r % 10);
    sqlite3_result_text(contexto, texto, 6, SQLITE_TRANSIENT);
}

// The floor's save: its statements, and the header and box rows it writes as stored.
struct GrabaPiso {
    QByteArray cabecera;              // the UPDATE of the header row
    Fila valoresCabecera;
    QByteArray insertaCasilla;        // the INSERT of one box row
    QList<Fila> casillas;
    QList<QByteArray> detalle;        // DELETE and INSERT ... SELECT of every stored table
};

void liga(sqlite3_stmt *s, int desde, const Fila &fila)
{
    for (int c = 0; c < fila.size(); ++c) {
        const Valor &v = fila[c];
        if (v.tipo == SQLITE_NULL)
            sqlite3_bind_null(s, desde + c);
        else if (v.tipo == SQLITE_INTEGER)
            sqlite3_bind_int64(s, desde + c, v.entero);
        else
            sqlite3_bind_text(s, desde + c, v.texto.constData(), int(v.texto.size()), SQLITE_STATIC);
    }
}

GrabaPiso preparaGrabacion(sqlite3 *db, const QList<Tabla> &guardado)
{
    GrabaPiso g;
    const Tabla &cab = guardado[0];
    const Tabla &det = guardado[1];
    if (cab.filas.size() != 1)
        qFatal("the declaration has %lld header rows", qlonglong(cab.filas.size()));
    g.cabecera = "UPDATE CAB SET ";
    for (int c = 0; c < cab.columnas.size(); ++c)
        g.cabecera += (c ? ", \"" : "\"") + cab.columnas[c] + "\" = ?" + QByteArray::number(c + 2);
    g.cabecera += kClave + QByteArray(" AND SEMANA = 0");
    g.valoresCabecera = cab.filas.first();
    g.insertaCasilla = "INSERT INTO DET VALUES (";
    for (int c = 0; c < det.columnas.size(); ++c)
        g.insertaCasilla += (c ? ", ?" : "?") + QByteArray::number(c + 1);
    g.insertaCasilla += ")";
    g.casillas = det.filas;

    for (qsizetype i = 0; i < qsizetype(comun::kFamilias.size()); ++i) {
        const comun::FamiliaTabla &f = comun::kFamilias[i];
        if (!seGuarda(f) && !esMarcador(f))
            continue;
        const QByteArray guardada = QByteArray("main.") + f.guardada;
        g.detalle.append("DELETE FROM " + guardada + kClave);
        if (esMarcador(f)) {
            g.detalle.append("INSERT INTO " + guardada + " (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
                             "SELECT 6, ?1, '2008', '0794' FROM temp." + f.trabajo + " ORDER BY rowid");
            continue;
        }
        const QList<QByteArray> destino = columnas(db, "main", f.guardada);
        const QList<QByteArray> origen = columnas(db, "temp", f.trabajo);
        QByteArray cols = "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO", valores = "6, ?1, '2008', '0794'";
        for (int k = 0; k <= f.ultimaGuardada - f.primeraGuardada; ++k) {
            cols += ", \"" + destino[4 + k] + '"';
            valores += ", \"" + origen[k] + '"';
        }
        g.detalle.append("INSERT INTO " + guardada + " (" + cols + ", cNumero) SELECT " + valores + ", control_piso(" +
                         QByteArray::number(10 + i) + ", " + valores + ") FROM temp." + f.trabajo + " ORDER BY rowid");
    }
    return g;
}

Q_NEVER_INLINE void grabaPiso(sqlite3 *db, const GrabaPiso &g)
{
    exige(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    sqlite3_stmt *s = prepara(db, g.cabecera);
    sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    liga(s, 2, g.valoresCabecera);
    exige(db, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    ejecuta(db, QByteArray("DELETE FROM main.DET") + kClave + " AND SEMANA = 0");
    s = prepara(db, g.insertaCasilla);
    for (const Fila &fila : g.casillas) {
        liga(s, 1, fila);
        exige(db, sqlite3_step(s), SQLITE_DONE);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    for (const QByteArray &sql : g.detalle)
        ejecuta(db, sql);
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

// The times of each run, in milliseconds: the open and the save beside their floors, and
// the floor's window alone.
struct Tiempos {
    piso::Razones abre, guarda;
    std::vector<double> ventanaPiso;
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

std::unique_ptr<plataforma::BaseDatos> &enUso() { return comun::estado().goBaseDatos; }

// The program's open and save of the declaration in file `a`; what its window showed, its
// working tables, and the times. A run that only prepares the files (`medida` false) is
// left out of the program's figures, the first window of the process among them.
void programa(std::unique_ptr<plataforma::BaseDatos> &a, QStringList *vista, QList<Tabla> *trabajo, double *abre,
              double *guarda, bool medida = true)
{
    std::swap(enUso(), a);
    plataforma::Mensajes::limpiar();
    // The declaration is read from the file, as a program that has just started reads it.
    sqlite3_db_release_memory(enUso()->conexion());
    QElapsedTimer t;
    t.start();
    std::unique_ptr<Frm0941> v = medida ? abrePrograma() : abreVentana();
    *abre = ms(t);
    *vista = loQueMuestra(v.get());
    *trabajo = leeTrabajo(enUso()->conexion());
    t.restart();
    if (medida)
        grabaPrograma(*v);
    else
        pulsaGrabar(*v);
    *guarda = ms(t);
    const QString ultimo = plataforma::Mensajes::mostrados().isEmpty() ? QString()
                                                                        : plataforma::Mensajes::mostrados().last().texto;
    if (ultimo != formulario::persistencia::kGrabadaConInconsistencias &&
        ultimo != formulario::persistencia::kGrabadaSinInconsistencias)
        qFatal("the save ended with \"%s\"", qPrintable(ultimo));
    v->done(QDialog::Rejected);
    v.reset();
    std::swap(enUso(), a);
}

Tiempos mide(int n, int veces)
{
    QTemporaryDir dir;
    const QString rutaA = prueba::crearBase(dir, prueba::kDeclaracionGuardada, true, QStringLiteral("DATOS.DB"));
    const QString rutaB = prueba::crearBase(dir, prueba::kDeclaracionGuardada, true, QStringLiteral("PISO.DB"));
    agregaFilas(rutaA, n);
    std::unique_ptr<plataforma::BaseDatos> a = plataforma::BaseDatos::abrir(rutaA);
    comun::PreparaConexionPrincipal(*a);
    std::unique_ptr<plataforma::BaseDatos> b = plataforma::BaseDatos::abrir(rutaB);
    comun::PreparaConexionPrincipal(*b);
    sqlite3 *dbA = a->conexion();
    sqlite3 *dbB = b->conexion();
    exige(dbA, sqlite3_create_function_v2(dbA, "control_piso", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                          controlPiso, nullptr, nullptr, nullptr));
    sqlite3_stmt *s = prepara(dbB, "ATTACH DATABASE ?1 AS lleno");
    const QByteArray nombreA = rutaA.toUtf8();
    sqlite3_bind_text(s, 1, nombreA.constData(), int(nombreA.size()), SQLITE_STATIC);
    exige(dbB, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);

    // Both files hold the declaration as the window saves it, the first with its N rows.
    QStringList vista, vistaPiso;
    QList<Tabla> trabajo, trabajoPiso;
    double nada;
    programa(b, &vistaPiso, &trabajoPiso, &nada, &nada, false);
    programa(a, &vista, &trabajo, &nada, &nada, false);
    const QList<Tabla> guardado = leeGuardado(dbA);
    const GrabaPiso grabacion = preparaGrabacion(dbA, guardado);
    CopiaPiso copia;
    for (const char *tabla : {"F0863RETDET", "F0863PAGOS"}) {
        const comun::FamiliaTabla *f = comun::familiaDeTabla(QLatin1String(tabla));
        const QList<QByteArray> origen = columnas(dbB, "lleno", tabla);
        QByteArray cols;
        for (int k = f->primeraGuardada; k <= f->ultimaGuardada; ++k)
            cols += (cols.isEmpty() ? "\"" : ", \"") + origen[k] + '"';
        copia.sentencias.append(QByteArray("INSERT INTO temp.") + f->trabajo + " SELECT " + cols + " FROM lleno." + tabla +
                                " NOT INDEXED" + kClave + " ORDER BY rowid");
    }

    Tiempos r;
    double msAbre = 0, msGuarda = 0, msAbrePiso = 0, msGuardaPiso = 0;
    auto ladoPrograma = [&] {
        programa(a, &vista, &trabajo, &msAbre, &msGuarda);
        if (leeGuardado(dbA) != guardado)
            qFatal("the save stored other rows");
    };
    auto ladoPiso = [&] {
        std::swap(enUso(), b);
        plataforma::Mensajes::limpiar();
        sqlite3_db_release_memory(dbB);
        QElapsedTimer t;
        t.start();
        double ventana;
        std::unique_ptr<Frm0941> v = abrePiso(dbB, copia, t, &ventana);
        msAbrePiso = ms(t);
        r.ventanaPiso.push_back(ventana);
        vistaPiso = loQueMuestra(v.get());
        trabajoPiso = leeTrabajo(dbB);
        v->done(QDialog::Rejected);
        v.reset();
        std::swap(enUso(), b);
        t.restart();
        grabaPiso(dbA, grabacion);
        msGuardaPiso = ms(t);
        if (leeGuardado(dbA) != guardado)
            qFatal("the floor stored other rows than the save");
    };
    for (int vez = 0; vez < veces; ++vez) {
        if (vez % 2) {
            ladoPrograma();
            ladoPiso();
        } else {
            ladoPiso();
            ladoPrograma();
        }
        if (trabajoPiso != trabajo)
            qFatal("the floor's working tables differ from the open's");
        if (vistaPiso != vista)
            qFatal("the floor's window shows other than the open's");
        r.abre.agrega(msAbre, msAbrePiso);
        r.guarda.agrega(msGuarda, msGuardaPiso);
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plataforma::Mensajes::modoPrueba();
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QString::fromLatin1(kRuc);
    QList<int> tamanos;
    for (int i = 1; i < argc; ++i)
        tamanos.append(QByteArray(argv[i]).toInt());
    if (tamanos.isEmpty())
        tamanos = {1000, 10000, 50000, 100000};
    for (int n : tamanos) {
        const Tiempos r = mide(n, n <= 1000 ? 15 : n <= 10000 ? 7 : n <= 50000 ? 5 : 3);
        r.abre.imprime(qPrintable(QStringLiteral("open of %1 rows (the floor's window alone %2 ms)")
                                      .arg(n)
                                      .arg(piso::Razones::mediana(r.ventanaPiso), 0, 'f', 1)));
        r.guarda.imprime(qPrintable(QStringLiteral("save of %1 rows").arg(n)));
        std::fflush(stdout);
    }
    return 0;
}
