// The code-list lookups (professions, banks, UIT), the version record and the About box.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/consultas_codigos.h"
#include "formulario/logica/version.h"
#include "formulario/ventanas/frmacercade.h"
#include "formulario/ventanas/frmbancos.h"
#include "tests/apoyo/base_prueba.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace formulario;

// Each test seeds the PARAM table in a fresh database, sets gbytConsulta to choose a list, and
// builds frmBancos, which serves professions, banks and UIT alike. The version test instead adds
// an optional record, runs IniciaVersion and reads the result through the verification address and
// the About box. The database and the program state are global, so the selection has to be set
// before the window is built.
class TestConsultasCodigos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { comun::estado().goBaseDatos.reset(); }
    void filasDeLaConsulta_data();
    void filasDeLaConsulta();
    void ventanaAgrandable();
    void ventanaSinFilas();
    void soloSalirCierra();
    void versionYAcercaDe_data();
    void versionYAcercaDe();

private:
    QTemporaryDir dir_;
};

void TestConsultasCodigos::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_);
    const QString larga = QStringLiteral("BANCO DE CREDITO DEL PAIS Y ALGO MAS DE TEXTO");
    // The rows hold the awkward cases: codes 00 and " 00" that must not be listed, a bank name too
    // long for the list, an amount with blanks and decimals, and UIT dates out of order.
    const QList<QStringList> filas = {
        {"979", "00", "NINGUNA"},        {"979", "02", "MEDICO"},   {"979", " 00", "SIN PROFESION"},
        {"979", "01", "ABOGADO"},        {"004", "00", "NINGUNO"},  {"004", "02", larga},
        {"404", "20070101", "3450"},     {"404", "20080101", " 3500.00 "}, {"404", "20061231", "3400"},
    };
    for (const QStringList &f : filas)
        comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?)"), {f[0], f[1], f[2]});
}

void TestConsultasCodigos::filasDeLaConsulta_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("filas");
    // Professions keep the order of insertion, 02 before 01, and the entry whose code is 00 after
    // trimming is left out too.
    QTest::newRow("profesiones") << 1 << "Consulta de Profesiones" << QStringList{"02|MEDICO", "01|ABOGADO"};
    // The name is cut to its first 36 characters, so " DE TEXTO" is lost.
    QTest::newRow("bancos") << 2 << "Consulta de Bancos" << QStringList{"02|BANCO DE CREDITO DEL PAIS Y ALGO MAS"};
    // UIT rows are sorted newest first and reformatted: 20080101 becomes 01/01/2008, and " 3500.00
    // " becomes 3,500.
    QTest::newRow("uit") << 3 << "Consulta de UIT"
                         << QStringList{"01/01/2008|3,500", "01/01/2007|3,450", "31/12/2006|3,400"};
}

void TestConsultasCodigos::filasDeLaConsulta()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(QStringList, filas);
    // Set before construction, because title and rows are checked with no further call on the
    // window.
    formulario::estado().gbytConsulta = tipo;
    frmBancos ventana;
    QCOMPARE(ventana.windowTitle(), titulo);
    QStringList vistas;
    for (int i = 0; i < ventana.grdBancos->rowCount(); ++i)
        vistas << ventana.grdBancos->item(i, 0)->text() + "|" + ventana.grdBancos->item(i, 1)->text();
    QCOMPARE(vistas, filas);
    QVERIFY(ventana.grdBancos->isEnabled());
    if (tipo == 3)
        QCOMPARE(ventana.grdBancos->horizontalHeaderItem(0)->text(), QStringLiteral("Fecha"));
}

void TestConsultasCodigos::ventanaAgrandable()
{
    // The list is text: the window opens at the form's size and the user may enlarge it,
    // the list growing with it and Salir staying in view.
    formulario::estado().gbytConsulta = 2;
    frmBancos ventana;
    ventana.show();
    // Sizes are read after the window is exposed, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    const QSize inicial = ventana.size();
    const int lista = ventana.grdBancos->width();
    // A window of fixed size would have its maximum equal to its current size and fail here.
    QVERIFY(ventana.maximumWidth() > inicial.width() && ventana.maximumHeight() > inicial.height());
    ventana.resize(inicial + QSize(200, 150));
    // The layout may follow the resize later, so the check is retried; the list must take up the
    // full 200 pixels of extra width. The button checks come afterwards, on the settled layout.
    QTRY_VERIFY(ventana.grdBancos->width() >= lista + 200);
    QVERIFY(ventana.rect().contains(ventana.CmdSalir->geometry()));
    QVERIFY(ventana.CmdSalir->geometry().top() >= ventana.grdBancos->geometry().bottom());
}

void TestConsultasCodigos::ventanaSinFilas()
{
    // Removing number 004 empties the bank list alone; a list without rows is disabled.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("DELETE FROM PARAM WHERE NUMERO = '004'"));
    formulario::estado().gbytConsulta = 2;
    frmBancos ventana;
    QCOMPARE(ventana.grdBancos->rowCount(), 0);
    QVERIFY(!ventana.grdBancos->isEnabled());
}

void TestConsultasCodigos::soloSalirCierra()
{
    formulario::estado().gbytConsulta = 1;
    frmBancos ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    // By Qt's defaults Escape rejects a dialog and Return presses its default button, so both keys
    // must be kept from closing this one.
    for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return}) {
        QTest::keyClick(ventana.grdBancos, tecla);
        QVERIFY(ventana.isVisible());
    }
    ventana.CmdSalir->click();
    QVERIFY(!ventana.isVisible());
}

void TestConsultasCodigos::versionYAcercaDe_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("actualizado");
    QTest::addColumn<QString>("direccion");
    const QString raiz = QStringLiteral("https://descargas.example/krm/krmdown/independientes/independientes.htm?p=0794");
    // With no record the address falls back to version 1.0 and a built-in date, while the About
    // box shows its label without any date.
    QTest::newRow("sin registro 856") << "" << "Actualizado al " << raiz + "&v=1.0&f=10012009#p794";
    // The record splits at the blanks: 1.2 is the version, 05/03/2009 the date, and the rest is
    // ignored. The address carries the date without slashes, 05032009.
    QTest::newRow("con registro 856") << "1.2 05/03/2009 resto" << "Actualizado al 05/03/2009"
                                      << raiz + "&v=1.2&f=05032009#p794";
}

void TestConsultasCodigos::versionYAcercaDe()
{
    QFETCH(QString, registro);
    QFETCH(QString, actualizado);
    QFETCH(QString, direccion);
    if (!registro.isEmpty())
        comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO PARAM VALUES ('856', '0794', ?)"), {registro});
    // Runs after the record is inserted and before the address and the About box are read, as both
    // show what it loaded.
    IniciaVersion();
    QCOMPARE(DireccionVerificaVersion(QStringLiteral("https://descargas.example")), direccion);
    frmAcercade acerca;
    QCOMPARE(acerca.TxtFecha->text(), actualizado);
    // The same text is expected for both rows: the box keeps 1.0 even when the record says 1.2.
    QCOMPARE(acerca.txtVersion->text(), QStringLiteral("Versión 1.0"));
}

QTEST_MAIN(TestConsultasCodigos)
#include "test_consultas_codigos.moc"
