// The display check that VZ794, the message-box helper and the launcher's stand-in make
// before the toolkit connects: on an X server that has no other client (a bare Xvfb, which
// resets itself when its last client leaves), the toolkit still comes up after it. The
// server here ends instead of resetting, so that a check that left it alone shows at once.
#include "plataforma/gui/pantalla.h"
#include "tests/apoyo/pantalla_virtual.h"

#include <QGuiApplication>
#include <QtTest>

#include <cstring>

namespace {

const char *const kArranca = "--arranca";

// Helper mode of this executable: the check, then the toolkit on the display it found, as the
// programs start. Exit 0 once the toolkit is up, 2 when the check found no display; the
// toolkit ends the process itself when it cannot connect.
int arranca(int argc, char *argv[])
{
    if (!plataforma::pantallaDisponible())
        return 2;
    QGuiApplication app(argc, argv);
    return 0;
}

} // namespace

class TestPantalla : public QObject {
    Q_OBJECT
private slots:
    void primerClienteDeUnaPantallaSola();
};

void TestPantalla::primerClienteDeUnaPantallaSola()
{
    prueba::PantallaVirtual pantalla({QStringLiteral("-terminate")});
    if (!pantalla.iniciada())
        QSKIP("Xvfb is not available");
    QProcess programa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), pantalla.nombre());
    entorno.remove(QStringLiteral("QT_QPA_PLATFORM"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    programa.setProcessEnvironment(entorno);
    programa.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kArranca)});
    QVERIFY(programa.waitForFinished(60000));
    QVERIFY2(programa.exitStatus() == QProcess::NormalExit && programa.exitCode() == 0,
             programa.readAllStandardError().constData());
}

int main(int argc, char *argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], kArranca) == 0)
        return arranca(argc, argv);
    QCoreApplication app(argc, argv);
    TestPantalla prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_pantalla.moc"
