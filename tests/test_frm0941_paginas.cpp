// The pages of the declaration window as the form lays them out: the tabs and their
// shortcuts, every box on its page beside the caption the printed form gives it and that its
// assistant agrees with, every place a validation message names found among the tabs, the
// debt page moved by the wheel and the keyboard, and the lists under their column headings.
#include "common/estado_comun.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/impresion/hojas_declaracion.h"
#include "formulario/logica/validacion/reglas.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace formulario;
using plataforma::Mensajes;

namespace {

// Lower case, without accents, blanks collapsed.
QString normal(QString t)
{
    // Form D splits an accented letter into the plain letter and a combining mark, which the loop
    // then drops: "categoría" ends as "categoria". Without this step the í would be one character,
    // pass the test and differ from an unaccented caption.
    t = t.normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : t)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c.toLower();
    // Trims the ends and makes one blank of any run of white space, so a caption broken over two
    // lines equals the same words on one line.
    return r.simplified();
}

// The words of a caption that carry its meaning (four letters or more).
QSet<QString> palabras(const QString &t)
{
    QSet<QString> r;
    // The text is already lower case and without accents, so digits, blanks, the ampersand and
    // punctuation all separate words. "Cuarta y Quinta categoría" gives cuarta, quinta and
    // categoria; the "y" is too short to count.
    for (const QString &p : normal(t).split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts))
        if (p.size() >= 4)
            r.insert(p);
    return r;
}

// The income category a caption speaks of first ("" for none).
QString categoria(const QString &texto)
{
    // Keys are written as normal() leaves a text, in lower case and without accents; an accented
    // key would find nothing. Several spellings may lead to one category: "segunda" and "2da" both
    // give "2".
    static const QList<QPair<QString, QString>> claves{
        {QStringLiteral("primera"), QStringLiteral("1")}, {QStringLiteral("1era"), QStringLiteral("1")},
        {QStringLiteral("segunda"), QStringLiteral("2")}, {QStringLiteral("2da"), QStringLiteral("2")},
        {QStringLiteral("cuarta"), QStringLiteral("4")},  {QStringLiteral("4ta"), QStringLiteral("4")},
        {QStringLiteral("quinta"), QStringLiteral("5")},  {QStringLiteral("5ta"), QStringLiteral("5")},
        {QStringLiteral("donacion"), QStringLiteral("donaciones")}, {QStringLiteral("itf"), QStringLiteral("itf")},
        {QStringLiteral("transacciones financieras"), QStringLiteral("itf")},
    };
    const QString t = normal(texto);
    int donde = -1;
    QString r;
    for (const auto &[clave, cat] : claves) {
        // The boundary stands before the key alone: "itf" is not found in the middle of a word,
        // while "donacion" still matches "donaciones".
        const int i = t.indexOf(QRegularExpression(QStringLiteral("\\b") + clave));
        // The earliest place in the text decides, not the order of the keys. In a text with
        // "cuarta" at position 10 and "quinta" at 19 the result is "4"; a later find leaves it as
        // it is.
        if (i >= 0 && (donde < 0 || i < donde)) {
            donde = i;
            r = cat;
        }
    }
    return r;
}

QString sinAmpersand(QString t) { return t.remove(QLatin1Char('&')); }

// The label that names a control.
QLabel *rotuloDe(const QWidget &ventana, const QWidget *control)
{
    // A label names a control through its buddy, so the match does not depend on where the two are
    // placed. A control without such a label gives null.
    for (QLabel *l : ventana.findChildren<QLabel *>())
        if (l->buddy() == control)
            return l;
    return nullptr;
}

// Finds a control by the name the tables use: a number is a box, looked up as a text field first
// and then through cmbtipdoc; anything else is an object name. Callers check the result for null
// before using it.
QWidget *control(const Frm0941 &v, const QString &nombre)
{
    bool esNumero = false;
    const int n = nombre.toInt(&esNumero);
    // The casts give both branches of the conditional one common pointer type.
    if (esNumero)
        return v.TxtValor(n) ? static_cast<QWidget *>(v.TxtValor(n)) : static_cast<QWidget *>(v.cmbtipdoc(n));
    return v.findChild<QWidget *>(nombre);
}

