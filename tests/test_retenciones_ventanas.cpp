// The withholding assistants driven as a user drives them: each box opens its payer list,
// a box-107 payer typed with a receipt lands in its tables and the box follows the list,
// the header editor's leaving, a refused delete and a duplicate refused by the database.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace ventanas::asistentes;
using formulario::asistentes::Modo;
using plataforma::Mensajes;
using plataforma::Respuesta;

using prueba::alAbrirse;
using prueba::escribe;
using prueba::hijo;
using prueba::textosMostrados;

// Runs against a real database and a real model, both prepared again by init before each test.
// Tests build a payer list with CreaAsistente, then work it by clicks or by calling its command
// methods. The callback given to alAbrirse has to be registered before the call that opens the
// window, because the checks after that call expect it to have run. Results are read from three
// places: the widgets, the TMP_ tables, and the box value that the list writes into modelo_.
class TestRetencionesVentanas : public QObject {
    Q_OBJECT
private slots:
    // Boxes shown during the tests are read back with Mensajes::mostrados, and a question is
    // answered by queueing a reply with Mensajes::responder before the call that asks it.
    void initTestCase() { Mensajes::modoPrueba(); }
    void init();
    void cleanup();
    void abreDesdeLaCasilla_data();
    void abreDesdeLaCasilla();
    void cabeceraPorCasillaYTipo_data();
    void cabeceraPorCasillaYTipo();
    void limiteDeDonantes();
    void importeDelComprobante_data();
    void importeDelComprobante();
    void pagador107ConUnRecibo();
    void salirGuardandoRevisaLaCabecera();
    void borradoRechazadoSeInforma();
    void modificarYEliminarElPagadorElegido();
    void duplicadoDeLaBaseConservaLoEscrito();
    void vistaEnviadaSoloMira();
    void tiposDeMuchosPagadores();
    void tiposDeMuchosComprobantes();

private:
    QStringList filas(const QString &sql) const;
    QTemporaryDir dir_;
    // Shared by all tests of the run, because Qt Test keeps one instance of this class; a list
    // receives it and writes its box total there.
    formulario::ModeloDeclaracion modelo_;
};

// Qt Test calls this before each test and again before each data row, so rows of one table cannot
// build on one another.
void TestRetencionesVentanas::init()
{
    prueba::preparaAsistentes(dir_, QStringLiteral("10123456781"));
    // The model outlives a test, so box 107, which several tests compare, is emptied before each
    // one.
    modelo_.escribir(107, QString());
}

void TestRetencionesVentanas::cleanup()
{
    prueba::terminaAsistentes();
}

// Gives one string per row with the columns joined by a bar. The expectations below rely on NULL
// being spelled out while empty text stays empty, as in NULL|PEREZ||ANA.
QStringList TestRetencionesVentanas::filas(const QString &sql) const
{
    return prueba::filasTexto(*comun::estado().goBaseDatos, sql);
}

void TestRetencionesVentanas::abreDesdeLaCasilla_data()
{
    QTest::addColumn<int>("casilla");
    // The rows pass plain literals; Qt Test converts them from UTF-8 for a QString column, so the
    // accents take part in the comparison.
    QTest::addColumn<QString>("titulo");
    QTest::newRow("106") << 106 << "Casilla 106 - Otras Rentas de Segunda Categoría";
    QTest::newRow("107") << 107 << "Casilla 107 - Renta bruta obtenida por el ejercicio individual (Profesión,arte,ciencia u oficio)";
    QTest::newRow("108") << 108 << "Casilla 108 - Otras rentas de cuarta categoría";
    QTest::newRow("111") << 111 << "Casilla 111 - Total Rentas de Quinta Categoría";
    QTest::newRow("129") << 129 << "Casilla 129 - Impuesto retenido sobre Rentas de Segunda categoría";
    QTest::newRow("130") << 130 << "Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría";
    QTest::newRow("131") << 131 << "Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría";
    QTest::newRow("519") << 519 << "Casilla 519 - Donaciones - Hasta el 10% de la casilla 528";
    QTest::newRow("522") << 522 << "Casilla 522 - ITF (Impuesto a las Transacciones Financieras) - Ley 28194";
}

