// Entry rules of the declaration without a window: the keys each kind of box and field
// lets in, the taxpayer item, the identification checks and their messages, the labels
// and deletes of the lists kept on the window, and the option groups that clear boxes and
// lists only after the user confirms.
#include "formulario/logica/ingreso/grupos_opciones.h"
#include "formulario/logica/ingreso/identificacion.h"
#include "formulario/logica/ingreso/listas_principales.h"
#include "formulario/logica/ingreso/teclas.h"
#include "formulario/logica/combos_param.h"
#include "common/temporales.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>

using namespace formulario;

namespace {

// Eleven digits, the form in which the stored-name, identification and declarant tests pass a
// taxpayer. Inserted rows and expected results must use this same number, or the lookups find
// nothing.
const QString kRuc = QStringLiteral("10012345678");

// A document-type item whose character 71 says digits ("1") or letters and digits ("0").
QString itemTipo(QChar marca) { return QStringLiteral("01").leftJustified(70, QLatin1Char(' ')) + marca; }

// Flattens a query to one string per row with the columns joined by a bar, so that a table's
// contents can be compared with a plain list. A single-column query gives the bare values, and a
// NULL reads as an empty text.
QStringList filas(plataforma::BaseDatos &base, const QString &sql)
{
    QStringList r;
    for (const QVariantList &f : base.filas(sql)) {
        QStringList c;
        for (const QVariant &v : f)
            c << v.toString();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace

// Every test works on a database of its own: init opens it and cleanup discards it around each
// data row, so rows inserted by one case cannot reach the next. Only the temporary folder lasts
// for the whole run.
class TestIngresoLogica : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Held by pointer so that cleanup can let go of the database before the folder itself is
    // destroyed.
    std::unique_ptr<plataforma::BaseDatos> base_;

private slots:
    // QtTest calls this before each data row, not just once per function, so every row starts from
    // a newly opened database.
    void init() { base_ = prueba::abrirBase(dir_); }
    // The order matters: the database object goes first, then its file, so the file is not removed
    // while base_ still uses it. If the file stayed, the next init would find the previous row's
    // data.
    void cleanup() { base_.reset(); QFile::remove(dir_.filePath(QStringLiteral("DATOS.DB"))); }

    // QtTest pairs a slot with the one of the same name plus "_data" and runs it once per row.
    // Renaming one of the two without the other breaks the pair, and QFETCH then finds no data.
    void teclasPorClaseDeCasilla_data();
    void teclasPorClaseDeCasilla();
    void teclasDeOtrosCampos_data();
    void teclasDeOtrosCampos();
    void fechaDeNacimiento_data();
    void fechaDeNacimiento();
    void itemDeContribuyente_data();
    void itemDeContribuyente();
    void nombresDeUnContribuyenteGuardado();
    void chequeosDeIdentificacion_data();
    void chequeosDeIdentificacion();
    void rotulosDeLasListas_data();
    void rotulosDeLasListas();
    void eliminarPorClave();
    void condominos_data();
    void condominos();
    void rentasExoneradasEInafectas_data();
    void rentasExoneradasEInafectas();
    void listasDeInversiones_data();
    void listasDeInversiones();
    void informacionGeneral_data();
    void informacionGeneral();
    void declaranteYRectificatoria();
};

// Each row sends one key to one box. The box number alone picks the rule, except for document
// numbers, where the item of the chosen type decides as well.
void TestIngresoLogica::teclasPorClaseDeCasilla_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("tecla");   // one character; "\r" Enter, "\b" Backspace
    // Text of the chosen document type; only the document-number rows fill it.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("entra");   // "" nothing
    // True when the key asks to move to the next field. In these rows a key that moves on enters
    // no character.
    QTest::addColumn<bool>("siguiente");
    QTest::addColumn<bool>("abre");
    // Boxes filled by an assistant: nothing enters; a digit or Enter opens the window.
    QTest::newRow("asistente digito") << 130 << "5" << "" << "" << false << true;
    // Enter opens the assistant here instead of moving on, so siguiente stays false. For a plain
    // amount such as 116 the same key gives the opposite pair.
    QTest::newRow("asistente enter") << 130 << "\r" << "" << "" << false << true;
    QTest::newRow("asistente letra") << 130 << "a" << "" << "" << false << false;
    // Backspace is refused too: the amount comes from the assistant and cannot be shortened by
    // hand.
    QTest::newRow("asistente retroceso") << 107 << "\b" << "" << "" << false << false;
    QTest::newRow("exoneradas digito") << 200 << "7" << "" << "" << false << true;
    // Plain amounts: digits and Backspace; Enter moves on; no point, sign or letter.
    QTest::newRow("importe digito") << 116 << "4" << "" << "4" << false << false;
    QTest::newRow("importe retroceso") << 116 << "\b" << "" << "\b" << false << false;
    QTest::newRow("importe enter") << 116 << "\r" << "" << "" << true << false;
    QTest::newRow("importe punto") << 116 << "." << "" << "" << false << false;
    QTest::newRow("importe menos") << 180 << "-" << "" << "" << false << false;
    QTest::newRow("importe letra") << 203 << "a" << "" << "" << false << false;
    // Box 140: only 1, 2 and Backspace; Enter moves on.
    QTest::newRow("140 uno") << 140 << "1" << "" << "1" << false << false;
    QTest::newRow("140 dos") << 140 << "2" << "" << "2" << false << false;
    QTest::newRow("140 tres") << 140 << "3" << "" << "" << false << false;
    QTest::newRow("140 letra") << 140 << "a" << "" << "" << false << false;
    QTest::newRow("140 enter") << 140 << "\r" << "" << "" << true << false;
    QTest::newRow("140 retroceso") << 140 << "\b" << "" << "\b" << false << false;
    // RUC of the Amazon-region beneficiaries: digits; Enter moves on.
    QTest::newRow("ruc digito") << 229 << "9" << "" << "9" << false << false;
    QTest::newRow("ruc letra") << 230 << "k" << "" << "" << false << false;
    QTest::newRow("ruc enter") << 229 << "\r" << "" << "" << true << false;
    // Document numbers: the chosen type decides; letters upper-cased.
    QTest::newRow("doc alfanumerico letra") << 302 << "x" << itemTipo(QLatin1Char('0')) << "X" << false << false;
    QTest::newRow("doc alfanumerico digito") << 302 << "3" << itemTipo(QLatin1Char('0')) << "3" << false << false;
    QTest::newRow("doc alfanumerico signo") << 302 << "-" << itemTipo(QLatin1Char('0')) << "" << false << false;
    QTest::newRow("doc numerico letra") << 302 << "x" << itemTipo(QLatin1Char('1')) << "" << false << false;
    QTest::newRow("doc numerico digito") << 208 << "3" << itemTipo(QLatin1Char('1')) << "3" << false << false;
    // With no type chosen the item is empty and has no character 71; the box then refuses letters,
    // as it does for a digits-only type.
    QTest::newRow("doc sin tipo letra") << 236 << "x" << "" << "" << false << false;
    QTest::newRow("doc enter") << 215 << "\r" << itemTipo(QLatin1Char('0')) << "" << true << false;
    // Names: the characters of a name, upper-cased, blank included; Enter moves on.
    QTest::newRow("nombre letra") << 811 << "ñ" << "" << "Ñ" << false << false;
    QTest::newRow("nombre blanco") << 819 << " " << "" << " " << false << false;
    // The bar is refused in names, as it also is in the e-mail field.
    QTest::newRow("nombre barra") << 890 << "|" << "" << "" << false << false;
    QTest::newRow("nombre enter") << 825 << "\r" << "" << "" << true << false;
}

void TestIngresoLogica::teclasPorClaseDeCasilla()
{
    QFETCH(int, casilla);
    QFETCH(QString, tecla);
    QFETCH(QString, item);
    QFETCH(QString, entra);
    QFETCH(bool, siguiente);
    QFETCH(bool, abre);
    // The key goes in as a UTF-16 code. Every tecla in the table is a single code unit, so at(0)
    // holds all of it; an empty tecla would break here.
    const Tecla t = TeclaEnCasilla(casilla, tecla.at(0).unicode(), item);
    // Code 0 means that the key was swallowed. It has to be mapped to an empty string first,
    // because QString(QChar(0)) is one character long and would not equal "".
    QCOMPARE(t.codigo == 0 ? QString() : QString(QChar(t.codigo)), entra);
    QCOMPARE(t.siguiente, siguiente);
    QCOMPARE(t.abreAsistente, abre);
}

// Covers the fields outside the numbered boxes. The texto column is what the field already holds;
// only the e-mail rule receives it, since whether an at sign may enter depends on an earlier one.
void TestIngresoLogica::teclasDeOtrosCampos_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("tecla");
    QTest::addColumn<QString>("entra");
    QTest::addColumn<bool>("siguiente");
    QTest::newRow("correo letra") << "correo" << "" << "a" << "a" << false;
    QTest::newRow("correo blanco") << "correo" << "ana" << " " << "" << false;
    QTest::newRow("correo primera arroba") << "correo" << "ana" << "@" << "@" << false;
    // Same key as the row above, but "ana@x" already holds an at sign, so the second one is
    // dropped.
    QTest::newRow("correo segunda arroba") << "correo" << "ana@x" << "@" << "" << false;
    QTest::newRow("correo subrayado") << "correo" << "ana" << "_" << "_" << false;
    QTest::newRow("correo punto") << "correo" << "ana" << "." << "." << false;
    QTest::newRow("correo barra") << "correo" << "ana" << "|" << "" << false;
    QTest::newRow("correo enter") << "correo" << "ana" << "\r" << "" << true;
    QTest::newRow("telefono digito") << "telefono" << "" << "7" << "7" << false;
    QTest::newRow("telefono guion") << "telefono" << "" << "-" << "" << false;
    QTest::newRow("telefono enter") << "telefono" << "" << "\r" << "" << true;
    QTest::newRow("orden digito") << "orden" << "" << "1" << "1" << false;
    QTest::newRow("orden letra") << "orden" << "" << "a" << "" << false;
    QTest::newRow("orden enter") << "orden" << "" << "\r" << "" << true;
    QTest::newRow("verificador retroceso") << "verificador" << "" << "\b" << "\b" << false;
    // Enter neither enters nor moves on in this field, unlike in the telephone and order fields.
    QTest::newRow("verificador enter") << "verificador" << "" << "\r" << "" << false;
}

