// The complementary-information assistants without windows: the Amazon-region list's count,
// total and box 117; the checks of the row editors in their order; the saves (duplicates, an
// edited row found by the key it was stored with, the values written); the dividend retention
// and payment date.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/complementaria/complementaria.h"
#include "formulario/logica/asistentes/detalle.h"
#include "formulario/logica/asistentes/lista.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace formulario::asistentes;

namespace {

// The same number goes into the editor descriptions and into the data rows, so a row that uses it
// tests the comparison with the declarant.
const QString kDeclarante = QStringLiteral("20100070970");

// Turns "a=1;b=2" into a record with two fields. The cut is at the first "=", and a value cannot
// contain ";". "a=" stores an empty value, while leaving the field out stores nothing; the rows
// below use both forms.
Registro entradas(const QString &texto)
{
    Registro r;
    for (const QString &par : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        r.insert(par.left(igual), par.mid(igual + 1));
    }
    return r;
}

// Gives the description that DetalleAsistente works from. A name not listed falls through to the
// co-owner editor, so a misspelt editor in a data row would test that one without any warning.
DescripcionDetalle describe(const QString &editor)
{
    if (editor == QLatin1String("amazonia"))
        return DescribeDetalleAmazonia(kDeclarante);
    if (editor == QLatin1String("dividendo"))
        return DescribeDetalleDividendo();
    if (editor == QLatin1String("extranjero"))
        return DescribeDetalleExtranjero(QStringLiteral("2008"));
    // These two texts are handed in by the caller and shown as they are, which is why a data row
    // below expects "ERROR UNO" as the message for an invalid RUC.
    if (editor == QLatin1String("fideicomiso"))
        return DescribeDetalleFideicomiso(kDeclarante, QStringLiteral("2008"), QStringLiteral("ERROR UNO"),
                                          QStringLiteral("ERROR NUEVE"));
    return DescribeDetalleCondomino(kDeclarante);
}

} // namespace

// The data rows write editor input as short "field=value" strings, which entradas turns into
// records and describe pairs with an editor. Checks and saves are tested apart: comprobaciones
// calls only valida, and the two save tests call graba and then read the table back with SQL. The
// list, the retention and the payment date have tests of their own. The base, the messages and the
// clock are global, so init sets them for each data row.
class TestComplementaria : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listaAmazonia_data();
    void listaAmazonia();
    void comprobaciones_data();
    void comprobaciones();
    void grabado_data();
    void grabado();
    void modificaPorLaClaveGuardada_data();
    void modificaPorLaClaveGuardada();
    void retencion_data();
    void retencion();
    void fechaDePago_data();
    void fechaDePago();

private:
    QStringList filas(const QString &sql) const;
    QTemporaryDir dir_;
};

void TestComplementaria::init()
{
    plataforma::Mensajes::modoPrueba();
    plataforma::Mensajes::limpiar();
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, {}, true);
    // With the date fixed at 15 March 2009, the checks on payment dates give the same result
    // whatever day the tests run.
    FijaReloj([] { return QDate(2009, 3, 15); });
}

void TestComplementaria::cleanup()
{
    comun::estado().goBaseDatos.reset();
    // An empty function takes the place of the fixed date, so neither the one from init nor the
    // one from fechaDePago outlives its row.
    FijaReloj({});
}

// Each table row becomes one string with commas between its columns. An empty column shows as two
// commas together, as in "OTRO,,1500.50". Row order is that of the query, so tests that expect
// several rows add ORDER BY.
QStringList TestComplementaria::filas(const QString &sql) const
{
    return prueba::filasTexto(*comun::estado().goBaseDatos, sql, {}, QLatin1Char(','));
}

