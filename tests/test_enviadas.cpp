// Sent declarations without windows: which sendings the list shows, which tables of
// envio_t a recovery accepts, the recovered rows (header state, box 554 marker, rows of
// the chosen sending only), a recovery repeated or broken half way, and the deletion of
// one sending.
#include "formulario/logica/enviadas/lista_envios.h"
#include "formulario/logica/enviadas/recuperacion.h"
#include "formulario/logica/persistencia/tablas_declaracion.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace formulario::enviadas;

namespace {

const QString kRuc = QStringLiteral("10012345678");
const QString kOtro = QStringLiteral("20100066603");
// A quote inside the RUC would end a string in SQL built by joining text, so this value shows
// whether the code passes it as a parameter.
const QString kComilla = QStringLiteral("1001234'678");

// Taxpayers of two users; three sendings of kRuc (correlatives 1 and 2 of 2008, one of
// 2007), one of kOtro and one of a RUC with a quote; a stored declaration of kRuc and one
// of kOtro.
const char *const kFixture = R"(
INSERT INTO CLAVES VALUES ('ana', '1');
INSERT INTO CLAVES VALUES ('jefe', '0');
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10012345678', 'ana', 'PEREZ ANA');
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '20100066603', 'luis', 'LUIS SAC');
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '1001234''678', 'ana', 'O''HARA');
INSERT INTO HCAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, fec_pro, bcolibrad, nrocheque, cheque,
                  efectivo, rectifica, estado, NORDEN, FEC_ENV, CONTROL, cNumero) VALUES
  ('10012345678', 6, '2008', '0794', 0, '2', '02/04/2009', '011', '555', '900', ' ', '1', 0, '', '2009-04-02', '87654321', 'H2'),
  ('10012345678', 6, '2008', '0794', 0, '1', '01/04/2009', ' ', ' ', ' ', '700', '0', 1, '12345678', '01/04/2009', '12345670', 'H1'),
  ('10012345678', 6, '2007', '0794', 0, '1', '01/04/2008', ' ', ' ', ' ', '10', '0', 1, NULL, '01/04/2008', '11111111', 'H0'),
  ('20100066603', 6, '2008', '0794', 0, '1', '03/04/2009', ' ', ' ', ' ', '50', '0', 1, NULL, '03/04/2009', '22222222', 'H3'),
  ('1001234''678', 6, '2008', '0794', 0, '7', '03/04/2009', ' ', ' ', ' ', '50', '0', 2, NULL, '03/04/2009', '33333333', 'H4'),
  ('10012345678', 6, '2008', '0795', 0, '1', '03/04/2009', ' ', ' ', ' ', '50', '0', 1, NULL, '03/04/2009', '44444444', 'H5');
INSERT INTO HDET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR, idcasilla, estado, cNumero) VALUES
  ('10012345678', 6, '2008', '0794', 0, '1', '100', '1500', 'a', 5, 'D1'),
  ('10012345678', 6, '2008', '0794', 0, '1', '554', '1', 'b', 0, 'D2'),
  ('10012345678', 6, '2008', '0794', 0, '2', '100', '2500', 'a', 0, 'D3'),
  ('10012345678', 6, '2008', '0794', 0, '2', '554', '0', 'b', 0, 'D4'),
  ('1001234''678', 6, '2008', '0794', 0, '7', '100', '77', 'a', 0, 'D5');
INSERT INTO HF0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, per_tri, num_for, num_ord, fec_pago,
                         mto_trib, mto_int, mto_tot_pag, mto_gravado, ind_importa, cNumero) VALUES
  (6, '10012345678', '2008', '0794', '1', '128', '200801', '1662', '1', '05/02/2008', '10.00', '0.00', '10.00', '', '0', 'P1'),
  (6, '10012345678', '2008', '0794', '1', '128', '200802', '1662', '2', '05/03/2008', '20.00', '1.00', '21.00', '', '1', 'P2'),
  (6, '10012345678', '2008', '0794', '2', '128', '200803', '1662', '3', '05/04/2008', '30.00', '0.00', '30.00', '', '0', 'P3');
INSERT INTO HF0863CONDOMI (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, tip_doc_con, num_ruc, cNumero) VALUES
  (6, '10012345678', '2008', '0794', '1', 6, '20999999999', 'C1');
INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, rectifica, estado, cNumero) VALUES
  ('10012345678', 6, '2008', '0794', 0, '0', 0, 'OLD'),
  ('20100066603', 6, '2008', '0794', 0, '0', 0, 'OTRO');
INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR, estado, cNumero) VALUES
  ('10012345678', 6, '2008', '0794', 0, '100', '9', 0, 'x'),
  ('10012345678', 6, '2008', '0794', 0, '107', '9', 0, 'x'),
  ('20100066603', 6, '2008', '0794', 0, '100', '3', 0, 'y');
INSERT INTO F0915DIVIDEND (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, num_ruc, fec_retenida, mto_retenido, cNumero) VALUES
  (6, '10012345678', '2008', '0794', '20111111111', '01/01/2008', '5', 'v'),
  (6, '20100066603', '2008', '0794', '20111111111', '01/01/2008', '5', 'w');
INSERT INTO F0863PAGOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, per_tri, num_for, num_ord, cNumero) VALUES
  (6, '10012345678', '2008', '0794', '128', '200812', '1662', '9', 'z');
INSERT INTO F0863IMPORTA VALUES (6, '20100066603', '2008', '0794');
)";

// A base of its own for each test, in a temporary directory, with ways to read it back as text.
// Comparing such texts before and after a call shows any row added, lost or changed.
class Fixture {
public:
    // extra runs after the fixture's rows in the same script, so it can update or delete them, add
    // columns or create triggers without disturbing the inserts.
    explicit Fixture(const QString &extra = {})
    {
        base_ = prueba::abrirBase(dir_, QString::fromUtf8(kFixture) + extra, true);
    }
    plataforma::BaseDatos &base() { return *base_; }

    QStringList filas(const QString &sql, const QVariantList &p = {})
    {
        return prueba::filasTexto(*base_, sql, p);
    }
    // Every row of every table.
    QStringList volcado()
    {
        // Each table starts with a line of its own, so equal rows in two tables cannot be mistaken
        // for each other. Rows come in rowid order, so two equal dumps also mean the same order of
        // insertion.
        QStringList r;
        for (const QString &t : filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
            r << QStringLiteral("## ") + t;
            // A table name cannot be bound as a parameter, so it is put into the text within
            // double quotes; it comes from sqlite_master itself.
            r << filas(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        }
        return r;
    }
    // The stored declaration rows of one RUC (every table with DOC_ID_D but the taxpayers
    // and the sent and working tables).
    QStringList guardadas(const QString &ruc)
    {
        QStringList r;
        for (const QString &t : filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'H%' "
                                                     "AND name NOT LIKE 'TMP%' AND name <> 'CONT' ORDER BY name"))) {
            // Tables without a RUC column, such as CLAVES, cannot hold rows of one taxpayer, and
            // the query below would fail on them.
            if (!base_->columnasDeTabla(t).contains(QStringLiteral("DOC_ID_D")))
                continue;
            const QStringList f = filas(QStringLiteral("SELECT * FROM \"%1\" WHERE DOC_ID_D = ? ORDER BY rowid").arg(t), {ruc});
            // A table without rows for this RUC leaves no heading either. An expected list
            // therefore also states which tables must be empty.
            if (!f.isEmpty())
                r << QStringLiteral("## ") + t << f;
        }
        return r;
    }

private:
    // Members are destroyed in reverse order, so the base declared after the directory closes
    // first, and the directory can then remove its file.
    QTemporaryDir dir_;
    std::unique_ptr<plataforma::BaseDatos> base_;
};

// Key of one sending: enviada points to the sent tables, and correl tells apart the sendings of
// one period. Document type and form keep the defaults of the structure, which have to agree with
// the 6 and 0794 of the fixture.
comun::ClaveDeclaracion envio(const QString &ruc, const QString &correl, const QString &periodo = QStringLiteral("2008"))
{
    comun::ClaveDeclaracion c;
    c.ruc = ruc;
    c.periodo = periodo;
    c.enviada = true;
    c.correl = correl;
    return c;
}

} // namespace

