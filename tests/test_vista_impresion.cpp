// Preview and printing of report files: the pages a range shows, the sheets a print pass
// makes, printing to PDF, the page-range dialog and the print window from list to sheet.
#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/impresion/pintor_reporte.h"
#include "formulario/logica/impresion/seleccion_impresion.h"
#include "formulario/ventanas/impresion/frmimprimir.h"
#include "formulario/ventanas/impresion/frmimpxpag.h"
#include "formulario/ventanas/impresion/frmpreview.h"
#include "formulario/ventanas/impresion/muestra_reporte.h"
#include "formulario/ventanas/mdifrm.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/cp1252.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/disco_lleno.h"
#include "tests/apoyo/pdf_prueba.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using plataforma::Mensajes;
using namespace impresion;

namespace {

// A report file from its lines (joined with CR LF).
comun::LecturaReporte lee(const QStringList &lineas)
{
    // The lines go through the same Windows-1252 bytes a report file holds, so accented texts are
    // read as they would be from disk. The last line gets its CR LF too. An empty list still gives
    // one blank line, which the "archivo vacio" row expects to yield no sheet.
    return comun::leeArchivoReporte(plataforma::aCp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// Four pages of one text each; page 3 (index 2) turns the sheet to landscape.
QStringList cuatroPaginas()
{
    return {QStringLiteral("<!font!>Courier New<!/font!>"), QStringLiteral("<!nHojas!>3<!/nHojas!>"),
            QStringLiteral("<!Orientacion!>V<!/Orientacion!>"), QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"),
            QStringLiteral("pPos|300|350|uno|True|16|0|"), QStringLiteral("pCuadro|150|300|1700|1640|0|"),
            QStringLiteral("pNuevaHoja"), QStringLiteral("<!Orientacion!>V<!/Orientacion!>"),
            QStringLiteral("pPos|300|350|dos|False|8|1|"), QStringLiteral("pNuevaHoja"),
            QStringLiteral("<!Orientacion!>H<!/Orientacion!>"), QStringLiteral("pPos|300|350|tres|False|8|2|"),
            QStringLiteral("pNuevaHoja"), QStringLiteral("pPos|300|350|cuatro|False|8|3|"),
            QStringLiteral("pNuevaHoja")};
}

RangoPaginas rango(int desde, int hasta)
{
    // Ranges count pages from 1, so 0 is free to mean "no range": rango(0, 0) leaves activo false,
    // and the whole report is taken.
    RangoPaginas r;
    r.activo = desde > 0;
    r.desde = desde;
    r.hasta = hasta;
    return r;
}

// Page count and the orientation of each page of a PDF written by Qt ("V" portrait, "H"
// landscape), from its page objects' media boxes.
QString orientacionesPdf(const QString &ruta)
{
    // The text returned on failure can't equal a string of V and H, so a PDF that was not written
    // fails the comparison and shows why.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("sin archivo");
    // Latin-1 turns each byte into one character, so the compressed streams in the PDF can't upset
    // the decoding and the page dictionaries stay searchable as plain text.
    const QString pdf = QString::fromLatin1(f.readAll());
    QString resultado;
    // The \b keeps the page tree's "/Type /Pages" from counting as a page, and [^>] stops the
    // search at the end of the dictionary, so a page is not paired with the box of a later object.
    QRegularExpression caja(QStringLiteral("/Type /Page\\b[^>]*?/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"),
                            QRegularExpression::DotMatchesEverythingOption);
    auto it = caja.globalMatch(pdf);
    while (it.hasNext()) {
        const auto m = it.next();
        // Width is compared with height: a box of 842 by 595 gives H, 595 by 842 gives V. The
        // result has one letter per page, so its length is also the page count.
        resultado += m.captured(1).toDouble() > m.captured(2).toDouble() ? QLatin1Char('H') : QLatin1Char('V');
    }
    return resultado;
}

// Two taxpayers, one owned by PRUEBA and one by OTRO, let the list tests tell a restricted user
// from one who sees everything. HCAB holds two sendings of the same declaration, and the one with
// estado 0 must stay out of the sent list. The window tests count on exactly one listed row for
// PRUEBA in either mode, so another row here would change their results.
const QString kDeclaracion = QStringLiteral(R"(
INSERT INTO CLAVES VALUES ('PRUEBA', '1');
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'PRUEBA', 'PEÑA RÍOS MARÍA'),
  (6, '20999999999', 'OTRO', 'DE OTRO USUARIO');
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, rectifica, estado) VALUES
  (6, '10123456789', '2008', '0794', 0, '0', 0),
  (6, '20999999999', '2008', '0794', 0, '1', 9);
INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, rectifica, estado, NORDEN, CONTROL, FEC_ENV)
  VALUES (6, '10123456789', '2008', '0794', 0, '1', '1', 1, '123456', '4321', '10/03/2009'),
         (6, '10123456789', '2008', '0794', 0, '2', '0', 0, '', '', '');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '100', '1234567'),
  (6, '10123456789', '2008', '0794', 0, '535', '100');
INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CORREL, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '1', '100', '111');
)");

} // namespace

