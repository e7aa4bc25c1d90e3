// The assistants' list and detail logic without windows: totals and their hand-back into the
// boxes, deletes, the checks in their order with their messages, duplicates and edits found
// by the stored key, and the payment computations.
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/logica/asistentes/detalle.h"
#include "formulario/logica/asistentes/filas_lista.h"
#include "formulario/logica/asistentes/lista.h"
#include "formulario/logica/asistentes/pagos.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace formulario::asistentes;

namespace {

// "campo=valor;campo=valor" as the inputs of a detail window.
Registro entradas(const QString &texto)
{
    // Splits the text at semicolons and each piece at its first '=', so "mto_retenido=1,234.5"
    // gives the field mto_retenido with the text "1,234.5" and a value may itself hold '='.
    // "cod_pais=" gives a field that is present but empty. A field named twice ends up with its
    // last value; the date cases of comprobaciones_data rely on that.
    Registro r;
    for (const QString &par : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        r.insert(par.left(igual), par.mid(igual + 1));
    }
    return r;
}

// "casilla=texto;..." as boxes of the declaration.
QString casillas(const formulario::ModeloDeclaracion &m, const QList<int> &numeros)
{
    // The boxes come out in the order asked for, not sorted, because totalesYEntrega compares the
    // joined text as a whole: {100, 122} reads "100=previo;122=31".
    QStringList r;
    for (int n : numeros)
        r << QStringLiteral("%1=%2").arg(n).arg(m.texto(n));
    return r.join(QLatin1Char(';'));
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
// with init() before and cleanup() after each run. No test may count on rows left by another: many
// expected results list a whole table, so the TMP_ tables have to be empty when a run starts.
class TestAsistentesLogica : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void totalesYEntrega_data();
    void totalesYEntrega();
    void totalDemasiadoGrande_data();
    void totalDemasiadoGrande();
    void celdas_data();
    void celdas();
    void filasLeidasComoLasDaElMotor();
    void nombreConBlancosDeSusPartes_data();
    void nombreConBlancosDeSusPartes();
    void eliminaConLaClaveGuardada();
    void comprobaciones_data();
    void comprobaciones();
    void grabado_data();
    void grabado();
    void modificaPorLaClaveGuardada();
    void filaDesaparecidaEsError3020();
    void calculosDePagos_data();
    void calculosDePagos();

private:
    // Rows come back as one text each, with columns joined by '|'. A NULL reads "NULL" and an
    // empty text reads as nothing, so the expected lists in grabado_data can tell the two apart.
    QStringList filas(const QString &sql) const;
    // Declared before base_ and therefore destroyed after it: the database is closed before its
    // directory is removed. Keep this order.
    QTemporaryDir dir_;
    std::unique_ptr<plataforma::BaseDatos> base_;
};

void TestAsistentesLogica::init()
{
    // Messages go to the test record instead of the user, and the record is emptied so that
    // comprobaciones can demand that nothing was shown during its own run.
    plataforma::Mensajes::modoPrueba();
    plataforma::Mensajes::limpiar();
    base_ = prueba::abrirBase(dir_, {}, true);
    // Today is pinned to 15/03/2009. The date cases depend on it: 16/03/2009 has to count as later
    // than today whatever day the tests run.
    FijaReloj([] { return QDate(2009, 3, 15); });
}

void TestAsistentesLogica::cleanup()
{
    // The old database goes away here and not in the next init(): the assignment there would open
    // the new one in the same directory before destroying the old.
    base_.reset();
    // Replaces the lambda of init(), so the pinned date does not outlive the run that set it.
    FijaReloj({});
}

QStringList TestAsistentesLogica::filas(const QString &sql) const
{
    return prueba::filasTexto(*base_, sql);
}

void TestAsistentesLogica::totalesYEntrega_data()
{
    // The labels and the boxes are separate expectations because they can differ for the same
    // rows: a total shown as "0" may leave its box empty, and box 133 wraps its figure in
    // parentheses.
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("cuenta");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("total2");
    QTest::addColumn<QString>("escritos");   // boxes 100 and the box served after Salir

    // The amounts are added first and rounded afterwards: 10.40 + 20.30 = 30.70 gives 31, while
    // rounding them one by one would give 30. Box 100 keeps its earlier text because this window
    // does not deliver to it.
    QTest::newRow("122 dos paises") << "frmFext" << "122"
                                    << "INSERT INTO TMP_F0863FEXT VALUES ('122','9105','10.40'),('122','9023','20.30')"
                                    << "Cantidad de registros: 2" << "31" << "" << "100=previo;122=31";
    // With no rows the labels are empty and the box is cleared, not left with the text it had
    // before.
    QTest::newRow("122 vacia") << "frmFext" << "122" << "" << "" << "" << "" << "100=previo;122=";
    // The 999 of box 132 sits in the same table and must not be counted: 150.75 + 49.30 = 200.05
    // gives 200.
    QTest::newRow("124 solo su casilla")
        << "frmNorma" << "124"
        << "INSERT INTO TMP_F0863NORMAS VALUES ('124',1,'A','0','0','150.75'),('124',2,'B','0','0','49.30'),"
           "('132',1,'A','0','0','999')"
        << "Cantidad de registros: 2" << "200" << "" << "100=previo;124=200";
    // 0.40 rounds to 0. The label shows that "0", but the box is handed an empty text.
    QTest::newRow("total que redondea a 0")
        << "frmNorma" << "539" << "INSERT INTO TMP_F0863NORMAS VALUES ('539',1,'A','0','0','0.40')"
        << "Cantidad de registros: 1" << "0" << "" << "100=previo;539=";
    QTest::newRow("128 medios") << "frmPagos" << "128"
                                << "INSERT INTO TMP_F0863PAGOS VALUES ('128','200803','1052','1','01/03/2008','100.50','',"
                                   "'100.50','','0'),('128','200804','1052','2','01/04/2008','200.25','','200.25','','0')"
                                << "Cantidad de registros: 2" << "301" << "" << "100=previo;128=301";
    // Box 133 has two totals. The payments 1000.00 + 234.60 = 1234.60 go to box 133 as "(1,235)",
    // and the incomes 8333.33 + 1955.07 = 10288.40 go to box 100 as "10,288". The 5000 belongs to
    // box 128 and stays out of both.
    QTest::newRow("133 con casilla 100")
        << "frmPagos" << "133"
        << "INSERT INTO TMP_F0863PAGOS VALUES ('133','200803','1052','1','01/03/2008','1000.00','','1000.00','8333.33','0'),"
           "('133','200804','1052','2','01/04/2008','234.60','','234.60','1955.07','1'),"
           "('128','200804','1052','2','01/04/2008','5000','','5000','','0')"
        << "Cantidad de registros: 2" << "1,235" << "10,288" << "100=10,288;133=(1,235)";
    // Unlike the 0.40 of box 539, a zero total here is written out, as "0" and "(0)", because the
    // list has a row. Compare the next case, where it has none.
    QTest::newRow("133 total cero con filas")
        << "frmPagos" << "133"
        << "INSERT INTO TMP_F0863PAGOS VALUES ('133','200803','1083','1','01/03/2008','0.00','','0.00','0.00','0')"
        << "Cantidad de registros: 1" << "0" << "0" << "100=0;133=(0)";
    // Without rows both boxes are cleared, although the second label still reads "0"; the texts of
    // the labels alone do not decide what is delivered.
    QTest::newRow("133 vacia") << "frmPagos" << "133" << "" << "" << "" << "0" << "100=;133=";
    // The sum is taken over the payment without interest: 1200.75 + 300.00 = 1500.75 gives 1,501.
    // Adding the last amounts, 1210.85 and 305.00, would give 1,516. The row of box 128 is neither
    // counted nor added.
    QTest::newRow("127 cuenta solo lo que lista")
        << "frmPagCta" << "127"
        << "INSERT INTO TMP_F0863PAGCTA VALUES ('127','200803','0616','1','01/03/2008','1000.25','','','200.50',"
           "'1200.75','10.10','1210.85','0'),('127','200804','1662','2','01/04/2008','','','','300.00','300.00','5.00',"
           "'305.00','0'),('128','200805','1662','3','01/05/2008','','','','7000','7000','','7000','1')"
        << "Cantidad de registros: 2" << "1,501" << "" << "100=previo;127=1,501";
}

void TestAsistentesLogica::totalesYEntrega()
{
    QFETCH(QString, ventana);
    QFETCH(QString, casilla);
    QFETCH(QString, sql);
    QFETCH(QString, cuenta);
    QFETCH(QString, total);
    QFETCH(QString, total2);
    QFETCH(QString, escritos);
    if (!sql.isEmpty())
        base_->ejecutar(sql);
    // Built after the insert, so the labels have to be right from the rows found at that point,
    // with no refresh asked for.
    ListaAsistente lista(*base_, *DescribeLista(ventana, casilla), casilla);
    QCOMPARE(lista.textoCuenta(), cuenta);
    QCOMPARE(lista.textoTotal(), total);
    // Only box 133 of frmPagos has a second total; any other list must answer with an empty text.
    QCOMPARE(lista.textoTotal2(), ventana == QLatin1String("frmPagos") && casilla == QLatin1String("133") ? total2 : QString());

    formulario::ModeloDeclaracion modelo;
    // Both boxes start with a known text, which tells a box that was cleared from one that was
    // never touched.
    modelo.escribir(100, QStringLiteral("previo"));
    modelo.escribir(casilla.toInt(), QStringLiteral("previo"));
    QVERIFY(lista.entrega(modelo));
    QCOMPARE(casillas(modelo, {100, casilla.toInt()}), escritos);
}

void TestAsistentesLogica::totalDemasiadoGrande_data()
{
    // The largest amount of twelve digits takes 15 characters with its commas and is accepted; one
    // unit more adds a digit and a comma, and is refused.
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<bool>("aceptado");
    QTest::newRow("15 caracteres") << "999,999,999,999" << true;
    QTest::newRow("16 caracteres") << "1,000,000,000,000" << false;
}

void TestAsistentesLogica::totalDemasiadoGrande()
{
    QFETCH(QString, etiqueta);
    QFETCH(bool, aceptado);
    // The static entregas() takes the label texts directly, so the size limit is tested without
    // storing rows that add up to such an amount. It gives the texts keyed by box number, or no
    // value when the total is refused.
    const auto textos = ListaAsistente::entregas(*DescribeLista(QStringLiteral("frmFext"), QStringLiteral("122")), 122,
                                                 etiqueta, {});
    QCOMPARE(textos.has_value(), aceptado);
    // A refused total leaves the optional empty, so its content may be read only in the accepted
    // case.
    if (aceptado)
        QCOMPARE(textos->value(122), etiqueta);
}

void TestAsistentesLogica::celdas_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("celdas");
    // The country is stored as a code and shown by its name, and the amount gets thousands
    // separators and two decimals: 1234.5 becomes "1,234.50".
    QTest::newRow("pais por su nombre") << "frmFext" << "122"
                                        << "INSERT INTO TMP_F0863FEXT VALUES ('122','9105','1234.5')"
                                        << QStringList{"BRASIL", "1,234.50"};
    // A code without a name is shown as it is stored, so the row stays visible and can be
    // recognised and deleted.
    QTest::newRow("codigo fuera de la lista") << "frmFext" << "122"
                                              << "INSERT INTO TMP_F0863FEXT VALUES ('122','0001','7')"
                                              << QStringList{"0001", "7.00"};
    // The type 2 is shown by its name, while year and article keep their stored "0" instead of
    // turning blank.
    QTest::newRow("norma") << "frmNorma" << "132" << "INSERT INTO TMP_F0863NORMAS VALUES ('132',2,'054-99-EF','0','0','5')"
                           << QStringList{"DECRETO LEGISLATIVO", "054-99-EF", "0", "0", "5.00"};
    // The stored period 200803 is shown as "03/2008". The empty income stays an empty cell and
    // does not become "0.00". The box number and the closing import mark are stored but have no
    // column in the list.
    QTest::newRow("periodo mes y anio")
        << "frmPagos" << "529"
        << "INSERT INTO TMP_F0863PAGOS VALUES ('529','200803','0196','15','02/03/2008','12','0.5','12.5','','0')"
        << QStringList{"03/2008", "0196", "15", "02/03/2008", "12.00", "0.50", "12.50", ""};
}