// Goes through the main form instead of CreaAsistente, which also proves that the double click on
// a box reaches the assistant with that box's title.
void TestRetencionesVentanas::abreDesdeLaCasilla()
{
    QFETCH(int, casilla);
    QFETCH(QString, titulo);
    Frm0941 principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    // Stays empty if no window opens, so the comparison at the end fails instead of passing
    // unnoticed.
    QString vista;
    alAbrirse([&](QWidget *w) {
        vista = w->objectName() + QLatin1Char('|') + w->windowTitle();
        // The window is left from inside the callback, since the double click that opened it is
        // still being handled.
        QTest::mouseClick(hijo<QPushButton>(w, QStringLiteral("CmdDividendos_3")), Qt::LeftButton);
    });
    QTest::mouseDClick(principal.TxtValor(casilla), Qt::LeftButton);
    QCOMPARE(vista, QStringLiteral("frmRet|") + titulo);
}

void TestRetencionesVentanas::cabeceraPorCasillaYTipo_data()
{
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("tipo");        // chosen ("" none)
    QTest::addColumn<bool>("tipoVisible");
    QTest::addColumn<QString>("elegido");     // code selected after the choice
    // The text and the enabled state are checked as one value: "|1" is an empty box open to
    // typing, "|0" an empty one that is locked.
    QTest::addColumn<QString>("numero");      // number box: text|enabled
    QTest::addColumn<bool>("razon");          // company-name frame shown
    QTest::addColumn<QString>("mensaje");     // shown at the choice
    // Box 129 offers no type choice: the combo is hidden but still holds 06, and the number label
    // reads RUC.
    QTest::newRow("129 ruc fijo") << "129" << "" << false << "06" << "|1" << true << "";
    QTest::newRow("106 sin tipo") << "106" << "" << true << "" << "|1" << true << "";
    // A payer of type 80 gets a generated number, the first being C0000001, and the locked box
    // keeps the user from changing it.
    QTest::newRow("107 tipo 80") << "107" << "80" << true << "80" << "C0000001|0" << true << "";
    QTest::newRow("107 tipo 99") << "107" << "99" << true << "99" << "|0" << true << "";
    QTest::newRow("107 tipo 00") << "107" << "00" << true << "00" << "|1" << true
                                 << "No se permite registrar este tipo de documento de modo interactivo";
    // An identity document belongs to a person, so the company-name frame gives way to the
    // personal names.
    QTest::newRow("108 dni") << "108" << "01" << true << "01" << "|1" << false << "";
}