// Qt Test runs init and cleanup around every data row, not just once per test function, and a slot
// ending in _data feeds the slot of the same name. The tests work on global state (database,
// report folder, user, message log), so they depend on init to reset it and can't run side by side
// in one process.
class TestVistaImpresion : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paginasVista_data();
    void paginasVista();
    void hojasImpresion_data();
    void hojasImpresion();
    void pdf_data();
    void pdf();
    void lecturaIlegibleNoSeImprime();
    void pintaPagina();
    void validaRango_data();
    void validaRango();
    void lista_data();
    void lista();
    void fechaDeEnvioEnLaLista();
    void imprimeDesdeLaVentana_data();
    void imprimeDesdeLaVentana();
    void anexoDeComprobantesDesdeLaVentana_data();
    void anexoDeComprobantesDesdeLaVentana();
    void nadaSeCortaEnElPapel_data();
    void nadaSeCortaEnElPapel();
    void textosDeLosAnexos_data();
    void textosDeLosAnexos();
    void sinAnexoElegido();
    void sinUITNoSeEscribeNada();
    void rangoYVistaPrevia();
    void reporteIncompletoNoSeMuestra();
    void discoLleno_data();
    void discoLleno();
    void archivoAusente_data();
    void archivoAusente();
    void desdeElMenu_data();
    void desdeElMenu();

private:
    // One directory serves the whole run. What a test leaves in it would be seen by the next one,
    // which is why cleanup empties the report folder and init deletes the old PDF.
    QTemporaryDir dir_;
    QString pdf_;
};

void TestVistaImpresion::init()
{
    // In test mode the messages are recorded instead of waiting for a user, and the tests read
    // them back through mostrados(). The log is shared by the process, so it has to be emptied
    // before each row or the exact message counts would include earlier ones.
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, kDeclaracion, true);
    QDir(dir_.path()).mkpath(QStringLiteral("RPT"));
    comun::estado().gsRutaRpt = dir_.filePath(QStringLiteral("RPT"));
    comun::estado().gsUsuario = QStringLiteral("PRUEBA");
    // Some tests switch to the sent declarations by setting this to true, and the value outlives
    // them. Setting it here keeps the later tests on the stored ones.
    formulario::estado().gbHistorico = false;
    pdf_ = dir_.filePath(QStringLiteral("salida.pdf"));
    // Several tests prove that nothing was printed by checking that this path does not exist, so a
    // PDF from an earlier row must be gone before the test starts.
    QFile::remove(pdf_);
    prueba::imprimeEnPdf(pdf_);
}

void TestVistaImpresion::cleanup()
{
    // The global hold on the database is dropped before the next init opens one in the same
    // directory.
    comun::estado().goBaseDatos.reset();
    // The folder deleted is whatever gsRutaRpt names at this moment, so a test must leave it
    // pointing at the RPT folder that init created. Removing it lets tests compare the folder's
    // whole contents, for example with the single name 00000001.PRN.
    QDir(comun::estado().gsRutaRpt).removeRecursively();
}

void TestVistaImpresion::paginasVista_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QList<int>>("paginas");
    QTest::newRow("sin rango, todas") << 0 << 0 << QList<int>{0, 1, 2, 3};
    // The range is written from 1 and the answer is in page indexes from 0, so pages 2 to 3 become
    // 1 and 2.
    QTest::newRow("2 a 3 de 4") << 2 << 3 << QList<int>{1, 2};
    QTest::newRow("1 a 1") << 1 << 1 << QList<int>{0};
    // An end past the report is cut to the last page. validaRango lets such an end through, so the
    // cut has to be made here.
    QTest::newRow("1 a 5 de 4") << 1 << 5 << QList<int>{0, 1, 2, 3};
    // A start past the last page gives an empty list and not an error.
    QTest::newRow("fuera del reporte") << 7 << 9 << QList<int>{};
}

void TestVistaImpresion::paginasVista()
{
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QList<int>, paginas);
    QCOMPARE(impresion::paginasVista(lee(cuatroPaginas()), rango(desde, hasta)), paginas);
}

void TestVistaImpresion::hojasImpresion_data()
{
    QTest::addColumn<QStringList>("lineas");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QString>("hojas");   // one letter per sheet: V portrait, H landscape
    // The sample has four breaks and four texts. A sheet is closed by each break, and since
    // nothing follows the last one, no fifth sheet is made.
    QTest::newRow("todo: una hoja por salto, la vacia del final no") << cuatroPaginas() << 0 << 0 << "VVHH";
    QTest::newRow("rango 2 a 3 de 4") << cuatroPaginas() << 2 << 3 << "VH";
    QTest::newRow("rango 1 a 1") << cuatroPaginas() << 1 << 1 << "V";
    // Text that no pNuevaHoja follows still has to reach a sheet when the file ends.
    QTest::newRow("una pagina sin salto")
        << QStringList{QStringLiteral("pPos|10|175|a|False|8|0|")} << 0 << 0 << "V";
    QTest::newRow("archivo vacio, ninguna hoja") << QStringList{} << 0 << 0 << "";
    // The orientation mark comes after a text is already on the sheet. It neither turns that sheet
    // nor starts another, so a and b share one portrait sheet. In cuatroPaginas the H follows a
    // break directly and does take effect.
    QTest::newRow("orientacion a mitad de hoja, se salta")
        << QStringList{QStringLiteral("pPos|10|175|a|False|8|0|"), QStringLiteral("<!Orientacion!>H<!/Orientacion!>"),
                       QStringLiteral("pPos|10|350|b|False|8|0|")}
        << 0 << 0 << "V";
    // Loose text and a pLinea with too few fields are passed over, and the reading still counts as
    // complete. A pPos with a bad bold mark is treated differently: lecturaIlegibleNoSeImprime
    // expects printing to be refused.
    QTest::newRow("linea sin palabra clave, saltada")
        << QStringList{QStringLiteral("texto suelto sin separadores"), QStringLiteral("pLinea|1|2|"),
                       QStringLiteral("pPos|10|175|a|False|8|0|")}
        << 0 << 0 << "V";
}

