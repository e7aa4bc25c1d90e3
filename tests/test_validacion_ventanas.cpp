// The validation as the declaration window runs it: the notices, the message file, the
// no-inconsistency message or the inconsistency window, and that window's print.
#include "formulario/logica/declaracion/declaracion.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/impresion/frmpreview.h"
#include "formulario/ventanas/validacion/frmconsist.h"
#include "formulario/ventanas/validacion/valida_todo_ventana.h"
#include "common/configuracion.h"
#include "common/estado_comun.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/disco_lleno.h"
#include "tests/apoyo/pdf_prueba.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>
#include <optional>

using namespace formulario;
using namespace formulario::validacion;
using plataforma::Icono;
using plataforma::Mensajes;

namespace {

// The machine's locale is C, whose dates are English ("17 Dec 2026"); set before the
// application starts, as a user's session sets it.
const bool kLocaleC = [] { return qputenv("LC_ALL", "C"); }();

const QString kTitulo = QStringLiteral("Declaración Jurada Anual");

QByteArray contenido(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

// Runs ValidaTodo against a declaration that init leaves free of faults; a test then spoils one or
// two answers and checks the result, the notices, Mens.txt and the inconsistency window. That
// window is modal and holds up the call that opens it, so a test queues a zero timer beforehand:
// it fires inside the modal loop, reads the window and clicks CmdGrabar to close it. Without that
// click the test would hang.
class TestValidacionVentanas : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Declaracion declaracion_;
    // Points into declaracion_ and at the open database, so what a test writes to the boxes or
    // data after init reaches ValidaTodo without building this again.
    EntradaValidacion entrada_;
    QString mens_;

private slots:
    void init()
    {
        // The database has to be open before sinFallas runs, because that takes the raw pointer
        // from goBaseDatos.
        comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
        // The slash is needed because the file name is appended directly to this path.
        comun::estado().gsRutaSistema = dir_.path() + QLatin1Char('/');
        mens_ = dir_.filePath(QStringLiteral("Mens.txt"));
        // dir_ outlasts a single test, so a listing left by the previous one is removed;
        // alGrabarSoloElResultadoYLosAvisos relies on the file being absent at its start.
        QFile::remove(mens_);
        Mensajes::modoPrueba();
        Mensajes::limpiar();
        sinFallas(declaracion_, entrada_);
    }
    void cleanup()
    {
        // The connection is let go before its file is deleted, since some systems refuse to remove
        // an open file. entrada_.base must not be used from here until the next init sets it
        // again.
        comun::estado().goBaseDatos.reset();
        QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
    }

    void sinInconsistencias();
    void conInconsistencias();
    void dosUsuariosImprimenCadaUnoSuLista();
    void alGrabarSoloElResultadoYLosAvisos();
    void imprimeEnPdf();
    void impresoraQueNoArranca();
    void botonValidar();
    void archivoQueNoSePuedeEscribir_data();
    void archivoQueNoSePuedeEscribir();

private:
    // A declaration that passes every rule, and what its validation reads.
    static void sinFallas(Declaracion &declaracion, EntradaValidacion &entrada)
    {
        // Built from a default DatosDeclaracion rather than by editing the current data, because
        // the same declaration serves one test after another and may hold answers an earlier one
        // spoiled.
        declaracion.fija([] {
            DatosDeclaracion d;
            d.ruc = QStringLiteral("10012345670");
            d.opciones.optInmueble = 2;
            d.opciones.OptElabora = 1;
            d.opciones.optExonera = 0;
            d.opciones.optInafecta = 0;
            d.opciones.optPor = 1;
            d.pago.formapago = QStringLiteral("E");
            return d;
        }());
        ModeloDeclaracion::Carga carga(declaracion.casillas());
        declaracion.casillas().escribir(116, QStringLiteral("1000"));
        // Boxes 146 and 180 are written even though one is blank and the other zero: other tests
        // change them in this same declaration.
        declaracion.casillas().escribir(146, QString());
        declaracion.casillas().escribir(180, QStringLiteral("0"));
        entrada = EntradaValidacion();
        // The program's main connection; a test that plays a second user replaces it with that
        // user's own.
        entrada.base = comun::estado().goBaseDatos.get();
        entrada.casillas = &declaracion.casillas();
        entrada.datos = &declaracion.datos();
        entrada.ruc = declaracion.datos().ruc;
        entrada.identificacion.ruc = declaracion.datos().ruc;
        entrada.identificacion.optPor = 1;
        entrada.identificacion.optSom = 0;
        entrada.identificacion.OptRectifica = 0;
    }
};

void TestValidacionVentanas::sinInconsistencias()
{
    // An old listing is planted so the last check proves that a clean validation empties the file
    // instead of leaving stale lines in it.
    QFile viejo(mens_);
    QVERIFY(viejo.open(QIODevice::WriteOnly));
    viejo.write("de una corrida anterior\r\n");
    viejo.close();
    QVERIFY(ventanas::ValidaTodo(QStringLiteral("0"), entrada_, kTitulo, nullptr));
    QCOMPARE(Mensajes::mostrados().size(), 1);
    const plataforma::MensajeMostrado &m = Mensajes::mostrados().first();
    QCOMPARE(m.texto, QStringLiteral(u"La información de la declaración no presenta inconsistencias."));
    QCOMPARE(m.titulo, kTitulo);
    QCOMPARE(m.icono, Icono::Exclamacion);
    QCOMPARE(formulario::estado().gsArchivoRep, mens_);
    QCOMPARE(contenido(mens_), QByteArray());
}

void TestValidacionVentanas::conInconsistencias()
{
    ModeloDeclaracion::Carga carga(declaracion_.casillas());
    // Blank is a fault where "0" is not: sinFallas writes "0" here and passes. This gives the
    // first expected line, and the unknown payment form "XX" gives the second.
    declaracion_.casillas().escribir(180, QString());
    declaracion_.modifica([](DatosDeclaracion &d) { d.pago.formapago = QStringLiteral("XX"); });
    const QStringList lineas{
        QStringLiteral(u"Ingrese el importe a pagar (casilla ubicada en el rubro Determinación de la deuda) "),
        QStringLiteral(u"Ingrese la Forma de pago (dato ubicado en el rubro Determinación de la Deuda)")};

    QString mostrado;
    // Starts as true so that the check after the call fails if the timer never reaches the window.
    bool escapeLaCerro = true;
    QTimer::singleShot(0, this, [&] {
        auto *v = qobject_cast<FrmConsist *>(QApplication::activeModalWidget());
        QVERIFY(v);
        mostrado = v->TxtPreliminar->toPlainText();
        QTest::keyClick(v, Qt::Key_Escape);
        escapeLaCerro = !v->isVisible();
        v->CmdGrabar->click();
    });
    QVERIFY(!ventanas::ValidaTodo(QStringLiteral("0"), entrada_, kTitulo, nullptr));
    // The window ends each line with a newline, the last one included, hence the extra one after
    // the join.
    QCOMPARE(mostrado, lineas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QVERIFY(!escapeLaCerro);
    QVERIFY(Mensajes::mostrados().isEmpty());
    QCOMPARE(formulario::estado().gsMensaje, lineas.last());
    QCOMPARE(contenido(mens_), ContenidoMens(lineas));
    // Literal bytes, independent of ContenidoMens: the accented o is the single byte F3, not a
    // UTF-8 pair, and the space that ends the message survives before the line break.
    QVERIFY(contenido(mens_).contains("Determinaci\xf3n de la deuda) \r\n"));
}

// Two users of one installation: while A reads its list, B validates another declaration
// (its own program, its own connection) and the shared message file takes B's list. A's
// Imprimir prints A's lines and count.
void TestValidacionVentanas::dosUsuariosImprimenCadaUnoSuLista()
{
    ModeloDeclaracion::Carga carga(declaracion_.casillas());
    declaracion_.casillas().escribir(180, QString());
    declaracion_.modifica([](DatosDeclaracion &d) { d.pago.formapago = QStringLiteral("XX"); });
    const QStringList deA{
        QStringLiteral(u"Ingrese el importe a pagar (casilla ubicada en el rubro Determinación de la deuda) "),
        QStringLiteral(u"Ingrese la Forma de pago (dato ubicado en el rubro Determinación de la Deuda)")};
    const QStringList deB{QStringLiteral(u"Señale si ha pagado usted alquiler por algún bien mueble o inmueble durante "
                                         u"el ejercicio(dato ubicado en el rubro Identificación)")};
    // A second connection to the same file stands for B's program; A keeps the one in goBaseDatos.
    auto baseB = plataforma::BaseDatos::abrir(dir_.filePath(QStringLiteral("DATOS.DB")));
    comun::PreparaConexionPrincipal(*baseB);
    Declaracion declaracionB;
    EntradaValidacion entradaB;
    sinFallas(declaracionB, entradaB);
    // sinFallas has just pointed this at A's connection, so the order of these two lines matters.
    entradaB.base = baseB.get();
    declaracionB.modifica([](DatosDeclaracion &d) { d.opciones.optInmueble.reset(); });

    const QString pdf = dir_.filePath(QStringLiteral("lista.pdf"));
    // A copy of the current printer choice, put back once the windows have closed so that later
    // tests do not print to this PDF.
    auto anterior = ventanas::eligeImpresora();
    prueba::imprimeEnPdf(pdf);
    QString mostradoA, mostradoB, mostradoATrasB;
    QTimer::singleShot(0, this, [&] {
        auto *v = qobject_cast<FrmConsist *>(QApplication::activeModalWidget());
        QVERIFY(v);
        mostradoA = v->TxtPreliminar->toPlainText();
        // Queued from inside A's timer, before B's validation blocks: it fires in B's modal loop,
        // when the active modal widget is B's window on top of A's.
        QTimer::singleShot(0, this, [&] {
            auto *w = qobject_cast<FrmConsist *>(QApplication::activeModalWidget());
            QVERIFY(w && w != v);
            mostradoB = w->TxtPreliminar->toPlainText();
            w->CmdGrabar->click();
        });
        // Returns only after B's window closes, so A's window is still open below it and the file
        // now holds B's list alone.
        QVERIFY(!ventanas::ValidaTodo(QStringLiteral("0"), entradaB, kTitulo, nullptr));
        QCOMPARE(contenido(mens_), ContenidoMens(deB));
        mostradoATrasB = v->TxtPreliminar->toPlainText();
        // Printing happens while the file holds B's lines; output taken from the file would show
        // one line of B's instead of A's two.
        QTest::mouseClick(v->cmdImprimir, Qt::LeftButton);
        v->CmdGrabar->click();
    });
    QVERIFY(!ventanas::ValidaTodo(QStringLiteral("0"), entrada_, kTitulo, nullptr));
    ventanas::eligeImpresora() = anterior;
    QCOMPARE(mostradoA, deA.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QCOMPARE(mostradoB, deB.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QCOMPARE(mostradoATrasB, mostradoA);
    QVERIFY(Mensajes::mostrados().isEmpty());
    const QList<QStringList> hojas = prueba::textosPdf(pdf);
    QCOMPARE(hojas.size(), 1);
    const QStringList &impreso = hojas[0];
    // contains on a string list matches a whole entry, so the number and the full message must
    // form one printed text. simplified drops the space that ends deA[0]. The last check joins the
    // entries to look for B's word anywhere.
    QVERIFY2(impreso.contains(QStringLiteral("1. ") + deA[0].simplified()), qPrintable(impreso.join(QLatin1Char('|'))));
    QVERIFY(impreso.contains(QStringLiteral("2. ") + deA[1].simplified()));
    QVERIFY(impreso.contains(QStringLiteral("Inconsistencias Detectadas : 2")));
    QVERIFY(!impreso.join(QLatin1Char('|')).contains(QStringLiteral(u"Señale")));
}

void TestValidacionVentanas::alGrabarSoloElResultadoYLosAvisos()
{
    ModeloDeclaracion::Carga carga(declaracion_.casillas());
    declaracion_.casillas().escribir(146, QStringLiteral("1,000"));
    declaracion_.casillas().escribir(180, QStringLiteral("1,200"));
    // 1,200 to pay against 1,000 is an excess, so mode "2" returns false with a notice. No timer
    // is queued to close a window, so one opening here would stall the test.
    QVERIFY(!ventanas::ValidaTodo(QStringLiteral("2"), entrada_, kTitulo, nullptr));
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados().first().texto,
             QStringLiteral("El importe a pagar por impuesto a la renta  tiene un exceso\n"));
    QCOMPARE(Mensajes::mostrados().first().icono, Icono::Informacion);
    QVERIFY(!QFile::exists(mens_));
    // Equal amounts, 1,000 and 1,000, are not an excess: the same call now returns true and shows
    // nothing.
    declaracion_.casillas().escribir(180, QStringLiteral("1,000"));
    Mensajes::limpiar();
    QVERIFY(ventanas::ValidaTodo(QStringLiteral("2"), entrada_, kTitulo, nullptr));
    QVERIFY(Mensajes::mostrados().isEmpty());
}

void TestValidacionVentanas::imprimeEnPdf()
{
    QStringList lineas;
    for (int i = 0; i < 3; ++i)
        lineas << QStringLiteral(u"Inconsistencia número %1").arg(i);
    const QString pdf = dir_.filePath(QStringLiteral("lista.pdf"));
    auto anterior = ventanas::eligeImpresora();
    prueba::imprimeEnPdf(pdf);
    FrmConsist v(lineas);
    QCOMPARE(v.TxtPreliminar->toPlainText(), lineas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The day is read before and after printing, and either is accepted, so a run across midnight
    // does not fail.
    const QDate antes = QDate::currentDate();
    QVERIFY(v.RepInconsist());
    const QDate despues = QDate::currentDate();
    ventanas::eligeImpresora() = anterior;
    QVERIFY(contenido(pdf).startsWith("%PDF"));
    // The date of the header as the program writes dates, dd/mm/yyyy, whatever the locale.
    QVERIFY(kLocaleC);
    const QList<QStringList> hojas = prueba::textosPdf(pdf);
    QCOMPARE(hojas.size(), 1);
    QVERIFY2(hojas[0].contains(antes.toString(QStringLiteral("dd/MM/yyyy")))
                 || hojas[0].contains(despues.toString(QStringLiteral("dd/MM/yyyy"))),
             qPrintable(hojas[0].join(QLatin1Char('|'))));
    // The sample texts count from 0 while the print numbers from 1, so "1." beside "número 0"
    // shows that the print adds its own numbering.
    QVERIFY(hojas[0].contains(QStringLiteral(u"1. Inconsistencia número 0")));
    QVERIFY(Mensajes::mostrados().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TestValidacionVentanas::impresoraQueNoArranca()
{
    auto anterior = ventanas::eligeImpresora();
    // The folder does not exist, so the PDF cannot be created and printing fails at the start.
    prueba::imprimeEnPdf(dir_.filePath(QStringLiteral("no/existe/lista.pdf")));
    FrmConsist v({QStringLiteral("una")});
    // The error box never stands under the hourglass.
    QList<bool> bajoReloj;
    // Notes, at the moment a message is shown, whether a wait cursor is set. The callback refers
    // to a local list, so it is removed right after the print. The expected single false means one
    // message, with no wait cursor.
    Mensajes::observa([&](const plataforma::MensajeMostrado &) { bajoReloj << (QApplication::overrideCursor() != nullptr); });
    QVERIFY(!v.RepInconsist());
    Mensajes::observa({});
    ventanas::eligeImpresora() = anterior;
    QCOMPARE(bajoReloj, QList<bool>{false});
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados().first().texto, QStringLiteral("No existe una impresora seleccionada.Verifique."));
    QCOMPARE(Mensajes::mostrados().first().titulo, QStringLiteral(u"Impresión"));
    QCOMPARE(Mensajes::mostrados().first().icono, Icono::Critico);
    QVERIFY(!QApplication::overrideCursor());
    // After the failure the button works again, so the user can choose another printer and retry.
    QVERIFY(v.cmdImprimir->isEnabled());
}

void TestValidacionVentanas::botonValidar()
{
    auto &e = formulario::estado();
    // Program-wide state, set before the window is built; the operation and the RUC are cleared at
    // the end for the tests that follow.
    e.giOperacion = 2;
    e.gbEnviada = false;
    e.gsRuc = QStringLiteral("10012345670");
    Frm0941 ventana;
    DatosDeclaracion datos = declaracion_.datos();
    // sinFallas puts these two zeros only in entrada.identificacion. No EntradaValidacion is
    // handed over here, so they go into the declaration's own data.
    datos.opciones.optSom = 0;
    datos.opciones.OptRectifica = 0;
    ventana.declaracion().fija(datos);
    {
        // The inner block ends this Carga before the button is clicked.
        ModeloDeclaracion::Carga carga(ventana.modelo());
        ventana.modelo().escribir(116, QStringLiteral("1000"));
        ventana.modelo().escribir(180, QStringLiteral("0"));
    }
    auto *validar = ventana.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_0"));
    QVERIFY(validar);
    bool abierta = false;
    // A safety net: no window is expected, but if one opens it is closed and recorded, so the test
    // fails instead of hanging.
    QTimer::singleShot(0, this, [&] {
        if (auto *v = qobject_cast<FrmConsist *>(QApplication::activeModalWidget())) {
            abierta = true;
            v->CmdGrabar->click();
        }
    });
    validar->click();
    // Runs the timer if no modal loop has done so. Left pending, it would fire during the second
    // validation and close that window.
    QCoreApplication::processEvents();
    QVERIFY(!abierta);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados().first().texto, kSinInconsistencias);
    QCOMPARE(Mensajes::mostrados().first().titulo, ventana.windowTitle());
    QCOMPARE(contenido(mens_), QByteArray());

    // Without an answer on rent: one line, shown in the inconsistency window.
    ventana.declaracion().modifica([](DatosDeclaracion &d) { d.opciones.optInmueble.reset(); });
    Mensajes::limpiar();
    QString mostrado;
    QTimer::singleShot(0, this, [&] {
        auto *v = qobject_cast<FrmConsist *>(QApplication::activeModalWidget());
        QVERIFY(v);
        mostrado = v->TxtPreliminar->toPlainText();
        v->CmdGrabar->click();
    });
    validar->click();
    QCOMPARE(mostrado, QStringLiteral(u"Señale si ha pagado usted alquiler por algún bien mueble o inmueble durante el "
                                      u"ejercicio(dato ubicado en el rubro Identificación)\n"));
    QVERIFY(Mensajes::mostrados().isEmpty());
    e.giOperacion = 0;
    e.gsRuc.clear();
}

void TestValidacionVentanas::archivoQueNoSePuedeEscribir_data()
{
    QTest::addColumn<bool>("discoLleno");   // a full disk, or a program folder that is not there
    QTest::addColumn<bool>("conFallas");
    QTest::newRow("carpeta que no existe, con inconsistencias") << false << true;
    QTest::newRow("disco lleno, con inconsistencias") << true << true;
    QTest::newRow("carpeta que no existe, sin inconsistencias") << false << false;
}

void TestValidacionVentanas::archivoQueNoSePuedeEscribir()
{
    // The message file cannot take the listing: the user is told so, and then sees the
    // outcome of the validation as when it can, from the lines in hand. A file that was
    // there keeps an earlier listing whole.
    QFETCH(bool, discoLleno);
    QFETCH(bool, conFallas);
    const QByteArray anterior = "de una corrida anterior\r\n";
    if (discoLleno) {
        QFile viejo(mens_);
        QVERIFY(viejo.open(QIODevice::WriteOnly));
        // The block's end closes the file, which flushes these bytes before the validation starts.
        viejo.write(anterior);
    } else {
        comun::estado().gsRutaSistema = dir_.filePath(QStringLiteral("no/existe/"));
    }
    // Built from the folder now in force, so it names the planted file in one case and a path in
    // the missing folder in the other.
    const QString ruta = comun::estado().gsRutaSistema + QStringLiteral("Mens.txt");
    const QStringList lineas{
        QStringLiteral(u"Ingrese el importe a pagar (casilla ubicada en el rubro Determinación de la deuda) ")};
    ModeloDeclaracion::Carga carga(declaracion_.casillas());
    if (conFallas)
        declaracion_.casillas().escribir(180, QString());

    QString mostrado;
    // Stays at -1 if no window opens, which is what the case without faults expects.
    int avisosAlAbrirse = -1;
    QTimer::singleShot(0, this, [&] {
        if (auto *v = qobject_cast<FrmConsist *>(QApplication::activeModalWidget())) {
            avisosAlAbrirse = Mensajes::mostrados().size();
            mostrado = v->TxtPreliminar->toPlainText();
            QTest::mouseClick(v->CmdGrabar, Qt::LeftButton);
        }
    });
    bool correcta = false;
    {
        // Filled only for the full-disk rows and destroyed with this block, before the file is
        // read back.
        std::optional<prueba::ArchivosLimitados> lleno;
        if (discoLleno)
            lleno.emplace(4);
        correcta = ventanas::ValidaTodo(QStringLiteral("0"), entrada_, kTitulo, nullptr);
    }
    QCoreApplication::processEvents();
    QCOMPARE(correcta, !conFallas);
    QStringList textos;
    for (const plataforma::MensajeMostrado &m : Mensajes::mostrados()) {
        textos << m.texto;
        QCOMPARE(m.titulo, kTitulo);
    }
    const QString error = discoLleno ? QStringLiteral("Error tecnico:  61\nDisco lleno\nIntente nuevamente por favor.")
                                     : QStringLiteral(u"Error tecnico:  76\nNo se encontró la ruta de acceso\n"
                                                      u"Intente nuevamente por favor.");
    QCOMPARE(Mensajes::mostrados().first().icono, Icono::Critico);
    if (conFallas) {
        QCOMPARE(textos, QStringList{error});
        // One notice was already there when the window opened: the error comes first, then the
        // list.
        QCOMPARE(avisosAlAbrirse, 1);
        QCOMPARE(mostrado, lineas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(formulario::estado().gsMensaje, lineas.last());
    } else {
        QCOMPARE(textos, (QStringList{error, kSinInconsistencias}));
        QCOMPARE(avisosAlAbrirse, -1);
    }
    // With the disk full the earlier listing is intact byte for byte; with the folder missing
    // there is no file to open.
    QCOMPARE(contenido(ruta), discoLleno ? anterior : QByteArray("<none>"));
}

QTEST_MAIN(TestValidacionVentanas)
#include "test_validacion_ventanas.moc"