void TestRetencionesVentanas::cabeceraPorCasillaYTipo()
{
    QFETCH(QString, casilla);
    QFETCH(QString, tipo);
    QFETCH(bool, tipoVisible);
    QFETCH(QString, elegido);
    QFETCH(QString, numero);
    QFETCH(bool, razon);
    QFETCH(QString, mensaje);
    auto lista = CreaAsistente(QStringLiteral("frmRet"), casilla, modelo_, nullptr);
    // True with an empty row opens the editor for a new payer; an existing payer is opened with
    // false and its row from the list.
    FrmRetCab cab(lista.get(), true, {});
    cab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cab));
    // ubica alone sets off the editor's reaction to a choice: number, frame and message are
    // compared straight after it.
    if (!tipo.isEmpty())
        QVERIFY(cab.CboTipo->ubica(tipo));
    QCOMPARE(cab.CboTipo->isVisible(), tipoVisible);
    QCOMPARE(cab.CboTipo->codigo(), elegido);
    QCOMPARE(cab.txtrucdes->text() + QLatin1Char('|') + QString::number(cab.txtrucdes->isEnabled()), numero);
    // The row "106 sin tipo" skips this check: its type is visible and nothing has been chosen, so
    // its razon value is not compared.
    if (!tipo.isEmpty() || !tipoVisible)
        QCOMPARE(cab.FraRazon->isVisible(), razon);
    // last() must not be called on an empty list, so no message counts as empty text, which equals
    // the empty column value.
    QCOMPARE(Mensajes::mostrados().isEmpty() ? QString() : Mensajes::mostrados().last().texto, mensaje);
    if (!tipoVisible)
        QCOMPARE(hijo<QLabel>(&cab, QStringLiteral("Label1_0"))->text(), QStringLiteral("RUC"));
    if (tipo == u"00") {
        // Every command but Salir refuses the type; Salir still closes.
        cab.cmdDetalle_Click(3);
        // One message came from choosing type 00 and the second from the refused command.
        QCOMPARE(Mensajes::mostrados().size(), 2);
        cab.cmdDetalle_Click(4);
        QVERIFY(!cab.isVisible());
    }
    // What follows needs a number box that is open and takes a RUC, which here is the row with the
    // hidden type.
    if (tipoVisible)
        return;
    // The declarant's own RUC is told before any length check.
    cab.txtrucdes->setText(formulario::estado().gsRuc);
    // With a company name present, a missing name cannot be the reason for the refusal.
    cab.txtNombre[3]->setText(QStringLiteral("X"));
    cab.cmdDetalle_Click(3);
    QCOMPARE(Mensajes::mostrados().last().texto, QStringLiteral("El RUC es igual al del declarante"));
}

// Fills box 519 up to its limit and checks that adding is refused before any editor opens. All
// fifty rows carry the same RUC, so the limit counts rows and not different donors.
void TestRetencionesVentanas::limiteDeDonantes()
{
    QString valores;
    // Each row gets its own date: day i % 28 + 1 and month i / 28 + 1. So i = 1 gives 02/01/2008,
    // i = 27 gives 28/01/2008, i = 28 gives 01/02/2008 and i = 50 gives 23/02/2008. The comma goes
    // before every row but the first.
    for (int i = 1; i <= 50; ++i)
        valores += QStringLiteral("%1('519',6,'20100047218','%2/01/2008','E','','','','1','0')")
                       .arg(i == 1 ? QString() : QStringLiteral(","))
                       .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                       .replace(QStringLiteral("/01/"), QStringLiteral("/%1/").arg(i / 28 + 1, 2, 10, QLatin1Char('0')));
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO TMP_F0572RETCAB VALUES ") + valores);
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("519"), modelo_, nullptr);
    lista->CmdITF_Click(0);   // opens nothing
    QCOMPARE(textosMostrados(), QStringList{lista->windowTitle() + QStringLiteral(": Sólo se permite registrar hasta 50 donantes")});
    // Fifty rows of amount 1 add up to 50, and the box holds that total although nothing was
    // added.
    QCOMPARE(modelo_.texto(519), QStringLiteral("50"));
}

void TestRetencionesVentanas::importeDelComprobante_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    // Twelve whole digits fit. The thirteenth key, 3, leaves a point in its place, and the 9 that
    // follows becomes the decimal.
    QTest::newRow("recibo 12 cifras") << "2" << "12345678901239" << "123456789012.9";
    // Type 7 takes one whole digit less, so here it is the twelfth key, 2, that turns into the
    // point.
    QTest::newRow("nota 11 cifras") << "7" << "1234567890125" << "12345678901.5";
    // The second point is dropped and the 5 joins the decimals already begun.
    QTest::newRow("un solo punto") << "2" << "1.2.5" << "1.25";
}

void TestRetencionesVentanas::importeDelComprobante()
{
    QFETCH(QString, tipo);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    prueba::conComprobanteNuevo(modelo_, [&](QDialog *d) {
        // The type goes first because the number of whole digits accepted depends on it.
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CmbRetencion"))->ubica(tipo, true));
        auto *importe = hijo<QLineEdit>(d, QStringLiteral("txtImporte"));
        escribe(importe, teclas);
        QCOMPARE(importe->text(), texto);
    });
}

