// The import window: the expected file in the chosen folder, a run with its progress bar
// that cannot be started again nor left while it loads, the main window's questions
// locked and unlocked, and the totals in the boxes on Salir.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/importacion/frmsombra.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"
#include "tests/apoyo/zip_prueba.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QAccessible>
#include <QWheelEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

using namespace formulario::importacion;
using plataforma::Mensajes;

namespace {

// Eleven digits. sinArchivoEsperado_data uses the same number cut to ten as a taxpayer for whom no
// file can be expected.
const QString kRuc = QStringLiteral("10123456781");

// What a test needs to open FrmSombra directly: a base, a model, a source folder and a bare widget
// in place of the main window. The order of the fields matters: db and origen are initialised from
// dir, so dir comes first, and since members are destroyed in reverse, the base is released before
// its temporary folder is removed.
struct Entorno {
    QTemporaryDir dir;
    std::unique_ptr<plataforma::BaseDatos> db = prueba::abrirBase(dir);
    QWidget principal;
    formulario::ModeloDeclaracion modelo;
    QString origen = dir.filePath(QStringLiteral("origen"));

    Entorno()
    {
        QDir().mkpath(origen);
        auto *f5 = new QGroupBox(&principal);
        f5->setObjectName(QStringLiteral("Frame5"));
        auto *fc = new QGroupBox(&principal);
        fc->setObjectName(QStringLiteral("fraCondominios"));
        // Starts disabled, the reverse of what corridaYSalida expects after Salir, so that finding
        // it enabled there proves the import window did it.
        fc->setEnabled(false);
        for (const char *n : {"optSom_0", "optSom_1", "optCondomino_0", "optCondomino_1"}) {
            auto *o = new QRadioButton(&principal);
            o->setObjectName(QLatin1String(n));
            // The two optSom start enabled and the two optCondomino disabled, again the reverse of
            // their state at the end of a successful import. All four are children of principal,
            // not of the group boxes, so disabling Frame5 cannot disable them by inheritance: each
            // has to be locked in its own right.
            o->setEnabled(QByteArray(n).startsWith("optSom"));
        }
        Mensajes::modoPrueba();
        // The message log is static and outlives a test; left uncleared, mostrados() would also
        // return what earlier tests raised and the exact comparisons would fail.
        Mensajes::limpiar();
    }
    // Writes a zip called nombre into origen with all kMiembros members. A number missing from
    // contenidos gives an empty member, because QMap::value returns a default QByteArray, so
    // passing {} makes an archive that is complete but has no lines.
    bool archivo(const QString &nombre, const QMap<int, QByteArray> &contenidos)
    {
        // The member names come from kRuc whatever the zip itself is called. In sinArchivoEsperado
        // it is therefore the outer name alone that makes the file unexpected.
        const QString base = KeyNombreArchivo(kRuc);
        prueba::Miembros m;
        for (int n = 1; n <= kMiembros; ++n)
            m << qMakePair(nombreMiembro(base, n), contenidos.value(n));
        return prueba::crearZip(QDir(origen).filePath(nombre), m);
    }
    // The name must be one created in the constructor, since the result of findChild is used
    // without a check.
    bool activo(const char *nombre) { return principal.findChild<QWidget *>(QLatin1String(nombre))->isEnabled(); }
};

// One "title:text" string per message, in the order raised, so a single comparison with a list
// checks how many messages there were as well as their wording.
QStringList mostrados()
{
    QStringList t;
    for (const plataforma::MensajeMostrado &m : Mensajes::mostrados())
        t << m.titulo + u':' + m.texto;
    return t;
}

} // namespace

// Qt Test runs the slots in the order declared and feeds a slot from the one of the same name
// ending in _data. Some tests build FrmSombra on an Entorno; abiertaDesdeLaDeclaracion,
// botonQueSigueLaRespuesta and totalesQueDesbordan reach it through Frm0941, which works on the
// global state of comun and formulario. Those three must set that state up before the window is
// built and release the base when they finish.
class TestFrmSombra : public QObject {
    Q_OBJECT
private slots:
    // The application as the program prepares it, its accessibility interfaces included.
    void initTestCase() { ventanas::preparaAplicacion(*qApp); }
    void corridaYSalida();
    void sinArchivoEsperado_data();
    void sinArchivoEsperado();
    void controlesNombrados();
    void elArbolNoSaltaAlElegir();
    void laCarpetaSigueALaVista();
    void abiertaDesdeLaDeclaracion();
    void botonQueSigueLaRespuesta();
    void totalesQueDesbordan_data();
    void totalesQueDesbordan();
    void arbolYArchivosSeOyenComoSeMuestran();
};

