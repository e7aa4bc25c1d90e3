// The profile functions and the reading of VZ000.INI into the configuration, then the
// opening of the database through the workgroup file.
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "plataforma/ini.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace plataforma;

// Each test row writes a small INI into a temporary folder, calls the profile functions or the
// configuration code on it, and compares the returned values, the shared state or the raw file
// with what the row expects. WINDIR points at that folder, so a bare file name leads the code
// under test to the file written here. Qt Test runs init before and cleanup after each row,
// because comun::estado(), the working directory and the recorded messages are global to the
// process. The database tests must read the configuration first, since the opening relies on the
// paths it leaves in the shared state.
class TestIni : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix and
    // runs the latter once per row.
    void leePerfil_data();
    void leePerfil();
    void escribeConservaElResto_data();
    void escribeConservaElResto();
    void archivoIlegibleNoSeReescribe();
    void marcaDeOrden_data();
    void marcaDeOrden();
    void saltoDeLineaRechazado_data();
    void saltoDeLineaRechazado();
    void escritoresSimultaneosConservanSusClaves();
    void reescrituraConservaDuenoModoYEnlaces();
    void leeConfiguracion_data();
    void leeConfiguracion();
    void abreBaseDatos_data();
    void abreBaseDatos();
    void mensajeErrorConexion_data();
    void mensajeErrorConexion();

private:
    // Writes VZ000.INI (CR LF lines, "@" standing for the temporary folder).
    void escribeIni(const QString &contenido);
    // Decodes one character per byte, so a comparison also sees CR LF. A file that cannot be
    // opened gives a marker text, which keeps it apart from an empty file.
    QString leeIni() const;

    QTemporaryDir windows_;
    // Kept for the whole run and not emptied between rows: whatever a row creates here, such as
    // the folder X, is still there for the next one.
    QTemporaryDir datos_;
    QString carpetaOriginal_;
};

void TestIni::init()
{
    QVERIFY(windows_.isValid() && datos_.isValid());
    qputenv("WINDIR", windows_.path().toLocal8Bit());
    // windows_ outlives the row, so without this removal the "sin archivo" rows would find the INI
    // of the row before.
    QFile::remove(windows_.filePath(comun::kArchivoIni));
    // Saved because a successful LeeConfiguracion makes the system folder the working directory;
    // cleanup goes back to this one.
    carpetaOriginal_ = QDir::currentPath();
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    comun::estado().goBaseDatos.reset();
}

void TestIni::cleanup()
{
    QDir::setCurrent(carpetaOriginal_);
    comun::estado().goBaseDatos.reset();
}

void TestIni::escribeIni(const QString &contenido)
{
    QFile f(windows_.filePath(comun::kArchivoIni));
    // A failure here leaves only this helper: the test is marked as failed, but its caller goes
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QString texto = contenido;
    texto.replace(QLatin1Char('@'), datos_.path());
    // Contents must use a bare LF; a CR LF passed in would become CR CR LF.
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Only Latin-1 characters can be written this way. The ñ is byte F1 in both Latin-1 and
    // cp1252, which is what the "cp1252" row relies on.
    f.write(texto.toLatin1());
}

QString TestIni::leeIni() const
{
    QFile f(windows_.filePath(comun::kArchivoIni));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<sin archivo>");
    return QString::fromLatin1(f.readAll());
}

