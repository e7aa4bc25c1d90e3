// The toolkit's own controls (menus and their items, scroll bars, spin boxes, text boxes,
// frames, windows) as a screen reader meets them through the program's guarded interfaces:
// each has one interface in the toolkit's register, the guarded one the toolkit answers for
// it, and the toolkit's own behind it goes with it; an item of a menu offers its act only
// while a hand could choose it, so that a press on it anywhere else is answered as not done.
#include "plataforma/gui/accesibilidad/interfaces_accesibles.h"
#include "tests/apoyo/nombres_accesibles.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window with a menu bar and one of each of the toolkit's controls.
struct Ventana : QDialog {
    QMenuBar *barra = new QMenuBar(this);
    QMenu *archivo = barra->addMenu(QStringLiteral("&Archivo"));
    QAction *abrir = archivo->addAction(QStringLiteral("&Abrir"));
    QAction *cerrar = archivo->addAction(QStringLiteral("&Cerrar"));
    QScrollBar *desplazamiento = new QScrollBar(Qt::Vertical, this);
    QSpinBox *numero = new QSpinBox(this);
    QPlainTextEdit *nota = new QPlainTextEdit(QStringLiteral("nota"), this);
    QGroupBox *marco = new QGroupBox(QStringLiteral("Marco"), this);
    int abiertos = 0;

    Ventana()
    {
        auto *disposicion = new QVBoxLayout(this);
        disposicion->setMenuBar(barra);
        for (QWidget *w : {static_cast<QWidget *>(desplazamiento), static_cast<QWidget *>(numero),
                           static_cast<QWidget *>(nota), static_cast<QWidget *>(marco)})
            disposicion->addWidget(w);
        connect(abrir, &QAction::triggered, this, [this] { ++abiertos; });
    }

    QObject *parte(const QString &nombre)
    {
        const QHash<QString, QObject *> partes{{QStringLiteral("barra"), barra},   {QStringLiteral("menu"), archivo},
                                              {QStringLiteral("item"), abrir},    {QStringLiteral("titulo"), archivo->menuAction()},
                                              {QStringLiteral("desplazamiento"), desplazamiento},
                                              {QStringLiteral("numero"), numero}, {QStringLiteral("nota"), nota},
                                              {QStringLiteral("marco"), marco},   {QStringLiteral("ventana"), this}};
        return partes.value(nombre);
    }
};

// The item of `menu` a screen reader finds by the name it hears.
QAccessibleInterface *itemDe(QMenu *menu, const QString &nombre)
{
    QAccessibleInterface *m = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; m && i < m->childCount(); ++i)
        if (QAccessibleInterface *h = m->child(i); h && h->text(QAccessible::Name) == nombre)
            return h;
    return nullptr;
}

} // namespace

class TestInterfacesResguardadas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { plataforma::instalaInterfacesAccesibles(); }
    void unaInterfazPorObjeto_data();
    void unaInterfazPorObjeto();
    void seVaConSuControl_data();
    void seVaConSuControl();
    void itemSoloDondeLlegaLaMano_data();
    void itemSoloDondeLlegaLaMano();
};

void TestInterfacesResguardadas::unaInterfazPorObjeto_data()
{
    QTest::addColumn<QString>("parte");
    QTest::newRow("barra de menús") << "barra";
    QTest::newRow("menú") << "menu";
    QTest::newRow("ítem de menú") << "item";
    QTest::newRow("título de menú en la barra") << "titulo";
    QTest::newRow("barra de desplazamiento") << "desplazamiento";
    QTest::newRow("caja numérica") << "numero";
    QTest::newRow("texto simple") << "nota";
    QTest::newRow("marco") << "marco";
    QTest::newRow("ventana") << "ventana";
}

