// The database engine layer: bound values, engine error numbers, transactions.
#include "plataforma/basedatos.h"
#include "tests/apoyo/base_prueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <sqlite3.h>
#include <mutex>
#include <optional>
#include <thread>

using namespace plataforma;

// Exercises the database layer against real SQLite files, checking results, error numbers and what
// is left in the tables after a failure. Each test creates its own temporary directory and
// database, so no test depends on rows left by another. The tests with a data table run once per
// row and read that row through QFETCH. Engine failures are expected as ErrorMotor with a number,
// while a forbidden write inside a restricted transaction is expected as std::logic_error. The
// lock wait is a static setting shared by the whole program, so tests that shorten it do so
// through a guard that restores it.
class TestBaseDatos : public QObject {
    Q_OBJECT
private slots:
    void valoresEnlazadosNoAlteranLaSentencia();
    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name; it is
    // not run as a test itself.
    void textoDeCadaValor_data();
    void textoDeCadaValor();
    void erroresConNumeroDelMotor_data();
    void erroresConNumeroDelMotor();
    void discoLlenoConTextoPropio();
    void aperturaFallida_data();
    void aperturaFallida();
    void transaccionTodoONada();
    void transaccionAnidada();
    void escrituraCompartidaEnTransaccionPropia_data();
    void escrituraCompartidaEnTransaccionPropia();
    void lectorLargoNoHaceFallarAlEscritor();
    void columnasDeVariasTablasEnSuOrden();
};

namespace {
// Shortens the lock wait of the connections opened while it lives.
struct EsperaCorta {
    // The old wait is read in the initializer, before the body overwrites it. Connections meant to
    // have the short wait must be opened after this object is built.
    explicit EsperaCorta(int ms) : antes(BaseDatos::esperaBloqueo()) { BaseDatos::fijaEsperaBloqueo(ms); }
    // Runs on every way out of the scope, including the early return of a failed QCOMPARE, so a
    // shortened wait does not leak into later tests.
    ~EsperaCorta() { BaseDatos::fijaEsperaBloqueo(antes); }
    int antes;
};
} // namespace

void TestBaseDatos::valoresEnlazadosNoAlteranLaSentencia()
{
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, QStringLiteral("CREATE TABLE T (A TEXT COLLATE NOCASE, N INTEGER);"));
    // Pasted into the statement, this text would close the literal and the bracket and then drop
    // the table. Bound, it must come back from the row with N = 7 character for character.
    const QString malicioso = QStringLiteral("x'); DROP TABLE T; --");
    base->ejecutar(QStringLiteral("INSERT INTO T VALUES (?, ?)"), {malicioso, 7});
    // An invalid QVariant is bound as NULL, which the IS NULL query below relies on to find this
    // row.
    base->ejecutar(QStringLiteral("INSERT INTO T VALUES (?, ?)"), {QStringLiteral("0794"), QVariant()});
    QCOMPARE(base->escalar(QStringLiteral("SELECT A FROM T WHERE N = ?"), {7}).toString(), malicioso);
    // Codes keep their leading zeros and compare without regard to case.
    QCOMPARE(base->escalar(QStringLiteral("SELECT A FROM T WHERE N IS NULL")).toString(), QStringLiteral("0794"));
    // The upper-case copy differs from the stored text, yet the count is 1 because column A is
    // declared COLLATE NOCASE.
    QCOMPARE(base->escalar(QStringLiteral("SELECT count(*) FROM T WHERE A = ?"), {malicioso.toUpper()}).toInt(), 1);
    // '0' sorts before 'x', so 0794 is the first row and its NULL in N reads as an empty text. The
    // lookup of column "a" also shows that column names are matched without regard to case. The
    // third siguiente() returns false, as there are two rows.
    Consulta c = base->consulta(QStringLiteral("SELECT A, N FROM T ORDER BY A"));
    QVERIFY(c.siguiente());
    QCOMPARE(c.texto(QStringLiteral("a")), QStringLiteral("0794"));
    QCOMPARE(c.texto(1), QString());
    QVERIFY(c.siguiente());
    QVERIFY(!c.siguiente());
}

