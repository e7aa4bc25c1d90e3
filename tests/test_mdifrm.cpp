// The main window's menu entries and toolbar buttons: the mode each sets before the
// window it opens, and what it leaves behind.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/frmacercade.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/instalacion_soporte.h"
#include "tests/apoyo/nombres_accesibles.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>
#include <QToolBar>
#include <QTimer>
#include <QtTest>

namespace {

// A snapshot of the window and of the program's state, taken while a modal window is open, since
// the state may have changed again once it closes. The -9 matches neither the -7 set before an
// entry nor an expected operation, so an unfilled snapshot cannot pass.
struct Visto {
    QString titulo;
    int operacion = -9;
    bool enviada = false, historico = false, recuperar = false;
    int consulta = 0;
    QStringList faltasDeNombre;
};

// The item of a menu bar or a menu a screen reader finds by the name it hears.
QAccessibleInterface *itemDe(QAccessibleInterface *menu, const QString &nombre)
{
    // A null menu skips the loop and ends in the warning and a null result, which haz() reports as
    // a failed check.
    for (int i = 0; menu && i < menu->childCount(); ++i)
        if (QAccessibleInterface *h = menu->child(i); h && h->text(QAccessible::Name) == nombre)
            return h;
    qWarning("No menu item %s", qPrintable(nombre));
    return nullptr;
}

// A failing QVERIFY leaves only this function: the test is marked as failed, but the caller runs
// on. The action has to be among those offered, so an act on an item that offers none is tried
// with doAction() directly.
void haz(QAccessibleInterface *i, const QString &accion)
{
    QVERIFY(i && i->actionInterface());
    QVERIFY2(i->actionInterface()->actionNames().contains(accion), qPrintable(accion));
    i->actionInterface()->doAction(accion);
}

} // namespace

class TestMDIFrm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // One base serves the whole run and is released only here, so a test that takes it away has to
    // put it back, as ayudaAusente() does.
    void cleanupTestCase() { comun::estado().goBaseDatos.reset(); }
    void menusYBarra();
    void entradas_data();
    void entradas();
    void ayudaAusente();
    void menusPorElLector();
    void acercaDeSoloSeCierraConAceptar_data();
    void acercaDeSoloSeCierraConAceptar();

private:
    QTemporaryDir dir_;
};

void TestMDIFrm::initTestCase()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_);
    plataforma::Mensajes::modoPrueba();   // boxes a window may show are answered, not shown
    ventanas::preparaAplicacion(*qApp);   // the program's interfaces for assistive technology
}

void TestMDIFrm::menusYBarra()
{
    MDIFrm principal;
    QCOMPARE(principal.windowTitle(), QStringLiteral("0794  Velumbra - v 1.0"));
    QStringList menus;
    for (QAction *m : principal.menuBar()->actions()) {
        QString linea = m->text();
        if (m->menu())
            for (QAction *a : m->menu()->actions())
                linea += QLatin1Char('|') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        menus << linea;
    }
    // The whole list is compared, so a moved, added or renamed entry fails as much as a missing
    // one. The "&" marks the mnemonic letter and is part of the text.
    QCOMPARE(menus, (QStringList{
                        "&Declaraciones|&Nueva|&Modificar|&Eliminar|-|&Imprimir|-|&Salir",
                        "Declaraciones &Enviadas|&Registrar número de orden|&Eliminar|-|&Recuperar Declaración|-|&Imprimir",
                        "&Consultas|&Codigos de profesión|&Bancos|&Consulta de UIT",
                        "&Ayuda|&Contenido de la Ayuda|-|&Acerca de ...",
                        "&Verificar Versión",
                    }));
    QStringList botones;
    for (QAction *a : principal.Toolbar1->actions())
        botones << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
    // Counted from 1, these positions match the button numbers in the rows of entradas(): 2 is
    // "Modifcar", 6 a separator and 7 "Numero de orden".
    QCOMPARE(botones, (QStringList{"Nueva", "Modifcar", "Eliminar", "Imprimir", "Salir", "-", "Numero de orden", "-",
                                   "-", ""}));
}