void TestIni::leePerfil_data()
{
    QTest::addColumn<QString>("contenido");
    QTest::addColumn<QString>("seccion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("esperado");
    // One text holds a trap per row: SysPath only in an earlier section, DBPath only in a later
    // one, a commented-out key, blanks around both key and value, a quoted value and a key with
    // nothing after the equals sign.
    const QString ini = QStringLiteral("; comentario\n[Otra]\nSysPath=otra\n[Options]\n;SysUser=comentado\n"
                                       "  sysuser  =  ANA  \nDBName=\"DATOS.MDB\"\nVacia=\n[Mas]\nDBPath=mas\n");
    QTest::newRow("mayusculas indistintas") << ini << "OPTIONS" << "SYSUSER" << "ANA";
    QTest::newRow("otra seccion no cuenta") << ini << "Options" << "SysPath" << "<def>";
    QTest::newRow("seccion posterior no cuenta") << ini << "Options" << "DBPath" << "<def>";
    QTest::newRow("comentario no es clave") << ini << "Options" << ";SysUser" << "<def>";
    QTest::newRow("entre comillas") << ini << "Options" << "DBName" << "DATOS.MDB";
    // A key that is present but empty yields the empty text; the default is for a missing key.
    QTest::newRow("valor vacio") << ini << "Options" << "Vacia" << "";
    // A null QString, unlike an empty one, tells the test to write no file at all.
    QTest::newRow("sin archivo") << QString() << "Options" << "SysUser" << "<def>";
    // Of 300 characters only the first 254 come back.
    QTest::newRow("cortado a 254") << "[Options]\nSysPath=" + QString(300, u'x') << "Options" << "SysPath"
                                   << QString(254, u'x');
    QTest::newRow("cp1252") << QStringLiteral("[Options]\nSysUser=Peña\n") << "Options" << "SysUser" << "Peña";
}

void TestIni::leePerfil()
{
    QFETCH(QString, contenido);
    QFETCH(QString, seccion);
    QFETCH(QString, clave);
    QFETCH(QString, esperado);
    if (!contenido.isNull())
        escribeIni(contenido);
    // The namespace is needed: inside the class, a plain leePerfil would name the test slot, which
    // takes no arguments.
    QCOMPARE(plataforma::leePerfil(comun::kArchivoIni, seccion, clave, QStringLiteral("<def>")), esperado);
}

void TestIni::escribeConservaElResto_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("despues");
    // The new line goes after the last key of its section and before the blank line that separates
    // the next one. The SystemDB of [Otra] must stay as it is, since the same key in another
    // section is no match.
    QTest::newRow("clave nueva al final de su seccion")
        << "; instalado\n[Options]\nSysPath=@/\n; nota\nSysUser=ANA\n\n[Otra]\nSystemDB=queda\n"
        << "; instalado\n[Options]\nSysPath=@/\n; nota\nSysUser=ANA\nSystemDB=@/VZ000.MDW\n\n[Otra]\nSystemDB=queda\n";
    // Section and key are matched without regard to case. The header keeps its old spelling, while
    // the key's line is replaced in place and takes the caller's spelling.
    QTest::newRow("clave existente en su sitio")
        << "[OPTIONS]\nsystemdb=C:\\VIEJO.MDW\nSysPath=@/\n"
        << "[OPTIONS]\nSystemDB=@/VZ000.MDW\nSysPath=@/\n";
    QTest::newRow("seccion ausente") << "[Otra]\nX=1\n" << "[Otra]\nX=1\n[Options]\nSystemDB=@/VZ000.MDW\n";
    QTest::newRow("sin archivo") << QString() << "[Options]\nSystemDB=@/VZ000.MDW\n";
}

void TestIni::escribeConservaElResto()
{
    QFETCH(QString, antes);
    QFETCH(QString, despues);
    if (!antes.isNull())
        escribeIni(antes);
    QVERIFY(plataforma::escribePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("SystemDB"),
                                      datos_.path() + QStringLiteral("/VZ000.MDW")));
    // The expected text gets the same two replacements that escribeIni makes, because leeIni
    // returns the file as it is on disk.
    despues.replace(QLatin1Char('@'), datos_.path());
    despues.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QCOMPARE(leeIni(), despues);
}

void TestIni::archivoIlegibleNoSeReescribe()
{
    escribeIni(QStringLiteral("[Options]\nSysPath=@/\n"));
    QFile f(windows_.filePath(comun::kArchivoIni));
    // The owner may still write but not read, so a writer that took the unreadable file for an
    // empty one could replace it and lose SysPath.
    QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
    // A privileged user reads the file whatever its mode, and then the case cannot be set up.
    if (f.open(QIODevice::ReadOnly))
        QSKIP("the file stays readable for this user");
    QVERIFY(!plataforma::escribePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("SystemDB"), "x"));
    // Reading has to be allowed again before the old key can be checked.
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(plataforma::leePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("SysPath")), datos_.path() + "/");
}

void TestIni::marcaDeOrden_data()
{
    QTest::addColumn<QByteArray>("marca");
    QTest::addColumn<QString>("codificacion");
    QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF") << "UTF-8";
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") << "UTF-16LE";
    QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF") << "UTF-16BE";
}