void TestIngresoLogica::teclasDeOtrosCampos()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, tecla);
    QFETCH(QString, entra);
    QFETCH(bool, siguiente);
    const int k = tecla.at(0).unicode();
    // The last branch takes every name that is not one of the first three. A misspelt campo in a
    // new row would therefore test TeclaEnVerificador without any warning.
    const Tecla t = campo == QLatin1String("correo")     ? TeclaEnCorreo(texto, k)
                    : campo == QLatin1String("telefono") ? TeclaEnTelefono(k)
                    : campo == QLatin1String("orden")    ? TeclaEnOrden(k)
                                                         : TeclaEnVerificador(k);
    QCOMPARE(t.codigo == 0 ? QString() : QString(QChar(t.codigo)), entra);
    QCOMPARE(t.siguiente, siguiente);
}

// Pairs what was typed with what the field holds once it is left: a valid date stays as typed,
// anything else turns back into the blank mask.
void TestIngresoLogica::fechaDeNacimiento_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("queda");
    QTest::newRow("valida") << "15/06/1970" << "15/06/1970";
    // The limits belong to the range: 01/01/1850 and 01/01/2500 are both kept.
    QTest::newRow("limite inferior") << "01/01/1850" << "01/01/1850";
    QTest::newRow("limite superior") << "01/01/2500" << "01/01/2500";
    // Digits in the right places are not enough; the day must exist in its month, and February has
    // no 31st.
    QTest::newRow("dia inexistente") << "31/02/1990" << "__/__/____";
    QTest::newRow("antes del limite") << "01/01/1800" << "__/__/____";
    QTest::newRow("mascara vacia") << "__/__/____" << "__/__/____";
    // A half-filled mask is cleared as a whole, so the day and month already typed are lost as
    // well.
    QTest::newRow("incompleta") << "12/05/19__" << "__/__/____";
}

