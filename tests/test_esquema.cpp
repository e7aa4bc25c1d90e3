// The installation's database: every table the programs use, the three forms of each detail
// table in step (they are copied into each other by column position), keys that refuse
// duplicates, and the code lists the programs read.
#include "common/tablas.h"
#include "plataforma/basedatos.h"
#include "tests/apoyo/base_prueba.h"

#include "formulario/logica/declaracion/catalogo_casillas.h"
#include <QtTest>

using namespace plataforma;

namespace {

// Key columns in the physical order the detail tables use, written in upper case because table
// columns go through enMayusculas before they are compared. The comparisons are between ordered
// lists, so swapping two names here fails the tests even though the set of columns is the same.
const QStringList kClave4 = {QStringLiteral("TIP_DOC_D"), QStringLiteral("DOC_ID_D"), QStringLiteral("PERIODO"),
                             QStringLiteral("FORMULARIO")};

// Takes the list by value, so the caller's copy is left alone. Expected and actual names both pass
// through it where their case may differ: the schema mixes cases, as in cNumero or Tipo_Ingreso,
// and only name and order matter here.
QStringList enMayusculas(QStringList lista)
{
    for (QString &s : lista)
        s = s.toUpper();
    return lista;
}

// Declared type of one column, upper case.
QString tipoDe(BaseDatos &base, const QString &tabla, const QString &columna)
{
    for (const QVariantList &fila : base.filas(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla}))
        if (fila.at(0).toString().compare(columna, Qt::CaseInsensitive) == 0)
            return fila.at(1).toString().toUpper();
    // A column that is not found gives an empty type, and two missing columns would compare equal.
    // Callers that compare two tables must first check that both have the column.
    return {};
}

// Turns the outcome of a statement into a number the data rows can state: 0 when it ran, otherwise
// the engine's error number. A statement that succeeds keeps its effect, which
// clavesRechazanDuplicados needs between its two inserts. Exceptions other than ErrorMotor pass
// through and fail the test.
int numeroDeError(BaseDatos &base, const QString &sql)
{
    try {
        base.ejecutar(sql);
    } catch (const ErrorMotor &e) {
        return e.numero();
    }
    return 0;
}

} // namespace

// QtTest runs the private slots as tests and pairs them by name: X_data fills the table and X then
// runs once for each row. Renaming one of a pair without the other leaves the test without its
// data.
class TestEsquema : public QObject {
    Q_OBJECT
private slots:
    // Called by QtTest before each test function and again before each data row.
    void init();
    void cadaTablaExiste();
    void formasDeDetalleAlineadas_data();
    void formasDeDetalleAlineadas();
    void listaDeTablasDelProgramaCoincide();
    void columnasEnSuOrden_data();
    void columnasEnSuOrden();
    void clavesDeDeclaracionConTipos();
    void clavesRechazanDuplicados_data();
    void clavesRechazanDuplicados();
    void listasSembradas_data();
    void listasSembradas();
    void tablasDeRecuperacionListadas();
    void casillasConDetalleEnSusTablas();

private:
    // Members are destroyed in reverse order, so base_ goes before the directory it was opened
    // with. Keep this declaration order.
    QTemporaryDir dir_;
    std::unique_ptr<BaseDatos> base_;
};

void TestEsquema::init()
{
    // The new base is opened before the assignment releases the previous one.
    base_ = prueba::abrirBase(dir_, {}, true);
}

