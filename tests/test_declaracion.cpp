// The declaration object: its data beside the boxes, changed only through modifica() or
// replaced whole by fija(), and the amount to pay that follows box 180.
#include "formulario/logica/declaracion/declaracion.h"

#include <QSignalSpy>
#include <QtTest>

using namespace formulario;

// A signal spy counts datosCambiados while bModificado tells whether the declaration needs saving.
// The two are checked apart because a change can send the signal without setting the mark.
class TestDeclaracion : public QObject {
    Q_OBJECT
private slots:
    void modificaMarcaLaDeclaracion_data();
    void modificaMarcaLaDeclaracion();
    void fijaNoEsUnaModificacion();
    void importeSigueALaCasilla180();
};

void TestDeclaracion::modificaMarcaLaDeclaracion_data()
{
    QTest::addColumn<bool>("cargando");
    QTest::addColumn<QString>("telefono");
    QTest::addColumn<bool>("modificada");
    QTest::addColumn<int>("senales");
    QTest::newRow("un dato cambia") << false << "4411" << true << 1;
    // A new declaration has an empty phone, so writing "" changes nothing: no mark and no signal.
    QTest::newRow("el mismo dato") << false << "" << false << 0;
    // During a load the data still changes and the signal is still sent once, but the mark stays
    // off.
    QTest::newRow("mientras carga") << true << "4411" << false << 1;
}

void TestDeclaracion::modificaMarcaLaDeclaracion()
{
    QFETCH(bool, cargando);
    QFETCH(QString, telefono);
    QFETCH(bool, modificada);
    QFETCH(int, senales);
    Declaracion d;
    QSignalSpy cambios(&d, &Declaracion::datosCambiados);
    {
        // The optional lets the load guard exist only in the rows that ask for it. The block ends
        // before the checks, so they see the state after the load has finished.
        std::optional<ModeloDeclaracion::Carga> carga;
        if (cargando)
            carga.emplace(d.casillas());
        d.modifica([&](DatosDeclaracion &datos) { datos.telefono = telefono; });
    }
    QCOMPARE(d.datos().telefono, telefono);
    QCOMPARE(d.casillas().bModificado, modificada);
    QCOMPARE(cambios.count(), senales);
}

// Replacing the data whole sends one signal, however many fields differ, and leaves the
// declaration unmarked.
void TestDeclaracion::fijaNoEsUnaModificacion()
{
    Declaracion d;
    QSignalSpy cambios(&d, &Declaracion::datosCambiados);
    DatosDeclaracion abiertos;
    abiertos.ruc = QStringLiteral("10012345678");
    abiertos.opciones.OptRectifica = 0;
    abiertos.pago.formapago = QStringLiteral("E");
    d.fija(abiertos);
    QCOMPARE(d.datos(), abiertos);
    QVERIFY(!d.casillas().bModificado);
    QCOMPARE(cambios.count(), 1);
}

void TestDeclaracion::importeSigueALaCasilla180()
{
    Declaracion d;
    d.casillas().fijarUIT(QStringLiteral("3500"));
    // The 999 is there to be overwritten: writing 1500 into box 180 must replace it with "1,500",
    // with the thousands comma added.
    d.modifica([](DatosDeclaracion &datos) { datos.pago.importe = QStringLiteral("999"); });
    d.casillas().escribir(180, QStringLiteral("1500"));
    QCOMPARE(d.datos().pago.importe, QStringLiteral("1,500"));
}

QTEST_MAIN(TestDeclaracion)
#include "test_declaracion.moc"