// The tests share nothing: those that need a base build their own Fixture, so no init() or
// cleanup() is needed and their order does not matter.
class TestEnviadas : public QObject {
    Q_OBJECT
private slots:
    void listaDeEnvios_data();
    void listaDeEnvios();
    void fechaDeEnvio_data();
    void fechaDeEnvio();
    void tablasAceptadas_data();
    void tablasAceptadas();
    void recuperaElEnvioElegido();
    void marcaDeLaCasilla554_data();
    void marcaDeLaCasilla554();
    void recuperarDosVecesDaLoMismo();
    void columnasDeLaCabecera();
    void fallaAMitadNoCambiaNada_data();
    void fallaAMitadNoCambiaNada();
    void envioDesaparecidoNoBorraNada();
    void borrarUnEnvioDejaLosDemas();
};

void TestEnviadas::listaDeEnvios_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("todos");
    QTest::addColumn<QStringList>("esperadas");
    // Every state, form 0794 only, by RUC then period; the user's taxpayers unless type "0".
    const QStringList todas{"1001234'678|7|2008|2008|O'HARA|", "10012345678|1|2007|2007|PEREZ ANA|",
                            "10012345678|2|2008|2008|PEREZ ANA|", "10012345678|1|2008|2008|PEREZ ANA|12345678",
                            "20100066603|1|2008|2008|LUIS SAC|"};
    QTest::newRow("tipo 0") << "jefe" << true << todas;
    QTest::newRow("tipo 1") << "ana" << false << QStringList{todas[0], todas[1], todas[2], todas[3]};
    QTest::newRow("otro usuario") << "luis" << false << QStringList{todas[4]};
    QTest::newRow("sin contribuyentes") << "nadie" << false << QStringList{};
}

void TestEnviadas::listaDeEnvios()
{
    QFETCH(QString, usuario);
    QFETCH(bool, todos);
    QFETCH(QStringList, esperadas);
    Fixture f;
    QStringList vistas;
    // Fields are joined into one text so that a failed comparison shows the whole row.
    for (const FilaEnvio &e : LeeEnvios(f.base(), usuario, todos))
        vistas << QStringList{e.ruc, e.correl, e.periodo, e.periodoF, e.nombre, e.norden}.join(QLatin1Char('|'));
    // Rows of one RUC and period come in the engine's order: compare them as sets.
    QStringList a = vistas, b = esperadas;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    QCOMPARE(a, b);
    // The order is checked on the unsorted list and for the RUC alone, the first field; equal
    // neighbours are allowed because one RUC can have several sendings.
    for (int i = 1; i < vistas.size(); ++i)
        QVERIFY(vistas[i - 1].section(QLatin1Char('|'), 0, 0) <= vistas[i].section(QLatin1Char('|'), 0, 0));
}

void TestEnviadas::fechaDeEnvio_data()
{
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("mostrada");
    QTest::newRow("dd/mm/yyyy") << "01/04/2009" << "01/04/2009";
    QTest::newRow("sin ceros") << "1/4/2009" << "01/04/2009";
    // Both stored forms end as dd/mm/yyyy: 2009-04-02 is the second of April, so day and month
    // must not be swapped. A time after the date is dropped.
    QTest::newRow("iso") << "2009-04-02" << "02/04/2009";
    QTest::newRow("iso con hora") << "2009-04-02 13:05:00" << "02/04/2009";
    QTest::newRow("vacia") << "" << "";
    // A text that is no date is shown as stored, not emptied, so the user still sees what the row
    // holds.
    QTest::newRow("otra cosa") << "ayer" << "ayer";
}

void TestEnviadas::fechaDeEnvio()
{
    QFETCH(QString, guardada);
    QFETCH(QString, mostrada);
    QCOMPARE(FechaEnvioLista(guardada), mostrada);
}

