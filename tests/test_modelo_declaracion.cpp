// The boxes of the declaration and the calculation of the derived boxes, without a window.
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"

#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

using namespace formulario;

namespace {

// "116=224000|117=5" -> writes in that order. Texts may hold commas and parentheses.
void escribe(ModeloDeclaracion &m, const QString &entradas)
{
    // Empty parts are skipped, so an empty entradas writes nothing, as in the "todas vacias" row
    // of limiteCasilla122_data.
    for (const QString &par : entradas.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // The split is at the first '='. "100=" therefore gives box 100 and an empty text, which
        // is how a row clears a box it filled earlier.
        const int igual = par.indexOf(QLatin1Char('='));
        m.escribir(par.left(igual).toInt(), par.mid(igual + 1));
    }
}

// QFAIL returns from this helper and not from the test that called it. After a mismatch the caller
// goes on to its next statement, with the failure already recorded.
void comprueba(const ModeloDeclaracion &m, const QString &esperados)
{
    for (const QString &par : esperados.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const int igual = par.indexOf(QLatin1Char('='));
        const int n = par.left(igual).toInt();
        // The comparison is on the displayed text, not on the value, so "120=" demands a blank box
        // and "120=0" a box that shows a zero. The tables rely on that difference.
        if (m.texto(n) != par.mid(igual + 1))
            QFAIL(qPrintable(QStringLiteral("casilla %1: '%2', se esperaba '%3'").arg(n).arg(m.texto(n), par.mid(igual + 1))));
    }
}

} // namespace

// Qt Test runs these private slots in order of declaration and calls the one with the suffix _data
// first, to build the rows of its namesake. The tests share no model: those that need one build it
// themselves, so a row cannot be affected by what an earlier one wrote. A new test must be
// declared here or it will not run.
class TestModeloDeclaracion : public QObject {
    Q_OBJECT
private slots:
    void catalogo();
    void valeYForma_data();
    void valeYForma();
    void calculos_data();
    void calculos();
    void totalPatrimonial_data();
    void totalPatrimonial();
    void perdidasSegunFormato_data();
    void perdidasSegunFormato();
    void limiteCasilla122_data();
    void limiteCasilla122();
    void importeAPagar_data();
    void importeAPagar();
    void habilitacionDeGrupos_data();
    void habilitacionDeGrupos();
    void gruposCasillaYCombos();
    void vistaSoloLectura();
    void sinCalculosMientrasCarga();
    void desbordeDetieneLaCadena();
    void limite122DeLaCadena();
    void cadaEntradaRecalcula_data();
    void cadaEntradaRecalcula();
    void importeFueraDeRango_data();
    void importeFueraDeRango();
    void sinUITNoSeCalculaConElla();
    void falloEnUnCalculoNoDetieneLosSiguientes();
    void sinUITQuedaVaciaLaCadena_data();
    void sinUITQuedaVaciaLaCadena();
    void casilla200SeRecalculaEnSuPrimerCambio();
    void formatoConYSinFoco_data();
    void formatoConYSinFoco();
    void pagadoresSiguenA107Y108();
};

void TestModeloDeclaracion::catalogo()
{
    QCOMPARE(ListaCasillas().size(), 118);
    // A set drops duplicates, so equal sizes prove that no box number is repeated. The iterators
    // come from two separate calls, which must therefore refer to the same list.
    QCOMPARE(QSet<int>(ListaCasillas().begin(), ListaCasillas().end()).size(), 118);
    for (int n : ListaCasillas())
        QVERIFY2(BuscaCasilla(n), qPrintable(QString::number(n)));
    int absolutas = 0;
    for (const Casilla &c : Catalogo())
        absolutas += c.absoluto;
    QCOMPARE(absolutas, 24);
    QCOMPARE(NombreAccesible(113), QStringLiteral("Casilla 113"));
    QCOMPARE(TextoCasilla(2), QStringLiteral("002"));
    QCOMPARE(BuscaCasilla(818)->segundaMitad, 891);
    QCOMPARE(BuscaCasilla(819)->segundaMitad, 829);
    QCOMPARE(BuscaCasilla(302)->tipoDocumento, 301);
    QCOMPARE(BuscaCasilla(208)->guardado, Guardado::Texto);
    QCOMPARE(BuscaCasilla(113)->guardado, Guardado::Numerico);
    QCOMPARE(BuscaCasilla(130)->asistente, Asistente::frmRet);
    QCOMPARE(QString::fromLatin1(NombreAsistente(BuscaCasilla(130)->asistente)), QStringLiteral("frmRet"));
    // The hidden parts are captioned after the box they make up.
    const QList<QPair<int, QList<int>>> partes{{102, {557, 558}},
                                               {125, {563, 564, 565}},
                                               {115, {562, 555, 526, 527}},
                                               {520, {550, 551}},
                                               {200, {535, 536, 537, 538, 539}},
                                               {201, {530, 531, 532, 533, 534, 540}}};
    // A total and its parts are tied by the first two words of the total's caption: section(' ',
    // 0, 1) takes fields 0 and 1, both included. Rewording the caption of a total means rewording
    // those of its parts.
    for (const auto &[total, deTotal] : partes) {
        const QString inicio = QString::fromUtf8(BuscaCasilla(total)->descripcion).section(QLatin1Char(' '), 0, 1);
        for (int n : deTotal)
            QVERIFY2(QString::fromUtf8(BuscaCasilla(n)->descripcion).startsWith(inicio), qPrintable(QString::number(n)));
    }
}