void TestEsquema::cadaTablaExiste()
{
    const QStringList tablas = {
        "PARAM", "CLAVES", "ERROR", "SPOOL", "CONT", "envio_t", "CAB", "DET", "HCAB", "HDET",
        "TMP_F0915DIVID", "F0915DIVIDEND", "HF0915DIVIDEND", "TMP_F0915EXTRA", "F0915EXTRANJ", "HF0915EXTRANJ",
        "TMP_F0915FIDEI", "F0915FIDEICOM", "HF0915FIDEICOM", "TMP_F0941ITF", "F0941ITF", "HF0941ITF",
        "TMP_F0941RET", "F0941RET", "HF0941RET", "TMP_F0863DETRTA", "F0863DETRTA", "HF0863DETRTA",
        "TMP_F0863FEXT", "F0863FEXT", "HF0863FEXT", "TMP_F0863NORMAS", "F0863NORMAS", "HF0863NORMAS",
        "TMP_F0863PAGOS", "F0863PAGOS", "HF0863PAGOS", "TMP_F0572RETCAB", "F0572RETCAB", "HF0572RETCAB",
        "TMP_F0863RETDET", "F0863RETDET", "HF0863RETDET", "TMP_F0863PAGCTA", "F0863PAGCTA", "HF0863PAGCTA",
        "TMP_F0863CONDOMI", "F0863CONDOMI", "HF0863CONDOMI", "TMP_F0863FIDEI", "F0863FIDEI", "HF0863FIDEI",
        "tmp_f0863importa", "F0863IMPORTA", "TMP_F0572CORREL", "F0572CORREL", "HF0572CORREL",
        "TMP_F0572DIFCAS", "F0572DIFCAS", "HF0572DIFCAS"};
    for (const QString &t : tablas)
        QVERIFY2(base_->existeTabla(t), qPrintable(t));
    // This pair holds nothing but the key and has no sent form, so it is checked here and left out
    // of formasDeDetalleAlineadas_data.
    QCOMPARE(enMayusculas(base_->columnasDeTabla("F0863IMPORTA")), kClave4);
    QCOMPARE(enMayusculas(base_->columnasDeTabla("TMP_F0863IMPORTA")), kClave4);
}

// Positions count from 0 and the four key columns take 0 to 3, so a table with n saved working
// columns has 4 + n - 1 as its last copied position. For "dividendos", 8 means five saved columns,
// at positions 4 to 8, with cNumero after them at 9.
void TestEsquema::formasDeDetalleAlineadas_data()
{
    QTest::addColumn<QString>("trabajo");
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<int>("ultima");       // last stored column the opening copies
    QTest::addColumn<int>("descripciones"); // trailing working columns that are never saved
    // Stored table, last copied position, as the opening copies them; sent = "H" + stored.
    QTest::newRow("dividendos") << "TMP_F0915DIVID" << "F0915DIVIDEND" << 8 << 0;
    QTest::newRow("extranjero") << "TMP_F0915EXTRA" << "F0915EXTRANJ" << 8 << 3;
    // The widest row: 19 gives sixteen saved columns, and the four descriptions after them make
    // twenty in the working table.
    QTest::newRow("fideicomiso antiguo") << "TMP_F0915FIDEI" << "F0915FIDEICOM" << 19 << 4;
    QTest::newRow("itf") << "TMP_F0941ITF" << "F0941ITF" << 6 << 0;
    QTest::newRow("ret antiguo") << "TMP_F0941RET" << "F0941RET" << 8 << 0;
    QTest::newRow("detrta") << "TMP_F0863DETRTA" << "F0863DETRTA" << 9 << 0;
    QTest::newRow("fext") << "TMP_F0863FEXT" << "F0863FEXT" << 6 << 0;
    QTest::newRow("normas") << "TMP_F0863NORMAS" << "F0863NORMAS" << 9 << 0;
    QTest::newRow("pagos") << "TMP_F0863PAGOS" << "F0863PAGOS" << 13 << 0;
    QTest::newRow("retcab") << "TMP_F0572RETCAB" << "F0572RETCAB" << 13 << 0;
    QTest::newRow("retdet") << "TMP_F0863RETDET" << "F0863RETDET" << 13 << 0;
    QTest::newRow("pagcta") << "TMP_F0863PAGCTA" << "F0863PAGCTA" << 16 << 0;
    QTest::newRow("condominos") << "TMP_F0863CONDOMI" << "F0863CONDOMI" << 5 << 0;
    QTest::newRow("fideicomiso") << "TMP_F0863FIDEI" << "F0863FIDEI" << 12 << 0;
    QTest::newRow("correlativos") << "TMP_F0572CORREL" << "F0572CORREL" << 5 << 0;
    QTest::newRow("difcas") << "TMP_F0572DIFCAS" << "F0572DIFCAS" << 7 << 0;
}