void TestEnviadas::tablasAceptadas_data()
{
    QTest::addColumn<QString>("envioT");
    QTest::addColumn<QStringList>("aceptadas");
    QTest::addColumn<QStringList>("ignoradas");
    // The accepted tables are compared as a list, so their order counts as well as their names.
    const QStringList instaladas{"CAB", "DET", "F0915DIVIDEND", "F0915EXTRANJ", "F0915FIDEICOM", "F0941ITF",
                                 "F0941RET", "F0863DETRTA", "F0863FEXT", "F0863NORMAS", "F0863PAGOS",
                                 "F0572RETCAB", "F0863RETDET", "F0863PAGCTA", "F0863CONDOMI", "F0863FIDEI",
                                 "F0572CORREL", "F0572DIFCAS"};
    QTest::newRow("instalacion") << "" << instaladas << QStringList{};
    // Rows named control, in any mix of capitals, are neither accepted nor reported as ignored.
    // The name det comes back as DET.
    QTest::newRow("control en cualquier caja")
        << "DELETE FROM envio_t; INSERT INTO envio_t VALUES ('0794','control'), ('0794','Control'), ('0794','det');"
        << QStringList{"DET"} << QStringList{};
    // Only names of known declaration tables are accepted; others are reported as ignored and
    // never used as a table. F0863PAGOS appears twice, once in small letters with blanks around
    // it, and is accepted once, so its rows would not be copied twice.
    QTest::newRow("nombres ajenos")
        << "DELETE FROM envio_t; INSERT INTO envio_t VALUES ('0794','PARAM'), ('0794','HCAB'), ('0794','F0863IMPORTA'),"
           " ('0794','TMP_F0863PAGOS'), ('0794','CAB; DROP TABLE CAB'), ('0794',' f0863pagos '), ('0794','F0863PAGOS');"
        << QStringList{"F0863PAGOS"}
        << QStringList{"PARAM", "HCAB", "F0863IMPORTA", "TMP_F0863PAGOS", "CAB; DROP TABLE CAB"};
    // Rows of another form are skipped silently: the CAB of 0795 appears in neither list.
    QTest::newRow("otro formulario")
        << "DELETE FROM envio_t; INSERT INTO envio_t VALUES ('0795','CAB'), ('0794','CAB');" << QStringList{"CAB"}
        << QStringList{};
}

void TestEnviadas::tablasAceptadas()
{
    QFETCH(QString, envioT);
    QFETCH(QStringList, aceptadas);
    QFETCH(QStringList, ignoradas);
    Fixture f(envioT);
    const TablasEnvio t = TablasARecuperar(f.base());
    QCOMPARE(t.aceptadas, aceptadas);
    QCOMPARE(t.ignoradas, ignoradas);
}

void TestEnviadas::recuperaElEnvioElegido()
{
    Fixture f;
    // Taken before the recovery, to show afterwards that the other taxpayer's rows and the sent
    // rows are as they were.
    const QStringList otro = f.guardadas(kOtro);
    const QStringList enviadas = f.filas(QStringLiteral("SELECT * FROM HDET ORDER BY rowid"))
                                 + f.filas(QStringLiteral("SELECT * FROM HCAB ORDER BY rowid"));
    // Blanks around the RUC do not prevent the match. The year 2007 exists only as a sending, so
    // it does not count as stored.
    QVERIFY(HayDeclaracionGuardada(f.base(), QStringLiteral(" 10012345678 "), QStringLiteral("2008")));
    QVERIFY(!HayDeclaracionGuardada(f.base(), kRuc, QStringLiteral("2007")));

    const Recuperacion r = RecuperaDeclaracion(f.base(), envio(QStringLiteral(" 10012345678"), QStringLiteral("1")));
    QVERIFY(r.hecha);
    // One header, two boxes, two payments and one co-owner make 6. The row added to F0863IMPORTA
    // is not in the count; r.marca reports it.
    QCOMPARE(r.filas, 1 + 2 + 2 + 1);
    QVERIFY(r.marca);
    // The header keeps the sending's week, rectification and payment columns, state 9 and
    // no sending control; the box rows keep their own state; detail rows of the sending
    // only; a table without sent rows is left empty.
    QCOMPARE(f.guardadas(kRuc),
             (QStringList{"## CAB", "10012345678|6|2008|0794|0|01/04/2009| | | |700|0|9|H1",
                          "## DET", "10012345678|6|2008|0794|0|100|1500|a|5|D1", "10012345678|6|2008|0794|0|554|1|b|0|D2",
                          "## F0863CONDOMI", "6|10012345678|2008|0794|6|20999999999|C1",
                          "## F0863IMPORTA", "6|10012345678|2008|0794",
                          "## F0863PAGOS", "6|10012345678|2008|0794|128|200801|1662|1|05/02/2008|10.00|0.00|10.00||0|P1",
                          "6|10012345678|2008|0794|128|200802|1662|2|05/03/2008|20.00|1.00|21.00||1|P2"}));
    QCOMPARE(f.guardadas(kOtro), otro);
    QCOMPARE(f.filas(QStringLiteral("SELECT * FROM HDET ORDER BY rowid"))
                 + f.filas(QStringLiteral("SELECT * FROM HCAB ORDER BY rowid")),
             enviadas);

    // A RUC with a quote goes to the engine as a value.
    const Recuperacion q = RecuperaDeclaracion(f.base(), envio(kComilla, QStringLiteral("7")));
    QVERIFY(q.hecha);
    // This sending has no box 554, so no marker table appears, and its state 2 becomes 9 like the
    // state 1 of the previous one.
    QCOMPARE(f.guardadas(kComilla),
             (QStringList{"## CAB", "1001234'678|6|2008|0794|0|03/04/2009| | | |50|0|9|H4",
                          "## DET", "1001234'678|6|2008|0794|0|100|77|a|0|D5"}));
}