void TestComplementaria::listaAmazonia_data()
{
    QTest::addColumn<QStringList>("montos");   // rows of box 117 (one of box 522 beside them)
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("casilla117");
    QTest::newRow("vacía") << QStringList{} << "" << "" << "";
    QTest::newRow("una") << QStringList{"1234.56"} << "Cantidad de registros: 1" << "1,235" << "(1,235)";
    QTest::newRow("dos") << QStringList{"1000000.50", "0.10"} << "Cantidad de registros: 2" << "1,000,001"
                         << "(1,000,001)";
    // The total is measured as whole units: 13 to 15 digits fit.
    QTest::newRow("13 cifras") << QStringList{"1234567890123.40"} << "Cantidad de registros: 1" << "1,234,567,890,123"
                               << "(1,234,567,890,123)";
    QTest::newRow("15 cifras") << QStringList{"123456789012345.00"} << "Cantidad de registros: 1"
                               << "123,456,789,012,345" << "(123,456,789,012,345)";
    // A zero total leaves the box empty, as the other lists do, not a pair of parentheses.
    QTest::newRow("total cero") << QStringList{"0.40"} << "Cantidad de registros: 1" << "0" << "";
}

void TestComplementaria::listaAmazonia()
{
    QFETCH(QStringList, montos);
    QFETCH(QString, cuenta);
    QFETCH(QString, total);
    QFETCH(QString, casilla117);
    auto &base = *comun::estado().goBaseDatos;
    // This row belongs to box 522. Were it not filtered out, its 999.00 would raise the total and
    // the count of every case.
    base.ejecutar(QStringLiteral("INSERT INTO TMP_F0572RETCAB (CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, "
                                 "des_razon, mto_total, ind_importa) VALUES ('522', 6, '20500000008', '01/01/1899', "
                                 "'BANCO', '999.00', '0')"));
    // The counter becomes the last digit, giving 20600000000, 20600000001 and so on, so each row
    // has its own document. This keeps 11 digits for up to ten amounts.
    int i = 0;
    for (const QString &m : montos)
        base.ejecutar(QStringLiteral("INSERT INTO TMP_F0572RETCAB (CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, "
                                     "des_razon, mto_total, ind_importa) VALUES ('117', 6, ?, '01/01/1899', 'EMPRESA', "
                                     "?, '0')"),
                      {QStringLiteral("2060000000%1").arg(i++), m});
    ListaAsistente lista(base, DescribeListaAmazonia(), QStringLiteral("117"));
    QCOMPARE(lista.textoCuenta(), cuenta);
    QCOMPARE(lista.textoTotal(), total);
    formulario::ModeloDeclaracion modelo;
    // The box starts with an old value, so the cases that expect it empty prove that entrega
    // clears it and does not merely leave it alone.
    modelo.escribir(117, QStringLiteral("(5)"));
    QVERIFY(lista.entrega(modelo));
    QCOMPARE(modelo.texto(117), casilla117);
    // first() must not be called on an empty list, and the case without amounts has no row to look
    // at.
    if (!montos.isEmpty()) {
        const Registro fila = lista.filas().first();
        // The two blanks after the name are part of the cell text and have to match exactly.
        QCOMPARE(lista.textoCelda(fila, 1), QStringLiteral("EMPRESA  "));
    }
}