// The rows separate what Vale reads from what Forma leaves. "12AB" counts as 12 but is blanked, a
// typed "0" stays "0" while blanks become empty, and halves round away from zero: 1,234.5 gives
// 1,235 and -2.5 gives (3). Parentheses mean a negative in box 100 but not in box 122, where
// "(1,500)" is worth 1500.
void TestModeloDeclaracion::valeYForma_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("vale");
    QTest::addColumn<QString>("forma");
    QTest::newRow("credito entre parentesis") << 122 << "(1,500)" << qint64(1500) << "(1,500)";
    QTest::newRow("credito sin parentesis") << 122 << "1500" << qint64(1500) << "1,500";
    QTest::newRow("ingreso entre parentesis") << 100 << "(1,500)" << qint64(-1500) << "(1,500)";
    QTest::newRow("vacia") << 100 << "" << qint64(0) << "";
    QTest::newRow("blancos") << 100 << "   " << qint64(0) << "";
    QTest::newRow("letras") << 100 << "ABC" << qint64(0) << "";
    QTest::newRow("digitos y letras") << 100 << "12AB" << qint64(12) << "";
    QTest::newRow("medio hacia arriba") << 100 << "1,234.5" << qint64(1235) << "1,235";
    QTest::newRow("bajo el medio") << 100 << "1,234.4" << qint64(1234) << "1,234";
    QTest::newRow("negativo") << 100 << "-5" << qint64(-5) << "(5)";
    QTest::newRow("negativo medio") << 100 << "-2.5" << qint64(-3) << "(3)";
    QTest::newRow("siete cifras") << 100 << "1234567" << qint64(1234567) << "1,234,567";
    QTest::newRow("cero") << 100 << "0" << qint64(0) << "0";
}

void TestModeloDeclaracion::valeYForma()
{
    QFETCH(int, casilla);
    QFETCH(QString, texto);
    QFETCH(qint64, vale);
    QFETCH(QString, forma);
    ModeloDeclaracion m;
    // While this object lives, a write starts no calculations, so the results below depend on the
    // one box under test.
    ModeloDeclaracion::Carga carga(m);   // only the box itself
    m.escribir(casilla, texto);
    QCOMPARE(qint64(m.Vale(casilla)), vale);
    m.Forma(casilla);
    QCOMPARE(m.texto(casilla), forma);
    m.Forma(casilla);   // a box in display form stays as it is
    QCOMPARE(m.texto(casilla), forma);
}

