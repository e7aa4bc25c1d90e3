// A run of the personalised-file import on archives built here: rows, headers and totals
// per member, what a refused archive leaves behind (nothing), a line that cannot be
// converted or that its box cannot hold refused whole and counted while the rest loads, a
// second run that doubles nothing, and the transfer of the totals into the boxes and into
// TMP_F0572DIFCAS.
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/importacion/carga_lineas.h"
#include "formulario/logica/importacion/importacion_personalizada.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/persistencia/grabacion.h"
#include "plataforma/carpeta_ejecucion.h"
#include "plataforma/formato.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/zip_prueba.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>
#include <utime.h>

using namespace formulario::importacion;
using plataforma::Decimal;

namespace {

// The taxpayer in whose name the runs are made. The rows "linea rechazada" and
// lineasRechazadasEnElMensaje use the same number as a payer to get a line refused, so changing it
// here means changing it there.
const QString kRuc = QStringLiteral("10123456781");
// A fixed day handed to each run as today, so that the results do not depend on the machine's
// clock.
const QDate kHoy(2009, 3, 15);

using Contenidos = QMap<int, QByteArray>;   // member number -> its text; absent members are empty

// Every row of the tables a run writes, in their order, as "TABLE a|b|..."; with `tipos`
// each value says how it is stored ("i:6" a whole number, "t:06" a text).
QStringList volcado(plataforma::BaseDatos &db, bool tipos = false)
{
    // Rows come out grouped by table in the order of this list, whatever the order in which the
    // run wrote them; the expected lists below follow it, which is why the marker row of
    // tmp_f0863importa closes them.
    QStringList v;
    for (const char *t : {"TMP_F0863PAGOS", "TMP_F0863PAGCTA", "TMP_F0863DETRTA", "TMP_F0863RETDET",
                          "TMP_F0572RETCAB", "tmp_f0863importa"}) {
        // A table name cannot be bound as a parameter, so it is put into the text; the names are
        // the literals above. Ordering by rowid keeps the result stable between runs.
        plataforma::Consulta q = db.consulta(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t)));
        while (q.siguiente()) {
            QStringList campos;
            for (int i = 0; i < q.columnas(); ++i) {
                const QVariant valor = q.valor(i);
                // Whatever does not arrive as a 64-bit whole number is marked as text, so a real
                // number stored by mistake would show as "t:" as well.
                const bool entero = valor.typeId() == QMetaType::LongLong;
                const QString clase = !tipos ? QString() : entero ? QStringLiteral("i:") : QStringLiteral("t:");
                // A null is written NULL without a prefix, while an empty text gives nothing, or
                // "t:" with `tipos`. Without `tipos` a payer whose name is the text NULL looks the
                // same as a null; with it he reads "t:NULL".
                campos << (valor.isNull() ? QStringLiteral("NULL") : clase + q.texto(i));
            }
            // Dropping the first four characters removes the TMP_ or tmp_ prefix: TMP_F0863PAGOS
            // is listed as "F0863PAGOS 133|...".
            v << QLatin1String(t).mid(4) + u' ' + campos.join(u'|');
        }
    }
    return v;
}

// Writes the totals as "n=total" pairs, so one comparison covers both the amounts and which
// entries have none. A single kPago01 line gives "1=1000;12=120": member 01 feeds entry 1 with its
// base and entry 12 with its tax.
QString sumasComoTexto(const SumasImportadas &s)
{
    QStringList partes;
    // Entries count from 1 up to and including kEntradas; those without a total are skipped and
    // leave no trace in the text.
    for (int i = 1; i <= SumasImportadas::kEntradas; ++i)
        if (s.total(i))
            partes << QStringLiteral("%1=%2").arg(i).arg(s.total(i)->texto());
    return partes.join(u';');
}

// Keeps only the texts, so comparing with a list of one checks at once what was said and that
// nothing else was.
QStringList mensajes(const ResultadoImportacion &r)
{
    QStringList t;
    for (const MensajeImportacion &m : r.mensajes)
        t << m.texto;
    return t;
}

// Each test builds its own folder, database and archive name. The order of the fields matters:
// each initialiser uses fields above it, and destruction runs backwards, so the database is closed
// before its folder is deleted.
struct Entorno {
    QTemporaryDir dir;
    std::unique_ptr<plataforma::BaseDatos> db = prueba::abrirBase(dir);
    // This is only a path; the folder is not created here. Tests that need something in it before
    // the run create it themselves with mkpath.
    QString tmp = dir.filePath(QStringLiteral("TMP"));
    QString base = KeyNombreArchivo(kRuc);
    QString zip = dir.filePath(base + QStringLiteral(".zip"));

    // The archive with all eleven members (but those in `sin`), named as given.
    bool archivo(const Contenidos &c, const QList<int> &sin = {}, const QStringList &nombres = {})
    {
        prueba::Miembros m;
        // Members are numbered from 1 but `nombres` is indexed from 0. A list that is empty or too
        // short falls back to the regular name, and a member missing from `c` is still archived,
        // with no content; only `sin` leaves one out.
        for (int n = 1; n <= kMiembros; ++n)
            if (!sin.contains(n))
                m << qMakePair(nombres.value(n - 1, nombreMiembro(base, n)), c.value(n));
        return prueba::crearZip(zip, m);
    }
    // Files left anywhere under the temporary folder.
    QStringList restos() const
    {
        QStringList r;
        // Hidden and system entries are included so that a dot file or a dangling link does not go
        // unnoticed. Folders are not listed, so an empty one left behind has to be checked by
        // other means, as carpetasAbandonadas does with entryList.
        QDirIterator it(tmp, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << it.next();
        return r;
    }
};

// A payment of 120 whose declared base is 0 and whose interest is blank. The run works the base
// out from the tax: 120 is 12% of 1000, hence the 1000.00 expected in its row.
const QByteArray kPago01 = "200801|1062|123|20080215|120||0|\r\n";
// A receipt for 500 of type 02. Its row is expected with the number 345 padded to 00000345, the
// document type 06 as 6 and the name in capitals.
const QByteArray kRecibo03 = "06|20100066603|cliente sac|200811|02|0001|345|20081115|500|\r\n";

} // namespace