void TestIngresoLogica::fechaDeNacimiento()
{
    QFETCH(QString, texto);
    QFETCH(QString, queda);
    QCOMPARE(FechaNacimientoAlSalir(texto), queda);
}

// An item holds the RUC, the three name parts and, at its end, three two-digit lengths. The rows
// check that the reader cuts the parts by those lengths.
void TestIngresoLogica::itemDeContribuyente_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("esperado");   // ruc|801|802|803|razón social
    // Round trip: the item is built by ItemContribuyente and read back, so writer and reader must
    // agree on the layout. A change to only one of them fails here.
    QTest::newRow("lista") << ItemContribuyente(kRuc, QStringLiteral("PEREZ"), QStringLiteral("ROJAS"),
                                                QStringLiteral("ANA MARIA"))
                           << "10012345678|PEREZ|ROJAS|ANA MARIA|PEREZ ROJAS, ANA MARIA";
    // Lengths 05, 04 and 08: whatever padding follows, the parts are cut by length.
    QTest::newRow("longitudes") << QStringLiteral("20123456789  QUISP LUNA MARGARITxx    050408")
                                << "20123456789|QUISP|LUNA|MARGARIT|QUISP LUNA, MARGARIT";
    // A length that is not a number counts as 0: "xx0203" gives 0, 2 and 3. The first part is
    // empty, one character ("A") is skipped as the separator, "BC" is the second part, another
    // separator is skipped, and three blanks are the third. The full name then reads " BC,    ".
    QTest::newRow("grupos no numericos") << QStringLiteral("20123456789  ABC    xx0203")
                                         << "20123456789||BC|   | BC,    ";
    // A blank item yields no taxpayer at all, rather than one with empty parts.
    QTest::newRow("en blanco") << QString(40, QLatin1Char(' ')) << "";
}

void TestIngresoLogica::itemDeContribuyente()
{
    QFETCH(QString, item);
    QFETCH(QString, esperado);
    const auto c = LeeItemContribuyente(item);
    // An absent result becomes an empty string, which differs from a taxpayer with empty parts,
    // since that one would still show the bars.
    const QString r = c ? QStringList{c->ruc, c->apellidoPaterno, c->apellidoMaterno, c->nombres, c->razonSocial()}
                              .join(QLatin1Char('|'))
                        : QString();
    QCOMPARE(r, esperado);
}

// Looks the names up in CONT instead of cutting them from an item.
void TestIngresoLogica::nombresDeUnContribuyenteGuardado()
{
    base_->ejecutarGuion(QStringLiteral(
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, Apellido_p, Apellido_m, Nombre_1, nombre_2) "
        "VALUES (6, '10012345678', 'PEREZ', 'ROJAS', 'ANA', NULL);"));
    // The row has NULL as second given name. The two given names are joined with a blank, so the
    // result is "ANA " with the blank kept at the end, and the NULL does not spoil the first name.
    const auto c = NombresDeContribuyente(*base_, kRuc);
    QVERIFY(c);
    QCOMPARE(QStringList({c->apellidoPaterno, c->apellidoMaterno, c->nombres}),
             QStringList({"PEREZ", "ROJAS", "ANA "}));
    // A RUC without a row gives no value, so callers have to test the result before using it.
    QVERIFY(!NombresDeContribuyente(*base_, QStringLiteral("20999999999")));
}