void TestVistaImpresion::hojasImpresion()
{
    QFETCH(QStringList, lineas);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QString, hojas);
    const comun::LecturaReporte lectura = lee(lineas);
    // Checked before the sheets are counted, so a sample the reader could not finish is not
    // mistaken for a fault in the sheet division.
    QVERIFY(lectura.completa);
    QString obtenido;
    for (const HojaImpresa &h : impresion::hojasImpresion(lectura, rango(desde, hasta)))
        obtenido += h.horizontal ? QLatin1Char('H') : QLatin1Char('V');
    QCOMPARE(obtenido, hojas);
}

void TestVistaImpresion::pdf_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::addColumn<QString>("paginas");
    QTest::newRow("todo el reporte") << 0 << 0 << "VVHH";
    QTest::newRow("rango 1 a 2") << 1 << 2 << "VV";
}

void TestVistaImpresion::pdf()
{
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QFETCH(QString, paginas);
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf_);
    const ResultadoImpresion r = impresion::imprimeReporte(impresora, lee(cuatroPaginas()), rango(desde, hasta));
    QVERIFY2(r.correcto, qPrintable(r.mensaje));
    // The expected string has one letter per sheet, so its length checks the count that
    // imprimeReporte reports, apart from the pages really found in the PDF.
    QCOMPARE(r.hojas, int(paginas.size()));
    QCOMPARE(orientacionesPdf(pdf_), paginas);
    // The full report ends on landscape sheets, yet the printer must come back in portrait.
    // Without that, the next job on the same QPrinter would start turned.
    QCOMPARE(impresora.pageLayout().orientation(), QPageLayout::Portrait);
}

void TestVistaImpresion::lecturaIlegibleNoSeImprime()
{
    QStringList lineas = cuatroPaginas();
    // Index 9 is the tenth line counted from 1, the number the message must name. "Quizas" stands
    // where True or False is required.
    lineas.insert(9, QStringLiteral("pPos|300|350|roto|Quizas|8|1|"));
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf_);
    const ResultadoImpresion r = impresion::imprimeReporte(impresora, lee(lineas), {});
    QVERIFY(!r.correcto);
    QVERIFY2(r.mensaje.contains(QStringLiteral("línea 10")), qPrintable(r.mensaje));
    // Not even an empty PDF may exist. QPrinter creates its file when painting begins, so the
    // reading has to be judged before that point.
    QVERIFY(!QFile::exists(pdf_));
}

void TestVistaImpresion::pintaPagina()
{
    // A rectangle of page 1 drawn at a tenth of a pixel per twip; page 0's are not.
    const comun::LecturaReporte lectura =
        lee({QStringLiteral("pCuadro|1440|1440|2880|2880|1|"), QStringLiteral("pCuadro|100|100|500|500|0|")});
    // At 0.1 pixel per twip the rectangle of page 1 runs from 144 to 288 in both directions and
    // fits in the 400 pixel image. The rectangle of page 0 would run from 10 to 50.
    QImage imagen(400, 400, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    impresion::pintaPagina(p, lectura, 1, 0.1);
    p.end();
    // This point is on the left edge and the next on the bottom edge. They show that the last two
    // coordinates of pCuadro are a corner and not a size: a height of 2880 would put the bottom at
    // 432, outside the image.
    QCOMPARE(QColor(imagen.pixel(144, 200)), QColor(Qt::black));
    QCOMPARE(QColor(imagen.pixel(200, 288)), QColor(Qt::black));
    // The centre stays white, so the rectangle is an outline without filling.
    QCOMPARE(QColor(imagen.pixel(200, 200)), QColor(Qt::white));
    // This point would lie on the left edge of page 0's rectangle, so white here proves that the
    // page filter works.
    QCOMPARE(QColor(imagen.pixel(10, 30)), QColor(Qt::white));
}

void TestVistaImpresion::validaRango_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("fin");
    // Two blanks count as empty, so the text is trimmed before the check for a missing page.
    QTest::newRow("inicio vacio") << "  " << "1" << "3" << "Ingrese página de inicio" << 0 << 0;
    QTest::newRow("inicio cero") << "0" << "1" << "3" << "Página inicial debe ser a partir de 1" << 0 << 0;
    // Both ends lie past the total of 3, and the message is about the start, so the start is
    // judged first.
    QTest::newRow("inicio mayor que el total")
        << "4" << "9" << "3" << "Página inicial no debe ser mayor a total de páginas del reporte" << 0 << 0;
    QTest::newRow("fin vacio") << "1" << "" << "3" << "Ingrese página de Fin" << 0 << 0;
    QTest::newRow("fin menor que inicio")
        << "2" << "1" << "3" << "Página final no debe ser menor a página inicial" << 0 << 0;
    // The end is not compared with the total and comes back as typed, 9 and not 3. Cutting it is
    // left to the code that picks the pages.
    QTest::newRow("fin mas alla del total, aceptado") << "3" << "9" << "3" << "" << 3 << 9;
    QTest::newRow("una sola pagina") << "2" << "2" << "3" << "" << 2 << 2;
    // Blanks between digits are dropped, so "1 2" is read as 12 and fits before 13 in a report of
    // 20 pages.
    QTest::newRow("blancos entre cifras") << "1 2" << "13" << "20" << "" << 12 << 13;
    // Halves go to the nearest even number: 2.5 becomes 2 and 3.5 becomes 4. Ordinary rounding
    // would give 3 for the start and fail this row.
    QTest::newRow("mitades al par") << "2.5" << "3.5" << "5" << "" << 2 << 4;
}