void TestAsistentesLogica::celdas()
{
    QFETCH(QString, ventana);
    QFETCH(QString, casilla);
    QFETCH(QString, sql);
    QFETCH(QStringList, celdas);
    base_->ejecutar(sql);
    ListaAsistente lista(*base_, *DescribeLista(ventana, casilla), casilla);
    const QList<Registro> filas = lista.filas();
    // QCOMPARE leaves the function when it fails, so first() below is never reached with an empty
    // list.
    QCOMPARE(filas.size(), 1);
    QStringList vistas;
    // The index runs over the columns of the list's description, not over those of the table;
    // textoCelda() expects the former.
    for (int i = 0; i < lista.descripcion().columnas.size(); ++i)
        vistas << lista.textoCelda(filas.first(), i);
    QCOMPARE(vistas, celdas);
}

// Texts (accented, empty, blank), whole and real numbers and NULLs read into a list, with a
// field computed under a fixed name and one under a name made anew for every row, and a
// stored field replaced on some rows: every row gives back what the engine gave, and each value as text.
void TestAsistentesLogica::filasLeidasComoLasDaElMotor()
{
    // Forty rows in which N equals the position. Monto is NULL where N divides by 3 and N + 0.25
    // elsewhere (row 1 has 1.25, row 3 NULL), so one column mixes NULLs and numbers from row to
    // row.
    QStringList selects;
    for (int i = 0; i < 40; ++i)
        selects << QStringLiteral("SELECT %1 AS N, 'Peña %1' AS Nombre, '' AS Vacio, '  ' AS Blanco, %2 AS Monto, "
                                  "NULL AS Nada, 'ñ' || %1 AS Ultimo")
                       .arg(i)
                       .arg(i % 3 == 0 ? QStringLiteral("NULL") : QString::number(i + 0.25));
    const QString sql = selects.join(QStringLiteral(" UNION ALL "));
    // Runs for a row while it is being read. Fields are asked for in lower case though the query
    // names them "Nombre" and "Ultimo", so lookup must ignore case. doble_nombre has to be
    // computed before nombre is replaced: in row 1 it is "Peña 1Peña 1" while nombre ends as the
    // number 1.
    const auto completa = [](FilaLeida &fila) {
        const int n = fila.texto(QStringLiteral("N")).toInt();
        fila.inserta(QStringLiteral("doble_nombre"), fila.texto(QStringLiteral("nombre")).repeated(2));
        // Both names are put together at run time, so their text sits in a new buffer for each
        // row. The field must be recognised by its characters; comparing addresses would miss it
        // or add it again.
        fila.inserta(QStringLiteral("n_") + QStringLiteral("texto"), fila.texto(QStringLiteral("ult") + QStringLiteral("imo")));
        // Rows 1, 5, 9 and so on get a number in place of the name, rows 2, 6, 10 a NULL, and the
        // others keep what was read. A replacement must therefore stay within its own row.
        if (n % 4 == 1)
            fila.inserta(QStringLiteral("nombre"), n);
        else if (n % 4 == 2)
            fila.inserta(QStringLiteral("nombre"), QVariant());
    };
    plataforma::Consulta q = base_->consulta(sql);
    const FilasLista leidas = FilasLista::lee(q, completa);
    QCOMPARE(leidas.size(), 40);

    // The same statement is run again and read value by value straight from the engine, as the
    // reference for the rows that FilasLista kept.
    plataforma::Consulta motor = base_->consulta(sql);
    // f serves as N here, since the rows arrive in the order in which they were joined. The steps
    // below repeat those of completa without using FilaLeida, so a fault there cannot hide in both
    // sides.
    for (int f = 0; motor.siguiente(); ++f) {
        Registro esperado;
        for (int c = 0; c < motor.columnas(); ++c)
            esperado.insert(motor.nombreColumna(c).toLower(), motor.valor(c));
        // Taken from the engine's column 1 and not from esperado, and so not affected by the
        // replacement of nombre below.
        esperado.insert(QStringLiteral("doble_nombre"), motor.texto(1).repeated(2));
        esperado.insert(QStringLiteral("n_texto"), motor.texto(6));
        if (f % 4 == 1)
            esperado.insert(QStringLiteral("nombre"), f);
        else if (f % 4 == 2)
            esperado.insert(QStringLiteral("nombre"), QVariant());
        QCOMPARE(leidas.at(f), esperado);
        // The text access by position must agree with the whole record, with a NULL read as an
        // empty text.
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            QCOMPARE(leidas.texto(f, leidas.indice(it.key())), it->isNull() ? QString() : it->toString());
    }
    // Positions outside the data are answered, not treated as errors: column -1 gives an empty
    // text, and row 40, one past the last of 40, an invalid value.
    QCOMPARE(leidas.texto(0, -1), QString());
    QVERIFY(!leidas.valor(40, 0).isValid());
}

