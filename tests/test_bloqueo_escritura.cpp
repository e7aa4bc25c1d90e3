// Two users on one database file, one of them writing. While the other connection holds the
// file's write lock, what writes only the program's own working tables (opening a stored
// declaration, an edit in an assistant, an import) goes on at once; a save waits for the
// lock as long as the lock wait and then reports it. A save's notices wait for OK with no
// lock held, so another user's save goes through meanwhile.
#include "common/conexion.h"
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/persistencia/apertura.h"
#include "formulario/logica/persistencia/grabacion.h"
#include "formulario/logica/validacion/valida_todo.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/importacion/frmsombra.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"
#include "tests/apoyo/zip_prueba.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

using plataforma::Mensajes;
using plataforma::Respuesta;

namespace {

const QString kX = QStringLiteral("10012345678");   // stored, opened by the first user
const QString kY = QStringLiteral("20100066603");   // the other user's declaration
// Lock wait of the connections, ms: far beyond what opening a window takes on a loaded
// machine, so that work which never waits for the lock always ends well before it.
constexpr int kEspera = 2000;

QStringList textosMostrados()
{
    QStringList t;
    for (const plataforma::MensajeMostrado &m : Mensajes::mostrados())
        t << m.texto;
    return t;
}

std::unique_ptr<plataforma::BaseDatos> abrePrograma(const QString &ruta)
{
    auto base = plataforma::BaseDatos::abrir(ruta);
    comun::PreparaConexionPrincipal(*base);
    return base;
}

// The other user's save of declaration Y, new, on a connection of its own: the engine error
// number it met, 0 when it was stored.
int otroUsuarioGraba(const QString &ruta)
{
    try {
        auto base = abrePrograma(ruta);
        formulario::ModeloDeclaracion modelo;
        formulario::persistencia::CamposEnMemoria campos;
        formulario::persistencia::ClaveDeclaracion clave;
        clave.ruc = kY;
        formulario::persistencia::AplicaDeclaracion(modelo, campos,
                                                    formulario::persistencia::AbreDeclaracion(*base, clave, true));
        modelo.escribir(203, QStringLiteral("700"));
        formulario::persistencia::GrabaDeclaracion(*base, clave, modelo, campos, [] { return true; });
        return 0;
    } catch (const plataforma::ErrorMotor &e) {
        return e.numero();
    }
}

QPushButton *boton(Frm0941 &v, int i) { return v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_%1").arg(i)); }

} // namespace

class TestBloqueoEscritura : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void trabajoPropioNoEspera_data();
    void trabajoPropioNoEspera();
    void grabacionEsperaYAvisa();
    void avisosDeLaGrabacionNoRetienenLaBase_data();
    void avisosDeLaGrabacionNoRetienenLaBase();

private:
    // The other user takes the write lock and keeps it until the test ends.
    void otroUsuarioEscribe();

    QTemporaryDir dir_;
    QString ruta_;
    int esperaAnterior_ = 0;
    std::unique_ptr<plataforma::BaseDatos> otro_;
};

void TestBloqueoEscritura::init()
{
    ruta_ = prueba::crearBase(dir_, prueba::kDeclaracionGuardada, true);
    esperaAnterior_ = plataforma::BaseDatos::esperaBloqueo();
    plataforma::BaseDatos::fijaEsperaBloqueo(kEspera);
    comun::estado().goBaseDatos = abrePrograma(ruta_);
    formulario::estado() = formulario::EstadoPrograma{};
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = kX;
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    Mensajes::modoPrueba();
    Mensajes::limpiar();
}

void TestBloqueoEscritura::cleanup()
{
    Mensajes::observa({});
    otro_.reset();
    comun::estado().goBaseDatos.reset();
    plataforma::BaseDatos::fijaEsperaBloqueo(esperaAnterior_);
    QFile::remove(ruta_);
}

void TestBloqueoEscritura::otroUsuarioEscribe()
{
    otro_ = plataforma::BaseDatos::abrir(ruta_);
    otro_->ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    otro_->ejecutar(QStringLiteral("UPDATE CONT SET NOMBRE = 'OTRO'"));
}

void TestBloqueoEscritura::trabajoPropioNoEspera_data()
{
    QTest::addColumn<QString>("trabajo");
    QTest::newRow("abrir una declaración guardada") << "abrir";
    QTest::newRow("grabar una fila en un asistente") << "asistente";
    QTest::newRow("importar el archivo personalizado") << "importar";
}

