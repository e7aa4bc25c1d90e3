// Text that reaches a box without plain key presses: the letters of dead keys and Compose
// sequences (an input method's commit, sent to the focused box as Qt's compose support
// sends it) and the edits of a screen reader or dictation tool through the accessibility
// interface. Each character meets the box's key rules as the same key typed would: in an
// amount box of a new declaration, the telephone and the e-mail, an editor's amount and the
// order number of a sent declaration, with what was saved read back. A box that takes no
// typed text takes nothing by these ways either.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/persistencia/codigo_verificador.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/entrada_declaracion.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/prueba_ventanas.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using formulario::EstadoPrograma;
using plataforma::Mensajes;
using prueba::hijo;

namespace {

const QString kRuc = QStringLiteral("10012345678");

plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }

QString guardado(const QString &casilla)
{
    return base().escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = ?"), {casilla}).toString();
}

// A click into the box, as a user starts typing in it.
void entra(QWidget *caja)
{
    prueba::alFrente(caja);
    QTest::mouseClick(caja, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), caja);
}

// The letter of a dead key or a Compose sequence: the input method's commit, sent to the
// focused control.
void compone(const QString &texto, int inicio = 0, int largo = 0)
{
    QInputMethodEvent e;
    e.setCommitString(texto, inicio, largo);
    QApplication::sendEvent(QApplication::focusObject(), &e);
}

// What a screen reader or dictation tool does to a box: "fija" sets the value, "inserta"
// inserts at a place, "borra" deletes a range, "reemplaza" replaces one, "compone" commits
// through the input method (replacing `desde`..`hasta` relative to the cursor when given).
void edita(QWidget *caja, const QString &via, const QString &texto, int desde = 0, int hasta = 0)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(caja);
    QVERIFY(i && i->editableTextInterface());
    if (via == QLatin1String("fija"))
        i->setText(QAccessible::Value, texto);
    else if (via == QLatin1String("inserta"))
        i->editableTextInterface()->insertText(desde, texto);
    else if (via == QLatin1String("borra"))
        i->editableTextInterface()->deleteText(desde, hasta);
    else if (via == QLatin1String("reemplaza"))
        i->editableTextInterface()->replaceText(desde, hasta, texto);
    else
        for (const QString &letra : texto.split(QLatin1Char('|')))
            compone(letra, desde, hasta - desde);
    prueba::trasElLector();
}

} // namespace

class TestTextoSinTeclas : public prueba::PruebaVentanas {
    Q_OBJECT
private slots:
    void casillaDeImporte_data();
    void casillaDeImporte();
    void telefonoYCorreo_data();
    void telefonoYCorreo();
    void cajasQueNoTomanTexto();
    void importeDeUnEditor_data();
    void importeDeUnEditor();
    void numeroDeOrden_data();
    void numeroDeOrden();

private:
    void preparaCaso() override;
    // A new declaration shown, its taxpayer chosen and the questions of the first tab answered.
    bool identificada(Frm0941 &v);
    void graba(Frm0941 &v);

};

void TestTextoSinTeclas::preparaCaso()
{
    prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '%1', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA')").arg(kRuc));
    Mensajes::limpiar();
}

