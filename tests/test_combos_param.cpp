// Combo items from the code lists and the taxpayers: layouts, order, the flag position
// and the user's rights.
#include "common/estado_comun.h"
#include "formulario/logica/combos_param.h"
#include "formulario/ventanas/combos.h"
#include "tests/apoyo/base_prueba.h"

#include <QComboBox>
#include <QtTest>

using namespace formulario;

namespace {

// The tests also write to PARAM, which these statements do not create, so the base that abrirBase
// opens must already have it.
const char *const kTablas = R"(
CREATE TABLE IF NOT EXISTS CONT (TIP_DOC_D INTEGER, DOC_ID_D TEXT, USUARIO TEXT, Tipo_Ingreso INTEGER,
  Apellido_p TEXT, Apellido_m TEXT, Nombre_1 TEXT);
CREATE TABLE IF NOT EXISTS CLAVES (Usuario TEXT, Tipo TEXT);
)";

// A list-044 FUNCION: name, abbreviation, length, display order, flags from 59, kind at
// 128 and rule at 130.
QString funcion044(const QString &nombre, const QString &largo, const QString &orden, const QString &marcas,
                   QChar tipo, QChar regla)
{
    // The positions above count from 1 and the indexes here from 0: position 59 is index 58 and
    // position 128 is index 127. Each replace must put in as many characters as it takes out, or
    // everything after it shifts. So largo and orden need exactly two characters: "8" in place of
    // "08" would move the later fields one place left.
    QString f(130, QLatin1Char(' '));
    f.replace(0, nombre.size(), nombre);
    f.replace(45, 2, largo);
    f.replace(55, 2, orden);
    f.replace(58, marcas.size(), marcas);
    f[127] = tipo;
    f[129] = regla;
    return f;
}

void insertaParam(const QString &numero, const QString &argumento, const QString &funcion)
{
    // The three values are bound in the column order of PARAM. goBaseDatos must be open, which
    // init sees to before each data row.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO PARAM VALUES (?, ?, ?)"), {numero, argumento, funcion});
}

} // namespace

// Each data row runs between init and cleanup: init opens a base and loads the common rows, the
// test adds or replaces its PARAM rows, fills a real QComboBox and compares the item texts. The
// fills take the base and the user from comun::estado(), not from arguments, so that state has to
// be set before the call.
class TestCombosParam : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { comun::estado().goBaseDatos.reset(); }
    void contribuyentesSegunDerechos_data();
    void contribuyentesSegunDerechos();
    void itemContribuyente_data();
    void itemContribuyente();
    void tiposDocumentoOrdenYMarca_data();
    void tiposDocumentoOrdenYMarca();
    void comboParamOrdenYMarca_data();
    void comboParamOrdenYMarca();
    void ubicaEnCombo();

private:
    QTemporaryDir dir_;
};

void TestCombosParam::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QString::fromUtf8(kTablas));
    const QString cont = QStringLiteral(
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Only the first two rows can reach the combo; each of the others breaks one condition. The
    // larger RUC goes in first, so the expected lists also show that the items do not come in
    // insertion order.
    const QList<QVariantList> filas = {
        {6, "20100000002", "ANA", 2, "PEREZ", "ROJAS", "LUIS"},
        {6, "10200000001", "JUAN", 2, "DIAZ", "SOTO", "EVA"},
        {6, "10300000001", "JUAN", 1, "OTRO", "FORM", "X"},      // another form's taxpayer
        {1, "40000001", "JUAN", 2, "DNI", "NO", "RUC"},          // not a RUC
        {6, "123", "JUAN", 2, "CORTO", "NO", "VALE"},            // not 11 digits
    };
    for (const QVariantList &f : filas)
        comun::estado().goBaseDatos->ejecutar(cont, f);
    // This row is present in every test; tiposDocumentoOrdenYMarca removes it before it loads its
    // own list.
    insertaParam(QStringLiteral("044"), QStringLiteral("6"),
                 funcion044(QStringLiteral("REG. UNICO DE CONTRIBUYENTES"), QStringLiteral("11"),
                            QStringLiteral("01"), QStringLiteral("1"), QLatin1Char('5'), QLatin1Char('1')));
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO CLAVES VALUES ('ANA', '0'), ('JUAN', '2')"));
}

