// Unpacking the personalised file: flat, never outside the target folder, overwrite as
// asked, a damaged archive reported and no half-written file left behind.
#include "plataforma/zip_extraccion.h"

#include <QtTest>
#include <zip.h>

using namespace plataforma;

namespace {

using Miembros = QList<QPair<QString, QByteArray>>;

// Writes a zip with these members, stored without compression so that a test can
// damage a member's bytes at a known place.
bool crearZip(const QString &ruta, const Miembros &miembros)
{
    if (miembros.isEmpty()) { // libzip writes no file for an empty archive: the end record alone
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')) == 22;
    }
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (const auto &m : miembros) {
        const QByteArray nombre = m.first.toUtf8();
        zip_source_t *fuente = zip_source_buffer(z, m.second.constData(), m.second.size(), 0);
        zip_int64_t i = -1;
        if (nombre.endsWith('/'))
            i = zip_dir_add(z, nombre.constData(), ZIP_FL_ENC_UTF_8);
        else if (fuente)
            i = zip_file_add(z, nombre.constData(), fuente, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(fuente);
            zip_discard(z);
            return false;
        }
        if (!nombre.endsWith('/'))
            zip_set_file_compression(z, i, ZIP_CM_STORE, 0);
        else
            zip_source_free(fuente);
    }
    return zip_close(z) == 0;
}

QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

} // namespace

class TestZipExtraccion : public QObject {
    Q_OBJECT
private slots:
    void soloNombresPlanos_data();
    void soloNombresPlanos();
    void sobrescribir_data();
    void sobrescribir();
    void archivoDanado_data();
    void archivoDanado();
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
    QTest::newRow("solo puntos") << QStringList{"..", "sub/..", "sub/.", "A.001"} << QStringList{"A.001"} << 3;
    QTest::newRow("subcarpeta") << QStringList{"sub/", "sub/A.001", "A.002"} << QStringList{"A.001", "A.002"} << 1;
    QTest::newRow("ruta windows") << QStringList{"sub\\A.001", "C:\\A.002"} << QStringList{"A.001", "A.002"} << 0;
    QTest::newRow("mismo nombre en dos carpetas") << QStringList{"a/A.003", "b/A.003"} << QStringList{"A.003"} << 0;
    QTest::newRow("vacio") << QStringList{} << QStringList{} << 0;
}

void TestZipExtraccion::soloNombresPlanos()
{
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, escritos);
    QFETCH(int, omitidos);
    QTemporaryDir raiz;
    QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("destino/x")));
    const QString destino = raiz.filePath(QStringLiteral("destino/x"));
    Miembros m;
    for (const QString &n : nombres)
        m << qMakePair(n, ("contenido de " + n).toUtf8());
    const QString zip = raiz.filePath(QStringLiteral("P.zip"));
    QVERIFY(crearZip(zip, m));

    const ResultadoExtraccion r = extraerZip(zip, destino, true);
    QVERIFY2(r.correcto(), qPrintable(r.error));
    QCOMPARE(r.extraidos + r.omitidos, nombres.size());
    QCOMPARE(r.omitidos, omitidos);
    QCOMPARE(r.resultado(), r.extraidos);
    // Each written file holds the last member of its plain name.
    QMap<QString, QByteArray> ultimo;
    for (const QString &n : nombres)
        ultimo[n.mid(std::max(n.lastIndexOf('/'), n.lastIndexOf('\\')) + 1)] = ("contenido de " + n).toUtf8();
    for (const QString &n : escritos)
        QCOMPARE(contenido(QDir(destino).filePath(n)), ultimo.value(n));
    // Nothing else anywhere under the temporary root: only the zip and the written files.
    QStringList todos;
    QDirIterator it(raiz.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        todos << QDir(raiz.path()).relativeFilePath(it.next());
    todos.sort();
    QStringList esperado{QStringLiteral("P.zip")};
    for (const QString &n : escritos)
        esperado << QStringLiteral("destino/x/") + n;
    esperado.sort();
    QCOMPARE(todos, esperado);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil")));
}

void TestZipExtraccion::sobrescribir_data()
{
    QTest::addColumn<bool>("sobrescribir");
    QTest::newRow("reemplaza") << true;
    QTest::newRow("conserva") << false;
}

void TestZipExtraccion::sobrescribir()
{
    QFETCH(bool, sobrescribir);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("P.zip"));
    QVERIFY(crearZip(zip, {{"A.001", "nuevo"}, {"A.002", "otro"}}));
    QFile viejo(dir.filePath(QStringLiteral("A.001")));
    QVERIFY(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();

    const ResultadoExtraccion r = extraerZip(zip, dir.path(), sobrescribir);
    QVERIFY(r.correcto());
    QCOMPARE(r.extraidos, sobrescribir ? 2 : 1);
    QCOMPARE(r.omitidos, sobrescribir ? 0 : 1);
    QCOMPARE(contenido(dir.filePath(QStringLiteral("A.001"))), QByteArray(sobrescribir ? "nuevo" : "viejo"));
    QCOMPARE(contenido(dir.filePath(QStringLiteral("A.002"))), QByteArray("otro"));
}

void TestZipExtraccion::archivoDanado_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("no es zip") << "texto";
    QTest::newRow("suma de control") << "crc";
    QTest::newRow("truncado") << "truncado";
    QTest::newRow("ausente") << "ausente";
    QTest::newRow("sin carpeta de destino") << "carpeta";
}

void TestZipExtraccion::archivoDanado()
{
    QFETCH(QString, caso);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
    QString destino = dir.filePath(QStringLiteral("tmp"));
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
        QVERIFY(i > 0);
        bytes[i + 500] = 'X';
    } else if (caso == QLatin1String("truncado")) {
        bytes.truncate(bytes.size() / 2);
    } else if (caso == QLatin1String("ausente")) {
        QVERIFY(f.remove());
    } else {
        destino = dir.filePath(QStringLiteral("no_existe"));
    }
    if (f.isOpen()) {
        f.resize(0);
        f.write(bytes);
        f.close();
    }
    // An older file of the same name survives a failed unpacking.
    QFile viejo(dir.filePath(QStringLiteral("tmp/A.001")));
    QVERIFY(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();

    const ResultadoExtraccion r = extraerZip(zip, destino, true);
    QVERIFY(!r.correcto());
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.resultado(), -1);
    QCOMPARE(contenido(dir.filePath(QStringLiteral("tmp/A.001"))), QByteArray("viejo"));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("A.001")});
}

QTEST_GUILESS_MAIN(TestZipExtraccion)
#include "test_zip_extraccion.moc"