void TestEnviadas::marcaDeLaCasilla554_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<bool>("marca");
    // The fixture as it stands: box 554 of sending 1 holds 1.
    QTest::newRow("1") << "" << true;
    QTest::newRow("0") << "UPDATE HDET SET I_VALOR = '0' WHERE CASILLA = '554';" << false;
    // The comparison is exact: a 1 followed by a blank does not set the marker.
    QTest::newRow("1 con blanco") << "UPDATE HDET SET I_VALOR = '1 ' WHERE CASILLA = '554';" << false;
    QTest::newRow("sin fila") << "DELETE FROM HDET WHERE CASILLA = '554';" << false;
    // A marker already stored for this declaration must go when the sending has no box 554, or it
    // would describe the old declaration.
    QTest::newRow("marca previa sin 554")
        << "DELETE FROM HDET WHERE CASILLA = '554'; INSERT INTO F0863IMPORTA VALUES (6, '10012345678', '2008', '0794');"
        << false;
}

void TestEnviadas::marcaDeLaCasilla554()
{
    QFETCH(QString, cambio);
    QFETCH(bool, marca);
    Fixture f(cambio);
    // The returned value and the table are checked against the same expectation, so the one cannot
    // say yes while the other says no.
    QCOMPARE(RecuperaDeclaracion(f.base(), envio(kRuc, QStringLiteral("1"))).marca, marca);
    QCOMPARE(f.filas(QStringLiteral("SELECT * FROM F0863IMPORTA WHERE DOC_ID_D = ?"), {kRuc}),
             marca ? QStringList{"6|10012345678|2008|0794"} : QStringList{});
}

void TestEnviadas::recuperarDosVecesDaLoMismo()
{
    Fixture f;
    RecuperaDeclaracion(f.base(), envio(kRuc, QStringLiteral("2")));
    const QStringList primera = f.volcado();
    // Sending 2 is a rectification with bank and cheque data, so these columns show that its own
    // header was read and not that of sending 1.
    QCOMPARE(f.filas(QStringLiteral("SELECT estado, rectifica, bcolibrad, nrocheque, cheque FROM CAB WHERE DOC_ID_D = ?"), {kRuc}),
             QStringList{"9|1|011|555|900"});
    RecuperaDeclaracion(f.base(), envio(kRuc, QStringLiteral("2")));
    // The second run deletes what the first one wrote before copying again. Without that the rows
    // would be doubled or the insert would clash.
    QCOMPARE(f.volcado(), primera);
}

void TestEnviadas::columnasDeLaCabecera()
{
    // A header table that also had the sending's columns: the control value is never
    // copied, the order number is; DET's own state is copied as it stands.
    Fixture f(QStringLiteral("ALTER TABLE CAB ADD COLUMN CONTROL TEXT; ALTER TABLE CAB ADD COLUMN NORDEN TEXT;"
                             "ALTER TABLE DET ADD COLUMN CONTROL TEXT;"
                             "UPDATE HCAB SET estado = 4;"));
    // HCAB's state was set to 4 in the script, so the 9 read below can only come from the recovery
    // and not from the copy.
    RecuperaDeclaracion(f.base(), envio(kRuc, QStringLiteral("1")));
    // NULL is printed as a word by the helper, so it differs from an empty text: CONTROL was left
    // out of the copy, not copied as blank.
    QCOMPARE(f.filas(QStringLiteral("SELECT estado, CONTROL, NORDEN FROM CAB WHERE DOC_ID_D = ?"), {kRuc}),
             QStringList{"9|NULL|12345678"});
    QCOMPARE(f.filas(QStringLiteral("SELECT CASILLA, estado, CONTROL FROM DET WHERE DOC_ID_D = ? ORDER BY CASILLA"), {kRuc}),
             (QStringList{"100|5|NULL", "554|0|NULL"}));
}

