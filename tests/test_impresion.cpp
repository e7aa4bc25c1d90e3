// The printed declaration: loading a stored or sent declaration, the print lookups, the
// pages against their expected report files, and the report driver.
#include "common/archivo_reporte.h"
#include "formulario/logica/impresion/anexos.h"
#include "formulario/logica/impresion/consultas_impresion.h"
#include "formulario/logica/impresion/declaracion_impresa.h"
#include "formulario/logica/impresion/hojas_declaracion.h"
#include "formulario/logica/impresion/informe.h"
#include "formulario/logica/impresion/informe_declaracion.h"
#include "plataforma/cp1252.h"
#include "common/error_ejecucion.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/disco_lleno.h"
#include "tests/apoyo/informe_prueba.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QBuffer>
#include <QDir>
#include <QtTest>
#include <functional>

using namespace impresion;

namespace {

// The same number is written out in every row of the SQL below, so the two have to be changed
// together.
const QString kRuc = QStringLiteral("10123456789");

// A stored declaration (week 0) and two sendings of it (CORREL 1 and 2).
const QString kDatos = QStringLiteral(R"(
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'PRUEBA', 'PEÑA RÍOS MARÍA ÁNGELA');
INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('004', 'M1 ', 'BANCO MUNICIPAL DE PRUEBA            BMP         X');
INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('833', '01', 'LEY                                          RESTO');
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque, rectifica)
  VALUES (6, '10123456789', '2008', '0794', 0, 'M1', '00012345', '1');
INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, bcolibrad, nrocheque, rectifica, estado, NORDEN, CONTROL)
  VALUES (6, '10123456789', '2008', '0794', 0, '1', NULL, NULL, NULL, 1, '123456', '4321'),
         (6, '10123456789', '2008', '0794', 0, '2', ' ', ' ', '0', 1, '98765432', '55555555');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '028', '4455667'),
  (6, '10123456789', '2008', '0794', 0, '100', '1234567'),
  (6, '10123456789', '2008', '0794', 0, '102', '0'),
  (6, '10123456789', '2008', '0794', 0, '501', '1234567'),
  (6, '10123456789', '2008', '0794', 0, '502', '246913'),
  (6, '10123456789', '2008', '0794', 0, '510', '2500'),
  (6, '10123456789', '2008', '0794', 0, '511', '-1234567'),
  (6, '10123456789', '2008', '0794', 0, '515', '123456789012'),
  (6, '10123456789', '2008', '0794', 0, '115', '0'),
  (6, '10123456789', '2008', '0794', 0, '125', '300'),
  (6, '10123456789', '2008', '0794', 0, '526', '10'),
  (6, '10123456789', '2008', '0794', 0, '563', '300'),
  (6, '10123456789', '2008', '0794', 0, '599', 'C'),
  (6, '10123456789', '2008', '0794', 0, '015', '02'),
  (6, '10123456789', '2008', '0794', 0, '012', '00012345'),
  (6, '10123456789', '2008', '0794', 0, '025', '01'),
  (6, '10123456789', '2008', '0794', 0, '027', '2'),
  (6, '10123456789', '2008', '0794', 0, '552', '3'),
  (6, '10123456789', '2008', '0794', 0, '554', '1'),
  (6, '10123456789', '2008', '0794', 0, '140', '1'),
  (6, '10123456789', '2008', '0794', 0, '580', 'maria.pena@corr'),
  (6, '10123456789', '2008', '0794', 0, '581', 'eo.example'),
  (6, '10123456789', '2008', '0794', 0, '556', '1'),
  (6, '10123456789', '2008', '0794', 0, '811', 'PEÑA'),
  (6, '10123456789', '2008', '0794', 0, '812', 'RÍOS'),
  (6, '10123456789', '2008', '0794', 0, '813', 'MARÍA ÁNGELA'),
  (6, '10123456789', '2008', '0794', 0, '301', '1'),
  (6, '10123456789', '2008', '0794', 0, '302', '07654321'),
  (6, '10123456789', '2008', '0794', 0, '235', '9'),
  (6, '10123456789', '2008', '0794', 0, '560', '1'),
  (6, '10123456789', '2008', '0794', 0, '561', ' 1'),
  (6, '10123456789', '2008', '0794', 0, '200', '1500'),
  (6, '10123456789', '2008', '0794', 0, '201', '-20'),
  (6, '10123456789', '2008', '0794', 0, '518', '-5'),
  (6, '10123456789', '2008', '0794', 0, '118', '40'),
  (6, '10123456789', '2008', '0794', 0, '820', 'INMOBILIARIA LA'),
  (6, '10123456789', '2008', '0794', 0, '892', ' PRADERA'),
  (6, '10123456789', '2008', '0794', 0, '830', 'NO SE USA'),
  (6, '10123456789', '2008', '0794', 0, '821', 'JUAN'),
  (6, '10123456789', '2008', '0794', 0, '831', ' PEREZ'),
  (6, '10123456789', '2008', '0794', 0, '205', '6'),
  (6, '10123456789', '2008', '0794', 0, '209', '20100047218'),
  (6, '10123456789', '2008', '0794', 0, '213', '12000'),
  (6, '10123456789', '2008', '0794', 0, '535', '100'),
  (6, '10123456789', '2008', '0794', 0, '540', '-7'),
  (6, '10123456789', '2008', '0794', 0, '721', 'X'),
  (6, '10123456789', '2008', '0794', 0, '790', 'X'),
  (6, '10123456789', '2008', '0794', 0, '701', '9'),
  (6, '10123456789', '2008', '0794', 0, '1000', '9'),
  (6, '10123456789', '2008', '0794', 0, 'ABC', '9'),
  (6, '10123456789', '2008', '0794', 0, '800', 'primera'),
  (6, '10123456789', '2008', '0794', 0, '999', 'ultima'),
  (6, '10123456789', '2008', '0794', 1, '100', '777');
INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '1', '100', '111'),
  (6, '10123456789', '2008', '0794', 0, '1', '028', '999000'),
  (6, '10123456789', '2008', '0794', 0, '2', '100', '222');
)");

// Detail rows behind the boxes, for the annex listings.
QString filasAnexos()
{
    // The rows are chosen so that their sums can be checked by hand: box 106 adds up to 1500.5 +
    // 300 = 1800.5, the trusts to 1234.5 + 10 = 1244.5, and box 539 holds only -10. Tables with an
    // H in front hold sendings; their CORREL 1 and 2 carry different values, so a row taken from
    // the wrong sending shows at once.
    QString sql = QStringLiteral(R"(
INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('976', '840', 'ESTADOS UNIDOS DE AMERICA'),
  ('233', '02', 'RECIBO POR HONORARIOS'), ('678', '7', 'OTROS PATRIMONIOS'), ('678', '1', 'INMUEBLES'),
  ('679', '7', 'OTROS'), ('679', '1', 'ADMINISTRACION'), ('833', '1', 'LEY');
INSERT INTO F0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon, des_ape_pat, des_ape_mat, des_nombres, mto_total) VALUES
  (6, '10123456789', '2008', '0794', '106', 6, '20100047218', '', 'EMPRESA UNO SAC', NULL, NULL, NULL, NULL),
  (6, '10123456789', '2008', '0794', '107', 6, '20100047218', '', 'ESTUDIO CONTABLE DE LOS ANDES Y ASOCIADOS', NULL, NULL, NULL, NULL),
  (6, '10123456789', '2008', '0794', '522', 6, '20100047218', '', 'BANCO UNO', NULL, NULL, NULL, '150.5'),
  (6, '10123456789', '2008', '0794', '519', 1, '07654321', '15/06/2008', NULL, 'QUISPE', '', 'ANA', '200'),
  (6, '10123456789', '2008', '0794', '117', 6, '20555555551', '', 'AMAZONIA SA', NULL, NULL, NULL, '3000');
INSERT INTO HF0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon, mto_total) VALUES
  (6, '10123456789', '2008', '0794', '1', '522', 6, '20100047218', '', 'BANCO UNO ENVIADO', '99'),
  (6, '10123456789', '2008', '0794', '2', '522', 6, '20100047218', '', 'OTRO ENVIO', '77');
