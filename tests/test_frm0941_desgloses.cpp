// The breakdowns of boxes 200 and 201 opened from the declaration window as a user opens
// them: parts typed, accepted or cancelled, the total and box 518 that follow, Delete in the
// total box, nothing written to the error output, the boxes saved and opened again.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using plataforma::Mensajes;

namespace {

// Warnings and errors written to the error output while a test runs (but the notices of the
// offscreen platform of the tests about what it does not support).
QStringList avisos;
QtMessageHandler manejadorAnterior = nullptr;

void anotaAviso(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo != QtDebugMsg && tipo != QtInfoMsg && !texto.startsWith(QLatin1String("This plugin does not support")))
        avisos << texto;
    if (manejadorAnterior)
        manejadorAnterior(tipo, contexto, texto);
}

QPushButton *boton(QWidget *v, const QString &nombre) { return v->findChild<QPushButton *>(nombre); }

// A new declaration as a user starts it: the taxpayer chosen in the open list, the
// questions of the first tab answered.
bool identificada(Frm0941 &v)
{
    v.show();
    QApplication::setActiveWindow(&v);
    if (!QTest::qWaitForWindowActive(&v))
        return false;
    prueba::eligePrimero(v.findChild<QComboBox *>(QStringLiteral("CmbRuc")));
    for (const char *opcion : {"optPor_1", "optSom_0", "OptRectifica_0"})
        QTest::mouseClick(v.findChild<QRadioButton *>(QLatin1String(opcion)), Qt::LeftButton);
    return formulario::estado().gsRuc == QStringLiteral("10012345678");
}

// Clicks into a box (its tab brought to the front) and types `texto`.
void teclea(QLineEdit *caja, const QString &texto)
{
    prueba::alFrente(caja);
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::keyClicks(caja, texto);
}

// Opens the breakdown of `caja` as the user does, by a double-click or by a click and Enter,
// types `partes` into its rows (row index, digits) and closes it by Aceptar or Cancelar.
void desglosa(QLineEdit *caja, bool conEnter, const QList<QPair<int, QString>> &partes, bool acepta)
{
    bool visto = false;
    prueba::alAbrirse([&](QDialog *d) {
        for (const auto &[fila, cifras] : partes) {
            auto *monto = d->findChild<QLineEdit *>(QStringLiteral("TxtMonto_%1").arg(fila));
            QVERIFY(monto);
            QTest::mouseClick(monto, Qt::LeftButton);
            QTest::keyClicks(monto, cifras);
        }
        QTest::mouseClick(boton(d, acepta ? QStringLiteral("CmdGrabar") : QStringLiteral("cmdCancelar")),
                          Qt::LeftButton);
        visto = !d->isVisible();
    });
    prueba::alFrente(caja);
    if (conEnter) {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_Return);
    } else {
        QTest::mouseDClick(caja, Qt::LeftButton);
    }
    QVERIFY2(visto, "the breakdown did not close itself");
}

} // namespace

class TestFrm0941Desgloses : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        manejadorAnterior = qInstallMessageHandler(anotaAviso);
        ventanas::preparaAplicacion(*qApp);
    }
    void cleanupTestCase() { qInstallMessageHandler(manejadorAnterior); }
    void init();
    void cleanup();
    void desgloseAceptadoYCancelado_data();
    void desgloseAceptadoYCancelado();
    void respuestaNoVaciaElDesglose_data();
    void respuestaNoVaciaElDesglose();
    void tecleadoAlAbrirse_data();
    void tecleadoAlAbrirse();

private:
    QTemporaryDir dir_;
};

void TestFrm0941Desgloses::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
    prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA')"));
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    avisos.clear();
}

void TestFrm0941Desgloses::cleanup()
{
    comun::estado().goBaseDatos.reset();
    QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
}

void TestFrm0941Desgloses::desgloseAceptadoYCancelado_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<bool>("conEnter");
    QTest::addColumn<bool>("acepta");      // the second opening: Aceptar or Cancelar
    QTest::addColumn<QString>("total");    // box 200 or 201 at the end
    QTest::addColumn<QString>("c518");
    QTest::addColumn<QStringList>("det");  // CASILLA|I_VALOR of the parts, the total and 518
    // First opening: rows a and b get 1000 and 250; second: row c gets 30. Box 203 holds 2000.
    QTest::newRow("200 por doble clic, aceptada") << 200 << false << true << "1,280" << "3,280"
                                                  << QStringList{"200|1280", "518|3280", "535|1000", "536|250", "537|30"};
    QTest::newRow("200 con Enter, cancelada") << 200 << true << false << "1,250" << "3,250"
                                              << QStringList{"200|1250", "518|3250", "535|1000", "536|250"};
    QTest::newRow("201 con Enter, aceptada") << 201 << true << true << "1,280" << "3,280"
                                             << QStringList{"201|1280", "518|3280", "530|1000", "531|250", "532|30"};
    QTest::newRow("201 por doble clic, cancelada") << 201 << false << false << "1,250" << "3,250"
                                                   << QStringList{"201|1250", "518|3250", "530|1000", "531|250"};
}

