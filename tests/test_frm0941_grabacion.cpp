// The declaration window over the database: it opens a stored declaration into its
// boxes and answers, Grabar writes it back, Salir asks before losing work, and a
// declaration that cannot be opened is not shown.
#include "common/estado_comun.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "common/archivo_reporte.h"
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "formulario/logica/impresion/hojas_declaracion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/informe_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using plataforma::Mensajes;
using plataforma::Respuesta;

namespace {
// Dereferences the database that init puts into the shared state, so it may be called only between
// init and cleanup.
plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }
// Reads one value back as text, which lets a test check the exact stored form, such as the leading
// zero of a telephone.
QString escalar(const QString &sql) { return base().escalar(sql).toString(); }
// Finds a button of the window by its object name: index 1 saves and index 2 leaves. The result is
// null for an index the window lacks, and callers click it unchecked.
QPushButton *boton(Frm0941 &v, int i) { return v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_%1").arg(i)); }
} // namespace

// QtTest runs init before and cleanup after each test, and once per data row too, so what one case
// writes to the program state or the message list does not reach the next.
class TestFrm0941Grabacion : public QObject {
    Q_OBJECT
private slots:
    void init();
    // The windows are locals of the test functions, so they are already destroyed when the
    // database is released here.
    void cleanup() { comun::estado().goBaseDatos.reset(); }
    void abreGrabaYVuelveAAbrir();
    void idaYVueltaPorLaVentana();
    void salirPreguntaAntesDePerderCambios_data();
    void salirPreguntaAntesDePerderCambios();
    void aperturaFallidaNoMuestraLaVentana();
    void grabacionFallidaDejaLaVentanaAbierta();
    void vistaEnviadaMuestraElCodigo();
    void grabarGuardaLaValidez_data();
    void grabarGuardaLaValidez();
    void creditoDelAsistenteEntreParentesis_data();
    void creditoDelAsistenteEntreParentesis();

private:
    // Lives as long as the test object, so the folder outlasts every database that init opens in
    // it.
    QTemporaryDir dir_;
};

// The stored declaration, the program state and the message list must all be in place before a
// test builds a Frm0941, because its constructor already loads from them.
void TestFrm0941Grabacion::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, prueba::kDeclaracionGuardada, true);
    // The whole state is replaced, not only the fields set below, so a flag such as gbEnviada left
    // by an earlier test is gone.
    formulario::estado() = formulario::EstadoPrograma{};
    // Operation 2 opens the declaration already stored for the taxpayer in gsRuc.
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QStringLiteral("10012345678");
    Mensajes::modoPrueba();
    // Emptied so that first() and last() in a test refer only to messages of that test.
    Mensajes::limpiar();
}

