// The toolkit's own controls (menus and their items, scroll bars, spin boxes, text boxes,
// frames, windows) as a screen reader meets them through the program's guarded interfaces:
// each has one interface in the toolkit's register, the guarded one the toolkit answers for
// it, and the toolkit's own behind it goes with it.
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

QTEST_MAIN(TestInterfacesResguardadas)
#include "test_interfaces_resguardadas.moc"
