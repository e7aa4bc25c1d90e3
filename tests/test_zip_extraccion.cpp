// Unpacking the personalised file: flat, never outside the target folder, overwrite as
// asked, a damaged archive reported and no half-written file left behind.
#include "plataforma/zip_extraccion.h"
#include "tests/apoyo/zip_prueba.h"

#include <QtTest>
#include <zip.h>

using namespace plataforma;
using prueba::crearZip;
using prueba::Miembros;

namespace {

// A file that cannot be opened gives "<ausente>" rather than an empty array, so a missing file
// never compares equal to an empty one and the failure message shows what happened.
QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

} // namespace

// QtTest calls each test slot once for every row its matching _data slot adds. Every row builds
// its own archive with crearZip in a fresh temporary folder, so no row sees files left by another.
class TestZipExtraccion : public QObject {
    Q_OBJECT
private slots:
    void soloNombresPlanos_data();
    void soloNombresPlanos();
    void sobrescribir_data();
    void sobrescribir();
    void archivoDanado_data();
    void archivoDanado();
    void opciones_data();
    void opciones();
};

void TestZipExtraccion::soloNombresPlanos_data()
{
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("escritos");
    QTest::addColumn<int>("omitidos");
    QTest::newRow("normales") << QStringList{"A.001", "A.002", "A.011"} << QStringList{"A.001", "A.002", "A.011"} << 0;
    QTest::newRow("sube de carpeta") << QStringList{"../evil", "A.001"} << QStringList{"evil", "A.001"} << 0;
    QTest::newRow("sube con barra invertida") << QStringList{"..\\evil", "A.001"} << QStringList{"evil", "A.001"} << 0;
    QTest::newRow("absoluto") << QStringList{"/tmp/evil", "A.001"} << QStringList{"evil", "A.001"} << 0;
    // The part after the last separator is "..", ".." and "." for the first three names. None can
    // be a file name, so they count as skipped and the extraction still succeeds.
    QTest::newRow("solo puntos") << QStringList{"..", "sub/..", "sub/.", "A.001"} << QStringList{"A.001"} << 3;
    // The folder entry "sub/" has nothing after its last slash, so it is the one skipped member;
    // no folder is created for it.
    QTest::newRow("subcarpeta") << QStringList{"sub/", "sub/A.001", "A.002"} << QStringList{"A.001", "A.002"} << 1;
    QTest::newRow("ruta windows") << QStringList{"sub\\A.001", "C:\\A.002"} << QStringList{"A.001", "A.002"} << 0;
    // Both members count as extracted, 2 + 0 for two names, although only one file remains. The
    // later one wins, so A.003 must hold "contenido de b/A.003".
    QTest::newRow("mismo nombre en dos carpetas") << QStringList{"a/A.003", "b/A.003"} << QStringList{"A.003"} << 0;
    QTest::newRow("vacio") << QStringList{} << QStringList{} << 0;
}

void TestZipExtraccion::soloNombresPlanos()
{
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, escritos);
    QFETCH(int, omitidos);
    QTemporaryDir raiz;
    // The target sits two levels below the root so that a name climbing out with "../" would still
    // land under raiz, where the scan further down finds it.
    QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("destino/x")));
    const QString destino = raiz.filePath(QStringLiteral("destino/x"));
    Miembros m;
    // The content carries the full stored name, which lets the test tell apart two members that
    // share a plain name.
    for (const QString &n : nombres)
        m << qMakePair(n, ("contenido de " + n).toUtf8());
    const QString zip = raiz.filePath(QStringLiteral("P.zip"));
    QVERIFY(crearZip(zip, m));

    const ResultadoExtraccion r = extraerZip(zip, destino, true);
    QVERIFY2(r.correcto(), qPrintable(r.error));
    // Every member must be accounted for, either as extracted or as skipped; none may vanish
    // silently.
    QCOMPARE(r.extraidos + r.omitidos, nombres.size());
    QCOMPARE(r.omitidos, omitidos);
    QCOMPARE(r.resultado(), r.extraidos);
    // Each written file holds the last member of its plain name.
    QMap<QString, QByteArray> ultimo;
    // Takes the text after the last separator of either kind. For "C:\A.002" the indexes are -1
    // and 2, so mid(3) gives "A.002"; with no separator, -1 + 1 keeps the whole name. Later
    // duplicates overwrite earlier ones in the map.
    for (const QString &n : nombres)
        ultimo[n.mid(std::max(n.lastIndexOf('/'), n.lastIndexOf('\\')) + 1)] = ("contenido de " + n).toUtf8();
    for (const QString &n : escritos)
        QCOMPARE(contenido(QDir(destino).filePath(n)), ultimo.value(n));
    // Nothing else anywhere under the temporary root: only the zip and the written files.
    QStringList todos;
    // Hidden and System are included so that dot files and broken links are listed too. The
    // iterator promises no order, hence the sort before comparing.
    QDirIterator it(raiz.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        todos << QDir(raiz.path()).relativeFilePath(it.next());
    todos.sort();
    QStringList esperado{QStringLiteral("P.zip")};
    for (const QString &n : escritos)
        esperado << QStringLiteral("destino/x/") + n;
    esperado.sort();
    QCOMPARE(todos, esperado);
    // The scan covers raiz only, so an absolute name honoured as written has to be looked for
    // separately.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil")));
}