void TestBaseDatos::textoDeCadaValor_data()
{
    // A value as the engine holds it: its text, as its QVariant gives it, and its bytes
    // when it is a text.
    QTest::addColumn<QString>("expresion");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esTexto");
    QTest::newRow("cero") << "0" << "0" << false;
    QTest::newRow("entero pequeno") << "7" << "7" << false;
    QTest::newRow("ultimo pequeno") << "127" << "127" << false;
    QTest::newRow("primero grande") << "128" << "128" << false;
    QTest::newRow("negativo") << "-1" << "-1" << false;
    // The largest 64-bit signed integer, 2^63 - 1. A detour through double would round it to
    // ...808, so this row catches any loss of the last digits.
    QTest::newRow("maximo") << "9223372036854775807" << "9223372036854775807" << false;
    QTest::newRow("real") << "2.5" << "2.5" << false;
    // NULL and the empty text below both give an empty string; only esTexto, that is, whether
    // textoUtf8 returns bytes, tells them apart.
    QTest::newRow("nulo") << "NULL" << "" << false;
    QTest::newRow("texto") << "'0794'" << "0794" << true;
    // Three characters but four bytes, since Ñ takes two in UTF-8; a mix-up of character count and
    // byte count would show here.
    QTest::newRow("texto con acentos") << "'AÑO'" << "AÑO" << true;
    QTest::newRow("texto vacio") << "''" << "" << true;
}

void TestBaseDatos::textoDeCadaValor()
{
    QFETCH(QString, expresion);
    QFETCH(QString, texto);
    QFETCH(bool, esTexto);
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, QString());
    // The expression is concatenated rather than bound because the SQL literal itself decides the
    // type the engine holds: '0794' in quotes is a text and keeps its zero.
    Consulta c = base->consulta(QStringLiteral("SELECT ") + expresion);
    QVERIFY(c.siguiente());
    for (int vez = 0; vez < 2; ++vez)   // the second time from what the first one made
        QCOMPARE(c.texto(0), texto);
    QCOMPARE(c.texto(0), c.valor(0).toString());
    const std::optional<QByteArrayView> bytes = c.textoUtf8(0);
    QCOMPARE(bytes.has_value(), esTexto);
    // The optional may be dereferenced here only because the comparison above leaves the test when
    // it holds no value for a text.
    if (esTexto)
        QCOMPARE(QString::fromUtf8(*bytes), texto);
}

void TestBaseDatos::erroresConNumeroDelMotor_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("numero");   // 0: the statement runs
    QTest::addColumn<int>("quedan");   // rows of K afterwards
    // K starts with the single row 'A', so every refused statement must leave a count of 1.
    QTest::newRow("clave duplicada") << "INSERT INTO K VALUES ('A', 'x')" << 3022 << 1;
    QTest::newRow("clave vacia") << "INSERT INTO K VALUES (NULL, 'x')" << 3058 << 1;
    QTest::newRow("tabla ausente") << "DELETE FROM NOEXISTE" << 3078 << 1;
    QTest::newRow("sentencia mal escrita") << "DELET FROM K" << 1 << 1;
    // A second statement is refused with the first: none of them runs.
    QTest::newRow("dos sentencias") << "INSERT INTO K VALUES ('B', 'y'); DELETE FROM K" << 3142 << 1;
    // The number is the one for a second statement, not the 1 of a badly written single one, and
    // the valid DELETE in front must not run either.
    QTest::newRow("segunda mal escrita") << "DELETE FROM K; DELET" << 3142 << 1;
    QTest::newRow("solo comentario") << " -- nada" << 3129 << 1;
    // Closing semicolons and comments do not count as a second statement, so the DELETE runs and K
    // ends empty.
    QTest::newRow("punto y coma y comentario finales") << "DELETE FROM K ; -- fin\n /* c */ ;" << 0 << 0;
}