// Where a row breaks several rules, the expected message shows which check comes first. Fields a
// row leaves out on purpose matter too: in edit mode some of them are not asked for.
void TestComplementaria::comprobaciones_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("nuevo");
    QTest::addColumn<QString>("datos");
    QTest::addColumn<QString>("mensajes");   // texts shown, "|" between them; "" accepted
    QTest::addColumn<QString>("foco");

    // Name and amount are valid and the RUC comes last, so each row only appends the number it
    // wants to test. Appending nothing leaves num_doc_ret present but empty.
    const QString amz = QStringLiteral("des_razon=EMPRESA;mto_total=10;num_doc_ret=");
    QTest::newRow("amazonía sin RUC") << "amazonia" << true << amz << "Registre el RUC del beneficiario"
                                      << "num_doc_ret";
    QTest::newRow("amazonía RUC corto") << "amazonia" << true << amz + "2050000000"
                                        << "La longitud del RUC del beneficiario debe ser de once dígitos"
                                        << "num_doc_ret";
    // The blank at the end belongs to the message; the comparison is exact.
    QTest::newRow("amazonía el declarante")
        << "amazonia" << true << amz + kDeclarante
        << "El RUC del beneficiario no debe ser igual al RUC del declarante " << "num_doc_ret";
    // The last digit of a RUC is a check digit. For 2050000000 the weighted sum is 2x5 + 5x3 = 25,
    // 25 mod 11 is 3, and 11 - 3 = 8, so 20500000008 is valid and 20500000007 is not. Name and
    // amount are empty too, but only the RUC is reported because the first failure ends the
    // checks.
    QTest::newRow("amazonía dígito errado") << "amazonia" << true << "num_doc_ret=20500000007;des_razon=;mto_total="
                                            << "El RUC del beneficiario no es válido" << "num_doc_ret";
    // A name made of one blank counts as empty.
    QTest::newRow("amazonía sin nombre") << "amazonia" << false << "num_doc_ret=20500000008;des_razon= ;mto_total=1"
                                         << "Debe ingresar la razón social" << "des_razon";
    // "0.00" is a number, yet it gets the message for a missing amount.
    QTest::newRow("amazonía monto cero") << "amazonia" << true << "num_doc_ret=20500000008;des_razon=X;mto_total=0.00"
                                         << "Debe registrar el Monto Invertido :" << "mto_total";
    // The amount has 11 whole digits, one more than allowed.
    QTest::newRow("amazonía once enteros")
        << "amazonia" << true << "num_doc_ret=20500000008;des_razon=X;mto_total=12345678901"
        << "Registre como máximo 10 enteros y 2 decimales" << "mto_total";

    // A complete, valid row apart from the RUC added at the end. The retention of 0 is intended:
    // zero is accepted, while a missing retention is refused in a later row.
    const QString div = QStringLiteral("des_entpagadora=EMPRESA SA;fec_retenida=29/02/2008;mto_distribuido=1,234;"
                                       "mto_retenido=0;num_ruc=");
    QTest::newRow("dividendo correcto") << "dividendo" << true << div + "20500000008" << "" << "";
    // The check digit is right here (1x5 + 4x3 = 17, 17 mod 11 = 6, 11 - 6 = 5), so the refusal
    // comes from the kind of RUC, one that starts with 10, and not from its validity.
    QTest::newRow("dividendo RUC de persona") << "dividendo" << true << div + "10400000005"
                                              << "El número de RUC no aplica a la Distribución de dividendos"
                                              << "num_ruc";
    QTest::newRow("dividendo RUC corto") << "dividendo" << true << div + "2050000"
                                         << "Verifique la longitud del número de RUC" << "num_ruc";
    QTest::newRow("dividendo dígito errado") << "dividendo" << true << div + "20500000007"
                                             << "El número de RUC es inválido" << "num_ruc";
    // An emptied name is refused when a row is edited, as when it is added.
    QTest::newRow("dividendo modifica sin nombre")
        << "dividendo" << false << "num_ruc=20500000008;des_entpagadora= ;mto_distribuido=5;mto_retenido=0"
        << "Debe registrar la razón social" << "des_entpagadora";
    // The date is earlier than the fixed today of 15 March 2009, so it is refused for its year and
    // not for being in the future.
    QTest::newRow("dividendo fecha 2009") << "dividendo" << true
                                          << "num_ruc=20500000008;des_entpagadora=X;fec_retenida=02/01/2009;"
                                             "mto_distribuido=5;mto_retenido=0"
                                          << "La Fecha de Pago del Dividendo no es válida" << "fec_retenida";
    // Zero is refused for the dividend, although it is accepted for the retention.
    QTest::newRow("dividendo cero") << "dividendo" << false << "num_ruc=20500000008;des_entpagadora=X;"
                                                               "mto_distribuido=0;mto_retenido=0"
                                    << "Debe registrar el Dividendo Percibido" << "mto_distribuido";
    // The RUC and the date are left out and no message asks for them: in edit mode they are the
    // key of the stored row and are not checked again.
    QTest::newRow("dividendo sin retención") << "dividendo" << false << "des_entpagadora=X;mto_distribuido=5"
                                             << "Debe registrar la retención" << "mto_retenido";

    // Name and country are both empty; only the name is reported, as it is checked first.
    QTest::newRow("extranjero en orden") << "extranjero" << true << "des_emp_ext= ;ind_pais="
                                         << "Debe registrar el nombre o la denominación de la empresa en el exterior"
                                         << "des_emp_ext";
    QTest::newRow("extranjero sin operación") << "extranjero" << true
                                              << "des_emp_ext=ACME;ind_pais=9249;ind_cargo=01;mto_saldo=5"
                                              << "Debe selecionar el tipo de operación realizada" << "ind_operacion";
    // The balance alone is enough to reach its check, so editing does not ask for the name, the
    // country or the codes. The year in the message is the "2008" that describe passes in.
    QTest::newRow("extranjero modifica saldo cero") << "extranjero" << false << "mto_saldo=0"
                                                    << "Debe registrar el saldo al 31/12/2008" << "mto_saldo";

    // The settlor and the amounts are valid and the fiduciary's number is appended, so these rows
    // differ only in that number.
    const QString fid = QStringLiteral("tip_doc_fideicomitente=01;num_doc_fideicomitente=12345678;tip_patrimonio=1;"
                                       "tip_fideicomiso=1;mto_saldo=100;tip_doc_fiduciario=06;num_doc_fiduciario=");
    QTest::newRow("fideicomiso correcto") << "fideicomiso" << true << fid + "20500000008" << "" << "";
    QTest::newRow("fideicomiso RUC inválido") << "fideicomiso" << true << fid + "20500000007" << "ERROR UNO"
                                              << "num_doc_fiduciario";
    // The declarant as fiduciary: its message, the later checks still run.
    QTest::newRow("fideicomiso el declarante") << "fideicomiso" << true << fid + kDeclarante
                                               << "El número de documento del Fiduciario no puede ser igual al del "
                                                  "declarante"
                                               << "num_doc_fiduciario";
    // Two messages are expected, in this order, because the check against the declarant does not
    // stop the ones after it. The focus is that of the last message, so the cursor goes to the
    // settlor's document type and not to the fiduciary's number.
    QTest::newRow("fideicomiso el declarante sin fideicomitente")
        << "fideicomiso" << true
        << "tip_doc_fiduciario=06;num_doc_fiduciario=" + kDeclarante + ";tip_patrimonio=1;tip_fideicomiso=1;mto_saldo=1"
        << "El número de documento del Fiduciario no puede ser igual al del declarante|Debe selecionar el tipo de "
           "documento del Fideicomitente"
        << "tip_doc_fideicomitente";
    // The patrimony, the trust type and the balance are missing as well, but the short number ends
    // the checks before them.
    QTest::newRow("fideicomiso DNI corto") << "fideicomiso" << true
                                           << "tip_doc_fiduciario=06;num_doc_fiduciario=20500000008;"
                                              "tip_doc_fideicomitente=01;num_doc_fideicomitente=1234"
                                           << "El número de documento del Fideicomitente no es válido"
                                           << "num_doc_fideicomitente";
    // One type is written "06" and the other "6". They must count as equal, so the comparison
    // cannot be made on the raw text.
    QTest::newRow("fideicomiso partes iguales")
        << "fideicomiso" << true
        << "tip_doc_fiduciario=06;num_doc_fiduciario=20500000008;tip_doc_fideicomitente=6;"
           "num_doc_fideicomitente=20500000008;tip_patrimonio=1;tip_fideicomiso=1;mto_saldo=1"
        << "El tipo y número de documento del fiduciario y del fideicomitente no pueden ser iguales"
        << "tip_doc_fiduciario";
    // Type 7 needs a description of its own, and a single blank does not count as one. Type 1
    // passes without any in the rows above.
    QTest::newRow("fideicomiso otro sin descripción")
        << "fideicomiso" << false << "tip_patrimonio=7;des_tip_patrimonio= ;tip_fideicomiso=1;mto_saldo=1"
        << "Debe ingresar la descripción del tipo de Patrimonio" << "des_tip_patrimonio";
    // The amount is small but has three decimals, so it fails on the decimal part of the limit.
    QTest::newRow("fideicomiso tres decimales") << "fideicomiso" << false << "tip_patrimonio=1;mto_saldo=1.234"
                                                << "Registre como máximo 10 enteros y 2 decimales" << "mto_saldo";

    QTest::newRow("condómino el declarante") << "condomino" << true << "tip_doc_con=06;num_ruc=" + kDeclarante
                                             << "El RUC es igual al del declarante" << "num_ruc";
    // The number is the first eight digits of the declarant's RUC, under another document type. It
    // is accepted, so a partial match with the declarant is not taken for the same person.
    QTest::newRow("condómino mismo número otro tipo") << "condomino" << true << "tip_doc_con=01;num_ruc=20100070"
                                                      << "" << "";
    // The type is checked before the number, since the length a number must have depends on it.
    QTest::newRow("condómino sin tipo") << "condomino" << true << "tip_doc_con=;num_ruc=1"
                                        << "Debe ingresar el tipo de documento del condómino y/o Sociedad Conyugal"
                                        << "tip_doc_con";
    QTest::newRow("condómino RUC corto") << "condomino" << true << "tip_doc_con=06;num_ruc=2050"
                                         << "La longitud del RUC no es válida" << "num_ruc";
    // The two blanks before "no" are part of the expected text.
    QTest::newRow("condómino DNI corto") << "condomino" << true << "tip_doc_con=01;num_ruc=1234"
                                         << "La longitud del documento  no es válida" << "num_ruc";
    QTest::newRow("condómino RUC inválido") << "condomino" << true << "tip_doc_con=06;num_ruc=20500000007"
                                            << "El número de RUC no es válido" << "num_ruc";
}

