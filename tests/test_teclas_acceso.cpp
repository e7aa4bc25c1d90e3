// A button pressed without the mouse does what a click does: its access key and a screen
// reader's press first leave the box the cursor is in, with everything leaving it does (the
// amount formatted, the date checked, the series completed), and only then does the button
// act; a press under a modal window, or on a button that leaving the box switched off or hid,
// does nothing, as a click there does nothing.
#include "common/estado_comun.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/prueba_ventanas.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using plataforma::Mensajes;
using prueba::alAbrirse;
using prueba::hijo;
using prueba::textosMostrados;

namespace {

plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }

QStringList filas(const QString &sql) { return prueba::filasTexto(base(), sql); }

// The ways a user presses a button.
enum class Via { Clic, TeclaDeAcceso, Lector };

// The stored declaration with a credit: a direct payment of box 529 of 1,500.
const QString kConCredito = prueba::kDeclaracionGuardada + QStringLiteral(
    "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES "
    "  ('10012345678', 6, '2008', '0794', 0, '529', '-1500');"
    "INSERT INTO F0863PAGOS VALUES "
    "  (6, '10012345678', '2008', '0794', '529', '200803', '0196', '1', '15/03/2008', '1500', '0', '1500', '', '0', NULL);");

// Presses `boton` in the way `via`: a click of the mouse where the button stands on the
// screen, Alt and its underlined letter typed where the cursor is, or the press a screen
// reader sends.
void pulsa(QAbstractButton *boton, Via via)
{
    switch (via) {
    case Via::Clic: {
        // On a check box or an option, on its square or round; elsewhere, at its middle.
        const bool marcable = qobject_cast<QCheckBox *>(boton) || qobject_cast<QRadioButton *>(boton);
        const QPoint punto = marcable ? QPoint(6, boton->height() / 2) : boton->rect().center();
        QWidget *ventana = boton->window();
        QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, boton->mapTo(ventana, punto));
        break;
    }
    case Via::TeclaDeAcceso: {
        const QKeyCombination tecla = boton->shortcut()[0];
        QVERIFY2(tecla.keyboardModifiers() == Qt::AltModifier, qPrintable(boton->text()));
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : boton->window(), tecla.key(), Qt::AltModifier);
        break;
    }
    case Via::Lector:
        QAccessible::queryAccessibleInterface(boton)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        prueba::trasElLector();
        break;
    }
}

// Types `texto` where the focus is, then Enter.
void tecleaYSigue(const QString &texto)
{
    QTest::keyClicks(QApplication::focusWidget(), texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Steps with the arrow keys through the list that has the focus to the item of code
// `codigo`, and confirms it with Enter.
void eligeCodigo(const QString &codigo)
{
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QVERIFY(combo);
    for (int i = 0; i < combo->count() && !combo->currentText().startsWith(codigo); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY(combo->currentText().startsWith(codigo));
    QTest::keyClick(combo, Qt::Key_Return);
}

// Shift+Tab until the focus is back in `caja` (whose text it then selects, as always).
void vuelveConShiftTab(QWidget *caja)
{
    for (int i = 0; i < 20 && QApplication::focusWidget() != caja; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), caja);
}

void enfocaVentana(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// A window of one box, a button "&Grabar", a check box "&Marca" and an option "&Opción";
// leaving the box runs `alSalir`.
class VentanaDePrueba : public QDialog {
public:
    explicit VentanaDePrueba(std::function<void(VentanaDePrueba &)> alSalir) : alSalir_(std::move(alSalir))
    {
        auto *l = new QVBoxLayout(this);
        caja = new QLineEdit(this);
        grabar = new QPushButton(QStringLiteral("&Grabar"), this);
        grabar->setAutoDefault(false);
        marca = new QCheckBox(QStringLiteral("&Marca"), this);
        opcion = new QRadioButton(QStringLiteral("&Opción"), this);
        for (QWidget *w : {static_cast<QWidget *>(caja), static_cast<QWidget *>(grabar),
                           static_cast<QWidget *>(marca), static_cast<QWidget *>(opcion)})
            l->addWidget(w);
        caja->installEventFilter(this);
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(grabar), static_cast<QAbstractButton *>(marca),
                                   static_cast<QAbstractButton *>(opcion)})
            connect(b, &QAbstractButton::clicked, this, [this, b] { actos << b->text().remove(u'&') + u'=' + caja->text(); });
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == caja && e->type() == QEvent::FocusOut && !dentro_) {
            dentro_ = true;
            alSalir_(*this);
            dentro_ = false;
        }
        return QDialog::eventFilter(o, e);
    }

    QLineEdit *caja;
    QPushButton *grabar;
    QCheckBox *marca;
    QRadioButton *opcion;
    QStringList actos;   // each button that acted, with the box's text as it saw it

private:
    std::function<void(VentanaDePrueba &)> alSalir_;
    bool dentro_ = false;
};

} // namespace

Q_DECLARE_METATYPE(Via)