void TestBaseDatos::erroresConNumeroDelMotor()
{
    QFETCH(QString, sql);
    QFETCH(int, numero);
    QFETCH(int, quedan);
    QTemporaryDir dir;
    auto base = prueba::abrirBase(
        dir, QStringLiteral("CREATE TABLE K (C TEXT NOT NULL PRIMARY KEY, V TEXT); INSERT INTO K VALUES ('A','v');"));
    // Run once directly and once as a statement prepared for many runs: the same outcome.
    for (const bool preparada : {false, true}) {
        // Both passes use the same connection and table. That works because a refused statement
        // changes nothing, and repeating the accepted DELETE on an empty table still leaves 0
        // rows.
        try {
            if (preparada)
                Sentencia(*base, sql).ejecutar();
            else
                base->ejecutar(sql);
            // Reached only when nothing was thrown, so a row that expects an error fails here if
            // the error does not come.
            QCOMPARE(numero, 0);
        } catch (const ErrorMotor &e) {
            QCOMPARE(e.numero(), numero);
            QVERIFY(!e.texto().isEmpty());
        }
        QCOMPARE(base->escalar(QStringLiteral("SELECT count(*) FROM K")).toInt(), quedan);
    }
}

void TestBaseDatos::discoLlenoConTextoPropio()
{
    // The file may not grow: the engine's error comes with the program's own text and
    // number, never the engine's English words, and the row is not half-written.
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, QStringLiteral("CREATE TABLE B (N INTEGER, D BLOB);"));
    // Taken once the table exists, so the limit set below equals the present size and leaves no
    // page to grow into. The row inserted later carries 1 << 20 = 1,048,576 bytes and cannot fit.
    const int paginas = base->escalar(QStringLiteral("SELECT count(*) FROM pragma_page_count")).toInt();
    // SQLite keeps this limit per connection, not in the file, so the insert has to go through the
    // same one.
    QCOMPARE(sqlite3_exec(base->conexion(), QByteArray("PRAGMA max_page_count = " + QByteArray::number(paginas)).constData(),
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    try {
        base->ejecutar(QStringLiteral("INSERT INTO B VALUES (?, ?)"), {1, QByteArray(1 << 20, 'x')});
        QFAIL("written");
    } catch (const ErrorMotor &e) {
        QCOMPARE(e.numero(), int(kDiscoSinEspacio));
        QCOMPARE(e.texto(), QStringLiteral("No hay suficiente espacio en el disco."));
    }
    QCOMPARE(base->escalar(QStringLiteral("SELECT count(*) FROM B")).toInt(), 0);
    // A file that is not a database: its own text too.
    QCOMPARE(errorDesdeSqlite(SQLITE_NOTADB, QStringLiteral("file is not a database")).numero(), int(kBaseDanada));
    QVERIFY(!errorDesdeSqlite(SQLITE_IOERR_WRITE, QStringLiteral("disk I/O error")).texto().contains(QLatin1String("disk")));
}

void TestBaseDatos::aperturaFallida_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("numero");
    QTest::newRow("archivo ausente") << "ausente" << 3024;
    QTest::newRow("no es base") << "texto" << 3049;
    QTest::newRow("solo lectura") << "lectura" << 3051;
    QTest::newRow("bloqueada por otro") << "bloqueada" << 3051;
}