// Each row describes the answers given and what the database holds, then lists every failure
// expected, in the order reported.
void TestIngresoLogica::chequeosDeIdentificacion_data()
{
    QTest::addColumn<bool>("nueva");
    // Three marks parted by single blanks, one per option group. "-" stands for a group not
    // answered yet, which differs from the answer 0.
    QTest::addColumn<QString>("respuestas");   // optPor optSom OptRectifica, "-" none
    QTest::addColumn<QString>("telefono");
    QTest::addColumn<bool>("importado");
    QTest::addColumn<bool>("guardada");        // CAB holds a declaration of the taxpayer
    QTest::addColumn<QStringList>("fallas");   // check:message#focus, in order; "EXISTE" already there
    // Each expected failure is written as number, message and field to focus, in the form the test
    // builds below. Nothing after "#" means that no field is named. The blank before "#" here
    // belongs to the message text and must stay.
    const QString por = QStringLiteral("2:Indique si la declaración es personal o sociedad conyugal #");
    const QString som = QStringLiteral("3:Indique si va usar el archivo personalizado #");
    const QString rec = QStringLiteral("4:Indique si es rectificatoria#");
    const QString cero = QStringLiteral("5:El teléfono no puede ser cero#TxtTelefono");
    const QString corto = QStringLiteral("6:Ingrese correctamente el teléfono#TxtTelefono");
    const QString quira = QStringLiteral("7:Si indicó que utilizará la información proporcionada por QUIRA debe importar "
                                         "el archivo personalizado#");
    QTest::newRow("completa") << true << "1 0 0" << "" << false << false << QStringList{};
    // The checks do not stop at the first failure: all three missing answers are reported
    // together.
    QTest::newRow("sin respuestas") << true << "- - -" << "" << false << false << QStringList{por, som, rec};
    // A lone "0" breaks two rules at once, being zero and being too short, and gives both
    // messages, 5 before 6.
    QTest::newRow("telefono cero") << false << "2 0 1" << "0" << false << false << QStringList{cero, corto};
    QTest::newRow("telefono corto") << false << "1 0 0" << "12345" << false << false << QStringList{corto};
    // Six characters is the shortest number accepted; the five of the row above fail.
    QTest::newRow("telefono de seis") << false << "1 0 0" << "123456" << false << false << QStringList{};
    // Seven digits would be long enough, so this failure comes from the letter alone.
    QTest::newRow("telefono con letra") << false << "1 0 0" << "4445555\u00E1" << false << false << QStringList{corto};
    // The second answer is 1 and the import table is empty, which is the combination that check 7
    // rejects; the next row differs only in having the import.
    QTest::newRow("personalizado sin importar") << false << "1 1 0" << "" << false << false << QStringList{quira};
    QTest::newRow("personalizado importado") << false << "1 1 0" << "" << true << false << QStringList{};
    // The answers and the telephone are wrong too, yet only the existence is reported: a
    // declaration that is already stored ends the checks.
    QTest::newRow("ya existe") << true << "- - -" << "0" << false << true << QStringList{"EXISTE"};
    // The stored row is an obstacle only to a new declaration. When an existing one is opened,
    // finding it in CAB is normal.
    QTest::newRow("existente guardada") << false << "1 0 0" << "" << false << true << QStringList{};
}

void TestIngresoLogica::chequeosDeIdentificacion()
{
    QFETCH(bool, nueva);
    QFETCH(QString, respuestas);
    QFETCH(QString, telefono);
    QFETCH(bool, importado);
    QFETCH(bool, guardada);
    QFETCH(QStringList, fallas);
    // The row carries the same taxpayer, period and form as the declaration under test, so it
    // counts as that declaration's import.
    if (importado)
        base_->ejecutar(QStringLiteral("INSERT INTO tmp_f0863importa VALUES (6, ?, '2008', '0794')"), {kRuc});
    // The period inserted must equal the one handed to ValIdent below, or the declaration would
    // not be found as existing.
    if (guardada)
        base_->ejecutar(QStringLiteral("INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA) "
                                       "VALUES (?, 6, '2008', '0794', 0)"),
                        {kRuc});
    const QStringList r = respuestas.split(QLatin1Char(' '));
    // Keeps "not answered" apart from 0, which is a valid answer. Reading "-" with toInt alone
    // would give 0 and hide checks 2 to 4.
    auto opcion = [](const QString &t) { return t == QLatin1String("-") ? std::nullopt : std::optional<int>(t.toInt()); };
    DatosIdentificacion d;
    d.nueva = nueva;
    // Only a new declaration has a taxpayer chosen from the combo; for an existing one the text is
    // left empty and the RUC comes in its own field.
    d.textoCmbRuc = nueva ? ItemContribuyente(kRuc, "A", "B", "C") : QString();
    d.ruc = kRuc;
    d.optPor = opcion(r[0]);
    d.optSom = opcion(r[1]);
    d.OptRectifica = opcion(r[2]);
    d.telefono = telefono;
    const ResultadoIdentificacion res = ValIdent(*base_, d, QStringLiteral("2008"));
    QStringList obtenidas;
    if (res.yaExiste)
        obtenidas << QStringLiteral("EXISTE");
    // The order of the failures is kept and compared, so swapping two checks in ValIdent fails the
    // test.
    for (const FallaIdentificacion &f : res.fallas)
        obtenidas << QString::number(f.numero) + QLatin1Char(':') + f.mensaje + QLatin1Char('#') + f.foco;
    QCOMPARE(obtenidas, fallas);
    // In the "ya existe" row res.fallas has no entry but the expected list does, so correcto()
    // must be false for an existing declaration as well, not just when there are failures.
    QCOMPARE(res.correcto(), fallas.isEmpty());
    if (nueva)
        QCOMPARE(res.ruc, kRuc);
}