// Follows one payer from an empty list to the saved rows: the list opens the header editor, that
// opens the receipt editor, and each level is driven inside the callback of the one above. The
// tables, the correlative number, the list total and the model are compared once everything has
// closed.
void TestRetencionesVentanas::pagador107ConUnRecibo()
{
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo_, nullptr);
    lista->show();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    QString numero;
    // Set on the last line of the callback, so it also shows that the header editor was worked
    // through to its end.
    bool cabeceraVista = false;
    // A failed check inside a lambda returns from the lambda only; Qt Test has recorded the
    // failure, but the test goes on after the click.
    alAbrirse([&](QWidget *w) {
        auto *cab = qobject_cast<FrmRetCab *>(w);
        QVERIFY(cab);
        QVERIFY(cab->CboTipo->ubica(QStringLiteral("80")));
        numero = cab->txtrucdes->text();
        QVERIFY(!cab->txtrucdes->isEnabled());
        escribe(cab->txtNombre[3], QStringLiteral("sin ruc sac"));
        // Registered from inside the first callback, because it must wait for the receipt editor
        // and not for the header that is already open.
        alAbrirse([&](QWidget *d) {
            QCOMPARE(d->objectName(), QStringLiteral("frmRetDet"));
            // Only the month is typed; the editor completes the year, and the stored period is
            // 200810.
            escribe(hijo(d, QStringLiteral("MkePeriodo")), QStringLiteral("10"));
            QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CmbRetencion"))->ubica(QStringLiteral("2"), true));
            // Series and number are typed short and stored padded with zeros: 12 becomes 0012 and
            // 5 becomes 00000005.
            escribe(hijo(d, QStringLiteral("TxtSerOri")), QStringLiteral("12"));
            escribe(hijo(d, QStringLiteral("txtNumOri")), QStringLiteral("5"));
            escribe(hijo(d, QStringLiteral("mskFecEmiOri")), QStringLiteral("01102008"));
            escribe(hijo(d, QStringLiteral("txtImporte")), QStringLiteral("1234.6"));
            QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("cmddetalle_0")), Qt::LeftButton);
            // Saving leaves the editor open with its fields emptied, so a separate button is
            // needed to leave it.
            QCOMPARE(hijo<QLineEdit>(d, QStringLiteral("TxtSerOri"))->text(), QString());   // ready for the next
            QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("cmddetalle_1")), Qt::LeftButton);
        });
        cab->cmdDetalle_Click(0);
        QCOMPARE(cab->lblnumcom->text(), QStringLiteral("Cantidad de registros : 1"));
        // Once a receipt is stored under the type and number, the type can no longer be changed,
        // or the receipt would lose its payer.
        QVERIFY(!cab->CboTipo->isEnabled());
        // Saves the header. Its row takes the amount from the receipt and the name in capitals,
        // though it was typed in small letters.
        cab->cmdDetalle_Click(3);
        cabeceraVista = true;
    });
    lista->CmdITF_Click(0);
    QVERIFY(cabeceraVista);
    QCOMPARE(numero, QStringLiteral("C0000001"));
    QCOMPARE(filas("SELECT * FROM TMP_F0863RETDET"),
             QStringList{"107|80|C0000001|200810|2|0012|00000005|01/10/2008|1234.60|0"});
    // No date is asked of a payer here, so the date column holds 01/01/1899, and the personal
    // names are NULL because only a company name was given.
    QCOMPARE(filas("SELECT * FROM TMP_F0572RETCAB"),
             QStringList{"107|80|C0000001|01/01/1899|SIN RUC SAC|NULL|NULL|NULL|1234.60|0"});
    // The counter keeps the last number handed out, 1 for C0000001.
    QCOMPARE(filas("SELECT Num_Correl FROM TMP_F0572CORREL"), QStringList{"1"});
    // The list shows whole amounts, 1234.60 rounding to 1,235. The model holds the same figure
    // without the thousands comma until the list is left with command 3, which writes it with the
    // comma.
    QCOMPARE(lista->lblTotal_ITF()->text(), QStringLiteral("1,235"));
    QCOMPARE(modelo_.texto(107), QStringLiteral("1235"));
    QVERIFY(textosMostrados().contains(QStringLiteral("Casilla 107 - Detalle del Comprobante: La información fue grabada satisfactoriamente. ")));
    lista->CmdITF_Click(3);
    QCOMPARE(modelo_.texto(107), QStringLiteral("1,235"));
}