void TestVistaImpresion::validaRango()
{
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(QString, total);
    QFETCH(QString, mensaje);
    QFETCH(int, inicio);
    QFETCH(int, fin);
    const RangoElegido r = impresion::validaRango(desde, hasta, total);
    QCOMPARE(r.mensaje, mensaje);
    // For a refused range only the message is part of the contract. The zeros in those data rows
    // are fillers and are not compared.
    if (mensaje.isEmpty()) {
        QCOMPARE(r.desde, inicio);
        QCOMPARE(r.hasta, fin);
    }
}

void TestVistaImpresion::lista_data()
{
    QTest::addColumn<bool>("enviadas");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("filas");   // RUC/correl/rectifica
    // The middle part is empty because a stored declaration has no sending number. The rectifica
    // value '0' is shown as NO and '1' as SI.
    QTest::newRow("guardadas, usuario con sus contribuyentes") << false << "1" << QStringList{"10123456789//NO"};
    // The second taxpayer belongs to another user and has estado 9, so this row also shows that
    // the list of stored declarations does not filter by estado.
    QTest::newRow("guardadas, usuario que ve todo") << false << "0"
                                                    << QStringList{"10123456789//NO", "20999999999//SI"};
    // HCAB has sendings 1 and 2 for this taxpayer, with estado 1 and 0, and just the first is
    // listed.
    QTest::newRow("enviadas, solo estado 1") << true << "1" << QStringList{"10123456789/1/SI"};
}

void TestVistaImpresion::lista()
{
    QFETCH(bool, enviadas);
    QFETCH(QString, tipo);
    QFETCH(QStringList, filas);
    QStringList obtenido;
    for (const FilaDeclaracion &f :
         impresion::listaDeclaraciones(*comun::estado().goBaseDatos, enviadas, QStringLiteral("PRUEBA"), tipo))
        obtenido << f.ruc + QLatin1Char('/') + f.correl + QLatin1Char('/') + f.rectifica;
    QCOMPARE(obtenido, filas);
}

void TestVistaImpresion::fechaDeEnvioEnLaLista()
{
    // The sample stores this date as 10/03/2009. Here it is year first with a time, and the list
    // must still show the day first and drop the time.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("UPDATE HCAB SET FEC_ENV = '2009-03-10 08:15:00' WHERE CORREL = '1'"));
    // Must be set before the window is built, because the constructor already fills the list and
    // its headings from it.
    formulario::estado().gbHistorico = true;
    frmImprimir ventana;
    QCOMPARE(ventana.grdContrib->rowCount(), 1);
    QCOMPARE(ventana.grdContrib->horizontalHeaderItem(6)->text(), QStringLiteral("Fecha Envio"));
    QCOMPARE(ventana.grdContrib->item(0, 6)->text(), QStringLiteral("10/03/2009"));
}

void TestVistaImpresion::imprimeDesdeLaVentana_data()
{
    QTest::addColumn<bool>("enviadas");
    QTest::addColumn<int>("opcion");   // 5 declaration, 4 annex, 3 both
    QTest::addColumn<QList<int>>("anexos");
    QTest::addColumn<QString>("hojas");
    // The declaration takes three portrait pages, and so does annex 5 with its listings. That is
    // why the row with both expects six letters.
    QTest::newRow("declaracion guardada") << false << 5 << QList<int>{} << "VVV";
    QTest::newRow("declaracion enviada") << true << 5 << QList<int>{} << "VVV";
    QTest::newRow("solo el anexo de 200 y 201, con los listados de 539 y 540") << false << 4 << QList<int>{5} << "VVV";
    QTest::newRow("declaracion y anexo de 200 y 201") << false << 3 << QList<int>{5} << "VVVVVV";
}

void TestVistaImpresion::imprimeDesdeLaVentana()
{
    QFETCH(bool, enviadas);
    QFETCH(int, opcion);
    QFETCH(QList<int>, anexos);
    QFETCH(QString, hojas);
    formulario::estado().gbHistorico = enviadas;
    frmImprimir ventana;
    QCOMPARE(ventana.grdContrib->rowCount(), 1);
    (opcion == 5 ? ventana.OptImp_5 : opcion == 4 ? ventana.OptImp_4 : ventana.OptImp_3)->setChecked(true);
    // The option is chosen before the boxes, the order a user is held to: sinAnexoElegido shows
    // that the boxes stay disabled while the declaration alone is selected. The array index is the
    // annex number itself, from 1 to 8.
    for (int a : anexos)
        ventana.chkanexos863[std::size_t(a)]->setChecked(true);
    ventana.CmdImprimir_1->click();
    // A failed print is reported through a message, so an empty log is checked first and rules out
    // an error before the files are looked at.
    QCOMPARE(Mensajes::mostrados().size(), 0);
    // The numbered report file stays in the report folder, registered in SPOOL.
    QCOMPARE(QDir(comun::estado().gsRutaRpt).entryList(QDir::Files), QStringList{QStringLiteral("00000001.PRN")});
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT CodRep FROM SPOOL")).toString(),
             QStringLiteral("RP0018"));
    QCOMPARE(orientacionesPdf(pdf_), hojas);
}

void TestVistaImpresion::anexoDeComprobantesDesdeLaVentana_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("enviadas");
    QTest::newRow("declaracion guardada") << "mnuImprimir" << false;
    QTest::newRow("declaracion enviada") << "mnuImprimirE" << true;
}