// The script in filas loads the lists, and rotulos gives the texts expected on the window, in the
// order in which the test collects them.
void TestIngresoLogica::rotulosDeLasListas_data()
{
    QTest::addColumn<QString>("filas");
    QTest::addColumn<QStringList>("rotulos");   // dividends (3), foreign (2), trusts (2), co-owners
    QTest::addColumn<QString>("casilla118");
    // An empty list shows blank labels, not zeros, and box 118 stays blank as well.
    QTest::newRow("vacias") << "" << QStringList{"", "", "", "", "", "", "", ""} << "";
    // Dividends: 1000 + 234 gives "1,234", and withholdings of 41 + 9.6 = 50.6 are shown rounded
    // as "51". Trusts keep two decimals: 1000.25 + 234.25 gives "1,234.50". Box 118 receives the
    // dividend total without its thousands comma, "1234".
    QTest::newRow("con filas")
        << "INSERT INTO TMP_F0915DIVID VALUES ('20100000001','01/03/2008','A','1000','41');"
           "INSERT INTO TMP_F0915DIVID VALUES ('20100000002','02/03/2008','B','234','9.6');"
           "INSERT INTO TMP_F0915EXTRA VALUES ('X','001','01','01','1500000',NULL,NULL,NULL);"
           "INSERT INTO TMP_F0863FIDEI VALUES (6,'1',6,'2',1,1,'','','1000.25');"
           "INSERT INTO TMP_F0863FIDEI VALUES (6,'3',6,'4',1,1,'','','234.25');"
           "INSERT INTO TMP_F0863CONDOMI VALUES (1,'12345678');"
        << QStringList{"Cantidad de Retenciones: 2", "1,234", "51", "Cantidad de registros: 1", "1,500,000",
                       "Cantidad de registros: 2", "1,234.50", "1 Registro(s)"}
        << "1234";
    // A row with amount 0 is still counted, but its total is left blank. Count and total therefore
    // do not go blank together.
    QTest::newRow("saldo cero") << "INSERT INTO TMP_F0863FIDEI VALUES (6,'1',6,'2',1,1,'','','0');"
                                << QStringList{"", "", "", "", "", "Cantidad de registros: 1", "", ""} << "";
}

void TestIngresoLogica::rotulosDeLasListas()
{
    // This variable hides the helper function filas for the rest of the body.
    QFETCH(QString, filas);
    QFETCH(QStringList, rotulos);
    QFETCH(QString, casilla118);
    if (!filas.isEmpty())
        base_->ejecutarGuion(filas);
    const RotulosLista d = Cuenta_y_Suma_Dividendos(*base_);
    const RotulosLista e = Cuenta_y_Suma_Extranjero(*base_);
    const RotulosLista f = Cuenta_y_Suma_Fideicomiso0863(*base_);
    QCOMPARE(QStringList({d.cantidad, d.total, d.retencion, e.cantidad, e.total, f.cantidad, f.total,
                          Cuenta_condomino(*base_)}),
             rotulos);
    // Box 118 is worked out from the label already formatted, so a change in the format of the
    // dividend total also reaches this box.
    QCOMPARE(Casilla118(d.total), casilla118);
}

// Each table gets two rows that share all of their key but one part. The row that survives shows
// that the delete compared the whole key and did not take its neighbour along.
void TestIngresoLogica::eliminarPorClave()
{
    base_->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0915DIVID VALUES ('20100000001','01/03/2008','A','1000','41');"
        "INSERT INTO TMP_F0915DIVID VALUES ('20100000001','02/03/2008','A','500','20');"
        "INSERT INTO TMP_F0915EXTRA VALUES ('O''HARA S.A.','001','01','02','10',NULL,NULL,NULL);"
        "INSERT INTO TMP_F0915EXTRA VALUES ('O''HARA S.A.','001','01','03','10',NULL,NULL,NULL);"
        "INSERT INTO TMP_F0863FIDEI VALUES (6,'1',6,'2',1,1,'','','5');"
        "INSERT INTO TMP_F0863FIDEI VALUES (6,'1',6,'2',1,2,'','','5');"
        "INSERT INTO TMP_F0863CONDOMI VALUES (1,'12345678');"
        "INSERT INTO TMP_F0863CONDOMI VALUES (6,'12345678');"
        "INSERT INTO TMP_F0863NORMAS VALUES ('539',1,'1','2008','1','5');"
        "INSERT INTO TMP_F0863NORMAS VALUES ('540',1,'1','2008','1','5');"));
    // Dates compare as dates: "2/3/2008" finds the row of 02/03/2008.
    QVERIFY(Eliminar_Dividendos(*base_, QStringLiteral("20100000001"), QStringLiteral("2/3/2008")));
    // No row has this date, so the delete reports false and the remaining row stays.
    QVERIFY(!Eliminar_Dividendos(*base_, QStringLiteral("20100000001"), QStringLiteral("05/03/2008")));
    // The apostrophe in the name has to reach the query as data; the stored text is O'HARA S.A.,
    // doubled only in the script above.
    QVERIFY(Eliminar_Extranjero(*base_, QStringLiteral("O'HARA S.A."), "001", "01", "03"));
    // Key parts arrive as text, some with a leading zero. "06" and "01" must still match the 6 and
    // 1 that were stored.
    QVERIFY(Eliminar_Fideicomiso(*base_, {"06", "1", "6", "2", "01", "2"}));
    // Both co-owners have the same number and differ in document type, so the number alone would
    // not tell them apart in the delete that follows.
    QCOMPARE(FilasDeLista(*base_, ListaPrincipal::Condominos), (QList<QStringList>{{"1", "12345678"}, {"6", "12345678"}}));
    eliminar_sum(*base_, 6, QStringLiteral("12345678"));
    BorraAsis(*base_, QStringLiteral("539"));
    // The list does not follow the column order of the table: the name comes before the date here,
    // while the row was inserted with the date second.
    QCOMPARE(FilasDeLista(*base_, ListaPrincipal::Dividendos),
             (QList<QStringList>{{"20100000001", "A", "01/03/2008", "1000", "41"}}));
    QCOMPARE(filas(*base_, "SELECT ind_operacion FROM TMP_F0915EXTRA"), QStringList{"02"});
    QCOMPARE(filas(*base_, "SELECT tip_fideicomiso FROM TMP_F0863FIDEI"), QStringList{"1"});
    QCOMPARE(filas(*base_, "SELECT tip_doc_con FROM TMP_F0863CONDOMI"), QStringList{"1"});
    QCOMPARE(filas(*base_, "SELECT CASILLA FROM TMP_F0863NORMAS"), QStringList{"540"});
    // Counts the rows of the co-owner table: one is left after eliminar_sum.
    QCOMPARE(NumSuministros(*base_), 1);
    BorraSuministros(*base_);
    QCOMPARE(NumSuministros(*base_), 0);
}

