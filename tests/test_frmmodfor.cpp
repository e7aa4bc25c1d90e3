// The declaration list: it shows the user's declarations, opens and deletes exactly the
// declaration of the chosen row, asks twice before deleting, and finds its row again by
// key after the list is read again.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaraciones/frmmodfor.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using plataforma::Mensajes;
using plataforma::Respuesta;

namespace {

// Looks the database up at every call, so it follows the one that init opened last. Between
// cleanup and the next init there is none, and it must not be called.
plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }

// Gives each row as one string, cells joined by a bar, so that a test can compare a whole result
// with a list. The order is that of the query, so more than one row needs an ORDER BY.
QStringList filasDe(const QString &sql)
{
    QStringList r;
    for (const QVariantList &fila : base().filas(sql)) {
        QStringList c;
        for (const QVariant &v : fila)
            c << v.toString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The list without the declaration window: records what would have been opened, and may
// change the database meanwhile as another program would.
class ListaDePrueba : public frmModFor {
public:
    using frmModFor::frmModFor;
    // One entry for each opening, as RUC, period and operation: "10012345678|2008|2".
    QStringList abiertas;
    QString alAbrir;

protected:
    // The list hands over the chosen declaration through the global state, so what is recorded
    // here is what the real window would have found there.
    void abreDeclaracion() override
    {
        const auto &e = formulario::estado();
        abiertas << e.gsRuc + QLatin1Char('|') + e.gsPeriodo + QLatin1Char('|') + QString::number(e.giOperacion);
        // Runs while the declaration counts as open, before control returns to the list; rows
        // added here are met when the list is read again.
        if (!alAbrir.isEmpty())
            base().ejecutarGuion(alAbrir);
    }
};

// Columns 0 and 2 hold the RUC and the year, giving "10012345678/2008". Sent declarations of one
// year look alike in this form.
QStringList rucsDe(const QTableWidget *g)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, 0)->text() + QLatin1Char('/') + g->item(i, 2)->text();
    return r;
}

// Without a match the current row stays as it was. Among rows of equal RUC and year the last would
// win, which is why eliminaUnEnvio picks its row by number.
void eligeFila(frmModFor &v, const QString &ruc, const QString &ejercicio)
{
    for (int i = 0; i < v.GrdContrib->rowCount(); ++i)
        if (v.GrdContrib->item(i, 0)->text() == ruc && v.GrdContrib->item(i, 2)->text() == ejercicio)
            v.GrdContrib->setCurrentCell(i, 0);
}

} // namespace

class TestFrmModFor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listaDelUsuario_data();
    void listaDelUsuario();
    void modificaLaFilaElegidaYLaEncuentraDeNuevo();
    void enterTrasCerrarAbreOtraVez();
    void eliminaSoloTrasDosConfirmaciones_data();
    void eliminaSoloTrasDosConfirmaciones();
    void eliminaUnEnvio();
    void fechaDeEnvioDiaMesAnio_data();
    void fechaDeEnvioDiaMesAnio();

private:
    QTemporaryDir dir_;
};

void TestFrmModFor::init()
{
    // ANA has one taxpayer with declarations for 2008 and 2007, LUIS another with 2008. The 2007
    // one has state 9, which the list refuses to open. DET holds 1 for 2008 and 2 for 2007, so
    // what is left tells which was deleted. Of the three sent ones, number 3 has state 0 and is
    // not expected in the list.
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10012345678', 'ANA', 'PEREZ');"
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '20100066603', 'LUIS', 'EMPRESA');"
        "INSERT INTO CLAVES VALUES ('JEFE', '0');"
        "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado) VALUES ('10012345678', 6, '2008', '0794', 0, 0);"
        "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado) VALUES ('10012345678', 6, '2007', '0794', 0, 9);"
        "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES ('10012345678', 6, '2008', '0794', 0, '203', '1');"
        "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES ('10012345678', 6, '2007', '0794', 0, '203', '2');"
        "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado) VALUES ('20100066603', 6, '2008', '0794', 0, 0);"
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, estado) VALUES ('10012345678', 6, '2008', '0794', 0, '1', 1);"
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, estado) VALUES ('10012345678', 6, '2008', '0794', 0, '2', 1);"
        "INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, estado) VALUES ('10012345678', 6, '2008', '0794', 0, '3', 0);"
        "INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) VALUES ('10012345678', 6, '2008', '0794', 0, '2', '203', '1');"
        "INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) VALUES ('10012345678', 6, '2008', '0794', 0, '1', '203', '1');"));
    comun::estado().gsUsuario = QStringLiteral("ANA");
    // A new state clears the operation and the history flag of the last test. Both must be set
    // again before a ListaDePrueba is built, because its constructor already fills the list and
    // sets the captions from them.
    formulario::estado() = formulario::EstadoPrograma{};
    Mensajes::modoPrueba();
    Mensajes::limpiar();
}