INSERT INTO F0863DETRTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_ruc, per_tri, mto_retenido) VALUES
  (6, '10123456789', '2008', '0794', '106', 6, '20100047218', '200801', '1500.5'),
  (6, '10123456789', '2008', '0794', '106', 1, '07654321', '200805', '300'),
  (6, '10123456789', '2008', '0794', '111', 6, '20100047218', '200812', '4000');
INSERT INTO F0863RETDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp) VALUES
  (6, '10123456789', '2008', '0794', '107', 6, '20100047218', '200803', 2, '0001', '00012345', '10/03/2008', '2500'),
  (6, '10123456789', '2008', '0794', '107', 99, 'SINDOC', '200804', 0, '', '', '', '100');
INSERT INTO F0863FEXT (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, cod_pais, mto_retenido) VALUES
  (6, '10123456789', '2008', '0794', '122', '840', '50');
INSERT INTO F0863NORMAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_nor, Num_Nor, Anno_Nor, Art_Nor, mto_retenido) VALUES
  (6, '10123456789', '2008', '0794', '124', 1, '27037', '2000', '1', '75'),
  (6, '10123456789', '2008', '0794', '539', 1, '28000', '2003', '2', '-10');
INSERT INTO F0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib, mto_int, mto_tot_pag, mto_gravado) VALUES
  (6, '10123456789', '2008', '0794', '133', '200812', '1662', '12345678', '15/01/2009', '100', '5', '105', '1000'),
  (6, '10123456789', '2008', '0794', '128', '200806', '0121', '87654321', '15/07/2008', '40', '0', '40', '0');
INSERT INTO F0863PAGCTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, num_for, num_ord, fec_pago, mto_sal, mto_com, mto_otr, mto_sin_int, mto_trib, mto_int, mto_tot_pag) VALUES
  (6, '10123456789', '2008', '0794', '127', '200802', '0616', '11112222', '12/03/2008', '1', '2', '3', '4', '5', '6', '11');
INSERT INTO F0863CONDOMI (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_doc_con, num_ruc) VALUES
  (6, '10123456789', '2008', '0794', 1, '07654321'), (6, '10123456789', '2008', '0794', 6, '20100047218');
INSERT INTO HF0863CONDOMI (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, tip_doc_con, num_ruc) VALUES
  (6, '10123456789', '2008', '0794', '1', 6, '20111111111'), (6, '10123456789', '2008', '0794', '2', 6, '20222222222');
INSERT INTO F0863FIDEI (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_doc_fiduciario, num_doc_fiduciario, tip_doc_fideicomitente, num_doc_fideicomitente, tip_patrimonio, tip_fideicomiso, des_tip_patrimonio, des_tip_fideicomiso, mto_saldo) VALUES
  (6, '10123456789', '2008', '0794', 6, '20100047218', 1, '07654321', 7, 7, 'ACCIONES DE MINERA', 'GARANTIA ESPECIAL', '1234.5'),
  (6, '10123456789', '2008', '0794', 6, '20100047218', 1, '07654321', 1, 1, 'NO SE IMPRIME', 'NO SE IMPRIME', '10');
)");
    // A listing of box 130 that runs onto a second page, and dividends that do too.
    for (int i = 1; i <= 43; ++i)
        sql += QStringLiteral("INSERT INTO F0863DETRTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, "
                              "num_ruc, per_tri, mto_retenido) VALUES (6, '10123456789', '2008', '0794', '130', 6, "
                              "'2010%1', '200801', '%2');\n")
                   .arg(i, 7, 10, QLatin1Char('0'))
                   .arg(i * 10);
    // With 28 rows the row number can also serve as a day of December. The first marker stands
    // twice in the text, and one arg call fills both, so payer 20300000001 is named PAGADORA
    // 0000001.
    for (int i = 1; i <= 28; ++i)
        sql += QStringLiteral("INSERT INTO F0915DIVIDEND (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, num_ruc, fec_retenida, "
                              "des_entpagadora, mto_distribuido, mto_retenido) VALUES (6, '10123456789', '2008', '0794', "
                              "'2030%1', '%2/12/2008', 'PAGADORA %1', '%3', '%4');\n")
                   .arg(i, 7, 10, QLatin1Char('0'))
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .arg(i * 1000)
                   .arg(i * 41);
    return sql;
}

// Key of the stored declaration. Only the RUC is set; the other parts keep the values a new
// ClaveDeclaracion starts with, and those must match the rows above for the tests to find
// anything.
ClaveDeclaracion guardada()
{
    ClaveDeclaracion c;
    c.ruc = kRuc;
    return c;
}

// Key of one sending: the stored key plus the mark and the CORREL that tells apart several
// sendings of the same declaration.
ClaveDeclaracion enviada(const QString &correl)
{
    ClaveDeclaracion c = guardada();
    c.enviada = true;
    c.correl = correl;
    return c;
}

// Compares with the expected file under tests/datos/impresion; on a difference the bytes
// written are left beside the test program, to be looked at.
void comparaConEsperado(const QByteArray &obtenido, const QString &nombre)
{
    const QByteArray esperado = prueba::esperado(QStringLiteral("impresion/") + nombre);
    if (obtenido != esperado) {
        // The copy is named after the expected file, so hoja1.PRN leaves hoja1.PRN.obtenido. If it
        // cannot be opened nothing more is said, as the check below reports the difference anyway.
        QFile f(QDir(QCoreApplication::applicationDirPath()).filePath(nombre + QStringLiteral(".obtenido")));
        if (f.open(QIODevice::WriteOnly))
            f.write(obtenido);
    }
    // A failed check leaves only this function and not the test that called it. The callers
    // therefore make this their last step, and anything added after the call would still run.
    QVERIFY2(obtenido == esperado, qPrintable(nombre));
}

} // namespace

// The tests that only read share one database, opened once before the first of them. A test that
// needs other rows, a missing table or changed values opens its own in a temporary folder, so the
// shared rows stay the same for the rest.
class TestImpresion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void alineaDerecha_data();
    void alineaDerecha();
    void textoImporte_data();
    void textoImporte();
    void consultas();
    void nombreRetenedor_data();
    void nombreRetenedor();
    void cargaCasillas();
    void cargaEnviada_data();
    void cargaEnviada();
    void paginas_data();
    void paginas();
    void etiqueta507_data();
    void etiqueta507();
    void informe_data();
    void informe();
    void informeIncompleto();
    void totalQueNoEsNumeroDetieneElInforme_data();
    void totalQueNoEsNumeroDetieneElInforme();
    void informeEnDiscoLleno();
    void informeSinUIT();
    void sumas_data();
    void sumas();
    void anexosConCodigosRepetidos_data();
    void anexosConCodigosRepetidos();
    void celdasDeValoresInusuales_data();
    void celdasDeValoresInusuales();
    void textosDeLaBaseSonTextos_data();
    void textosDeLaBaseSonTextos();

private:
    // Declared before the database on purpose: members are destroyed in reverse order, so the
    // database is closed before its folder is deleted.
    QTemporaryDir carpeta_;
    std::unique_ptr<plataforma::BaseDatos> base_;
};

void TestImpresion::initTestCase()
{
    // Opened once with both sets of rows. The page counts and sums expected further down depend on
    // all of them, so a row added for one test can change the result of another.
    base_ = prueba::abrirBase(carpeta_, kDatos + filasAnexos(), true);
}