// Qt Test runs the private slots in order and calls a slot's _data function first; the test then
// runs once for each row, with a new Entorno where it uses one.
class TestImportacionCarga : public QObject {
    Q_OBJECT
private slots:
    void montos_data();
    void montos();
    void filasYSumas_data();
    void filasYSumas();
    void tiposGuardados_data();
    void tiposGuardados();
    void cabecerasExistentes();
    void archivoRechazado_data();
    void archivoRechazado();
    void archivoHostil();
    void lineaQueNoSeConvierte_data();
    void lineaQueNoSeConvierte();
    void lineaQueLaCasillaNoCabe_data();
    void lineaQueLaCasillaNoCabe();
    void segundaCorrida();
    void lineasRechazadasEnElMensaje();
    void salir_data();
    void salir();
    void seGrabaConLaDeclaracion();
    void carpetasAbandonadas();
    void carpetaAbandonadaConSubcarpetas();
};

void TestImportacionCarga::montos_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    // The expected text is computed by Format and not written out, so the two routines are held to
    // the same result whatever it is. The list covers blanks, bare signs and points, halves to
    // round, a negative that rounds to zero, a comma and text that is no number.
    for (const char *c : {"", "0", "5", "0.5", ".5", "12.", "1234567890.12", "0.005", "2.675", "-50", "-0.004",
                          "+5", "-.5", "-12.", "1,500", "ABC", ".", "-", "007.10"})
        QTest::newRow(c) << QString::fromLatin1(c) << plataforma::Format(QString::fromLatin1(c), QStringLiteral("#########0.#0"));
}

void TestImportacionCarga::montos()
{
    // The amount texts of the rows are those of the general number format.
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QCOMPARE(montoFormateado(campo), texto);
}

void TestImportacionCarga::filasYSumas_data()
{
    QTest::addColumn<Contenidos>("contenidos");
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<QString>("sumas");
    // The marker row that a successful run leaves, even when not one line was loaded, as the last
    // two rows of this table show.
    const QString marca = QStringLiteral("f0863importa 6|%1|2008|0794").arg(kRuc);

    // The blank interest stays blank in the row and counts as nothing in the total of 120.00,
    // while the base of 0 is replaced by the calculated 1000.00.
    QTest::newRow("01 base calculada") << Contenidos{{1, kPago01}}
        << QStringList{"F0863PAGOS 133|200801|1062|123|15/02/2008|120.00||120.00|1000.00|1", marca} << "1=1000;12=120";
    // With code 1083 the base comes from the line, 5000, and is not calculated. The number loses
    // its leading zeros, the row total is 120 + 5 = 125, and entry 12 takes the tax of 120 without
    // the interest.
    QTest::newRow("01 base declarada 1083") << Contenidos{{1, "200801|1083|0000000123|20080215|120|5|5000|\r\n"}}
        << QStringList{"F0863PAGOS 133|200801|1083|123|15/02/2008|120.00|5.00|125.00|5000.00|1", marca} << "1=5000;12=120";
    // Member 07 writes to the same table as member 01 but has no base, so that column is null.
    // Entry 7 gets 80.5, leaving out the interest of 1.5 that the row total of 82.00 includes.
    QTest::newRow("07") << Contenidos{{7, "200802|1062|9|20080301|80.5|1.5|\r\n"}}
        << QStringList{"F0863PAGOS 529|200802|1062|9|01/03/2008|80.50|1.50|82.00|NULL|1", marca} << "7=80.5";
    // For code 0116 the four amounts are kept apart and added: 10 + 20 + 0 + 30 = 60.
    QTest::newRow("08 0116") << Contenidos{{8, "200803|0116|55|20080320|10|20|0|30||\r\n"}}
        << QStringList{"F0863PAGCTA 127|200803|0116|55|20/03/2008|10.00|20.00|0.00|30.00|60.00|0.00|60.00|1", marca}
        << "8=60";
    // With another code the first three amounts are stored blank and only the fourth counts. The
    // 10, 20, 30 and 7 of the line do not reach the row, whose totals are 500.
    QTest::newRow("08 otra forma") << Contenidos{{8, "200803|1062|55|20080320|10|20|30|500|7|\r\n"}}
        << QStringList{"F0863PAGCTA 127|200803|1062|55|20/03/2008||||500.00|500.00|0.00|500.00|1", marca} << "8=500";
    // A receipt of type 07 is stored negative and subtracts: -50 + 500 = 450 in both the header
    // and entry 3. Both lines carry the series 0001 and number 345, yet both load, since their
    // types differ.
    QTest::newRow("03 nota de credito") << Contenidos{{3, "06|20100066603|cliente sac|200811|07|0001|345|20081115|50|\r\n" + kRecibo03}}
        << QStringList{"F0863RETDET 107|6|20100066603|200811|7|0001|00000345|15/11/2008|-50.00|1",
                       "F0863RETDET 107|6|20100066603|200811|2|0001|00000345|15/11/2008|500.00|1",
                       "F0572RETCAB 107|6|20100066603|01/01/1899|CLIENTE SAC||||450.00|1", marca}
        << "3=450";
    // Two months of one agent give two detail rows but a single header, which gathers 100 + 200.5
    // = 300.50.
    QTest::newRow("10 mismo agente") << Contenidos{{10, "06|20456789014|AGENTE|200801|100|\r\n06|20456789014|AGENTE|200802|200.5|\r\n"}}
        << QStringList{"F0863DETRTA 130|6|20456789014|200801|100.00|1", "F0863DETRTA 130|6|20456789014|200802|200.50|1",
                       "F0572RETCAB 130|6|20456789014|01/01/1899|AGENTE||||300.50|1", marca}
        << "10=300.5";
    // Document type 0 becomes 80, and the name null in this member is replaced by SIN RUC.
    QTest::newRow("04 sin ruc") << Contenidos{{4, "0|12345678|null|200805|70|\r\n"}}
        << QStringList{"F0863DETRTA 108|80|12345678|200805|70.00|1", "F0572RETCAB 108|80|12345678|01/01/1899|SIN RUC||||70.00|1", marca}
        << "4=70";
    // In this member the word NULL is an ordinary name and is kept, unlike the null of the member
    // 04 row above.
    QTest::newRow("02 NULL se queda") << Contenidos{{2, "06|20456789014|NULL|200805|70|\r\n"}}
        << QStringList{"F0863DETRTA 106|6|20456789014|200805|70.00|1", "F0572RETCAB 106|6|20456789014|01/01/1899|NULL||||70.00|1", marca}
        << "2=70";
    // Member 06 has no detail table: its line produces just the header, with the line's amount as
    // total.
    QTest::newRow("06 solo cabecera") << Contenidos{{6, "06|20100066603|BANCO|2008|35.1|\r\n"}}
        << QStringList{"F0572RETCAB 522|6|20100066603|01/01/1899|BANCO||||35.10|1", marca} << "6=35.1";
    // The repeated line is left out before it can count, so header and entry 5 hold 1500 and not
    // 3000.
    QTest::newRow("05 linea repetida una vez") << Contenidos{{5, "06|20456789014|EMPLEADOR|200805|1500|\r\n06|20456789014|EMPLEADOR|200805|1500|\r\n"}}
        << QStringList{"F0863DETRTA 111|6|20456789014|200805|1500.00|1", "F0572RETCAB 111|6|20456789014|01/01/1899|EMPLEADOR||||1500.00|1", marca}
        << "5=1500";
    // Commas are dropped before the amounts are used. The base follows the tax alone, 1200 / 0.12
    // = 10000, and the 1500 of interest only enters the row total of 2700.00.
    QTest::newRow("montos con comas") << Contenidos{{1, "200801|1062|123|20080215|1,200.00|1,500|0|\r\n"},
                                                   {10, "06|20456789014|AGENTE|200801|2,000.50|\r\n"}}
        << QStringList{"F0863PAGOS 133|200801|1062|123|15/02/2008|1200.00|1500.00|2700.00|10000.00|1",
                       "F0863DETRTA 130|6|20456789014|200801|2000.50|1",
                       "F0572RETCAB 130|6|20456789014|01/01/1899|AGENTE||||2000.50|1", marca}
        << "1=10000;10=2000.5;12=1200";
    // A blank first line ends the member: the valid line after it is not loaded, and the run still
    // succeeds.
    QTest::newRow("primera linea vacia") << Contenidos{{9, "\r\n06|20456789014|AGENTE|200801|100|\r\n"}} << QStringList{marca} << "";
    QTest::newRow("linea rechazada") << Contenidos{{11, "06|10123456781|YO|200801|100|\r\n"}} << QStringList{marca} << "";
}