void TestAsistentesLogica::nombreConBlancosDeSusPartes_data()
{
    // The parts are SQL literals with their own quotes, because they are placed into the statement
    // as they stand; this lets a case give a NULL, an empty text or a number.
    QTest::addColumn<QStringList>("partes");   // company name, surnames, given names as the engine holds them
    QTest::addColumn<QString>("nombre");
    // The name is the company name, then the first surname, a blank, the second surname, a blank
    // and the given names. The blanks are added even when the parts are missing, hence the two at
    // the end here.
    QTest::newRow("razón social") << QStringList{"'EMPRESA Ñ SAC'", "NULL", "NULL", "NULL"} << "EMPRESA Ñ SAC  ";
    QTest::newRow("persona") << QStringList{"''", "'PEÑA'", "'RÍOS'", "'ANA'"} << "PEÑA RÍOS ANA";
    // Numbers are joined as text: 12 and 3.5 give "12 RÍOS 3.5", with no padding or added
    // decimals.
    QTest::newRow("partes numéricas") << QStringList{"''", "12", "'RÍOS'", "3.5"} << "12 RÍOS 3.5";
    // With all parts NULL just the two joining blanks remain; the result is neither empty nor
    // NULL.
    QTest::newRow("sin partes") << QStringList{"NULL", "NULL", "NULL", "NULL"} << "  ";
}