void TestFrmSombra::corridaYSalida()
{
    Entorno e;
    // Two members carry a line and the rest are empty. The extension is in capitals here and in
    // small letters in arbolYArchivosSeOyenComoSeMuestran; the list must show the file in both
    // cases.
    QVERIFY(e.archivo(KeyNombreArchivo(kRuc) + QStringLiteral(".ZIP"),
                      {{1, "200801|1062|123|20080215|120||0|\r\n"}, {6, "06|20100066603|BANCO|2008|35.1|\r\n"}}));
    // A value already in box 522 tells three outcomes apart: untouched by the run (100), replaced
    // on Salir (35), or wrongly added to.
    e.modelo.escribir(522, QStringLiteral("100"));
    FrmSombra w(&e.principal, e.modelo, *e.db, kRuc, QStringLiteral("2008"), e.dir.filePath(QStringLiteral("TMP")));
    w.fijaCarpeta(e.origen);
    w.show();
    auto *lista = w.findChild<QListWidget *>(QStringLiteral("flListaFiles"));
    QCOMPARE(lista->count(), 1);
    // The list shows the expected file but offers no choice, so it stays disabled.
    QVERIFY(!lista->isEnabled());

    // Mid-run: Aceptar, Salir, closing and Escape change nothing.
    auto *barra = w.findChild<QProgressBar *>(QStringLiteral("pbar1"));
    auto *aceptar = w.findChild<QPushButton *>(QStringLiteral("CmdGrabar"));
    auto *salir = w.findChild<QPushButton *>(QStringLiteral("CmdCancelar"));
    QList<int> valores;
    bool probado = false;
    // The signal arrives synchronously from inside aceptar->click() below, which is what lets this
    // lambda act in the middle of a run. A QVERIFY that fails here leaves the lambda but not the
    // test; the failure is still recorded.
    connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
        valores << v;
        if (v == 6 && !probado) {
            // Set before the clicks: if one of them did start a second run, the nested signal
            // would not enter this block again. It also lets the test prove afterwards that the
            // block was reached.
            probado = true;
            QVERIFY(w.enCurso());
            QVERIFY(!aceptar->isEnabled() && !salir->isEnabled());
            QVERIFY(w.findChild<QWidget *>(QStringLiteral("Frame3"))->isVisible());
            aceptar->click();
            salir->click();
            // close() returns false when the window refuses its close event.
            QVERIFY(!w.close());
            // Escape goes from the dialog's key handler to reject() without a close event, so
            // refusing to close is not enough to stop it and it needs its own check.
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
        }
    });
    aceptar->click();
    QVERIFY(probado);
    // The bar goes to 1, then 2, then up by twos to 22, and is put back to 0 at the end. An exact
    // list also shows that the clicks made at 6 did not start another run, which would have
    // repeated values.
    QCOMPARE(valores, (QList<int>{1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 0}));
    // Exactly one message: the attempts made mid-run were refused silently.
    QCOMPARE(mostrados(), QStringList{w.windowTitle() + u':' + textos::kConforme});
    QCOMPARE(Mensajes::mostrados().at(0).icono, plataforma::Icono::Informacion);
    // The questions are locked as soon as the run ends, while the import window is still open and
    // before Salir.
    QVERIFY(!e.activo("optSom_0") && !e.activo("optSom_1") && !e.activo("Frame5"));
    QVERIFY(aceptar->isEnabled() && salir->isEnabled());
    QVERIFY(w.isVisible());
    // No empty progress frame is left after the run.
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("Frame3"))->isHidden());
    QCOMPARE(e.modelo.texto(522), QStringLiteral("100"));   // the boxes change on Salir only

    salir->click();
    QVERIFY(!w.isVisible());
    // After a run Salir accepts the dialog instead of rejecting it.
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // The line declares a base of 0 and a tax of 120, so the base is worked out from the tax: 120
    // is 12 % of 1,000.
    QCOMPARE(e.modelo.texto(100), QStringLiteral("1,000"));
    // The tax is held as a negative amount, which the model shows in parentheses.
    QCOMPARE(e.modelo.texto(133), QStringLiteral("(120)"));
    // The 35.1 of member 06 in whole units; the 100 that was there is replaced, not added to.
    QCOMPARE(e.modelo.texto(522), QStringLiteral("(35)"));
    QVERIFY(e.activo("fraCondominios") && e.activo("optCondomino_0") && e.activo("optCondomino_1"));
}