void TestVistaImpresion::anexoDeComprobantesDesdeLaVentana()
{
    // The fourth and fifth category annex printed from the print window opened from the
    // menu: the receipts of box 107 as they were stored (a payer's name, a series with an
    // accent, a number with a bar, an amount written with its thousands comma, a receipt
    // without document), and their total, in a stored and in a sent declaration.
    QFETCH(QString, entrada);
    QFETCH(bool, enviadas);
    // These three pieces turn one script into two. For a sent declaration %1 makes HF0572RETCAB
    // out of F0572RETCAB, and %2 and %3 add the CORREL column and its value '1'. For a stored one
    // all three are empty.
    const QString h = enviadas ? QStringLiteral("H") : QString();
    const QString correl = enviadas ? QStringLiteral("CORREL, ") : QString();
    const QString uno = enviadas ? QStringLiteral("'1', ") : QString();
    // The first two receipts share the payer in RETCAB, while SINDOC has no row there and must
    // print with a blank name. The amounts 2500, 1,234.50 and 100 add up to the 3,834.50 of the
    // total line, which fails if the comma cuts the second amount short.
    comun::estado().goBaseDatos->ejecutarGuion(
        QStringLiteral("INSERT INTO %1F0572RETCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, %2CASILLA, tip_doc_ret, "
                       "num_doc_ret, fec_donacion, des_razon) VALUES (6, '10123456789', '2008', '0794', %3'107', 6, "
                       "'20100047218', '', 'ESTUDIO CONTABLE DE LOS ANDES Y ASOCIADOS');"
                       "INSERT INTO %1F0863RETDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, %2CASILLA, tip_doc_ret, "
                       "num_doc_ret, per_tri, tip_cp, num_serie_cp, num_cp, fec_emision_cp, mto_imp_cp) VALUES "
                       "(6, '10123456789', '2008', '0794', %3'107', 6, '20100047218', '200803', 2, '0001', '00012345', "
                       "'10/03/2008', '2500'),"
                       "(6, '10123456789', '2008', '0794', %3'107', 6, '20100047218', '200812', 2, 'Ñ1', '0001|99', "
                       "'15/12/2008', '1,234.50'),"
                       "(6, '10123456789', '2008', '0794', %3'107', 99, 'SINDOC', '200804', 0, '', '', '', '100');")
            .arg(h, correl, uno));
    MDIFrm principal;
    principal.show();
    // Stays at -1 if the timer's code never reaches the list, so the check after the menu entry
    // fails instead of passing on a default.
    int declaraciones = -1;
    // Queued before the menu entry is triggered, because trigger() does not return while the modal
    // window is open. The code runs inside that window's own event loop.
    QTimer::singleShot(0, [&] {
        auto *ventana = qobject_cast<frmImprimir *>(QApplication::activeModalWidget());
        QVERIFY(ventana);
        declaraciones = ventana->grdContrib->rowCount();
        // On the round and the square the user clicks, before their texts.
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(ventana->OptImp_4),
                                   static_cast<QAbstractButton *>(ventana->chkanexos863[2])})
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QTest::mouseClick(ventana->CmdImprimir_1, Qt::LeftButton);
        // Closes the window. Without this last click trigger() would never return and the test
        // would hang.
        QTest::mouseClick(ventana->CmdImprimir_2, Qt::LeftButton);
    });
    principal.findChild<QAction *>(entrada)->trigger();
    QCOMPARE(declaraciones, 1);
    QCOMPARE(Mensajes::mostrados().size(), 0);

    QFile reporte(QDir(comun::estado().gsRutaRpt).filePath(QStringLiteral("00000001.PRN")));
    QVERIFY(reporte.open(QIODevice::ReadOnly));
    // The cells of each receipt line ("x=text") and the total line, in the order written.
    QStringList filas;
    QString fila;
    int y = -1;
    for (const QString &linea : plataforma::desdeCp1252(reporte.readAll()).split(QStringLiteral("\r\n"))) {
        const QStringList campos = linea.split(u'|');
        // Keeps the plain texts from 2870 twips down. The headings higher on the page and the bold
        // texts are left out, and value() gives an empty string for lines with too few fields, so
        // blank lines are dropped too.
        if (campos.value(0) != QLatin1String("pPos") || campos.value(2).toInt() < 2870 || campos.value(4) == u"True")
            continue;
        // A new y means a new printed row, so the cells gathered so far are stored first. This
        // works because the cells of a row are written one after another. At the first cell fila
        // is still empty and nothing is stored.
        if (campos[2].toInt() != y && !fila.isEmpty())
            filas << fila;
        if (campos[2].toInt() != y)
            fila.clear();
        y = campos[2].toInt();
        fila += campos[1] + u'=' + campos[3] + u';';
    }
    // Rows are stored when the next one begins, so the last one has to be added after the loop.
    filas << fila;
    // Three receipts and the total. The payer's name is cut to 22 characters, the period 200803
    // becomes 03/2008, and the bar in 0001|99 becomes a blank because a bar separates the fields
    // of a report line. For SINDOC the empty receipt cells are not written at all.
    QCOMPARE(filas.mid(0, 4),
             (QStringList{
                 "300=RUC       ;1300=20100047218    ;2600=ESTUDIO CONTABLE DE LO;5000=03/2008;5900=RECIBO PO           ;"
                 "7000=0001;7600=00012345;8500=10/03/2008;9500=       2,500.00;",
                 "300=RUC       ;1300=20100047218    ;2600=ESTUDIO CONTABLE DE LO;5000=12/2008;5900=RECIBO PO           ;"
                 "7000=Ñ1  ;7600=0001 99 ;8500=15/12/2008;9500=       1,234.50;",
                 "300=SIN DOC.  ;1300=SINDOC         ;2600=                      ;5000=04/2008;9500=         100.00;",
                 "300=Cantidad total de registros : 3;6000=Total ingreso atribuido :;9500=       3,834.50;"}));
}