// The entries of a row are written one by one and set off their calculations as they go; the
// expected texts are compared after the last one. Parentheses in an expected text mark an amount
// shown as negative or as a deduction.
void TestModeloDeclaracion::calculos_data()
{
    QTest::addColumn<QString>("entradas");
    QTest::addColumn<QString>("esperados");
    // Tax unit 3,500: 7 UIT = 24,500; 24 UIT = 84,000; 27 UIT = 94,500; 54 UIT = 189,000.
    QTest::newRow("tramo superior") << "116=224000"
                                    << "528=224,000|515=224,000|120=44,520|516=44,520|141=0|142=44,520|146=44,520|518=224,000";
    // The expected tax follows from three bands: 15% up to 94,500, 21% from there to 189,000 and
    // 30% above. So 94,500 gives 14,175; 189,000 adds 94,500 x 0.21 = 19,845 and gives 34,020;
    // 224,000 adds 35,000 x 0.30 = 10,500 and gives 44,520.
    QTest::newRow("limite 27 UIT") << "116=94500" << "515=94,500|120=14,175";
    QTest::newRow("limite 54 UIT") << "116=189000" << "515=189,000|120=34,020";
    // The first 94,500 give 14,175 and the remaining 5,500 at 21% give 1,155, together 15,330.
    QTest::newRow("tramo medio") << "116=100000" << "120=15,330";
    // 20% of 100,000 comes off first, leaving 80,000, and then 7 UIT, leaving 55,500. The tax is
    // 15% of that, 8,325.
    QTest::newRow("cuarta categoria")
        << "107=100000"
        << "507=(20,000)|508=80,000|509=80,000|510=80,000|511=(24,500)|512=55,500|113=55,500|514=55,500|513=55,500|"
           "528=55,500|515=55,500|120=8,325|518=55,500";
    // 20% of 420,000 is exactly the cap of 84,000. In the next row 20% would be 100,000, so the
    // cap applies and 508 is 500,000 - 84,000 = 416,000.
    QTest::newRow("tope de 24 UIT") << "107=420000" << "507=(84,000)|508=336,000";
    QTest::newRow("sobre el tope") << "107=500000" << "507=(84,000)|508=416,000";
    QTest::newRow("primera categoria") << "100=10000" << "501=10,000|502=(2,000)|503=8,000|113=8,000";
    // The deduction is rounded to whole units before it is shown: 20% of 10,003 is 2,000.6, which
    // becomes 2,001, and 503 is 10,003 - 2,001 = 8,002.
    QTest::newRow("redondeo de la deduccion") << "100=10003" << "501=10,003|502=(2,001)|503=8,002";
    // Boxes 106 and 520 are added before the 10% deduction: 1,000 + 500 = 1,500, less 150.
    QTest::newRow("segunda categoria") << "106=1000|520=500" << "504=1,500|505=(150)|506=1,350|113=1,350";
    // The 7 UIT deduction is limited to the income there is, so 24,499 is deducted in full and 512
    // stops at 0. One unit more meets the 24,500 limit exactly, and 30,000 leaves 5,500.
    QTest::newRow("bajo 7 UIT") << "111=24499" << "510=24,499|511=(24,499)|512=0|113=0";
    QTest::newRow("en 7 UIT") << "111=24500" << "511=(24,500)|512=0";
    QTest::newRow("sobre 7 UIT") << "111=30000" << "511=(24,500)|512=5,500|113=5,500";
    // Box 113 may stay negative, but 514 stops at 0, so the loss does not reach 513 or 515.
    QTest::newRow("cuarta negativa") << "110=5000"
                                     << "509=(5,000)|510=(5,000)|511=5,000|512=(10,000)|113=(10,000)|514=0|513=0|515=0";
    QTest::newRow("514 no supera cero") << "113=100|519=60|522=40" << "514=0";
    // Losses of 5,000 against an income of 1,000 leave 528 at 0, not at (4,000).
    QTest::newRow("perdidas mayores") << "116=1000|562=5000|115=5000" << "528=0|515=0";
    // The parentheses around 4,000 do not turn the subtraction into an addition: 10,000 - 4,000 =
    // 6,000, taxed at 15%.
    QTest::newRow("amazonia") << "116=10000|117=(4,000)" << "515=6,000|120=900";
    // Credits in box 127 may exceed the tax: 14,175 - 20,000 leaves 5,825 in favour in 141, and
    // 142 is 0. When they are equal, as in the next row, both show 0.
    QTest::newRow("creditos mayores")
        << "116=94500|127=20000" << "516=14,175|141=(5,825)|142=0|146=0";
    QTest::newRow("creditos iguales") << "116=94500|127=14175" << "141=0|142=0|140=";
    // The same 20,000 in box 122 only brings 516 down to 0. Unlike box 127, its excess gives no
    // balance in favour.
    QTest::newRow("creditos sin devolucion") << "116=94500|122=20000" << "516=0|142=0";
    // Interest alone does not produce an amount: with 142 and 144 blank, 146 stays blank too.
    QTest::newRow("interes sin 142 ni 144") << "145=50" << "146=";
    QTest::newRow("146 bajo cero") << "116=94500|144=20000" << "142=14,175|146=0";
    // 14,175 - 175 + 25 = 14,025. In the row before, a payment larger than the tax stops 146 at 0.
    QTest::newRow("146 con intereses") << "116=94500|144=175|145=25" << "146=14,025";
    QTest::newRow("otros ingresos") << "203=700|116=300" << "518=1,000";
    // Clearing the source box must blank the derived boxes. A "0" left behind would read as a
    // computed result.
    QTest::newRow("vaciar devuelve vacio") << "100=10000|100=" << "501=|502=|503=|113=|514=|515=|120=";
    // Totals of grouped boxes.
    QTest::newRow("200 sin partes") << "535=|536=" << "200=";
    QTest::newRow("200 suma cero") << "535=0" << "200=0";
    // The change of a part recomputes its total only; the assistants recompute 518 themselves.
    QTest::newRow("200 suma") << "535=1000|539=2,500" << "200=3,500|518=";
    // 1,000 - 3,000 would be -2,000, and the total is held at 0.
    QTest::newRow("201 bajo cero") << "530=1000|531=-3000" << "201=0";
    QTest::newRow("201 solo 540") << "540=12000" << "201=12,000";
    QTest::newRow("201 parte 531") << "531=700" << "201=700";
    QTest::newRow("115 sin partes") << "555=" << "115=";
}

// The tax unit has to be set before the entries are written, because the boxes that depend on it
// stay blank without one.
void TestModeloDeclaracion::calculos()
{
    QFETCH(QString, entradas);
    QFETCH(QString, esperados);
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    escribe(m, entradas);
    comprueba(m, esperados);
}