void TestMDIFrm::entradas_data()
{
    // -1: the entry leaves the variable as it was (1 before the entry for the Booleans).
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("operacion");
    QTest::addColumn<int>("enviada");
    QTest::addColumn<int>("historico");
    // gbRecuperar starts as false, unlike the two Booleans before it, so -1 here expects false.
    QTest::addColumn<int>("recuperar");
    QTest::addColumn<int>("consulta");
    QTest::newRow("modificar") << "mnuModificar" << "Modificar Formulario" << 2 << 0 << 0 << -1 << 0;
    QTest::newRow("eliminar") << "mnuEliminar" << "Eliminar Formularios" << 3 << 0 << 0 << -1 << 0;
    QTest::newRow("imprimir") << "mnuImprimir" << "Imprimir " << -1 << 0 << 0 << -1 << 0;
    QTest::newRow("registrar") << "mnuRegistrar" << "Registrar número de orden" << 2 << 1 << -1 << -1 << 0;
    QTest::newRow("eliminar enviada") << "mnuEliminarE" << "Eliminar Formularios" << 3 << 0 << 1 << -1 << 0;
    QTest::newRow("recuperar") << "Recuperar" << "Registrar número de orden" << 2 << 1 << -1 << 1 << 0;
    QTest::newRow("imprimir enviada") << "mnuImprimirE" << "Imprimir Formularios enviados" << -1 << 0 << 1 << -1 << 0;
    QTest::newRow("profesiones") << "mnuPro" << "Consulta de Profesiones" << -1 << -1 << -1 << -1 << 1;
    QTest::newRow("bancos") << "mnuBancos" << "Consulta de Bancos" << -1 << -1 << -1 << -1 << 2;
    QTest::newRow("uit") << "mnuUit" << "Consulta de UIT" << -1 << -1 << -1 << -1 << 3;
    QTest::newRow("acerca") << "mnuAcerca" << "Acerca de Kormedal " << -1 << -1 << -1 << -1 << 0;
    // The button leaves gbEnviada as it was, while mnuModificar clears it, so button and menu
    // entry do not have the same effect.
    QTest::newRow("boton 2") << "Toolbar1_2" << "Modificar Formulario" << 2 << -1 << 0 << -1 << 0;
    QTest::newRow("boton 3") << "Toolbar1_3" << "Eliminar Formularios" << 3 << 0 << 0 << -1 << 0;
    QTest::newRow("boton 4") << "Toolbar1_4" << "Imprimir " << -1 << -1 << 0 << -1 << 0;
    QTest::newRow("boton 7") << "Toolbar1_7" << "Registrar número de orden" << 2 << 1 << -1 << -1 << 0;
    QTest::newRow("separador 6") << "6" << "" << -1 << -1 << -1 << -1 << 0;
}