void TestImportacionCarga::filasYSumas()
{
    QFETCH(Contenidos, contenidos);
    QFETCH(QStringList, filas);
    QFETCH(QString, sumas);
    Entorno e;
    QVERIFY(e.archivo(contenidos));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    QList<int> barra;
    // The first callback receives the progress values; the second is left empty, since this test
    // does not need it.
    const ResultadoImportacion r = imp.ejecutar(e.zip, {[&](int v, const QString &) { barra << v; }, {}});
    QVERIFY(r.exito);
    // After the opening 1 and 2 come twice the member number, 2 to 22 for members 1 to 11, and
    // then 0. The brackets around the list are needed because the macro would split it at its
    // commas.
    QCOMPARE(barra, (QList<int>{1, 2, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 0}));
    // There is a single closing message even in the case whose line was refused; a refused line
    // does not turn it into an error.
    QCOMPARE(r.mensajes.size(), 1);
    QCOMPARE(r.mensajes[0].icono, plataforma::Icono::Informacion);
    QCOMPARE(volcado(*e.db), filas);
    QCOMPARE(sumasComoTexto(imp.sumas()), sumas);
    QCOMPARE(e.restos(), QStringList());
}

void TestImportacionCarga::tiposGuardados_data()
{
    // Fields with leading zeros, lower case and amounts of every form: what each column
    // stores, and as what (a document or receipt type is a whole number, the rest texts).
    QTest::addColumn<Contenidos>("contenidos");
    QTest::addColumn<QStringList>("filas");
    const QString marca = QStringLiteral("f0863importa i:6|t:%1|t:2008|t:0794").arg(kRuc);
    // An interest of "0" is stored as 0.00, whereas a blank one stays an empty text, as the next
    // row shows. The leading zeros of 007.10 and 0012.5 go, and two decimals are always written.
    QTest::newRow("01 base declarada") << Contenidos{{1, "200801|1083|0000000012|20080215|007.10|0|0012.5|\r\n"}}
        << QStringList{"F0863PAGOS t:133|t:200801|t:1083|t:12|t:15/02/2008|t:7.10|t:0.00|t:7.10|t:12.50|t:1", marca};
    // Two different absences in one row: the blank interest is an empty text, "t:", and the base
    // that this member does not have is a true null.
    QTest::newRow("07 sin base") << Contenidos{{7, "200802|1062|0009|20080301|80.5||\r\n"}}
        << QStringList{"F0863PAGOS t:529|t:200802|t:1062|t:9|t:01/03/2008|t:80.50|t:|t:80.50|NULL|t:1", marca};
    // The code 0116 keeps its leading zero, being stored as text unchanged, while the number 0055
    // loses its zeros.
    QTest::newRow("08 0116") << Contenidos{{8, "200803|0116|0055|20080320|010|20|0|30||\r\n"}}
        << QStringList{"F0863PAGCTA t:127|t:200803|t:0116|t:55|t:20/03/2008|t:10.00|t:20.00|t:0.00|t:30.00|t:60.00|"
                       "t:0.00|t:60.00|t:1", marca};
    // The number 00345 is brought to eight digits and the series 0001 is kept as it comes, but the
    // receipt type 02 becomes the whole number 2.
    QTest::newRow("03 recibo") << Contenidos{{3, "06|20100066603|cliente|200811|02|0001|00345|20081115|0500|\r\n"}}
        << QStringList{"F0863RETDET t:107|i:6|t:20100066603|t:200811|i:2|t:0001|t:00000345|t:15/11/2008|t:500.00|t:1",
                       "F0572RETCAB t:107|i:6|t:20100066603|t:01/01/1899|t:CLIENTE|t:|t:|t:|t:500.00|t:1", marca};
    // The zeros of the document number belong to it and stay, unlike those of a payment number;
    // type 00 becomes 80 just as 0 does.
    QTest::newRow("04 dni") << Contenidos{{4, "00|00012345|juan|200805|0070|\r\n"}}
        << QStringList{"F0863DETRTA t:108|i:80|t:00012345|t:200805|t:70.00|t:1",
                       "F0572RETCAB t:108|i:80|t:00012345|t:01/01/1899|t:JUAN|t:|t:|t:|t:70.00|t:1", marca};
    // A document type written without its zero, 6, is stored the same as 06.
    QTest::newRow("06 banco") << Contenidos{{6, "6|20100066603|banco|2008|35.1|\r\n"}}
        << QStringList{"F0572RETCAB t:522|i:6|t:20100066603|t:01/01/1899|t:BANCO|t:|t:|t:|t:35.10|t:1", marca};
}