// Leaving the header editor and answering yes to its question must run the same checks as saving:
// a header that fails them keeps the editor open and writes nothing.
void TestRetencionesVentanas::salirGuardandoRevisaLaCabecera()
{
    // An amount line exists for this payer but no header row, so there is something to save once
    // its type and number are entered.
    comun::estado().goBaseDatos->ejecutar(
        QStringLiteral("INSERT INTO TMP_F0863DETRTA VALUES ('106',1,'12345678','200801','10.00','0')"));
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("106"), modelo_, nullptr);
    FrmRetCab cab(lista.get(), true, {});
    cab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cab));
    QVERIFY(cab.CboTipo->ubica(QStringLiteral("01")));
    escribe(cab.txtrucdes, QStringLiteral("12345678"));
    Mensajes::responder({Respuesta::Si});
    cab.cmdDetalle_Click(4);
    QCOMPARE(Mensajes::mostrados().last().texto, QStringLiteral("Debe ingresar el apellido paterno o el apellido materno"));
    QVERIFY(cab.isVisible());
    QCOMPARE(filas("SELECT count(*) FROM TMP_F0572RETCAB"), QStringList{"0"});
    // One surname is enough: the mother's is left out and is stored as empty text, while the
    // company name is stored as NULL.
    escribe(cab.txtNombre[0], QStringLiteral("perez"));
    escribe(cab.txtNombre[2], QStringLiteral("ana"));
    Mensajes::responder({Respuesta::Si});
    cab.cmdDetalle_Click(4);
    QVERIFY(!cab.isVisible());
    // The amount 10.00 was not typed in the header; it comes from the line inserted at the start.
    QCOMPARE(filas("SELECT * FROM TMP_F0572RETCAB"), QStringList{"106|1|12345678|01/01/1899|NULL|PEREZ||ANA|10.00|0"});
}

// When the receipts of a payer cannot be deleted, the user is told and the payer stays in the
// table, in the list and in the box total.
void TestRetencionesVentanas::borradoRechazadoSeInforma()
{
    // The trigger aborts every delete of a receipt, which makes the engine itself refuse while the
    // payer row stays free to delete.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','A','B','C','10','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','10','0');"
        "CREATE TRIGGER no_borra BEFORE DELETE ON TMP_F0863RETDET BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;"));
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo_, nullptr);
    // The company name is empty, so the list builds the name from the three personal fields.
    QCOMPARE(lista->Grid_ITF()->texto(0, 1), QStringLiteral("A B C"));
    Mensajes::responder({Respuesta::Si});
    lista->CmdITF_Click(2);
    QCOMPARE(Mensajes::mostrados().last().titulo, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    // A header deleted without its receipts would leave them with no payer, so the row must still
    // be there.
    QCOMPARE(filas("SELECT count(*) FROM TMP_F0572RETCAB"), QStringList{"1"});
    QCOMPARE(lista->filas().size(), 1);
    QCOMPARE(modelo_.texto(107), QStringLiteral("10"));
}