void TestFrmSombra::sinArchivoEsperado_data()
{
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("archivo");
    // The ten-digit taxpayer, with a file whose name has nothing in front of the form number.
    QTest::newRow("ruc de 10") << "1012345678" << "0794.zip";
    // A well-formed taxpayer, but the folder holds a file under a name other than the one built
    // from kRuc.
    QTest::newRow("otro contribuyente") << kRuc << "579479899933396.zip";
}

// When the folder lacks the expected file the list is empty, Aceptar answers with a single message
// and nothing is locked.
void TestFrmSombra::sinArchivoEsperado()
{
    QFETCH(QString, ruc);
    QFETCH(QString, archivo);
    Entorno e;
    QVERIFY(e.archivo(archivo, {}));
    // A bait: ".zip" is what an empty base name plus the extension would give, so a name that
    // could not be built must not match it.
    QVERIFY(e.archivo(QStringLiteral(".zip"), {}));
    FrmSombra w(&e.principal, e.modelo, *e.db, ruc, QStringLiteral("2008"), e.dir.filePath(QStringLiteral("TMP")));
    // The folder is given with a trailing slash here, as a user may type it; the other tests give
    // it without one.
    w.fijaCarpeta(e.origen + u'/');
    QCOMPARE(w.findChild<QListWidget *>(QStringLiteral("flListaFiles"))->count(), 0);
    w.findChild<QPushButton *>(QStringLiteral("CmdGrabar"))->click();
    QCOMPARE(mostrados(), QStringList{w.windowTitle() + u':' + textos::kSinArchivo});
    // Nothing was imported, so the user may still change the answer.
    QVERIFY(e.activo("optSom_0"));
}

// Fixes the object names by which the other tests find the controls, and what a screen reader is
// told about each of them.
void TestFrmSombra::controlesNombrados()
{
    Entorno e;
    FrmSombra w(&e.principal, e.modelo, *e.db, kRuc, QStringLiteral("2008"), e.dir.filePath(QStringLiteral("TMP")));
    QCOMPARE(w.windowTitle(), QStringLiteral("Importar archivo personalizado"));
    for (const char *n : {"Frame1", "Label1_3", "Label1_4", "DrvLst", "Label1_5", "DirList", "Label1_0", "flListaFiles",
                          "Frame3", "lblbar1", "pbar1", "CmdGrabar", "CmdCancelar"}) {
        QWidget *c = w.findChild<QWidget *>(QLatin1String(n));
        // The second argument prints the name looked for, without which a failure inside the loop
        // would not say which control is missing.
        QVERIFY2(c, n);
        // A label is heard by what it shows; any other control by a name of its own.
        if (auto *l = qobject_cast<QLabel *>(c)) {
            // A label with no text at this moment has nothing to be heard and is skipped.
            if (!l->text().isEmpty())
                QCOMPARE(QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name), l->text());
        } else {
            QVERIFY2(!c->accessibleName().isEmpty(), n);
        }
        // The accessible description repeats the object name, for labels and other controls alike.
        QCOMPARE(c->accessibleDescription(), QLatin1String(n));
    }
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("Frame3"))->isHidden());
    // mensajeUnidad is static, so its text can be checked without a drive that really fails.
    QCOMPARE(FrmSombra::mensajeUnidad(68, QStringLiteral("E")),
             QStringLiteral("Driver E seleccionado no esta disponible.\nEsta seleccionando un driver que no existe.\n"
                            "Intente nuevamente por favor."));
}