void TestBloqueoEscritura::trabajoPropioNoEspera()
{
    QFETCH(QString, trabajo);
    otroUsuarioEscribe();
    QElapsedTimer reloj;
    reloj.start();
    QStringList esperados;   // the boxes of the work itself, and no other
    if (trabajo == u"abrir") {
        Frm0941 v;
        QCOMPARE(v.modelo().texto(203), QStringLiteral("1,500"));
        QCOMPARE(comun::BaseAbierta().escalar(QStringLiteral("SELECT count(*) FROM TMP_F0863FEXT")).toInt(), 1);
    } else if (trabajo == u"asistente") {
        using namespace ventanas::asistentes;
        formulario::ModeloDeclaracion modelo;
        auto lista = CreaAsistente(QStringLiteral("frmFext"), {}, modelo, nullptr);
        std::unique_ptr<VentanaDetalle> d(CreaFrmFextdet(lista.get(), formulario::asistentes::Modo::Nuevo, {}));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        auto *pais = prueba::hijo<QComboBox>(d.get(), QStringLiteral("cboPais"));
        pais->setFocus();
        QTest::keyClick(pais, Qt::Key_Down);
        prueba::escribe(prueba::hijo(d.get(), QStringLiteral("TxtMtoSaldo")), QStringLiteral("5"));
        Mensajes::responder({Respuesta::Si});
        QTest::mouseClick(d->comando(1), Qt::LeftButton);   // closing, saving first
        QVERIFY(!d->isVisible());
        QCOMPARE(lista->Grid_ITF()->rowCount(), 1);
        esperados << QStringLiteral("La información ha sido modificada. ¿Desea guardar los cambios?")
                  << QStringLiteral("La información fue grabada satisfactoriamente. ");
    } else {
        using formulario::importacion::KeyNombreArchivo;
        const QString origen = dir_.filePath(QStringLiteral("origen"));
        QVERIFY(QDir().mkpath(origen));
        prueba::Miembros m;
        for (int n = 1; n <= formulario::importacion::kMiembros; ++n)
            m << qMakePair(formulario::importacion::nombreMiembro(KeyNombreArchivo(kX), n),
                           n == 1 ? QByteArray("200801|1062|123|20080215|120||0|\r\n") : QByteArray());
        QVERIFY(prueba::crearZip(QDir(origen).filePath(KeyNombreArchivo(kX) + QStringLiteral(".ZIP")), m));
        formulario::ModeloDeclaracion modelo;
        QWidget principal;
        FrmSombra w(&principal, modelo, comun::BaseAbierta(), kX, QStringLiteral("2008"), dir_.filePath(QStringLiteral("TMP")));
        w.fijaCarpeta(origen);
        w.show();
        w.findChild<QPushButton *>(QStringLiteral("CmdGrabar"))->click();
        esperados << formulario::importacion::textos::kConforme;
        w.findChild<QPushButton *>(QStringLiteral("CmdCancelar"))->click();
        QCOMPARE(modelo.texto(100), QStringLiteral("1,000"));
    }
    QVERIFY2(reloj.elapsed() < kEspera, qPrintable(QString::number(reloj.elapsed())));
    QCOMPARE(textosMostrados(), esperados);
}

// A save needs the lock: it waits for it as long as the lock wait, then reports the lock,
// and the window keeps what was typed.
void TestBloqueoEscritura::grabacionEsperaYAvisa()
{
    Frm0941 v;
    v.modelo().escribir(203, QStringLiteral("2,000"));
    otroUsuarioEscribe();
    Mensajes::limpiar();
    QElapsedTimer reloj;
    reloj.start();
    boton(v, 1)->click();
    QVERIFY(reloj.elapsed() >= kEspera);
    QCOMPARE(textosMostrados(), QStringList{QStringLiteral("Registro bloqueado. Intente luego")});
    QVERIFY(v.modelo().bModificado);
    otro_.reset();
    QCOMPARE(comun::BaseAbierta().escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '203'")).toString(),
             QStringLiteral("1500"));
}

void TestBloqueoEscritura::avisosDeLaGrabacionNoRetienenLaBase_data()
{
    QTest::addColumn<QString>("c146");
    QTest::addColumn<QString>("c180");
    QTest::addColumn<QString>("nacimientoConyuge");
    QTest::addColumn<QStringList>("avisos");
    const QString exceso = QStringLiteral("El importe a pagar por impuesto a la renta  tiene un exceso\n");
    const QString menor = QDate::currentDate().addYears(-14).toString(QStringLiteral("dd/MM/yyyy"));
    QTest::newRow("exceso") << "1,000" << "1,200" << "" << QStringList{exceso};
    QTest::newRow("cónyuge menor de 15 años") << "" << "" << menor << QStringList{formulario::validacion::kEdadConyuge};
    QTest::newRow("los dos") << "1,000" << "1,200" << menor << QStringList{exceso, formulario::validacion::kEdadConyuge};
}

// While a notice of the save waits for OK, another user saves another declaration: that
// save is stored at once, and the first save ends as always (notices, then its message).
void TestBloqueoEscritura::avisosDeLaGrabacionNoRetienenLaBase()
{
    QFETCH(QString, c146);
    QFETCH(QString, c180);
    QFETCH(QString, nacimientoConyuge);
    QFETCH(QStringList, avisos);
    Frm0941 v;
    v.declaracion().modifica([&](formulario::DatosDeclaracion &d) { d.fechaNacimientoConyuge = nacimientoConyuge; });
    v.modelo().escribir(146, c146);
    v.modelo().escribir(180, c180);
    QList<int> otros;
    Mensajes::observa([&](const plataforma::MensajeMostrado &m) {
        if (m.icono == plataforma::Icono::Informacion)
            otros << otroUsuarioGraba(ruta_);
    });
    Mensajes::limpiar();
    boton(v, 1)->click();
    QCOMPARE(otros, QList<int>(avisos.size(), 0));
    const QStringList mostrados = textosMostrados();
    QCOMPARE(mostrados.mid(0, avisos.size()), avisos);
    QCOMPARE(mostrados.size(), avisos.size() + 1);
    QVERIFY(mostrados.last().startsWith(QStringLiteral("La información del formulario fue grabada")));
    QVERIFY(!v.modelo().bModificado);
    plataforma::BaseDatos &base = comun::BaseAbierta();
    QCOMPARE(base.escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = '203'"), {kY}).toString(),
             QStringLiteral("700"));
    QCOMPARE(base.escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = '180'"), {kX}).toString(),
             c180.isEmpty() ? QString() : QStringLiteral("1200"));
}

QTEST_MAIN(TestBloqueoEscritura)
#include "test_bloqueo_escritura.moc"