// The name a payers' list shows, row after row, whatever the engine holds in its parts.
void TestAsistentesLogica::nombreConBlancosDeSusPartes()
{
    // The same parts are repeated over 300 numbered rows, so that a name built correctly in the
    // first row but wrongly in a later one is noticed.
    QFETCH(QStringList, partes);
    QFETCH(QString, nombre);
    plataforma::Consulta q = base_->consulta(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "SELECT i, %1 AS des_razon, %2 AS des_ape_pat, %3 AS des_ape_mat, %4 AS des_nombres FROM n")
            .arg(partes.at(0), partes.at(1), partes.at(2), partes.at(3)));
    // The name is added while the rows are read, through the same kind of callback as in
    // filasLeidasComoLasDaElMotor.
    const FilasLista leidas =
        FilasLista::lee(q, [](FilaLeida &fila) { InsertaNombreConBlancos(fila, QStringLiteral("describe")); });
    QCOMPARE(leidas.size(), 300);
    // The computed name is read both as text and through the full record. Column 0 is the counter
    // that starts at 1, so row f must hold f + 1; this shows that the added field shifts neither
    // rows nor columns.
    for (qsizetype f = 0; f < leidas.size(); ++f) {
        QCOMPARE(leidas.texto(f, leidas.indice(QStringLiteral("describe"))), nombre);
        QCOMPARE(leidas.at(f).value(QStringLiteral("describe")), QVariant(nombre));
        QCOMPARE(leidas.texto(f, 0), QString::number(f + 1));
    }
}

// Two rows of box 133 differ in their order number, and box 128 holds a twin of the first one. The
// delete has to hit exactly one of the three.
void TestAsistentesLogica::eliminaConLaClaveGuardada()
{
    // An order number with a quote (rows can come from the import) is matched as a value.
    base_->ejecutar(QStringLiteral(
        "INSERT INTO TMP_F0863PAGOS VALUES ('133','200803','1052','1'' OR ''1''=''1','01/03/2008','1','','1','8.33','1'),"
        "('133','200803','1052','2','01/03/2008','1','','1','8.33','0'),"
        "('128','200803','1052','1'' OR ''1''=''1','01/03/2008','1','','1','','0')"));
    ListaAsistente lista(*base_, *DescribeLista(QStringLiteral("frmPagos"), QStringLiteral("133")), QStringLiteral("133"));
    const QList<Registro> antes = lista.filas();
    QCOMPARE(antes.size(), 2);
    // The whole stored record is handed over and the count of deleted rows comes back. Were the
    // order number pasted into the statement, its quote would end the literal and the rest would
    // be read as a condition that matches more rows.
    QCOMPARE(lista.elimina(antes.first()), 1);
    // The twin in box 128 is still there, so the box number is part of the key.
    QCOMPARE(filas(QStringLiteral("SELECT CASILLA, num_ord FROM TMP_F0863PAGOS ORDER BY rowid")),
             (QStringList{"133|2", "128|1' OR '1'='1"}));
}