void TestEnviadas::fallaAMitadNoCambiaNada_data()
{
    QTest::addColumn<QString>("disparador");
    // The four rows break the recovery at different depths, from the first detail copy to the
    // marker at the end, so work already done has to be undone in each.
    QTest::newRow("al copiar las casillas") << "BEFORE INSERT ON DET";
    QTest::newRow("al copiar los pagos") << "BEFORE INSERT ON F0863PAGOS";
    QTest::newRow("al borrar una tabla de detalle") << "BEFORE DELETE ON F0572DIFCAS";
    QTest::newRow("al poner la marca") << "BEFORE INSERT ON F0863IMPORTA";
}

void TestEnviadas::fallaAMitadNoCambiaNada()
{
    QFETCH(QString, disparador);
    // SQLite fires a trigger once for each affected row, so the deletion in F0572DIFCAS needs a
    // row to fail on; the INSERT supplies it. The trigger is created last, after the fixture's own
    // inserts into the same tables.
    Fixture f(QStringLiteral("INSERT INTO F0572DIFCAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA) "
                             "VALUES (6, '10012345678', '2008', '0794', '107');"
                             "CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'disk I/O'); END;")
                  .arg(disparador));
    const QStringList antes = f.volcado();
    // RAISE(ABORT) undoes only the statement that failed and leaves the transaction open. The
    // recovery itself has to roll back and pass the error on, which the next two checks confirm.
    QVERIFY_THROWS_EXCEPTION(plataforma::ErrorMotor, RecuperaDeclaracion(f.base(), envio(kRuc, QStringLiteral("1"))));
    QVERIFY(!f.base().enTransaccion());
    QCOMPARE(f.volcado(), antes);
}

void TestEnviadas::envioDesaparecidoNoBorraNada()
{
    Fixture f;
    const QStringList antes = f.volcado();
    // Three ways to miss: a correlative that does not exist, a year without sendings, and a
    // correlative that exists for kRuc but not for kOtro. RUC, period and correlative must all
    // match.
    for (const auto &c : {envio(kRuc, QStringLiteral("9")), envio(kRuc, QStringLiteral("1"), QStringLiteral("2009")),
                          envio(kOtro, QStringLiteral("2"))}) {
        // The sending has to be found before the stored rows are deleted; otherwise the user would
        // lose the declaration and get nothing in its place.
        QVERIFY(!RecuperaDeclaracion(f.base(), c).hecha);
        QCOMPARE(f.volcado(), antes);
    }
}

void TestEnviadas::borrarUnEnvioDejaLosDemas()
{
    Fixture f;
    const QStringList guardada = f.guardadas(kRuc);
    // In insertion order the rows are 2 of 2008, 1 of 2008, 1 of 2007 and 1 of 2008 for form 0795.
    // Only the second, hcab[1], may disappear.
    const QStringList hcab = f.filas(QStringLiteral("SELECT CORREL, PERIODO FROM HCAB WHERE DOC_ID_D = ? ORDER BY rowid"), {kRuc});
    // The deletion takes 6 rows, one header, two boxes, two payments and one co-owner, all from
    // the sent tables because the key has enviada set.
    QCOMPARE(formulario::persistencia::BorraDeclaracion(f.base(), envio(kRuc, QStringLiteral("1"))), 1 + 2 + 2 + 1);
    QCOMPARE(f.filas(QStringLiteral("SELECT CORREL, PERIODO FROM HCAB WHERE DOC_ID_D = ? ORDER BY rowid"), {kRuc}),
             (QStringList{hcab[0], hcab[2], hcab[3]}));
    QCOMPARE(f.filas(QStringLiteral("SELECT CORREL FROM HDET WHERE DOC_ID_D = ? ORDER BY rowid"), {kRuc}),
             (QStringList{"2", "2"}));
    QCOMPARE(f.filas(QStringLiteral("SELECT CORREL FROM HF0863PAGOS ORDER BY rowid")), QStringList{"2"});
    // The stored declaration has the same RUC, period and form as the deleted sending, and must
    // stay as it was.
    QCOMPARE(f.guardadas(kRuc), guardada);
}

// No widgets are used here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestEnviadas)
#include "test_enviadas.moc"
