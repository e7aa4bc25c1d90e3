// Lookups in the code lists: slices, document types, UIT and dated rates of the tax year.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "common/lista_cargada.h"
#include "common/listas_param.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

namespace {

// A list-044 record: name, abbreviation, length, kind of number and length rule in place.
QString registro044(const QString &nombre, const QString &abrev, const QString &longitud)
{
    // Each field replaces as many characters as it has, so a field that fits leaves the record at
    // 130 characters. The offsets count from 0, while DescParam counts from 1: the abbreviation at
    // offset 31 is read there as position 32.
    QString r(130, QLatin1Char(' '));
    r.replace(0, nombre.size(), nombre);
    r.replace(31, abrev.size(), abrev);
    r.replace(45, longitud.size(), longitud);
    return r;
}

// Rows "list|code|function" separated by ";".
void carga(const QString &filas)
{
    // An empty text gives no parts and so stores nothing, which is how the "empty list" row leaves
    // list 404 without entries.
    for (const QString &fila : filas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Blanks inside a part are kept, so "404|20070101| 3450 " stores the function with a blank
        // on each side and the lookup has to drop them.
        const QStringList c = fila.split(QLatin1Char('|'));
        comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES (?, ?, ?)"),
                              {c.value(0), c.value(1), c.value(2)});
    }
}

} // namespace

// QtTest calls init() and cleanup() around each data row, not once per test, so a row can store
// its own list entries and expect to see none from the row before.
class TestListasParam : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void consultasDeTipoDoc_data();
    void consultasDeTipoDoc();
    void valorUIT_data();
    void valorUIT();
    void valorParamFecha_data();
    void valorParamFecha();
    void registroTipo6PorDefecto();
    void numeroDeLista_data();
    void numeroDeLista();
    void listaCargadaEnOrdenDeCodigo_data();
    void listaCargadaEnOrdenDeCodigo();

private:
    QTemporaryDir dir_;
};

void TestListasParam::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_);
    // CargaTasas() takes no year, so the tax year it works with is set here; it has to match the
    // "2008" that valorUIT() passes to ValorUIT().
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    const QString dni = registro044(QStringLiteral("DOC. NACIONAL DE IDENTIDAD"), QStringLiteral("DNI"), QStringLiteral("08"));
    const QString ruc = registro044(QStringLiteral("REG. UNICO DE CONTRIBUYENTES"), QStringLiteral("RUC"), QStringLiteral("11"));
    const QString blanco = registro044(QStringLiteral("OTROS"), QStringLiteral("OTR"), QStringLiteral("  "));
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO PARAM VALUES ('044','1',?), ('044','6',?), ('044','0',?)"),
                          {dni, ruc, blanco});
}

void TestListasParam::cleanup() { comun::estado().goBaseDatos.reset(); }

void TestListasParam::consultasDeTipoDoc_data()
{
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    // The name has 28 characters, so a slice of 30 from position 1 ends in two blanks; DescParam
    // does not trim it.
    QTest::newRow("slice keeps blanks") << "DescParam 30 1" << "6" << "REG. UNICO DE CONTRIBUYENTES  ";
    QTest::newRow("slice of abbreviation") << "DescParam 11 32" << "6" << "RUC        ";
    // Position 125 is offset 124, and 130 - 124 leaves 6 characters: the slice comes back short,
    // not padded to the 10 asked for.
    QTest::newRow("slice past the end") << "DescParam 10 125" << "6" << "      ";
    QTest::newRow("code not in list") << "DescParam 30 1" << "9" << "";
    QTest::newRow("code is not trimmed") << "DescParam 30 1" << " 6" << "";
    // DescTipoDoc drops the blanks around the code as well as those after the name, while
    // DescParam finds nothing for " 6".
    QTest::newRow("name trimmed") << "DescTipoDoc 1" << " 6 " << "REG. UNICO DE CONTRIBUYENTES";
    QTest::newRow("abbreviation") << "DescTipoDoc 2" << "6" << "RUC";
    QTest::newRow("type without entry") << "DescTipoDoc 1" << "7" << "";
    QTest::newRow("length 11") << "LongitudDocumento" << "6 " << "11";
    QTest::newRow("length 08") << "LongitudDocumento" << "1" << "8";
    // A type without an entry has length 8, but the entry with a blank length in the next row
    // gives 0, so the default stands in for a missing entry only.
    QTest::newRow("length without entry") << "LongitudDocumento" << "4" << "8";
    QTest::newRow("length blank") << "LongitudDocumento" << "0" << "0";
}