void TestMDIFrm::entradas()
{
    QFETCH(QString, entrada);
    QFETCH(QString, titulo);
    QFETCH(int, operacion);
    QFETCH(int, enviada);
    QFETCH(int, historico);
    QFETCH(int, recuperar);
    QFETCH(int, consulta);
    MDIFrm principal;
    principal.show();
    // The starting values are chosen to make a change visible: -7 is no operation an entry sets,
    // true shows a clearing and false shows a setting. This is how a -1 in a row can be checked as
    // "left alone".
    formulario::estado().giOperacion = -7;
    formulario::estado().gbEnviada = formulario::estado().gbHistorico = true;
    formulario::estado().gbRecuperar = false;
    formulario::estado().gbytConsulta = 0;

    Visto visto;
    bool abierta = false;
    QTimer vigia;
    // trigger() returns only once the modal window has closed, so the window can be looked at only
    // from inside its own event loop. The timer fires there every 10 ms, reads the state and
    // closes the window. Without it the test would hang at the first window.
    connect(&vigia, &QTimer::timeout, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            abierta = true;
            // The values have to follow the order of the members of Visto. They are taken before
            // the window is closed, because gbRecuperar is expected to be false again afterwards.
            visto = {modal->windowTitle(), formulario::estado().giOperacion, formulario::estado().gbEnviada, formulario::estado().gbHistorico, formulario::estado().gbRecuperar, formulario::estado().gbytConsulta, prueba::faltasDeNombre(modal)};
            // The About box closes only through its button.
            if (auto *aceptar = modal->findChild<QPushButton *>(QStringLiteral("cmdAceptar")))
                aceptar->click();
            else
                modal->close();
        }
    });
    vigia.start(10);
    bool numero = false;
    // Only "6" converts; names such as "Toolbar1_2" leave numero false and are looked up as
    // actions by object name.
    const int boton = entrada.toInt(&numero);
    if (numero)
        principal.Toolbar1_ButtonClick(boton);
    else
        principal.findChild<QAction *>(entrada)->trigger();
    vigia.stop();

    QCOMPARE(abierta, !titulo.isEmpty());
    if (!abierta) {
        QCOMPARE(formulario::estado().giOperacion, -7);
        return;
    }
    QCOMPARE(visto.titulo, titulo);
    // A -1 stands for the starting value: "imprimir" expects -7, "modificar" expects 2.
    QCOMPARE(visto.operacion, operacion == -1 ? -7 : operacion);
    QCOMPARE(visto.enviada, enviada == -1 ? true : bool(enviada));
    QCOMPARE(visto.historico, historico == -1 ? true : bool(historico));
    QCOMPARE(visto.recuperar, recuperar == 1);
    QCOMPARE(visto.consulta, consulta);
    QVERIFY(!formulario::estado().gbRecuperar);   // never left set once the list is closed
    // A screen reader tells its lists and controls apart.
    QVERIFY2(visto.faltasDeNombre.isEmpty(), qPrintable(visto.faltasDeNombre.join(QStringLiteral(", "))));
}

// A missing help file is named by its name, never by the folders it was looked for in.
void TestMDIFrm::ayudaAusente()
{
    prueba::InstalacionSoporte instalacion;
    // The base is set aside, so the window loads here without the one the other tests share. It
    // goes back at the end, as later tests count on it.
    auto anterior = std::move(comun::estado().goBaseDatos);
    {
        MDIFrm principal;
        QVERIFY(principal.Form_Load());
        // Messages from loading the window are dropped, so the count of 1 below belongs to the
        // help entry alone.
        plataforma::Mensajes::limpiar();
        principal.findChild<QAction *>(QStringLiteral("mnuContenido"))->trigger();
        QCOMPARE(plataforma::Mensajes::mostrados().size(), 1);
        QCOMPARE(plataforma::Mensajes::mostrados().first().texto, QStringLiteral("No se encuentra el archivo de ayuda VZ794"));
    }
    comun::estado().goBaseDatos = std::move(anterior);
}