void TestImpresion::alineaDerecha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("importe a 15") << "1,234" << 15 << QString(10, ' ') + "1,234";
    // The text has 7 characters, so 9 blanks bring it to 16.
    QTest::newRow("negativo a 16") << "(1,234)" << 16 << QString(9, ' ') + "(1,234)";
    QTest::newRow("vacio") << "" << 15 << QString(15, ' ');
    QTest::newRow("justo") << "123456789012345" << 15 << "123456789012345";
    // A text longer than its width is returned whole, so it pushes past its column and no digit is
    // lost.
    QTest::newRow("mas largo, sin cortar") << "1234567890123456" << 15 << "1234567890123456";
    // One character in a width of 100 would need 99 blanks, but no more than 80 are put in front,
    // so the result has 81 characters.
    QTest::newRow("a lo mas 80 blancos") << "7" << 100 << QString(80, ' ') + "7";
}

void TestImpresion::alineaDerecha()
{
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    QFETCH(QString, esperado);
    QCOMPARE(AlineaDerecha(texto, ancho), esperado);
}

void TestImpresion::textoImporte_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // Amounts are set to 15 places: 1,234,567 takes 9 of them and gets 6 blanks.
    QTest::newRow("siete cifras") << "1234567" << QString(6, ' ') + "1,234,567";
    // Negative amounts take 16 places. The extra one is for the closing parenthesis, so the last
    // digit stays in the same column as that of a positive amount.
    QTest::newRow("negativo entre parentesis") << "-1234567" << QString(5, ' ') + "(1,234,567)";
    QTest::newRow("cero") << "0" << QString(14, ' ') + "0";
    QTest::newRow("vacio") << "" << QString(15, ' ');
    // Twelve digits with their three commas fill the 15 places exactly.
    QTest::newRow("doce cifras, entero") << "123456789012" << "123,456,789,012";
    // A text that is not a number is neither refused nor formatted, only moved to the right like
    // the others.
    QTest::newRow("no numerico, tal cual") << "ABC" << QString(12, ' ') + "ABC";
}

void TestImpresion::textoImporte()
{
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(TextoImporte(valor), esperado);
}

void TestImpresion::consultas()
{
    // The bank list keeps its code with a trailing blank: the bank lookup trims it, the
    // 40-character lookup compares exactly.
    QCOMPARE(DescBanco(*base_, QStringLiteral("M1")), QStringLiteral("BMP"));
    // The blank is trimmed from the code in the table and not from the one asked for, so asking
    // with the blank finds nothing. BMP is what stands at places 38 to 40 of the stored text.
    QCOMPARE(DescBanco(*base_, QStringLiteral("M1 ")), QString());
    QCOMPARE(DescBanco(*base_, QStringLiteral("77")), QString());
    QCOMPARE(DescParam40(*base_, QStringLiteral("004"), QStringLiteral("M1")), QString());
    QCOMPARE(DescParam40(*base_, QStringLiteral("004"), QStringLiteral("M1 ")),
             QStringLiteral("BANCO MUNICIPAL DE PRUEBA            BMP"));
    // The answer is the first 40 characters as they stand: the blanks after LEY are kept and
    // RESTO, which begins later, is cut off.
    QCOMPARE(DescParam40(*base_, QStringLiteral("833"), QStringLiteral("01")),
             QStringLiteral("LEY                                     "));
    // Neither this profession nor the DNI below is among the rows inserted by these tests, so both
    // checks rely on what the test database already holds.
    QCOMPARE(DescProfesion(*base_, QStringLiteral("01")), QStringLiteral("ABOGADO"));
    // Here the code asked for is trimmed, unlike in the bank lookup. A code that is not found
    // gives an empty text.
    QCOMPARE(AbreviaturaTipoDoc(*base_, QStringLiteral(" 1 ")), QStringLiteral("DNI"));
    QCOMPARE(AbreviaturaTipoDoc(*base_, QStringLiteral("9")), QString());
}

void TestImpresion::nombreRetenedor_data()
{
    QTest::addColumn<bool>("enviadaDecl");
    QTest::addColumn<QString>("correl");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("guardada, razon social") << false << "" << 6 << "20100047218" << "EMPRESA GUARDADA SA";
    // The empty second surname still leaves its separator, hence the two blanks between surname
    // and name.
    QTest::newRow("guardada, persona sin apellido materno") << false << "" << 1 << "07654321" << "QUISPE  ANA";
    QTest::newRow("guardada, sin fila") << false << "" << 6 << "20999999999" << "";
    // The same payer has another name in the stored declaration. Getting the name of the sending
    // proves that the lookup went to the table of sendings.
    QTest::newRow("enviada, del envio") << true << "1" << 6 << "20100047218" << "EMPRESA ENVIADA SA";
    // This sending has no row for the payer. The answer is empty and does not fall back on sending
    // 1 or on the stored declaration.
    QTest::newRow("enviada, otro envio sin la fila") << true << "2" << 6 << "20100047218" << "";
}

void TestImpresion::nombreRetenedor()
{
    QFETCH(bool, enviadaDecl);
    QFETCH(QString, correl);
    QFETCH(int, tipo);
    QFETCH(QString, numero);
    QFETCH(QString, esperado);
    // A database of its own, because the shared one already has a row for this payer in box 522
    // under another name. The folder is declared first so that it outlives the database.
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, kDatos + QStringLiteral(R"(
INSERT INTO F0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon, des_ape_pat, des_ape_mat, des_nombres, mto_total)
  VALUES (6, '10123456789', '2008', '0794', '522', 6, '20100047218', '', 'EMPRESA GUARDADA SA', NULL, NULL, NULL, '10'),
         (6, '10123456789', '2008', '0794', '522', 1, '07654321', '', NULL, 'QUISPE', '', 'ANA', '10');
INSERT INTO HF0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, tip_doc_ret, num_doc_ret, fec_donacion, des_razon, mto_total)
  VALUES (6, '10123456789', '2008', '0794', '1', '522', 6, '20100047218', '', 'EMPRESA ENVIADA SA', '10');
)"));
    // One flag chooses between the two kinds of key; the lookup is called in the same way for
    // both.
    const ClaveDeclaracion clave = enviadaDecl ? enviada(correl) : guardada();
    QCOMPARE(NombreRetenedor(*base, clave, QStringLiteral("522"), tipo, numero), esperado);
}

void TestImpresion::cargaCasillas()
{
    // Loaded without a week, which must mean week 0: box 100 gives 1234567 and not the 777 stored
    // for week 1.
    const DeclaracionImpresa d = CargarCasillas(*base_, guardada());
    QCOMPARE(d.casilla(100), QStringLiteral("1234567"));
    QCOMPARE(d.casilla(28), QStringLiteral("4455667"));
    // Boxes 800 and 999 are the two ends of the upper range and both have to be kept; the skipped
    // ones below include 790 and 1000, on either side of it.
    QCOMPARE(d.casilla(800), QStringLiteral("primera"));
    QCOMPARE(d.casilla(999), QStringLiteral("ultima"));
    // Never loaded, or outside the kept boxes: skipped.
    for (int n : {721, 790, 701, 1000, 0})
        QCOMPARE(d.casilla(n), QString());
    // These three come from the header row and not from the boxes. They stay texts, so the cheque
    // number keeps its leading zeros.
    QCOMPARE(d.bcoLibrad, QStringLiteral("M1"));
    QCOMPARE(d.nroCheque, QStringLiteral("00012345"));
    QCOMPARE(d.rectifica, QStringLiteral("1"));
    QCOMPARE(d.razonSocial, QStringLiteral("PEÑA RÍOS MARÍA ÁNGELA"));
    // An order number is given when a declaration is sent, so the stored one has none.
    QCOMPARE(d.nroOrden, QString());

    // The same key with week 1 reaches the single row stored for that week.
    QCOMPARE(CargarCasillas(*base_, guardada(), 1).casilla(100), QStringLiteral("777"));
}