void TestBaseDatos::aperturaFallida()
{
    QFETCH(QString, caso);
    QFETCH(int, numero);
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("X.DB"));
    std::unique_ptr<BaseDatos> otro;
    // Must come before the opening under test: in the locked case that attempt then gives up after
    // about 200 ms instead of the usual wait.
    EsperaCorta espera(200);
    if (caso == QLatin1String("bloqueada")) {
        ruta = prueba::crearBase(dir);
        otro = BaseDatos::abrir(ruta);
        // EXCLUSIVE takes the lock at once, whereas a plain BEGIN would take none yet. The
        // connection lives in the outer scope so that the lock lasts through the attempt below.
        otro->ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
    } else if (caso == QLatin1String("texto")) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These bytes lack the header of a SQLite file. The QFile is flushed and closed at the end
        // of this block, before the opening is tried.
        f.write(QByteArray(4096, 'z'));
    } else if (caso == QLatin1String("lectura")) {
        ruta = prueba::crearBase(dir);
        QFile::setPermissions(ruta, QFileDevice::ReadOwner);
        // Permissions do not stop a privileged user, so the test first checks that the file really
        // refuses writing and is skipped otherwise.
        if (QFile(ruta).open(QIODevice::ReadWrite))
            QSKIP("running as a user who can write any file");
    }
    try {
        BaseDatos::abrir(ruta);
        QFAIL("opened");
    } catch (const ErrorMotor &e) {
        QCOMPARE(e.numero(), numero);
    }
    // SQLite by default creates a missing file when opening it; a failed opening here must leave
    // nothing behind.
    if (caso == QLatin1String("ausente"))
        QVERIFY(!QFile::exists(ruta));
}

void TestBaseDatos::transaccionTodoONada()
{
    QTemporaryDir dir;
    const QString ruta = prueba::crearBase(dir, QStringLiteral("CREATE TABLE T (A TEXT PRIMARY KEY);"));
    auto base = BaseDatos::abrir(ruta);
    try {
        Transaccion t(*base);
        base->ejecutar(QStringLiteral("INSERT INTO T VALUES ('1')"));
        // The repeated key throws, so confirmar() is skipped and the destructor of t undoes the
        // first insert as well. Had the duplicate been accepted, the count below would be 2
        // instead of 0.
        base->ejecutar(QStringLiteral("INSERT INTO T VALUES ('1')"));
        t.confirmar();
    } catch (const ErrorMotor &e) {
        QCOMPARE(e.numero(), 3022);
    }
    QCOMPARE(base->escalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
    {
        Transaccion t(*base);
        base->ejecutar(QStringLiteral("INSERT INTO T VALUES ('2')"));
        // A second program waits for the lock and then reports it.
        EsperaCorta espera(200);
        // Opening is outside the try, so it has to succeed while t is under way; only the write
        // may meet the lock.
        auto otra = BaseDatos::abrir(ruta);
        try {
            otra->ejecutar(QStringLiteral("INSERT INTO T VALUES ('3')"));
            QFAIL("no lock");
        } catch (const ErrorMotor &e) {
            QCOMPARE(e.numero(), 3260);
        }
        t.confirmar();
    }
    QCOMPARE(base->escalar(QStringLiteral("SELECT group_concat(A) FROM T")).toString(), QStringLiteral("2"));
}

void TestBaseDatos::transaccionAnidada()
{
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, QStringLiteral("CREATE TABLE T (A TEXT);"));
    Transaccion externa(*base);
    base->ejecutar(QStringLiteral("INSERT INTO T VALUES ('a')"));
    {
        // Left unconfirmed on purpose of the test: its destructor undoes 'b' alone, and the outer
        // transaction stays open and can still confirm 'a'.
        Transaccion interna(*base);
        base->ejecutar(QStringLiteral("INSERT INTO T VALUES ('b')"));
    }
    externa.confirmar();
    QCOMPARE(base->escalar(QStringLiteral("SELECT group_concat(A) FROM T")).toString(), QStringLiteral("a"));
}