// Clicking folders in the tree (and their contents loading meanwhile) leaves the tree where
// the user put it: the clicked folder stays the current one and the view does not scroll.
void TestFrmSombra::elArbolNoSaltaAlElegir()
{
    Entorno e;
    // Numbers are padded to two digits, 7 giving "carpeta07", so that sorting by name matches the
    // count and carpeta19 lies directly above carpeta20. The sub-folder gives the later expand
    // something to load.
    for (int i = 0; i < 40; ++i)
        QDir().mkpath(QDir(e.origen).filePath(QStringLiteral("carpeta%1/sub").arg(i, 2, 10, QLatin1Char('0'))));
    FrmSombra w(&e.principal, e.modelo, *e.db, kRuc, QStringLiteral("2008"), e.dir.filePath(QStringLiteral("TMP")));
    w.fijaCarpeta(QDir(e.origen).filePath(QStringLiteral("carpeta20")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *arbol = w.findChild<QTreeView *>(QStringLiteral("DirList"));
    // QFileSystemModel reads folders in the background, so the folder, the current row and its 40
    // siblings are each waited for instead of compared at once.
    QTRY_COMPARE(w.carpeta(), QDir(e.origen).filePath(QStringLiteral("carpeta20")));
    QTRY_COMPARE(arbol->currentIndex().data().toString(), QStringLiteral("carpeta20"));
    QTRY_COMPARE(arbol->model()->rowCount(arbol->currentIndex().parent()), 40);
    auto *carpetas = qobject_cast<QFileSystemModel *>(arbol->model());
    // A persistent index keeps pointing at carpeta19 while rows are still being inserted and
    // sorted; a plain QModelIndex could end up on another folder.
    const QPersistentModelIndex otra(carpetas->index(QDir(e.origen).filePath(QStringLiteral("carpeta19"))));
    QVERIFY(otra.isValid());
    // The folders around the one it opened on load, and that one comes into view.
    QTRY_VERIFY(arbol->verticalScrollBar()->value() > 0
                && arbol->viewport()->rect().contains(arbol->visualRect(arbol->currentIndex()))
                && arbol->viewport()->rect().contains(arbol->visualRect(otra)));
    // Lets any scrolling left over from the opening finish, so that the position read next is at
    // rest and a later change can be put down to the click.
    QTest::qWait(300);
    const int desplazamiento = arbol->verticalScrollBar()->value();
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualRect(otra).center());
    arbol->expand(otra);   // its sub-folders load
    // Gives the sub-folders time to load, since a jump would come with their arrival and not with
    // the click itself.
    QTest::qWait(300);
    QCOMPARE(QPersistentModelIndex(arbol->currentIndex()), otra);
    QCOMPARE(arbol->verticalScrollBar()->value(), desplazamiento);
    QVERIFY(w.carpeta().endsWith(QStringLiteral("carpeta19")));
}

// Folders that appear above the one the window opened on, before the user has touched the
// tree, do not push it out of view; once the user scrolls, the tree stays where it is.
void TestFrmSombra::laCarpetaSigueALaVista()
{
    Entorno e;
    for (int i = 0; i < 40; ++i)
        QDir().mkpath(QDir(e.origen).filePath(QStringLiteral("carpeta%1").arg(i, 2, 10, QLatin1Char('0'))));
    FrmSombra w(&e.principal, e.modelo, *e.db, kRuc, QStringLiteral("2008"), e.dir.filePath(QStringLiteral("TMP")));
    w.fijaCarpeta(QDir(e.origen).filePath(QStringLiteral("carpeta20")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *arbol = w.findChild<QTreeView *>(QStringLiteral("DirList"));
    // True when carpeta20 is still the current row and its whole rectangle is inside the viewport.
    // Being current is not enough: a row scrolled out of sight would pass that half.
    const auto aLaVista = [arbol] {
        return arbol->currentIndex().data().toString() == QLatin1String("carpeta20")
               && arbol->viewport()->rect().contains(arbol->visualRect(arbol->currentIndex()));
    };
    QTRY_VERIFY(aLaVista());

    // "anterior" sorts before "carpeta", so these 30 rows go in above the current folder and would
    // push it down and out of sight if the tree did not follow it.
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(QDir(e.origen).filePath(QStringLiteral("anterior%1").arg(i, 2, 10, QLatin1Char('0'))));
    auto *carpetas = qobject_cast<QFileSystemModel *>(arbol->model());
    // 40 folders plus 30 new ones. The model notices them by itself, so the count is waited for
    // before looking at the view.
    QTRY_COMPARE(carpetas->rowCount(arbol->currentIndex().parent()), 70);
    QTest::qWait(300);
    QVERIFY(aLaVista());
    QCOMPARE(w.carpeta(), QDir(e.origen).filePath(QStringLiteral("carpeta20")));

    // The user's wheel takes the tree over: new folders no longer move it.
    QWheelEvent rueda(QPointF(10, 10), arbol->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // Delivered directly to the viewport and handled before sendEvent returns, so the position
    // read next already includes the scroll.
    QApplication::sendEvent(arbol->viewport(), &rueda);
    const int desplazamiento = arbol->verticalScrollBar()->value();
    for (int i = 0; i < 5; ++i)
        QDir().mkpath(QDir(e.origen).filePath(QStringLiteral("primera%1").arg(i)));
    // 70 and 5 make 75. Without this wait the position could be compared before the new rows had
    // arrived and the check would prove nothing.
    QTRY_COMPARE(carpetas->rowCount(arbol->currentIndex().parent()), 75);
    QTest::qWait(300);
    QCOMPARE(arbol->verticalScrollBar()->value(), desplazamiento);
}

// Opens the import window from its button in the declaration, with no file to import, and leaves
// it by Salir.
void TestFrmSombra::abiertaDesdeLaDeclaracion()
{
    QTemporaryDir dir;
    comun::estado().goBaseDatos = prueba::abrirBase(dir, {}, true);
    comun::estado().gsRutaTmp = dir.filePath(QStringLiteral("TMP"));
    formulario::estado().gsRuc = kRuc;
    formulario::estado().gsUIT = QStringLiteral("3500");
    Mensajes::modoPrueba();
    Frm0941 declaracion;   // its opening empties the working tables
    // Has to follow the construction of Frm0941, which would otherwise empty this row away with
    // the rest of the working tables.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO TMP_F0572RETCAB VALUES ('107', 6, '20100066603', "
                                                         "'01/01/1899', 'CLIENTE', '', '', '', '1500.00', '0')"));
    QString abierta;
    // Queued now and run by the event loop of the modal window that the last click opens. That
    // click does not return until the window closes, so the timer must be set beforehand and must
    // press Salir itself. If nothing modal is open, abierta stays empty and the comparison below
    // fails.
    QTimer::singleShot(0, &declaracion, [&] {
        QWidget *w = QApplication::activeModalWidget();
        abierta = w ? w->objectName() : QString();
        if (auto *s = w ? w->findChild<QPushButton *>(QStringLiteral("CmdCancelar")) : nullptr)
            s->click();
    });
    declaracion.findChild<QRadioButton *>(QStringLiteral("optSom_1"))->click();   // the file will be used
    declaracion.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_3"))->click();
    // Done ahead of the comparisons because a failed QCOMPARE returns at once and would leave the
    // base open in the global state.
    comun::estado().goBaseDatos.reset();
    QCOMPARE(abierta, QStringLiteral("frmSombra"));
    QCOMPARE(declaracion.modelo().texto(107), QStringLiteral("1,500"));   // Salir sets box 107 from its payers
}

// Follows one declaration from the first question to the saved rows: the import button obeys the
// "Si" or "No" answer, and the import then fixes that answer.
void TestFrmSombra::botonQueSigueLaRespuesta()
{
    QTemporaryDir dir;
    // The window needs a user and a taxpayer registered under that user; kRuc goes in as %1, so
    // that the first entry of the combo is the one whose file is built below.
    comun::estado().goBaseDatos = prueba::abrirBase(
        dir,
        QStringLiteral("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
                       "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1) "
                       "VALUES (6, '%1', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA');")
            .arg(kRuc),
        true);
    comun::estado().gsUsuario = QStringLiteral("ANA");
    comun::estado().gsRutaTmp = dir.filePath(QStringLiteral("TMP"));
    // Earlier tests leave values such as gsRuc in the global state, so it starts again from its
    // defaults.
    formulario::estado() = formulario::EstadoPrograma{};
    // 1 is a new declaration; test_grabar_form.cpp shows it becoming 2 once saved.
    formulario::estado().giOperacion = 1;
    formulario::estado().gsUIT = QStringLiteral("3500");
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    prueba::eligePrimero(v.findChild<QComboBox *>(QStringLiteral("CmbRuc")));
    auto *importar = v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_3"));
    auto responde = [&](const char *boton) {
        QTest::mouseClick(v.findChild<QWidget *>(QLatin1String(boton)), Qt::LeftButton);
    };
    // Open only while the answer is "Si".
    QVERIFY(!importar->isEnabled());
    // Other answers are given first to show that they do not open the button by themselves.
    responde("optPor_1");
    responde("OptRectifica_0");
    QVERIFY(!importar->isEnabled());
    QList<bool> abierto;
    // Yes, no, yes: the button has to close again as well as open. Ending on optSom_1 leaves it
    // open for the import that follows.
    for (const char *boton : {"optSom_1", "optSom_0", "optSom_1"}) {
        responde(boton);
        abierto << importar->isEnabled();
    }
    QCOMPARE(abierto, (QList<bool>{true, false, true}));

    // Imported: the answer stays "Si", locked, and the declaration is saved.
    const QString origen = dir.filePath(QStringLiteral("origen"));
    QDir().mkpath(origen);
    prueba::Miembros miembros;
    for (int n = 1; n <= kMiembros; ++n)
        miembros << qMakePair(nombreMiembro(KeyNombreArchivo(kRuc), n),
                              n == 1 ? QByteArray("200801|1062|123|20080215|120||0|\r\n") : QByteArray());
    QVERIFY(prueba::crearZip(QDir(origen).filePath(KeyNombreArchivo(kRuc) + QStringLiteral(".ZIP")), miembros));
    // Armed before the click on importar, since that click blocks while the modal window is open.
    prueba::alAbrirse([&](QDialog *d) {
        auto *importacion = qobject_cast<FrmSombra *>(d);
        QVERIFY(importacion);
        importacion->fijaCarpeta(origen);
        // The whole run takes place inside this click, so Salir is enabled again by the time the
        // next line presses it.
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("CmdGrabar")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    });
    QTest::mouseClick(importar, Qt::LeftButton);
    auto *si = v.findChild<QRadioButton *>(QStringLiteral("optSom_1"));
    QVERIFY(si->isChecked() && !si->isEnabled());
    QCOMPARE(v.modelo().texto(133), QStringLiteral("(120)"));
    // Drops the message of the import so that the last one found below belongs to the save.
    Mensajes::limpiar();
    QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY(!Mensajes::mostrados().isEmpty());
    QVERIFY2(Mensajes::mostrados().last().texto.contains(QStringLiteral("fue grabada")),
             qPrintable(Mensajes::mostrados().last().texto));
    // The table keeps the sign and plain digits, -120, where the model shows "(120)".
    QCOMPARE(prueba::filasTexto(*comun::estado().goBaseDatos,
                                QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE CASILLA IN ('133', '554') "
                                               "ORDER BY CASILLA")),
             (QStringList{"133|-120", "554|1"}));
    // The global state outlives this method, while dir is deleted on return; the base has to be
    // let go before its folder disappears.
    comun::estado().goBaseDatos.reset();
}

// Each row gives the files to import one after another, the lines refused in each run and the
// resulting totals. Amounts are written as the boxes show them, and the test derives the plain
// digits from them.
void TestFrmSombra::totalesQueDesbordan_data()
{
    QTest::addColumn<QList<QByteArray>>("aperturas");   // member 01 of the file of each opening
    QTest::addColumn<QList<int>>("rechazadas");          // the lines each run says it refused
    QTest::addColumn<QString>("c100");
    QTest::addColumn<QString>("c133");
    QTest::addColumn<QString>("difcas");                // box 100 and 133 totals of the last run
    // Lines of member 01, form 1083, that declare `base` with a tax of 120 each.
    const auto declaradas = [](int desde, int cuantas, const QByteArray &base) {
        QByteArray l;
        for (int i = desde; i < desde + cuantas; ++i)
            l += "200801|1083|" + QByteArray::number(i) + "|20080215|120||" + base + "|\r\n";
        return l;
    };
    // A declared base near the largest total: the third line cannot be added.
    QTest::newRow("bases declaradas") << QList<QByteArray>{declaradas(1, 3, "400000000000000")} << QList<int>{1}
                                      << "800,000,000,000,000" << "(240)" << "800000000000000|240";
    // The largest tax a line holds, its base worked out: 11,068 lines fill the total.
    QByteArray impuestos;
    for (int i = 1; i <= 12000; ++i)
        impuestos += "200801|1062|" + QByteArray::number(i) + "|20080215|9999999999.99||0|\r\n";
    // At 12 % each tax gives a base of 83,333,333,333.25. 11,068 of them make 922,333,333,332,411;
    // one more would make 922,416,666,665,744.25, which is refused. 12,000 less 11,068 leaves 932.
    // The taxes add up to 110,679,999,999,889.32, shown without the cents.
    QTest::newRow("impuesto mayor") << QList<QByteArray>{impuestos} << QList<int>{932} << "922,333,333,332,411"
                                    << "(110,679,999,999,889)" << "922333333332411|110679999999889";
    // A second opening adds to what the first put into box 100: only the line it can hold.
    QTest::newRow("segunda apertura")
        << QList<QByteArray>{declaradas(1, 2, "400000000000000"), declaradas(11, 2, "100000000000000")}
        << QList<int>{0, 1} << "900,000,000,000,000" << "(360)" << "100000000000000|120";
}

void TestFrmSombra::totalesQueDesbordan()
{
    // A line whose amount would take a total beyond what it holds, or the box that receives
    // it, is not loaded at all: the rows stored agree with the lines the user is told were
    // loaded, and the boxes hold the sums of those rows, in the working tables and once saved.
    QFETCH(QList<QByteArray>, aperturas);
    QFETCH(QList<int>, rechazadas);
    QFETCH(QString, c100);
    QFETCH(QString, c133);
    QFETCH(QString, difcas);
    QTemporaryDir dir;
    comun::estado().goBaseDatos = prueba::abrirBase(dir, {}, true);
    // A shorthand into the global state; it must not be used after the reset at the end.
    plataforma::BaseDatos &db = *comun::estado().goBaseDatos;
    prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '%1', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA')").arg(kRuc));
    comun::estado().gsRutaTmp = dir.filePath(QStringLiteral("TMP"));
    formulario::estado().gsUIT = QStringLiteral("3500");
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    const QString origen = dir.filePath(QStringLiteral("origen"));
    QDir().mkpath(origen);

    // The sum of an amount column, every row read exactly, as plain digits.
    const auto suma = [&db](const QString &sql) {
        plataforma::Decimal s;
        for (const QString &t : prueba::filasTexto(db, sql))
            s += plataforma::Val(t);
        return plataforma::Format(s, QStringLiteral("#########0"));
    };
    // The wording has a singular of its own, which the rows with one refused line use.
    const auto aviso = [](int n) {
        return n == 1 ? QStringLiteral("No se cargó 1 línea del archivo porque sus datos no son válidos o ya estaban "
                                       "registrados.")
                      : QStringLiteral("No se cargaron %1 líneas del archivo porque sus datos no son válidos o ya "
                                       "estaban registrados.")
                            .arg(n);
    };
    // Both forms come from the same text: "(110,679,999,999,889)" becomes 110679999999889, ready
    // to compare with what the tables hold.
    const QString bases = QString(c100).remove(u',');
    const QString impuesto = QString(c133).remove(u',').remove(u'(').remove(u')');
    // Turns "800000000000000|240" into the rows "100|800000000000000" and "133|240", the shape and
    // order in which filasTexto returns the query on the differences.
    const QStringList totales{QStringLiteral("100|") + difcas.section(u'|', 0, 0),
                              QStringLiteral("133|") + difcas.section(u'|', 1, 1)};

    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    prueba::eligePrimero(v.findChild<QComboBox *>(QStringLiteral("CmbRuc")));
    // The last of these answers enables Cmdgeneral_3, without which the openings below could not
    // happen.
    for (const char *boton : {"optPor_1", "OptRectifica_0", "optSom_1"})
        QTest::mouseClick(v.findChild<QWidget *>(QLatin1String(boton)), Qt::LeftButton);
    // Counts over all openings, because the working table keeps the rows of earlier ones: in
    // "segunda apertura" it goes 2 and then 3.
    int cargadas = 0;
    for (int k = 0; k < aperturas.size(); ++k) {
        prueba::Miembros miembros;
        for (int n = 1; n <= kMiembros; ++n)
            miembros << qMakePair(nombreMiembro(KeyNombreArchivo(kRuc), n), n == 1 ? aperturas[k] : QByteArray());
        // Written under the same name at every opening, taking the place of the file before it.
        QVERIFY(prueba::crearZip(QDir(origen).filePath(KeyNombreArchivo(kRuc) + QStringLiteral(".ZIP")), miembros));
        cargadas += int(aperturas[k].count('\n')) - rechazadas[k];
        // A check that fails inside the lambda leaves the lambda only. salio then stays false and
        // the QVERIFY after the click stops the test.
        bool salio = false;
        Mensajes::limpiar();
        prueba::alAbrirse([&](QDialog *d) {
            qobject_cast<FrmSombra *>(d)->fijaCarpeta(origen);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("CmdGrabar")), Qt::LeftButton);
            QString conforme = d->windowTitle() + u':' + textos::kConforme;
            // The refused lines are reported within the same message, after a blank line, and not
            // in a second one.
            if (rechazadas[k] > 0)
                conforme += QStringLiteral("\n\n") + aviso(rechazadas[k]);
            QCOMPARE(mostrados(), QStringList{conforme});
            // Looked at before Salir: the rows are stored during the run, while the boxes wait for
            // the window to close.
            QCOMPARE(prueba::filasTexto(db, QStringLiteral("SELECT count(*) FROM TMP_F0863PAGOS")),
                     QStringList{QString::number(cargadas)});
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
            salio = !d->isVisible();
        });
        QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_3")), Qt::LeftButton);
        QVERIFY(salio);
    }
    QCOMPARE(v.modelo().texto(100), c100);
    QCOMPARE(v.modelo().texto(133), c133);
    QCOMPARE(suma(QStringLiteral("SELECT mto_gravado FROM TMP_F0863PAGOS")), bases);
    QCOMPARE(suma(QStringLiteral("SELECT mto_trib FROM TMP_F0863PAGOS")), impuesto);
    // These hold what the last run contributed and not the running total: in "segunda apertura"
    // 100000000000000 and 120, although the boxes show 900,000,000,000,000 and (360).
    QCOMPARE(prueba::filasTexto(db, QStringLiteral("SELECT CASILLA, Mto_importa FROM TMP_F0572DIFCAS ORDER BY CASILLA")),
             totales);

    // From here the same figures are checked again after saving, in the tables whose names have no
    // TMP_, so an amount lost or rounded on the way would show.
    Mensajes::limpiar();
    QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
    QVERIFY(!Mensajes::mostrados().isEmpty());
    QVERIFY2(Mensajes::mostrados().last().texto.contains(QStringLiteral("fue grabada")),
             qPrintable(Mensajes::mostrados().last().texto));
    QCOMPARE(prueba::filasTexto(db, QStringLiteral("SELECT count(*) FROM F0863PAGOS")),
             QStringList{QString::number(cargadas)});
    QCOMPARE(suma(QStringLiteral("SELECT mto_gravado FROM F0863PAGOS")), bases);
    QCOMPARE(prueba::filasTexto(db, QStringLiteral("SELECT CASILLA, Mto_importa FROM F0572DIFCAS ORDER BY CASILLA")),
             totales);
    // Box 133 is stored negative, hence the minus sign put before the plain digits.
    QCOMPARE(prueba::filasTexto(db, QStringLiteral("SELECT CASILLA, I_VALOR FROM DET WHERE CASILLA IN ('100', '133') "
                                                   "ORDER BY CASILLA")),
             (QStringList{QStringLiteral("100|") + bases, QStringLiteral("133|-") + impuesto}));
    comun::estado().goBaseDatos.reset();
}