void TestAsistentesLogica::comprobaciones_data()
{
    // A case gives the inputs and the complete list of messages expected, in order. The checks
    // stop at the first field that fails, so the inputs of a case are good up to the field it is
    // about.
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<bool>("nuevo");
    QTest::addColumn<QString>("valores");
    QTest::addColumn<QStringList>("mensajes");   // "title: text"; empty: accepted
    QTest::addColumn<QString>("foco");
    QTest::addColumn<bool>("mueveFoco");

    // A good payment up to its date. Cases append what they test; a second fec_pago at the end
    // replaces this one, as entradas() keeps the last value.
    const QString pago = QStringLiteral("periodo=03/2008;num_for=1052;num_ord=15;fec_pago=02/03/2008;");
    // Has no num_for, because the rules for the amount depend on the form and each case using this
    // text adds its own.
    const QString cta = QStringLiteral("periodo=03/2008;num_ord=15;fec_pago=02/03/2008;");
    // In box 133 the messages about the date carry the window's title, where other messages carry
    // "Error".
    const QString titulo133 = QStringLiteral("Detalle de la Casilla 133 - Pagos Directos de Impto a la Rta de 1era. Categoría");

    QTest::newRow("122 sin pais") << "frmFext" << "122" << true << "cod_pais=;mto_retenido=5"
                                  << QStringList{"Error: Debe selecionar el país o territorio"} << "cod_pais" << true;
    // The country identifies the row and is not checked when editing, so an empty one passes.
    QTest::newRow("122 editando no mira el pais") << "frmFext" << "122" << false << "cod_pais=;mto_retenido=5"
                                                  << QStringList{} << "" << true;
    // "0.00" is treated like an amount that was not entered.
    QTest::newRow("122 monto cero") << "frmFext" << "122" << true << "cod_pais=9105;mto_retenido=0.00"
                                    << QStringList{"Error: Debe registrar el monto del impuesto"} << "mto_retenido" << true;
    // 12,345,678,901 has eleven whole digits without its commas, one above the limit of ten.
    QTest::newRow("122 once enteros") << "frmFext" << "122" << true << "cod_pais=9105;mto_retenido=12,345,678,901"
                                      << QStringList{"Validación: Registre como máximo 10 enteros y 2 decimales"}
                                      << "mto_retenido" << true;
    // The number is a single blank, which counts as empty.
    QTest::newRow("norma sin numero") << "frmNorma" << "124" << true << "tip_nor=1;num_nor= ;mto_retenido=5"
                                      << QStringList{"Error: Debe ingresar el número  de la norma"} << "num_nor" << true;
    QTest::newRow("norma monto vacio") << "frmNorma" << "124" << true << "tip_nor=1;num_nor=A;mto_retenido="
                                       << QStringList{"Error: Debe registrar el Monto "} << "mto_retenido" << true;
    // Zero has its own message, different from that of an empty amount in the case above. When
    // editing, the amount is enough: type and number are missing here without complaint.
    QTest::newRow("norma monto cero") << "frmNorma" << "540" << false << "mto_retenido=0"
                                      << QStringList{"Error: Monto  debe ser mayor a 0 "} << "mto_retenido" << true;
    QTest::newRow("periodo fuera del anio") << "frmPagos" << "128" << true << "periodo=13/2008;num_for=1052"
                                            << QStringList{"Error: ¡El Período tributario no es Válido! "} << "periodo"
                                            << true;
    // The mask with no month filled in is refused like a wrong month. The two payment windows
    // differ in the blank at the end of this message, and the comparison is exact.
    QTest::newRow("periodo sin mes") << "frmPagCta" << "127" << true << "periodo=__/2008"
                                     << QStringList{"Error: ¡El Período tributario no es Válido!"} << "periodo" << true;
    // Month 13 passes when editing, and so do the missing form and order number: the key fields
    // are checked for new payments alone.
    QTest::newRow("periodo no se mira editando") << "frmPagos" << "128" << false
                                                 << "periodo=13/2008;fec_pago=02/03/2008;mto_trib=5" << QStringList{}
                                                 << "" << true;
    QTest::newRow("sin formulario") << "frmPagos" << "128" << true << "periodo=03/2008;num_for="
                                    << QStringList{"Error: Debe seleccionar el número de formulario"} << "num_for" << true;
    QTest::newRow("orden vacio") << "frmPagos" << "128" << true << "periodo=03/2008;num_for=1052;num_ord="
                                 << QStringList{"Error: Debe registrar el número de orden del formulario"} << "num_ord"
                                 << true;
    QTest::newRow("orden cero") << "frmPagCta" << "127" << true << "periodo=03/2008;num_for=0116;num_ord=0"
                                << QStringList{"Error: El número de orden no puede ser cero"} << "num_ord" << true;
    // 2147483647 is the largest signed 32-bit number, accepted in the next case; this is one more.
    // The text must be compared without overflowing.
    QTest::newRow("orden 2147483648") << "frmPagos" << "128" << true
                                      << "periodo=03/2008;num_for=1052;num_ord=2147483648"
                                      << QStringList{"Error: El número de orden no puede superior a 2147483647"}
                                      << "num_ord" << true;
    QTest::newRow("orden 2147483647") << "frmPagos" << "128" << true
                                      << "periodo=03/2008;num_for=1052;num_ord=2147483647;fec_pago=02/03/2008;mto_trib=1"
                                      << QStringList{} << "" << true;
    QTest::newRow("orden de nueve cifras") << "frmPagos" << "128" << true
                                           << "periodo=03/2008;num_for=1052;num_ord=999999999;fec_pago=02/03/2008;"
                                              "mto_trib=1"
                                           << QStringList{} << "" << true;
    QTest::newRow("fecha sin llenar") << "frmPagos" << "133" << true << pago + "fec_pago=__/__/____"
                                      << QStringList{titulo133 + ": La fecha de pago no es válida"} << "fec_pago" << true;
    // The day before the earliest accepted date; 01/01/1900 itself is tried in the case "fecha de
    // hoy y 1900".
    QTest::newRow("fecha 1899") << "frmPagos" << "133" << true << pago + "fec_pago=31/12/1899"
                                << QStringList{titulo133 + ": La fecha de pago no es válida"} << "fec_pago" << true;
    // Fits the mask and the range but is no day of the calendar, so the date has to be really
    // parsed.
    QTest::newRow("fecha imposible") << "frmPagos" << "133" << true << pago + "fec_pago=31/02/2008"
                                     << QStringList{titulo133 + ": La fecha de pago no es válida"} << "fec_pago" << true;
    // One day after the date set in init(). It is a valid date, hence the different message.
    QTest::newRow("fecha de maniana") << "frmPagos" << "133" << true << pago + "fec_pago=16/03/2009"
                                      << QStringList{titulo133 + ": La fecha es mayor a la fecha del sistema"} << "fec_pago"
                                      << true;
    // Validated twice by comprobaciones(), which recognises it by this name; the second time its
    // date is 01/01/1900.
    QTest::newRow("fecha de hoy y 1900") << "frmPagCta" << "127" << true << cta + "num_for=1662;mto_sin_int=1"
                                         << QStringList{} << "" << true;
    // The field at fault is named, but mueveFoco is false for the amounts of this window, whereas
    // the amounts of frmPagCta below have it true.
    QTest::newRow("128 pago vacio") << "frmPagos" << "128" << true << pago + "mto_trib="
                                    << QStringList{"Error: Debe registrar el Pago sin intereses"} << "mto_trib" << false;
    QTest::newRow("128 pago cero") << "frmPagos" << "128" << true << pago + "mto_trib=0.00"
                                   << QStringList{"Error: El Pago sin intereses debe ser mayor a cero"} << "mto_trib"
                                   << false;
    // An empty income is accepted, as it matters for box 133 and not for 128.
    QTest::newRow("128 no mira el ingreso") << "frmPagos" << "128" << true << pago + "mto_trib=5;mto_gravado="
                                            << QStringList{} << "" << true;
    // With form 1683 the income is what must be entered: the empty payment is passed over and the
    // income is reported.
    QTest::newRow("133 1683 sin ingreso") << "frmPagos" << "133" << true
                                          << "periodo=03/2008;num_for=1683;num_ord=1;fec_pago=02/03/2008;mto_trib=;"
                                             "mto_gravado="
                                          << QStringList{"Error: Debe registrar los Ingresos gravados declarados"}
                                          << "mto_gravado" << false;
    // Form 1083 accepts a payment of zero, and its income is not held to ten whole digits and two
    // decimals: twelve and three pass here.
    QTest::newRow("133 1083 sin mirar digitos") << "frmPagos" << "133" << true
                                                << "periodo=03/2008;num_for=1083;num_ord=1;fec_pago=02/03/2008;"
                                                   "mto_trib=0.00;mto_gravado=123456789012.555"
                                                << QStringList{} << "" << true;
    // For form 0116 the payment must be entered but may be zero; the next two cases show the empty
    // one refused, and a zero refused for form 1662.
    QTest::newRow("0116 acepta pago cero") << "frmPagCta" << "127" << true << cta + "num_for=0116;mto_sin_int=0"
                                           << QStringList{} << "" << true;
    QTest::newRow("0116 no acepta pago vacio") << "frmPagCta" << "127" << true << cta + "num_for=0116;mto_sin_int="
                                               << QStringList{"Error: Debe registrar el Pago sin Intereses"}
                                               << "mto_sin_int" << true;
    QTest::newRow("1662 no acepta pago cero") << "frmPagCta" << "127" << true << cta + "num_for=1662;mto_sin_int=0.00"
                                              << QStringList{"Error: Debe registrar el Pago sin Intereses"}
                                              << "mto_sin_int" << true;
    // One rejection can carry more than one message: the general one about the digits comes first,
    // then the one that names the field.
    QTest::newRow("saldo con once enteros") << "frmPagCta" << "127" << true
                                            << cta + "num_for=0616;mto_sal=12345678901;mto_sin_int=1"
                                            << QStringList{"Validación: Registre como máximo 10 enteros y 2 decimales",
                                                           "Error: El Saldo a favor aplicado no es válido"}
                                            << "mto_sal" << true;
}