void TestBaseDatos::escrituraCompartidaEnTransaccionPropia_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("rechazada");
    QTest::newRow("insert") << "ejecutar" << "INSERT INTO T VALUES ('x')" << true;
    QTest::newRow("update") << "ejecutar" << "UPDATE T SET A = 'x'" << true;
    QTest::newRow("delete") << "ejecutar" << "DELETE FROM T" << true;
    QTest::newRow("new table") << "ejecutar" << "CREATE TABLE N (A TEXT)" << true;
    QTest::newRow("new column") << "ejecutar" << "ALTER TABLE T ADD COLUMN B TEXT" << true;
    QTest::newRow("insert skipping rows") << "omitiendo" << "INSERT INTO T VALUES ('x')" << true;
    // What counts is the table written, not the one read: this row reads P but writes T and is
    // refused, while "own table" does the reverse and is accepted.
    QTest::newRow("copy from the own table") << "ejecutar" << "INSERT INTO T SELECT A FROM P" << true;
    QTest::newRow("prepared before") << "sentencia" << "INSERT INTO T VALUES ('x')" << true;
    QTest::newRow("script") << "guion" << "INSERT INTO P VALUES ('x'); INSERT INTO T VALUES ('x');" << true;
    QTest::newRow("in a savepoint") << "anidada" << "INSERT INTO T VALUES ('x')" << true;
    QTest::newRow("own table") << "ejecutar" << "INSERT INTO P SELECT A FROM T" << false;
    QTest::newRow("own table, prepared before") << "sentencia" << "DELETE FROM P" << false;
    QTest::newRow("columns of a shared table") << "ejecutar" << "SELECT name FROM pragma_table_info('T')" << false;
}

// A transaction of Escribe::Propias never takes the file's write lock: a statement in it that
// would write a table of the file is refused before it runs, even when no other user holds
// the lock, and nothing of the transaction reaches the file.
void TestBaseDatos::escrituraCompartidaEnTransaccionPropia()
{
    QFETCH(QString, via);
    QFETCH(QString, sql);
    QFETCH(bool, rechazada);
    QTemporaryDir dir;
    const QString ruta = prueba::crearBase(dir, QStringLiteral("CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('a');"));
    auto base = BaseDatos::abrir(ruta);
    // A TEMP table lives in the connection's own temporary database, not in the file, so writing
    // it needs no lock on the file. Other connections cannot see it.
    base->ejecutar(QStringLiteral("CREATE TEMP TABLE P (A TEXT)"));
    base->ejecutar(QStringLiteral("INSERT INTO P VALUES ('p')"));
    std::optional<Sentencia> preparada;
    // Prepared before the transaction exists, so the refusal has to happen when it is run, not
    // only when it is prepared.
    if (via == QLatin1String("sentencia"))
        preparada.emplace(*base, sql);
    const auto corre = [&] {
        Transaccion t(*base, Escribe::Propias);
        // An allowed write ahead of the statement under test. In the refused cases P must be back
        // to 'p' alone, which shows that the rollback covers the temporary tables too.
        base->ejecutar(QStringLiteral("INSERT INTO P VALUES ('q')"));
        if (via == QLatin1String("ejecutar")) {
            base->ejecutar(sql);
        } else if (via == QLatin1String("omitiendo")) {
            base->ejecutarOmitiendoFilas(sql);
        } else if (via == QLatin1String("sentencia")) {
            preparada->ejecutar();
        } else if (via == QLatin1String("guion")) {
            base->ejecutarGuion(sql);
        } else {
            // The inner transaction is opened without Escribe::Propias, yet the limit of the outer
            // one must still hold inside it.
            Transaccion interna(*base);
            base->ejecutar(sql);
            interna.confirmar();
        }
        t.confirmar();
    };
    if (rechazada) {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, corre());
        QVERIFY(!base->enTransaccion());
        // A fresh connection is used so that the check sees what reached the file, not the state
        // of the connection that ran the transaction.
        QCOMPARE(BaseDatos::abrir(ruta)->escalar(QStringLiteral("SELECT group_concat(A) FROM T")).toString(),
                 QStringLiteral("a"));
        QVERIFY(!BaseDatos::abrir(ruta)->existeTabla(QStringLiteral("N")));
        QCOMPARE(base->escalar(QStringLiteral("SELECT group_concat(A) FROM P")).toString(), QStringLiteral("p"));
        // Outside such a transaction the statement prepared before writes the file.
        if (preparada) {
            preparada->ejecutar();
            QCOMPARE(base->escalar(QStringLiteral("SELECT group_concat(A) FROM T")).toString(), QStringLiteral("a,x"));
        }
    } else {
        corre();
        QCOMPARE(BaseDatos::abrir(ruta)->escalar(QStringLiteral("SELECT group_concat(A) FROM T")).toString(),
                 QStringLiteral("a"));
    }
}

