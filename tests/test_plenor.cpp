// The submission summary program, run in-process against a throw-away installation,
// and once as the real program.
#include "common/linea_comando.h"
#include "plataforma/ini.h"
#include "plataforma/mensajes.h"
#include "reporte/plenor.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/instalacion_soporte.h"

#include <QDir>
#include <QtTest>

using plataforma::Mensajes;
using prueba::InstalacionSoporte;

namespace {

const QString kRuc = QStringLiteral("10123456789");
// Type, number padded to 15, form, period, week flag, NC number.
const QString kLinea = QStringLiteral("06") + kRuc + QStringLiteral("    ") + QStringLiteral("0794200800000001234");
const QString kNombreFinal = QStringLiteral("0794200800000001234");

const QString kDeclaracion = QStringLiteral(R"(
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'PRUEBA', 'PEÑA RÍOS ASOCIADOS SOCIEDAD ANÓNIMA');
INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('004', ' 02 ', 'BANCO DE CRÉDITO DEL PERÚ           XXXX');
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque) VALUES (6, '10123456789', '2008', '0794', 0, ' ', ' ');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '005', '1'),
  (6, '10123456789', '2008', '0794', 0, '146', '12500'),
  (6, '10123456789', '2008', '0794', 0, '180', '12500'),
  (6, '10123456789', '2008', '0794', 0, '598', '12500'),
  (6, '10123456789', '2008', '0794', 0, '871', '1'),
  (6, '10123456789', '2008', '0794', 0, '721', 'X'),
  (6, '10123456789', '2008', '0794', 0, '790', 'X'),
  (6, '10123456789', '2009', '0794', 0, '146', '99'),
  (6, '10123456789', '2008', '0794', 1, '146', '98');
)");

QByteArray golden(const QString &nombre)
{
    return prueba::esperado(QStringLiteral("plenor/") + nombre);
}

QStringList archivos(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

int corre(const QString &linea)
{
    plenor::Plenor programa(&prueba::relojFijo);
    return programa.Main(comun::LineaComando(linea));
}

} // namespace

class TestPlenor : public QObject {
    Q_OBJECT
private slots:
    void init() { Mensajes::modoPrueba(); Mensajes::limpiar(); }
    void lineaComando_data();
    void lineaComando();
    void resumenes_data();
    void resumenes();
    void numeracionSpool();
    void fallosSinArchivos_data();
    void fallosSinArchivos();
    void baseNoAbre_data();
    void baseNoAbre();
    void lineaCorta();
    void nombreFinalConSeparador();
    void programaReal();
    void sinPantalla_data();
    void sinPantalla();
};

void TestPlenor::lineaComando_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("ruc");
    QTest::addColumn<QString>("nc");
    QTest::addColumn<QString>("salida");
    QTest::newRow("completa") << QStringList{kLinea} << kRuc + QStringLiteral("    ") << "00001234" << kNombreFinal;
    QTest::newRow("corta") << QStringList{kLinea.left(28)} << kRuc + QStringLiteral("    ") << "" << "07942008000";
    QTest::newRow("varios argumentos") << QStringList{QStringLiteral("0610123456789"), QStringLiteral("   0794200800000001234")}
                                       << kRuc + QStringLiteral("    ") << "00001234" << kNombreFinal;
    QTest::newRow("vacia") << QStringList{} << "" << "" << "";
}

void TestPlenor::lineaComando()
{
    QFETCH(QStringList, argumentos);
    plenor::Plenor p;
    p.TomaLineaComando(comun::LineaComando::desdeArgumentos(argumentos));
    QFETCH(QString, ruc);
    QFETCH(QString, nc);
    QFETCH(QString, salida);
    QCOMPARE(p.gsRuc, ruc);
    QCOMPARE(p.gsNumeroNC, nc);
    QCOMPARE(p.gsNombreSalida, salida);
}

void TestPlenor::resumenes_data()
{
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<QString>("golden");
    QTest::newRow("efectivo") << "" << "efectivo";
    QTest::newRow("cheque, importes largos, no rectifica")
        << "UPDATE CAB SET nrocheque = ' 00012345 ', bcolibrad = '02';"
           "UPDATE DET SET I_VALOR = '1234567890' WHERE CASILLA = '146';"
           "UPDATE DET SET I_VALOR = '123456789' WHERE CASILLA = '180';"
           "UPDATE DET SET I_VALOR = '-500' WHERE CASILLA = '598';"
           "UPDATE DET SET I_VALOR = '0' WHERE CASILLA = '871';"
        << "cheque";
    QTest::newRow("sin casilla 146, rectifica con ' 0'")
        << "DELETE FROM DET WHERE CASILLA = '146' AND PERIODO = '2008' AND SEMANA = 0;"
           "UPDATE DET SET I_VALOR = ' 0' WHERE CASILLA = '871';"
        << "sin146";
    // A box number read from its text takes halves to the even neighbour.
    QTest::newRow("casilla '146.5' es la 146")
        << "UPDATE DET SET CASILLA = '146.5' WHERE CASILLA = '146' AND PERIODO = '2008' AND SEMANA = 0;"
        << "efectivo";
}