void TestFrmModFor::cleanup() { comun::estado().goBaseDatos.reset(); }

void TestFrmModFor::listaDelUsuario_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<int>("operacion");
    QTest::addColumn<bool>("historico");
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("boton");
    QTest::newRow("modify, own taxpayers") << "ANA" << 2 << false
                                           << QStringList{"10012345678/2008", "10012345678/2007"}
                                           << "Modificar Formulario" << "&Modificar";
    // JEFE owns no taxpayer in the data and is still expected to see the declarations of both ANA
    // and LUIS.
    QTest::newRow("delete, every taxpayer") << "JEFE" << 3 << false
                                            << QStringList{"10012345678/2008", "10012345678/2007", "20100066603/2008"}
                                            << "Eliminar Formularios" << "&Eliminar";
    // Two equal lines, because they are two sendings of the same declaration and the compared
    // columns do not include the number that tells them apart.
    QTest::newRow("sent, listed for deletion only") << "ANA" << 3 << true
                                                    << QStringList{"10012345678/2008", "10012345678/2008"}
                                                    << "Eliminar Formularios" << "&Eliminar";
    QTest::newRow("no declarations") << "NADIE" << 2 << false << QStringList{} << "Modificar Formulario" << "&Modificar";
}

void TestFrmModFor::listaDelUsuario()
{
    QFETCH(QString, usuario);
    QFETCH(int, operacion);
    QFETCH(bool, historico);
    QFETCH(QStringList, filas);
    QFETCH(QString, titulo);
    QFETCH(QString, boton);
    comun::estado().gsUsuario = usuario;
    formulario::estado().giOperacion = operacion;
    formulario::estado().gbHistorico = historico;
    ListaDePrueba v;
    // The order counts too: within a taxpayer the later year comes first.
    QCOMPARE(rucsDe(v.GrdContrib), filas);
    QCOMPARE(v.windowTitle(), titulo);
    QCOMPARE(v.cmdOpciones[0]->text(), boton);
    QCOMPARE(v.GrdContrib->isEnabled(), !filas.isEmpty());
    v.cmdOpciones0();   // nothing happens on an empty list
    QTest::keyClick(&v, Qt::Key_Escape);
    // No row was chosen by the test, so one opening when modifying shows that the list starts with
    // a current row. When deleting, or with no rows, nothing may be opened. 0 is the result of a
    // rejected dialog.
    QVERIFY(v.result() == 0 && v.abiertas.size() == (operacion == 2 && !filas.isEmpty() ? 1 : 0));
}

void TestFrmModFor::modificaLaFilaElegidaYLaEncuentraDeNuevo()
{
    formulario::estado().giOperacion = 2;
    ListaDePrueba v;
    eligeFila(v, QStringLiteral("10012345678"), QStringLiteral("2007"));
    v.cmdOpciones0();
    QCOMPARE(v.abiertas, QStringList{});
    // The state 9 of the 2007 declaration leads to one message and no opening.
    QCOMPARE(Mensajes::mostrados().size(), 1);

    // While the declaration is open another row comes before it.
    v.alAbrir = QStringLiteral("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10000000001', 'ANA', 'A');"
                               "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA) VALUES ('10000000001', 6, '2008', '0794', 0);");
    eligeFila(v, QStringLiteral("10012345678"), QStringLiteral("2008"));
    QTest::keyClick(v.GrdContrib, Qt::Key_Return);
    QCOMPARE(v.abiertas, QStringList{"10012345678|2008|2"});
    QCOMPARE(v.GrdContrib->rowCount(), 3);
    const int fila = v.GrdContrib->currentRow();
    // RUC and year are joined without a separator: "10012345678" and "2008".
    QCOMPARE(v.GrdContrib->item(fila, 0)->text() + v.GrdContrib->item(fila, 2)->text(), QStringLiteral("100123456782008"));
}

// Back in the list after closing a declaration: the grid has the focus again, and Enter
// opens the chosen row once more.
void TestFrmModFor::enterTrasCerrarAbreOtraVez()
{
    formulario::estado().giOperacion = 2;
    ListaDePrueba v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    eligeFila(v, QStringLiteral("10012345678"), QStringLiteral("2008"));
    QTest::keyClick(v.GrdContrib, Qt::Key_Return);
    QCOMPARE(v.abiertas.size(), 1);
    // The focus may come back through the event loop, so the check is repeated for a while.
    QTRY_COMPARE(QApplication::focusWidget(), v.GrdContrib);
    // Sent to whatever holds the focus and not to the grid by name, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(v.abiertas, (QStringList{"10012345678|2008|2", "10012345678|2008|2"}));
}