void TestFrm0941Grabacion::abreGrabaYVuelveAAbrir()
{
    {
        // The constructor does the loading: the values are checked at once, without showing the
        // window.
        Frm0941 v;
        QCOMPARE(v.modelo().texto(203), QStringLiteral("1,500"));
        QCOMPARE(v.declaracion().datos().telefono, QStringLiteral("0145678"));
        QCOMPARE(v.declaracion().datos().opciones.optPor, formulario::Opcion(1));
        QCOMPARE(v.declaracion().datos().pago.formapago, QStringLiteral("E"));
        QCOMPARE(v.modelo().texto(801), QStringLiteral("PEREZ"));
        // Filling the boxes from the database must not count as an edit, or leaving an untouched
        // declaration would ask to save it.
        QVERIFY(!v.modelo().bModificado);
        QCOMPARE(escalar(QStringLiteral("SELECT count(*) FROM TMP_F0863FEXT")), QStringLiteral("1"));

        // Written as displayed, with its comma; the row checked further down holds plain 2000.
        v.modelo().escribir(203, QStringLiteral("2,000"));
        boton(v, 1)->click();
        // Saved whole, though not every rule passes (nothing to pay was given).
        QCOMPARE(Mensajes::mostrados().last().texto,
                 QStringLiteral("La información del formulario fue grabada con inconsistencias.\nEn estas condiciones no "
                                "podrá ser enviado a QUIRA."));
        QVERIFY(!v.modelo().bModificado);
        // The window was never shown here, so the result decides: saving must not have accepted
        // the dialog, which would make it 1.
        QVERIFY(v.isVisible() || v.result() == 0);
    }
    QCOMPARE(escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '203'")), QStringLiteral("2000"));
    QCOMPARE(escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '028'")), QStringLiteral("0145678"));
    QCOMPARE(escalar(QStringLiteral("SELECT efectivo FROM CAB")), QString());
    // The first window went out of scope above, so this one can get 2,000 only from the database.
    Frm0941 otra;
    QCOMPARE(otra.modelo().texto(203), QStringLiteral("2,000"));
}

// Fills the boxes and answers with recognisable values, saves, and compares a second window with
// what the first one held. The expected values are declared outside the inner block so that they
// outlive the first window.
void TestFrm0941Grabacion::idaYVueltaPorLaVentana()
{
    using namespace formulario;
    QHash<int, QString> casillas;
    formulario::DatosDeclaracion datos;
    {
        Frm0941 v;
        ModeloDeclaracion &m = v.modelo();
        for (const Casilla &c : Catalogo()) {
            if (c.clase == ClaseCasilla::TipoDoc) {
                QComboBox *combo = v.cmbtipdoc(c.numero);
                // Index 1 is chosen below, so the list needs at least two entries for the choice
                // to exist.
                QVERIFY(combo->count() > 1);
                combo->setCurrentIndex(1);   // chosen as a user chooses
            } else if ((c.clase == ClaseCasilla::Nombre && (c.numero < 801 || c.numero > 803)) ||
                       c.clase == ClaseCasilla::Documento) {
                // Each text carries its box number, so values swapped between boxes would show.
                // Documents start with a zero, which a numeric conversion would drop, and the long
                // name goes only to boxes that take more than 15 characters. Boxes 801 to 803 keep
                // what was loaded, such as PEREZ in 801.
                m.escribir(c.numero, c.clase == ClaseCasilla::Documento ? QStringLiteral("0%1").arg(c.numero)
                                     : c.longitud > 15 ? QStringLiteral("NOMBRE LARGO NUMERO %1").arg(c.numero)
                                                       : QStringLiteral("NOMBRE %1").arg(c.numero));
            } else if ((c.clase == ClaseCasilla::Importe || c.clase == ClaseCasilla::Oculta ||
                        c.clase == ClaseCasilla::Asistente) &&
                       c.numero != 145) {   // interest only on a balance owed; this one is in favour
                // Three times the box number gives each box its own amount: 203 gets 609, for
                // example.
                m.escribir(c.numero, QString::number(c.numero * 3));
                m.Forma(c.numero);
            }
        }
        v.declaracion().modifica([](DatosDeclaracion &d) {
            d.telefono = QStringLiteral("0145678");
            d.correo = QStringLiteral("0ana.perez.de.la.cruz@correo.ejemplo.pe");
            d.fechaNacimientoConyuge = QStringLiteral("05/03/1970");
            d.opciones.OptRectifica = 1;
            d.opciones.optPor = 2;
            d.opciones.optSom = 0;
            d.opciones.optInmueble = 1;
            d.opciones.OptElabora = 2;
            d.opciones.optCondomino = 0;
            d.opciones.optExonera = 1;
            d.opciones.optInafecta = 0;
            d.pago.formapago = QStringLiteral("C");
            d.pago.banco = QStringLiteral("04");
            d.pago.numcheque = QStringLiteral("00077");
        });
        auto *profesion = v.findChild<QComboBox *>(QStringLiteral("cboProfesion"));
        QVERIFY(profesion->count() > 2);
        // The code is the first two characters of the entry's text; trimming allows for a code of
        // a single character.
        const QString codigo = profesion->itemText(2).left(2).trimmed();
        v.declaracion().modifica([&](DatosDeclaracion &d) { d.profesion = codigo; });
        // Changing the data alone must move the list to the matching entry, which shows that the
        // window follows the declaration.
        QCOMPARE(profesion->currentIndex(), 2);
        v.Grabar();
        // Every box filled with made-up values: saved whole, with its inconsistencies.
        QCOMPARE(Mensajes::mostrados().last().texto,
                 QStringLiteral("La información del formulario fue grabada con inconsistencias.\nEn estas condiciones no "
                                "podrá ser enviado a QUIRA."));
        // The expected texts are taken after saving, not from what was written above, so a box
        // recalculated meanwhile is compared with its final value.
        for (const Casilla &c : Catalogo())
            casillas.insert(c.numero, m.texto(c.numero));
        datos = v.declaracion().datos();
    }
    Frm0941 otra;
    for (const Casilla &c : Catalogo())
        QVERIFY2(otra.modelo().texto(c.numero) == casillas.value(c.numero),
                 qPrintable(QStringLiteral("box %1: '%2' != '%3'")
                                .arg(c.numero)
                                .arg(otra.modelo().texto(c.numero), casillas.value(c.numero))));
    // A reference into the second window, valid while that window lives.
    const formulario::DatosDeclaracion &leidos = otra.declaracion().datos();
    QCOMPARE(leidos.telefono, datos.telefono);
    QCOMPARE(leidos.correo, datos.correo);
    QCOMPARE(leidos.profesion, datos.profesion);
    // Without this, the comparison above would also pass if both codes were empty.
    QVERIFY(!leidos.profesion.isEmpty());
    QCOMPARE(leidos.fechaNacimientoConyuge, datos.fechaNacimientoConyuge);
    QVERIFY(leidos.opciones == datos.opciones);
    QCOMPARE(leidos.pago.formapago, QStringLiteral("C"));
    QCOMPARE(leidos.pago.banco, QStringLiteral("04"));
    QCOMPARE(leidos.pago.numcheque, QStringLiteral("00077"));
    QCOMPARE(leidos.pago.importe, datos.pago.importe);
    QVERIFY(!otra.modelo().bModificado);
}

// For each answer to the question: what box 203 holds in the database afterwards, and whether the
// window has closed. The stored amount starts at 1500 and the unsaved edit is 7, so only "yes"
// leaves 7.
void TestFrm0941Grabacion::salirPreguntaAntesDePerderCambios_data()
{
    QTest::addColumn<Respuesta>("respuesta");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<bool>("cerrada");
    QTest::newRow("cancel") << Respuesta::Cancelar << "1500" << false;
    QTest::newRow("no") << Respuesta::No << "1500" << true;
    QTest::newRow("yes") << Respuesta::Si << "7" << true;
}

void TestFrm0941Grabacion::salirPreguntaAntesDePerderCambios()
{
    QFETCH(Respuesta, respuesta);
    QFETCH(QString, guardado);
    QFETCH(bool, cerrada);
    Frm0941 v;
    // Must be shown first: a window never shown is not visible, and would pass for a closed one in
    // the last check.
    v.show();
    v.modelo().escribir(203, QStringLiteral("7"));
    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    Mensajes::responder({respuesta});
    boton(v, 2)->click();
    // The question is looked up as the first message because saving may add its own after it.
    QCOMPARE(Mensajes::mostrados().first().texto,
             QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?"));
    QCOMPARE(escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '203'")), guardado);
    QCOMPARE(!v.isVisible(), cerrada);
}

void TestFrm0941Grabacion::aperturaFallidaNoMuestraLaVentana()
{
    // Makes the insert into the working table fail, which the window does while opening.
    base().ejecutarGuion(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON TMP_F0863FEXT BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    Frm0941 v;
    QVERIFY(!Mensajes::mostrados().isEmpty());
    // exec() has to return at once with Rejected; if it entered its modal loop, the test would
    // wait there for someone to close the window.
    QCOMPARE(v.exec(), int(QDialog::Rejected));
    QVERIFY(!v.isVisible());
}

void TestFrm0941Grabacion::grabacionFallidaDejaLaVentanaAbierta()
{
    Frm0941 v;
    v.show();
    v.declaracion().modifica([](formulario::DatosDeclaracion &d) {
        d.opciones.optPor = 1;
        d.opciones.optSom = 0;
        d.opciones.OptRectifica = 0;
    });
    v.modelo().escribir(203, QStringLiteral("9"));
    // Placed after the window has opened, so only the save meets the failing insert.
    base().ejecutarGuion(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON F0863FEXT BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"));
    // Cleared so that the count of two covers just the click: the question, then the error.
    Mensajes::limpiar();
    Mensajes::responder({Respuesta::Si});
    boton(v, 2)->click();   // Salir, saving first
    QCOMPARE(Mensajes::mostrados().size(), 2);
    QVERIFY(Mensajes::mostrados().last().texto.contains(QStringLiteral("disk I/O error")));
    QVERIFY(v.isVisible());
    QCOMPARE(v.modelo().texto(203), QStringLiteral("9"));
    // The edit is still pending after the failure, so the user can try again without typing it
    // anew.
    QVERIFY(v.modelo().bModificado);
    // The failed save leaves the stored data as it was: the old 1500 in box 203 and the single row
    // in F0863FEXT.
    QCOMPARE(escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '203'")), QStringLiteral("1500"));
    QCOMPARE(escalar(QStringLiteral("SELECT count(*) FROM F0863FEXT")), QStringLiteral("1"));
}

void TestFrm0941Grabacion::vistaEnviadaMuestraElCodigo()
{
    // This row matches the taxpayer set by init and the sequence, order and control numbers put
    // into the state below.
    base().ejecutarGuion(QStringLiteral(
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, NORDEN, CONTROL) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '3', '12345678', '87654321');"));
    // Set before the window is built, since it decides how the window opens. In this mode button 1
    // stores the order number and its code, with a message of its own.
    formulario::estado().gbEnviada = true;
    formulario::estado().gsCorrel = QStringLiteral("3");
    formulario::estado().gsControl = QStringLiteral("87654321");
    formulario::estado().gsNroOrden = QStringLiteral("12345678");
    Frm0941 v;
    auto *orden = v.findChild<QLineEdit *>(QStringLiteral("txtOrden"));
    auto *codigo = v.findChild<QLineEdit *>(QStringLiteral("txtVerifica"));
    QCOMPARE(orden->text(), QStringLiteral("12345678"));
    // Only the length of the code is checked, not its value.
    QCOMPARE(codigo->text().size(), 2);
    // Registering again with the code shown stores the number.
    boton(v, 1)->click();
    QCOMPARE(Mensajes::mostrados().last().texto,
             QStringLiteral("El número de orden y el dígito verificador fueron grabados satisfactoriamente."));
    formulario::estado().gbEnviada = false;
}

void TestFrm0941Grabacion::grabarGuardaLaValidez_data()
{
    QTest::addColumn<QString>("c180");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("mensaje");
    // A written zero counts as an amount given and the declaration is stored with estado 0; an
    // empty box 180 is an inconsistency and gives 9.
    QTest::newRow("valida") << "0" << "0" << "Toda la información del formulario fue grabada satisfactoriamente.";
    QTest::newRow("sin importe a pagar") << "" << "9"
                                         << "La información del formulario fue grabada con inconsistencias.\nEn estas "
                                            "condiciones no podrá ser enviado a QUIRA.";
}

void TestFrm0941Grabacion::grabarGuardaLaValidez()
{
    QFETCH(QString, c180);
    QFETCH(QString, estado);
    QFETCH(QString, mensaje);
    // Neither case expects 5, so the final check passes only if saving wrote the column.
    base().ejecutar(QStringLiteral("UPDATE CAB SET estado = 5"));
    Frm0941 v;
    v.declaracion().modifica([](formulario::DatosDeclaracion &d) {
        d.opciones.optInmueble = 2;
        d.opciones.OptElabora = 1;
        d.opciones.optExonera = 0;
        d.opciones.optInafecta = 0;
    });
    v.modelo().escribir(116, QStringLiteral("1000"));
    v.modelo().escribir(180, c180);
    // Drops whatever opening and editing may have shown, leaving the save's message to be checked.
    Mensajes::limpiar();
    boton(v, 1)->click();
    QCOMPARE(Mensajes::mostrados().last().texto, mensaje);
    QCOMPARE(escalar(QStringLiteral("SELECT estado FROM CAB")), estado);
}

// Two boxes take their rows from TMP_F0863PAGOS and the third from TMP_F0863NORMAS, so both kinds
// of list are covered with the same total.
void TestFrm0941Grabacion::creditoDelAsistenteEntreParentesis_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("filas");   // the rows the assistant lists, as the user entered them
    QTest::addColumn<QString>("total");   // the largest total a list hands back
    QTest::addColumn<QString>("etiqueta");   // its caption on page 2
    QTest::newRow("128") << 128
                         << "INSERT INTO TMP_F0863PAGOS VALUES ('128','200803','0121','1','15/03/2008','2000000000','0',"
                            "'2000000000','','0')"
                         << "2,000,000,000" << "Pago directo del Impuesto a la Renta de quinta categoría";
    QTest::newRow("529") << 529
                         << "INSERT INTO TMP_F0863PAGOS VALUES ('529','200803','0196','1','15/03/2008','2000000000','0',"
                            "'2000000000','','0')"
                         << "2,000,000,000" << "Pago directo del Impuesto a la Renta de segunda categoría";
    QTest::newRow("132, otra lista") << 132
                                     << "INSERT INTO TMP_F0863NORMAS VALUES ('132', 1, '27037', '2000', '1', '2000000000')"
                                     << "2,000,000,000" << "Otros créditos con derecho a devolución";
}

// Follows one credit from the assistant's list to the box, then to its stored row and to the
// printed page, checking the sign shown at each stage.
void TestFrm0941Grabacion::creditoDelAsistenteEntreParentesis()
{
    QFETCH(int, casilla);
    QFETCH(QString, filas);
    QFETCH(QString, total);
    QFETCH(QString, etiqueta);
    Frm0941 v;   // its opening empties the working tables
    base().ejecutarGuion(filas);
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QLineEdit *caja = v.TxtValor(casilla);
    prueba::alFrente(caja);
    caja->setFocus(Qt::MouseFocusReason);
    // Registered before Enter is pressed, because the list opens while that key is handled and has
    // to be closed from within.
    prueba::alAbrirse([&](QDialog *lista) {
        QTest::mouseClick(lista->findChild<QPushButton *>(QStringLiteral("CmdITF_3")), Qt::LeftButton);
    });
    QTest::keyClick(caja, Qt::Key_Return);
    QTRY_VERIFY(caja->hasFocus());   // back on the box that opened the list, its digits alone
    // Read before Tab: leaving the box is what turns 2000000000 into (2,000,000,000).
    const QString devuelto = caja->text();
    QTest::keyClick(caja, Qt::Key_Tab);
    QVERIFY(!caja->hasFocus());
    // Both forms are joined into one text, so a failure prints them together:
    // 2000000000|(2,000,000,000).
    QCOMPARE(devuelto + QLatin1Char('|') + caja->text(),
             QString(total).remove(QLatin1Char(',')) + QStringLiteral("|(") + total + QLatin1Char(')'));

    // Saved and printed as every credit: negative in its row, in parentheses on page 2.
    boton(v, 1)->click();
    const QString guardado = escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '%1'").arg(casilla));
    impresion::ClaveDeclaracion clave;
    clave.ruc = QStringLiteral("10012345678");
    impresion::DeclaracionImpresa d = impresion::CargarCasillas(base(), clave);
    d.uit = QStringLiteral("3500");
    // The page is produced in memory and read back as lines with their position, so no printer is
    // needed.
    const QByteArray bytes = prueba::informeEnMemoria(base(), d, [](impresion::Informe &i) { impresion::ImprimeHoja2(i); });
    // The amount printed on the line of the box's caption.
    const QList<comun::LineaReporte> lineas = comun::leeArchivoReporte(bytes).lineas;
    QStringList impresos;
    for (const comun::LineaReporte &rotulo : lineas)
        if (rotulo.texto == etiqueta)
            for (const comun::LineaReporte &l : lineas)
                if (l.y == rotulo.y && l.pagina == rotulo.pagina && l.texto.contains(QString(total).right(7)))
                    impresos << l.texto.trimmed();
    // Expects -2000000000|(2,000,000,000). A missing amount leaves the right side empty, and a
    // second match would be added after a semicolon, so either one fails.
    QCOMPARE(guardado + QLatin1Char('|') + impresos.join(QLatin1Char(';')),
             QLatin1Char('-') + QString(total).remove(QLatin1Char(',')) + QStringLiteral("|(") + total + QLatin1Char(')'));
}

// Supplies main() with the application object the windows need. The class is declared in a .cpp,
// so its moc output has to be included after it.
QTEST_MAIN(TestFrm0941Grabacion)
#include "test_frm0941_grabacion.moc"