void TestAsistentesLogica::comprobaciones()
{
    QFETCH(QString, ventana);
    QFETCH(QString, casilla);
    QFETCH(bool, nuevo);
    QFETCH(QString, valores);
    QFETCH(QStringList, mensajes);
    QFETCH(QString, foco);
    QFETCH(bool, mueveFoco);
    DetalleAsistente detalle(*base_, *DescribeDetalle(ventana, casilla), casilla, nuevo ? Modo::Nuevo : Modo::Modifica);
    Registro e = entradas(valores);
    // Cases that are not about the date get the pinned today, so the date check cannot be what
    // stops them.
    if (!e.contains(QStringLiteral("fec_pago")))
        e.insert(QStringLiteral("fec_pago"), QStringLiteral("15/03/2009"));
    // currentDataTag() is a C string; the QByteArray makes this a comparison of contents, not of
    // pointers. If the row is renamed, this second check silently stops running.
    if (QTest::currentDataTag() == QByteArray("fecha de hoy y 1900")) {
        QVERIFY(!detalle.valida(e));
        e.insert(QStringLiteral("fec_pago"), QStringLiteral("01/01/1900"));
    }
    // An empty result means accepted. Otherwise it holds the messages, the field to go to and
    // whether the focus moves.
    const auto rechazo = detalle.valida(e);
    QStringList vistos;
    if (rechazo)
        for (const Aviso &a : rechazo->avisos)
            vistos << a.titulo + QStringLiteral(": ") + a.texto;
    QCOMPARE(vistos, mensajes);
    // For accepted inputs there is nothing to compare, so foco and mueveFoco in those rows are
    // mere fillers.
    if (rechazo) {
        QCOMPARE(rechazo->foco, foco);
        QCOMPARE(rechazo->mueveFoco, mueveFoco);
    }
    // The logic returns its messages for the window to show; it must not show them by itself.
    QVERIFY(plataforma::Mensajes::mostrados().isEmpty());
}