// Modificar and Eliminar act on the payer the user clicked, not on the first one: the header
// editor opens with that row's type, number and names, the list comes back to that row, and
// a delete removes that payer with its receipts only.
void TestRetencionesVentanas::modificarYEliminarElPagadorElegido()
{
    // Three payers of different types with amounts 10, 20 and 30, so the total left after a delete
    // tells which one went.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',6,'20100066603','01/01/1899','EMPRESA SAC',NULL,NULL,NULL,'10.00','0');"
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','PEREZ','ROJAS','ANA','20.00','0');"
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',4,'X1234','01/01/1899','','LOPEZ','DIAZ','JUAN','30.00','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',6,'20100066603','200803',1,'0001','00000001','01/03/2008','10.00','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000002','01/03/2008','20.00','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',4,'X1234','200803',1,'0001','00000003','01/03/2008','30.00','0');"));
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo_, nullptr);
    lista->show();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    plataforma::GrillaTextos *g = lista->Grid_ITF();
    // A real click on the second row, since the selection is what is being tested; visualRect
    // gives coordinates of the viewport, so the event is sent there and not to the grid.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
    QCOMPARE(lista->filaActual(), 1);
    QString abierta;
    alAbrirse([&](QWidget *w) {
        auto *cab = qobject_cast<FrmRetCab *>(w);
        QVERIFY(cab);
        abierta = QStringList{cab->CboTipo->codigo(), cab->txtrucdes->text(), cab->txtNombre[0]->text(),
                              cab->txtNombre[1]->text(), cab->txtNombre[2]->text(), cab->lblnumcom->text()}
                      .join(QLatin1Char('|'));
        cab->cmdDetalle_Click(4);
    });
    QTest::mouseClick(lista->CmdITF(1), Qt::LeftButton);
    QCOMPARE(abierta, QStringLiteral("01|12345678|PEREZ|ROJAS|ANA|Cantidad de registros : 1"));
    // The list is filled again after the editor closes, and the selection must not fall back to
    // the first row, or the delete below would hit the wrong payer.
    QCOMPARE(lista->filaActual(), 1);
    Mensajes::responder({Respuesta::Si});
    QTest::mouseClick(lista->CmdITF(2), Qt::LeftButton);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(filas("SELECT tip_doc_ret, num_doc_ret FROM TMP_F0572RETCAB ORDER BY rowid"),
             (QStringList{"6|20100066603", "4|X1234"}));
    QCOMPARE(filas("SELECT num_cp FROM TMP_F0863RETDET ORDER BY rowid"), (QStringList{"00000001", "00000003"}));
    QCOMPARE(g->rowCount(), 2);
    // The third payer has moved up into the deleted one's place, and the total is 10 + 30 = 40.
    QCOMPARE(g->texto(1, 1), QStringLiteral("LOPEZ DIAZ JUAN"));
    QCOMPARE(lista->lblTotal_ITF()->text(), QStringLiteral("40"));
    QCOMPARE(modelo_.texto(107), QStringLiteral("40"));
}