// The total takes boxes 840 and 852 but leaves out 853. It is blank when no box that counts holds
// anything and "0" when one holds a zero. A negative total has a minus sign and no separators: 500
// - 2,000 gives "-1500", not the "(1,500)" that Forma would write.
void TestModeloDeclaracion::totalPatrimonial_data()
{
    QTest::addColumn<QString>("entradas");
    QTest::addColumn<QString>("total");
    QTest::newRow("sin patrimonio") << "840=|852=" << "";
    QTest::newRow("853 no cuenta") << "853=700" << "";
    QTest::newRow("840 y 852") << "840=1000|852=500" << "1,500";
    QTest::newRow("suma cero") << "841=0" << "0";
    QTest::newRow("negativo sin formato") << "840=500|841=-2,000" << "-1500";
}

void TestModeloDeclaracion::totalPatrimonial()
{
    QFETCH(QString, entradas);
    QFETCH(QString, total);
    ModeloDeclaracion m;
    escribe(m, entradas);
    QCOMPARE(m.TxtTotal(), total);
}

// The flag bFormateado decides how the same sum is written: 1,000 + 500 is "1500" without it and
// "(1,500)" with it. With the flag set, a zero total is left blank.
void TestModeloDeclaracion::perdidasSegunFormato_data()
{
    QTest::addColumn<bool>("formateado");
    QTest::addColumn<QString>("partes");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sin formato") << false << "562=1000|526=500" << "1500";
    QTest::newRow("con formato") << true << "562=1000|526=500" << "(1,500)";
    QTest::newRow("con formato y cero") << true << "562=0" << "";
}

void TestModeloDeclaracion::perdidasSegunFormato()
{
    QFETCH(bool, formateado);
    QFETCH(QString, partes);
    QFETCH(QString, esperado);
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    {
        // The parts are written under a load so that they do not compute 115 themselves. The
        // explicit call below, made after the flag is set, is then the one that fills it.
        ModeloDeclaracion::Carga carga(m);
        escribe(m, partes);
    }
    m.bFormateado = formateado;
    m.Calcular115();
    QCOMPARE(m.texto(115), esperado);
}

// The limit is box 120 x box 116 / box 113, rounded: 1,000 x 300 / 2,700 = 111.1 gives 111. It is
// blank when 113 is blank and also when the result rounds to 0, as 1/3 does, while 1/2 rounds up
// to 1. The product of the last row is above 9,223,372,036,854,775,807, the largest signed 64-bit
// number, so it needs wider arithmetic.
void TestModeloDeclaracion::limiteCasilla122_data()
{
    QTest::addColumn<QString>("entradas");
    QTest::addColumn<QString>("limite");
    QTest::newRow("proporcion") << "120=1,000|116=300|113=2,700" << "111";
    QTest::newRow("todas vacias") << "" << "";
    QTest::newRow("base cero") << "120=1000|116=300" << "";
    QTest::newRow("redondea a cero") << "120=1|116=1|113=3" << "";
    QTest::newRow("medio hacia arriba") << "120=1|116=1|113=2" << "1";
    QTest::newRow("mas de 64 bits") << "120=1,679,977,320|116=5,600,000,000|113=1" << "9407872992000000000";
}

void TestModeloDeclaracion::limiteCasilla122()
{
    QFETCH(QString, entradas);
    QFETCH(QString, limite);
    ModeloDeclaracion m;
    // The load lasts for the whole test. Without it, writing 116 would recompute box 120 and
    // replace the value given by the row.
    ModeloDeclaracion::Carga carga(m);
    escribe(m, entradas);
    QCOMPARE(m.Calcular122(), limite);
}

void TestModeloDeclaracion::importeAPagar_data()
{
    QTest::addColumn<QString>("casilla180");
    QTest::addColumn<QString>("importe");
    QTest::newRow("vacia") << "" << "";
    QTest::newRow("digitos") << "1234567" << "1,234,567";
    QTest::newRow("negativo") << "-50" << "(50)";
}

void TestModeloDeclaracion::importeAPagar()
{
    QFETCH(QString, casilla180);
    QFETCH(QString, importe);
    ModeloDeclaracion m;
    QSignalSpy aviso(&m, &ModeloDeclaracion::importeAPagarCambiado);
    // Writing a 9 first makes the second write a real change, also in the row that writes an empty
    // text. The two writes and the direct call below make up the three signals counted.
    m.escribir(180, QStringLiteral("9"));
    m.escribir(180, casilla180);
    QCOMPARE(m.importeAPagar(), importe);
    // Every run tells the payment control, even with the amount it computed before: the
    // opening may have written the control since.
    m.CalcularImporteTotal();
    QCOMPARE(aviso.count(), 3);
    QCOMPARE(aviso.last().first().toString(), importe);
}