// A screen reader finds in the folder tree one column, the folder names, described by the
// tree's own name (it shows no heading), and in the file list the files, described likewise:
// not the size, kind and date columns the tree hides, nor their English captions.
void TestFrmSombra::arbolYArchivosSeOyenComoSeMuestran()
{
    Entorno e;
    for (const char *carpeta : {"enero", "febrero"})
        QDir().mkpath(QDir(e.origen).filePath(QLatin1String(carpeta)));
    const QString esperado = KeyNombreArchivo(kRuc) + QStringLiteral(".zip");
    QVERIFY(e.archivo(esperado, {}));
    FrmSombra w(&e.principal, e.modelo, *e.db, kRuc, QStringLiteral("2008"), e.dir.filePath(QStringLiteral("TMP")));
    w.fijaCarpeta(e.origen);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *arbol = w.findChild<QTreeView *>(QStringLiteral("DirList"));
    QTRY_COMPARE(arbol->currentIndex().data().toString(), QStringLiteral("origen"));
    // Opens the current folder so that its two sub-folders become rows that a screen reader can
    // reach.
    arbol->expand(arbol->currentIndex());
    QTRY_COMPARE(arbol->model()->rowCount(arbol->currentIndex()), 2);

    // Depends on initTestCase having prepared the application, where the program's own
    // accessibility interfaces are put in place.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(arbol);
    QCOMPARE(i->role(), QAccessible::Tree);
    QAccessibleTableInterface *tabla = i->tableInterface();
    QCOMPARE(tabla->columnCount(), 1);
    QCOMPARE(tabla->columnDescription(0), QStringLiteral("Directorios"));
    QStringList hijos;
    // The children are the visible rows in one flat sequence, whatever their depth, so the
    // contents of an open folder come straight after it.
    for (int h = 0; h < i->childCount(); ++h) {
        QCOMPARE(i->child(h)->role(), QAccessible::TreeItem);
        hijos << i->child(h)->text(QAccessible::Name);
    }
    // With a single column there is one child per row; a hidden column or a heading heard as well
    // would make the counts differ.
    QCOMPARE(tabla->rowCount(), i->childCount());
    const int actual = int(hijos.indexOf(QStringLiteral("origen")));
    // On failure it prints all the names heard. A position of -1 would also make the lookups below
    // meaningless.
    QVERIFY2(actual >= 0, qPrintable(hijos.join(u',')));
    QStringList dentro = hijos.mid(actual + 1, 2);   // in the order the folders came in
    dentro.sort();
    QCOMPARE(dentro, (QStringList{QStringLiteral("enero"), QStringLiteral("febrero")}));
    // Going from position to child and back must give the same place.
    QCOMPARE(i->indexOfChild(i->child(actual)), actual);
    QVERIFY(i->child(actual)->state().focused && i->child(actual)->state().expanded);

    auto *archivos = w.findChild<QListWidget *>(QStringLiteral("flListaFiles"));
    QTRY_COMPARE(archivos->count(), 1);
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(archivos);
    QCOMPARE(lista->tableInterface()->columnDescription(0), QStringLiteral("Archivos a Importar"));
    // The one file and nothing else: no heading counted as a child.
    QCOMPARE(lista->childCount(), 1);
    QCOMPARE(lista->child(0)->text(QAccessible::Name), archivos->item(0)->text());
}

// Builds a full QApplication, needed for the windows and their events.
QTEST_MAIN(TestFrmSombra)
#include "test_frmsombra.moc"