void TestZipExtraccion::sobrescribir_data()
{
    QTest::addColumn<bool>("sobrescribir");
    QTest::addColumn<QString>("ocupante");   // what stands at the member's name before
    QTest::newRow("reemplaza") << true << "archivo";
    QTest::newRow("conserva") << false << "archivo";
    QTest::newRow("reemplaza un enlace sin seguirlo") << true << "enlace";
    QTest::newRow("conserva un enlace") << false << "enlace";
    // A folder at the member's name is an error even when overwriting is asked for.
    QTest::newRow("carpeta") << true << "carpeta";
}

void TestZipExtraccion::sobrescribir()
{
    QFETCH(bool, sobrescribir);
    QFETCH(QString, ocupante);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("t")));
    const QString destino = dir.filePath(QStringLiteral("t"));
    const QString zip = dir.filePath(QStringLiteral("P.zip"));
    QVERIFY(crearZip(zip, {{"A.001", "nuevo"}, {"A.002", "otro"}}));
    const QString nombre = destino + QStringLiteral("/A.001");
    // This is the file that holds the old content: the link's target, outside destino, in the link
    // rows, and the member's own name otherwise. In the folder row it is never opened.
    QFile viejo(ocupante == u"enlace" ? dir.filePath(QStringLiteral("fuera")) : nombre);
    if (ocupante == u"carpeta") {
        QVERIFY(QDir(destino).mkdir(QStringLiteral("A.001")));
    } else {
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
        viejo.close();
        if (ocupante == u"enlace")
            QVERIFY(QFile::link(viejo.fileName(), nombre));
    }

    const ResultadoExtraccion r = extraerZip(zip, destino, sobrescribir);
    if (ocupante == u"carpeta") {
        QVERIFY(!r.correcto());
        QVERIFY(QFileInfo(nombre).isDir());
        // The folder itself is not listed, since QDir::Dirs is not asked for. An empty list
        // therefore means that neither A.002 nor a temporary file remains after the failure.
        QCOMPARE(QDir(destino).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QVERIFY(r.correcto());
    // Keeping an existing file is a success, not an error: that member counts as skipped and the
    // next one is still written, giving 1 and 1.
    QCOMPARE(r.extraidos, sobrescribir ? 2 : 1);
    QCOMPARE(r.omitidos, sobrescribir ? 0 : 1);
    QCOMPARE(contenido(nombre), QByteArray(sobrescribir ? "nuevo" : "viejo"));
    QCOMPARE(contenido(destino + QStringLiteral("/A.002")), QByteArray("otro"));
    // A link at the name is replaced by the member: what it pointed to is left alone.
    QCOMPARE(contenido(viejo.fileName()), QByteArray(sobrescribir ? (ocupante == u"enlace" ? "viejo" : "nuevo") : "viejo"));
    // A kept link must still be a link, not a copy of the file it points to.
    QCOMPARE(QFileInfo(nombre).isSymLink(), ocupante == u"enlace" && !sobrescribir);
    // Written whole under its name, readable by all, and no temporary file left beside it.
    const QFileDevice::Permissions lectura = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                             | QFileDevice::ReadOther;
    // Qt also reports the current user's rights in ReadUser and WriteUser, so those bits are
    // masked out. The rest must equal 0644 exactly; a temporary file left with owner-only rights
    // would fail here.
    QCOMPARE(QFile::permissions(destino + QStringLiteral("/A.002")) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             lectura);
    QCOMPARE(QDir(destino).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
             (QStringList{QStringLiteral("A.001"), QStringLiteral("A.002")}));
}

void TestZipExtraccion::archivoDanado_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("conAnterior");   // an older file stands at the member's name
    QTest::newRow("no es zip") << "texto" << true;
    QTest::newRow("suma de control") << "crc" << true;
    QTest::newRow("suma de control sin archivo anterior") << "crc" << false;
    QTest::newRow("truncado") << "truncado" << true;
    QTest::newRow("ausente") << "ausente" << true;
    QTest::newRow("sin carpeta de destino") << "carpeta" << true;
}