// The row passes the editor's own checks and fails only in the database. The editor must report
// it, stay as it was and let the user correct the entry.
void TestRetencionesVentanas::duplicadoDeLaBaseConservaLoEscrito()
{
    // A rule of the database the window does not know of refuses the row as a duplicate.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0863DETRTA VALUES ('129',6,'20100066603','200803','1.00','0');"
        "CREATE UNIQUE INDEX un_mes ON TMP_F0863DETRTA (CASILLA, per_tri);"));
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("129"), modelo_, nullptr);
    FrmRetCab cab(lista.get(), true, {});
    cab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cab));
    // A different RUC from the stored one, so the two rows share only the box and the month, which
    // is what the added index forbids.
    cab.txtrucdes->setText(QStringLiteral("20100047218"));
    cab.txtNombre[3]->setText(QStringLiteral("AGENTE"));
    // Declared after cab, which it points to, so it is destroyed first.
    std::unique_ptr<VentanaDetalle> d(CreaFrmOtrasdet(nullptr, &cab, Modo::Nuevo, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    escribe(hijo(d.get(), QStringLiteral("MkePeriodo")), QStringLiteral("03"));
    escribe(hijo(d.get(), QStringLiteral("TxtMtoRetenido")), QStringLiteral("50"));
    QVERIFY(!d->aceptar());
    QCOMPARE(textosMostrados(), QStringList{"Mensaje: Registro ya existe lo ingresaron en ese momento"});
    // The month typed as 03 had been completed to 03/2008, and that completed text is what must
    // survive the refusal.
    QCOMPARE(hijo<CajaMascara>(d.get(), QStringLiteral("MkePeriodo"))->texto(), QStringLiteral("03/2008"));
    QVERIFY(!hijo<QLineEdit>(d.get(), QStringLiteral("TxtMtoRetenido"))->text().isEmpty());
    QVERIFY(cab.CboTipo->isEnabled());   // nothing acts as if a line had been saved
    QCOMPARE(filas("SELECT count(*) FROM TMP_F0863DETRTA"), QStringList{"1"});
}

// With the declaration marked as sent, the list and its editor still show the data, but the
// buttons that would change it are disabled.
void TestRetencionesVentanas::vistaEnviadaSoloMira()
{
    comun::estado().goBaseDatos->ejecutar(
        QStringLiteral("INSERT INTO TMP_F0572RETCAB VALUES ('522',6,'20100066603','01/01/1899','BANCO','','','','7.00','0')"));
    // Set before the list is created, because the buttons are examined without showing the window.
    formulario::estado().gbEnviada = true;
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("522"), modelo_, nullptr);
    QVERIFY(!lista->CmdITF(0)->isEnabled());
    QVERIFY(!lista->CmdITF(2)->isEnabled());
    QCOMPARE(hijo<QLabel>(lista.get(), QStringLiteral("Label1"))->text(),
             QStringLiteral("Considerar los importes de la Constancia de Retención Bancaria"));
    // The table holds the tax, 7.00, and the grid shows the amount it was taken on: 7.00 is 0.07%
    // of 10,000.00.
    QCOMPARE(lista->Grid_ITF()->texto(0, 8), QStringLiteral("10,000.00"));
    std::unique_ptr<QDialog> d(CreaEditorRetenciones(lista.get(), Modo::Modifica, lista->filas().first()));
    QVERIFY(!hijo<QPushButton>(d.get(), QStringLiteral("CmdITF_0"))->isEnabled());
    QCOMPARE(hijo<QLineEdit>(d.get(), QStringLiteral("txtTotItf"))->text(), QStringLiteral("10,000.00"));
}

// Hundreds of payers whose document types repeat: each row shows its number, name, amount
// and the first 20 characters of its type's name (the code itself for a type the list lacks).
void TestRetencionesVentanas::tiposDeMuchosPagadores()
{
    // Type 5 is the one missing from the list of types, so it stands for itself; the long names
    // are already cut to 20 characters.
    const QList<std::pair<int, QString>> tipos{{6, "REG. UNICO DE CONTRI"},        {1, "DOC. NACIONAL DE IDE"},
                                               {4, "CARNET DE EXTRANJERI"},         {7, "PASAPORTE"},
                                               {0, "OTROS TIPOS DE DOCUM"},         {99, "SIN DOCUMENTO"},
                                               {80, "PAGADOR SIN RUC"},             {5, "5"}};
    // One transaction around all the inserts spares the database a commit for each row.
    QString guion = QStringLiteral("BEGIN;");
    // The type repeats every eight rows and the other values follow i: row 9 has type 1, number
    // 10000009 and amount 9000.5, which the grid shows as 9,000.50.
    for (int i = 0; i < 320; ++i)
        guion += QStringLiteral("INSERT INTO TMP_F0572RETCAB VALUES ('107',%1,'%2','01/01/1899','R%3','P','M','N','%4.5','0');")
                     .arg(tipos.at(i % tipos.size()).first)
                     .arg(10000000 + i)
                     .arg(i)
                     .arg(i * 1000);
    comun::estado().goBaseDatos->ejecutarGuion(guion + QStringLiteral("COMMIT;"));
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo_, nullptr);
    plataforma::GrillaTextos *g = lista->Grid_ITF();
    QCOMPARE(g->rowCount(), 320);
    QVERIFY(!g->isColumnHidden(7));
    for (int i = 0; i < 320; ++i) {
        const QString fila = QStringList{g->texto(i, 0), g->texto(i, 1), g->texto(i, 2),
                                         g->texto(i, 7)}
                                 .join(QLatin1Char('|'));
        // Company and personal names are both filled, and the list joins them without a space in
        // between: row 9 reads R9P M N.
        QCOMPARE(fila, QStringLiteral("%1|R%2P M N|%3|%4")
                           .arg(10000000 + i)
                           .arg(i)
                           .arg(QLocale(QLocale::English).toString(i * 1000) + QStringLiteral(".50"))
                           .arg(tipos.at(i % tipos.size()).second));
    }
}