void TestComplementaria::comprobaciones()
{
    QFETCH(QString, editor);
    QFETCH(bool, nuevo);
    QFETCH(QString, datos);
    QFETCH(QString, mensajes);
    QFETCH(QString, foco);
    // Only the Amazon-region editor works for a box, so the others get an empty one. Nothing is
    // saved in this test; the base is passed because the constructor takes it.
    DetalleAsistente d(*comun::estado().goBaseDatos, describe(editor), editor == QLatin1String("amazonia") ? "117" : "",
                       nuevo ? Modo::Nuevo : Modo::Modifica);
    // The result is empty when the input is accepted. Otherwise it carries the messages in the
    // order they arose and the field to focus, which is why both comparisons below allow for no
    // result.
    const auto r = d.valida(entradas(datos));
    QStringList textos;
    if (r)
        for (const Aviso &a : r->avisos)
            textos << a.texto;
    QCOMPARE(textos.join(QLatin1Char('|')), mensajes);
    QCOMPARE(r ? r->foco : QString(), foco);
}

// previo is an SQL statement that puts a row in place beforehand. In the duplicate cases the query
// reads a column in which the new data differ, where there is one, so an overwrite would show.
void TestComplementaria::grabado_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("previo");    // a row already there
    QTest::addColumn<QString>("datos");
    QTest::addColumn<bool>("duplicado");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("esperado");
    // The input has three fields and the row seven. The box comes from the constructor, and the
    // document type 6, the date 01/01/1899 and the 0 in ind_importa are filled in by the save. The
    // amount loses its comma and gains a second decimal: 1,234.5 becomes 1234.50.
    QTest::newRow("amazonía")
        << "amazonia" << "" << "num_doc_ret=20500000008;des_razon=EMPRESA;mto_total=1,234.5" << false
        << "SELECT CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon, mto_total, ind_importa FROM "
           "TMP_F0572RETCAB"
        << QStringList{"117,6,20500000008,01/01/1899,EMPRESA,1234.50,0"};
    // Name and amount differ from the stored row, so the document number within the box is enough
    // to make a duplicate. The stored 5.00 must survive.
    QTest::newRow("amazonía duplicado")
        << "amazonia"
        << "INSERT INTO TMP_F0572RETCAB (CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, mto_total) VALUES ('117', 6, "
           "'20500000008', '01/01/1899', '5.00')"
        << "num_doc_ret=20500000008;des_razon=OTRA;mto_total=9" << true << "SELECT mto_total FROM TMP_F0572RETCAB"
        << QStringList{"5.00"};
    // Dividend amounts are stored as whole numbers without commas, 1234 and not 1234.00 as in the
    // Amazon-region table.
    QTest::newRow("dividendo") << "dividendo" << ""
                               << "num_ruc=20500000008;des_entpagadora=EMPRESA SA;fec_retenida=29/02/2008;"
                                  "mto_distribuido=1,234;mto_retenido=62"
                               << false << "SELECT * FROM TMP_F0915DIVID"
                               << QStringList{"20500000008,29/02/2008,EMPRESA SA,1234,62"};
    // The same RUC on the same date is a duplicate even under another name.
    QTest::newRow("dividendo duplicado")
        << "dividendo" << "INSERT INTO TMP_F0915DIVID VALUES ('20500000008','29/02/2008','A','1','0')"
        << "num_ruc=20500000008;des_entpagadora=B;fec_retenida=29/02/2008;mto_distribuido=5;mto_retenido=0" << true
        << "SELECT des_entpagadora FROM TMP_F0915DIVID" << QStringList{"A"};
    // Only the operation differs from the stored row, so it is part of the key and a second row is
    // added. The blank after ACME is removed, and the descriptions of country, post and operation
    // are stored beside their codes.
    QTest::newRow("extranjero otra operación")
        << "extranjero" << "INSERT INTO TMP_F0915EXTRA VALUES ('ACME','9249','01','01','5','P','C','O')"
        << "des_emp_ext=ACME ;ind_pais=9249;ind_cargo=01;ind_operacion=02;mto_saldo=12,345;des_pais=PAIS;"
           "des_cargo=CARGO;des_operacion=OPERACION"
        << false << "SELECT * FROM TMP_F0915EXTRA ORDER BY ind_operacion"
        << QStringList{"ACME,9249,01,01,5,P,C,O", "ACME,9249,01,02,12345,PAIS,CARGO,OPERACION"};
    // The codes lose their leading zero on the way to the table: "06" is stored as 6 and "01" as
    // 1. The balance is written with two decimals.
    QTest::newRow("fideicomiso") << "fideicomiso" << ""
                                 << "tip_doc_fiduciario=06;num_doc_fiduciario=20500000008;tip_doc_fideicomitente=01;"
                                    "num_doc_fideicomitente=12345678;tip_patrimonio=7;tip_fideicomiso=1;"
                                    "des_tip_patrimonio=OTRO;des_tip_fideicomiso=;mto_saldo=1,500.5"
                                 << false << "SELECT * FROM TMP_F0863FIDEI"
                                 << QStringList{"6,20500000008,1,12345678,7,1,OTRO,,1500.50"};
    // The "01" typed must match the stored 1, or the duplicate would be missed.
    QTest::newRow("condómino duplicado")
        << "condomino" << "INSERT INTO TMP_F0863CONDOMI VALUES (1, '12345678')" << "tip_doc_con=01;num_ruc=12345678"
        << true << "SELECT * FROM TMP_F0863CONDOMI" << QStringList{"1,12345678"};
    // The same number under document type 4 is another co-owner, so both rows stay.
    QTest::newRow("condómino otro tipo") << "condomino" << "INSERT INTO TMP_F0863CONDOMI VALUES (1, '12345678')"
                                         << "tip_doc_con=04;num_ruc=12345678" << false
                                         << "SELECT * FROM TMP_F0863CONDOMI ORDER BY 1"
                                         << QStringList{"1,12345678", "4,12345678"};
}