void TestZipExtraccion::archivoDanado()
{
    QFETCH(QString, caso);
    QFETCH(bool, conAnterior);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
    QString destino = dir.filePath(QStringLiteral("tmp"));
    // The archive lies beside tmp, not in it, so the final listing of tmp shows only what
    // unpacking left there.
    const QString zip = dir.filePath(QStringLiteral("P.zip"));
    const QByteArray datos(1000, 'd');
    QVERIFY(crearZip(zip, {{"A.001", datos}}));
    QFile f(zip);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    if (caso == QLatin1String("texto")) {
        bytes = "ruc|nombre|\r\n";
    } else if (caso == QLatin1String("crc")) {
        const int i = bytes.indexOf(datos);
        // The search works only while the member is stored uncompressed. A match at 0 is
        // impossible because a local header precedes the data, and -1 means the bytes were not
        // found as they are.
        QVERIFY(i > 0);
        // One byte changes and the length does not, so the archive structure stays valid and only
        // the checksum disagrees. That can be known only once the whole member has been read.
        bytes[i + 500] = 'X';
    } else if (caso == QLatin1String("truncado")) {
        // The central directory of a zip is at its end, so cutting off the second half loses it.
        bytes.truncate(bytes.size() / 2);
    } else if (caso == QLatin1String("ausente")) {
        // QFile::remove closes the file first, so the isOpen test below is false and the archive
        // is not written again.
        QVERIFY(f.remove());
    } else {
        // The archive stays intact here, leaving the missing folder as the only cause of failure.
        destino = dir.filePath(QStringLiteral("no_existe"));
    }
    if (f.isOpen()) {
        // Emptied first because the new bytes can be shorter than the old ones, whose tail would
        // otherwise remain.
        f.resize(0);
        f.write(bytes);
        f.close();
    }
    // An older file of the same name survives a failed unpacking; without one, the
    // damaged member leaves nothing.
    if (conAnterior) {
        QFile viejo(dir.filePath(QStringLiteral("tmp/A.001")));
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
        viejo.close();
    }

    const ResultadoExtraccion r = extraerZip(zip, destino, true);
    QVERIFY(!r.correcto());
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.resultado(), -1);
    // Overwriting was allowed, yet the old content must stay: new data may take the name only
    // after the member has proved good.
    if (conAnterior)
        QCOMPARE(contenido(dir.filePath(QStringLiteral("tmp/A.001"))), QByteArray("viejo"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
             conAnterior ? QStringList{QStringLiteral("A.001")} : QStringList());
}

void TestZipExtraccion::opciones_data()
{
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("solo");
    QTest::addColumn<qint64>("maxMiembro");
    QTest::addColumn<qint64>("maxTotal");
    QTest::addColumn<QStringList>("escritos");
    QTest::addColumn<bool>("excede");
    const QStringList pedidos{"B.001", "B.002"};
    // Names match without regard to case or folder, and the file gets the requested spelling:
    // "b.002" is written as "B.002". A limit of -1 means none.
    QTest::newRow("solo los pedidos, con su grafia") << QStringList{"a/B.001", "otro.txt", "b.002"} << pedidos
                                                     << qint64(-1) << qint64(-1) << pedidos << false;
    // A link member is passed over without making the extraction fail, even when its name was
    // asked for.
    QTest::newRow("enlace no se escribe") << QStringList{"@B.001", "B.002"} << pedidos << qint64(-1) << qint64(-1)
                                          << QStringList{"B.002"} << false;
    // The limit is inclusive: 1000 bytes pass a limit of 1000, while the next row fails the same
    // member at 999. The empty name list lets every member through.
    QTest::newRow("miembro al limite") << QStringList{"B.001"} << QStringList{} << qint64(1000) << qint64(-1)
                                       << QStringList{"B.001"} << false;
    QTest::newRow("miembro grande") << QStringList{"B.001"} << QStringList{} << qint64(999) << qint64(-1)
                                    << QStringList{} << true;
    // The first 1000 bytes fit in 1500 and the second member would bring the total to 2000. The
    // extraction fails, but B.001, already complete, stays.
    QTest::newRow("archivo grande") << QStringList{"B.001", "B.002"} << QStringList{} << qint64(-1) << qint64(1500)
                                    << QStringList{"B.001"} << true;
    // Both members together hold 2000 bytes, but only the requested 1000 count towards the total
    // of 1000.
    QTest::newRow("grande no pedido no cuenta") << QStringList{"otro.txt", "B.001"} << pedidos << qint64(1000)
                                                << qint64(1000) << QStringList{"B.001"} << false;
}

void TestZipExtraccion::opciones()
{
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, solo);
    QFETCH(qint64, maxMiembro);
    QFETCH(qint64, maxTotal);
    QFETCH(QStringList, escritos);
    QFETCH(bool, excede);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("t")));
    Miembros m;
    // An "@" in a row marks a link member: the mark is dropped from the name and the link text
    // replaces the usual 1000 bytes.
    for (const QString &n : nombres)
        m << (n.startsWith(u'@') ? qMakePair(n.mid(1), QByteArray("->/etc/passwd")) : qMakePair(n, QByteArray(1000, 'x')));
    const QString zip = dir.filePath(QStringLiteral("P.zip"));
    QVERIFY(crearZip(zip, m));
    OpcionesExtraccion o;
    o.soloNombres = solo;
    o.maxMiembro = maxMiembro;
    o.maxTotal = maxTotal;
    const ResultadoExtraccion r = extraerZip(zip, dir.filePath(QStringLiteral("t")), o);
    QCOMPARE(r.excedeLimite, excede);
    // Passing a limit is the only failure expected in these rows; all the others must succeed.
    QCOMPARE(r.correcto(), !excede);
    // QDir sorts by name by default, so the rows list their expected files in that order.
    const QStringList hay = QDir(dir.filePath(QStringLiteral("t"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(hay, escritos);
    for (const QString &n : hay)
        QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("t/") + n)).isSymLink());
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestZipExtraccion)
#include "test_zip_extraccion.moc"