// The menus as a screen reader works them: a menu opens and its item acts as by hand, each
// right after the screen reader's call returns (the window the item opens is not up when the
// call returns); an item of a closed menu offers no act, so a press on it is answered as not
// done; under a modal window, neither the menus nor the tool bar take any act, and the menus
// offer none.
void TestMDIFrm::menusPorElLector()
{
    MDIFrm principal;
    principal.show();
    QApplication::setActiveWindow(&principal);
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    formulario::estado().giOperacion = -7;
    QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(principal.menuBar());
    QAccessibleInterface *declaraciones = itemDe(barra, QStringLiteral("Declaraciones"));
    auto *menu = principal.menuBar()->actions().first()->menu();

    // child(0) of the bar entry is its menu, and the items are the children of that menu.
    QAccessibleInterface *cerrada = itemDe(declaraciones->child(0), QStringLiteral("Modificar"));
    QVERIFY(cerrada && cerrada->actionInterface());
    QCOMPARE(cerrada->actionInterface()->actionNames(), QStringList());
    // Called directly, as haz() would fail on an act that is not offered.
    cerrada->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    prueba::trasElLector();
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!menu->isVisible());
    QCOMPARE(formulario::estado().giOperacion, -7);

    haz(declaraciones, QAccessibleActionInterface::showMenuAction());
    // Right after the call the menu is still closed; it opens later, so the screen reader's call
    // is not held up.
    QVERIFY(!menu->isVisible());
    prueba::trasElLector();
    QTRY_VERIFY(menu->isVisible());
    QString abierta;
    int operacion = 0;
    prueba::alAbrirse([&](QDialog *d) {
        abierta = d->windowTitle();
        operacion = formulario::estado().giOperacion;
    });
    haz(itemDe(declaraciones->child(0), QStringLiteral("Modificar")), QAccessibleActionInterface::pressAction());
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(abierta, QStringLiteral("Modificar Formulario"));
    QCOMPARE(operacion, 2);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!menu->isVisible());

    // Under the About box, nothing of the main window acts.
    formulario::estado().giOperacion = -7;
    // A failed check inside the handler leaves only the handler, so visto stays false and the
    // check after trigger() reports it. The same check fails if the handler never ran.
    bool visto = false;
    prueba::alAbrirse([&](QDialog *acerca) {
        QAccessibleInterface *nueva = itemDe(declaraciones->child(0), QStringLiteral("Nueva"));
        QVERIFY(nueva);
        for (QAccessibleInterface *item : {declaraciones, nueva})
            QCOMPARE(item->actionInterface()->actionNames(), QStringList());
        declaraciones->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        nueva->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // at(1) is the second button, "Modifcar". Unlike the menu items it still offers a press,
        // so haz() can be used, but giOperacion has to stay at -7 instead of becoming 2.
        haz(QAccessible::queryAccessibleInterface(principal.Toolbar1->widgetForAction(principal.Toolbar1->actions().at(1))),
            QAccessibleActionInterface::pressAction());
        prueba::trasElLector();
        QTest::qWait(50);
        QVERIFY(!menu->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), acerca);
        QCOMPARE(formulario::estado().giOperacion, -7);
        visto = true;
        // The box closes only through this button, and until it does the trigger() that opened it
        // does not return.
        acerca->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
    });
    principal.findChild<QAction *>(QStringLiteral("mnuAcerca"))->trigger();
    QVERIFY(visto);
    // Acts tried under the box must not be kept and carried out once it is gone.
    prueba::trasElLector();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(formulario::estado().giOperacion, -7);
}

void TestMDIFrm::acercaDeSoloSeCierraConAceptar_data()
{
    QTest::addColumn<int>("como");   // 0 cmdAceptar, 1 Enter, 2 Escape, 3 the window system
    QTest::addColumn<bool>("abierta");
    QTest::newRow("Aceptar") << 0 << false;
    QTest::newRow("Enter") << 1 << false;
    QTest::newRow("Escape") << 2 << true;
    QTest::newRow("sistema de ventanas") << 3 << true;
}

void TestMDIFrm::acercaDeSoloSeCierraConAceptar()
{
    QFETCH(int, como);
    QFETCH(bool, abierta);
    // show() returns at once, unlike the modal opening from the menu, so the test can click and
    // press keys itself without a timer.
    frmAcercade acerca;
    acerca.show();
    QVERIFY(QTest::qWaitForWindowExposed(&acerca));
    // The last branch closes through the QWindow, the route a close from the window system takes,
    // and not through QWidget::close().
    if (como == 0)
        acerca.cmdAceptar->click();
    else if (como == 1)
        QTest::keyClick(&acerca, Qt::Key_Return);
    else if (como == 2)
        QTest::keyClick(&acerca, Qt::Key_Escape);
    else
        acerca.windowHandle()->close();
    QCOMPARE(acerca.isVisible(), abierta);
}

QTEST_MAIN(TestMDIFrm)
#include "test_mdifrm.moc"