namespace {

// Options on a fresh model: the questions answered from `respuestas` (true Yes), every
// question and notice recorded.
struct Opciones {
    // Must be declared before grupos, which is built with a reference to it; members are
    // constructed in the order of declaration and destroyed in reverse.
    ModeloDeclaracion modelo;
    // Used up from the front, one answer for each question.
    QList<bool> respuestas;
    // Questions and notices share this list, so its size tells how many times the user was
    // interrupted.
    QStringList preguntas;
    // Its callbacks keep the address of this object and use the lists above, so it comes last and
    // the struct must stay where it was built.
    GruposOpciones grupos;
    Opciones(plataforma::BaseDatos &base, QList<bool> r)
        : respuestas(std::move(r)),
          grupos(
              modelo, &base,
              [this](const QString &t, plataforma::Icono) {
                  preguntas << t;
                  // A question beyond the prepared answers gets No, so an unexpected question
                  // leaves the data in place and shows up as a wrong count instead of stopping the
                  // run.
                  return respuestas.isEmpty() ? false : respuestas.takeFirst();
              },
              [this](const QString &t, plataforma::Icono) { preguntas << t; })
    {
        // Makes clicks behave as those of a user on a loaded declaration;
        // declaranteYRectificatoria turns it off again to see the behaviour during loading.
        grupos.fijaCargado(true);
    }
};

// Shows a group without an answer as "-", the same mark the identification rows use, so that it
// cannot be mistaken for 0.
QString respuesta(Respuesta r) { return r ? QString::number(*r) : QStringLiteral("-"); }

} // namespace

// Each row goes from Yes to No with a given number of co-owners. The columns after si give the
// answer left, the rows left, whether a question was asked and whether the list stays enabled.
void TestIngresoLogica::condominos_data()
{
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("casilla100");
    QTest::addColumn<bool>("si");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<int>("quedanFilas");
    QTest::addColumn<bool>("pregunta");
    QTest::addColumn<bool>("lista");
    // With nothing to delete there is no question and the answer is 0, even though box 100 is
    // blank.
    QTest::newRow("sin filas") << 0 << "" << true << "0" << 0 << false << false;
    QTest::newRow("confirmado con 100") << 2 << "1,000" << true << "0" << 0 << true << false;
    // The rows are deleted, but with boxes 100 and 102 both blank the group ends unanswered
    // instead of at No. Compare the row above, where box 100 holds an amount and the answer stays
    // 0.
    QTest::newRow("confirmado sin 100 ni 102") << 2 << "" << true << "-" << 0 << true << false;
    // Refusing puts the answer back to 1 and keeps both rows, so the list has to stay enabled.
    QTest::newRow("rechazado") << 2 << "" << false << "1" << 2 << true << true;
}

void TestIngresoLogica::condominos()
{
    // Hides the helper function filas inside this body.
    QFETCH(int, filas);
    QFETCH(QString, casilla100);
    QFETCH(bool, si);
    QFETCH(QString, queda);
    QFETCH(int, quedanFilas);
    QFETCH(bool, pregunta);
    QFETCH(bool, lista);
    for (int i = 0; i < filas; ++i)
        base_->ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (1, ?)"), {QString::number(i)});
    Opciones o(*base_, {si});
    {
        // The inner block limits the loading state to this one write; the clicks below must run
        // after it has ended.
        ModeloDeclaracion::Carga carga(o.modelo);
        o.modelo.escribir(100, casilla100);
    }
    // Cleared after the set-up so that the check further down sees only what the clicks changed.
    o.modelo.bModificado = false;
    QSignalSpy vaciada(&o.grupos, &GruposOpciones::listaVaciada);
    QCOMPARE(respuesta(o.grupos.optCondomino_Click(1)), QStringLiteral("1"));
    QVERIFY(o.grupos.controles().listaCondominos);
    // The step under test: the answer returned is the one the group really ends with, which need
    // not be the 0 that was clicked.
    QCOMPARE(respuesta(o.grupos.optCondomino_Click(0)), queda);
    QCOMPARE(NumSuministros(*base_), quedanFilas);
    QCOMPARE(o.preguntas.size(), pregunta ? 1 : 0);
    QCOMPARE(o.grupos.controles().listaCondominos, lista);
    // Deleting co-owners is a change of the declaration.
    QCOMPARE(o.modelo.bModificado, quedanFilas != filas);
    // The signal is sent once when rows were deleted and not at all otherwise: 2 rows down to 0
    // gives one signal, while 0 to 0 or 2 to 2 gives none.
    QCOMPARE(vaciada.size(), quedanFilas != filas ? 1 : 0);
}