void TestVistaImpresion::nadaSeCortaEnElPapel_data()
{
    QTest::addColumn<int>("papel");
    QTest::newRow("A4") << int(QPageSize::A4);
    // Letter is the tight case: 11 inches are 15,840 twips, which leaves 60 below a layout that
    // ends at 15,780. A4 is about 1,000 twips taller.
    QTest::newRow("Carta") << int(QPageSize::Letter);
}

void TestVistaImpresion::nadaSeCortaEnElPapel()
{
    // The declaration and the page of boxes 200 and 201 are laid out down to 15,780 twips:
    // on either paper the last line of every page is on the sheet.
    QFETCH(int, papel);
    // Takes the place of the step that asks for a printer, and returning true means one was
    // chosen. The paper is captured by value because the function is kept in a global and outlives
    // this call.
    ventanas::eligeImpresora() = [this, papel](QPrinter &impresora, QWidget *) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf_);
        impresora.setPageSize(QPageSize(QPageSize::PageSizeId(papel)));
        return true;
    };
    // Boxes 115 and 125 add their breakdowns at the foot of page 2, box 565 last.
    for (const char *casilla : {"115", "526", "125", "563", "564", "565"})
        comun::estado().goBaseDatos->ejecutar(
            QStringLiteral("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) "
                           "VALUES (6, '10123456789', '2008', '0794', 0, ?, '99999999')"),
            {QString::fromLatin1(casilla)});
    frmImprimir ventana;
    ventana.OptImp_3->setChecked(true);
    ventana.chkanexos863[5]->setChecked(true);
    ventana.CmdImprimir_1->click();
    QCOMPARE(Mensajes::mostrados().size(), 0);

    QFile reporte(QDir(comun::estado().gsRutaRpt).filePath(QStringLiteral("00000001.PRN")));
    QVERIFY(reporte.open(QIODevice::ReadOnly));
    const comun::LecturaReporte lectura = comun::leeArchivoReporte(reporte.readAll(), true);
    // Per page, the texts of its lowest row.
    QMap<int, int> fondo;
    // y grows downwards, so the largest y with visible text marks the lowest row of the page.
    // Blank texts are skipped because they would leave nothing to look for on the sheet.
    for (const comun::LineaReporte &l : lectura.lineas)
        if (l.tipo == comun::TipoLinea::Pos && !l.texto.trimmed().isEmpty())
            fondo[l.pagina] = std::max(fondo.value(l.pagina), l.y);
    QMap<int, QStringList> ultimas;
    // A second pass is needed because the lowest row is not known until every line has been seen,
    // and that row can hold several cells. simplified() removes the column padding so the text can
    // be matched with the PDF's.
    for (const comun::LineaReporte &l : lectura.lineas)
        if (l.tipo == comun::TipoLinea::Pos && !l.texto.trimmed().isEmpty() && l.y == fondo[l.pagina])
            ultimas[l.pagina] << l.texto.simplified();
    // Three pages of declaration and three of annex 5. Keys count from 0, so ultimas[1] is page 2
    // and ultimas[3] is the first page of the annex.
    QCOMPARE(ultimas.size(), 6);
    QVERIFY(ultimas[1].join(u'|').contains(QStringLiteral("aplicado en el ejercicio 2009")));   // box 565
    QVERIFY(ultimas[3].contains(QStringLiteral("Total rentas inafectas")));
    const QList<QStringList> hojas = prueba::textosPdf(pdf_);
    // Without a range each report page gives one sheet, so the same index is used for both below.
    // The counts must match first or that index could run past the list.
    QCOMPARE(hojas.size(), ultimas.size());
    for (auto it = ultimas.cbegin(); it != ultimas.cend(); ++it)
        for (const QString &buscado : it.value())
            QVERIFY2(hojas[it.key()].contains(buscado),
                     qPrintable(QStringLiteral("página %1: \"%2\" no está en la hoja").arg(it.key() + 1).arg(buscado)));
}

void TestVistaImpresion::textosDeLosAnexos_data()
{
    QTest::addColumn<int>("anexo");
    QTest::addColumn<QString>("texto");
    const char *const textos[] = {"Segunda categoría", "Cuarta y Quinta categorìa", "Renta Imponible",
                                  "Determinación de la deuda", "Rentas exoneradas e Inafectas", "Condóminos",
                                  "Fideicomisos", "Dividendos Percibidos"};
    // Annexes are numbered from 1 and the texts array from 0, hence i - 1.
    for (int i = 1; i <= 8; ++i)
        QTest::newRow(textos[i - 1]) << i << QString::fromUtf8(textos[i - 1]);
}

void TestVistaImpresion::textosDeLosAnexos()
{
    // Each annex check box shows its caption and is heard by it, the grave accent of
    // "Cuarta y Quinta categorìa" included.
    QFETCH(int, anexo);
    QFETCH(QString, texto);
    frmImprimir ventana;
    QCOMPARE(ventana.chkanexos863[std::size_t(anexo)]->text(), texto);
    QCOMPARE(ventana.chkanexos863[std::size_t(anexo)]->accessibleName(), texto);
}