void TestPlenor::resumenes()
{
    QFETCH(QString, cambios);
    QFETCH(QString, golden);
    InstalacionSoporte inst(kDeclaracion + cambios);
    QCOMPARE(corre(kLinea), 0);
    QVERIFY2(Mensajes::mostrados().isEmpty(), qPrintable(Mensajes::mostrados().value(0).texto));

    const QString rpt = inst.carpetaDatos() + QStringLiteral("RPT/");
    const QString tmp = inst.carpetaDatos() + QStringLiteral("TMP/");
    QCOMPARE(archivos(rpt), (QStringList{QStringLiteral("00000001.PRN"), kNombreFinal + QStringLiteral(".PRN")}));
    QCOMPARE(archivos(tmp), QStringList{kNombreFinal + QStringLiteral(".txt")});
    const QByteArray prn = prueba::leeBytes(rpt + kNombreFinal + QStringLiteral(".PRN"));
    QCOMPARE(prueba::leeBytes(rpt + QStringLiteral("00000001.PRN")), prn);
    QCOMPARE(prueba::enmascaraFechaHora(prn), ::golden(golden + QStringLiteral(".PRN")));
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(tmp + kNombreFinal + QStringLiteral(".txt"))),
             ::golden(golden + QStringLiteral(".txt")));
    QVERIFY(prn.contains("15/03/2009") && prn.contains("14:05:09"));

    const auto spool = inst.abreBase()->filas(
        QStringLiteral("SELECT CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d FROM SPOOL"));
    QCOMPARE(spool.size(), 1);
    QCOMPARE(spool[0], (QVariantList{QStringLiteral("RP0019"), QStringLiteral("000001"), QStringLiteral("00000001.PRN"),
                                     QStringLiteral("PRUEBA"), 6LL, kRuc}));
}

void TestPlenor::numeracionSpool()
{
    InstalacionSoporte inst(kDeclaracion + QStringLiteral(
        "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d) VALUES "
        "('RP0018', '000007', '00000041.PRN', 'OTRO', 6, '20000000001');"));
    // A report file left under the next number is not replaced.
    QFile ajeno(inst.carpetaDatos() + QStringLiteral("RPT/00000042.PRN"));
    QVERIFY(ajeno.open(QIODevice::WriteOnly));
    ajeno.write("ajeno\r\n");
    ajeno.close();

    QCOMPARE(corre(kLinea), 0);
    QCOMPARE(corre(kLinea), 0);
    const auto filas = inst.abreBase()->filas(
        QStringLiteral("SELECT Secuencia, Archivo FROM SPOOL WHERE CodRep = 'RP0019' ORDER BY Archivo"));
    QCOMPARE(filas, (QList<QVariantList>{{QStringLiteral("000001"), QStringLiteral("00000043.PRN")},
                                         {QStringLiteral("000002"), QStringLiteral("00000044.PRN")}}));
    QCOMPARE(prueba::leeBytes(ajeno.fileName()), QByteArray("ajeno\r\n"));
    const QString rpt = inst.carpetaDatos() + QStringLiteral("RPT/");
    QCOMPARE(archivos(rpt), (QStringList{"00000042.PRN", "00000043.PRN", "00000044.PRN", kNombreFinal + ".PRN"}));
    QCOMPARE(archivos(inst.carpetaDatos() + QStringLiteral("TMP")), QStringList{kNombreFinal + ".txt"});
}

void TestPlenor::fallosSinArchivos_data()
{
    QTest::addColumn<QString>("cambios");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QStringList>("cajas");   // text of each box shown, in order
    const QString tecnico = QStringLiteral("Error tecnico:  %1\n%2\nIntente nuevamente por favor.");
    QTest::newRow("sin cabecera") << "DELETE FROM CAB;" << kLinea
        << QStringList{"¡No existe la declaración para generar el reporte de envío!\r\n\n"};
    QTest::newRow("otro periodo") << "" << kLinea.left(21) + "2007000000001234"
        << QStringList{"¡No existe la declaración para generar el reporte de envío!\r\n\n"};
    QTest::newRow("sin contribuyente") << "DELETE FROM CONT;" << kLinea
        << QStringList{"¡No existe data para generar el reporte de envío!\r\n\n",
                       tecnico.arg(53).arg("No se encontró el archivo")};
    QTest::newRow("casilla 750") << "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) "
                                    "VALUES (6, '10123456789', '2008', '0794', 0, '750', '1');" << kLinea
        << QStringList{tecnico.arg(9).arg("Subíndice fuera del intervalo")};
    QTest::newRow("linea vacia") << "" << ""
        << QStringList{tecnico.arg(13).arg("No coinciden los tipos")};
    QTest::newRow("tabla ausente") << "DROP TABLE DET;" << kLinea
        << QStringList{tecnico.arg(3078).arg("Error definido por la aplicación o error definido por el objeto")};
}

