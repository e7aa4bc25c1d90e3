// Opening and saving a stored declaration whose detail tables hold N rows (half receipts,
// half direct payments), as the user does both in the declaration window, each beside its
// floor.
//
// The open is timed from the window's construction until it stands painted on screen with
// the declaration in it, the working tables filled. Its floor, on a connection of its own
// to the same file, reads the declaration's header and box rows, builds the same window
// directly (plano_ventana.h: the window's controls taken down once, before the runs, from
// a window the program opened, built again as plain Qt widgets with the same texts,
// colours, names and places, without layouts or logic), shows it until painted, and fills
// the working tables with one INSERT ... SELECT per stored table, read in the table's own
// order without the key's index (the file holds no other declaration). The first open of
// a process costs more than a later one (the toolkit's first window): it is timed apart,
// each side in a fresh process of its own, the two kinds of process taking turns.
//
// The save is timed from the click on Grabar (the identification checks and the whole
// validation included) until the click returns with its message, twice: right after the
// open, the lists as stored; and after the user, in the list of box 133, changed the date
// of payment of the third of its N/2 payments (untimed: a double click on the box, a click
// on the row, Modificar, the date typed over, Aceptar, Salir). Its floor is one plain
// SQLite transaction that leaves stored what the save leaves: the header row and the box
// rows, whose few values it takes from what the program stored (they do not grow with N,
// and the date changes none of them), and every stored detail table as its working table
// holds it, each row's control number computed by a function of the floor's own. Stored
// and working rows are read side by side, in their order; a stored row that is not the
// working row at its place, control number included, is written over where it stands
// (one row after the change), rows past the end of either list are added or deleted.
// After the change, each side saves on a file of its own, copied page by page from the
// other before the runs, and the floor makes the same change with one UPDATE of its
// working table.
//
// On every run of each side, both windows are compared as the user sees them (each
// control's kind, place on screen, state, texts, colours and names, not the order in which
// the toolkit keeps them), the working tables row by row (after the change too), and what
// is stored after each save. The sides take turns; prints the median times and the ratios
// run by run (goal: within 1.5x), and how much of the open's floor is the window itself.
// Arguments, when given, are the values of N.
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "common/tablas.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/persistencia/grabar_form.h"
#include "bench/plano_ventana.h"
#include "bench/razones.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <array>
#include <cstdio>
#include <cstring>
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
    if (sqlite3_bind_parameter_count(s) > 0)
        sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    exige(db, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

// The declaration's N stored detail rows: half receipts of box 107, half direct payments
// of box 133, their amounts as the payment's window writes them.
void agregaFilas(const QString &ruta, int n)
{
    sqlite3 *db = nullptr;
    exige(db, sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    exige(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *r = prepara(db, "INSERT INTO F0863RETDET VALUES (6, ?1, '2008', '0794', '107', 6, ?2, '200801', 1, "
                                  "'0001', ?2, '01/01/2008', '150.00', '0', NULL)");
    sqlite3_stmt *p = prepara(db, "INSERT INTO F0863PAGOS VALUES (6, ?1, '2008', '0794', '133', '200801', '1662', ?2, "
                                  "'15/02/2008', '100.00', '0.00', '100.00', '1000.00', '0', NULL)");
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

// The working tables in a few bytes, for a process that reports them to another.
QByteArray huella(const QList<Tabla> &tablas)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const Tabla &t : tablas) {
        h.addData(t.nombre + '\n');
        for (const Fila &f : t.filas) {
            for (const Valor &v : f)
                h.addData(QByteArray::number(v.tipo) + ':' + QByteArray::number(v.entero) + ':' + v.texto + '\x1f');
            h.addData("\n");
        }
    }
    return h.result().toHex();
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

// Shows a window as the program shows the declaration window, and waits until it stands painted.
void muestra(QDialog &v)
{
    Pintura pintura;
    v.installEventFilter(&pintura);
    v.open();
    const QDeadlineTimer limite(60000);
    while (!pintura.pintada && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    v.removeEventFilter(&pintura);
    if (!pintura.pintada)
        qFatal("a window did not show");
}

// The declaration window as the user opens it: built, shown, and painted with the
// declaration of the connection in use.
Q_NEVER_INLINE std::unique_ptr<Frm0941> abreVentana()
{
    auto v = std::make_unique<Frm0941>();
    muestra(*v);
    if (!plataforma::Mensajes::mostrados().isEmpty())
        qFatal("the declaration window did not open");
    return v;
}

Q_NEVER_INLINE std::unique_ptr<Frm0941> abrePrograma() { return abreVentana(); }

// The floor's open: its statements, and the plan of the window it builds.
struct AbrePiso {
    piso::Plano plano;
    QList<QByteArray> lecturas;     // the header and box rows the window shows
    QList<QByteArray> copias;       // one INSERT ... SELECT per working table
    QList<QByteArray> vaciado;      // what empties the working tables before a run (not timed)
};

AbrePiso preparaApertura(sqlite3 *db, const piso::Plano &plano)
{
    AbrePiso a;
    a.plano = plano;
    a.lecturas = {QByteArray("SELECT * FROM main.CAB") + kClave + " AND SEMANA = 0",
                  QByteArray("SELECT CASILLA, I_VALOR FROM main.DET") + kClave + " AND SEMANA = 0"};
    for (const comun::FamiliaTabla &f : comun::kFamilias) {
        a.vaciado.append(QByteArray("DELETE FROM temp.") + f.trabajo);
        if (esMarcador(f)) {
            a.copias.append(QByteArray("INSERT INTO temp.") + f.trabajo + " (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
                            "SELECT 6, ?1, '2008', '0794' FROM main." + f.guardada + " NOT INDEXED" + kClave);
            continue;
        }
        if (f.primeraGuardada < 0)
            continue;
        // The descriptions that the working tables of foreign investments carry besides the
        // stored columns stay empty: the benchmark's declaration has no such rows.
        const QList<QByteArray> origen = columnas(db, "main", f.guardada);
        QByteArray cols;
        for (int k = f.primeraGuardada; k <= f.ultimaGuardada; ++k)
            cols += (cols.isEmpty() ? "\"" : ", \"") + origen[k] + '"';
        const QList<QByteArray> destino = columnas(db, "temp", f.trabajo);
        QByteArray dest;
        for (int k = 0; k <= f.ultimaGuardada - f.primeraGuardada; ++k)
            dest += (dest.isEmpty() ? "\"" : ", \"") + destino[k] + '"';
        a.copias.append(QByteArray("INSERT INTO temp.") + f.trabajo + " (" + dest + ") SELECT " + cols + " FROM main." +
                        f.guardada + " NOT INDEXED" + kClave + " ORDER BY rowid");
    }
    return a;
}

void vaciaTrabajo(sqlite3 *db, const AbrePiso &a)
{
    for (const QByteArray &sql : a.vaciado)
        ejecuta(db, sql);
}

Q_NEVER_INLINE void leeDeclaracionPiso(sqlite3 *db, const AbrePiso &a)
{
    for (const QByteArray &sql : a.lecturas) {
        sqlite3_stmt *s = prepara(db, sql);
        sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
    }
}

Q_NEVER_INLINE std::unique_ptr<QDialog> construyeVentanaPiso(const piso::Plano &plano)
{
    std::unique_ptr<QDialog> v = piso::construye(plano);
    muestra(*v);
    return v;
}

Q_NEVER_INLINE void copiaFilasPiso(sqlite3 *db, const AbrePiso &a)
{
    exige(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    for (const QByteArray &sql : a.copias)
        ejecuta(db, sql);
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

// The floor's open; `ventana` takes the time of its window alone.
Q_NEVER_INLINE std::unique_ptr<QDialog> abrePiso(sqlite3 *db, const AbrePiso &a, double *ventana)
{
    QElapsedTimer t;
    t.start();
    leeDeclaracionPiso(db, a);
    std::unique_ptr<QDialog> v = construyeVentanaPiso(a.plano);
    *ventana = t.nsecsElapsed() / 1e6;
    copiaFilasPiso(db, a);
    return v;
}

void pulsaGrabar(Frm0941 &v) { v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_1"))->click(); }

Q_NEVER_INLINE void grabaPrograma(Frm0941 &v) { pulsaGrabar(v); }

// The floor's control number: the CRC-32 (the polynomial of zip files) of the decimal text
// of the table's number and of each value, each followed by 0x1F; NULL is the byte 0; the
// result modulo 1,000,000 in six digits. The declaration's values are whole numbers and
// ASCII texts.
struct Control {
    std::uint32_t crc = 0xFFFFFFFFu;
    static const std::array<std::uint32_t, 256> &tabla()
    {
        static const std::array<std::uint32_t, 256> t = [] {
            std::array<std::uint32_t, 256> r{};
            for (std::uint32_t i = 0; i < 256; ++i) {
                std::uint32_t c = i;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                r[i] = c;
            }
            return r;
        }();
        return t;
    }
    void agrega(const unsigned char *b, int n)
    {
        const std::array<std::uint32_t, 256> &t = tabla();
        for (int i = 0; i < n; ++i)
            crc = t[(crc ^ b[i]) & 0xFFu] ^ (crc >> 8);
        crc = t[(crc ^ 0x1Fu) & 0xFFu] ^ (crc >> 8);
    }
    // False for a value that is neither a whole number, an ASCII text nor NULL.
    bool agrega(sqlite3_value *v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            char texto[24];
            agrega(reinterpret_cast<const unsigned char *>(texto),
                   std::snprintf(texto, sizeof texto, "%lld", sqlite3_value_int64(v)));
            return true;
        }
        case SQLITE_TEXT: {
            const unsigned char *texto = sqlite3_value_text(v);
            const int bytes = sqlite3_value_bytes(v);
            for (int k = 0; k < bytes; ++k)
                if (texto[k] >= 0x80)
                    return false;
            agrega(texto, bytes);
            return true;
        }
        case SQLITE_NULL: {
            const unsigned char cero = 0;
            agrega(&cero, 1);
            return true;
        }
        default:
            return false;
        }
    }
    void resultado(char texto[6]) const
    {
        std::uint32_t r = (crc ^ 0xFFFFFFFFu) % 1000000u;
        for (int i = 5; i >= 0; --i, r /= 10)
            texto[i] = char('0' + r % 10);
    }
};

void controlPiso(sqlite3_context *contexto, int cuantos, sqlite3_value **valores)
{
    Control c;
    for (int i = 0; i < cuantos; ++i)
        if (!c.agrega(valores[i]))
            return sqlite3_result_error(contexto, "the floor's control takes whole numbers and ASCII texts only", -1);
    char texto[6];
    c.resultado(texto);
    sqlite3_result_text(contexto, texto, 6, SQLITE_TRANSIENT);
}

// One stored detail table as the floor's save writes it.
struct TablaPiso {
    int numero = 0;                 // the table's number in the control
    int columnas = 0;               // the saved columns
    QByteArray trabajo;             // rowid and the working table's saved columns, read in order
    QByteArray guardada;            // rowid, key, saved columns and control number of the stored rows, in order
    QByteArray escribe;             // the saved columns and control number of one stored row, by its rowid
    QByteArray inserta;             // the working rows from a rowid on, added
    QByteArray borra;               // the stored rows from a rowid on, deleted
};

// The floor's save: its statements, and the header and box rows it writes as stored.
struct GrabaPiso {
    QByteArray cabecera;              // the UPDATE of the header row
    Fila valoresCabecera;
    QByteArray insertaCasilla;        // the INSERT of one box row
    QList<Fila> casillas;
    QList<TablaPiso> detalle;         // every stored table but the marker
    QList<QByteArray> marcador;       // DELETE and INSERT ... SELECT of the import marker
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
    g.cabecera = "UPDATE main.CAB SET ";
    for (int c = 0; c < cab.columnas.size(); ++c)
        g.cabecera += (c ? ", \"" : "\"") + cab.columnas[c] + "\" = ?" + QByteArray::number(c + 2);
    g.cabecera += kClave + QByteArray(" AND SEMANA = 0");
    g.valoresCabecera = cab.filas.first();
    g.insertaCasilla = "INSERT INTO main.DET VALUES (";
    for (int c = 0; c < det.columnas.size(); ++c)
        g.insertaCasilla += (c ? ", ?" : "?") + QByteArray::number(c + 1);
    g.insertaCasilla += ")";
    g.casillas = det.filas;

    for (qsizetype i = 0; i < qsizetype(comun::kFamilias.size()); ++i) {
        const comun::FamiliaTabla &f = comun::kFamilias[i];
        const QByteArray guardada = QByteArray("main.") + f.guardada;
        if (esMarcador(f)) {
            g.marcador.append("DELETE FROM " + guardada + kClave);
            g.marcador.append("INSERT INTO " + guardada + " (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) "
                              "SELECT 6, ?1, '2008', '0794' FROM temp." + f.trabajo);
            continue;
        }
        if (!seGuarda(f))
            continue;
        const QList<QByteArray> destino = columnas(db, "main", f.guardada);
        const QList<QByteArray> origen = columnas(db, "temp", f.trabajo);
        QByteArray cols = "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO", valores = "6, ?1, '2008', '0794'",
                   deTrabajo = "rowid", deGuardada = "rowid, " + cols, asignaciones;
        TablaPiso t;
        t.numero = 10 + int(i);
        t.columnas = f.ultimaGuardada - f.primeraGuardada + 1;
        for (int k = 0; k < t.columnas; ++k) {
            cols += ", \"" + destino[4 + k] + '"';
            valores += ", \"" + origen[k] + '"';
            deTrabajo += ", \"" + origen[k] + '"';
            deGuardada += ", \"" + destino[4 + k] + '"';
            asignaciones += "\"" + destino[4 + k] + "\" = ?" + QByteArray::number(k + 1) + ", ";
        }
        t.trabajo = "SELECT " + deTrabajo + " FROM temp." + f.trabajo + " ORDER BY rowid";
        t.guardada = "SELECT " + deGuardada + ", cNumero FROM " + guardada + " NOT INDEXED" + kClave + " ORDER BY rowid";
        t.escribe = "UPDATE " + guardada + " SET " + asignaciones + "cNumero = ?" + QByteArray::number(t.columnas + 1) +
                    " WHERE rowid = ?" + QByteArray::number(t.columnas + 2);
        t.inserta = "INSERT INTO " + guardada + " (" + cols + ", cNumero) SELECT " + valores + ", control_piso(" +
                    QByteArray::number(t.numero) + ", " + valores + ") FROM temp." + f.trabajo +
                    " WHERE rowid >= ?2 ORDER BY rowid";
        t.borra = "DELETE FROM " + guardada + kClave + " AND rowid >= ?2";
        g.detalle.append(t);
    }
    return g;
}

bool mismoValor(sqlite3_value *a, sqlite3_value *b)
{
    const int tipo = sqlite3_value_type(a);
    if (tipo != sqlite3_value_type(b))
        return false;
    if (tipo == SQLITE_NULL)
        return true;
    if (tipo == SQLITE_INTEGER)
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    const int bytes = sqlite3_value_bytes(a);
    return bytes == sqlite3_value_bytes(b) && std::memcmp(sqlite3_value_blob(a), sqlite3_value_blob(b), bytes) == 0;
}

// Runs a statement of the floor's save: the declaration's RUC as ?1, `fila` as ?2.
void ejecutaDesde(sqlite3 *db, const QByteArray &sql, sqlite3_int64 fila)
{
    sqlite3_stmt *s = prepara(db, sql);
    sqlite3_bind_text(s, 1, kRuc, -1, SQLITE_STATIC);
    sqlite3_bind_int64(s, 2, fila);
    exige(db, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

// Leaves a stored table as its working table holds it. Stored and working rows are read
// side by side, in their order: a stored row that is not the working row at its place, its
// control number included, is written over where it stands; the working rows past the last
// stored one are added, the stored rows past the last working one deleted. (The working
// rows here change only in place, a date of a payment: none takes the key of another.)
void reescribe(sqlite3 *db, const TablaPiso &t)
{
    struct Cambio {
        sqlite3_int64 fila;
        std::vector<sqlite3_value *> valores;
        char control[6];
    };
    std::vector<Cambio> cambios;
    sqlite3_int64 sobraTrabajo = -1, sobraGuardada = -1;
    sqlite3_stmt *trabajo = prepara(db, t.trabajo);
    sqlite3_stmt *guardada = prepara(db, t.guardada);
    sqlite3_bind_text(guardada, 1, kRuc, -1, SQLITE_STATIC);
    char numero[12];
    const int largoNumero = std::snprintf(numero, sizeof numero, "%d", t.numero);
    for (;;) {
        const int a = sqlite3_step(trabajo), b = sqlite3_step(guardada);
        if (a != SQLITE_ROW || b != SQLITE_ROW) {
            if (a == SQLITE_ROW)
                sobraTrabajo = sqlite3_column_int64(trabajo, 0);
            if (b == SQLITE_ROW)
                sobraGuardada = sqlite3_column_int64(guardada, 0);
            break;
        }
        Control c;
        c.agrega(reinterpret_cast<const unsigned char *>(numero), largoNumero);
        bool valida = true, igual = true;
        for (int k = 1; k <= 4; ++k)
            valida = c.agrega(sqlite3_column_value(guardada, k)) && valida;
        for (int k = 1; k <= t.columnas; ++k) {
            sqlite3_value *v = sqlite3_column_value(trabajo, k);
            igual = igual && mismoValor(v, sqlite3_column_value(guardada, 4 + k));
            valida = c.agrega(v) && valida;
        }
        if (!valida)
            qFatal("the floor's control takes whole numbers and ASCII texts only");
        Cambio cambio;
        c.resultado(cambio.control);
        const int ultima = 5 + t.columnas;
        if (igual && sqlite3_column_bytes(guardada, ultima) == 6 &&
            std::memcmp(sqlite3_column_text(guardada, ultima), cambio.control, 6) == 0)
            continue;
        cambio.fila = sqlite3_column_int64(guardada, 0);
        for (int k = 1; k <= t.columnas; ++k)
            cambio.valores.push_back(sqlite3_value_dup(sqlite3_column_value(trabajo, k)));
        cambios.push_back(std::move(cambio));
    }
    sqlite3_finalize(trabajo);
    sqlite3_finalize(guardada);
    if (!cambios.empty()) {
        sqlite3_stmt *s = prepara(db, t.escribe);
        for (Cambio &cambio : cambios) {
            for (int k = 0; k < t.columnas; ++k) {
                sqlite3_bind_value(s, k + 1, cambio.valores[k]);
                sqlite3_value_free(cambio.valores[k]);
            }
            sqlite3_bind_text(s, t.columnas + 1, cambio.control, 6, SQLITE_STATIC);
            sqlite3_bind_int64(s, t.columnas + 2, cambio.fila);
            exige(db, sqlite3_step(s), SQLITE_DONE);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    if (sobraTrabajo >= 0)
        ejecutaDesde(db, t.inserta, sobraTrabajo);
    if (sobraGuardada >= 0)
        ejecutaDesde(db, t.borra, sobraGuardada);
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
    for (const TablaPiso &t : g.detalle)
        reescribe(db, t);
    for (const QByteArray &sql : g.marcador)
        ejecuta(db, sql);
    exige(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
}

// The times of each run, in milliseconds: the open and the save beside their floors, and
// the floor's window alone.
struct Tiempos {
    piso::Razones abre, guarda, primera, cambiada;
    std::vector<double> ventanaPiso;
};

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

std::unique_ptr<plataforma::BaseDatos> &enUso() { return comun::estado().goBaseDatos; }

// The save's last message must be one of a save that went through.
void exigeGrabada()
{
    const QString ultimo = plataforma::Mensajes::mostrados().isEmpty() ? QString()
                                                                        : plataforma::Mensajes::mostrados().last().texto;
    if (ultimo != formulario::persistencia::kGrabadaConInconsistencias &&
        ultimo != formulario::persistencia::kGrabadaSinInconsistencias)
        qFatal("the save ended with \"%s\"", qPrintable(ultimo));
}

// The program's open and save of the declaration; what its window showed, its working
// tables, and the times. A run that only prepares (`medida` false) is left out of the
// program's figures, the first window of the process among them; `plano` takes down its
// window with every page laid out.
void programa(std::unique_ptr<plataforma::BaseDatos> &a, QStringList *vista, QList<Tabla> *trabajo, double *abre,
              double *guarda, bool medida = true, piso::Plano *plano = nullptr)
{
    std::swap(enUso(), a);
    plataforma::Mensajes::limpiar();
    // The declaration is read from the file, as a program that has just started reads it.
    sqlite3_db_release_memory(enUso()->conexion());
    QElapsedTimer t;
    t.start();
    std::unique_ptr<Frm0941> v = medida ? abrePrograma() : abreVentana();
    *abre = ms(t);
    *vista = piso::vista(piso::toma(v.get()));
    *trabajo = leeTrabajo(enUso()->conexion());
    if (plano)
        *plano = piso::tomaConPaginas(v.get());
    t.restart();
    if (medida)
        grabaPrograma(*v);
    else
        pulsaGrabar(*v);
    *guarda = ms(t);
    exigeGrabada();
    v->done(QDialog::Rejected);
    v.reset();
    std::swap(enUso(), a);
}

// The program's save of a list the user has just changed: the declaration opened and
// `cambia` done in its windows, untimed, then the click on Grabar, timed. `trabajo` takes
// the working tables as the click found them.
void programaCambiada(std::unique_ptr<plataforma::BaseDatos> &a, const std::function<void(Frm0941 &)> &cambia,
                      QList<Tabla> *trabajo, double *guarda)
{
    std::swap(enUso(), a);
    plataforma::Mensajes::limpiar();
    sqlite3_db_release_memory(enUso()->conexion());
    std::unique_ptr<Frm0941> v = abreVentana();
    cambia(*v);
    *trabajo = leeTrabajo(enUso()->conexion());
    QElapsedTimer t;
    t.start();
    grabaPrograma(*v);
    *guarda = ms(t);
    exigeGrabada();
    v->done(QDialog::Rejected);
    v.reset();
    std::swap(enUso(), a);
}

// The connection of one side to the declaration's file.
std::unique_ptr<plataforma::BaseDatos> conecta(const QString &ruta)
{
    std::unique_ptr<plataforma::BaseDatos> b = plataforma::BaseDatos::abrir(ruta);
    comun::PreparaConexionPrincipal(*b);
    sqlite3 *db = b->conexion();
    exige(db, sqlite3_create_function_v2(db, "control_piso", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                         controlPiso, nullptr, nullptr, nullptr));
    return b;
}

// --- The first open of a process ------------------------------------------------------

// What a process of the first open leaves for the benchmark: its time, what its window
// showed and its working tables.
void informa(const QString &salida, double tiempo, const QStringList &vista, const QList<Tabla> &trabajo)
{
    QFile f(salida);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(salida));
    QDataStream s(&f);
    s << tiempo << vista << huella(trabajo);
}

// The process of a first open: "programa" or "piso", the declaration's file, the floor's
// plan, the file of its report.
int primeraApertura(const QString &lado, const QString &ruta, const QString &rutaPlano, const QString &salida)
{
    std::unique_ptr<plataforma::BaseDatos> b = conecta(ruta);
    sqlite3 *db = b->conexion();
    if (lado == QLatin1String("programa")) {
        std::swap(enUso(), b);
        QElapsedTimer t;
        t.start();
        std::unique_ptr<Frm0941> v = abrePrograma();
        const double tiempo = ms(t);
        informa(salida, tiempo, piso::vista(piso::toma(v.get())), leeTrabajo(db));
        v->done(QDialog::Rejected);
        return 0;
    }
    QFile f(rutaPlano);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(rutaPlano));
    QDataStream s(&f);
    piso::Plano plano;
    s >> plano;
    const AbrePiso apertura = preparaApertura(db, plano);
    QElapsedTimer t;
    t.start();
    double ventana;
    std::unique_ptr<QDialog> v = abrePiso(db, apertura, &ventana);
    const double tiempo = ms(t);
    informa(salida, tiempo, piso::vista(piso::toma(v.get())), leeTrabajo(db));
    return 0;
}

// Runs a process of the first open; its time, once its window and tables are checked.
double correPrimera(const QString &lado, const QString &ruta, const QString &rutaPlano, const QString &salida,
                    const QStringList &vista, const QByteArray &trabajo)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--primera"), lado, ruta, rutaPlano, salida});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fputs(p.readAll().constData(), stderr);
        qFatal("the %s process of the first open failed", qPrintable(lado));
    }
    QFile f(salida);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("the %s process of the first open left no report", qPrintable(lado));
    QDataStream s(&f);
    double tiempo = 0;
    QStringList suVista;
    QByteArray suTrabajo;
    s >> tiempo >> suVista >> suTrabajo;
    if (suVista != vista)
        qFatal("the first %s window shows other than a later open's", qPrintable(lado));
    if (suTrabajo != trabajo)
        qFatal("the first %s open leaves other working tables than a later open", qPrintable(lado));
    return tiempo;
}

// --- A list changed near its top -------------------------------------------------------

// The payment whose date the user changes: the third of the list of box 133.
constexpr int kPagoCambiado = 2;

// How long a modal window may take to come: 10 ms at a time.
constexpr int kIntentosModal = 6000;

// Runs `accion` on the modal window named `nombre` that the next step opens, once it is on
// screen; the window must have closed by the end of it.
void alAbrirse(const QString &nombre, std::function<void(QDialog *)> accion, int intentos = kIntentosModal)
{
    QTimer::singleShot(intentos == kIntentosModal ? 0 : 10, [nombre, accion, intentos] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!w || w->objectName() != nombre || !w->isVisible()) {
            if (intentos == 0)
                qFatal("the window %s did not open", qPrintable(nombre));
            alAbrirse(nombre, accion, intentos - 1);
            return;
        }
        accion(w);
        if (w->isVisible())
            qFatal("the window %s stayed open", qPrintable(nombre));
    });
}

// What the user does in the declaration window: a double click on box 133 opens its list of
// direct payments; a click on the third row and on Modificar open that payment; the date of
// payment is typed over and Aceptar keeps it; Salir closes the list.
void cambiaFechaDePago(Frm0941 &v, const QString &fecha)
{
    using namespace ventanas::asistentes;
    alAbrirse(QStringLiteral("frmPagos"), [fecha](QDialog *d) {
        auto *lista = static_cast<VentanaLista *>(d);
        plataforma::GrillaTextos *g = lista->Grid_ITF();
        const QModelIndex celda = g->model()->index(kPagoCambiado, 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celda).center());
        if (g->currentRow() != kPagoCambiado)
            qFatal("the click did not choose the payment");
        alAbrirse(QStringLiteral("frmPagosDet"), [fecha](QDialog *e) {
            auto *caja = e->findChild<QLineEdit *>(QStringLiteral("MskFecPag"));
            QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(2, caja->height() / 2));
            QTest::keyClick(caja, Qt::Key_Home);
            QTest::keyClicks(caja, QString(fecha).remove(u'/'));
            if (caja->text() != fecha)
                qFatal("the date of payment reads %s", qPrintable(caja->text()));
            QTest::mouseClick(static_cast<VentanaDetalle *>(e)->comando(0), Qt::LeftButton);
        });
        QTest::mouseClick(lista->CmdITF(1), Qt::LeftButton);
        QTest::mouseClick(lista->CmdITF(3), Qt::LeftButton);
    });
    prueba::alFrente(v.TxtValor(133));
    QTest::mouseDClick(v.TxtValor(133), Qt::LeftButton);
    const QList<plataforma::MensajeMostrado> mostrados = plataforma::Mensajes::mostrados();
    if (mostrados.size() != 1 || mostrados.first().texto != formulario::asistentes::DetalleAsistente::kGrabado)
        qFatal("the payment was not kept: \"%s\"", qPrintable(mostrados.isEmpty() ? QString() : mostrados.last().texto));
}

// The same change in the floor's working tables.
void cambiaFechaPiso(sqlite3 *db, const QString &fecha)
{
    sqlite3_stmt *s = prepara(db, "UPDATE temp.TMP_F0863PAGOS SET fec_pago = ?1 WHERE rowid = "
                                  "(SELECT rowid FROM temp.TMP_F0863PAGOS ORDER BY rowid LIMIT 1 OFFSET ?2)");
    const QByteArray texto = fecha.toLatin1();
    sqlite3_bind_text(s, 1, texto.constData(), int(texto.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, kPagoCambiado);
    exige(db, sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
}

// A second file for the floor, page by page the declaration's file as it stands.
QString copiaArchivo(sqlite3 *db, const QTemporaryDir &dir)
{
    const QString ruta = dir.filePath(QStringLiteral("PISO.DB"));
    sqlite3 *copia = nullptr;
    exige(copia, sqlite3_open_v2(ruta.toUtf8().constData(), &copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    sqlite3_backup *b = sqlite3_backup_init(copia, "main", db, "main");
    if (!b)
        qFatal("sqlite: %s", sqlite3_errmsg(copia));
    exige(copia, sqlite3_backup_step(b, -1), SQLITE_DONE);
    exige(copia, sqlite3_backup_finish(b));
    sqlite3_close(copia);
    return ruta;
}

// --- The runs -------------------------------------------------------------------------

void difiere(const QStringList &a, const QStringList &b, const char *que)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) {
            std::fprintf(stderr, "program: %s\nfloor:   %s\n", qPrintable(a.value(i)), qPrintable(b.value(i)));
            break;
        }
    qFatal("%s", que);
}

// Runs both sides, the floor first on even runs, so that neither always finds the other's
// work in the caches.
void porTurno(int vez, const std::function<void()> &ladoPrograma, const std::function<void()> &ladoPiso)
{
    (vez % 2 ? ladoPrograma : ladoPiso)();
    (vez % 2 ? ladoPiso : ladoPrograma)();
}

Tiempos mide(int n, int veces, int primeras)
{
    QTemporaryDir dir;
    const QString ruta = prueba::crearBase(dir, prueba::kDeclaracionGuardada, true, QStringLiteral("DATOS.DB"));
    agregaFilas(ruta, n);
    std::unique_ptr<plataforma::BaseDatos> a = conecta(ruta);
    std::unique_ptr<plataforma::BaseDatos> b = conecta(ruta);
    sqlite3 *dbA = a->conexion();
    sqlite3 *dbB = b->conexion();

    // The file holds the declaration as the window saves it, the boxes of the payments
    // with the totals their list gives them; the floor's window is taken down from a window
    // the program opened.
    QStringList vista, vistaPiso;
    QList<Tabla> trabajo, trabajoPiso;
    double nada;
    piso::Plano plano;
    programaCambiada(a, [](Frm0941 &v) { cambiaFechaDePago(v, QStringLiteral("15/02/2008")); }, &trabajo, &nada);
    programa(a, &vista, &trabajo, &nada, &nada, false, &plano);
    const QList<Tabla> guardado = leeGuardado(dbA);
    const AbrePiso apertura = preparaApertura(dbB, plano);
    const GrabaPiso grabacion = preparaGrabacion(dbB, guardado);

    Tiempos r;
    double msAbre = 0, msGuarda = 0, msAbrePiso = 0, msGuardaPiso = 0;
    auto ladoPrograma = [&] {
        programa(a, &vista, &trabajo, &msAbre, &msGuarda);
        if (leeGuardado(dbA) != guardado)
            qFatal("the save stored other rows");
    };
    auto ladoPiso = [&] {
        vaciaTrabajo(dbB, apertura);
        sqlite3_db_release_memory(dbB);
        QElapsedTimer t;
        t.start();
        double ventana;
        std::unique_ptr<QDialog> v = abrePiso(dbB, apertura, &ventana);
        msAbrePiso = ms(t);
        r.ventanaPiso.push_back(ventana);
        vistaPiso = piso::vista(piso::toma(v.get()));
        trabajoPiso = leeTrabajo(dbB);
        v->done(QDialog::Rejected);
        v.reset();
        t.restart();
        grabaPiso(dbB, grabacion);
        msGuardaPiso = ms(t);
        if (leeGuardado(dbA) != guardado)
            qFatal("the floor stored other rows than the save");
    };
    for (int vez = 0; vez < veces; ++vez) {
        porTurno(vez, ladoPrograma, ladoPiso);
        if (trabajoPiso != trabajo)
            qFatal("the floor's working tables differ from the open's");
        if (vistaPiso != vista)
            difiere(vista, vistaPiso, "the floor's window shows other than the open's");
        r.abre.agrega(msAbre, msAbrePiso);
        r.guarda.agrega(msGuarda, msGuardaPiso);
    }

    // The first open of a process, each side in processes of its own.
    const QString rutaPlano = dir.filePath(QStringLiteral("PLANO"));
    {
        QFile f(rutaPlano);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the floor's plan");
        QDataStream s(&f);
        s << plano;
    }
    const QByteArray huellaTrabajo = huella(trabajo);
    const QString salida = dir.filePath(QStringLiteral("PRIMERA"));
    for (int vez = 0; vez < primeras; ++vez) {
        double p = 0, s = 0;
        for (int lado = 0; lado < 2; ++lado) {
            if ((lado + vez) % 2)
                p = correPrimera(QStringLiteral("programa"), ruta, rutaPlano, salida, vista, huellaTrabajo);
            else
                s = correPrimera(QStringLiteral("piso"), ruta, rutaPlano, salida, vista, huellaTrabajo);
        }
        r.primera.agrega(p, s);
    }

    // The save after the date of the third payment of box 133 was changed, each side on a
    // file of its own that holds, page by page, what the other holds; the date goes back
    // and forth between two days, so that each run changes it.
    std::unique_ptr<plataforma::BaseDatos> c = conecta(copiaArchivo(dbA, dir));
    sqlite3 *dbC = c->conexion();
    const AbrePiso aperturaC = preparaApertura(dbC, plano);
    const GrabaPiso grabacionC = preparaGrabacion(dbC, guardado);
    for (int vez = 0; vez < veces; ++vez) {
        const QString fecha = vez % 2 ? QStringLiteral("15/02/2008") : QStringLiteral("16/02/2008");
        const QList<Tabla> antes = leeGuardado(dbA);
        auto ladoPrograma = [&] {
            programaCambiada(a, [&](Frm0941 &v) { cambiaFechaDePago(v, fecha); }, &trabajo, &msGuarda);
        };
        auto ladoPiso = [&] {
            vaciaTrabajo(dbC, aperturaC);
            sqlite3_db_release_memory(dbC);
            copiaFilasPiso(dbC, aperturaC);
            cambiaFechaPiso(dbC, fecha);
            trabajoPiso = leeTrabajo(dbC);
            QElapsedTimer t;
            t.start();
            grabaPiso(dbC, grabacionC);
            msGuardaPiso = ms(t);
        };
        porTurno(vez, ladoPrograma, ladoPiso);
        if (trabajoPiso != trabajo)
            qFatal("the floor's change left other working tables than the user's");
        const QList<Tabla> despues = leeGuardado(dbA);
        if (despues == antes)
            qFatal("the save after the change stored nothing new");
        if (leeGuardado(dbC) != despues)
            qFatal("the floor stored other rows than the save after the change");
        r.cambiada.agrega(msGuarda, msGuardaPiso);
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
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() == 6 && argumentos[1] == QLatin1String("--primera"))
        return primeraApertura(argumentos[2], argumentos[3], argumentos[4], argumentos[5]);
    QList<int> tamanos;
    for (int i = 1; i < argc; ++i)
        tamanos.append(QByteArray(argv[i]).toInt());
    if (tamanos.isEmpty())
        tamanos = {1000, 10000, 50000, 100000};
    for (int n : tamanos) {
        const Tiempos r = mide(n, n <= 1000 ? 15 : n <= 10000 ? 7 : n <= 50000 ? 5 : 3, n <= 10000 ? 9 : 5);
        r.abre.imprime(qPrintable(QStringLiteral("open of %1 rows (the floor's window alone %2 ms)")
                                      .arg(n)
                                      .arg(piso::Razones::mediana(r.ventanaPiso), 0, 'f', 1)));
        r.primera.imprime(qPrintable(QStringLiteral("first open of a process, %1 rows").arg(n)));
        r.guarda.imprime(qPrintable(QStringLiteral("save of %1 rows, lists unchanged").arg(n)));
        r.cambiada.imprime(qPrintable(QStringLiteral("save of %1 rows, a date changed in the third of %2 payments")
                                          .arg(n)
                                          .arg(n / 2)));
        std::fflush(stdout);
    }
    return 0;
}