void TestVistaImpresion::sinAnexoElegido()
{
    frmImprimir ventana;
    // The window opens on the declaration alone, and the annex boxes can't be used until an option
    // that includes annexes is chosen.
    QVERIFY(!ventana.chkanexos863[1]->isEnabled());
    ventana.OptImp_4->setChecked(true);
    QVERIFY(ventana.chkanexos863[1]->isEnabled());
    ventana.CmdImprimir_1->click();
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("Debe seleccionar algún anexo"));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Error"));
    // The missing choice is noticed before any report is written, so the folder has no numbered
    // file.
    QVERIFY(QDir(comun::estado().gsRutaRpt).isEmpty());
    // Back to the declaration alone: the boxes are cleared and disabled again.
    ventana.chkanexos863[2]->setEnabled(true);
    ventana.chkanexos863[2]->setChecked(true);
    ventana.OptImp_5->setChecked(true);
    QVERIFY(!ventana.chkanexos863[2]->isChecked());
    QVERIFY(!ventana.chkanexos863[2]->isEnabled());
}

void TestVistaImpresion::sinUITNoSeEscribeNada()
{
    // Takes away the parameter that the report needs for the UIT. The print must stop with one
    // message that names it and leave no trace in the folder, in SPOOL or as a PDF.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("DELETE FROM PARAM WHERE NUMERO = '404'"));
    frmImprimir ventana;
    ventana.CmdImprimir_1->click();
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QVERIFY(Mensajes::mostrados()[0].texto.contains(QStringLiteral("UIT")));
    QVERIFY(QDir(comun::estado().gsRutaRpt).isEmpty());
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
    QVERIFY(!QFile::exists(pdf_));
}

void TestVistaImpresion::rangoYVistaPrevia()
{
    // Preliminar writes the report and opens the page-range dialog; a refused range keeps
    // it open; an accepted one shows the preview of that range; its own print prints the
    // range only.
    frmImprimir ventana;
    ventana.OptImp_3->setChecked(true);
    ventana.chkanexos863[5]->setChecked(true);
    int paginasVistas = -1, primera = -1;
    QString titulo;
    QStringList consejo;
    // Two nested modal windows are driven from here. This code runs while the range dialog is
    // open, and the inner timer, queued before preliminar() is called, runs while the preview is
    // open. Each timer must be set before the call that blocks.
    QTimer::singleShot(0, [&] {
        auto *dialogo = qobject_cast<frmImpxPag *>(frmImprimir::dialogoRango);
        QVERIFY(dialogo);
        titulo = dialogo->windowTitle();
        // The advice stands one empty line under the page count.
        consejo = dialogo->findChild<QLabel *>(QStringLiteral("Text1"))->text().split(u'\n');
        // The report has six pages, so 7 is refused. This is the source of the one message checked
        // at the end, whose title is the dialog's own.
        dialogo->txtPagDesde->setText(QStringLiteral("7"));
        QVERIFY(!dialogo->preliminar());
        dialogo->txtPagDesde->setText(QStringLiteral("2"));
        dialogo->txtPagHasta->setText(QStringLiteral("3"));
        QTimer::singleShot(0, [&] {
            auto *vista = qobject_cast<frmPreview *>(QApplication::activeModalWidget());
            QVERIFY(vista);
            paginasVistas = vista->paginasPrevias();
            // The page shown is an index from 0 in the whole report, not in the range, so a range
            // from 2 to 3 opens on 1.
            primera = vista->paginaMostrada();
            // The argument is a command and not a page number: -2 goes back one page and -1 goes
            // forward.
            vista->pMostrar(-2);   // nothing before the first page of the range
            QCOMPARE(vista->paginaMostrada(), 1);
            vista->pMostrar(-1);
            QCOMPARE(vista->paginaMostrada(), 2);
            vista->pMostrar(-1);   // nothing after the last
            QCOMPARE(vista->paginaMostrada(), 2);
            // Prints from the preview itself, so the PDF is expected to hold pages 2 and 3 and
            // nothing else.
            QVERIFY(vista->pDesencripta(vista->sRut, QStringLiteral("IMPRIMIR")));
            vista->accept();
        });
        QVERIFY(dialogo->preliminar());
        // An accepted range does not close the dialog. It has to be dismissed here so that the
        // click on CmdImprimir_0 can return.
        dialogo->reject();
    });
    ventana.CmdImprimir_0->click();
    QCOMPARE(titulo, QStringLiteral("Impresión de 6 páginas"));
    QCOMPARE(consejo.value(0), QString());
    QCOMPARE(consejo.value(1), QStringLiteral("Si  su  consulta  contiene  más  de  10  páginas  puede"));
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("Página inicial no debe ser mayor a total de páginas del reporte"));
    QCOMPARE(Mensajes::mostrados()[0].titulo, titulo);
    QCOMPARE(paginasVistas, 2);
    QCOMPARE(primera, 1);
    QCOMPARE(orientacionesPdf(pdf_), QStringLiteral("VV"));

    // A direct print after the preview prints the whole report, not the last range.
    QFile::remove(pdf_);
    ventana.CmdImprimir_1->click();
    QCOMPARE(orientacionesPdf(pdf_), QStringLiteral("VVVVVV"));
}

void TestVistaImpresion::reporteIncompletoNoSeMuestra()
{
    // A listing whose table is missing stops the report: the user is told, and the part
    // written is neither printed nor previewed.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("DROP TABLE F0863CONDOMI"));
    frmImprimir ventana;
    ventana.OptImp_3->setChecked(true);
    // Annex 6 is the one that lists the dropped table. Both buttons are tried, and each must give
    // exactly one message.
    ventana.chkanexos863[6]->setChecked(true);
    ventana.CmdImprimir_1->click();
    ventana.CmdImprimir_0->click();
    QCOMPARE(Mensajes::mostrados().size(), 2);
    for (const plataforma::MensajeMostrado &m : Mensajes::mostrados()) {
        QVERIFY2(m.texto.startsWith(QStringLiteral("Error Técnico : (3078) ")), qPrintable(m.texto));
        QCOMPARE(m.titulo, QStringLiteral("Impresión"));
    }
    QVERIFY(!QFile::exists(pdf_));
    QVERIFY(frmImprimir::dialogoRango == nullptr);
}