void TestComplementaria::grabado()
{
    QFETCH(QString, editor);
    QFETCH(QString, previo);
    QFETCH(QString, datos);
    QFETCH(bool, duplicado);
    QFETCH(QString, consulta);
    QFETCH(QStringList, esperado);
    // An empty previo means that the table starts without rows.
    if (!previo.isEmpty())
        comun::estado().goBaseDatos->ejecutar(previo);
    DetalleAsistente d(*comun::estado().goBaseDatos, describe(editor), editor == QLatin1String("amazonia") ? "117" : "",
                       Modo::Nuevo);
    // graba is called directly, with no call to valida before it, so the data rows hold input that
    // is already valid. A duplicate is reported through the returned state.
    const ResultadoGrabado r = d.graba(entradas(datos));
    QCOMPARE(r.estado, duplicado ? ResultadoGrabado::Duplicado : ResultadoGrabado::Grabado);
    // The table is read in both outcomes: after a duplicate it must still hold just the earlier
    // row.
    QCOMPARE(filas(consulta), esperado);
}

// original plays the part of the row as the list read it and datos the editor's content at saving
// time. Searching by datos would find nothing when a key field has been left blank.
void TestComplementaria::modificaPorLaClaveGuardada_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("previo");
    QTest::addColumn<QString>("original");   // the row as the list read it
    QTest::addColumn<QString>("datos");      // what the editor shows now
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("esperado");
    // A code no longer in its list leaves the editor's list without a choice: the row is still
    // found by the key it was stored with, and only the balance changes.
    QTest::newRow("extranjero código retirado")
        << "extranjero" << "INSERT INTO TMP_F0915EXTRA VALUES ('ACME','9249','01','77','5','P','C','O')"
        << "des_emp_ext=ACME;ind_pais=9249;ind_cargo=01;ind_operacion=77"
        << "des_emp_ext=ACME;ind_pais=9249;ind_cargo=01;ind_operacion=;mto_saldo=800" << "SELECT * FROM TMP_F0915EXTRA"
        << QStringList{"ACME,9249,01,77,800,P,C,O"};
    // The original has the code 6 as stored and the editor shows "06"; both must lead to the same
    // row. The trust type is blank in the editor but stays 9 in the table, since an edit does not
    // write key fields. The description changes to NUEVA and the balance to 20.00.
    QTest::newRow("fideicomiso saldo y descripción")
        << "fideicomiso" << "INSERT INTO TMP_F0863FIDEI VALUES (6,'20500000008',1,'12345678',7,9,'A','','10.00')"
        << "tip_doc_fiduciario=6;num_doc_fiduciario=20500000008;tip_doc_fideicomitente=1;"
           "num_doc_fideicomitente=12345678;tip_patrimonio=7;tip_fideicomiso=9"
        << "tip_doc_fiduciario=06;num_doc_fiduciario=20500000008;tip_doc_fideicomitente=01;"
           "num_doc_fideicomitente=12345678;tip_patrimonio=7;tip_fideicomiso=;des_tip_patrimonio=NUEVA;mto_saldo=20"
        << "SELECT * FROM TMP_F0863FIDEI" << QStringList{"6,20500000008,1,12345678,7,9,NUEVA,,20.00"};
    // Name and both amounts are editable; the RUC and the date identify the row and stay as they
    // were.
    QTest::newRow("dividendo nombre e importes")
        << "dividendo" << "INSERT INTO TMP_F0915DIVID VALUES ('20500000008','29/02/2008','A','100','5')"
        << "num_ruc=20500000008;fec_retenida=29/02/2008"
        << "num_ruc=20500000008;fec_retenida=29/02/2008;des_entpagadora=B;mto_distribuido=2,000;mto_retenido=82"
        << "SELECT * FROM TMP_F0915DIVID" << QStringList{"20500000008,29/02/2008,B,2000,82"};
}