bool TestTextoSinTeclas::identificada(Frm0941 &v)
{
    v.show();
    QApplication::setActiveWindow(&v);
    if (!QTest::qWaitForWindowActive(&v))
        return false;
    prueba::eligePrimero(hijo<QComboBox>(&v, QStringLiteral("CmbRuc")));
    for (const char *c : {"optPor_1", "optSom_0", "OptRectifica_0"}) {
        QWidget *b = hijo(&v, QString::fromLatin1(c));
        prueba::alFrente(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    return formulario::estado().gsRuc == kRuc;
}

void TestTextoSinTeclas::graba(Frm0941 &v)
{
    auto *grabar = hijo<QPushButton>(&v, QStringLiteral("Cmdgeneral_1"));
    QTest::mouseClick(grabar, Qt::LeftButton);
    QVERIFY2(!Mensajes::mostrados().isEmpty() &&
                 Mensajes::mostrados().last().texto.startsWith(QStringLiteral("La información del formulario fue grabada")),
             qPrintable(prueba::textosMostrados().join(QLatin1Char('\n'))));
}

void TestTextoSinTeclas::casillaDeImporte_data()
{
    QTest::addColumn<QString>("antes");   // typed first
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("texto");   // for "compone", one commit per "|"
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QString>("queda");   // what the box holds, as typed keys leave it
    QTest::addColumn<bool>("clic");       // the user is in the box (else the screen reader reaches it)
    QTest::newRow("tecla muerta y compose") << "12" << "compone" << "é|ñ|©" << 0 << 0 << "12" << true;
    QTest::newRow("dictado por el metodo") << "1" << "compone" << "2x-3" << 0 << 0 << "123" << true;
    QTest::newRow("metodo que reemplaza") << "12" << "compone" << "9" << -1 << 0 << "19" << true;
    QTest::newRow("lector fija un negativo") << "" << "fija" << "-5000" << 0 << 0 << "5000" << true;
    QTest::newRow("lector fija sobre lo escrito") << "12" << "fija" << "7e3" << 0 << 0 << "73" << true;
    QTest::newRow("lector inserta") << "12" << "inserta" << "5é" << 1 << 1 << "152" << true;
    QTest::newRow("lector borra") << "123" << "borra" << "" << 0 << 2 << "3" << true;
    QTest::newRow("lector reemplaza") << "123" << "reemplaza" << "ñ8" << 1 << 2 << "183" << true;
    QTest::newRow("lector fuera de la casilla") << "" << "fija" << "1234567890123" << 0 << 0 << "123456789012"
                                                << false;
}

void TestTextoSinTeclas::casillaDeImporte()
{
    QFETCH(QString, antes);
    QFETCH(QString, via);
    QFETCH(QString, texto);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QString, queda);
    QFETCH(bool, clic);
    Frm0941 v;
    QVERIFY(identificada(v));
    QLineEdit *caja = v.TxtValor(116);
    prueba::alFrente(caja);
    if (clic)
        entra(caja);
    QTest::keyClicks(caja, antes);
    edita(caja, via, texto, desde, hasta);
    QCOMPARE(caja->text(), queda);
    QCOMPARE(v.modelo().texto(116), queda);
    QVERIFY(v.modelo().bModificado);
    graba(v);
    QCOMPARE(guardado(QStringLiteral("116")), queda);
    QCOMPARE(guardado(QStringLiteral("515")), queda);
    QCOMPARE(guardado(QStringLiteral("518")), queda);
}

void TestTextoSinTeclas::telefonoYCorreo_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    QTest::newRow("telefono con tecla muerta") << "TxtTelefono" << "4445555" << "compone" << "á" << "4445555";
    QTest::newRow("telefono fijado por el lector") << "TxtTelefono" << "" << "fija" << "444 5555á" << "4445555";
    QTest::newRow("correo con espacio duro") << "TxtMail" << "ana@mail.com" << "compone" << "\u00A0" << "ana@mail.com";
    QTest::newRow("correo con la letra de una tecla") << "TxtMail" << "jos" << "compone" << "é" << "josé";
    QTest::newRow("correo fijado por el lector")
        << "TxtMail" << "" << "fija" << "ana lopez@mail@x.com\u00A0" << "analopez@mailx.com";
}

void TestTextoSinTeclas::telefonoYCorreo()
{
    QFETCH(QString, caja);
    QFETCH(QString, antes);
    QFETCH(QString, via);
    QFETCH(QString, texto);
    QFETCH(QString, queda);
    Frm0941 v;
    QVERIFY(identificada(v));
    auto *c = hijo<QLineEdit>(&v, caja);
    entra(c);
    QTest::keyClicks(c, antes);
    edita(c, via, texto);
    QCOMPARE(c->text(), queda);
    graba(v);
    if (caja == QLatin1String("TxtTelefono")) {
        QCOMPARE(v.declaracion().datos().telefono, queda);
        QCOMPARE(guardado(QStringLiteral("028")), queda);
    } else {
        QCOMPARE(v.declaracion().datos().correo, queda);
        QCOMPARE(guardado(QStringLiteral("580")), queda.left(15));
    }
}

// Boxes filled by an assistant (read-only), derived boxes (disabled), boxes on a tab not
// shown and any box under an open assistant take nothing and open nothing.
void TestTextoSinTeclas::cajasQueNoTomanTexto()
{
    Frm0941 v;
    const auto abreElAsistente = v.entrada().abreAsistente;
    QList<int> abiertos;
    v.entrada().abreAsistente = [&](int n) { abiertos << n; };
    QVERIFY(identificada(v));
    QLineEdit *asistida = v.TxtValor(130);
    entra(asistida);
    compone(QStringLiteral("5"));
    edita(asistida, QStringLiteral("fija"), QStringLiteral("500"));
    edita(v.TxtValor(515), QStringLiteral("fija"), QStringLiteral("9"));
    auto *fecha = hijo<QLineEdit>(&v, QStringLiteral("MkeFecNac"));
    QVERIFY(!fecha->isVisible());
    edita(fecha, QStringLiteral("fija"), QStringLiteral("31/02/1990"));
    QCOMPARE(asistida->text(), QString());
    QCOMPARE(v.TxtValor(515)->text(), QString());
    QCOMPARE(v.declaracion().datos().fechaNacimientoConyuge, QString());
    QCOMPARE(abiertos, QList<int>());
    // A typed digit opens the assistant; while it is open, the boxes under it take nothing.
    v.entrada().abreAsistente = abreElAsistente;
    QLineEdit *importe = v.TxtValor(116);
    QString bajoElAsistente = QStringLiteral("sin abrir");
    prueba::alAbrirse([&](QDialog *) {
        edita(importe, QStringLiteral("fija"), QStringLiteral("800"));
        bajoElAsistente = importe->text();
    });
    QTest::keyClick(asistida, Qt::Key_5);
    QCOMPARE(bajoElAsistente, QString());
    QCOMPARE(v.modelo().texto(116), QString());
}

