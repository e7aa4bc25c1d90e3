// One running instance per program: a second process is refused while the first holds
// the lock and can name the holder's process, and a killed holder leaves nothing behind
// that blocks the next start.
#include "plataforma/instancia_unica.h"

#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace plataforma;

namespace {

const char *const kRetener = "--retener-bloqueo";

// Helper mode of this executable: tries the lock, prints A (acquired), O (another
// instance) or S (no lock), and when acquired keeps it until stdin closes or it is killed.
int retenerBloqueo(const char *programa)
{
    InstanciaUnica instancia(QString::fromLocal8Bit(programa));
    const auto r = instancia.adquirir();
    std::putchar(r == InstanciaUnica::Resultado::Adquirida ? 'A'
                 : r == InstanciaUnica::Resultado::OtraEnEjecucion ? 'O' : 'S');
    std::putchar('\n');
    std::fflush(stdout);
    if (r == InstanciaUnica::Resultado::Adquirida)
        while (std::getchar() != EOF) {
        }
    return 0;
}

} // namespace

class TestInstanciaUnica : public QObject {
    Q_OBJECT
private slots:
    void init();
    void otroProcesoRechazadoHastaLiberar();
    void titularMatadoNoBloquea();
    void programasDistintosNoSeBloquean();

private:
    // Starts the helper for `programa` and returns its one-letter answer.
    char iniciarAyudante(QProcess &p, const QString &programa);
    QTemporaryDir runtime_;
    QString programa_ = QStringLiteral("prueba_vz794");
};

void TestInstanciaUnica::init()
{
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
}

char TestInstanciaUnica::iniciarAyudante(QProcess &p, const QString &programa)
{
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kRetener), programa});
    if (!p.waitForStarted() || !p.waitForReadyRead(30000))
        return '?';
    const QByteArray linea = p.readLine().trimmed();
    return linea.isEmpty() ? '?' : linea.at(0);
}

void TestInstanciaUnica::otroProcesoRechazadoHastaLiberar()
{
    InstanciaUnica yo(programa_);
    QCOMPARE(yo.adquirir(), InstanciaUnica::Resultado::Adquirida);
    QCOMPARE(yo.adquirir(), InstanciaUnica::Resultado::Adquirida);
    QVERIFY(yo.rutaBloqueo().startsWith(runtime_.path()));
    {
        QProcess otro;
        QCOMPARE(iniciarAyudante(otro, programa_), 'O');
        QVERIFY(otro.waitForFinished());
    }
    // The refused process wrote nothing over the holder's number.
    QCOMPARE(InstanciaUnica(programa_).procesoTitular(), QCoreApplication::applicationPid());
    yo.liberar();
    QProcess otro;
    QCOMPARE(iniciarAyudante(otro, programa_), 'A');
    QCOMPARE(InstanciaUnica(programa_).procesoTitular(), otro.processId());
    otro.closeWriteChannel();
    QVERIFY(otro.waitForFinished());
}

void TestInstanciaUnica::titularMatadoNoBloquea()
{
    QProcess titular;
    QCOMPARE(iniciarAyudante(titular, programa_), 'A');
    InstanciaUnica yo(programa_);
    QCOMPARE(yo.adquirir(), InstanciaUnica::Resultado::OtraEnEjecucion);
    QCOMPARE(yo.procesoTitular(), titular.processId());
    ::kill(static_cast<pid_t>(titular.processId()), SIGKILL);
    QVERIFY(titular.waitForFinished());
    QCOMPARE(titular.exitStatus(), QProcess::CrashExit);
    QCOMPARE(yo.adquirir(), InstanciaUnica::Resultado::Adquirida);
}

void TestInstanciaUnica::programasDistintosNoSeBloquean()
{
    InstanciaUnica a(programa_);
    InstanciaUnica b(QStringLiteral("prueba_plenor"));
    QCOMPARE(a.adquirir(), InstanciaUnica::Resultado::Adquirida);
    QCOMPARE(b.adquirir(), InstanciaUnica::Resultado::Adquirida);
    QVERIFY(a.rutaBloqueo() != b.rutaBloqueo());
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], kRetener) == 0)
        return retenerBloqueo(argv[2]);
    QCoreApplication app(argc, argv);
    TestInstanciaUnica prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_instancia_unica.moc"
