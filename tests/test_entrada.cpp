// Input boxes of the program: pasting refused without touching the clipboard, Enter as
// Tab, upper-casing; handlers that fail report the error and leave the window usable.
#include "plataforma/gui/entrada/entrada.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/error_motor.h"
#include "plataforma/mensajes.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using plataforma::Mensajes;

// The input filter is installed once for the whole application, while init() builds a new window
// with its boxes for each test and data row. Text, focus or upper-casing left by one test
// therefore cannot reach the next.
class TestEntrada : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pegarBloqueadoConservaPortapapeles_data();
    void pegarBloqueadoConservaPortapapeles();
    void menuContextualSinPegar();
    void enterPasaAlSiguienteYMayusculas();
    void manejadorQueFallaReportaYSigue_data();
    void manejadorQueFallaReportaYSigue();

private:
    // Owns the window, and the window owns the boxes as its children. The plain pointers below are
    // valid until init() replaces the window, and init() sets them again at once.
    std::unique_ptr<QDialog> ventana_;
    QLineEdit *uno_ = nullptr;
    QLineEdit *dos_ = nullptr;
    QPlainTextEdit *notas_ = nullptr;
    QComboBox *combo_ = nullptr;
};

void TestEntrada::initTestCase()
{
    plataforma::instalaFiltroEntrada(*qApp);
    Mensajes::modoPrueba();
}

void TestEntrada::init()
{
    ventana_ = std::make_unique<QDialog>();
    auto *d = new QVBoxLayout(ventana_.get());
    uno_ = new QLineEdit(ventana_.get());
    dos_ = new QLineEdit(ventana_.get());
    notas_ = new QPlainTextEdit(ventana_.get());
    d->addWidget(uno_);
    d->addWidget(dos_);
    d->addWidget(notas_);
    combo_ = new QComboBox(ventana_.get());
    combo_->setEditable(true);
    d->addWidget(combo_);
    ventana_->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
    ventana_->activateWindow();
    // Marks the clipboard with a known text, so a test can tell whether the program touched it. It
    // is set again each time because the paste test ends by copying "COPIA" over it.
    QGuiApplication::clipboard()->setText(QStringLiteral("DEL USUARIO"));
    // Empties the list of shown messages, so that tests can count from zero.
    Mensajes::limpiar();
}

void TestEntrada::pegarBloqueadoConservaPortapapeles_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("caja");   // 0 text box, 1 long text, 2 editable combo box
    QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << 0;
    QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("ctrl+v en texto largo") << int(Qt::Key_V) << int(Qt::ControlModifier) << 1;
    QTest::newRow("shift+insert en combo") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << 2;
}

void TestEntrada::pegarBloqueadoConservaPortapapeles()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(int, caja);
    // The order must follow the numbers of the caja column, which is used as the index.
    QWidget *const cajas[] = {uno_, notas_, combo_};
    QWidget *w = cajas[caja];
    w->setFocus();
    QTest::keyClicks(w, QStringLiteral("AB"));
    QTest::keyClick(w, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    const QString texto = caja == 1 ? notas_->toPlainText() : caja == 2 ? combo_->currentText() : uno_->text();
    // A paste let through would have added the clipboard text after "AB".
    QCOMPARE(texto, QStringLiteral("AB"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DEL USUARIO"));
    // Copying out of the program still works.
    uno_->setText(QStringLiteral("COPIA"));
    uno_->selectAll();
    uno_->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("COPIA"));
}

// Actions are recognised by object name and not by their visible text, which changes with the
// language. Copy must still be there, so an empty menu would not pass.
void TestEntrada::menuContextualSinPegar()
{
    // The casts give the list a single element type, which the braces need.
    for (QWidget *caja : {static_cast<QWidget *>(uno_), static_cast<QWidget *>(notas_)}) {
        std::unique_ptr<QMenu> menu(plataforma::menuSinPegar(caja));
        QVERIFY(menu);
        QStringList nombres;
        for (QAction *a : menu->actions())
            nombres << a->objectName();
        QVERIFY(!nombres.contains(QStringLiteral("edit-paste")));
        QVERIFY(nombres.contains(QStringLiteral("edit-copy")));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DEL USUARIO"));
}

void TestEntrada::enterPasaAlSiguienteYMayusculas()
{
    // Enter as Tab is switched on for the whole window but upper-casing for one box, which is why
    // dos_ keeps "abc" further down.
    plataforma::activaEnterComoTab(ventana_.get());
    plataforma::activaMayusculas(uno_);
    uno_->setFocus();
    QTRY_VERIFY(uno_->hasFocus());
    QTest::keyClicks(uno_, QStringLiteral("perez "));
    // Text put in by code must be upper-cased like typed text, including the accented letters. The
    // caret is at the end after typing, so this is added after "PEREZ ".
    uno_->insert(QStringLiteral("ñúñez"));
    QCOMPARE(uno_->text(), QStringLiteral("PEREZ ÑÚÑEZ"));
    QTest::keyClick(uno_, Qt::Key_Return);
    // Waits for the focus, since it need not have moved by the time keyClick() returns.
    QTRY_VERIFY(dos_->hasFocus());
    QTest::keyClicks(dos_, QStringLiteral("abc"));   // no upper-casing asked here
    QCOMPARE(dos_->text(), QStringLiteral("abc"));
    plataforma::EnviaTab(QStringLiteral("OTRO"));       // anything but "TAB" does nothing
    QVERIFY(dos_->hasFocus());
}

// Case 0 throws the engine's own error and case 1 a standard exception; the second column is a
// piece of the original text that must reach the user.
void TestEntrada::manejadorQueFallaReportaYSigue_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("contiene");
    QTest::newRow("error del motor") << 0 << "3051";
    QTest::newRow("excepcion de la biblioteca") << 1 << "fuera de rango";
}

void TestEntrada::manejadorQueFallaReportaYSigue()
{
    QFETCH(int, caso);
    QFETCH(QString, contiene);
    auto *boton = new QPushButton(QStringLiteral("&Grabar"), ventana_.get());
    int veces = 0;
    bool falla = true;
    // The handler throws while falla is true and returns normally afterwards. It is wrapped in
    // manejador() because an exception must not escape from a slot into Qt's event handling.
    QObject::connect(boton, &QPushButton::clicked, ventana_.get(), ventanas::manejador([&] {
                         ++veces;
                         if (!falla)
                             return;
                         if (caso == 0)
                             throw plataforma::ErrorMotor(3051, QStringLiteral("La base está bloqueada"));
                         throw std::out_of_range("fuera de rango");
                     }));
    // A child added to a window that is already visible stays hidden until it is shown.
    boton->show();
    QTest::mouseClick(boton, Qt::LeftButton);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    const QString texto = Mensajes::mostrados().first().texto;
    QVERIFY2(texto.startsWith(QStringLiteral("Error tecnico: ")), qPrintable(texto));
    QVERIFY2(texto.contains(contiene), qPrintable(texto));
    QVERIFY(ventana_->isVisible());
    falla = false;
    // The second click proves that the button still works after the failure: veces reaches 2, and
    // the message count stays at 1 because this run succeeds.
    QTest::mouseClick(boton, Qt::LeftButton);
    QCOMPARE(veces, 2);
    QCOMPARE(Mensajes::mostrados().size(), 1);
}

QTEST_MAIN(TestEntrada)
#include "test_entrada.moc"