void TestAsistentesLogica::grabado_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("previas");
    QTest::addColumn<QString>("valores");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QStringList>("despues");

    // Plain int, because the column estado is declared as int and the fetched type has to match
    // it.
    const int grabado = ResultadoGrabado::Grabado;
    const int duplicado = ResultadoGrabado::Duplicado;
    // The amount is stored without separators and with two decimals: "1,234.5" becomes 1234.50.
    QTest::newRow("pais nuevo") << "frmFext" << "122" << "" << "cod_pais=9105;mto_retenido=1,234.5" << grabado
                                << "SELECT * FROM TMP_F0863FEXT" << QStringList{"122|9105|1234.50"};
    // A duplicate leaves the stored row as it was: the amount is still 1, not 5.
    QTest::newRow("pais repetido") << "frmFext" << "122" << "INSERT INTO TMP_F0863FEXT VALUES ('122','9105','1')"
                                   << "cod_pais=9105;mto_retenido=5" << duplicado << "SELECT * FROM TMP_F0863FEXT"
                                   << QStringList{"122|9105|1"};
    // Year and article are not among the inputs and are stored as 0.
    QTest::newRow("norma con anio y articulo cero")
        << "frmNorma" << "132" << "" << "tip_nor=2;num_nor=054-99-EF;mto_retenido=10.5" << grabado
        << "SELECT * FROM TMP_F0863NORMAS" << QStringList{"132|2|054-99-EF|0|0|10.50"};
    // The stored norm has year 1999 and article 3, which the new one lacks, and it is still a
    // duplicate: box, type and number decide.
    QTest::newRow("norma repetida en su casilla")
        << "frmNorma" << "124" << "INSERT INTO TMP_F0863NORMAS VALUES ('124',2,'X','1999','3','1')"
        << "tip_nor=2;num_nor=X;mto_retenido=5" << duplicado << "SELECT count(*) FROM TMP_F0863NORMAS"
        << QStringList{"1"};
    QTest::newRow("norma repetida en otra casilla")
        << "frmNorma" << "539" << "INSERT INTO TMP_F0863NORMAS VALUES ('124',2,'X','0','0','1')"
        << "tip_nor=2;num_nor=X;mto_retenido=5" << grabado << "SELECT CASILLA FROM TMP_F0863NORMAS ORDER BY rowid"
        << QStringList{"124", "539"};
    // The period 03/2008 is stored as 200803, the empty interest stays an empty text, and the
    // closing 0 marks a payment that was not imported.
    QTest::newRow("pago 133 con ingreso")
        << "frmPagos" << "133" << ""
        << "periodo=03/2008;num_for=1052;num_ord=123;fec_pago=02/03/2008;mto_trib=120.00;mto_int=;mto_tot_pag=120.00;"
           "mto_gravado=1,000.00"
        << grabado << "SELECT * FROM TMP_F0863PAGOS"
        << QStringList{"133|200803|1052|123|02/03/2008|120.00||120.00|1000.00|0"};
    // The inputs bring an income of 41.67, but outside box 133 it is not kept: the column is NULL,
    // not an empty text.
    QTest::newRow("pago 128 sin ingreso")
        << "frmPagos" << "128" << ""
        << "periodo=12/2008;num_for=1052;num_ord=1;fec_pago=02/12/2008;mto_trib=5;mto_int=1;mto_tot_pag=6;"
           "mto_gravado=41.67"
        << grabado << "SELECT * FROM TMP_F0863PAGOS" << QStringList{"128|200812|1052|1|02/12/2008|5.00|1.00|6.00|NULL|0"};
    // An imported payment counts as a duplicate too.
    QTest::newRow("pago repetido")
        << "frmPagos" << "128" << "INSERT INTO TMP_F0863PAGOS VALUES ('128','200803','1052','1','','1','','1','','1')"
        << "periodo=03/2008;num_for=1052;num_ord=1;mto_trib=5" << duplicado << "SELECT count(*) FROM TMP_F0863PAGOS"
        << QStringList{"1"};
    // Same period and order number, but another form, so it is stored as a second payment.
    QTest::newRow("otro formulario es otro pago")
        << "frmPagos" << "128" << "INSERT INTO TMP_F0863PAGOS VALUES ('128','200803','1052','1','','1','','1','','1')"
        << "periodo=03/2008;num_for=1073;num_ord=1;mto_trib=5" << grabado << "SELECT count(*) FROM TMP_F0863PAGOS"
        << QStringList{"2"};
    // Here the box is left out of the comparison: the stored payment belongs to box 128 and still
    // blocks the same one in 127, unlike the norms above.
    QTest::newRow("pago a cuenta repetido en toda la tabla")
        << "frmPagCta" << "127"
        << "INSERT INTO TMP_F0863PAGCTA VALUES ('128','200803','0116','7','','','','','1','1','','1','1')"
        << "periodo=03/2008;num_for=0116;num_ord=7;mto_sin_int=5" << duplicado << "SELECT count(*) FROM TMP_F0863PAGCTA"
        << QStringList{"1"};
    // The amounts left empty are stored as empty texts, neither NULL nor 0.00.
    QTest::newRow("pago a cuenta vacios en blanco")
        << "frmPagCta" << "127" << ""
        << "periodo=01/2008;num_for=1662;num_ord=7;fec_pago=05/01/2008;mto_sal=;mto_com=;mto_otr=;mto_sin_int=300;"
           "mto_trib=300.00;mto_int=;mto_tot_pag=300.00"
        << grabado << "SELECT * FROM TMP_F0863PAGCTA"
        << QStringList{"127|200801|1662|7|05/01/2008||||300.00|300.00||300.00|0"};
}

void TestAsistentesLogica::grabado()
{
    QFETCH(QString, ventana);
    QFETCH(QString, casilla);
    QFETCH(QString, previas);
    QFETCH(QString, valores);
    QFETCH(int, estado);
    QFETCH(QString, consulta);
    QFETCH(QStringList, despues);
    if (!previas.isEmpty())
        base_->ejecutar(previas);
    DetalleAsistente detalle(*base_, *DescribeDetalle(ventana, casilla), casilla, Modo::Nuevo);
    // graba() is called without valida() before it, which is why cases may leave out fields such
    // as the date. It does look for duplicates by itself.
    const ResultadoGrabado r = detalle.graba(entradas(valores));
    QCOMPARE(int(r.estado), estado);
    QCOMPARE(filas(consulta), despues);
}