// Totals 200 and 201 follow the same pattern with different part boxes, so one test serves both.
void TestIngresoLogica::rentasExoneradasEInafectas_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("conDatos");
    QTest::addColumn<bool>("si");
    QTest::addColumn<QString>("queda");
    // Part boxes joined by bars: five boxes for 200 give four bars, six for 201 give five. After a
    // refusal only the first and last hold a value, as in "1000||||500".
    QTest::addColumn<QString>("partes");    // parts after the answer
    QTest::addColumn<int>("normas");        // rows of the box's legal norms left
    QTest::newRow("200 en blanco") << 200 << false << true << "0" << "||||" << 0;
    QTest::newRow("200 confirmado") << 200 << true << true << "0" << "||||" << 0;
    QTest::newRow("200 rechazado") << 200 << true << false << "1" << "1000||||500" << 1;
    QTest::newRow("201 confirmado") << 201 << true << true << "0" << "|||||" << 0;
    QTest::newRow("201 rechazado") << 201 << true << false << "1" << "1000|||||500" << 1;
}

void TestIngresoLogica::rentasExoneradasEInafectas()
{
    QFETCH(int, total);
    QFETCH(bool, conDatos);
    QFETCH(bool, si);
    QFETCH(QString, queda);
    QFETCH(QString, partes);
    QFETCH(int, normas);
    // The last box of each list is the one whose legal norms are stored, so it must match norma
    // below.
    const QList<int> cajas = total == 200 ? QList<int>{535, 536, 537, 538, 539} : QList<int>{530, 531, 532, 533, 534, 540};
    const QString norma = total == 200 ? QStringLiteral("539") : QStringLiteral("540");
    Opciones o(*base_, {si});
    auto click = [&](int b) { return total == 200 ? o.grupos.optExonera_Click(b) : o.grupos.optInafecta_Click(b); };
    // Yes comes first because it opens the total box; the amounts are written only afterwards.
    QCOMPARE(respuesta(click(1)), QStringLiteral("1"));
    QVERIFY(o.modelo.estado(total).habilitada);
    QCOMPARE(o.modelo.estado(total).fondo, Fondo::Cian);
    if (conDatos) {
        // The norms row has to go together with the amounts, so it is inserted to see whether No
        // removes it too.
        base_->ejecutar(QStringLiteral("INSERT INTO TMP_F0863NORMAS VALUES (?,1,'1','2008','1','500')"), {norma});
        o.modelo.escribir(cajas.first(), QStringLiteral("1000"));
        o.modelo.escribir(cajas.last(), QStringLiteral("500"));
    }
    QCOMPARE(respuesta(click(0)), queda);
    QStringList valores;
    for (int n : cajas)
        valores << o.modelo.texto(n);
    QCOMPARE(valores.join(QLatin1Char('|')), partes);
    // Counts only the rows of this box; the cast gives both sides of QCOMPARE the same type, which
    // it needs.
    QCOMPARE(comun::CuentaRegistros(*base_, QStringLiteral("TMP_F0863NORMAS"), norma), long(normas));
    QCOMPARE(o.preguntas.size(), conDatos ? 1 : 0);
    QCOMPARE(o.modelo.estado(total).habilitada, queda == QLatin1String("1"));
    // A confirmed No, or one with nothing to lose, must also leave the total blank and not just
    // its parts.
    if (queda == QLatin1String("0"))
        QVERIFY(o.modelo.Vacio(total));
}

void TestIngresoLogica::listasDeInversiones_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<bool>("si");
    QTest::addColumn<QString>("queda");
    // One count per table, in the order of tablas in the test: one entry for foreign investments,
    // two for trusts.
    QTest::addColumn<QStringList>("cuentas");   // rows left in the tables
    QTest::newRow("extranjero confirmado") << "extranjero" << true << "0" << QStringList{"0"};
    QTest::newRow("extranjero rechazado") << "extranjero" << false << "1" << QStringList{"1"};
    // The trust list shown and the older trust table are emptied together.
    QTest::newRow("fideicomiso confirmado") << "fideicomiso" << true << "0" << QStringList{"0", "0"};
    QTest::newRow("fideicomiso rechazado") << "fideicomiso" << false << "1" << QStringList{"1", "1"};
}

void TestIngresoLogica::listasDeInversiones()
{
    QFETCH(QString, lista);
    QFETCH(bool, si);
    QFETCH(QString, queda);
    QFETCH(QStringList, cuentas);
    // All three tables are filled for every row, so both lists have something to lose whichever
    // one is clicked.
    base_->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0915EXTRA VALUES ('X','001','01','01','10',NULL,NULL,NULL);"
        "INSERT INTO TMP_F0863FIDEI VALUES (6,'1',6,'2',1,1,'','','5');"
        "INSERT INTO TMP_F0915FIDEI (tip_doc_fde, num_doc_fde) VALUES (6,'1');"));
    Opciones o(*base_, {si});
    const bool extranjero = lista == QLatin1String("extranjero");
    auto click = [&](int b) { return extranjero ? o.grupos.OptExtranjero_Click(b) : o.grupos.OptFideicomiso_Click(b); };
    // A lambda rather than a stored value, because the state has to be read again after each
    // click.
    auto habilitada = [&] { return extranjero ? o.grupos.controles().extranjero : o.grupos.controles().fideicomisos; };
    QCOMPARE(respuesta(click(1)), QStringLiteral("1"));
    QVERIFY(habilitada());
    QCOMPARE(respuesta(click(0)), queda);
    QCOMPARE(habilitada(), queda == QLatin1String("1"));
    QStringList obtenidas;
    const QStringList tablas = extranjero ? QStringList{"TMP_F0915EXTRA"} : QStringList{"TMP_F0863FIDEI", "TMP_F0915FIDEI"};
    for (const QString &t : tablas)
        obtenidas << QString::number(comun::CuentaRegistros(*base_, t, QString()));
    QCOMPARE(obtenidas, cuentas);
    // Once the list is empty, "No" asks nothing.
    o.preguntas.clear();
    if (queda == QLatin1String("0")) {
        // The only prepared answer is already spent, so a question here would be recorded and
        // answered No, and both this line and the next would fail.
        QCOMPARE(respuesta(click(0)), QStringLiteral("0"));
        QVERIFY(o.preguntas.isEmpty());
    }
}