void TestFrm0941Desgloses::desgloseAceptadoYCancelado()
{
    QFETCH(int, casilla);
    QFETCH(bool, conEnter);
    QFETCH(bool, acepta);
    QFETCH(QString, total);
    QFETCH(QString, c518);
    QFETCH(QStringList, det);
    Frm0941 v;
    QVERIFY(identificada(v));
    teclea(v.TxtValor(203), QStringLiteral("2000"));
    QTest::keyClick(v.TxtValor(203), Qt::Key_Tab);
    QCOMPARE(v.TxtValor(518)->text(), QStringLiteral("2,000"));

    // The question of the box answered "Si" opens it.
    auto *si = v.findChild<QRadioButton *>(casilla == 200 ? QStringLiteral("optExonera_1") : QStringLiteral("optInafecta_1"));
    prueba::alFrente(si);
    QTest::mouseClick(si, Qt::LeftButton);
    QLineEdit *caja = v.TxtValor(casilla);
    QVERIFY(caja->isEnabled());

    desglosa(caja, conEnter, {{0, QStringLiteral("1000")}, {1, QStringLiteral("250")}}, true);
    QCOMPARE(caja->text(), QStringLiteral("1,250"));
    QCOMPARE(v.TxtValor(518)->text(), QStringLiteral("3,250"));
    desglosa(caja, conEnter, {{2, QStringLiteral("30")}}, acepta);
    QCOMPARE(caja->text(), total);
    QCOMPARE(v.TxtValor(518)->text(), c518);

    // Delete in the total box, right after it gets the focus, brings back the sum of its parts.
    QTest::mouseClick(v.TxtValor(203), Qt::LeftButton);
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::keyClick(caja, Qt::Key_Home);
    QTest::keyClick(caja, Qt::Key_Delete);
    QCOMPARE(caja->text(), total);
    QTest::keyClick(caja, Qt::Key_Tab);
    QCOMPARE(caja->text(), total);
    QCOMPARE(v.TxtValor(518)->text(), c518);
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));

    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY(!Mensajes::mostrados().isEmpty());
    QVERIFY2(Mensajes::mostrados().last().texto.contains(QStringLiteral("fue grabada")),
             qPrintable(Mensajes::mostrados().last().texto));
    QCOMPARE(prueba::filasTexto(*comun::estado().goBaseDatos,
                                QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE CASILLA IN ('200', '201', "
                                               "'518', '530', '531', '532', '533', '534', '535', '536', '537', "
                                               "'538', '539', '540') ORDER BY CASILLA")),
             det);
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));

    // Opened again as stored, the breakdown accepted as it stands changes nothing.
    v.close();
    formulario::estado().giOperacion = 2;
    Frm0941 guardada;
    guardada.show();
    QApplication::setActiveWindow(&guardada);
    QVERIFY(QTest::qWaitForWindowActive(&guardada));
    QLineEdit *otra = guardada.TxtValor(casilla);
    QCOMPARE(otra->text(), total);
    QCOMPARE(guardada.TxtValor(518)->text(), c518);
    QVERIFY(otra->isEnabled());
    desglosa(otra, conEnter, {}, true);
    QCOMPARE(otra->text(), total);
    QCOMPARE(guardada.TxtValor(518)->text(), c518);
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
}

void TestFrm0941Desgloses::respuestaNoVaciaElDesglose_data()
{
    QTest::addColumn<int>("casilla");
    QTest::newRow("200") << 200;
    QTest::newRow("201") << 201;
}