void TestCombosParam::contribuyentesSegunDerechos_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QStringList>("rucs");
    QTest::newRow("tipo 0 ve todos") << "ANA" << QStringList{"10200000001", "20100000002"};
    QTest::newRow("otro tipo ve los suyos") << "JUAN" << QStringList{"10200000001"};
    // PEDRO has no row in CLAVES. An empty list shows that a user without a type gets his own
    // taxpayers, here none, and not everybody's as type 0 does.
    QTest::newRow("sin fila es tipo 1") << "PEDRO" << QStringList{};
    // If this name were pasted into the SQL text, its OR would hold for every row and other users'
    // taxpayers would show up.
    QTest::newRow("valor con comilla no altera la consulta") << "x' OR '1'='1" << QStringList{};
}

void TestCombosParam::contribuyentesSegunDerechos()
{
    QFETCH(QString, usuario);
    QFETCH(QStringList, rucs);
    comun::estado().gsUsuario = usuario;
    QComboBox combo;
    combo.addItem(QStringLiteral("previo"));   // the fill appends
    ventanas::LlenaComboContribuyentes(&combo);
    QStringList vistos;
    // The count starts at 1 to skip "previo". The RUC fills the first 11 characters of an item, so
    // left(11) is enough to tell which taxpayer it is.
    for (int i = 1; i < combo.count(); ++i)
        vistos << combo.itemText(i).left(11).trimmed();
    QCOMPARE(combo.itemText(0), QStringLiteral("previo"));
    QCOMPARE(vistos, rucs);
}

// The number is padded to 11 characters and followed by two blanks, so the name starts at index 13
// even for an 8-character number. The tail holds the length of each name part in two digits: DIAZ,
// SOTO, EVA give 04 04 03. An empty second surname gives 00 and leaves its separator, hence the
// two blanks in "DIAZ  EVA".
void TestCombosParam::itemContribuyente_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("materno");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("largos");
    QTest::newRow("ruc") << " 10200000001 " << "SOTO" << "10200000001  DIAZ SOTO EVA" << "040403";
    QTest::newRow("ocho caracteres") << "40000001" << "SOTO" << "40000001     DIAZ SOTO EVA" << "040403";
    QTest::newRow("materno vacio") << "10200000001" << "" << "10200000001  DIAZ  EVA" << "040003";
}

void TestCombosParam::itemContribuyente()
{
    QFETCH(QString, numero);
    QFETCH(QString, materno);
    QFETCH(QString, inicio);
    QFETCH(QString, largos);
    // The blanks around DIAZ must go before its length is taken, or the tail would start with 06
    // and not 04. A run of 100 blanks separates the name from the lengths.
    const QString item = ItemContribuyente(numero, QStringLiteral(" DIAZ "), materno, QStringLiteral("EVA"));
    QCOMPARE(item, inicio + QString(100, QLatin1Char(' ')) + largos);
}

// The order comes from the display order in FUNCION, not from the code: RUC has 01, DNI 02, the
// passport 03 and the CARNET 09. Mark 81 therefore gives 06, 01, 07, and mark 96 gives 07, 04.
// One-digit codes are shown with a leading zero.
void TestCombosParam::tiposDocumentoOrdenYMarca_data()
{
    QTest::addColumn<int>("marca");
    QTest::addColumn<bool>("blanco");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("posicion 81") << 81 << false << QStringList{"06", "01", "07"};
    QTest::newRow("posicion 96 con blanco") << 96 << true << QStringList{"", "07", "04"};
}

void TestCombosParam::tiposDocumentoOrdenYMarca()
{
    QFETCH(int, marca);
    QFETCH(bool, blanco);
    QFETCH(QStringList, codigos);
    // Without this, the code 6 row from init would stand beside the one inserted below.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("DELETE FROM PARAM"));
    // Flags: position 81 is index 22 of the flag run from 59, position 96 index 37.
    auto marcas = [](bool en81, bool en96) {
        QString m(40, QLatin1Char('0'));
        m[22] = en81 ? QLatin1Char('1') : QLatin1Char('0');
        m[37] = en96 ? QLatin1Char('1') : QLatin1Char('0');
        return m;
    };
    insertaParam("044", "1", funcion044("DOC. NACIONAL DE IDENTIDAD", "08", "02", marcas(true, false), '5', '1'));
    insertaParam("044", "4", funcion044("CARNET DE EXTRANJERIA", "12", "09", marcas(false, true), '0', '0'));
    insertaParam("044", "6", funcion044("REG. UNICO DE CONTRIBUYENTES", "11", "01", marcas(true, false), '5', '1'));
    insertaParam("044", "7", funcion044("PASAPORTE", "12", "03", marcas(true, true), '0', '0'));
    QComboBox combo;
    // Unlike the taxpayer fill, this one empties the combo first, so this item must not appear in
    // the result.
    combo.addItem(QStringLiteral("se borra"));
    ventanas::LlenaComboTipoDoc(&combo, marca, blanco);
    QStringList vistos;
    for (int i = 0; i < combo.count(); ++i)
        vistos << combo.itemText(i).left(2).trimmed();
    QCOMPARE(vistos, codigos);
    if (blanco)
        QCOMPARE(combo.itemText(0), QString(75, QLatin1Char(' ')));
    // The passport is third under mark 81 and second, after the blank item, under mark 96. Its
    // item ends with the length, the kind and the rule taken from FUNCION: "12 0 0".
    const QString pasaporte = combo.itemText(blanco ? 1 : 2);
    QCOMPARE(pasaporte, QStringLiteral("07  -  ") + QStringLiteral("PASAPORTE").leftJustified(60) + "12 0 0");
}