class TestTeclasAcceso : public prueba::PruebaVentanas {
    Q_OBJECT
public:
    TestTeclasAcceso() : PruebaVentanas(kConCredito) {}

private slots:
    void salirDeLaCajaComoUnClic_data();
    void salirDeLaCajaComoUnClic();
    void grabarDejaLaCasilla_data();
    void grabarDejaLaCasilla();
    void serieCortaDelComprobante();
    void lectorNoPulsaBajoUnaVentanaModal();

private:
    void preparaCaso() override;
};

void TestTeclasAcceso::preparaCaso()
{
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QStringLiteral("10012345678");
}

void TestTeclasAcceso::salirDeLaCajaComoUnClic_data()
{
    QTest::addColumn<QString>("regla");   // what leaving the box does
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("actos");   // what acted, with the box's text as it saw it
    QTest::addColumn<Via>("via");
    struct Caso {
        const char *nombre, *regla, *boton, *actos;
    };
    const Caso casos[] = {
        {"completa la serie", "completa", "grabar", "Grabar=0012"},
        {"marca tras completar", "completa", "marca", "Marca=0012"},
        {"opción tras completar", "completa", "opcion", "Opción=0012"},
        {"apaga el botón", "apaga", "grabar", ""},
        {"oculta el botón", "oculta", "grabar", ""},
        {"vuelve a la caja", "vuelve", "grabar", "Grabar=12"},
        {"muestra una ventana", "ventana", "grabar", ""},
    };
    for (const Caso &c : casos)
        for (const auto &[nombre, via] : {std::pair{"tecla de acceso", Via::TeclaDeAcceso}, std::pair{"lector", Via::Lector}})
            QTest::addRow("%s, %s", c.nombre, nombre) << QString::fromLatin1(c.regla) << QString::fromLatin1(c.boton)
                                                      << QString::fromUtf8(c.actos) << via;
}

void TestTeclasAcceso::salirDeLaCajaComoUnClic()
{
    // Each way is tried on a new window, the cursor in the box with "12" typed; the click of
    // the mouse, where the button stands, is the measure of the others.
    QFETCH(QString, regla);
    QFETCH(QString, boton);
    QFETCH(QString, actos);
    QFETCH(Via, via);
    const auto prueba = [&](Via v) -> QString {
        VentanaDePrueba w([&](VentanaDePrueba &w) {
            if (regla == u"completa")
                w.caja->setText(w.caja->text().rightJustified(4, u'0'));
            else if (regla == u"apaga")
                w.grabar->setEnabled(false);
            else if (regla == u"oculta")
                w.grabar->hide();
            else if (regla == u"vuelve")
                w.caja->setFocus();
            else if (regla == u"ventana") {
                alAbrirse([](QDialog *) {});
                QDialog aviso(&w);
                aviso.exec();
            }
        });
        enfocaVentana(&w);
        prueba::escribe(w.caja, QStringLiteral("12"));
        QAbstractButton *b = boton == u"grabar" ? static_cast<QAbstractButton *>(w.grabar)
                             : boton == u"marca"  ? static_cast<QAbstractButton *>(w.marca)
                                                  : static_cast<QAbstractButton *>(w.opcion);
        pulsa(b, v);
        QWidget *foco = QApplication::focusWidget();
        const QString enfocado = foco == w.caja ? QStringLiteral("caja") : foco == b ? QStringLiteral("botón")
                                                                           : QStringLiteral("otro");
        return w.actos.join(u';') + u'|' + enfocado;
    };
    const QString conClic = prueba(Via::Clic);
    QCOMPARE(conClic.section(u'|', 0, 0), actos);
    QCOMPARE(prueba(via), conClic);
}

void TestTeclasAcceso::grabarDejaLaCasilla_data()
{
    QTest::addColumn<int>("casilla");     // 234: the spouse's birth date
    QTest::addColumn<QString>("tecleado");  // "": the box as its list hands it back
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("guardado");  // the box's row, as stored and as shown
    const QList<QPair<const char *, Via>> vias{
        {"clic", Via::Clic}, {"Alt+G", Via::TeclaDeAcceso}, {"lector", Via::Lector}};
    for (const auto &[nombre, via] : vias) {
        QTest::addRow("deducción tecleada, %s", nombre) << 144 << "500" << via << "-500|(500)";
        QTest::addRow("deducción de doce cifras, %s", nombre)
            << 144 << "999999999999" << via << "-999999999999|(999,999,999,999)";
        QTest::addRow("crédito devuelto por su lista, %s", nombre) << 529 << "" << via << "-1500|(1,500)";
        QTest::addRow("fecha imposible, %s", nombre) << 234 << "31021990" << via << "|__/__/____";
    }
}