// The rows come in pairs that open and close the same group. Boxes 140 and 145 go opposite ways: a
// balance in favour opens 140 and closes 145, and a balance owed does the reverse. In the last row
// 127 exceeds the tax of 14,175, so the balance changes sides and 145 closes again.
void TestModeloDeclaracion::habilitacionDeGrupos_data()
{
    QTest::addColumn<QString>("entradas");
    QTest::addColumn<int>("casilla");
    QTest::addColumn<bool>("habilitada");
    QTest::newRow("114 con primera categoria") << "100=500" << 114 << true;
    QTest::newRow("114 sin primera categoria") << "100=500|100=" << 114 << false;
    QTest::newRow("amazonia con inversion") << "117=100" << 231 << true;
    QTest::newRow("amazonia sin inversion") << "117=100|117=0" << 231 << false;
    QTest::newRow("140 con saldo a favor") << "127=100" << 140 << true;
    QTest::newRow("140 con saldo al fisco") << "116=94500" << 140 << false;
    QTest::newRow("145 con saldo al fisco") << "116=94500" << 145 << true;
    QTest::newRow("145 con saldo a favor") << "116=94500|127=20000" << 145 << false;
}

void TestModeloDeclaracion::habilitacionDeGrupos()
{
    QFETCH(QString, entradas);
    QFETCH(int, casilla);
    QFETCH(bool, habilitada);
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    // This sets the starting state from a blank declaration; the writes that follow then have to
    // move it.
    m.HabilitaSegunCasillas();
    escribe(m, entradas);
    QCOMPARE(m.estado(casilla).habilitada, habilitada);
    // The two flags must remain exact opposites, so code that changes one has to change the other.
    QCOMPARE(m.estado(casilla).bloqueada, !habilitada);
}

void TestModeloDeclaracion::gruposCasillaYCombos()
{
    ModeloDeclaracion m;
    // Descasilla clears; a later Habcasilla does not bring the text back.
    m.escribir(203, QStringLiteral("700"));
    m.Descasilla(203);
    m.Habcasilla(203);
    QCOMPARE(m.texto(203), QString());
    QVERIFY(m.estado(203).habilitada);

    {
        ModeloDeclaracion::Carga carga(m);
        // The boxes are filled first so that finding them blank after DesAmazonia proves that it
        // clears them as well as disabling them.
        for (int n : {817, 229, 231, 818, 230, 232})
            m.escribir(n, QStringLiteral("1"));
    }
    m.DesAmazonia();
    QVERIFY(!m.marcoAmazonia());
    for (int n : CasillasAmazonia())
        QVERIFY(m.Vacio(n) && !m.estado(n).habilitada);

    // The rent types read while loading are kept; at any other time none is chosen.
    {
        ModeloDeclaracion::Carga carga(m);
        m.escribir(204, QStringLiteral("06"));
        m.HabAlquiler();
        QCOMPARE(m.texto(204), QStringLiteral("06"));
    }
    m.HabAlquiler();
    QCOMPARE(m.texto(204), QString());
    QVERIFY(m.estado(204).habilitada);
    m.DesAlquiler();
    QVERIFY(!m.estado(204).habilitada);
    QCOMPARE(m.estado(204).fondo, Fondo::GrisClaro);

    // The payers: the chosen types stay when the group is enabled again.
    m.HabCuarta();
    m.escribir(224, QStringLiteral("01"));
    m.escribir(215, QStringLiteral("12345678"));
    m.HabCuarta();
    QCOMPARE(m.texto(224), QStringLiteral("01"));
    m.DesCuarta();
    QCOMPARE(m.texto(224), QString());
    QCOMPARE(m.texto(215), QString());
    QVERIFY(!m.estado(215).habilitada);
}

void TestModeloDeclaracion::vistaSoloLectura()
{
    ModeloDeclaracion m;
    m.DesTodo();
    QVERIFY(m.soloLectura());
    for (int n : ListaCasillas()) {
        QVERIFY2(!m.estado(n).habilitada, qPrintable(QString::number(n)));
        QCOMPARE(m.estado(n).fondo, Fondo::GrisClaro);
    }
    for (int n : {811, 825, 890, 204, 227, 235, 301})
        QVERIFY(!m.estado(n).habilitada);
}

void TestModeloDeclaracion::sinCalculosMientrasCarga()
{
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    {
        ModeloDeclaracion::Carga carga(m);
        m.escribir(107, QStringLiteral("100000"));
        m.escribir(116, QStringLiteral("224000"));
    }
    // Ending a load computes nothing by itself, so the derived boxes are still blank here. Whoever
    // loads a declaration has to ask for the calculation, as cadaEntradaRecalcula does with
    // RecalculaTodo.
    QVERIFY(m.Vacio(507));
    QVERIFY(m.Vacio(120));
    QVERIFY(m.bModificado);

    // The loading state comes back as it was on every exit: nested loads, and a load
    // that an error ends.
    try {
        // When the inner load ends it must restore the state it found, which is "loading", rather
        // than simply switch it off. The exception then destroys the outer one on its way to the
        // handler, and this brings back the initial state.
        ModeloDeclaracion::Carga fuera(m);
        {
            ModeloDeclaracion::Carga dentro(m);
        }
        QVERIFY(m.cargando());
        throw std::runtime_error("falla de la carga");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!m.cargando());
    m.escribir(107, QStringLiteral("200000"));
    QVERIFY(!m.Vacio(507));
}