// stored = key + saved working columns + cNumero; sent = key + CORREL + the same + cNumero.
void TestEsquema::formasDeDetalleAlineadas()
{
    QFETCH(QString, trabajo);
    QFETCH(QString, guardada);
    QFETCH(int, ultima);
    QFETCH(int, descripciones);
    QStringList guardadas = enMayusculas(base_->columnasDeTabla(trabajo));
    // Descriptions can be cut off by count because they come last. For "extranjero", eight working
    // columns less three leave the five that are saved.
    guardadas = guardadas.mid(0, guardadas.size() - descripciones);
    // Ties the copy range in the data row to the real column count: 4 + 5 - 1 = 8 for
    // "extranjero". A column added to the working table fails here until the range is updated.
    QCOMPARE(4 + guardadas.size() - 1, ultima);
    QCOMPARE(enMayusculas(base_->columnasDeTabla(guardada)), kClave4 + guardadas + QStringList{"CNUMERO"});
    // CORREL sits at position 4, so each saved column is one place further on than in the stored
    // table, and a copy between the two forms must shift by one.
    QCOMPARE(enMayusculas(base_->columnasDeTabla("H" + guardada)),
             kClave4 + QStringList{"CORREL"} + guardadas + QStringList{"CNUMERO"});
    // Same declared type at every copied position.
    for (const QString &c : guardadas) {
        // SQLite converts values to the affinity of the receiving column, so text such as '0794'
        // copied into an INTEGER column would lose its zero without an error. The names were
        // matched above, so tipoDe finds the column in all three tables.
        QCOMPARE(tipoDe(*base_, guardada, c), tipoDe(*base_, trabajo, c));
        QCOMPARE(tipoDe(*base_, "H" + guardada, c), tipoDe(*base_, trabajo, c));
    }
}

// The programs' own list of detail tables names the columns and copy ranges of this schema.
void TestEsquema::listaDeTablasDelProgramaCoincide()
{
    // Links the program's constants to the real schema. The working table must match in full,
    // trailing descriptions included, while the stored and sent tables are compared only over
    // their copy ranges.
    for (const comun::FamiliaTabla &f : comun::kFamilias) {
        const QStringList trabajo = enMayusculas(comun::columnasDeFamilia(f));
        QCOMPARE(enMayusculas(base_->columnasDeTabla(f.trabajo)), trabajo);
        const QStringList guardada = enMayusculas(base_->columnasDeTabla(f.guardada));
        // A negative start means the family has no stored range to compare. Both ends of a range
        // are included, hence the + 1: 4 to 8 is five columns, matched with the first five of the
        // working table.
        if (f.primeraGuardada >= 0)
            QCOMPARE(guardada.mid(f.primeraGuardada, f.ultimaGuardada - f.primeraGuardada + 1),
                     trabajo.mid(0, f.ultimaGuardada - f.primeraGuardada + 1));
        // Families without a sent table skip this part. Those that name one must also give a start
        // position, checked before it is used to slice the list.
        if (f.enviada) {
            QVERIFY(f.primeraEnviada >= 0);
            QCOMPARE(enMayusculas(base_->columnasDeTabla(f.enviada))
                         .mid(f.primeraEnviada, f.ultimaEnviada - f.primeraEnviada + 1),
                     trabajo.mid(0, f.ultimaEnviada - f.primeraEnviada + 1));
        }
    }
}

// Tables outside the detail families, in the column order the programs and the outside
// writers of the sent rows rely on.
void TestEsquema::columnasEnSuOrden_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columnas");
    // Here DOC_ID_D comes before TIP_DOC_D, the reverse of kClave4, so these tables can't share
    // that constant or take inserts written in its order. The trailing blank separates this piece
    // from the one added after it.
    const QString clave = "DOC_ID_D TIP_DOC_D PERIODO FORMULARIO SEMANA ";
    const QString cabecera = "fec_pro bcolibrad nrocheque cheque efectivo rectifica estado ";
    QTest::newRow("CAB") << "CAB" << clave + cabecera + "cNumero";
    QTest::newRow("DET") << "DET" << clave + "CASILLA I_VALOR idcasilla estado cNumero";
    QTest::newRow("HCAB") << "HCAB" << clave + "CORREL " + cabecera + "NORDEN FEC_ENV CONTROL cNumero";
    QTest::newRow("HDET") << "HDET" << clave + "CORREL CASILLA I_VALOR idcasilla estado cNumero";
    // This table has the document type first and no period or form, which is why
    // clavesDeDeclaracionConTipos treats it apart.
    QTest::newRow("CONT") << "CONT"
                          << "TIP_DOC_D DOC_ID_D USUARIO Tipo_Ingreso Apellido_p Apellido_m Nombre_1 nombre_2 NOMBRE";
    QTest::newRow("PARAM") << "PARAM" << "NUMERO ARGUMENTO FUNCION";
    QTest::newRow("SPOOL") << "SPOOL" << "CodRep Secuencia Archivo Fecha Usuario tip_doc_d Doc_id_d";
    QTest::newRow("envio_t") << "envio_t" << "formulario tabla_o";
}