void TestImpresion::cargaEnviada_data()
{
    QTest::addColumn<QString>("correl");
    QTest::addColumn<QString>("casilla100");
    QTest::addColumn<QString>("orden");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("rectifica");
    QTest::addColumn<QString>("banco");
    // The bank, cheque and rectification columns are NULL in this header and come back as empty
    // texts.
    QTest::newRow("envio 1, cabecera nula") << "1" << "111" << "123456" << "4321" << "" << "";
    // A single blank in the bank column is kept as it is and not trimmed, which tells this sending
    // from the one above.
    QTest::newRow("envio 2") << "2" << "222" << "98765432" << "55555555" << "0" << " ";
}

void TestImpresion::cargaEnviada()
{
    QFETCH(QString, correl);
    QFETCH(QString, casilla100);
    QFETCH(QString, orden);
    QFETCH(QString, control);
    QFETCH(QString, rectifica);
    QFETCH(QString, banco);
    // Both sendings share everything in the key but the CORREL, so a load that ignored it would
    // give the same values in the two rows.
    const DeclaracionImpresa d = CargarCasillas(*base_, enviada(correl));
    QCOMPARE(d.casilla(100), casilla100);
    QCOMPARE(d.casilla(501), QString());   // only in the stored declaration
    QCOMPARE(d.nroOrden, orden);
    QCOMPARE(d.control, control);
    QCOMPARE(d.rectifica, rectifica);
    QCOMPARE(d.bcoLibrad, banco);
}

void TestImpresion::paginas_data()
{
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("vacia");
    QTest::addColumn<QString>("correl");
    // How many pages the report already has when the page under test is printed, which its header
    // and its start depend on.
    QTest::addColumn<int>("paginasAntes");
    QTest::addColumn<int>("pagina");   // 1, 2, 3, 4 = boxes 200 and 201
    QTest::addColumn<QStringList>("vacias");   // boxes emptied before printing

    QTest::newRow("hoja 1") << "hoja1.PRN" << false << "" << 0 << 1 << QStringList();
    QTest::newRow("hoja 1, enviada") << "hoja1_enviada.PRN" << false << "1" << 0 << 1 << QStringList();
    QTest::newRow("hoja 1, todo vacio") << "hoja1_vacia.PRN" << true << "" << 0 << 1 << QStringList();
    QTest::newRow("hoja 2, con los dos bloques") << "hoja2.PRN" << false << "" << 1 << 2 << QStringList();
    // Emptying 115 leaves the second page with only the block for box 125. An entry with an equals
    // sign sets the box to that value, so 599 changes from C to E.
    QTest::newRow("hoja 2, solo el bloque de 125, efectivo")
        << "hoja2_125.PRN" << false << "" << 1 << 2 << QStringList{"115", "027", "552", "599=E"};
    QTest::newRow("hoja 2, todo vacio") << "hoja2_vacia.PRN" << true << "" << 1 << 2 << QStringList();
    QTest::newRow("hoja 3") << "hoja3.PRN" << false << "" << 2 << 3 << QStringList();
    QTest::newRow("hoja 3, todo vacio") << "hoja3_vacia.PRN" << true << "" << 2 << 3 << QStringList();
    QTest::newRow("casillas 200 y 201, tras la declaracion") << "exoneradas.PRN" << false << "" << 3 << 4 << QStringList();
    // The same page can follow the declaration or open the file. Here it opens it, with nothing
    // printed before, and its boxes are empty.
    QTest::newRow("casillas 200 y 201, primera del archivo, vacia")
        << "exoneradas_vacia.PRN" << true << "" << 0 << 4 << QStringList();
}

void TestImpresion::paginas()
{
    QFETCH(QString, esperado);
    QFETCH(bool, vacia);
    QFETCH(QString, correl);
    QFETCH(int, paginasAntes);
    QFETCH(int, pagina);
    QFETCH(QStringList, vacias);
    DeclaracionImpresa d = CargarCasillas(*base_, correl.isEmpty() ? guardada() : enviada(correl));
    // The unit is not one of the boxes, so it is set by hand. The value is the one used for the
    // whole reports below.
    d.uit = QStringLiteral("3500");
    // Text such as 027 becomes box 27. Without an equals sign the second part is empty, so the box
    // is emptied.
    for (const QString &v : vacias)
        d.fijaCasilla(v.section('=', 0, 0).toInt(), v.section('=', 1));
    // Clearing the boxes is not enough for an empty page: the bank, the cheque and the
    // rectification mark are kept apart from them and have to be cleared too.
    if (vacia) {
        d.borraCasillas();
        d.bcoLibrad.clear();
        d.nroCheque.clear();
        d.rectifica.clear();
    }
    const QByteArray bytes = prueba::informeEnMemoria(*base_, d, [&](Informe &informe) {
        // The report counts pages from 0 and starts at -1, before the first. With three pages
        // already printed the value is 2, so the next page is the fourth.
        informe.giHoja = paginasAntes - 1;
        switch (pagina) {
        case 1: ImprimeHoja1(informe); break;
        case 2: ImprimeHoja2(informe); break;
        case 3: ImprimeHoja3(informe); break;
        // Page 4 of the table is the one with boxes 200 and 201.
        default: ImprimeExoInafectas(informe); break;
        }
    });
    comparaConEsperado(bytes, esperado);
}

void TestImpresion::etiqueta507_data()
{
    QTest::addColumn<QString>("uit");
    QTest::addColumn<QString>("final");
    // The label ends in 24 times the unit, with commas: 1000 gives 24,000 and 3500 gives 84,000.
    QTest::newRow("1000") << "1000" << "S/. 24,000)";
    QTest::newRow("3500") << "3500" << "S/. 84,000)";
    // The decimals take part in the product: 3500.5 times 24 is 84,012 exactly, while dropping
    // them first would give 84,000.
    QTest::newRow("con decimales") << "3500.5" << "S/. 84,012)";
}

void TestImpresion::etiqueta507()
{
    QFETCH(QString, uit);
    QFETCH(QString, final);
    // Only the end of the label changes with the unit. On a failure the message shows the whole
    // label.
    QVERIFY2(etiquetaCasilla507(uit).endsWith(final), qPrintable(etiquetaCasilla507(uit)));
}

void TestImpresion::informe_data()
{
    QTest::addColumn<QString>("correl");
    QTest::addColumn<int>("opcion");   // 5 declaration, 4 annex, 3 both
    QTest::addColumn<QList<int>>("anexos");
    QTest::addColumn<int>("paginas");
    QTest::addColumn<QStringList>("titulos");   // the first bold text under each page header
    QTest::addColumn<QString>("esperado");      // expected file, "" when only the pages are checked

    // The blank at the end is part of the printed title, and the comparison is exact, so it must
    // stay.
    const QString d1 = QStringLiteral("1.- DETERMINACIÓN DE LA RENTA IMPONIBLE ");
    const QString d2 = QStringLiteral("2.- DETERMINACIÓN DE LA DEUDA");
    const QString d3 = QStringLiteral("4.- INFORMACIÓN COMPLEMENTARIA");
    QTest::newRow("declaracion") << "" << 5 << QList<int>{} << 3 << QStringList{d1, d2, d3} << "declaracion.PRN";
    QTest::newRow("declaracion enviada")
        << "1" << 5 << QList<int>{} << 3 << QStringList{d1, d2, d3} << "declaracion_enviada.PRN";
    // The dividend annex opens the file here, with no declaration before it. Both its pages carry
    // the same title.
    QTest::newRow("anexo de dividendos solo: primera pagina del archivo, 28 filas en dos")
        << "" << 4 << QList<int>{8} << 2 << QStringList{"DIVIDENDOS PERCIBIDOS", "DIVIDENDOS PERCIBIDOS"}
        << "anexo_dividendos.PRN";
    // Three pages of declaration and four of annexes make seven. Annex 5 gives the pages of boxes
    // 200, 539 and 540, and annex 6 the co-owners.
    QTest::newRow("declaracion y anexo: exoneradas y condominos")
        << "" << 3 << QList<int>{5, 6} << 7
        << QStringList{d1, d2, d3, "CASILLA 200 - RENTAS EXONERADAS ", "Otras rentas exoneradas - Casilla 539",
                       "Otras rentas inafectas - Casilla 540", "Información complementaria - Condóminos"}
        << "";
    // An empty list of titles means that they are not compared; the expected file covers the
    // content.
    QTest::newRow("todos los anexos")
        << "" << 4 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 25 << QStringList{} << "anexos_todos.PRN";
    // The annexes of a sending must show its own rows: 20111111111 is the co-owner of sending 1,
    // and 20222222222 belongs to sending 2.
    QTest::newRow("anexos de una declaracion enviada")
        << "1" << 4 << QList<int>{3, 6} << 4 << QStringList{} << "anexos_enviada.PRN";
}