void TestModeloDeclaracion::desbordeDetieneLaCadena()
{
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    QSignalSpy fuera(&m, &ModeloDeclaracion::importeFueraDeRango);
    {
        ModeloDeclaracion::Carga carga(m);
        // Box 102 is written under a load, so the signal counted below can come only from the
        // change of 100. It carries the number of the box that was written, and it comes once
        // because the chain stops at the first failure.
        m.escribir(102, QStringLiteral("900000000000000"));
    }
    m.escribir(100, QStringLiteral("900000000000000"));
    QCOMPARE(fuera.count(), 1);
    QCOMPARE(fuera.first().first().toInt(), 100);
}

void TestModeloDeclaracion::sinUITNoSeCalculaConElla()
{
    // An empty text, letters and a zero all count as having no tax unit. Both writes below need
    // the unit, yet the warning is expected once for the model, not once per write.
    for (const QString &uit : {QString(), QStringLiteral("ABC"), QStringLiteral("0")}) {
        ModeloDeclaracion m;
        m.fijarUIT(uit);
        QVERIFY(!m.hayUIT());
        QSignalSpy falta(&m, &ModeloDeclaracion::faltaUIT);
        m.escribir(107, QStringLiteral("100000"));
        m.escribir(116, QStringLiteral("224000"));
        QCOMPARE(falta.count(), 1);
        QVERIFY(m.Vacio(507));
        QVERIFY(m.Vacio(511));
        QVERIFY(m.Vacio(120));
        QVERIFY(m.Vacio(508));
    }
}

// A failure inside a change's calculations (here whoever hears that the tax unit is
// missing fails) reaches the writer; the next change computes its boxes as ever.
void TestModeloDeclaracion::falloEnUnCalculoNoDetieneLosSiguientes()
{
    ModeloDeclaracion m;
    bool falla = true;
    // The connection is direct, so the handler runs inside escribir and its exception comes out
    // through that call.
    connect(&m, &ModeloDeclaracion::faltaUIT, this, [&falla] {
        if (falla)
            throw std::runtime_error("lectura fallida");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.escribir(107, QStringLiteral("100000")));
    falla = false;
    // Box 100 needs no tax unit to reach 503 and 113: 10,000 - 2,000 = 8,000. A failed change that
    // left the model in its calculating or loading state would leave these two blank.
    m.escribir(100, QStringLiteral("10000"));
    QCOMPARE(m.texto(503), QStringLiteral("8,000"));
    QCOMPARE(m.texto(113), QStringLiteral("8,000"));
}

// Without the unit, the boxes that need it and those computed from them are blank instead of 0,
// while the others are still computed. In the first row even 507 is blank, because its cap is 24
// UIT; with the unit, 8,325 - 20,000 gives the (11,675) in 141.
void TestModeloDeclaracion::sinUITQuedaVaciaLaCadena_data()
{
    QTest::addColumn<QString>("entradas");
    QTest::addColumn<QString>("sinUIT");
    QTest::addColumn<QString>("conUIT");   // after the tax unit 3,500 is given
    QTest::newRow("cuarta categoria y creditos")
        << "107=100000|127=20000"
        << "507=|508=|509=|510=|511=|512=|113=|514=|513=|528=|515=|120=|516=|141=|142=|146=|518=|180=|127=20000"
        << "507=(20,000)|508=80,000|512=55,500|113=55,500|515=55,500|120=8,325|516=8,325|141=(11,675)|142=0|146=0|"
           "518=55,500|180=";
    QTest::newRow("sin cuarta categoria")
        << "100=10000" << "503=8,000|113=8,000|514=8,000|515=8,000|120=|516=|142=|518=8,000"
        << "113=8,000|120=1,200|516=1,200|142=1,200";
    // Box 518 adds 200, 203 and 116: 3,500 + 700 + 300 = 4,500, with no need for the tax unit. The
    // "x" typed in 115 is replaced by the sum of its parts, 1,500, which exceeds the 300 of box
    // 116 and leaves 528 at 0.
    QTest::newRow("totales de grupos")
        << "535=1000|539=2,500|116=300|203=700|562=1000|526=500|115=x"
        << "200=3,500|115=1500|528=0|515=0|120=|518=4,500" << "200=3,500|120=0|141=0|142=0|518=4,500";
    // Boxes 145 and 180 are typed by the user, so blanking the chain must not touch them. Once the
    // unit arrives, 146 is 14,175 + 25 = 14,200.
    QTest::newRow("casillas escritas se conservan")
        << "145=25|180=1000|116=94500" << "145=25|180=1000|142=|146=" << "145=25|180=1000|142=14,175|146=14,200";
}

void TestModeloDeclaracion::sinUITQuedaVaciaLaCadena()
{
    QFETCH(QString, entradas);
    QFETCH(QString, sinUIT);
    QFETCH(QString, conUIT);
    ModeloDeclaracion m;
    m.fijarUIT(QString());
    escribe(m, entradas);
    comprueba(m, sinUIT);
    // Nothing is written after this call: giving the unit must by itself compute what was left
    // blank.
    m.fijarUIT(QStringLiteral("3500"));
    comprueba(m, conUIT);
}

// What counts is the position of the change since alRecibirFoco, and changes of other boxes count
// too. The first change of 200 is overwritten by the sum of its parts; after a change of 203 the
// text typed in 200 stays.
void TestModeloDeclaracion::casilla200SeRecalculaEnSuPrimerCambio()
{
    ModeloDeclaracion m;
    m.escribir(535, QStringLiteral("1000"));
    QCOMPARE(m.texto(200), QStringLiteral("1,000"));
    // Deleting box 200 right after getting the focus brings back the total of its parts.
    m.alRecibirFoco(200);
    m.escribir(200, QString());
    QCOMPARE(m.texto(200), QStringLiteral("1,000"));
    // ... and so does the next change after that recomputation.
    m.escribir(200, QStringLiteral("5"));
    QCOMPARE(m.texto(200), QStringLiteral("1,000"));
    // A change that is not the first one counted since the focus arrived is left alone.
    m.alRecibirFoco(200);
    m.escribir(203, QStringLiteral("1"));
    m.escribir(200, QStringLiteral("5"));
    QCOMPARE(m.texto(200), QStringLiteral("5"));
}

// With the focus an amount is shown as bare digits, and its separators come back on leaving. A
// nonzero credit such as 130 also regains its parentheses and sets bFormateado; a zero does
// neither. Box 208 holds text, so its leading zeros must survive both steps.
void TestModeloDeclaracion::formatoConYSinFoco_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("conFoco");
    QTest::addColumn<QString>("sinFoco");
    QTest::addColumn<bool>("formateado");
    QTest::newRow("ingreso") << 116 << "1,234" << "1234" << "1,234" << false;
    QTest::newRow("ingreso cero") << 116 << "0" << "0" << "0" << false;
    QTest::newRow("credito") << 130 << "(2,500)" << "2500" << "(2,500)" << true;
    QTest::newRow("credito cero") << 130 << "0" << "0" << "0" << false;
    QTest::newRow("importe a pagar") << 180 << "1,234,567" << "1234567" << "1,234,567" << false;
    QTest::newRow("otro importe") << 203 << "1,500" << "1500" << "1,500" << false;
    QTest::newRow("vacia") << 203 << "" << "" << "" << false;
    QTest::newRow("documento") << 208 << "00123" << "00123" << "00123" << false;
}

