// Dead keys and Compose sequences as a user types them on X: the program runs on a private
// X display (Xvfb) with a layout that has dead keys and a Compose key, and the keys come from
// the X server through Qt's keyboard handling and its compose input method. The letters they
// make meet each box's key rules as plain keys do, and what is saved is what the box shows.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/pantalla_virtual.h"
#include "tests/apoyo/teclado_x.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using plataforma::Mensajes;
using prueba::hijo;

namespace {

const QString kRuc = QStringLiteral("10012345678");
const char *const kEnPantalla = "VZ_PRUEBA_EN_PANTALLA_X";

QString guardado(const QString &casilla)
{
    return comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = ?"), {casilla})
        .toString();
}

} // namespace

class TestTeclasMuertas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void letrasCompuestas_data();
    void letrasCompuestas();

private:
    std::unique_ptr<prueba::TecladoX> teclado_;
    QTemporaryDir dir_;
};

void TestTeclasMuertas::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No X display (Xvfb is not available)");
    teclado_ = std::make_unique<prueba::TecladoX>();
    QVERIFY(teclado_->listo());
    Mensajes::modoPrueba();
    ventanas::preparaAplicacion(*qApp);
}

void TestTeclasMuertas::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
    formulario::estado() = formulario::EstadoPrograma();
    prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '%1', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA')").arg(kRuc));
    Mensajes::limpiar();
}

void TestTeclasMuertas::cleanup()
{
    comun::estado().goBaseDatos.reset();
    QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
}

void TestTeclasMuertas::letrasCompuestas_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<QString>("casilla");   // where it is saved
    QTest::newRow("importe") << "TxtValor_116" << "1 2 dead_acute e dead_tilde n Multi_key o c" << "12" << "116";
    QTest::newRow("telefono") << "TxtTelefono" << "4 4 4 5 5 5 5 dead_acute a" << "4445555" << "028";
    QTest::newRow("correo con espacio duro")
        << "TxtMail" << "a n a at m a i l period c o m Multi_key space space" << "ana@mail.com" << "580";
    QTest::newRow("correo con letra acentuada") << "TxtMail" << "j o s dead_acute e" << "josé" << "580";
}

void TestTeclasMuertas::letrasCompuestas()
{
    QFETCH(QString, caja);
    QFETCH(QString, teclas);
    QFETCH(QString, queda);
    QFETCH(QString, casilla);
    Frm0941 v;
    v.show();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    prueba::eligePrimero(hijo<QComboBox>(&v, QStringLiteral("CmbRuc")));
    for (const char *c : {"optPor_1", "optSom_0", "OptRectifica_0"}) {
        QWidget *b = hijo(&v, QString::fromLatin1(c));
        prueba::alFrente(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    auto *c = hijo<QLineEdit>(&v, caja);
    prueba::alFrente(c);
    QTest::mouseClick(c, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), c);
    QVERIFY(teclado_->pulsa(teclas));
    QCOMPARE(c->text(), queda);
    QTest::mouseClick(hijo<QPushButton>(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY(!Mensajes::mostrados().isEmpty());
    QVERIFY2(Mensajes::mostrados().last().texto.startsWith(QStringLiteral("La información del formulario fue grabada")),
             qPrintable(prueba::textosMostrados().join(QLatin1Char('\n'))));
    QCOMPARE(guardado(casilla), queda);
}

// Run by ctest with no display of its own: the test runs again under a private X server,
// with Qt's compose input method and a UTF-8 locale.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet(kEnPantalla)) {
        QCoreApplication app(argc, argv);
        prueba::PantallaVirtual pantalla;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kEnPantalla), QStringLiteral("1"));
        if (pantalla.iniciada()) {
            entorno.insert(QStringLiteral("DISPLAY"), pantalla.nombre());
            entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        }
        entorno.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("compose"));
        entorno.remove(QStringLiteral("QT_IM_MODULES"));
        entorno.remove(QStringLiteral("LC_ALL"));
        entorno.remove(QStringLiteral("LC_CTYPE"));
        entorno.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        QProcess prueba;
        prueba.setProcessEnvironment(entorno);
        prueba.setProcessChannelMode(QProcess::ForwardedChannels);
        prueba.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        if (!prueba.waitForFinished(-1) || prueba.exitStatus() != QProcess::NormalExit)
            return 1;
        return prueba.exitCode();
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestTeclasMuertas prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_teclas_muertas.moc"