void TestFrm0941Desgloses::respuestaNoVaciaElDesglose()
{
    // Answering "No" to the question of the box, once its breakdown holds amounts, empties
    // the box and its parts; the total income of the year (518) no longer counts them.
    QFETCH(int, casilla);
    const QString pregunta = casilla == 200 ? QStringLiteral("optExonera") : QStringLiteral("optInafecta");
    Frm0941 v;
    QVERIFY(identificada(v));
    teclea(v.TxtValor(203), QStringLiteral("2000"));
    QTest::keyClick(v.TxtValor(203), Qt::Key_Tab);
    auto *si = v.findChild<QRadioButton *>(pregunta + QStringLiteral("_1"));
    prueba::alFrente(si);
    QTest::mouseClick(si, Qt::LeftButton);
    QLineEdit *caja = v.TxtValor(casilla);
    desglosa(caja, false, {{0, QStringLiteral("1000")}, {3, QStringLiteral("250")}}, true);
    QCOMPARE(caja->text(), QStringLiteral("1,250"));
    QCOMPARE(v.TxtValor(518)->text(), QStringLiteral("3,250"));

    Mensajes::responder({plataforma::Respuesta::Si});
    QTest::mouseClick(v.findChild<QRadioButton *>(pregunta + QStringLiteral("_0")), Qt::LeftButton);
    QVERIFY(!caja->isEnabled());
    QCOMPARE(caja->text(), QString());
    QCOMPARE(v.TxtValor(518)->text(), QStringLiteral("2,000"));

    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY2(Mensajes::mostrados().last().texto.contains(QStringLiteral("fue grabada")),
             qPrintable(Mensajes::mostrados().last().texto));
    QCOMPARE(prueba::filasTexto(*comun::estado().goBaseDatos,
                                QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE CASILLA IN ('200', '201', "
                                               "'203', '518', '530', '531', '532', '533', '534', '535', '536', "
                                               "'537', '538', '539', '540') ORDER BY CASILLA")),
             (QStringList{"203|2000", "518|2000"}));
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
}

void TestFrm0941Desgloses::tecleadoAlAbrirse_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("pregunta");   // the option that opens the box ("" none)
    QTest::addColumn<int>("fila");           // the index of the row the window starts in
    QTest::addColumn<QString>("det");        // CASILLA|I_VALOR of that row and the box
    QTest::newRow("200") << 200 << "optExonera_1" << 0 << "200|2500,535|2500";
    QTest::newRow("115") << 115 << "" << 2 << "115|-2500,526|2500";
}

// A breakdown opens with the focus in its first row: what that row shows is selected, so the
// digits typed at once replace it. Accepted with Alt+A and saved, the row and the box hold them.
void TestFrm0941Desgloses::tecleadoAlAbrirse()
{
    QFETCH(int, casilla);
    QFETCH(QString, pregunta);
    QFETCH(int, fila);
    QFETCH(QString, det);
    Frm0941 v;
    QVERIFY(identificada(v));
    teclea(v.TxtValor(203), QStringLiteral("2000"));
    QTest::keyClick(v.TxtValor(203), Qt::Key_Tab);
    if (!pregunta.isEmpty()) {
        auto *si = v.findChild<QRadioButton *>(pregunta);
        prueba::alFrente(si);
        QTest::mouseClick(si, Qt::LeftButton);
    }
    QLineEdit *caja = v.TxtValor(casilla);
    desglosa(caja, false, {{fila, QStringLiteral("1500")}}, true);

    bool visto = false;
    prueba::alAbrirse([&](QDialog *d) {
        auto *primera = d->findChild<QLineEdit *>(QStringLiteral("TxtMonto_%1").arg(fila));
        QCOMPARE(QApplication::focusWidget(), primera);
        QTest::keyClicks(primera, QStringLiteral("2500"));
        QTest::keyClick(primera, Qt::Key_A, Qt::AltModifier);
        visto = !d->isVisible();
    });
    prueba::alFrente(caja);
    QTest::mouseDClick(caja, Qt::LeftButton);
    QVERIFY2(visto, "Alt+A did not close the breakdown");
    QTest::mouseClick(boton(&v, QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY2(Mensajes::mostrados().last().texto.contains(QStringLiteral("fue grabada")),
             qPrintable(Mensajes::mostrados().last().texto));
    const QStringList esperadas = det.split(QLatin1Char(','));
    QStringList casillas;
    for (const QString &f : esperadas)
        casillas << QLatin1Char('\'') + f.section(QLatin1Char('|'), 0, 0) + QLatin1Char('\'');
    QCOMPARE(prueba::filasTexto(*comun::estado().goBaseDatos,
                                QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE CASILLA IN (%1) ORDER BY CASILLA")
                                    .arg(casillas.join(QLatin1Char(',')))),
             esperadas);
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestFrm0941Desgloses)
#include "test_frm0941_desgloses.moc"