void TestModeloDeclaracion::formatoConYSinFoco()
{
    QFETCH(int, casilla);
    QFETCH(QString, texto);
    QFETCH(QString, conFoco);
    QFETCH(QString, sinFoco);
    QFETCH(bool, formateado);
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    m.Habcasilla(casilla);
    m.escribir(casilla, texto);
    // The flag is raised on purpose, so that the check after alRecibirFoco proves that it is
    // lowered there.
    m.bFormateado = true;
    m.alRecibirFoco(casilla);
    QCOMPARE(m.texto(casilla), conFoco);
    QVERIFY(!m.bFormateado);
    m.alPerderFoco(casilla);
    QCOMPARE(m.texto(casilla), sinFoco);
    QCOMPARE(m.bFormateado, formateado);
}

void TestModeloDeclaracion::pagadoresSiguenA107Y108()
{
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    m.DesCuarta();
    m.escribir(108, QStringLiteral("500"));
    QVERIFY(!m.estado(215).habilitada);   // the change alone does not enable them
    m.alPerderFoco(108);
    QVERIFY(m.estado(215).habilitada);
    QVERIFY(m.estado(224).habilitada);
    m.escribir(108, QString());
    // Box 107 loses the focus here although 108 is the one that was cleared. The decision looks at
    // both boxes, so leaving either of them must update the payers.
    m.alPerderFoco(107);
    QVERIFY(!m.estado(215).habilitada);
}

// Every box that a formula reads starts, when it changes, the recalculation of every box
// computed from it: after one change the derived boxes hold what a computation of the
// whole declaration from scratch gives. A box missing from the change dispatch shows here.
void TestModeloDeclaracion::cadaEntradaRecalcula_data()
{
    QTest::addColumn<int>("casilla");
    // These are the typed boxes, the same ones that have a value in the base below. A new typed
    // box that enters a formula belongs in both lists.
    for (int n : {100, 102, 105, 106, 520, 107, 108, 110, 111, 519, 522, 114, 523, 116, 118, 117, 203, 122, 124, 125,
                  127, 128, 129, 130, 131, 132, 133, 529, 144, 145, 180})
        QTest::addRow("%d", n) << n;
}