void TestImportacionCarga::tiposGuardados()
{
    QFETCH(Contenidos, contenidos);
    QFETCH(QStringList, filas);
    Entorno e;
    QVERIFY(e.archivo(contenidos));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    QVERIFY(imp.ejecutar(e.zip).exito);
    QCOMPARE(volcado(*e.db, true), filas);
}

void TestImportacionCarga::cabecerasExistentes()
{
    Entorno e;
    // Two headers typed by the user before the run, with ind_importa 0: one in a box where
    // imported amounts add up, one in a box where they replace.
    e.db->ejecutar(QStringLiteral("INSERT INTO TMP_F0572RETCAB VALUES ('130', 6, '20456789014', '05/05/2008', "
                                  "'TIPEADO', '', '', '', '100.00', '0'), ('522', 6, '20100066603', '01/01/1899', "
                                  "'MI BANCO', '', '', '', '999.00', '0')"));
    QVERIFY(e.archivo({{10, "06|20456789014|AGENTE|200801|100|\r\n06|20456789014|AGENTE|200802|200|\r\n"},
                       {6, "06|20100066603|BANCO|2008|35.1|\r\n"}}));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    QVERIFY(imp.ejecutar(e.zip).exito);
    // Box 130 adds both lines to what was typed, 100 + 100 + 200 = 400, while box 522 gives up its
    // 999 for 35.10. In both the typed name and the 0 flag survive, and no second header appears
    // although the first one has another date.
    QCOMPARE(e.db->filas(QStringLiteral("SELECT CASILLA, des_razon, mto_total, ind_importa FROM TMP_F0572RETCAB ORDER BY rowid")),
             (QList<QVariantList>{{"130", "TIPEADO", "400.00", "0"}, {"522", "MI BANCO", "35.10", "0"}}));
}

void TestImportacionCarga::archivoRechazado_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("tituloVentana");
    // No branch of the test handles "ausente", and that is the point: no archive is created.
    QTest::newRow("sin zip") << "ausente" << textos::kSinArchivo << true;
    QTest::newRow("no es zip") << "texto" << textos::kErrorDescomprimir << true;
    QTest::newRow("falta el 07") << "sin07" << textos::kFaltanArchivos << true;
    // The only refusal here whose message goes without the window title.
    QTest::newRow("03 con una linea mala") << "malo03" << textos::kDanado << false;
    QTest::newRow("miembro enorme") << "enorme" << textos::kMuyGrande << true;
    QTest::newRow("solo otros miembros") << "otros" << textos::kFaltanArchivos << true;
}

void TestImportacionCarga::archivoRechazado()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(bool, tituloVentana);
    Entorno e;
    // Valid lines in the members before the faulty one, so that rows written before the refusal
    // and not undone would show up in the dump.
    const Contenidos buenos{{1, kPago01}, {2, "06|20456789014|NULL|200805|70|\r\n"}};
    if (caso == u"texto") {
        QFile f(e.zip);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("06|20456789014|\r\n");
    } else if (caso == u"sin07") {
        QVERIFY(e.archivo(buenos, {7}));
    } else if (caso == u"malo03") {
        Contenidos c = buenos;
        // Ten complete receipts and then a line cut short after its fourth field. A line with
        // missing fields condemns the whole archive, unlike a complete line with a bad value,
        // which is merely refused and counted.
        c[3] = kRecibo03.repeated(10) + "06|20100066603|X|200811|\r\n";
        QVERIFY(e.archivo(c));
    } else if (caso == u"enorme") {
        prueba::Miembros m;
        // Member 05 is one byte over the limit, the smallest size that must be refused; the others
        // are empty.
        for (int n = 1; n <= kMiembros; ++n)
            m << qMakePair(nombreMiembro(e.base, n), n == 5 ? QByteArray(ImportacionPersonalizada::kMaxMiembro + 1, ' ') : QByteArray());
        QVERIFY(prueba::crearZip(e.zip, m, true));
    } else if (caso == u"otros") {
        // The content of otro.001 would load, but its name is not that of a member, so the archive
        // counts as lacking them.
        QVERIFY(prueba::crearZip(e.zip, {{"LEEME.TXT", "hola"}, {"otro.001", kPago01}}));
    }
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    imp.GrabarMontos(QStringLiteral("999"), Decimal(1));   // the table is not touched by a run
    const ResultadoImportacion r = imp.ejecutar(e.zip);
    QVERIFY(!r.exito);
    QCOMPARE(mensajes(r), QStringList{mensaje});
    QCOMPARE(r.mensajes[0].conTituloVentana, tituloVentana);
    // Neither rows nor marker nor totals nor unpacked files may remain, wherever in the run the
    // refusal happened.
    QCOMPARE(volcado(*e.db), QStringList());
    QCOMPARE(sumasComoTexto(imp.sumas()), QString());
    QCOMPARE(e.restos(), QStringList());
}