void TestImpresion::informe()
{
    QFETCH(QString, correl);
    QFETCH(int, opcion);
    QFETCH(QList<int>, anexos);
    QFETCH(int, paginas);
    QFETCH(QStringList, titulos);
    QFETCH(QString, esperado);
    DeclaracionImpresa d = CargarCasillas(*base_, correl.isEmpty() ? guardada() : enviada(correl));
    d.uit = QStringLiteral("3500");
    OpcionesInforme o;
    // The two flags come from one number: 5 leaves out the annexes, 4 leaves out the declaration,
    // and 3 sets both.
    o.declaracion = opcion != 4;
    o.conAnexos = opcion != 5;
    // An annex is switched on at the index equal to its number, so annex 8 is entry 8 and there is
    // no shift by one.
    for (int a : anexos)
        o.anexos[std::size_t(a)] = true;
    // An empty answer means that the options can be printed. It is asked before printing, so a bad
    // row fails with its reason.
    QCOMPARE(compruebaInforme(d, o), QString());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const ResultadoInforme r = ImprimeDeclaracion(*base_, d, o, buffer);
    QVERIFY2(r.completo, qPrintable(r.mensaje));
    QCOMPARE(r.paginas, paginas);

    // The bytes are read back with the program's own report reader, so the titles and pages are
    // those that a reader of the file would see, not those that the printing code claims.
    const comun::LecturaReporte lectura = comun::leeArchivoReporte(bytes);
    QVERIFY(lectura.completa);
    QStringList obtenidos;
    // The reader numbers pages from 0, so starting at -1 lets the first page give its title too.
    int pagina = -1, saltos = 0;
    for (const comun::LineaReporte &l : lectura.lineas) {
        if (l.tipo == comun::TipoLinea::NuevaHoja)
            ++saltos;
        // The header's own bold texts stand above y 2000; the page's title below it.
        if (l.tipo == comun::TipoLinea::Pos && l.negrita && l.y > 2000 && l.pagina > pagina) {
            // Remembering the page makes later bold texts on it fail the condition, so each page
            // gives one title at most.
            obtenidos << l.texto;
            pagina = l.pagina;
        }
    }
    // A break stands between two pages and not before the first, so three pages have two breaks.
    QCOMPARE(saltos, paginas - 1);
    // Compared only where the row lists titles, and then the number and the order of the pages are
    // checked as well.
    if (!titulos.isEmpty())
        QCOMPARE(obtenidos, titulos);
    if (opcion == 4)
        QVERIFY(!bytes.startsWith("<!"));   // no tag line before an annex that opens the file
    if (!esperado.isEmpty())
        comparaConEsperado(bytes, esperado);
}

void TestImpresion::informeIncompleto()
{
    // A table that is missing stops the report: the result says so, with the engine's
    // message, and the pages written so far stay in the file.
    QTemporaryDir dir;
    // The table is dropped after the rows are in, so everything up to the co-owners can still be
    // printed.
    auto base = prueba::abrirBase(dir, kDatos + QStringLiteral("DROP TABLE F0863CONDOMI;"), true);
    DeclaracionImpresa d = CargarCasillas(*base, guardada());
    d.uit = QStringLiteral("3500");
    OpcionesInforme o;
    o.conAnexos = true;
    // Three annexes in a row around the fault: 5 prints, 6 needs the missing table, and 7 would
    // come after it.
    o.anexos[5] = o.anexos[6] = o.anexos[7] = true;
    // This call takes a path and not an open device, so the report writes the file itself and the
    // test can look at what was left on disk.
    const QString ruta = dir.filePath(QStringLiteral("00000001.PRN"));
    const ResultadoInforme r = ImprimeDeclaracion(*base, d, o, ruta);
    QVERIFY(!r.completo);
    QCOMPARE(r.numeroError, int(plataforma::kTablaNoEncontrada));
    // The engine's number, 3078, stands in the message, and the result also holds it as a number.
    // Both are checked, since one could be right without the other.
    QVERIFY2(r.mensaje.startsWith(QStringLiteral("Error Técnico : (3078) ")), qPrintable(r.mensaje));
    // Opened again only after printing has returned, so what is read is what reached the file in
    // spite of the error.
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    // Box 540 is the last page of annex 5, so finding it shows that all the pages before the fault
    // were kept. The search text is encoded like the file.
    QVERIFY(escrito.contains(plataforma::aCp1252(QStringLiteral("Otras rentas inafectas - Casilla 540"))));
    // The trusts come after the co-owners, so this word would mean that printing went on past the
    // error.
    QVERIFY(!escrito.contains("Fideicomisos"));
}

void TestImpresion::totalQueNoEsNumeroDetieneElInforme_data()
{
    // Rows written from outside the program, and the error.
    QTest::addColumn<QString>("cambio");
    // The two kinds of failure have different numbers: a text that cannot be taken as an amount,
    // and a sum that grows too large.
    QTest::addColumn<int>("error");
    // Overwrites the amount of the one row that box 124 has; each case puts its own text in the
    // marker.
    const QString importe = QStringLiteral("UPDATE F0863NORMAS SET mto_retenido = '%1' WHERE CASILLA = '124';");
    QTest::newRow("texto que no es numero") << importe.arg("X5") << int(comun::kTiposNoCoinciden);
    // A text of digits that is too large as an amount counts as a wrong type and not as an
    // overflow.
    QTest::newRow("texto mayor que el mayor importe") << importe.arg("1000000000000000") << int(comun::kTiposNoCoinciden);
    // Each amount fits; their sum does not.
    QTest::newRow("suma mayor que el mayor importe")
        << importe.arg("600000000000000")
               + "INSERT INTO F0863NORMAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, tip_nor, Num_Nor, "
                 "mto_retenido) VALUES (6, '10123456789', '2008', '0794', '124', 1, '27038', '600000000000000');"
        << int(comun::kDesbordamiento);
}

void TestImpresion::totalQueNoEsNumeroDetieneElInforme()
{
    // An amount of a listing that is no number, or beyond the largest amount, stops the
    // report at the listing's totals: its rows, count and totals label are written, its
    // total and what follows are not.
    QFETCH(QString, cambio);
    QFETCH(int, error);
    QTemporaryDir dir;
    // The change is added at the end of the script, because it updates a row that the earlier
    // parts insert.
    auto base = prueba::abrirBase(dir, kDatos + filasAnexos() + cambio, true);
    DeclaracionImpresa d = CargarCasillas(*base, guardada());
    OpcionesInforme o;
    // With the declaration left out no unit is needed, so none is set in this test.
    o.declaracion = false;
    o.conAnexos = true;
    // Annex 4 holds the credits, with box 124 first and box 133 after it.
    o.anexos[4] = true;
    QByteArray bytes;
    QBuffer destino(&bytes);
    destino.open(QIODevice::WriteOnly);
    const ResultadoInforme r = ImprimeDeclaracion(*base, d, o, destino);
    QVERIFY(!r.completo);
    QCOMPARE(r.numeroError, error);
    // Every line ends in a line feed, so the split leaves an empty piece at the end and the last
    // line written is the one before it.
    const QList<QByteArray> lineas = bytes.split('\n');
    // The row with the bad amount has been printed with its number padded to 15 places, so the
    // error comes from the total and not from the row.
    QVERIFY(bytes.contains("|27037          |False|8|"));
    // The last line in the file is the label of the total, at position 5000. Its amount would have
    // been the next thing written.
    QVERIFY(lineas.value(lineas.size() - 2).startsWith(plataforma::aCp1252(QStringLiteral("pPos|5000|"))));
    QVERIFY(lineas.value(lineas.size() - 2).contains(plataforma::aCp1252(QStringLiteral("Total crédito :"))));
    // The listing of box 133 would follow, so its absence shows that the whole report stopped and
    // not just this total.
    QVERIFY(!bytes.contains("Casilla 133"));
}