// Box 840 alone decides whether No asks: blank means no question, an amount means one.
void TestIngresoLogica::informacionGeneral_data()
{
    QTest::addColumn<QString>("monto");
    QTest::addColumn<bool>("si");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("sin total") << "" << true << "0" << false;
    QTest::newRow("confirmado") << "1500" << true << "0" << true;
    QTest::newRow("rechazado") << "1500" << false << "1" << true;
}

void TestIngresoLogica::informacionGeneral()
{
    QFETCH(QString, monto);
    QFETCH(bool, si);
    QFETCH(QString, queda);
    QFETCH(bool, pregunta);
    Opciones o(*base_, {si});
    // The boxes are enabled by Yes, so this click has to come before box 840 is written.
    QCOMPARE(respuesta(o.grupos.OptGeneral_Click(1)), QStringLiteral("1"));
    QVERIFY(o.modelo.estado(845).habilitada);
    o.modelo.escribir(840, monto);
    QCOMPARE(respuesta(o.grupos.OptGeneral_Click(0)), queda);
    QCOMPARE(o.preguntas.size(), pregunta ? 1 : 0);
    const bool sigue = queda == QLatin1String("1");
    QCOMPARE(o.modelo.estado(840).habilitada, sigue);
    // The background follows the answer as well: the window colour while the group is open, light
    // grey once it is closed.
    QCOMPARE(o.modelo.estado(853).fondo, sigue ? Fondo::Ventana : Fondo::GrisClaro);
    // Box 840 ends blank either because No cleared it or because the row wrote nothing; only a
    // refused deletion keeps the 1500.
    QCOMPARE(o.modelo.Vacio(840), !sigue || monto.isEmpty());
}

void TestIngresoLogica::declaranteYRectificatoria()
{
    // No answers are prepared, so any question would get No; the list then serves to count the
    // notices.
    Opciones o(*base_, {});
    {
        ModeloDeclaracion::Carga carga(o.modelo);
        o.modelo.escribir(801, QStringLiteral("PEREZ"));
        o.modelo.escribir(802, QStringLiteral("ROJAS"));
        o.modelo.escribir(803, QStringLiteral("ANA"));
    }
    // Option 1 copies the names from boxes 801 to 803 into 811 to 813 and fills the document type
    // and number with "06" and the RUC passed in.
    QCOMPARE(respuesta(o.grupos.OptElabora_Click(1, kRuc)), QStringLiteral("1"));
    QCOMPARE(QStringList({o.modelo.texto(811), o.modelo.texto(812), o.modelo.texto(813), o.modelo.texto(301),
                          o.modelo.texto(302)}),
             QStringList({"PEREZ", "ROJAS", "ANA", "06", kRuc}));
    QVERIFY(!o.grupos.controles().FraLegal);
    // Changing to option 2 must clear the five boxes just copied, or the taxpayer's data would
    // stay as that of the representative.
    QCOMPARE(respuesta(o.grupos.OptElabora_Click(2, kRuc)), QStringLiteral("2"));
    QVERIFY(o.grupos.controles().FraLegal);
    for (int n : {811, 812, 813, 301, 302})
        QVERIFY2(o.modelo.Vacio(n), qPrintable(QString::number(n)));
    // While loading, the legal representative keeps the boxes that were read.
    o.grupos.fijaCargado(false);
    o.modelo.escribir(811, QStringLiteral("LOPEZ"));
    // The same click that cleared the boxes above; with loading switched on it has to leave
    // "LOPEZ" alone.
    o.grupos.OptElabora_Click(2, kRuc);
    QCOMPARE(o.modelo.texto(811), QStringLiteral("LOPEZ"));

    // Rectification: "Si" reminds the user (not while loading); every click is a change.
    o.grupos.fijaCargado(true);
    o.modelo.bModificado = false;
    // The first click answers No: it marks the change but gives no notice.
    o.grupos.OptRectifica_Click(0);
    QVERIFY(o.modelo.bModificado);
    QVERIFY(o.preguntas.isEmpty());
    o.grupos.OptRectifica_Click(1);
    QCOMPARE(o.preguntas.size(), 1);
    {
        // Loading is signalled here through the model alone, since fijaCargado(true) still holds.
        // That is enough to silence the reminder, so the count stays at 1.
        ModeloDeclaracion::Carga carga(o.modelo);
        o.grupos.OptRectifica_Click(1);
    }
    QCOMPARE(o.preguntas.size(), 1);
    // The personalised-file answer opens its button.
    o.grupos.optSom_Click(1);
    QVERIFY(o.grupos.controles().archivoPersonalizado);
    // Unlike the lists, going back to No only closes the button again.
    o.grupos.optSom_Click(0);
    QVERIFY(!o.grupos.controles().archivoPersonalizado);
}

// Runs on a QCoreApplication, so the test needs no display; creating a widget in the code under
// test would abort it.
QTEST_GUILESS_MAIN(TestIngresoLogica)
#include "test_ingreso_logica.moc"