void TestIni::marcaDeOrden()
{
    // The first section is found behind the mark, and a write keeps the mark, the
    // encoding and the one section.
    QFETCH(QByteArray, marca);
    QFETCH(QString, codificacion);
    // QStringEncoder writes no byte order mark by default, so it is put in front by hand. A new
    // encoder per call carries no state over.
    auto codifica = [&](const QString &t) {
        QStringEncoder e(qPrintable(codificacion));
        return marca + QByteArray(e(t));
    };
    QFile f(windows_.filePath(comun::kArchivoIni));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(codifica(QStringLiteral("[Options]\r\nSysUser=Peña\r\n")));
    // Closing flushes the text to disk before the profile functions open the file by its name.
    f.close();
    QCOMPARE(plataforma::leePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("SysUser")),
             QStringLiteral("Peña"));
    // The euro sign differs in all three encodings (E2 82 AC, AC 20 and 20 AC), so the comparison
    // of bytes below fails if the new line is written in the wrong one.
    QVERIFY(plataforma::escribePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("SystemDB"), "€/VZ000.MDW"));
    QCOMPARE(prueba::leeBytes(f.fileName()),
             codifica(QStringLiteral("[Options]\r\nSysUser=Peña\r\nSystemDB=€/VZ000.MDW\r\n")));
}

void TestIni::saltoDeLineaRechazado_data()
{
    QTest::addColumn<QString>("seccion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    // Written as given, this value would end its own line and add a second SysPath entry to the
    // section.
    QTest::newRow("CR LF en el valor") << "Options" << "SystemDB" << "x\r\nSysPath=/otra/";
    QTest::newRow("LF en el valor") << "Options" << "SystemDB" << "x\n[Otra]";
    QTest::newRow("CR en el valor") << "Options" << "SystemDB" << "x\rDBPath=/";
    QTest::newRow("LF en la clave") << "Options" << "SysPath=/otra/\nSystemDB" << "x";
    // Between brackets this name would come out as two headers, [Otra] and [Options], and the key
    // would land in the second.
    QTest::newRow("LF en la seccion") << "Otra]\n[Options" << "SysPath" << "/otra/";
}

void TestIni::saltoDeLineaRechazado()
{
    QFETCH(QString, seccion);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    escribeIni(QStringLiteral("[Options]\nSysPath=@/\n"));
    const QString antes = leeIni();
    QVERIFY(!plataforma::escribePerfil(comun::kArchivoIni, seccion, clave, valor));
    QCOMPARE(leeIni(), antes);
}

void TestIni::escritoresSimultaneosConservanSusClaves()
{
    escribeIni(QStringLiteral("[Options]\nSysPath=@/\n"));
    constexpr int kEscritores = 50;
    std::vector<std::thread> hilos;
    // The threads only count their failures; the check itself is made on the test's own thread.
    std::atomic<int> fallos{0};
    for (int i = 0; i < kEscritores; ++i)
        hilos.emplace_back([i, &fallos] {
            if (!plataforma::escribePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("K%1").arg(i),
                                           QString::number(i)))
                ++fallos;
        });
    // All threads are joined before the first check: a failing QCOMPARE returns at once, and
    // destroying a thread that is still joinable ends the process.
    for (auto &h : hilos)
        h.join();
    QCOMPARE(fallos.load(), 0);
    // A writer that read the file before another had finished and then wrote it back would drop
    // the other's key, so K0 to K49 must all be there.
    for (int i = 0; i < kEscritores; ++i)
        QCOMPARE(plataforma::leePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("K%1").arg(i)),
                 QString::number(i));
    QCOMPARE(leeIni().count(QStringLiteral("[Options]")), 1);
    QCOMPARE(plataforma::leePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("SysPath")), datos_.path() + "/");
}