void TestImpresion::informeEnDiscoLleno()
{
    // The report folder takes no more bytes: the disk is full (61), not a device error.
    DeclaracionImpresa d = CargarCasillas(*base_, guardada());
    d.uit = QStringLiteral("3500");
    // The folder exists before the limit begins, so only the report's own writing meets it.
    QTemporaryDir dir;
    ResultadoInforme r;
    {
        // The limit lives only as long as this block. The result is declared outside so that it
        // can be checked after the limit is gone.
        prueba::ArchivosLimitados limite(64);
        r = ImprimeDeclaracion(*base_, d, OpcionesInforme(), dir.filePath(QStringLiteral("00000001.PRN")));
    }
    QVERIFY(!r.completo);
    // Number and message are compared separately: the program can act on the first, and the user
    // reads the second.
    QCOMPARE(r.numeroError, int(comun::kDiscoLleno));
    QCOMPARE(r.mensaje, QStringLiteral("Error Técnico : (61) Disco lleno"));
}

void TestImpresion::informeSinUIT()
{
    DeclaracionImpresa d = CargarCasillas(*base_, guardada());
    OpcionesInforme o;
    // Missing, blank and not a number: each is refused, and the message must name the unit so that
    // the user knows what to fill in.
    for (const QString &uit : {QString(), QStringLiteral("  "), QStringLiteral("X")}) {
        d.uit = uit;
        QVERIFY(compruebaInforme(d, o).contains(QStringLiteral("UIT")));
    }
    // The annexes alone do not need it; an annex option needs an annex.
    o.declaracion = false;
    o.conAnexos = true;
    QCOMPARE(compruebaInforme(d, o), QStringLiteral("Debe seleccionar algún anexo"));
    // The unit still holds the X from the loop above, and the check passes all the same, which
    // proves that it is not looked at for annexes alone.
    o.anexos[8] = true;
    QCOMPARE(compruebaInforme(d, o), QString());
}

void TestImpresion::sumas_data()
{
    QTest::addColumn<QString>("correl");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("suma");
    // 1500.5 and 300 are added as decimals; the row for box 111 in the same table stays out.
    QTest::newRow("de una casilla, con decimales") << "" << "F0863DETRTA" << "mto_retenido" << "106" << "1800.5";
    // The only row of box 539 holds -10, and a sum below zero is given as 0. Having no rows, as in
    // the next case, gives 0 as well.
    QTest::newRow("negativa da cero") << "" << "F0863NORMAS" << "mto_retenido" << "539" << "0";
    QTest::newRow("sin filas da cero") << "" << "F0863NORMAS" << "mto_retenido" << "540" << "0";
    // An empty box number takes in the whole table, so 1234.5 and 10 make 1244.5. The column is
    // written in capitals here, which makes no difference to the database.
    QTest::newRow("de toda la tabla") << "" << "F0863FIDEI" << "MTO_SALDO" << "" << "1244.5";
    // The table is named without its H, and the sum must still come from the sendings: 99, not the
    // 150.5 of the stored declaration nor the 77 of sending 2.
    QTest::newRow("del envio") << "1" << "F0572RETCAB" << "Mto_Total" << "522" << "99";
}

void TestImpresion::sumas()
{
    QFETCH(QString, correl);
    QFETCH(QString, tabla);
    QFETCH(QString, columna);
    QFETCH(QString, casilla);
    QFETCH(QString, suma);
    const DeclaracionImpresa d = CargarCasillas(*base_, correl.isEmpty() ? guardada() : enviada(correl));
    // The sum prints nothing, but an Informe needs a writer, so an empty one is enough.
    comun::EscritorReporte w;
    Informe informe(w, d, *base_);
    QCOMPARE(SumaCampoCasilla(informe, tabla, columna, casilla), suma);
}

// Many rows whose document types, receipt types and payers repeat, in a stored declaration
// and in a sending: every record of the listings of boxes 107, 130 and 124.
QString filasRepetidas()
{
    // The script inserts 480 rows. One transaction around them spares the database a commit for
    // every row.
    QString sql = QStringLiteral("BEGIN;\n");
    // Five document types and, below, seven receipt types: the lists have different lengths, so
    // the pairs keep changing along the rows while each code comes back many times.
    const char *const tipos[] = {"6", "1", "4", "99", "7"};
    const char *const comprobantes[] = {"1", "2", "3", "7", "12", "99", "0"};
    for (const QString &tabla : {QStringLiteral("F0572RETCAB"), QStringLiteral("HF0572RETCAB")}) {
        // The table name decides whether the rows need the CORREL column and its value. Both
        // pieces of text must be filled or left out together, or the columns and values would not
        // match.
        const bool h = tabla.startsWith(u'H');
        // Payers of boxes 107 and 130: one in three has no row, so its name prints blank.
        for (int i = 0; i < 30; ++i) {
            // Payers 2, 5, 8 and so on up to 29 are left out, so 10 of the 30 have no name.
            if (i % 3 == 2)
                continue;
            // Each payer is entered once for each of the two boxes, because names are kept by box.
            // Odd payers are people with surnames, and even ones are companies whose name is
            // longer than its column.
            for (const char *casilla : {"107", "130"})
                sql += QStringLiteral("INSERT INTO %1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, %2CASILLA, tip_doc_ret, "
                                      "num_doc_ret, fec_donacion, des_razon, des_ape_pat, des_ape_mat, des_nombres) VALUES "
                                      "(6, '10123456789', '2008', '0794', %3'%4', %5, '%6', '', %7);\n")
                           .arg(tabla, h ? QStringLiteral("CORREL, ") : QString(), h ? QStringLiteral("'1', ") : QString(),
                                QLatin1String(casilla), QLatin1String(tipos[i % 5]),
                                QStringLiteral("2010%1").arg(i, 7, 10, QLatin1Char('0')),
                                i % 2 ? QStringLiteral("NULL, 'APELLIDO%1', 'MATERNO', 'NOMBRE %1'").arg(i)
                                      : QStringLiteral("'EMPRESA NUMERO %1 DE LA LISTA DE PAGADORES SAC', NULL, NULL, NULL").arg(i));
        }
    }
    // The same rows are written twice, for the stored declaration and for sending 1, so the two
    // printed listings can be checked with the same content.
    for (const QString &h : {QString(), QStringLiteral("H")}) {
        const QString correl = h.isEmpty() ? QString() : QStringLiteral("'1', ");
        const QString columnaCorrel = h.isEmpty() ? QString() : QStringLiteral("CORREL, ");
        // Ninety receipts over 30 payers, so each payer comes back three times, 30 rows apart, and
        // a name found once is needed again later.
        for (int i = 0; i < 90; ++i) {
            // The type and number below are built from this in the same way as in the names table;
            // otherwise no payer would be found.
            const int pagador = i % 30;
            // There are ten markers, more than one call with texts can fill, so the first call
            // takes five and the following ones fill the lowest marker left. The last is read as
            // marker ten and not as marker one followed by a zero.
            sql += QStringLiteral("INSERT INTO %1F0863RETDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, %2CASILLA, tip_doc_ret, "
                                  "num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp) VALUES "
                                  "(6, '10123456789', '2008', '0794', %3'107', %4, '%5', '2008%6', %7, '000%8', '%9', "
                                  "'10/03/2008', '%10');\n")
                       .arg(h, columnaCorrel, correl, QLatin1String(tipos[pagador % 5]),
                            QStringLiteral("2010%1").arg(pagador, 7, 10, QLatin1Char('0')))
                       .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                       .arg(QLatin1String(comprobantes[i % 7]))
                       .arg(i % 4)
                       .arg(i + 1, 8, 10, QLatin1Char('0'))
                       .arg(i * 37 + 5);
            // The month changes only every 30 rows, so the three rows of a payer fall in months
            // 01, 02 and 03.
            sql += QStringLiteral("INSERT INTO %1F0863DETRTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, %2CASILLA, tip_doc_ret, "
                                  "num_ruc, per_tri, mto_retenido) VALUES (6, '10123456789', '2008', '0794', %3'130', %4, "
                                  "'%5', '2008%6', '%7');\n")
                       .arg(h, columnaCorrel, correl, QLatin1String(tipos[pagador % 5]),
                            QStringLiteral("2010%1").arg(pagador, 7, 10, QLatin1Char('0')))
                       .arg(i / 30 + 1, 2, 10, QLatin1Char('0'))
                       .arg(i * 11 + 1);
        }
        // Rows 0, 3, 6 and so on have type 2 and the others type 1, so the types alternate and are
        // not grouped.
        for (int i = 0; i < 20; ++i)
            sql += QStringLiteral("INSERT INTO %1F0863NORMAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, %2CASILLA, tip_nor, "
                                  "Num_Nor, Anno_Nor, Art_Nor, mto_retenido) VALUES (6, '10123456789', '2008', '0794', "
                                  "%3'124', %4, '%5', '2000', '1', '%6');\n")
                       .arg(h, columnaCorrel, correl)
                       .arg(i % 3 ? QStringLiteral("1") : QStringLiteral("2"))
                       .arg(27000 + i)
                       .arg(i + 3);
    }
    // Without this the rows would stay in an open transaction.
    return sql + QStringLiteral("COMMIT;\n");
}