void TestBaseDatos::lectorLargoNoHaceFallarAlEscritor()
{
    // One program reads for a while; the writers of two others wait for it, in turn,
    // and none of them reports the lock.
    QTemporaryDir dir;
    const QString ruta = prueba::crearBase(dir, QStringLiteral("CREATE TABLE T (A INTEGER PRIMARY KEY);"
                                                               "INSERT INTO T VALUES (0);"));
    auto lector = BaseDatos::abrir(ruta);
    lector->ejecutar(QStringLiteral("BEGIN"));
    // In SQLite a plain BEGIN takes no lock; this first read starts the reader's hold on the file,
    // which lasts until the COMMIT in the thread below.
    QCOMPARE(lector->escalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
    QElapsedTimer reloj;
    reloj.start();
    std::thread fin([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        lector->ejecutar(QStringLiteral("COMMIT"));
    });
    QStringList errores;
    std::mutex m;
    std::vector<std::thread> escritores;
    // The index is captured by value because the loop variable changes while the threads run. Each
    // thread opens its own connection and inserts its own key, 1 or 2, so the keys cannot clash.
    for (int i = 1; i <= 2; ++i)
        escritores.emplace_back([&, i] {
            // An exception leaving a std::thread ends the whole program, so engine errors are
            // collected here and checked after the joins.
            try {
                auto base = BaseDatos::abrir(ruta);
                Transaccion t(*base);
                base->ejecutar(QStringLiteral("INSERT INTO T VALUES (?)"), {i});
                t.confirmar();
            } catch (const ErrorMotor &e) {
                // Both writers may fail at the same moment, and QStringList does not allow
                // unsynchronised changes from two threads.
                std::lock_guard<std::mutex> g(m);
                errores << e.texto();
            }
        });
    // All threads are joined before any check: a failed check returns from the test, and
    // destroying a thread still joinable would end the program.
    for (auto &e : escritores)
        e.join();
    fin.join();
    QVERIFY2(errores.isEmpty(), qPrintable(errores.join(QLatin1Char('\n'))));
    QVERIFY(reloj.elapsed() >= 1400);
    QCOMPARE(BaseDatos::abrir(ruta)->escalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 3);
}

// The columns of several tables read at once: each table's own list, in the order asked,
// the connection's own working tables included; an absent table gives an empty list.
void TestBaseDatos::columnasDeVariasTablasEnSuOrden()
{
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, QStringLiteral("CREATE TABLE T (A TEXT, N INTEGER, \"B C\" TEXT);"));
    base->ejecutar(QStringLiteral("CREATE TEMP TABLE U (Z TEXT, Y TEXT)"));
    // The request mixes a temporary table, an absent one, a name in another case and a repeat. The
    // result keeps one entry per name asked, so a caller can match them by position: the absent
    // table holds its place as an empty list and U appears twice.
    const QList<QStringList> columnas =
        base->columnasDeTablas({QStringLiteral("U"), QStringLiteral("NO_EXISTE"), QStringLiteral("t"), QStringLiteral("U")});
    const QList<QStringList> esperadas{{"Z", "Y"}, {}, {"A", "N", "B C"}, {"Z", "Y"}};
    QCOMPARE(columnas, esperadas);
    QCOMPARE(base->columnasDeTabla(QStringLiteral("T")), esperadas[2]);
    QVERIFY(base->columnasDeTablas({}).isEmpty());
}

// Starts the tests with a QCoreApplication and no graphical part, so they run without a display.
QTEST_GUILESS_MAIN(TestBaseDatos)
#include "test_basedatos.moc"