void TestVistaImpresion::discoLleno_data()
{
    QTest::addColumn<int>("boton");   // 0 Preliminar, 1 Imprimir
    QTest::newRow("preliminar") << 0;
    QTest::newRow("imprimir") << 1;
}

void TestVistaImpresion::discoLleno()
{
    // The report folder's file system takes no more bytes: the user is told the disk is
    // full, and neither a report nor a SPOOL row is left.
    QFETCH(int, boton);
    frmImprimir ventana;
    ventana.OptImp_3->setChecked(true);
    ventana.chkanexos863[5]->setChecked(true);
    bool rangoAbierto = false;
    // Here the dialog is not expected. If it opens by mistake it is noted and closed, so the test
    // fails on rangoAbierto instead of waiting for ever.
    QTimer::singleShot(0, [&] {
        if (auto *dialogo = frmImprimir::dialogoRango) {
            rangoAbierto = true;
            dialogo->reject();
        }
    });
    {
        // The limit lasts until the end of this block, so the click meets a full disk and the
        // checks that follow run under normal conditions.
        prueba::ArchivosLimitados limite(64);
        (boton == 0 ? ventana.CmdImprimir_0 : ventana.CmdImprimir_1)->click();
    }
    // No modal window should have opened, so the timer may still be pending. It runs here, while
    // the local variables it refers to are alive.
    QCoreApplication::processEvents();
    QVERIFY(!rangoAbierto);
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("Error Técnico : (61) Disco lleno"));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Impresión"));
    QCOMPARE(Mensajes::mostrados()[0].icono, plataforma::Icono::Critico);
    // Hidden files are listed as well, so a half-written file left under a hidden name would also
    // fail the test.
    QCOMPARE(QDir(comun::estado().gsRutaRpt).entryList(QDir::Files | QDir::Hidden), QStringList{});
    QCOMPARE(comun::estado().goBaseDatos->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
    QVERIFY(!QFile::exists(pdf_));
}

void TestVistaImpresion::archivoAusente_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("archivo");
    QTest::newRow("vista previa") << "Vprevia" << "00000099.PRN";
    QTest::newRow("impresion directa") << "xx" << "00000099.PRN";
    // From the RPT folder this name leads one level up, to the path of pdf_. It must get the same
    // message as a missing report.
    QTest::newRow("nombre con carpeta, fuera del reporte") << "xx" << "../salida.pdf";
}

void TestVistaImpresion::archivoAusente()
{
    QFETCH(QString, tipo);
    QFETCH(QString, archivo);
    // After the message the preview still opens, on one empty page.
    int paginas = -1;
    QString mostrado;
    // Just this type opens a modal window that must be closed. A direct print opens none, and a
    // timer left pending would refer to variables that are gone.
    if (tipo == QLatin1String("Vprevia"))
        QTimer::singleShot(0, [&] {
            auto *vista = qobject_cast<frmPreview *>(QApplication::activeModalWidget());
            QVERIFY(vista);
            paginas = vista->paginasPrevias();
            mostrado = vista->findChild<QLabel *>(QStringLiteral("lblPagina"))->text();
            vista->accept();
        });
    ventanas::MuestraReporte(archivo, tipo);
    if (tipo == QLatin1String("Vprevia")) {
        QCOMPARE(paginas, 0);
        QCOMPARE(mostrado, QStringLiteral("Sin páginas"));
    }
    QCOMPARE(Mensajes::mostrados().size(), 1);
    QCOMPARE(Mensajes::mostrados()[0].texto, QStringLiteral("Archivo Físico del Reporte no Existe"));
    QCOMPARE(Mensajes::mostrados()[0].titulo, QStringLiteral("Error al Imprimir"));
    QVERIFY(!QFile::exists(pdf_));
}

void TestVistaImpresion::desdeElMenu_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("titulo");
    // The blank at the end of the title is part of it, and the comparison is exact.
    QTest::newRow("declaraciones guardadas") << "mnuImprimir" << "Imprimir ";
    QTest::newRow("declaraciones enviadas") << "mnuImprimirE" << "Imprimir Formularios enviados";
}

void TestVistaImpresion::desdeElMenu()
{
    // From the main window's menu: the list, the status bar, and the declaration printed.
    QFETCH(QString, entrada);
    QFETCH(QString, titulo);
    MDIFrm principal;
    principal.show();
    QString visto, ruc;
    QTimer::singleShot(0, [&] {
        auto *ventana = qobject_cast<frmImprimir *>(QApplication::activeModalWidget());
        QVERIFY(ventana);
        visto = ventana->windowTitle();
        // Read while the print window is open: by then the status bar must already show the
        // taxpayer of the listed declaration.
        ruc = principal.findChild<plataforma::BarradeEstadoKRM *>()->numdoc();
        ventana->CmdImprimir_1->click();
        // Closes the window so that trigger() returns. No option is touched before printing, so
        // the three pages checked below also show that the declaration alone is the default.
        ventana->CmdImprimir_2->click();
    });
    principal.findChild<QAction *>(entrada)->trigger();
    QCOMPARE(visto, titulo);
    QCOMPARE(ruc, QStringLiteral("10123456789"));
    QCOMPARE(Mensajes::mostrados().size(), 0);
    QCOMPARE(orientacionesPdf(pdf_), QStringLiteral("VVV"));
}

// Builds the QApplication that the windows need and runs the slots. The class with Q_OBJECT is
// declared in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestVistaImpresion)
#include "test_vista_impresion.moc"