void TestEsquema::columnasEnSuOrden()
{
    QFETCH(QString, tabla);
    QFETCH(QString, columnas);
    // split keeps empty parts, so a doubled or trailing blank in the expected text becomes an
    // extra nameless column and fails the comparison.
    QCOMPARE(enMayusculas(base_->columnasDeTabla(tabla)), enMayusculas(columnas.split(' ')));
}

// Codes keep their leading zeros (text) while document types and weeks are numbers.
void TestEsquema::clavesDeDeclaracionConTipos()
{
    QStringList tablas;
    for (const QVariantList &f : base_->filas("SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE "
                                              "'F0%' OR name LIKE 'HF0%' OR name IN ('CAB','DET','HCAB','HDET','CONT'))"))
        tablas << f.at(0).toString();
    // Seventeen stored detail tables, sixteen sent ones (F0863IMPORTA has none) and the five named
    // in the query make 38. Working tables start with TMP_ and match neither pattern. A new detail
    // family changes this number, and the fixed count also keeps the loop below from passing on an
    // empty list.
    QCOMPARE(tablas.size(), 38);
    for (const QString &t : tablas) {
        QCOMPARE(tipoDe(*base_, t, "TIP_DOC_D"), QStringLiteral("INTEGER"));
        QCOMPARE(tipoDe(*base_, t, "DOC_ID_D"), QStringLiteral("TEXT"));
        if (t != "CONT") {
            QCOMPARE(tipoDe(*base_, t, "PERIODO"), QStringLiteral("TEXT"));
            QCOMPARE(tipoDe(*base_, t, "FORMULARIO"), QStringLiteral("TEXT"));
        }
        // The sent tables, HCAB and HDET among them, are the ones whose names begin with H, and
        // they carry the extra CORREL.
        if (t.startsWith('H'))
            QCOMPARE(tipoDe(*base_, t, "CORREL"), QStringLiteral("TEXT"));
    }
    // Both codes begin with a zero, so the joined text below shows whether either lost it: '0794'
    // and '08012345678' must give '079408012345678'. The read has no WHERE, so it counts on CAB
    // holding no other row.
    base_->ejecutar("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA) VALUES (?, ?, ?, ?, ?)",
                    {6, "08012345678", "2008", "0794", 0});
    QCOMPARE(base_->escalar("SELECT FORMULARIO || DOC_ID_D FROM CAB").toString(), QStringLiteral("079408012345678"));
}

