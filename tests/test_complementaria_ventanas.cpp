// The row editors of the declaration window's lists as a user drives them: the co-owner entry
// stops at the fiftieth co-owner, and a database error while saving closes an editor without
// asking the closing question again.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/complementaria/complementaria.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/ingreso/listas_principales.h"
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using plataforma::Mensajes;
using plataforma::Respuesta;

using prueba::alAbrirse;
using prueba::textosMostrados;

// Each test drives one row editor the way a user would: a callback is handed to alAbrirse,
// AbreEditorDeLista opens the window by name, and the callback fills fields, clicks and notes
// whether the window is still visible. The assertions then compare the recorded message texts with
// the rows left in the temporary table. The database, the message recorder and the detail mode are
// global state, so init and cleanup bracket every run.
class TestComplementariaVentanas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Mensajes::modoPrueba(); }
    void init();
    void cleanup();
    void condominosHastaCincuenta_data();
    void condominosHastaCincuenta();
    void errorDeBaseCierraSinPreguntarOtraVez();
    void filaQueYaNoEstaTieneSuMensaje();

private:
    QTemporaryDir dir_;
};

void TestComplementariaVentanas::init()
{
    // QtTest calls init before each data row too, so both co-owner cases are prepared separately,
    // though they share dir_.
    prueba::preparaAsistentes(dir_, QStringLiteral("20100070970"));
}

void TestComplementariaVentanas::cleanup()
{
    prueba::terminaAsistentes();
}

void TestComplementariaVentanas::condominosHastaCincuenta_data()
{
    QTest::addColumn<int>("antes");
    QTest::addColumn<bool>("cierra");
    // The number is the count before the entry: 48 becomes 49 and leaves room for another, while
    // 49 becomes 50 and ends the entry.
    QTest::newRow("48: sigue abierta") << 48 << false;
    QTest::newRow("49: el quincuagésimo cierra") << 49 << true;
}

void TestComplementariaVentanas::condominosHastaCincuenta()
{
    QFETCH(int, antes);
    QFETCH(bool, cierra);
    auto &base = *comun::estado().goBaseDatos;
    // The filler numbers start at 10000000 and reach 10000048 at most, so the 44556677 typed later
    // cannot be a duplicate.
    for (int i = 0; i < antes; ++i)
        base.ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (1, ?)"),
                      {QStringLiteral("%1").arg(10000000 + i)});
    int refrescos = 0;
    bool abierta = true;
    // Registered before the editor is opened, since the editor call below is what triggers it. A
    // failed QVERIFY in here leaves just the lambda; the checks after the editor call still run.
    alAbrirse([&](QDialog *w) {
        auto *tipo = w->findChild<ventanas::asistentes::ComboCodigo *>(QStringLiteral("CboTipo"));
        QVERIFY(tipo && tipo->ubica(QStringLiteral("1"), true));
        auto *numero = w->findChild<QLineEdit *>(QStringLiteral("TxtNumRUC"));
        // The type is chosen first because the number field has to be enabled before keys are sent
        // to it.
        QVERIFY(numero->isEnabled());
        numero->setFocus();
        QTest::keyClicks(numero, QStringLiteral("44556677"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmddetalle_0")), Qt::LeftButton);
        // Sampled straight after the click, while the window pointer is at hand; this is what
        // tells the two data rows apart.
        abierta = w->isVisible();
    });
    QVERIFY(ventanas::asistentes::AbreEditorDeLista(QStringLiteral("frmCondominio"), nullptr, [&] { ++refrescos; }));
    QCOMPARE(formulario::NumSuministros(base), antes + 1);
    // One saved row means one refresh of the caller's list, whether or not the editor closed
    // afterwards.
    QCOMPARE(refrescos, 1);
    QCOMPARE(abierta, !cierra);
    QStringList esperados{QStringLiteral("Condóminos y/o Sociedad Conyugal: La información fue grabada "
                                         "satisfactoriamente. ")};
    // The save is reported first and the limit second, so the fiftieth co-owner is stored and not
    // refused.
    if (cierra)
        esperados << QStringLiteral("Condóminos y/o Sociedad Conyugal: ") + formulario::asistentes::kLimiteCondominos;
    QCOMPARE(textosMostrados(), esperados);
}

void TestComplementariaVentanas::errorDeBaseCierraSinPreguntarOtraVez()
{
    // The trigger makes SQLite abort every insert into this table with a known text, which the
    // last message must carry.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON TMP_F0915DIVID BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
    // One answer is queued, for the single closing question expected.
    Mensajes::responder({Respuesta::Si});
    bool abierta = true;
    alAbrirse([&](QDialog *w) {
        // The date is typed as bare digits; 29022008 is a real date because 2008 is a leap year,
        // so validation has no reason to stop the save.
        const QList<QPair<const char *, const char *>> teclas{{"TxtNumRUC", "20500000008"},
                                                              {"TxtEntidad", "EMPRESA"},
                                                              {"MskFec_Retencion", "29022008"},
                                                              {"TxtMontoDistribuido", "1000"}};
        for (const auto &[nombre, texto] : teclas) {
            auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(nombre));
            e->setFocus();
            QTest::keyClicks(e, QString::fromLatin1(texto));
        }
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("CmdRetenciones_1")), Qt::LeftButton);
        abierta = w->isVisible();
    });
    // The call still returns true: it reports that the editor was opened, not that the row was
    // saved.
    QVERIFY(ventanas::asistentes::AbreEditorDeLista(QStringLiteral("FrmRetenciones"), nullptr, [] {}));
    QVERIFY(!abierta);
    const QStringList mostrados = textosMostrados();
    // Exactly two messages, the question and then the database error. A repeated question after
    // the failed save would make three.
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados.first(),
             QStringLiteral("Confirma Salir: La información ha sido modificada. ¿Desea guardar los cambios?"));
    QVERIFY2(mostrados.last().contains(QStringLiteral("disco lleno")), qPrintable(mostrados.last()));
    QCOMPARE(comun::estado().goBaseDatos->filas(QStringLiteral("SELECT count(*) FROM TMP_F0915DIVID")).first().first().toInt(), 0);
}

// An edited row that is no longer in the table: a message of its own, not the text for a row
// deleted by another user; the editor closes and nothing is written.
void TestComplementariaVentanas::filaQueYaNoEstaTieneSuMensaje()
{
    // No row is put in the table first, so modify mode has nothing to match when the save runs.
    formulario::estado().gsModoDetalle = QStringLiteral("MODIFICA");
    bool abierta = true;
    alAbrirse([&](QDialog *w) {
        auto *saldo = w->findChild<QLineEdit *>(QStringLiteral("TxtMtoSaldo"));
        saldo->setFocus();
        QTest::keyClicks(saldo, QStringLiteral("500"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("CmdExtranjero_0")), Qt::LeftButton);
        abierta = w->isVisible();
    });
    QVERIFY(ventanas::asistentes::AbreEditorDeLista(QStringLiteral("FrmExtranjero"), nullptr, [] {}));
    QVERIFY(!abierta);
    QCOMPARE(textosMostrados(), QStringList{QStringLiteral("Inversiones en el  Extranjero: El registro que desea "
                                                           "modificar ya no se encuentra en la lista.")});
    // The count stays at zero, which shows that a failed modification does not turn into an
    // insert.
    QCOMPARE(comun::estado().goBaseDatos->filas(QStringLiteral("SELECT count(*) FROM TMP_F0915EXTRA")).first().first().toInt(), 0);
}

QTEST_MAIN(TestComplementariaVentanas)
#include "test_complementaria_ventanas.moc"