void TestComplementaria::modificaPorLaClaveGuardada()
{
    QFETCH(QString, editor);
    QFETCH(QString, previo);
    QFETCH(QString, original);
    QFETCH(QString, datos);
    QFETCH(QString, consulta);
    QFETCH(QStringList, esperado);
    comun::estado().goBaseDatos->ejecutar(previo);
    // No case here uses the Amazon-region editor, so the box is empty.
    DetalleAsistente d(*comun::estado().goBaseDatos, describe(editor), QString(), Modo::Modifica);
    // The second argument gives the stored key. Without it the save would have only the editor's
    // fields to find the row by.
    QCOMPARE(d.graba(entradas(datos), entradas(original)).estado, ResultadoGrabado::Grabado);
    QCOMPARE(filas(consulta), esperado);
}

// The result is rounded to whole units, halves upwards: 1,234 x 0.05 = 61.7 gives 62, and 250 x
// 0.05 = 12.5 gives 13. 999999999999 x 0.041 = 40,999,999,999.959 gives 41,000,000,000, with
// commas put in. An empty dividend gives an empty retention, not 0.
void TestComplementaria::retencion_data()
{
    QTest::addColumn<QString>("dividendo");
    QTest::addColumn<QString>("tasa");
    QTest::addColumn<QString>("retencion");
    QTest::newRow("61.7") << "1,234" << "0.05" << "62";
    QTest::newRow("mitad hacia arriba") << "250" << "0.05" << "13";
    QTest::newRow("vacío") << "" << "0.05" << "";
    QTest::newRow("miles") << "999999999999" << "0.041" << "41,000,000,000";
    QTest::newRow("cero") << "0" << "0.041" << "0";
}