// Two edits with inputs that disagree with the stored key. The record passed along with the inputs
// says which row to change, and its key fields stay as they were.
void TestAsistentesLogica::modificaPorLaClaveGuardada()
{
    // A norm type no longer in its list, and an imported payment: each is found by the key it
    // was stored with, whatever the inputs show; the edited payment is no longer imported.
    base_->ejecutar(QStringLiteral("INSERT INTO TMP_F0863NORMAS VALUES ('124',7,'A','1999','3','1'),"
                                   "('124',9,'A','0','0','2')"));
    ListaAsistente normas(*base_, *DescribeLista(QStringLiteral("frmNorma"), QStringLiteral("124")), QStringLiteral("124"));
    DetalleAsistente norma(*base_, *DescribeDetalle(QStringLiteral("frmNorma"), QStringLiteral("124")),
                           QStringLiteral("124"), Modo::Modifica);
    // The inputs name type 9, the key of the second row, while the record is the first row, of
    // type 7. The first row must get 55.00, and the second must be neither changed nor reported as
    // a duplicate.
    QCOMPARE(norma.graba(entradas(QStringLiteral("tip_nor=9;num_nor=A;mto_retenido=55")), normas.filas().first()).estado,
             ResultadoGrabado::Grabado);
    QCOMPARE(filas(QStringLiteral("SELECT * FROM TMP_F0863NORMAS ORDER BY rowid")),
             (QStringList{"124|7|A|1999|3|55.00", "124|9|A|0|0|2"}));

    base_->ejecutar(QStringLiteral("INSERT INTO TMP_F0863PAGOS VALUES ('133','200803','9999','5','01/03/2008','1','',"
                                   "'1','8.33','1')"));
    ListaAsistente pagos(*base_, *DescribeLista(QStringLiteral("frmPagos"), QStringLiteral("133")), QStringLiteral("133"));
    DetalleAsistente pago(*base_, *DescribeDetalle(QStringLiteral("frmPagos"), QStringLiteral("133")),
                          QStringLiteral("133"), Modo::Modifica);
    // The inputs say form 1683, the stored row 9999. The form stays 9999, while date, amounts and
    // income are taken from the inputs and the import mark goes from 1 to 0.
    QCOMPARE(pago.graba(entradas(QStringLiteral("periodo=03/2008;num_for=1683;num_ord=5;fec_pago=04/03/2008;"
                                                "mto_trib=2;mto_int=;mto_tot_pag=2;mto_gravado=16.67")),
                        pagos.filas().first())
                 .estado,
             ResultadoGrabado::Grabado);
    QCOMPARE(filas(QStringLiteral("SELECT * FROM TMP_F0863PAGOS")),
             QStringList{"133|200803|9999|5|04/03/2008|2.00||2.00|16.67|0"});
}

void TestAsistentesLogica::filaDesaparecidaEsError3020()
{
    base_->ejecutar(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122','9105','1')"));
    ListaAsistente lista(*base_, *DescribeLista(QStringLiteral("frmFext"), QStringLiteral("122")), QStringLiteral("122"));
    // The record is kept apart from the table, as a window holds it while open, so the key is
    // still at hand once the row is deleted below.
    const Registro fila = lista.filas().first();
    base_->ejecutar(QStringLiteral("DELETE FROM TMP_F0863FEXT"));
    DetalleAsistente detalle(*base_, *DescribeDetalle(QStringLiteral("frmFext"), QStringLiteral("122")),
                             QStringLiteral("122"), Modo::Modifica);
    // The update finds no row to change. That must come back as a database error with number 3020,
    // not as a success.
    const ResultadoGrabado r = detalle.graba(entradas(QStringLiteral("cod_pais=9105;mto_retenido=5")), fila);
    QCOMPARE(r.estado, ResultadoGrabado::ErrorBase);
    QCOMPARE(r.numero, 3020);
    // Saving an edit must not bring the deleted row back by inserting it.
    QVERIFY(filas(QStringLiteral("SELECT * FROM TMP_F0863FEXT")).isEmpty());
}

void TestAsistentesLogica::calculosDePagos_data()
{
    QTest::addColumn<QString>("calculo");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("resultado");
    // The income is the payment divided by 0.12: 120 / 0.12 = 1,000.00, and in the next case 100 /
    // 0.12 = 833.333..., rounded to 833.33.
    QTest::newRow("ingreso de 120") << "ingreso" << QStringList{"120.00"} << "1,000.00";
    QTest::newRow("ingreso de 100") << "ingreso" << QStringList{"100.00"} << "833.33";
    // A blank payment gives an empty income and not 0.00.
    QTest::newRow("ingreso de pago vacio") << "ingreso" << QStringList{" "} << "";
    // The opposite direction: 10,000.00 x 0.12 = 1,200.00. The separators of the input are
    // accepted.
    QTest::newRow("pago de 10000 (1083)") << "pago" << QStringList{"10,000.00"} << "1,200.00";
    QTest::newRow("pago de ingreso vacio") << "pago" << QStringList{""} << "";
    QTest::newRow("total con interes") << "suma" << QStringList{"120.00", "5.00"} << "125.00";
    // When all parts are empty the sum is empty; in the next case the empty ones count as nothing
    // beside 1,000.25 + 200.50 = 1,200.75.
    QTest::newRow("total de vacios") << "suma" << QStringList{"", " "} << "";
    QTest::newRow("saldo y pago") << "suma" << QStringList{"1,000.25", "", "", "200.50"} << "1,200.75";
    QTest::newRow("pago total") << "suma" << QStringList{"1,200.75", "10.10"} << "1,210.85";
    // The result loses its sign and is rounded to two decimals: -3.456 gives 3.46.
    QTest::newRow("valor absoluto") << "suma" << QStringList{"-3.456"} << "3.46";
    QTest::newRow("orden con ceros") << "orden" << QStringList{"000123"} << "123";
    // An empty order number becomes "0", the value that the check for a zero order number refuses.
    QTest::newRow("orden vacio") << "orden" << QStringList{""} << "0";
}

void TestAsistentesLogica::calculosDePagos()
{
    QFETCH(QString, calculo);
    // This local list hides the helper function entradas() inside this test.
    QFETCH(QStringList, entradas);
    QFETCH(QString, resultado);
    // A calculation name that is not one of the first three ends in NormalizaOrden(), so a new
    // kind of case needs its own branch here.
    QString r;
    if (calculo == QLatin1String("ingreso"))
        r = IngresoDesdePago(entradas.first());
    else if (calculo == QLatin1String("pago"))
        r = PagoDesdeIngreso(entradas.first());
    else if (calculo == QLatin1String("suma"))
        r = SumaImportes(entradas);
    else
        r = NormalizaOrden(entradas.first());
    QCOMPARE(r, resultado);
}

// Runs the tests with a core application, without any window system. The .moc include after it is
// needed because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAsistentesLogica)
#include "test_asistentes_logica.moc"