void TestTeclasAcceso::grabarDejaLaCasilla()
{
    QFETCH(int, casilla);
    QFETCH(QString, tecleado);
    QFETCH(Via, via);
    QFETCH(QString, guardado);
    Frm0941 v;
    enfocaVentana(&v);
    QLineEdit *caja = casilla == 234 ? hijo<QLineEdit>(&v, QStringLiteral("MkeFecNac")) : v.TxtValor(casilla);
    prueba::alFrente(caja);
    if (!caja->isVisible()) {
        // Further down the debt page: one page down on its scroll bar.
        auto *barra = hijo<QScrollBar>(&v, QStringLiteral("hsDeuda"));
        barra->setFocus(Qt::TabFocusReason);
        QTest::keyClick(barra, Qt::Key_PageDown);
    }
    QVERIFY(caja->isVisible() && caja->isEnabled());
    caja->setFocus(Qt::TabFocusReason);
    if (tecleado.isEmpty()) {
        // Enter opens its list; Salir gives the box back the focus, with the list's total.
        alAbrirse([](QDialog *lista) {
            QTest::mouseClick(hijo<QPushButton>(lista, QStringLiteral("CmdITF_3")), Qt::LeftButton);
        });
        QTest::keyClick(caja, Qt::Key_Return);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QVERIFY(caja->hasFocus());
    } else {
        QTest::keyClicks(caja, tecleado);
    }
    pulsa(hijo<QPushButton>(&v, QStringLiteral("Cmdgeneral_1")), via);
    QCOMPARE(Mensajes::mostrados().size(), 1);   // saved, with its inconsistencies
    const QStringList fila = filas(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '%1'").arg(casilla));
    QCOMPARE(fila.join(u';') + u'|' + caja->displayText(), guardado);
}

void TestTeclasAcceso::serieCortaDelComprobante()
{
    // A receipt of a new payer typed whole, its series corrected last to "12": Alt+A saves it
    // with the series as leaving the box completes it.
    prueba::preparaAsistentes(dir_, QStringLiteral("10123456781"));
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
    formulario::ModeloDeclaracion modelo;
    QStringList avisos;
    prueba::conComprobanteNuevo(modelo, [&](QDialog *d) {
        enfocaVentana(d);
        auto *serie = hijo<QLineEdit>(d, QStringLiteral("TxtSerOri"));
        QCOMPARE(QApplication::focusWidget(), hijo(d, QStringLiteral("MkePeriodo")));
        tecleaYSigue(QStringLiteral("10"));
        eligeCodigo(QStringLiteral("02"));
        QCOMPARE(QApplication::focusWidget(), serie);
        QTest::keyClick(serie, Qt::Key_Tab);
        tecleaYSigue(QStringLiteral("123"));
        tecleaYSigue(QStringLiteral("19102008"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        vuelveConShiftTab(serie);
        QTest::keyClicks(serie, QStringLiteral("12"));
        pulsa(hijo<QPushButton>(d, QStringLiteral("cmddetalle_0")), Via::TeclaDeAcceso);
        avisos = textosMostrados();
    });
    QCOMPARE(avisos, QStringList{QStringLiteral(
                         "Casilla 107 - Detalle del Comprobante: La información fue grabada satisfactoriamente. ")});
    QCOMPARE(filas(QStringLiteral("SELECT per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp "
                                  "FROM TMP_F0863RETDET")),
             QStringList{"200810|2|0012|00000123|19/10/2008|100.00"});
}

void TestTeclasAcceso::lectorNoPulsaBajoUnaVentanaModal()
{
    // The list of box 529 open over the declaration: a screen reader's press on Grabar or
    // Salir of the declaration does nothing, as a click or a key there does nothing.
    Frm0941 v;
    enfocaVentana(&v);
    QLineEdit *caja = v.TxtValor(529);
    prueba::alFrente(caja);
    caja->setFocus(Qt::TabFocusReason);
    auto *grabar = hijo<QPushButton>(&v, QStringLiteral("Cmdgeneral_1"));
    auto *salir = hijo<QPushButton>(&v, QStringLiteral("Cmdgeneral_2"));
    bool visto = false;
    alAbrirse([&](QDialog *lista) {
        for (QPushButton *b : {grabar, salir}) {
            pulsa(b, Via::Lector);
            QVERIFY2(!b->isDown(), qPrintable(b->text()));   // not even begun
        }
        QCOMPARE(textosMostrados(), QStringList());
        QVERIFY(lista->isVisible() && v.isVisible());
        visto = true;
        QTest::mouseClick(hijo<QPushButton>(lista, QStringLiteral("CmdITF_3")), Qt::LeftButton);
    });
    QTest::keyClick(caja, Qt::Key_Return);
    QVERIFY(visto);
    QCOMPARE(filas(QStringLiteral("SELECT count(*) FROM DET WHERE CASILLA = '529'")), QStringList{"1"});
    QVERIFY(v.isVisible());

    // With the list closed, the same press saves, the box left first.
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QCOMPARE(caja->text(), QStringLiteral("1500"));
    pulsa(grabar, Via::Lector);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(filas(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = '529'")), QStringList{"-1500"});
    QCOMPARE(caja->text(), QStringLiteral("(1,500)"));
}

QTEST_MAIN(TestTeclasAcceso)
#include "test_teclas_acceso.moc"