void TestModeloDeclaracion::cadaEntradaRecalcula()
{
    QFETCH(int, casilla);
    const QList<QPair<int, const char *>> base{{100, "24000"}, {102, "3000"}, {105, "3000"}, {106, "1500"},
                                               {520, "700"},   {107, "90000"}, {108, "40000"}, {110, "900"},
                                               {111, "52000"}, {519, "300"},  {522, "200"},   {114, "100"},
                                               {523, "50"},    {116, "15000"}, {118, "400"},  {117, "2000"},
                                               {203, "700"},   {122, "60"},   {124, "40"},    {125, "800"},
                                               {127, "10"},    {128, "20"},   {129, "3000"},  {130, "6000"},
                                               {131, "30"},    {132, "40"},   {133, "50"},    {529, "60"},
                                               {144, "50"},    {145, "70"},   {180, "10"}};
    ModeloDeclaracion tecleada;
    tecleada.fijarUIT(QStringLiteral("3500"));
    for (const auto &[n, v] : base)
        tecleada.escribir(n, QString::fromLatin1(v));
    // The new value is larger than any in the base, so the change is a real one for whichever box
    // the row names.
    tecleada.escribir(casilla, QStringLiteral("987654"));

    // The same typed boxes, the derived ones blank, computed all at once.
    const QList<int> derivadas{501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 113, 514, 513, 528,
                               515, 518, 120, 516, 141, 142, 146};
    ModeloDeclaracion completa;
    completa.fijarUIT(QStringLiteral("3500"));
    {
        // The second model receives its boxes under a load, so no chain runs during the copy. It
        // takes the final texts of the first model, which include the 987654, and RecalculaTodo
        // then computes them in one pass.
        ModeloDeclaracion::Carga carga(completa);
        for (const auto &[n, v] : base)
            completa.escribir(n, tecleada.texto(n));
        completa.escribir(145, tecleada.texto(145));
    }
    completa.RecalculaTodo();
    for (int n : derivadas)
        QVERIFY2(tecleada.texto(n) == completa.texto(n),
                 qPrintable(QStringLiteral("%1: %2 / %3").arg(n).arg(tecleada.texto(n), completa.texto(n))));
    QCOMPARE(tecleada.importeAPagar(), completa.importeAPagar());
}

// The limit of box 122 from boxes the chain computed, past what 64 bits hold.
void TestModeloDeclaracion::limite122DeLaCadena()
{
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    // With 1 in box 100 the 20% deduction rounds to 0 and 113 becomes 1, which is the divisor of
    // the limit. The taxable 5,600,000,001 gives 34,020 + 5,599,811,001 x 0.30, which rounds to
    // 1,679,977,320.
    m.escribir(100, QStringLiteral("1"));
    m.escribir(116, QStringLiteral("5600000000"));
    QCOMPARE(m.texto(120), QStringLiteral("1,679,977,320"));
    QCOMPARE(m.Calcular122(), QStringLiteral("9407872992000000000"));
}

// An amount the declaration cannot hold never reads as 0: the change stops with the
// out-of-range signal, the typed text stays, and the boxes the change did not compute are
// blank instead of showing what they showed before.
void TestModeloDeclaracion::importeFueraDeRango_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("vacias");
    QTest::newRow("15 cifras en la 106") << 106 << "999999999999999" << QList<int>{504, 505, 506, 113, 514, 515, 120, 516};
    QTest::newRow("20 cifras en la 100") << 100 << "99999999999999999999" << QList<int>{501, 502, 503, 113, 515, 120};
    QTest::newRow("20 cifras en la 116") << 116 << "99999999999999999999" << QList<int>{528, 515, 518, 120, 516, 142};
}

void TestModeloDeclaracion::importeFueraDeRango()
{
    QFETCH(int, casilla);
    QFETCH(QString, texto);
    QFETCH(QList<int>, vacias);
    ModeloDeclaracion m;
    m.fijarUIT(QStringLiteral("3500"));
    // These writes fill the derived boxes and the next loop confirms it. Without them, the blanks
    // expected after the failure would prove nothing.
    for (int n : {100, 106, 107, 116})
        m.escribir(n, QStringLiteral("100000"));
    for (int n : vacias)
        QVERIFY2(!m.Vacio(n), qPrintable(QString::number(n)));
    QSignalSpy fuera(&m, &ModeloDeclaracion::importeFueraDeRango);
    m.escribir(casilla, texto);
    QCOMPARE(fuera.count(), 1);
    QCOMPARE(fuera.first().first().toInt(), casilla);
    // Reading the box directly throws, whereas escribir turned the same failure into a signal.
    // Code that calls Vale on its own has to be ready for the exception.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, m.Vale(casilla));
    for (int n : vacias)
        QVERIFY2(m.Vacio(n), qPrintable(QString::number(n)));
    m.Forma(casilla);
    QCOMPARE(m.texto(casilla), texto);
    // A later change within range computes everything again.
    m.escribir(casilla, QStringLiteral("200000"));
    for (int n : vacias)
        QVERIFY2(!m.Vacio(n), qPrintable(QString::number(n)));
}

// The guiless main starts a core application without any window system, which is enough for a
// model that lives apart from the form. The .moc included after it is needed because the Q_OBJECT
// class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestModeloDeclaracion)
#include "test_modelo_declaracion.moc"