// Outer tab and inner tab (-1 without one) that hold a control.
QPair<int, int> paginaDe(const Frm0941 &v, const QWidget *w)
{
    // The page is found through the parent chain, not by what is visible, so it works for pages
    // that are not in front and for a window not yet shown. An inner tab widget is searched only
    // inside the outer page that holds the control. {-1, -1} means outside the tabs and equals no
    // row of the tables.
    auto *tab = v.findChild<QTabWidget *>(QStringLiteral("tab0388"));
    for (int i = 0; i < tab->count(); ++i) {
        if (!tab->widget(i)->isAncestorOf(w))
            continue;
        for (QTabWidget *interna : tab->widget(i)->findChildren<QTabWidget *>())
            for (int k = 0; k < interna->count(); ++k)
                if (interna->widget(k)->isAncestorOf(w))
                    return {i, k};
        return {i, -1};
    }
    return {-1, -1};
}

// The identification answered, so that the first tab may be left.
void responde(Frm0941 &v)
{
    // One option of each of three questions is clicked. Tests that go on to another page call this
    // first; the pointers are not checked, so a renamed option stops the test here.
    for (const char *b : {"optPor_1", "optSom_0", "OptRectifica_0"})
        QTest::mouseClick(v.findChild<QWidget *>(QString::fromLatin1(b)), Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data fills the table for the slot of the same
// name, and init and cleanup run around every row, so each row builds its own window over a new
// state. The window reads program-wide state, which therefore has to be set before a Frm0941 is
// made.
class TestFrm0941Paginas : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // Set once, before any window exists; the tests then read the messages raised through
    // Mensajes::mostrados().
    void initTestCase() { Mensajes::modoPrueba(); }
    void init()
    {
        // These values are global and outlive a test, so they are written again for every row. The
        // year 2008 is also the one expected in the heading checked by listasConSusEncabezados.
        formulario::estado().gsUIT = QStringLiteral("3500");
        formulario::estado().gbRecuperar = false;
        formulario::estado().gbEnviada = false;
        formulario::estado().giOperacion = 0;
        formulario::estado().gsRuc = QStringLiteral("10012345678");
        formulario::estado().gsPeriodo = QStringLiteral("2008");
        comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
        Mensajes::limpiar();
    }
    void cleanup()
    {
        // The database is let go before its file is deleted, since Windows refuses to remove an
        // open file. The directory lives as long as the test object, so a file left in it would
        // still be there at the next init.
        comun::estado().goBaseDatos.reset();
        QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB")));
    }

    void pestanasYSusAtajos();
    void cadaCasillaEnSuPagina_data();
    void cadaCasillaEnSuPagina();
    void rotulosComoElFormularioImpreso();
    void rotulosComoSusAsistentes();
    void ubicacionesDeLaValidacion_data();
    void ubicacionesDeLaValidacion();
    void cadaReglaTieneSuUbicacion();
    void deudaConRuedaYTeclado();
    void listasConSusEncabezados();
};

// Compares the captions in order and with their ampersands, because the ampersand decides the
// shortcut letter, then walks the tabs by those letters. The walk depends on its order: each step
// starts on the page the last one reached.
void TestFrm0941Paginas::pestanasYSusAtajos()
{
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    // Qt gives shortcuts to the active window, so the key presses below would be lost if the test
    // went on before activation.
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto *tab = v.findChild<QTabWidget *>(QStringLiteral("tab0388"));
    QStringList externas;
    // Hidden tabs still count in count() and keep their index. The checks below and the page table
    // use these real indexes 0 to 3, so a hidden tab placed before a visible one would leave this
    // list equal but shift the numbers.
    for (int i = 0; i < tab->count(); ++i)
        if (tab->isTabVisible(i))
            externas << tab->tabText(i);
    QCOMPARE(externas, (QStringList{QStringLiteral("&Identificación"), QStringLiteral("Determinación de la &renta imponible"),
                                    QStringLiteral("Determinación de la &deuda"),
                                    QStringLiteral("Información &complementaria")}));
    auto internas = [&](const char *nombre) {
        auto *t = v.findChild<QTabWidget *>(QString::fromLatin1(nombre));
        QStringList r;
        for (int i = 0; i < t->count(); ++i)
            r << t->tabText(i);
        return r;
    };
    QCOMPARE(internas("SSTab2"), (QStringList{QStringLiteral("Primera categoría"), QStringLiteral("Segunda categoría"),
                                              QStringLiteral("Cuarta y Quinta categoría"), QStringLiteral("Renta imponible")}));
    QCOMPARE(internas("SSTab3"),
             (QStringList{QStringLiteral("&Datos Contri./Rep. Legal  /Cónyuge"), QStringLiteral("&Otros ingresos"),
                          QStringLiteral("Alquileres pagados / Condóminos"), QStringLiteral("Inversión Fideicomiso"),
                          QStringLiteral("Dividendos Percibidos")}));

    // The frames of the first tab under their captions.
    QStringList marcos;
    // The search goes down through nested frames as well, and the loop below asks only that the
    // four captions are among those found; further frames do no harm.
    for (QGroupBox *g : tab->widget(0)->findChildren<QGroupBox *>())
        marcos << g->title();
    for (const char *titulo : {"Archivo personalizado", "Rectificatoria", "Profesión u Oficio", "Tipo de declaración"})
        QVERIFY2(marcos.contains(QString::fromUtf8(titulo)), titulo);

    // The identification answered, Alt and the underlined letter go from tab to tab (through
    // the window, as the keyboard sends them).
    responde(v);
    QTest::keyClick(v.windowHandle(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(tab->currentIndex(), 1);
    // Two captions claim the letter D, "&deuda" outside and "&Datos" in SSTab3. Here the
    // complementary page is not yet in front, so its inner tabs are not visible and the letter has
    // one taker.
    QTest::keyClick(v.windowHandle(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(tab->currentIndex(), 2);
    QTest::keyClick(v.windowHandle(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(tab->currentIndex(), 3);
    // Alt+O belongs to an inner tab of SSTab3 and works because Alt+C has just brought its page to
    // the front; a shortcut on a hidden page does not fire.
    QTest::keyClick(v.windowHandle(), Qt::Key_O, Qt::AltModifier);
    QCOMPARE(v.findChild<QTabWidget *>(QStringLiteral("SSTab3"))->currentIndex(), 1);
    QTest::keyClick(v.windowHandle(), Qt::Key_I, Qt::AltModifier);
    QCOMPARE(tab->currentIndex(), 0);
    // Moving around with the identification answered must raise no message at all.
    QCOMPARE(Mensajes::mostrados().size(), 0);
}

void TestFrm0941Paginas::cadaCasillaEnSuPagina_data()
{
    // The two numbers are what paginaDe returns: the outer index and the inner one, with -1 for a
    // page without inner tabs. Names that are numbers are boxes, the others object names, as
    // control() tells them apart.
    QTest::addColumn<int>("externa");
    QTest::addColumn<int>("interna");
    QTest::addColumn<QStringList>("controles");
    QTest::newRow("identificación") << 0 << -1
                                    << QStringList{"CmbRuc", "801", "802", "803", "TxtTelefono", "cboProfesion",
                                                   "txtProfesion", "optPor_1", "optSom_1", "OptRectifica_1",
                                                   "optInmueble_1", "TxtMail"};
    QTest::newRow("primera") << 1 << 0 << QStringList{"100", "102", "501", "502", "503"};
    QTest::newRow("segunda") << 1 << 1 << QStringList{"520", "106", "504", "505", "506"};
    QTest::newRow("cuarta y quinta") << 1 << 2
                                     << QStringList{"107", "507", "508", "108", "509", "111", "510", "511", "512"};
    QTest::newRow("renta imponible") << 1 << 3
                                     << QStringList{"113", "522", "519", "514", "114", "523", "513", "116", "115",
                                                    "528", "117", "515"};
    // This page shows either the credits or the balance, chosen by hsDeuda, so its controls are
    // not all visible at once; the test moves the bar where needed.
    QTest::newRow("deuda") << 2 << -1
                           << QStringList{"120", "122", "124", "516", "125", "127", "128", "129", "130", "131", "132",
                                          "133", "529", "140", "141", "142", "144", "145", "146", "180",
                                          "FormaDePagoKRM1"};
    QTest::newRow("declarante y cónyuge") << 3 << 0
                                          << QStringList{"OptElabora_1", "301", "302", "811", "812", "813", "235",
                                                         "236", "814", "815", "890", "MkeFecNac"};
    QTest::newRow("otros ingresos") << 3 << 1
                                    << QStringList{"optExonera_1", "optInafecta_1", "200", "201", "203", "518",
                                                   "817", "229", "231", "818", "230", "232"};
    QTest::newRow("alquileres y condóminos")
        << 3 << 2
        << QStringList{"204", "208", "819", "212", "205", "209", "820", "213", "206", "211", "821", "214",
                       "optCondomino_1", "dbGridCon", "cmdCondominio_0"};
    QTest::newRow("fideicomiso") << 3 << 3 << QStringList{"TDBGrid1", "cmdFideicomisos_3", "LblTotalFid"};
    QTest::newRow("dividendos") << 3 << 4 << QStringList{"Grid_Dividendos", "CmdDividendos_0", "lblTotal_Distribuido"};
}

void TestFrm0941Paginas::cadaCasillaEnSuPagina()
{
    QFETCH(int, externa);
    QFETCH(int, interna);
    QFETCH(QStringList, controles);
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Has to come before the loop, which brings pages other than the first to the front.
    responde(v);
    for (const QString &nombre : controles) {
        QWidget *w = control(v, nombre);
        QVERIFY2(w, qPrintable(nombre));
        // The page is checked first, since it needs only the parent chain; being visible is a
        // separate demand, tested after the control has been brought forward.
        QCOMPARE(paginaDe(v, w), qMakePair(externa, interna));
        prueba::alFrente(w);
        if (!w->isVisible())   // the balance frame, as its scroll bar shows it
            v.findChild<QScrollBar *>(QStringLiteral("hsDeuda"))->setValue(2);
        QVERIFY2(w->isVisible(), qPrintable(nombre));
        // A label is heard by what it shows; every other control by its name.
        QVERIFY2(qobject_cast<QLabel *>(w) || (!w->accessibleName().isEmpty() && !w->accessibleDescription().isEmpty()),
                 qPrintable(nombre));
    }
}

// Each box shown on the window carries the label the printed form gives it.
void TestFrm0941Paginas::rotulosComoElFormularioImpreso()
{
    Frm0941 v;
    int comparadas = 0;
    // Goes through the whole catalogue and skips a box with no printed caption, no text field or a
    // hidden field. The caption of sheet 1 goes first and sheet 2 is asked only when that one is
    // empty.
    for (int n : ListaCasillas()) {
        const QString impresa = impresion::EtiquetaHoja1(n).isEmpty() ? impresion::EtiquetaHoja2(n)
                                                                      : impresion::EtiquetaHoja1(n);
        QLineEdit *caja = v.TxtValor(n);
        // The window is not shown here, so isVisible would be false for every box. isHidden tells
        // just the boxes hidden on their own account; a box on a page that is not in front is
        // still compared. The null test must stay ahead of it.
        if (impresa.isEmpty() || !caja || caja->isHidden())
            continue;
        QLabel *rotulo = rotuloDe(v, caja);
        QVERIFY2(rotulo, qPrintable(NombreAccesible(n)));
        QCOMPARE(normal(rotulo->text()), normal(impresa));
        ++comparadas;
    }
    // The loop skips quietly, so without a lower limit it could pass having compared nothing. A
    // box taken off the window on purpose may need this number lowered.
    QVERIFY2(comparadas >= 43, qPrintable(QString::number(comparadas)));
}

// The assistant a box opens speaks of the same category (or donation, or tax on financial
// transactions) as the box's caption.
void TestFrm0941Paginas::rotulosComoSusAsistentes()
{
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    responde(v);
    for (int n : {106, 111, 128, 129, 130, 131, 133, 519, 522, 529}) {
        QLineEdit *caja = v.TxtValor(n);
        prueba::alFrente(caja);
        QString titulo;
        // Installed before the double click, because the title is taken from the dialog that the
        // click opens. If no dialog opens, titulo stays empty and the next check fails with it.
        prueba::alAbrirse([&](QDialog *d) { titulo = d->windowTitle(); });
        QTest::mouseDClick(caja, Qt::LeftButton);
        QVERIFY2(titulo.startsWith(QStringLiteral("Casilla %1").arg(n)), qPrintable(titulo));
        const QString rotulo = rotuloDe(v, caja)->text();
        // Two texts without any category would both give "" and compare equal, so the title must
        // name one before the comparison means anything.
        QVERIFY2(!categoria(titulo).isEmpty(), qPrintable(titulo));
        QVERIFY2(categoria(titulo) == categoria(rotulo), qPrintable(titulo + QStringLiteral(" / ") + rotulo));
    }
}

namespace {

// Ties the rules that share a location text to the controls they look at. A rule may stand in two
// rows, as 16 does in both "declarante" rows. An empty control list leaves only the tab names to
// be checked.
struct Ubicacion {
    const char *fila;
    QList<int> reglas;
    QString texto;
    QStringList controles;   // what the rules look at, where the user finds it
};

const QList<Ubicacion> &ubicaciones()
{
    using namespace formulario::validacion::ubicacion;
    // Built on the first call and shared by the two tests that use it. The texts are the constants
    // of the validation itself, so a change there is tested at once; rule 13 is the exception, its
    // text being written out here.
    static const QList<Ubicacion> u{
        {"identificación", {1, 2, 3}, kIdentificacion,
         {"optInmueble_1", "TxtMail", "cboProfesion", "optPor_1", "optSom_1", "OptRectifica_1", "TxtTelefono"}},
        {"renta imponible", {4, 5, 7, 8, 9, 11}, kRentaImponible, {"522", "117", "116", "519", "515", "528"}},
        {"deuda", {6, 10, 12}, kDeuda, {"122", "140", "141", "180"}},
        {"importe a pagar", {13}, QStringLiteral(" (casillas ubicadas en el rubro Determinación de la deuda) "),
         {"180", "146"}},
        {"declarante", {14, 15, 16, 17}, kDatosContribuyente, {"OptElabora_1", "301", "302"}},
        {"declarante nombres", {16, 18, 19}, kDatosContribuyente2, {"302", "811", "812", "813"}},
        {"otros ingresos datos", {20, 21}, kOtrosIngresosDato, {"optExonera_1", "optInafecta_1"}},
        {"otros ingresos casillas", {22, 23}, kOtrosIngresosCasilla, {"200", "201"}},
        {"condóminos", {24, 25, 26}, kCondominos, {"optCondomino_1", "dbGridCon"}},
        // The payers' boxes of rules 27 and 28 are never shown.
        {"alquileres (3)", {27}, kAlquileres3, {}},
        {"alquileres (2)", {28, 29, 30, 31, 32, 33, 40, 41, 42, 43, 44, 45, 46, 47, 48, 53, 54, 55, 56}, kAlquileres2,
         {"819", "204", "208", "212", "820", "205", "209", "213", "821", "206", "211", "214"}},
        {"cónyuge", {34, 35, 36, 37, 38, 39}, kRepresentanteConyuge, {"814", "815", "890", "235", "236", "MkeFecNac"}},
        {"rentas", {49}, kCasillasRenta, {"100", "102", "520", "106", "107", "108", "116"}},
        {"segunda", {50}, kSegunda, {"106", "520"}},
        {"cuarta", {51}, kCuarta, {"107", "108"}},
        {"quinta", {52}, kQuinta, {"111"}},
        {"pago", {60, 61, 62, 63, 64}, kDatoDeuda, {"FormaDePagoKRM1"}},
    };
    return u;
}

} // namespace

void TestFrm0941Paginas::ubicacionesDeLaValidacion_data()
{
    QTest::addColumn<QString>("ubicacion");
    QTest::addColumn<QStringList>("controles");
    // The rule numbers are not passed on; cadaReglaTieneSuUbicacion reads them straight from the
    // table.
    for (const Ubicacion &u : ubicaciones())
        QTest::newRow(u.fila) << u.texto << u.controles;
}

// The table above holds every rule that has a location text; 57 to 59 carry their place in
// their message (the additional-information tab, which the window does not show).
void TestFrm0941Paginas::cadaReglaTieneSuUbicacion()
{
    QSet<int> vistas;
    for (const Ubicacion &u : ubicaciones())
        for (int r : u.reglas)
            vistas.insert(r);
    // A rule added to Reglas() without a row in the table fails here with its number. The check
    // runs one way: a number in the table that is no longer a rule goes unnoticed.
    for (const validacion::Regla &r : validacion::Reglas())
        QVERIFY2(vistas.contains(r.numero) || (r.numero >= 57 && r.numero <= 59), qPrintable(QString::number(r.numero)));
}

// Every location text names an outer tab by its caption and, after the dash, the inner tab
// whose caption shares most of its words; what the rules look at lies on that page.
void TestFrm0941Paginas::ubicacionesDeLaValidacion()
{
    QFETCH(QString, ubicacion);
    QFETCH(QStringList, controles);
    Frm0941 v;
    auto *tab = v.findChild<QTabWidget *>(QStringLiteral("tab0388"));

    // Group 1 is the outer tab, group 2 the optional inner one after a dash with blanks on both
    // sides. "(casillas ubicadas en el rubro Determinación de la deuda)" gives "Determinación de
    // la deuda" and an empty group 2. Group 1 takes as little as it can, so the blanks before the
    // dash or the bracket stay out of it.
    const QRegularExpression forma(QStringLiteral("rubro:? ([^-)]+?)(?: +- +([^)]+))?\\)"));
    const QRegularExpressionMatch m = forma.match(ubicacion);
    QVERIFY2(m.hasMatch(), qPrintable(ubicacion));
    int externa = -1;
    // The outer caption must agree as a whole. normal() keeps the ampersand, hence its removal
    // first: "Determinación de la &renta imponible" becomes "determinacion de la renta imponible".
    for (int i = 0; i < tab->count(); ++i)
        if (tab->isTabVisible(i) && normal(sinAmpersand(tab->tabText(i))) == normal(m.captured(1)))
            externa = i;
    QVERIFY2(externa >= 0, qPrintable(m.captured(1)));
    // Stays -1 when the text names no inner tab, and the inner page is then not compared.
    int interna = -1;
    if (!m.captured(2).isEmpty()) {
        QList<QTabWidget *> internas = tab->widget(externa)->findChildren<QTabWidget *>();
        QVERIFY2(!internas.isEmpty(), qPrintable(ubicacion));
        const QSet<QString> buscadas = palabras(m.captured(2));
        // Traced for "Otros ingresos": the first tab of SSTab3 shares no word, ties with 0 and
        // sets -2; the second shares two, so mejor is 2 and interna 1; the remaining three share
        // none and change nothing. A later, better tab always replaces an earlier tie.
        int mejor = 0;
        for (int k = 0; k < internas.first()->count(); ++k) {
            const int comunes = int((palabras(internas.first()->tabText(k)) & buscadas).size());
            if (comunes > mejor) {
                mejor = comunes;
                interna = k;
            } else if (comunes == mejor) {
                interna = -2;   // two tabs fit as well: the text names neither
            }
        }
        // Two shared words are asked for, or one if the text has just one long word. A text with
        // no long word ties on every tab, leaves -2 and fails.
        QVERIFY2(interna >= 0 && mejor >= qMin(2, int(buscadas.size())), qPrintable(m.captured(2)));
    }
    for (const QString &nombre : controles) {
        QWidget *w = control(v, nombre);
        QVERIFY2(w, qPrintable(nombre));
        const QPair<int, int> donde = paginaDe(v, w);
        QCOMPARE(donde.first, externa);
        // A tie cannot arrive here, as the check above has already ended the test; a negative
        // value means that no inner tab was named.
        if (interna >= 0)
            QCOMPARE(donde.second, interna);
    }
}

// The wheel, Page Down / Page Up and Tab move between the credits and the balance.
void TestFrm0941Paginas::deudaConRuedaYTeclado()
{
    Frm0941 v;
    v.show();
    QApplication::setActiveWindow(&v);
    QVERIFY(QTest::qWaitForWindowActive(&v));
    auto *barra = v.findChild<QScrollBar *>(QStringLiteral("hsDeuda"));
    auto *saldo = v.findChild<QGroupBox *>(QStringLiteral("fraDeuda_3"));
    responde(v);
    QLineEdit *caja122 = v.TxtValor(122);
    prueba::alFrente(caja122);
    // The starting point of all that follows: 1 shows the credits, 2 the balance.
    QCOMPARE(barra->value(), 1);

    const QPoint centro = caja122->rect().center();
    // A delta of 120 is one notch of a common wheel, negative when turned towards the user. The
    // event goes to the box and not to the bar, to show that the wheel works with the pointer over
    // a field.
    QWheelEvent abajo(centro, caja122->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(caja122, &abajo);
    QCOMPARE(barra->value(), 2);
    QVERIFY(saldo->isVisible());
    QWheelEvent arriba(centro, caja122->mapToGlobal(centro), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    // The receiver is chosen by sendEvent, so it does not matter that the event carries the
    // position of box 122.
    QApplication::sendEvent(v.TxtValor(144), &arriba);
    QCOMPARE(barra->value(), 1);

    // The wheel has brought the bar back to 1, so box 122 is visible again and can take the focus.
    // In the same way box 144 can take it below because Page Down has shown the balance.
    v.TxtValor(122)->setFocus();
    QTest::keyClick(v.TxtValor(122), Qt::Key_PageDown);
    QCOMPARE(barra->value(), 2);
    QVERIFY(saldo->isVisible());
    v.TxtValor(144)->setFocus();
    QTest::keyClick(v.TxtValor(144), Qt::Key_PageUp);
    QCOMPARE(barra->value(), 1);

    // Tab from the last credit reaches the balance frame and shows it.
    QLineEdit *ultima = v.TxtValor(529);
    ultima->setFocus();
    // Tab moves on from the widget that has the focus, so the test waits until the last credit
    // really has it.
    QTRY_VERIFY(ultima->hasFocus());
    QTest::keyClick(ultima, Qt::Key_Tab);
    QCOMPARE(barra->value(), 2);
    QVERIFY(saldo->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(QApplication::focusWidget()->isVisible());
    // Shift and Tab from the first field of the balance must go back over the same border, to the
    // credits and to the very box that was left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(barra->value(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ultima));
}

// The lists show the headings of their columns, never Qt's numbers, also while empty.
void TestFrm0941Paginas::listasConSusEncabezados()
{
    Frm0941 v;
    // Includes the QTableWidget lists, which derive from QTableView. The window is neither shown
    // nor filled, so the headings have to be there from construction.
    for (QTableView *t : v.findChildren<QTableView *>()) {
        if (!t->model())
            continue;
        QVERIFY2(!t->accessibleName().isEmpty() && t->accessibleName() != t->objectName(), qPrintable(t->objectName()));
        QVERIFY2(t->model()->columnCount() > 0, qPrintable(t->objectName()));
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            const QString h = t->model()->headerData(c, Qt::Horizontal).toString();
            // A Qt model without headings of its own answers with the section number plus one, so
            // "1" in column 0 means that no heading was set.
            QVERIFY2(!h.isEmpty() && h != QString::number(c + 1), qPrintable(t->objectName()));
        }
        QVERIFY(!t->verticalHeader()->isVisible() || t->verticalHeader()->isHidden());
    }
    // Column 8 is the ninth. The loop above accepts any text as a heading; this one must also
    // carry the year of the period set in init.
    QCOMPARE(v.findChild<QTableView *>(QStringLiteral("TDBGrid1"))->model()->headerData(8, Qt::Horizontal).toString(),
             QStringLiteral("Saldo al 31/12/2008"));
}

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(TestFrm0941Paginas)
#include "test_frm0941_paginas.moc"