void TestImpresion::anexosConCodigosRepetidos_data()
{
    QTest::addColumn<QString>("correl");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("guardada") << "" << "anexos_repetidos.PRN";
    QTest::newRow("enviada") << "1" << "anexos_repetidos_enviada.PRN";
}

void TestImpresion::anexosConCodigosRepetidos()
{
    QFETCH(QString, correl);
    QFETCH(QString, esperado);
    QTemporaryDir dir;
    // The usual annex rows are left out, so the listings hold only the repeated ones and their
    // totals depend on nothing else.
    auto base = prueba::abrirBase(dir, kDatos + filasRepetidas(), true);
    const DeclaracionImpresa d = CargarCasillas(*base, correl.isEmpty() ? guardada() : enviada(correl));
    // The three listings are printed directly, without the report driver, so neither its options
    // nor the unit come into play.
    const QByteArray bytes = prueba::informeEnMemoria(*base, d, [](Informe &informe) {
        ImprimeAnexoCasilla(informe, QStringLiteral("F0863RETDET"), QStringLiteral("RENTA BRUTA"), QStringLiteral("107"));
        ImprimeAnexoCasilla(informe, QStringLiteral("F0863DETRTA"), QStringLiteral("RETENCIONES"), QStringLiteral("130"));
        ImprimeAnexoCasilla(informe, QStringLiteral("F0863NORMAS"), QStringLiteral("CREDITOS"), QStringLiteral("124"));
    });
    comparaConEsperado(bytes, esperado);
}

void TestImpresion::celdasDeValoresInusuales_data()
{
    // One receipt of box 107: its period, number, series, receipt number, date and
    // amount as SQL values; the cells of its line and the listing's total as printed.
    QTest::addColumn<QString>("valores");
    // Each cell is written as its horizontal position, an equals sign and the text with its
    // padding, so a change in a width shows as well as a change in a value.
    QTest::addColumn<QStringList>("celdas");
    QTest::addColumn<QString>("total");
    // The plain case, to compare with the others. Period 200803 is turned into 03/2008, the
    // payer's name is cut at 22 characters, the receipt type at 9, and the amount is set to 15
    // places.
    QTest::newRow("comunes")
        << "'200803', '20100047218', 2, '0001', '00012345', '10/03/2008', '2500'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=00012345", "8500=10/03/2008", "9500=       2,500.00"}
        << "       2,500.00";
    // The bar separates the parts of a report line, so one inside a text is printed as a blank.
    // Texts are cut to 15, 4, 8 and 10 characters, and the name is blank because no payer has this
    // number.
    QTest::newRow("texto mas largo que su ancho y con barra")
        << "'200803', '2010|00000000000123', 2, '00012', '000123456789', '10/03/2008 12:00', '2500'"
        << QStringList{"300=RUC       ", "1300=2010 0000000000", "2600=                      ", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=00012345", "8500=10/03/2008", "9500=       2,500.00"}
        << "       2,500.00";
    // Widths count characters and not bytes of the database text: an accented letter takes one
    // place, so Ñ1 gets two blanks to fill four.
    QTest::newRow("textos con letras acentuadas")
        << "'200803', 'ÑUÑOA', 2, 'Ñ1', 'número', 'año 2008', '2500'"
        << QStringList{"300=RUC       ", "1300=ÑUÑOA          ", "2600=                      ", "5000=03/2008", "5900=RECIBO PO           ", "7000=Ñ1  ", "7600=número  ", "8500=año 2008  ", "9500=       2,500.00"}
        << "       2,500.00";
    // Each control character becomes one blank, so A, carriage return, line feed, B is printed
    // with two blanks between the letters. Left as they were, the last two would break the report
    // line in two.
    QTest::newRow("textos con caracteres de control")
        << "'200803', '2010' || char(9) || '0047218', 2, char(1), 'A' || char(13) || char(10) || 'B', '', '2500'"
        << QStringList{"300=RUC       ", "1300=2010 0047218   ", "2600=                      ", "5000=03/2008", "5900=RECIBO PO           ", "7000=    ", "7600=A  B    ", "8500=          ", "9500=       2,500.00"}
        << "       2,500.00";
    // A text that looks like a command of the report format stays as it is, since it stands after
    // the position in its line and not at the start.
    QTest::newRow("textos que empiezan como una marca")
        << "'200803', 'pNuevaHoja', 2, 'p1', '<!b!>', 'p10/03/08', '2500'"
        << QStringList{"300=RUC       ", "1300=pNuevaHoja     ", "2600=                      ", "5000=03/2008", "5900=RECIBO PO           ", "7000=p1  ", "7600=<!b!>   ", "8500=p10/03/08 ", "9500=       2,500.00"}
        << "       2,500.00";
    // The month is taken from the last two characters and the year from the first four. With only
    // one character both are that character, hence 8/8.
    QTest::newRow("periodo corto")
        << "'8', '20100047218', 2, '0001', '1', '10/03/2008', '2500'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=8/8", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=       2,500.00"}
        << "       2,500.00";
    // A period stored as a number gives the same cell as one stored as text.
    QTest::newRow("periodo numerico")
        << "200807, '20100047218', 2, '0001', '1', '10/03/2008', '2500'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=07/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=       2,500.00"}
        << "       2,500.00";
    // The period is cut up as text with no check that it holds digits, so ÑO is printed where the
    // month goes.
    QTest::newRow("periodo con letras")
        << "'2008ÑO', '20100047218', 2, '0001', '1', '10/03/2008', '2500'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=ÑO/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=       2,500.00"}
        << "       2,500.00";
    QTest::newRow("importe con decimales")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', '1234567.5'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=   1,234,567.50"}
        << "   1,234,567.50";
    // The third and fourth decimals are rounded to two: 0.1255 becomes 0.13, in the cell and in
    // the total alike.
    QTest::newRow("importe con cuatro decimales")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', '0.1255'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=           0.13"}
        << "           0.13";
    // Five decimals are accepted too, and 0.12345 rounds down to 0.12.
    QTest::newRow("importe con cinco decimales")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', '0.12345'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=           0.12"}
        << "           0.12";
    // Commas already in the stored text are understood and not taken as the end of the number.
    QTest::newRow("importe con separadores")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', '1,234.50'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=       1,234.50"}
        << "       1,234.50";
    QTest::newRow("importe con punto final")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', '12.'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=          12.00"}
        << "          12.00";
    // With commas and decimals this amount has 18 characters. It goes past its 15 places and is
    // not cut, so the figure stays right even if the column does not line up.
    QTest::newRow("importe de doce cifras")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', '123456789012.5'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=123,456,789,012.50"}
        << "123,456,789,012.50";
    // The cell shows the amount with a minus sign, but the total follows the rule of the sums,
    // where a result below zero is given as 0.
    QTest::newRow("importe negativo")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', '-5'"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=          -5.00"}
        << "           0.00";
    // Blanks around the number are ignored.
    QTest::newRow("importe con blancos")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', ' 7 '"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=           7.00"}
        << "           7.00";
    // Amounts stored as numbers, whole or with decimals, are printed like those stored as text.
    QTest::newRow("importe entero numerico")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', 42"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=          42.00"}
        << "          42.00";
    QTest::newRow("importe real numerico")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', 2.5"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=           2.50"}
        << "           2.50";
    // An empty amount leaves its cell blank and not 0.00, but counts as nothing in the total. A
    // NULL amount in the next case does the same.
    QTest::newRow("importe vacio")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', ''"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=               "}
        << "           0.00";
    QTest::newRow("importe nulo")
        << "'200803', '20100047218', 2, '0001', '1', '10/03/2008', NULL"
        << QStringList{"300=RUC       ", "1300=20100047218    ", "2600=ESTUDIO CONTABLE DE LO", "5000=03/2008", "5900=RECIBO PO           ", "7000=0001", "7600=1       ", "8500=10/03/2008", "9500=               "}
        << "           0.00";
}