void TestEsquema::clavesRechazanDuplicados_data()
{
    QTest::addColumn<QString>("primera");
    QTest::addColumn<QString>("segunda");
    // Expected result of the second insert: 3022 for a repeated key, 3058 for a key column left
    // empty, 0 when the row must be accepted.
    QTest::addColumn<int>("numero");
    // Values in kClave4 order. The inserts into DET and HCAB name their columns because those
    // tables are laid out differently, while F0915DIVIDEND can take them by position.
    const QString k = "6, '20100047218', '2008', '0794'";
    // Only the amount differs, so a box has a single row per declaration and week whatever its
    // value.
    QTest::newRow("DET misma casilla")
        << "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES (" + k +
               ", 0, '107', '1')"
        << "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES (" + k +
               ", 0, '107', '2')"
        << 3022;
    QTest::newRow("HCAB mismo envio")
        << "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL) VALUES (" + k + ", 0, '1')"
        << "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL) VALUES (" + k + ", 0, '1')"
        << 3022;
    // The payer codes differ only in the case of the letter C, and the key must treat them as the
    // same.
    QTest::newRow("cabecera de pagador sin distinguir mayusculas")
        << "INSERT INTO TMP_F0572RETCAB VALUES ('107', 80, 'C0000001', '01/01/1899', 'X', '', '', '', '10.00', '0')"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('107', 80, 'c0000001', '01/01/1899', 'Y', '', '', '', '5.00', '1')"
        << 3022;
    // The counterpart of the row above: the date belongs to the key, so two dates for the same
    // document are both accepted.
    QTest::newRow("donaciones de fechas distintas")
        << "INSERT INTO TMP_F0572RETCAB VALUES ('519', 6, '20100047218', '01/03/2008', 'X', '', '', '', '1.00', '0')"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('519', 6, '20100047218', '02/03/2008', 'X', '', '', '', '1.00', '0')"
        << 0;
    QTest::newRow("monto mensual del mismo mes")
        << "INSERT INTO TMP_F0863DETRTA VALUES ('129', 6, '20100047218', '200803', '10.00', '1')"
        << "INSERT INTO TMP_F0863DETRTA VALUES ('129', 6, '20100047218', '200803', '12.00', '1')" << 3022;
    // The box differs and the row is still refused, so CASILLA is not part of this key: one
    // payment can't be entered under two boxes.
    QTest::newRow("pago a cuenta en otra casilla")
        << "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord) VALUES ('127', '200801', '0116', '5')"
        << "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord) VALUES ('128', '200801', '0116', '5')"
        << 3022;
    QTest::newRow("dividendo guardado")
        << "INSERT INTO F0915DIVIDEND VALUES (" + k + ", '20100047218', '15/04/2008', 'A', '100', '4', 'x')"
        << "INSERT INTO F0915DIVIDEND VALUES (" + k + ", '20100047218', '15/04/2008', 'B', '200', '8', 'y')"
        << 3022;
    // The company names differ only in the blanks around them, so uniqueness has to be judged on
    // the trimmed text.
    QTest::newRow("fideicomiso antiguo, empresa con blancos")
        << "INSERT INTO TMP_F0915FIDEI (tip_doc_fde, num_doc_fde, tip_empre_fdu, des_empre_fdu, tip_doc_ben, "
           "num_doc_ben, tip_patri_fdei) VALUES (1, '08012345', '01', 'FIDUPERU', 1, '09876543', '02')"
        << "INSERT INTO TMP_F0915FIDEI (tip_doc_fde, num_doc_fde, tip_empre_fdu, des_empre_fdu, tip_doc_ben, "
           "num_doc_ben, tip_patri_fdei) VALUES (1, '08012345', '01', ' FIDUPERU ', 1, '09876543', '02')"
        << 3022;
    // The second insert leaves out the document number. It must fail as an empty key, with its own
    // number, and not as a duplicate.
    QTest::newRow("clave vacia")
        << "INSERT INTO TMP_F0863CONDOMI VALUES (1, '08012345')"
        << "INSERT INTO TMP_F0863CONDOMI (tip_doc_con) VALUES (1)" << 3058;
    // PARAM accepts two rows with the same NUMERO and ARGUMENTO, so a reader can't count on a
    // single match.
    QTest::newRow("parametro repetido se admite")
        << "INSERT INTO PARAM VALUES ('999', '1', 'A')" << "INSERT INTO PARAM VALUES ('999', '1', 'B')" << 0;
}

void TestEsquema::clavesRechazanDuplicados()
{
    QFETCH(QString, primera);
    QFETCH(QString, segunda);
    QFETCH(int, numero);
    // The first insert has to succeed, otherwise the second would have nothing to collide with and
    // its result would prove nothing.
    QCOMPARE(numeroDeError(*base_, primera), 0);
    QCOMPARE(numeroDeError(*base_, segunda), numero);
}

void TestEsquema::listasSembradas_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("codigo");
    // Positions count from 1, as SQL substr does. The length is taken from the expected text, so
    // "RUC" at 32 covers positions 32 to 34.
    QTest::addColumn<int>("inicio");
    QTest::addColumn<QString>("texto");
    QTest::newRow("RUC abreviatura") << "044" << "6" << 32 << "RUC";
    QTest::newRow("RUC longitud") << "044" << "6" << 46 << "11";
    // The blank is part of the expected text: positions 128 and 130 hold two separate values and
    // 129 must be empty between them.
    QTest::newRow("RUC solo digitos, longitud exacta") << "044" << "6" << 128 << "5 1";
    QTest::newRow("DNI longitud") << "044" << "1" << 46 << "08";
    QTest::newRow("DNI declarante") << "044" << "1" << 96 << "1";
    QTest::newRow("UIT 2007") << "404" << "20070101" << 1 << "3450";
    QTest::newRow("UIT 2008") << "404" << "20080101" << 1 << "3500";
    // In this list the value starts at position 2, not 1 as in the UIT rows.
    QTest::newRow("tasa de dividendos") << "916" << "20030101" << 2 << "0.041";
    QTest::newRow("version") << "856" << "0794" << 1 << "1.0 10/01/2009";
    // Same entry as the row above: the version text fills positions 1 to 14 and the box number
    // starts at 20, so lengthening the first must not push the second.
    QTest::newRow("casilla de la fecha de version") << "856" << "0794" << 20 << "722";
    // substr counts characters in text values, not bytes, so the accented letter takes one
    // position and the size of the QString is the right length.
    QTest::newRow("Peru") << "976" << "9589" << 1 << "PERÚ";
    QTest::newRow("nota de credito ofrecida") << "233" << "07" << 68 << "1";
    QTest::newRow("banco") << "004" << "02" << 1 << "BANCO DE CRÉDITO DEL PERÚ";
}