void TestListasParam::consultasDeTipoDoc()
{
    QFETCH(QString, operacion);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    // DescParam takes the length first and then the start. A LongitudDocumento row has a single
    // part, so its branch must not read p[1].
    const QStringList p = operacion.split(QLatin1Char(' '));
    QString r;
    if (p[0] == QLatin1String("DescParam"))
        r = comun::DescParam(QStringLiteral("044"), codigo, p[1].toInt(), p[2].toInt());
    else if (p[0] == QLatin1String("DescTipoDoc"))
        r = comun::DescTipoDoc(codigo, p[1].toInt());
    else
        r = QString::number(comun::LongitudDocumento(codigo));
    QCOMPARE(r, esperado);
}

void TestListasParam::valorUIT_data()
{
    QTest::addColumn<QString>("filas");
    QTest::addColumn<QString>("uit");
    QTest::newRow("tax year wins") << "404|20070101|3450;404|20080101|3500;404|20090101|3550" << "3500";
    QTest::newRow("only earlier year") << "404|20070101| 3450 " << "3450";
    QTest::newRow("latest date of the year") << "404|20080701|3600;404|20080101|3500" << "3600";
    QTest::newRow("decimals kept, zeros dropped") << "404|20080101|003500.50" << "3500.5";
    // Without a usable entry the answer is an empty text, where ValorParamFecha() gives "0".
    QTest::newRow("only later years") << "404|20090101|3550" << "";
    QTest::newRow("empty list") << "" << "";
}

void TestListasParam::valorUIT()
{
    QFETCH(QString, filas);
    QFETCH(QString, uit);
    carga(filas);
    QCOMPARE(comun::ValorUIT(QStringLiteral("2008")), uit);
    // The "x" shows whether CargaTasas() writes gsUIT even when the value found is empty; without
    // it a skipped assignment could pass unnoticed.
    formulario::estado().gsUIT = QStringLiteral("x");
    formulario::CargaTasas();
    QCOMPARE(formulario::estado().gsUIT, uit);
}

void TestListasParam::valorParamFecha_data()
{
    QTest::addColumn<QString>("filas");
    QTest::addColumn<QString>("tasa");
    // The order of preference is the reverse of ValorUIT(): for 2008 an entry from an earlier
    // year, here 0.041 of 2003, goes before one dated within the tax year.
    QTest::newRow("earlier year beats 1 January") << "916|20030101| 0.041;916|20080101| 0.050" << "0.041";
    QTest::newRow("latest earlier entry") << "916|20010101| 0.040;916|20030101| 0.041" << "0.041";
    QTest::newRow("only tax year") << "916|20080101| 0.050;916|20080601| 0.060" << "0.06";
    QTest::newRow("only later years") << "916|20090101| 0.050" << "0";
    QTest::newRow("leading blanks and trailing text") << "916|20030101|   4.1%x" << "4.1";
    QTest::newRow("unreadable rate") << "916|20030101| abcdef" << "0";
    QTest::newRow("other list ignored") << "917|20030101| 0.041" << "0";
}

void TestListasParam::valorParamFecha()
{
    QFETCH(QString, filas);
    QFETCH(QString, tasa);
    carga(filas);
    QCOMPARE(comun::ValorParamFecha(QStringLiteral("916"), QStringLiteral("2008")), tasa);
}