void TestImpresion::celdasDeValoresInusuales()
{
    QFETCH(QString, valores);
    QFETCH(QStringList, celdas);
    QFETCH(QString, total);
    QTemporaryDir dir;
    auto base = prueba::abrirBase(dir, kDatos + filasAnexos(), true);
    // The usual rows include two receipts of box 107. They have to go, so that the row inserted
    // next is the only one and its line falls at a known height.
    base->ejecutar(QStringLiteral("DELETE FROM F0863RETDET"));
    // The row's values go into the script as SQL, not as bound parameters, so a case can use
    // char(9), a plain number or NULL.
    base->ejecutarGuion(QStringLiteral("INSERT INTO F0863RETDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, "
                                       "tip_doc_ret, per_tri, num_doc_ret, tip_cp, num_serie_cp, num_cp, fec_emision_cp, "
                                       "mto_imp_cp) VALUES (6, '10123456789', '2008', '0794', '107', 6, %1)")
                            .arg(valores));
    const QByteArray bytes = prueba::informeEnMemoria(*base, CargarCasillas(*base, guardada()), [](Informe &informe) {
        ImprimeAnexoCasilla(informe, QStringLiteral("F0863RETDET"), QStringLiteral("RENTA BRUTA"), QStringLiteral("107"));
    });
    QStringList fila;
    QString suma;
    // Decoded before it is split, so that accented letters compare as characters with the texts of
    // the table.
    for (const QString &linea : plataforma::desdeCp1252(bytes).split(QStringLiteral("\r\n"))) {
        // The parts of a line are the mark, the horizontal position, the vertical one and the
        // text. The first row of a listing stands at 2870, so these are the cells of the single
        // receipt, from left to right.
        if (linea.startsWith(QLatin1String("pPos|")) && linea.section(u'|', 2, 2) == QLatin1String("2870"))
            fila << linea.section(u'|', 1, 1) + u'=' + linea.section(u'|', 3, 3);
        // The total stands in the amount column at 3140, a place that holds only while the listing
        // has one row.
        if (linea.startsWith(QLatin1String("pPos|9500|3140|")))
            suma = linea.section(u'|', 3, 3);
    }
    QCOMPARE(fila, celdas);
    QCOMPARE(suma, total);
}

void TestImpresion::textosDeLaBaseSonTextos_data()
{
    // Rows written from outside the program: a name or a telephone that reads like a
    // line of the report format.
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("texto");   // as every page's header must draw it
    // The tag is opened and not closed. A reader that took it for a tag would look for an end that
    // is not there.
    QTest::newRow("nombre que empieza como una etiqueta sin cierre")
        << "UPDATE CONT SET NOMBRE = '<!Color!>PEÑA RÍOS'" << "<!Color!>PEÑA RÍOS";
    // Opened and closed, this would pass for a complete font tag and vanish from the page if it
    // were obeyed.
    QTest::newRow("nombre que es una etiqueta entera")
        << "UPDATE CONT SET NOMBRE = '<!font!>Arial<!/font!>'" << "<!font!>Arial<!/font!>";
    // Box 028 is the telephone in the page header, so a break obeyed here would add a page for
    // every page printed.
    QTest::newRow("telefono que es un salto de pagina")
        << "UPDATE DET SET I_VALOR = 'pNuevaHoja' WHERE CASILLA = '028'" << "pNuevaHoja";
}

void TestImpresion::textosDeLaBaseSonTextos()
{
    // Such a text is drawn as it stands on each of the three pages: it neither stops the
    // preview or the printing nor adds a page.
    QFETCH(QString, cambio);
    QFETCH(QString, texto);
    QTemporaryDir dir;
    // The changes in the table have no closing semicolon, so it is added here to end the
    // statement.
    auto base = prueba::abrirBase(dir, kDatos + cambio + u';', true);
    DeclaracionImpresa d = CargarCasillas(*base, guardada());
    d.uit = QStringLiteral("3500");
    QByteArray bytes;
    QBuffer destino(&bytes);
    destino.open(QIODevice::WriteOnly);
    // The options are left as they start out, which means the declaration alone and so three
    // pages.
    const ResultadoInforme r = ImprimeDeclaracion(*base, d, OpcionesInforme{}, destino);
    QVERIFY2(r.completo, qPrintable(r.mensaje));
    QCOMPARE(r.paginas, 3);
    // The same bytes are read in both modes, for the preview and for printing, because each has to
    // take the text as plain text.
    for (const bool paraImprimir : {false, true}) {
        const comun::LecturaReporte lectura = comun::leeArchivoReporte(bytes, paraImprimir);
        QVERIFY2(lectura.completa, qPrintable(lectura.motivo));
        QList<int> paginas;
        int saltos = 0;
        for (const comun::LineaReporte &l : lectura.lineas) {
            // A comparison counts as 1 when true, so this adds up the page breaks.
            saltos += l.tipo == comun::TipoLinea::NuevaHoja;
            if (l.tipo == comun::TipoLinea::Pos && l.texto == texto)
                paginas << l.pagina;
        }
        // Three pages have two breaks; a third would mean that the stored text was taken for one.
        QCOMPARE(saltos, 2);
        // The list has one entry for each time the text is drawn, so this checks that it appears
        // on every page and only once on each.
        QCOMPARE(paginas, (QList<int>{0, 1, 2}));
    }
}

// Unlike the tests of the import, this program starts with the full application object that
// QTEST_MAIN chooses from the Qt modules in use.
QTEST_MAIN(TestImpresion)
#include "test_impresion.moc"