// The interface the toolkit answers for the control is the only one registered for it:
// found again the same, and, once it is gone from the register, nothing stands for the
// control any more (the toolkit's own interface behind it went with it).
void TestInterfacesResguardadas::unaInterfazPorObjeto()
{
    QFETCH(QString, parte);
    Ventana v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // The screen reader walks the window and its menus down to the control.
    QAccessibleInterface *ventana = QAccessible::queryAccessibleInterface(&v);
    QVERIFY(itemDe(v.archivo, QStringLiteral("Abrir")));
    QVERIFY(ventana->childCount() > 0);
    QObject *objeto = v.parte(parte);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(objeto);
    QVERIFY(i);
    QCOMPARE(i->object(), objeto);
    QVERIFY(i->isValid());
    QCOMPARE(QAccessible::queryAccessibleInterface(objeto), i);
    QVERIFY(prueba::registradasPara(objeto).contains(i));

    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    QCOMPARE(prueba::registradasPara(objeto).size(), 0);
    // Asked again, the toolkit makes it anew.
    QAccessibleInterface *otra = QAccessible::queryAccessibleInterface(objeto);
    QVERIFY(otra && otra->isValid());
    QCOMPARE(otra->object(), objeto);
}

void TestInterfacesResguardadas::seVaConSuControl_data()
{
    QTest::addColumn<QString>("parte");
    QTest::newRow("barra de menús") << "barra";
    QTest::newRow("menú") << "menu";
    QTest::newRow("ítem de menú") << "item";
    QTest::newRow("barra de desplazamiento") << "desplazamiento";
    QTest::newRow("caja numérica") << "numero";
    QTest::newRow("texto simple") << "nota";
    QTest::newRow("marco") << "marco";
    QTest::newRow("ventana") << "ventana";
}

// A control destroyed takes every interface registered for it along, and what is left of its
// window is still heard.
void TestInterfacesResguardadas::seVaConSuControl()
{
    QFETCH(QString, parte);
    auto *v = new Ventana;
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v));
    QVERIFY(itemDe(v->archivo, QStringLiteral("Abrir")));
    QPointer<QObject> objeto = v->parte(parte);
    QVERIFY(QAccessible::queryAccessibleInterface(objeto));
    const QObject *antes = objeto.data();
    if (objeto != v) {
        delete objeto.data();
        QAccessibleInterface *resto = QAccessible::queryAccessibleInterface(v);
        for (int i = 0; i < resto->childCount(); ++i)
            QVERIFY(resto->child(i) && resto->child(i)->object() != antes);
    }
    delete v;
    QVERIFY(!objeto);
    QCOMPARE(prueba::registradasPara(antes).size(), 0);
}

void TestInterfacesResguardadas::itemSoloDondeLlegaLaMano_data()
{
    QTest::addColumn<bool>("abierto");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("actua");
    QTest::newRow("menú cerrado") << false << true << true << false;
    QTest::newRow("menú abierto") << true << true << true << true;
    QTest::newRow("ítem deshabilitado") << true << false << true << false;
    QTest::newRow("ítem oculto") << true << true << false << false;
}

// An item offers its press only where a hand could choose it: in its menu on show, enabled
// and shown. Elsewhere a press through the interface (which the screen reader's bridge
// answers as done only for an act on offer) changes nothing.
void TestInterfacesResguardadas::itemSoloDondeLlegaLaMano()
{
    QFETCH(bool, abierto);
    QFETCH(bool, habilitado);
    QFETCH(bool, visible);
    QFETCH(bool, actua);
    Ventana v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.abrir->setEnabled(habilitado);
    v.abrir->setVisible(visible);
    if (abierto) {
        QTest::keyClick(&v, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(v.archivo->isVisible());
    }
    QAccessibleInterface *item = itemDe(v.archivo, QStringLiteral("Abrir"));
    QVERIFY(item && item->actionInterface());
    const QString pulsa = QAccessibleActionInterface::pressAction();
    QCOMPARE(item->actionInterface()->actionNames().contains(pulsa), actua);
    item->actionInterface()->doAction(pulsa);
    QCOMPARE(v.abiertos, 0);   // right after the call, not inside it
    prueba::trasElLector();
    QCOMPARE(v.abiertos, actua ? 1 : 0);
    QVERIFY(!v.archivo->isVisible() || !actua);
    if (!abierto)
        QVERIFY(!v.archivo->isVisible());
}

QTEST_MAIN(TestInterfacesResguardadas)
#include "test_interfaces_resguardadas.moc"