// Hundreds of receipts of one payer whose types repeat: each line shows the type's name
// (the code itself for a type the list lacks), series, number, date and amount.
void TestRetencionesVentanas::tiposDeMuchosComprobantes()
{
    // Types 0 and 5 are the two without a name here.
    const QList<std::pair<int, QString>> tipos{{1, "FACTURA"}, {2, "RECIBO POR HONORARIOS"}, {3, "BOLETA DE VENTA"},
                                               {7, "NOTA DE CRÉDITO"}, {12, "TICKET"}, {99, "OTROS"}, {0, "0"}, {5, "5"}};
    QString guion = QStringLiteral("BEGIN;INSERT INTO TMP_F0572RETCAB VALUES ('107',6,'20100047218','01/01/1899','EMPRESA','','','','1','0');");
    // Every fifth receipt is negative to cover the display in parentheses: i = 4 stores -4, shown
    // as (4.00), while i = 5 stores 6000, shown as 6,000.00.
    for (int i = 0; i < 320; ++i)
        guion += QStringLiteral("INSERT INTO TMP_F0863RETDET VALUES ('107',6,'20100047218','2008%1',%2,'%3','%4','01/03/2008','%5','0');")
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(tipos.at(i % tipos.size()).first)
                     .arg(i % 3, 4, 10, QLatin1Char('0'))
                     .arg(i, 8, 10, QLatin1Char('0'))
                     .arg(i % 5 == 4 ? -i : (i + 1) * 1000);
    comun::estado().goBaseDatos->ejecutarGuion(guion + QStringLiteral("COMMIT;"));
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo_, nullptr);
    FrmRetCab cab(lista.get(), false, lista->filas().first());
    plataforma::GrillaTextos *g = cab.gridRet;
    QCOMPARE(g->rowCount(), 320);
    for (int i = 0; i < 320; ++i) {
        QStringList celdas;
        for (int c = 0; c < 6; ++c)
            celdas << g->texto(i, c);
        const QString importe = i % 5 == 4 ? QStringLiteral("(%1.00)").arg(i)
                                           : QLocale(QLocale::English).toString((i + 1) * 1000) + QStringLiteral(".00");
        // Row i of the grid must be receipt i. For i = 4 that is
        // TICKET|0001|00000004|01/03/2008|(4.00)|052008, with the period shown month first though
        // it is stored as 200805.
        QCOMPARE(celdas.join(QLatin1Char('|')), QStringLiteral("%1|%2|%3|01/03/2008|%4|%5")
                                                    .arg(tipos.at(i % tipos.size()).second)
                                                    .arg(i % 3, 4, 10, QLatin1Char('0'))
                                                    .arg(i, 8, 10, QLatin1Char('0'))
                                                    .arg(importe)
                                                    .arg(QStringLiteral("%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(2008)));
    }
    QCOMPARE(cab.lblnumcom->text(), QStringLiteral("Cantidad de registros : 320"));
}

// Creates the QApplication that widgets need. The moc output is included below because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestRetencionesVentanas)
#include "test_retenciones_ventanas.moc"