void TestListasParam::registroTipo6PorDefecto()
{
    const QString r = comun::RegistroTipo6PorDefecto();
    QCOMPARE(r.size(), 130);
    QCOMPARE(r.left(31), QStringLiteral("REG. UNICO DE CONTRIBUYENTES   "));
    QCOMPARE(r.mid(31, 11), QStringLiteral("RUC        "));
    QCOMPARE(r.mid(45, 12), QStringLiteral("11 000110 01"));
    QCOMPARE(r.mid(58, 24), QStringLiteral("000001000001100111011111"));
    // Offset 80 also lies in the slice above, as its character 22 counted from 0, so the two
    // expected values must change together.
    QCOMPARE(r.mid(80, 1), QStringLiteral("1"));   // position 81: offered in the main window
    QCOMPARE(r.mid(82), QString(43, QLatin1Char(' ')) + QStringLiteral("0 5 0"));
}

void TestListasParam::numeroDeLista_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("numero");
    QTest::newRow("blancos delante") << "   3500" << "3500";
    QTest::newRow("ceros sobrantes") << "003500.50" << "3500.5";
    QTest::newRow("texto detras") << "4.1%x" << "4.1";
    QTest::newRow("blanco entre cifras") << "1 500" << "1";
    // Reading stops at the first character that cannot continue a plain decimal number, so "1E3"
    // is 1 and not 1000.
    QTest::newRow("exponente") << "1E3" << "1";
    QTest::newRow("signo") << "-5" << "0";
    QTest::newRow("hexadecimal") << "&H10" << "0";
    QTest::newRow("segundo punto") << "1.2.3" << "1.2";
    QTest::newRow("coma") << "1,500" << "1";
    QTest::newRow("solo punto") << "." << "0";
    QTest::newRow("nada") << "" << "0";
}

void TestListasParam::numeroDeLista()
{
    QFETCH(QString, texto);
    QFETCH(QString, numero);
    QCOMPARE(comun::NumeroDeLista(texto), numero);
}

void TestListasParam::listaCargadaEnOrdenDeCodigo_data()
{
    QTest::addColumn<QString>("filas");      // in the order they were stored
    QTest::addColumn<QString>("busqueda");   // "valor", "exacta" or "sinMayusculas", then the code
    QTest::addColumn<QString>("funcion");
    // All three codes have the value 6. A blank sorts before "0" and "0" before "6", so " 6" comes
    // first although it was stored last.
    QTest::newRow("same value: the first code in order") << "233|6|seis;233|06|cero seis;233| 6|blanco seis"
                                                        << "valor 6" << "blanco seis";
    QTest::newRow("same code: the first stored") << "233|X|primera;233|X|segunda" << "exacta X" << "primera";
    QTest::newRow("codes alike but for capitals: the first stored") << "233|b|minuscula;233|B|mayuscula"
                                                                   << "sinMayusculas B" << "minuscula";
}

// A list read once answers as its index orders it (by code, then in stored order), even in
// a database file whose index covers only the list number.
void TestListasParam::listaCargadaEnOrdenDeCodigo()
{
    QFETCH(QString, filas);
    QFETCH(QString, busqueda);
    QFETCH(QString, funcion);
    plataforma::BaseDatos &base = *comun::estado().goBaseDatos;
    // This index has to go before the list is read, or the order of the codes could come from it
    // and not from ListaCargada.
    base.ejecutar(QStringLiteral("DROP INDEX PARAM_LISTA"));
    base.ejecutar(QStringLiteral("CREATE INDEX PARAM_NUMERO ON PARAM (NUMERO)"));
    carga(filas);
    const comun::ListaCargada lista(base, QStringLiteral("233"));
    const QStringList b = busqueda.split(QLatin1Char(' '));
    const QString *hallada = b[0] == QLatin1String("valor")    ? lista.porValor(b[1].toLongLong())
                             : b[0] == QLatin1String("exacta") ? lista.exacta(b[1])
                                                               : lista.sinMayusculas(b[1]);
    // A null pointer would crash the comparison below, so it is turned into a failed test first.
    QVERIFY(hallada);
    QCOMPARE(*hallada, funcion);
}

QTEST_GUILESS_MAIN(TestListasParam)
#include "test_listas_param.moc"