// Each entry holds the expected text at its position (as the readers slice FUNCION).
void TestEsquema::listasSembradas()
{
    QFETCH(QString, lista);
    QFETCH(QString, codigo);
    QFETCH(int, inicio);
    QFETCH(QString, texto);
    const QVariant v = base_->escalar("SELECT substr(FUNCION, ?, ?) FROM PARAM WHERE NUMERO = ? AND ARGUMENTO = ?",
                                      {inicio, texto.size(), lista, codigo});
    QCOMPARE(v.toString(), texto);
}

void TestEsquema::tablasDeRecuperacionListadas()
{
    // Every list the programs read has entries.
    for (const char *n : {"044", "404", "916", "979", "004", "976", "913", "919", "926", "927", "678", "679", "833",
                          "233", "856"})
        QVERIFY2(base_->escalar("SELECT count(*) FROM PARAM WHERE NUMERO = ?", {QString(n)}).toInt() > 0, n);
    QVERIFY(!base_->escalar("SELECT DescError FROM ERROR WHERE CodError = '0001'").toString().isEmpty());
    QVERIFY(!base_->escalar("SELECT DescError FROM ERROR WHERE CodError = '0009'").toString().isEmpty());
    // The recovery copies, for form 0794, header, box rows and every detail table with a sent twin.
    QStringList listadas;
    // upper() makes the exclusion work however the name is written in the table. CONTROL is
    // dropped before the names are counted and checked for an H twin.
    for (const QVariantList &f : base_->filas(
             "SELECT tabla_o FROM envio_t WHERE formulario = '0794' AND upper(tabla_o) <> 'CONTROL'"))
        listadas << f.at(0).toString().toUpper();
    // CAB and DET plus the sixteen detail tables that have a sent form. Giving another table a
    // sent form means adding it to envio_t and raising this number.
    QCOMPARE(listadas.size(), 18);
    for (const QString &t : listadas) {
        QVERIFY2(base_->existeTabla(t), qPrintable(t));
        QVERIFY2(base_->existeTabla("H" + t), qPrintable(t));
    }
}

// Every box checked against its detail rows names a stored table of the program's list
// and an amount column that table has.
void TestEsquema::casillasConDetalleEnSusTablas()
{
    for (const comun::CasillaConDetalle &c : comun::kCasillasConDetalle) {
        // Starts as Ninguna, so the check below can pass only if the lookup sets the form.
        comun::FormaTabla forma = comun::FormaTabla::Ninguna;
        const comun::FamiliaTabla *f = comun::familiaDeTabla(QLatin1String(c.tabla), &forma);
        // The name must be that of the stored form; a working or sent table of the same family is
        // refused. The pointer is tested first, so an unknown name fails here with the table as
        // the message.
        QVERIFY2(f && forma == comun::FormaTabla::Guardada, c.tabla);
        QVERIFY2(enMayusculas(base_->columnasDeTabla(QLatin1String(c.tabla))).contains(QString::fromLatin1(c.columna).toUpper()),
                 c.columna);
        // toInt gives 0 for text that is not a number, so a mistyped box is looked up as 0 in the
        // form's catalogue.
        QVERIFY2(formulario::BuscaCasilla(QString::fromLatin1(c.casilla).toInt()), c.casilla);
    }
}

// Runs the tests under a QCoreApplication, with no display needed. The .moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEsquema)
#include "test_esquema.moc"