void TestTextoSinTeclas::importeDeUnEditor_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<QString>("monto");   // stored
    QTest::newRow("tecla muerta y compose") << "12" << "compone" << "é|ñ|©" << "12" << "12.00";
    QTest::newRow("lector fija") << "" << "fija" << "-5000.5e" << "5000.5" << "5000.50";
    QTest::newRow("un punto solo") << "" << "fija" << "1.2.3" << "1.23" << "1.23";
}

void TestTextoSinTeclas::importeDeUnEditor()
{
    QFETCH(QString, antes);
    QFETCH(QString, via);
    QFETCH(QString, texto);
    QFETCH(QString, queda);
    QFETCH(QString, monto);
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    formulario::estado().gsRuc = kRuc;
    formulario::ModeloDeclaracion modelo;
    auto lista = ventanas::asistentes::CreaAsistente(QStringLiteral("frmFext"), {}, modelo, nullptr);
    std::unique_ptr<ventanas::asistentes::VentanaDetalle> d(
        ventanas::asistentes::CreaFrmFextdet(lista.get(), formulario::asistentes::Modo::Nuevo, {}));
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto *pais = hijo<ventanas::asistentes::ComboCodigo>(d.get(), QStringLiteral("cboPais"));
    pais->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pais, Qt::Key_Down);
    auto *importe = hijo<QLineEdit>(d.get(), QStringLiteral("TxtMtoSaldo"));
    importe->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(importe, antes);
    edita(importe, via, texto);
    QCOMPARE(importe->text(), queda);
    const QString codigo = pais->codigo();
    QTest::mouseClick(d->comando(0), Qt::LeftButton);
    QCOMPARE(prueba::filasTexto(base(), QStringLiteral("SELECT * FROM TMP_F0863FEXT")),
             QStringList{QStringLiteral("122|%1|%2").arg(codigo, monto)});
}

void TestTextoSinTeclas::numeroDeOrden_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<QString>("codigoDe");   // the order number whose check code is typed
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("norden");     // stored after Grabar
    QTest::newRow("tecla muerta") << "1122334" << "compone" << "é" << "1122334" << "1122334é"
                                  << "     El número de orden no es válido" << "12345678";
    QTest::newRow("lector") << "" << "fija" << "1122334é5" << "11223345" << "11223345"
                            << "El número de orden y el dígito verificador fueron grabados satisfactoriamente."
                            << "11223345";
}

void TestTextoSinTeclas::numeroDeOrden()
{
    QFETCH(QString, antes);
    QFETCH(QString, via);
    QFETCH(QString, texto);
    QFETCH(QString, queda);
    QFETCH(QString, codigoDe);
    QFETCH(QString, mensaje);
    QFETCH(QString, norden);
    const QString control = QStringLiteral("87654321");
    base().ejecutarGuion(prueba::kDeclaracionGuardada + QStringLiteral(
        "INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, NORDEN, CONTROL) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, '3', '12345678', '87654321');"));
    comun::estado().gsUsuario = QStringLiteral("ANA");
    // The answer to saving the changed number on the way out, when Grabar refused it.
    Mensajes::responder({plataforma::Respuesta::No});
    prueba::conEnviadaAbierta(QStringLiteral("10012345678"), QStringLiteral("3"), [&](QDialog *v) {
        auto *orden = hijo<QLineEdit>(v, QStringLiteral("txtOrden"));
        auto *codigo = hijo<QLineEdit>(v, QStringLiteral("txtVerifica"));
        entra(orden);
        orden->selectAll();
        QTest::keyClicks(orden, antes);
        edita(orden, via, texto);
        QCOMPARE(orden->text(), queda);
        QVERIFY(formulario::estado().gbOrdenModificado);
        entra(codigo);
        codigo->selectAll();
        QTest::keyClicks(codigo, formulario::persistencia::CodigoVerificador(control, codigoDe));
        QTest::mouseClick(hijo<QPushButton>(v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
        QCOMPARE(Mensajes::mostrados().last().texto, mensaje);
    });
    QCOMPARE(base().escalar(QStringLiteral("SELECT NORDEN FROM HCAB")).toString(), norden);
}

QTEST_MAIN(TestTextoSinTeclas)
#include "test_texto_sin_teclas.moc"