void TestPlenor::fallosSinArchivos()
{
    QFETCH(QString, cambios);
    QFETCH(QString, linea);
    QFETCH(QStringList, cajas);
    InstalacionSoporte inst(kDeclaracion + cambios);
    QCOMPARE(corre(linea), 1);
    QStringList mostradas;
    for (const auto &m : Mensajes::mostrados()) {
        mostradas << m.texto;
        QCOMPARE(m.icono, plataforma::Icono::Critico);
    }
    QCOMPARE(mostradas, cajas);
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("RPT")).isEmpty());
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("TMP")).isEmpty());
    QCOMPARE(inst.abreBase()->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
}

void TestPlenor::baseNoAbre_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("systemDb");   // SystemDB left in VZ000.INI, relative to DBPath
    QTest::newRow("DBPath vacio") << "DBPath" << "" << "";
    QTest::newRow("base inexistente") << "DBName" << "NOEXISTE.DB" << "VZ000.MDW";
}

void TestPlenor::baseNoAbre()
{
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    QFETCH(QString, systemDb);
    InstalacionSoporte inst(kDeclaracion);
    inst.fijaClave(clave, valor);
    QCOMPARE(corre(kLinea), 1);
    // Only the database box, with the standard text of the error; nothing written.
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto,
             QStringLiteral("\nError definido por la aplicación o error definido por el objeto\nIntente nuevamente por favor."));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Mensaje"));
    QCOMPARE(Mensajes::mostrados()[0].icono, plataforma::Icono::Critico);
    const QString escrito = plataforma::leePerfil(QStringLiteral("VZ000.INI"), QStringLiteral("Options"),
                                                  QStringLiteral("SystemDB"));
    QCOMPARE(escrito, systemDb.isEmpty() ? QString() : inst.carpetaDatos() + systemDb);
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("RPT")).isEmpty());
    QVERIFY(archivos(inst.carpetaDatos() + QStringLiteral("TMP")).isEmpty());
}

void TestPlenor::lineaCorta()
{
    // Without positions 29-36: an 11-character final name and nothing after "NC ".
    InstalacionSoporte inst(kDeclaracion);
    QCOMPARE(corre(kLinea.left(28)), 0);
    const QByteArray prn = prueba::leeBytes(inst.carpetaDatos() + QStringLiteral("RPT/07942008000.PRN"));
    QVERIFY(prn.contains("|          NC         Fec.Generaci\xf3n: 15/03/2009|"));
    const QByteArray txt = prueba::leeBytes(inst.carpetaDatos() + QStringLiteral("TMP/07942008000.txt"));
    QVERIFY(txt.endsWith("\r\nNC   Fec.Generaci\xf3n: 15/03/2009\r\n"));
}

void TestPlenor::nombreFinalConSeparador()
{
    InstalacionSoporte inst(kDeclaracion);
    QCOMPARE(corre(kLinea.left(28) + QStringLiteral("../../x1")), 1);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto,
             QStringLiteral("Error tecnico:  64\nNombre de archivo incorrecto\nIntente nuevamente por favor."));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Mensaje"));
    // The numbered report and its row stay; no copy is made anywhere.
    QCOMPARE(archivos(inst.carpetaDatos() + QStringLiteral("RPT")), QStringList{"00000001.PRN"});
    QCOMPARE(archivos(inst.carpetaDatos() + QStringLiteral("TMP")).size(), 1);
    QCOMPARE(QDir(inst.carpetaDatos()).entryList(QDir::Files), (QStringList{"DATOS.DB", "VZ000.MDW"}));
}

void TestPlenor::programaReal()
{
    InstalacionSoporte inst(kDeclaracion);
    QCOMPARE(inst.correPrograma(QStringLiteral("plenor"), {kLinea}), 0);
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(inst.carpetaDatos() + "RPT/" + kNombreFinal + ".PRN")),
             ::golden(QStringLiteral("efectivo.PRN")));
    QCOMPARE(prueba::enmascaraFechaHora(prueba::leeBytes(inst.carpetaDatos() + "TMP/" + kNombreFinal + ".txt")),
             ::golden(QStringLiteral("efectivo.txt")));
}

void TestPlenor::sinPantalla_data()
{
    QTest::addColumn<QStringList>("entorno");
    QTest::newRow("sin pantalla") << QStringList{};
    QTest::newRow("DISPLAY sin servidor") << QStringList{"DISPLAY=:987"};
    QTest::newRow("xcb sin DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb"};
    QTest::newRow("solo WAYLAND_DISPLAY") << QStringList{"WAYLAND_DISPLAY=vz-sin-servidor"};
}

void TestPlenor::sinPantalla()
{
    // Without a display that answers, the box goes to standard error and the status says
    // what happened: the program never ends on the missing display.
    QFETCH(QStringList, entorno);
    InstalacionSoporte inst(kDeclaracion);
    QByteArray errores;
    QCOMPARE(inst.correPrograma(QStringLiteral("plenor"), {kLinea.left(17) + QStringLiteral("0794200700000001234")},
                                &errores, entorno), 1);
    QVERIFY2(QString::fromLocal8Bit(errores).contains(QStringLiteral("Error: ¡No existe la declaración")), errores);
}

QTEST_GUILESS_MAIN(TestPlenor)
#include "test_plenor.moc"