void TestFrmModFor::eliminaSoloTrasDosConfirmaciones_data()
{
    QTest::addColumn<QList<Respuesta>>("respuestas");
    QTest::addColumn<QStringList>("quedan");
    QTest::newRow("cancel at the first question") << QList<Respuesta>{Respuesta::Cancelar}
                                                  << QStringList{"2007|2", "2008|1"};
    QTest::newRow("no at the second") << QList<Respuesta>{Respuesta::Aceptar, Respuesta::No}
                                      << QStringList{"2007|2", "2008|1"};
    QTest::newRow("both confirmed") << QList<Respuesta>{Respuesta::Aceptar, Respuesta::Si} << QStringList{"2008|1"};
}

void TestFrmModFor::eliminaSoloTrasDosConfirmaciones()
{
    QFETCH(QList<Respuesta>, respuestas);
    QFETCH(QStringList, quedan);
    formulario::estado().giOperacion = 3;
    ListaDePrueba v;
    eligeFila(v, QStringLiteral("10012345678"), QStringLiteral("2007"));
    // The answers are laid ready in order, since both questions are asked inside the call below.
    // Acceptance of the first is not enough; the second needs a yes.
    Mensajes::responder(respuestas);
    v.cmdOpciones0();
    QCOMPARE(filasDe(QStringLiteral("SELECT PERIODO || '|' || I_VALOR FROM DET ORDER BY 1")), quedan);
    // Works as a comparison because each of ANA's declarations has exactly one DET row, so the
    // grid and the table must shrink together.
    QCOMPARE(v.GrdContrib->rowCount(), quedan.size());
    // The first question must have Cancel as its default, so that a careless Enter deletes
    // nothing.
    QCOMPARE(Mensajes::mostrados().first().porDefecto, Respuesta::Cancelar);
    QVERIFY(v.abiertas.isEmpty());
}

void TestFrmModFor::eliminaUnEnvio()
{
    formulario::estado().giOperacion = 3;
    formulario::estado().gbHistorico = true;
    ListaDePrueba v;
    // Both rows have the same RUC and year, so the row number is the way to reach the second;
    // column 8 then confirms that it is sending 2.
    v.GrdContrib->setCurrentCell(1, 0);
    QCOMPARE(v.GrdContrib->item(1, 8)->text(), QStringLiteral("2"));
    Mensajes::responder({Respuesta::Aceptar, Respuesta::Si});
    v.cmdOpciones0();
    // Header and detail of sending 2 go together. Sending 1 keeps both of its rows, the unlisted 3
    // stays, and the three current declarations in CAB are untouched.
    QCOMPARE(filasDe(QStringLiteral("SELECT CORREL FROM HCAB ORDER BY 1")), (QStringList{"1", "3"}));
    QCOMPARE(filasDe(QStringLiteral("SELECT CORREL FROM HDET")), QStringList{"1"});
    QCOMPARE(filasDe(QStringLiteral("SELECT count(*) FROM CAB")), QStringList{"3"});
}

void TestFrmModFor::fechaDeEnvioDiaMesAnio_data()
{
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("mostrada");
    QTest::newRow("iso") << "2009-04-02" << "02/04/2009";
    QTest::newRow("iso con hora") << "2009-04-02 13:05:00" << "02/04/2009";
    // Already day first: 2 April, which needs just its zeros filled in. Read as month first it
    // would turn into 4 February.
    QTest::newRow("sin ceros") << "2/4/2009" << "02/04/2009";
}

void TestFrmModFor::fechaDeEnvioDiaMesAnio()
{
    QFETCH(QString, guardada);
    QFETCH(QString, mostrada);
    // Must come before the list is built, as the constructor reads the rows.
    base().ejecutar(QStringLiteral("UPDATE HCAB SET FEC_ENV = ? WHERE CORREL = '2'"), {guardada});
    formulario::estado().giOperacion = 3;
    formulario::estado().gbHistorico = true;
    ListaDePrueba v;
    QCOMPARE(v.GrdContrib->horizontalHeaderItem(6)->text(), QStringLiteral("Fec. de Envio"));
    QCOMPARE(v.GrdContrib->item(1, 8)->text(), QStringLiteral("2"));
    QCOMPARE(v.GrdContrib->item(1, 6)->text(), mostrada);
}

// Makes this test a program of its own, with the QApplication that its widgets need.
QTEST_MAIN(TestFrmModFor)
#include "test_frmmodfor.moc"