void TestCombosParam::comboParamOrdenYMarca_data()
{
    QTest::addColumn<QString>("patron");
    QTest::addColumn<int>("marca");
    QTest::addColumn<QStringList>("items");
    const QString b5(5, QLatin1Char(' '));
    // Items are sorted by name, except that code 99 goes last although AAA OTROS would sort first.
    // Mark 0 applies no filter. The one-digit code 3 is padded to two characters, which keeps the
    // names aligned.
    QTest::newRow("todos, 99 al final") << "*" << 0
                                        << QStringList{"", "02" + b5 + "ABOGADO", "01" + b5 + "MEDICO",
                                                       "04" + b5 + "técnico", "05" + b5 + "TRADUCTOR",
                                                       "3 " + b5 + "ZOOTECNISTA", "99" + b5 + "AAA OTROS"};
    QTest::newRow("solo marcados en 70") << "*" << 70 << QStringList{"", "01" + b5 + "MEDICO", "99" + b5 + "AAA OTROS"};
    // The # stands for one digit, so 01, 02, 04 and 05 match while 3 and 99 drop out.
    QTest::newRow("patron de codigo") << "0#" << 0
                                      << QStringList{"", "02" + b5 + "ABOGADO", "01" + b5 + "MEDICO",
                                                     "04" + b5 + "técnico", "05" + b5 + "TRADUCTOR"};
    QTest::newRow("patron que parece SQL no selecciona") << "*' OR '1'='1" << 0 << QStringList{""};
}

void TestCombosParam::comboParamOrdenYMarca()
{
    QFETCH(QString, patron);
    QFETCH(int, marca);
    QFETCH(QStringList, items);
    auto funcion = [](const QString &nombre, bool marcado) {
        // Padding the name to 69 characters puts the flag at index 69, which is position 70, the
        // mark that one of the data rows asks for.
        QString f = nombre.leftJustified(69);
        return f + (marcado ? QStringLiteral("1") : QStringLiteral("0"));
    };
    insertaParam("979", "01", funcion("MEDICO", true));
    insertaParam("979", "99", funcion("AAA OTROS", true));
    insertaParam("979", "02", funcion("ABOGADO", false));
    insertaParam("979", "3", funcion("ZOOTECNISTA", false));
    insertaParam("979", "05", funcion("TRADUCTOR", false));
    insertaParam("979", "04", funcion("técnico", false));   // accent and small letters sort in place
    QComboBox combo;
    ventanas::LlenaComboParam(&combo, QStringLiteral("979"), patron, 20, 1, marca);
    QStringList vistos;
    for (int i = 0; i < combo.count(); ++i)
        vistos << combo.itemText(i).trimmed();
    QCOMPARE(vistos, items);
}

void TestCombosParam::ubicaEnCombo()
{
    QComboBox combo;
    combo.addItems({QStringLiteral("01  -  DNI"), QStringLiteral("06  -  RUC"), QStringLiteral("07  -  PAS")});
    int visitados = 0;
    // The combo is already at index 0 when this is connected, because adding the first items to an
    // empty combo selects the first one. The count therefore covers only the changes made by
    // UbicaEnCombo.
    connect(&combo, &QComboBox::currentIndexChanged, this, [&] { ++visitados; });
    ventanas::UbicaEnCombo(&combo, QStringLiteral(" 06"), 2);
    QCOMPARE(combo.currentIndex(), 1);
    ventanas::UbicaEnCombo(&combo, QStringLiteral("99"), 2);
    QCOMPARE(combo.currentIndex(), 2);   // none matches: the last stays selected
    // Jumping straight to the result would give two changes, 0 to 1 and 1 to 2. At least three
    // means that the search selects items as it goes, so slots connected to the combo also run for
    // the items passed on the way.
    QVERIFY(visitados >= 3);
}

// QComboBox is a widget and needs a QApplication, which this macro creates. The moc include has to
// follow because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestCombosParam)
#include "test_combos_param.moc"