void TestComplementaria::retencion()
{
    QFETCH(QString, dividendo);
    QFETCH(QString, tasa);
    QFETCH(QString, retencion);
    plataforma::Decimal t;
    // The rate is read from text into a Decimal, so 0.05 is exact and a half such as 12.5 does not
    // depend on binary rounding. The check stops the test if the text cannot be read.
    QVERIFY(plataforma::Decimal::desdeTexto(tasa, &t));
    QCOMPARE(RetencionDividendo(dividendo, t), retencion);
}

// A date has to pass two tests: it falls in 2008 and is not later than today. The rows on either
// side of the year's limits cover the first, and those with today set to 30/06/2008 cover the
// second.
void TestComplementaria::fechaDePago_data()
{
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<bool>("valida");
    QTest::newRow("bisiesto") << QDate(2009, 3, 15) << "29/02/2008" << true;
    QTest::newRow("fin de año") << QDate(2009, 3, 15) << "31/12/2008" << true;
    // This day is already past for the fixed today, so only the year can refuse it.
    QTest::newRow("2009") << QDate(2009, 3, 15) << "01/01/2009" << false;
    QTest::newRow("2007") << QDate(2009, 3, 15) << "31/12/2007" << false;
    // The year is right, but the date is one day after today; the next row shows that today itself
    // is accepted.
    QTest::newRow("después de hoy") << QDate(2008, 6, 30) << "01/07/2008" << false;
    QTest::newRow("hoy") << QDate(2008, 6, 30) << "30/06/2008" << true;
    // This is the text of an input mask with nothing typed. It must give false like any other
    // invalid date, and so must the half-filled one below.
    QTest::newRow("máscara vacía") << QDate(2009, 3, 15) << "__/__/____" << false;
    QTest::newRow("incompleta") << QDate(2009, 3, 15) << "01/02/20__" << false;
}

void TestComplementaria::fechaDePago()
{
    QFETCH(QDate, hoy);
    QFETCH(QString, fecha);
    QFETCH(bool, valida);
    // This replaces the date set by init. hoy is captured by value because the clock function
    // stays in place until cleanup, after this method and its locals are gone.
    FijaReloj([hoy] { return hoy; });
    QCOMPARE(FechaDividendoValida(fecha), valida);
}

QTEST_MAIN(TestComplementaria)
#include "test_complementaria.moc"