void TestImportacionCarga::archivoHostil()
{
    Entorno e;
    QVERIFY(QDir().mkpath(e.tmp));
    // Left over by an earlier run: never read.
    QFile viejo(QDir(e.tmp).filePath(nombreMiembro(e.base, 3)));
    QVERIFY(viejo.open(QIODevice::WriteOnly));
    // The file holds a receipt that would load, under the exact name of member 03 and in the
    // folder above the one used for unpacking. Were it picked up, the archive would seem complete.
    viejo.write(kRecibo03);
    viejo.close();
    QStringList nombres;
    for (int n = 1; n <= kMiembros; ++n)
        nombres << nombreMiembro(e.base, n);
    // The list counts from 0, so these are members 01, 02 and 11: one name that climbs two
    // folders, one with an absolute path and one in lower case. From an unpacking folder inside
    // TMP two steps up is the test's own folder, which the walk below covers.
    nombres[0] = QStringLiteral("../../") + nombres[0];
    nombres[1] = e.dir.filePath(QStringLiteral("fuera/")) + nombres[1];
    nombres[10] = nombres[10].toLower();
    prueba::Miembros m;
    for (int n = 1; n <= kMiembros; ++n)
        m << qMakePair(nombres[n - 1], n == 3 ? QByteArray("->/etc/passwd") : QByteArray());
    QVERIFY(prueba::crearZip(e.zip, m));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    const ResultadoImportacion r = imp.ejecutar(e.zip);
    QCOMPARE(mensajes(r), QStringList{textos::kFaltanArchivos});   // the link is not member 03
    QCOMPARE(volcado(*e.db), QStringList());
    // The old file is still there and is the only one, so the run cleans up its own files and no
    // others.
    QCOMPARE(e.restos(), QStringList{viejo.fileName()});
    QStringList todo;
    QDirIterator it(e.dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        todo << QDir(e.dir.path()).relativeFilePath(it.next());
    // The iterator promises no order, so both lists are sorted before they are compared. A file
    // written under fuera/ or beside the archive would appear here as an extra entry.
    todo.sort();
    QStringList esperado{QStringLiteral("DATOS.DB"), QStringLiteral("TMP/") + nombreMiembro(e.base, 3),
                         e.base + QStringLiteral(".zip")};
    esperado.sort();
    QCOMPARE(todo, esperado);
}

void TestImportacionCarga::lineaQueNoSeConvierte_data()
{
    QTest::addColumn<Contenidos>("contenidos");
    // Code 1083 is used because there the base is read from the line; with 1062 and a base of 0 it
    // would be calculated. The %1 is filled in on a copy of the text, since replace changes the
    // array it is called on.
    const QByteArray pago1083 = "200801|1083|7|20080215|120||%1|\r\n";
    QTest::newRow("tipo de comprobante vacio")
        << Contenidos{{3, "06|20100066603|CLIENTE|200811||0001|345|20081115|500|\r\n"}};
    QTest::newRow("tipo de comprobante no numerico")
        << Contenidos{{3, "06|20100066603|CLIENTE|200811|X|0001|345|20081115|500|\r\n"}};
    // 102400 nines: every character is a digit, but the value is far beyond what an amount can
    // hold.
    QTest::newRow("base de 100 KiB de digitos") << Contenidos{{1, QByteArray(pago1083).replace("%1", QByteArray(100 * 1024, '9'))}};
    QTest::newRow("base no numerica") << Contenidos{{1, QByteArray(pago1083).replace("%1", "ABC")}};
}

void TestImportacionCarga::lineaQueNoSeConvierte()
{
    // A line holding a value that cannot be converted is refused and counted like any
    // other refused line; the lines around it load, in the run's one transaction.
    QFETCH(Contenidos, contenidos);
    Entorno e;
    Contenidos c = contenidos;
    // In member 01 the good line goes before the bad one and in member 03 after it, so the cases
    // check both that earlier lines are kept and that later ones are still read.
    c[1] = kPago01 + c.value(1);
    c[2] = "06|20456789014|NULL|200805|70|\r\n";
    c[3] = c.value(3) + kRecibo03;
    QVERIFY(e.archivo(c));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    const ResultadoImportacion r = imp.ejecutar(e.zip);
    QVERIFY2(r.exito, qPrintable(mensajes(r).join(u'\n')));
    // The three that load are the payment, the member 02 line and the receipt.
    QCOMPARE(r.lineasCargadas, 3);
    QCOMPARE(r.lineasRechazadas, 1);
    // With one refused line the message is in the singular; lineasRechazadasEnElMensaje checks the
    // plural.
    QCOMPARE(mensajes(r), QStringList{textos::kConforme + QStringLiteral("\n\nNo se cargó 1 línea del archivo porque "
                                                                        "sus datos no son válidos o ya estaban registrados.")});
    const QString marca = QStringLiteral("f0863importa 6|%1|2008|0794").arg(kRuc);
    QCOMPARE(volcado(*e.db), (QStringList{"F0863PAGOS 133|200801|1062|123|15/02/2008|120.00||120.00|1000.00|1",
                                          "F0863DETRTA 106|6|20456789014|200805|70.00|1",
                                          "F0863RETDET 107|6|20100066603|200811|2|0001|00000345|15/11/2008|500.00|1",
                                          "F0572RETCAB 106|6|20456789014|01/01/1899|NULL||||70.00|1",
                                          "F0572RETCAB 107|6|20100066603|01/01/1899|CLIENTE SAC||||500.00|1", marca}));
    QCOMPARE(sumasComoTexto(imp.sumas()), QStringLiteral("1=1000;2=70;3=500;12=120"));
    // The run must close its transaction even though one of its lines failed on the way.
    QVERIFY(!e.db->enTransaccion());
}

void TestImportacionCarga::lineaQueLaCasillaNoCabe_data()
{
    QTest::addColumn<Contenidos>("contenidos");
    QTest::addColumn<int>("casilla");            // the box that already holds nearly all it can
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<QString>("sumas");
    QTest::addColumn<int>("cargadas");
    const QString marca = QStringLiteral("f0863importa 6|%1|2008|0794").arg(kRuc);
    const QByteArray agente10 = "06|20456789014|AGENTE|200801|50|\r\n";
    const QString fila10 = QStringLiteral("F0863DETRTA 130|6|20456789014|200801|50.00|1");
    const QString cabecera10 = QStringLiteral("F0572RETCAB 130|6|20456789014|01/01/1899|AGENTE||||50.00|1");
    // Of two lines of one payer the second is refused whole: no row, and its header keeps
    // the first line's total.
    QTest::newRow("03 segunda linea del pagador")
        << Contenidos{{3, kRecibo03 + "06|20100066603|cliente sac|200811|02|0001|346|20081115|500|\r\n"}, {10, agente10}}
        << 107
        << QStringList{"F0863DETRTA 130|6|20456789014|200801|50.00|1",
                       "F0863RETDET 107|6|20100066603|200811|2|0001|00000345|15/11/2008|500.00|1",
                       "F0572RETCAB 107|6|20100066603|01/01/1899|CLIENTE SAC||||500.00|1", cabecera10, marca}
        << "3=500;10=50" << 2;
    QTest::newRow("02") << Contenidos{{2, "06|20456789014|EMPLEADOR|200805|700|\r\n"}, {10, agente10}} << 106
                        << QStringList{fila10, cabecera10, marca} << "10=50" << 1;
    QTest::newRow("05") << Contenidos{{5, "06|20456789014|EMPLEADOR|200805|700|\r\n"}, {10, agente10}} << 111
                        << QStringList{fila10, cabecera10, marca} << "10=50" << 1;
    QTest::newRow("04") << Contenidos{{4, "06|20456789014|EMPLEADOR|200805|700|\r\n"}, {10, agente10}} << 108
                        << QStringList{fila10, cabecera10, marca} << "10=50" << 1;
    // The line's tax is 700, so its calculated base is about 5833.33, more than the 600 left in
    // box 100. The whole line goes, tax included.
    QTest::newRow("01 base") << Contenidos{{1, "200801|1062|123|20080215|700||0|\r\n"}, {10, agente10}} << 100
                             << QStringList{fila10, cabecera10, marca} << "10=50" << 1;
    // The same line, now stopped by its tax: 700 does not fit in the 600 left in box 133, so its
    // base is not counted either.
    QTest::newRow("01 impuesto") << Contenidos{{1, "200801|1062|123|20080215|700||0|\r\n"}, {10, agente10}} << 133
                                 << QStringList{fila10, cabecera10, marca} << "10=50" << 1;
}

void TestImportacionCarga::lineaQueLaCasillaNoCabe()
{
    // A box that receives its total by addition holds 600 less than the largest amount: a
    // line that would take it beyond is refused whole, like a line the tables refuse, while
    // a box whose total replaces what it holds is not concerned.
    QFETCH(Contenidos, contenidos);
    QFETCH(int, casilla);
    QFETCH(QStringList, filas);
    QFETCH(QString, sumas);
    QFETCH(int, cargadas);
    Entorno e;
    QVERIFY(e.archivo(contenidos));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    // Decimal keeps its amounts scaled by kEscala in 64 bits, so dividing the largest integer by
    // the scale gives the largest whole amount; 600 less leaves the room that the lines above are
    // measured against.
    const std::int64_t casiTodo = std::numeric_limits<std::int64_t>::max() / Decimal::kEscala - 600;
    const auto vale = [&](int n) -> std::int64_t { return n == casilla ? casiTodo : n == 130 ? casiTodo : 0; };
    // The third argument lets the run ask what a box holds now, which it needs to tell whether a
    // line would still fit.
    const ResultadoImportacion r = imp.ejecutar(e.zip, {}, vale);
    QVERIFY2(r.exito, qPrintable(mensajes(r).join(u'\n')));
    QCOMPARE(r.lineasRechazadas, 1);
    QCOMPARE(r.lineasCargadas, cargadas);
    QCOMPARE(volcado(*e.db), filas);
    QCOMPARE(sumasComoTexto(imp.sumas()), sumas);
}

void TestImportacionCarga::segundaCorrida()
{
    Entorno e;
    // A typed header with 100.00 for the agent that the archive also brings, the case where a
    // repeated run could add its amount twice.
    e.db->ejecutar(QStringLiteral("INSERT INTO TMP_F0572RETCAB VALUES ('130', 6, '20456789014', '01/01/1899', "
                                  "'TIPEADO', '', '', '', '100.00', '0')"));
    QVERIFY(e.archivo({{1, kPago01}, {10, "06|20456789014|AGENTE|200801|50|\r\n"}}));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    QVERIFY(imp.ejecutar(e.zip).exito);
    const QStringList primera = volcado(*e.db);
    QVERIFY(imp.ejecutar(e.zip).exito);
    QCOMPARE(volcado(*e.db), primera);
    QCOMPARE(sumasComoTexto(imp.sumas()), QStringLiteral("1=1000;10=50;12=120"));
    // 100 typed plus 50 imported, once: a second run that added again would give 200.00.
    QCOMPARE(e.db->escalar(QStringLiteral("SELECT mto_total FROM TMP_F0572RETCAB")).toString(), QStringLiteral("150.00"));
    // A refused third run leaves rows and totals of the second.
    QVERIFY(e.archivo({}, {7}));
    QVERIFY(!imp.ejecutar(e.zip).exito);
    QCOMPARE(volcado(*e.db), primera);
    QCOMPARE(sumasComoTexto(imp.sumas()), QStringLiteral("1=1000;10=50;12=120"));
    // A new opening on a declaration that already holds the marker adds no second one.
    ImportacionPersonalizada otra(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    // Eleven empty members make a complete archive, so this run succeeds with nothing to load.
    QVERIFY(e.archivo({}));
    QVERIFY(otra.ejecutar(e.zip).exito);
    QCOMPARE(e.db->escalar(QStringLiteral("SELECT count(*) FROM tmp_f0863importa")).toInt(), 1);
}

void TestImportacionCarga::lineasRechazadasEnElMensaje()
{
    Entorno e;
    // The second payment is refused for its period, 200712, outside the run's year 2008. In member
    // 05 the payer with the taxpayer's own number and the repeated line go too: 1 + 2 = 3 refused,
    // 2 loaded.
    QVERIFY(e.archivo({{1, kPago01 + "200712|1062|1|20080215|120||0|\r\n"},
                       {5, "06|10123456781|YO|200805|10|\r\n06|20456789014|E|200805|10|\r\n06|20456789014|E|200805|10|\r\n"}}));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    const ResultadoImportacion r = imp.ejecutar(e.zip);
    QVERIFY(r.exito);
    QCOMPARE(r.lineasCargadas, 2);
    QCOMPARE(r.lineasRechazadas, 3);
    QCOMPARE(mensajes(r), QStringList{textos::kConforme + QStringLiteral("\n\nNo se cargaron 3 líneas del archivo porque "
                                                                        "sus datos no son válidos o ya estaban registrados.")});
}

void TestImportacionCarga::salir_data()
{
    QTest::addColumn<Contenidos>("contenidos");
    QTest::addColumn<QString>("casillas");    // "n=texto;..." before
    QTest::addColumn<QString>("esperadas");   // "n=texto;..." after
    QTest::addColumn<QStringList>("difcas");
    QTest::addColumn<bool>("condominos");
    // With no run and no payers, leaving blanks box 107, and TMP_F0572DIFCAS gets no row.
    QTest::newRow("sin corrida ni pagadores") << Contenidos{} << "107=500" << "107=" << QStringList{} << false;
    // The imported 350 takes the place of the 100, and this box shows its amount in brackets.
    QTest::newRow("06 reemplaza") << Contenidos{{6, "06|20100066603|BANCO|2008|350|\r\n"}} << "522=100" << "522=(350)"
                                  << QStringList{"522|350"} << false;
    // The box adds, 100 + 350 = 450, but the table records just the imported part, 350.
    QTest::newRow("02 suma") << Contenidos{{2, "06|20456789014|X|200805|350|\r\n"}} << "106=100" << "106=450"
                             << QStringList{"106|350"} << false;
    // Member 01 fills two boxes, the base in 100 and the tax in 133, with the row of 133 written
    // first. It is the only case here that expects habilitaCondominos.
    QTest::newRow("01 base e impuesto") << Contenidos{{1, kPago01}} << "" << "100=1,000;133=(120)"
                                        << QStringList{"133|120", "100|1000"} << true;
    // Box 107 ends at 500 and not 520: the 20 it held before is not kept.
    QTest::newRow("03 con recibos") << Contenidos{{3, kRecibo03}} << "107=20" << "107=500"
                                    << QStringList{"107|500"} << false;
    // The total is rounded to whole units before it is added: 1234.56 becomes 1235, and 1 + 1235 =
    // 1236.
    QTest::newRow("decimales") << Contenidos{{4, "06|20456789014|X|200805|1234.56|\r\n"}} << "108=1" << "108=1,236"
                               << QStringList{"108|1235"} << false;
}

void TestImportacionCarga::salir()
{
    QFETCH(Contenidos, contenidos);
    QFETCH(QString, casillas);
    QFETCH(QString, esperadas);
    QFETCH(QStringList, difcas);
    QFETCH(bool, condominos);
    Entorno e;
    formulario::ModeloDeclaracion modelo;
    // Each pair is split at its first "=". An empty list gives no pairs, but "107=" is a pair with
    // an empty text, which in `esperadas` demands a blank box.
    for (const QString &par : casillas.split(u';', Qt::SkipEmptyParts))
        modelo.escribir(par.section(u'=', 0, 0).toInt(), par.section(u'=', 1));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    // Empty contents mean no run at all, not a run on an empty archive, so salir is also tried on
    // an object that has imported nothing.
    if (!contenidos.isEmpty()) {
        QVERIFY(e.archivo(contenidos));
        QVERIFY(imp.ejecutar(e.zip).exito);
    }
    // salir knows the declaration only through these two functions, one to read a box and one to
    // write it.
    const ResultadoSalida s = imp.salir([&](int n) { return modelo.Vale(n); },
                                        [&](int n, const QString &t) { modelo.escribir(n, t); });
    QCOMPARE(s.habilitaCondominos, condominos);
    for (const QString &par : esperadas.split(u';', Qt::SkipEmptyParts))
        QCOMPARE(modelo.texto(par.section(u'=', 0, 0).toInt()), par.section(u'=', 1));
    QStringList filas;
    for (const QVariantList &f : e.db->filas(QStringLiteral("SELECT CASILLA, Mto_importa FROM TMP_F0572DIFCAS ORDER BY rowid")))
        filas << f[0].toString() + u'|' + f[1].toString();
    QCOMPARE(filas, difcas);
}

void TestImportacionCarga::seGrabaConLaDeclaracion()
{
    Entorno e;
    QVERIFY(e.archivo({{1, kPago01}, {10, "06|20456789014|AGENTE|200801|100|\r\n"}}));
    formulario::ModeloDeclaracion modelo;
    modelo.fijarUIT(QStringLiteral("3500"));
    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    QVERIFY(imp.ejecutar(e.zip).exito);
    // The transfer has to come before the saving: it puts the imported totals into the boxes and
    // into the table from which F0572DIFCAS is checked below.
    imp.salir([&](int n) { return modelo.Vale(n); }, [&](int n, const QString &t) { modelo.escribir(n, t); });
    modelo.escribir(130, QStringLiteral("(90)"));   // the user changes an imported box before saving
    formulario::persistencia::CamposEnMemoria campos;
    formulario::persistencia::ClaveDeclaracion clave;
    clave.ruc = kRuc;
    formulario::persistencia::GrabaDeclaracion(*e.db, clave, modelo, campos, [] { return true; });
    // The taxpayer's number is bound to each query, so each must have exactly one "?". Only the
    // first column is read, which is why the queries join theirs into one text.
    const auto filas = [&](const QString &sql) {
        QStringList r;
        for (const QVariantList &f : e.db->filas(sql, {kRuc}))
            r << f[0].toString();
        return r;
    };
    QCOMPARE(filas("SELECT CASILLA || '|' || num_ord || '|' || ind_importa FROM F0863PAGOS WHERE DOC_ID_D = ?"),
             QStringList{"133|123|1"});
    QCOMPARE(filas("SELECT CASILLA || '|' || mto_total || '|' || ind_importa FROM F0572RETCAB WHERE DOC_ID_D = ?"),
             QStringList{"130|100.00|1"});
    QCOMPARE(filas("SELECT FORMULARIO FROM F0863IMPORTA WHERE DOC_ID_D = ?"), QStringList{"0794"});
    // Imported against declared: box 130 came in as 100 and was changed to 90, so its flag is 1;
    // the two untouched boxes have equal amounts and 0.
    QCOMPARE(filas("SELECT CASILLA || '|' || Mto_importa || '|' || Mto_declar || '|' || Ind_diferen FROM F0572DIFCAS "
                   "WHERE DOC_ID_D = ? ORDER BY CASILLA"),
             (QStringList{"100|1000|1000|0", "130|100|90|1", "133|120|120|0"}));
}

void TestImportacionCarga::carpetasAbandonadas()
{
    // Runs that were killed left their unpacking folders, the taxpayer's data in them. A
    // new run removes those that no living run holds, and only those of the prefix.
    Entorno e;
    QVERIFY(e.archivo({{1, kPago01}}));
    const QDir tmp(e.tmp);
    // Creates the TMP folder itself, which Entorno merely names.
    QVERIFY(tmp.mkpath(QStringLiteral(".")));
    // Makes an unpacking folder with a member in it and, if asked, a lock file that no one holds.
    // A check that fails in here returns from the lambda only, and the test goes on.
    auto carpeta = [&](const QString &nombre, bool conCerrojo, qint64 edad) {
        QVERIFY(tmp.mkpath(nombre));
        QFile dato(tmp.filePath(nombre + QStringLiteral("/") + nombreMiembro(e.base, 1)));
        QVERIFY(dato.open(QIODevice::WriteOnly));
        dato.write(kPago01);
        dato.close();
        if (conCerrojo) {
            QFile cerrojo(tmp.filePath(nombre + QLatin1Char('/') + plataforma::CarpetaEjecucion::nombreCerrojo()));
            QVERIFY(cerrojo.open(QIODevice::WriteOnly));
        }
        // The age is set last, because creating files in the folder would bring its modification
        // time back to now.
        const time_t cuando = time(nullptr) - edad;
        const utimbuf tiempos{cuando, cuando};
        QCOMPARE(::utime(QFile::encodeName(tmp.filePath(nombre)).constData(), &tiempos), 0);
    };
    carpeta(QStringLiteral("importa-muerta"), true, 0);           // killed: its lock went with it
    carpeta(QStringLiteral("importa-sin-cerrojo"), false, 7200);  // killed before it took its lock
    carpeta(QStringLiteral("importa-naciente"), false, 0);        // a run that is taking its lock
    carpeta(QStringLiteral("otra-cosa"), true, 7200);
    QTemporaryDir fuera;
    // A link that carries the prefix but leads out of TMP. It must stay, and the file behind it
    // must not be deleted through it.
    QVERIFY(QFile::link(fuera.path(), tmp.filePath(QStringLiteral("importa-enlace"))));
    QFile ajeno(fuera.filePath(QStringLiteral("ajeno")));
    QVERIFY(ajeno.open(QIODevice::WriteOnly));
    ajeno.close();
    // Holds its lock until the end of the test and so plays the part of another run still at work;
    // its folder has to outlive the run below.
    plataforma::CarpetaEjecucion viva(e.tmp, ImportacionPersonalizada::kPrefijoCarpeta);
    QVERIFY(viva.valida());

    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    QVERIFY(imp.ejecutar(e.zip).exito);
    QStringList quedan = tmp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    quedan.sort();
    // The new run's own folder is not in the list either, so it must have removed that too. The
    // name of the living folder is generated and has to be asked for.
    QStringList esperadas{QStringLiteral("importa-enlace"), QStringLiteral("importa-naciente"),
                          QStringLiteral("otra-cosa"), QFileInfo(viva.ruta()).fileName()};
    esperadas.sort();
    QCOMPARE(quedan, esperadas);
    QVERIFY(QFileInfo::exists(ajeno.fileName()));
    QVERIFY(QFileInfo(viva.ruta()).isDir());
}

void TestImportacionCarga::carpetaAbandonadaConSubcarpetas()
{
    // What a killed run's folder holds goes with it, folders within folders too; a link in
    // it goes itself, and what it points to stays.
    Entorno e;
    QVERIFY(e.archivo({{1, kPago01}}));
    const QDir tmp(e.tmp);
    QVERIFY(tmp.mkpath(QStringLiteral("importa-muerta/sub/otra")));
    // Returns its result instead of checking it, so that the QVERIFY around each call stops the
    // test itself.
    const auto escribe = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write("dato") == 4;
    };
    // The folder is brand new, so its age would not condemn it; the lock file that nobody holds is
    // what marks it as abandoned.
    QVERIFY(escribe(tmp.filePath(QStringLiteral("importa-muerta/") + plataforma::CarpetaEjecucion::nombreCerrojo())));
    QVERIFY(escribe(tmp.filePath(QStringLiteral("importa-muerta/sub/") + nombreMiembro(e.base, 1))));
    QVERIFY(escribe(tmp.filePath(QStringLiteral("importa-muerta/sub/otra/.oculto"))));
    QTemporaryDir fuera;
    const QString ajeno = fuera.filePath(QStringLiteral("ajeno"));
    QVERIFY(escribe(ajeno));
    // One link to a folder, a level down, and one to a file, at the top: following either while
    // deleting would reach the file outside.
    QVERIFY(QFile::link(fuera.path(), tmp.filePath(QStringLiteral("importa-muerta/sub/enlace"))));
    QVERIFY(QFile::link(ajeno, tmp.filePath(QStringLiteral("importa-muerta/enlace-archivo"))));

    ImportacionPersonalizada imp(*e.db, kRuc, QStringLiteral("2008"), e.tmp, kHoy);
    QVERIFY(imp.ejecutar(e.zip).exito);
    // TMP must be completely empty, hidden entries and links included; one file left in the
    // deepest folder would keep importa-muerta alive.
    QCOMPARE(tmp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), QStringList());
    QCOMPARE(QDir(fuera.path()).entryList(QDir::Files), QStringList{QStringLiteral("ajeno")});
    // The content is read as well, since a file emptied through the link would still be listed.
    QFile f(ajeno);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("dato"));
}

// Supplies a main without a graphical interface, so the tests run with no display. The moc include
// after it is needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestImportacionCarga)
#include "test_importacion_carga.moc"