void TestIni::reescrituraConservaDuenoModoYEnlaces()
{
    escribeIni(QStringLiteral("[Options]\nSysPath=@/\n"));
    const QByteArray ruta = QFile::encodeName(windows_.filePath(comun::kArchivoIni));
    const QByteArray enlace = QFile::encodeName(datos_.filePath(QStringLiteral("enlazado.ini")));
    QCOMPARE(::chmod(ruta.constData(), 0640), 0);
    // A second name for the same file. Hard links need both folders on one file system; both are
    // created under the system's temporary folder.
    QCOMPARE(::link(ruta.constData(), enlace.constData()), 0);
    struct stat antes {}, despues {};
    QCOMPARE(::stat(ruta.constData(), &antes), 0);
    QVERIFY(plataforma::escribePerfil(comun::kArchivoIni, comun::kSeccion, QStringLiteral("SystemDB"), "x"));
    QCOMPARE(::stat(ruta.constData(), &despues), 0);
    // The same inode shows that the file was rewritten in place. Replacing it by renaming a new
    // file over it would leave the linked name with the old content.
    QCOMPARE(despues.st_ino, antes.st_ino);
    QCOMPARE(despues.st_mode, antes.st_mode);
    QCOMPARE(despues.st_uid, antes.st_uid);
    QCOMPARE(despues.st_gid, antes.st_gid);
    QCOMPARE(despues.st_nlink, nlink_t(2));
    QCOMPARE(prueba::leeBytes(QFile::decodeName(enlace)), prueba::leeBytes(QFile::decodeName(ruta)));
    QVERIFY(prueba::leeBytes(QFile::decodeName(enlace)).endsWith("SystemDB=x\r\n"));
}

void TestIni::leeConfiguracion_data()
{
    QTest::addColumn<QString>("contenido");
    QTest::addColumn<bool>("carpetaValida");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("bd");
    QTest::addColumn<QString>("rpt");
    QTest::addColumn<QString>("usuario");
    QTest::newRow("blancos a cada lado")
        << "[Options]\nSysPath=  @/X/  \nDBPath= @/B/ \nDBName= DATOS.MDB \nSysUser= ANA \n" << true << "@/X/"
        << "@/B/DATOS.MDB" << "@/X/RPT" << "ANA";
    // Paths are joined as plain text with no separator added: "@/X" and "RPT" give "@/XRPT".
    QTest::newRow("sin barra final se juntan")
        << "[Options]\nSysPath=@/X\nDBPath=@/B/\nDBName=DATOS.MDB\n" << true << "@/X" << "@/B/DATOS.MDB" << "@/XRPT"
        << "";
    QTest::newRow("sin DBName") << "[Options]\nSysPath=@/X/\nDBPath=@/B/\n" << true << "@/X/" << "@/B/" << "@/X/RPT"
                                << "";
    QTest::newRow("claves en mayusculas")
        << "[options]\nSYSPATH=@/X/\ndbpath=@/B/\nDbName=D.MDB\nSYSUSER=LUIS\n" << true << "@/X/" << "@/B/D.MDB"
        << "@/X/RPT" << "LUIS";
    QTest::newRow("carpeta inexistente") << "[Options]\nSysPath=@/NO/\n" << false << "@/NO/" << "" << "@/NO/RPT"
                                         << "";
    QTest::newRow("sin archivo") << QString() << false << "" << "" << "RPT" << "";
}

void TestIni::leeConfiguracion()
{
    QFETCH(QString, contenido);
    QFETCH(bool, carpetaValida);
    QFETCH(QString, sistema);
    QFETCH(QString, bd);
    QFETCH(QString, rpt);
    QFETCH(QString, usuario);
    QVERIFY(QDir(datos_.path()).mkpath(QStringLiteral("X")));
    if (!contenido.isNull())
        escribeIni(contenido);
    // A leftover user, to show that an INI without SysUser clears the field instead of keeping the
    // earlier value.
    comun::estado().gsUsuario = QStringLiteral("anterior");
    const auto conCarpeta = [this](QString t) { return t.replace(QLatin1Char('@'), datos_.path()); };

    QCOMPARE(comun::LeeConfiguracion(), carpetaValida);
    QCOMPARE(comun::estado().gsRutaSistema, conCarpeta(sistema));
    QCOMPARE(comun::estado().gsRutaBD, conCarpeta(bd));
    QCOMPARE(comun::estado().gsRutaRpt, conCarpeta(rpt));
    QCOMPARE(comun::estado().gsRutaTmp, comun::estado().gsRutaSistema + QStringLiteral("TMP"));
    QCOMPARE(comun::estado().gsUsuario, usuario);
    // Canonical paths are compared because a trailing slash or a symbolic link in the temporary
    // path would make equal folders differ as text.
    if (carpetaValida)
        QCOMPARE(QDir::current().canonicalPath(), QDir(comun::estado().gsRutaSistema).canonicalPath());
}

void TestIni::abreBaseDatos_data()
{
    QTest::addColumn<bool>("conGrupo");
    QTest::addColumn<QString>("dbName");
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("abre") << true << "DATOS.DB" << true << "";
    QTest::newRow("sin grupo de trabajo") << false << "DATOS.DB" << false
                                          << "No se puede iniciar la aplicación. Falta el archivo de información "
                                             "del grupo de trabajo: @/X/VZ000.MDW\n 3028";
    QTest::newRow("base inexistente") << true << "NOHAY.DB" << false
                                      << "No se encuentra el archivo '@/NOHAY.DB'.\n 3024";
    // With no DBName the database path is just the folder "@/", and the failure is reported with
    // the same text as a locked database.
    QTest::newRow("sin DBName es una carpeta") << true << "" << false << " 3051- Base esta bloqueda";
    // "*" names the database that another user keeps locked all the while.
    QTest::newRow("bloqueada por otro usuario") << true << "*DATOS.DB" << false << " 3051- Base esta bloqueda";
}

void TestIni::abreBaseDatos()
{
    QFETCH(bool, conGrupo);
    QFETCH(QString, dbName);
    QFETCH(bool, abre);
    QFETCH(QString, mensaje);
    QVERIFY(QDir(datos_.path()).mkpath(QStringLiteral("X")));
    prueba::crearBase(datos_);
    std::unique_ptr<BaseDatos> otroUsuario;
    // The wait is shared by all connections, so the value found here is put back after the
    // opening.
    const int espera = BaseDatos::esperaBloqueo();
    if (dbName.startsWith(QLatin1Char('*'))) {
        dbName = dbName.mid(1);
        otroUsuario = BaseDatos::abrir(datos_.filePath(dbName));
        // The transaction is never ended here, so the lock lasts as long as otroUsuario, past the
        // attempt to open.
        otroUsuario->ejecutar(QStringLiteral("BEGIN EXCLUSIVE"));
        BaseDatos::fijaEsperaBloqueo(200);
    }
    const QString grupo = datos_.filePath(QStringLiteral("X/VZ000.MDW"));
    // An earlier row may have left the workgroup file in datos_, which would spoil the row that
    // needs it missing.
    QFile::remove(grupo);
    if (conGrupo) {
        QFile f(grupo);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // SystemDB starts with an outdated value, so that its rewriting can be seen below.
    escribeIni(QStringLiteral("[Options]\nSysPath=@/X/\nDBPath=@/\nDBName=%1\nSystemDB=viejo\n").arg(dbName));
    QVERIFY(comun::LeeConfiguracion());

    QCOMPARE(comun::AbreBaseDatos(), abre);
    BaseDatos::fijaEsperaBloqueo(espera);
    QCOMPARE(bool(comun::estado().goBaseDatos), abre);
    // SystemDB is rewritten at every start, whether the database opens or not.
    QCOMPARE(plataforma::leePerfil(comun::kArchivoIni, QStringLiteral("Options"), QStringLiteral("SystemDB")), grupo);
    if (abre) {
        QVERIFY(Mensajes::mostrados().isEmpty());
        // The main program's connection holds working tables of its own: a row that another
        // connection writes into the file's working table does not reach it.
        auto otro = BaseDatos::abrir(datos_.filePath(dbName));
        otro->ejecutar(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122', '0001', '1')"));
        QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(*) FROM TMP_F0863FEXT")).toInt(), 0);
        return;
    }
    QCOMPARE(Mensajes::mostrados().size(), 1);
    const MensajeMostrado &m = Mensajes::mostrados().first();
    QCOMPARE(m.texto, mensaje.replace(QLatin1Char('@'), datos_.path()));
    QCOMPARE(m.titulo, QStringLiteral("Error de Conección"));
    QCOMPARE(m.icono, Icono::Ninguno);
    QCOMPARE(m.botones, Botones::Aceptar);
}

void TestIni::mensajeErrorConexion_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // For 3051 the engine's own text is dropped in favour of a fixed one; other numbers keep their
    // text, followed by a line break, a blank and the number.
    QTest::newRow("bloqueada") << 3051 << "lo que sea" << " 3051- Base esta bloqueda";
    QTest::newRow("otro") << 3024 << "No se encuentra" << "No se encuentra\n 3024";
}

void TestIni::mensajeErrorConexion()
{
    QFETCH(int, numero);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(comun::mensajeErrorConexion(ErrorMotor(numero, texto)), esperado);
}

// Builds a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestIni)
#include "test_ini.moc"
