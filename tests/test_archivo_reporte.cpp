// The line-report file: what the writers put in it, byte for byte, and how a reader
// takes it back.
#include "common/archivo_reporte.h"
#include "common/escritor_reporte.h"
#include "plataforma/cp1252.h"

#include <QBuffer>
#include <QtTest>

using namespace comun;

namespace {

// Runs `escribe` on a writer over a buffer and gives the lines written (without CR LF).
QStringList escrito(EscritorReporte &e, const std::function<void(EscritorReporte &)> &escribe, QByteArray *bytes = nullptr)
{
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    // `datos` and `buffer` are local, so the writer is detached again before they go away.
    e.abrir(&buffer);
    escribe(e);
    e.abrir(nullptr);
    if (bytes)
        *bytes = datos;
    QStringList lineas = plataforma::desdeCp1252(datos).split(QStringLiteral("\r\n"));
    // Each line ends in CR LF, so "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is
    // dropped. With nothing written the result is an empty list.
    lineas.removeLast();   // after the last CR LF
    return lineas;
}

} // namespace

// Checks the writer's exact output and the reader's view of it. Slots ending in _data supply the
// rows for the slot of the same name, which runs once per row.
class TestArchivoReporte : public QObject {
    Q_OBJECT
private slots:
    void saltoDePagina_data();
    void saltoDePagina();
    void etiquetasSinSalto();
    void lineasDeTexto();
    void posicionesYCuadros();
    void enMemoriaComoEnArchivo();
    void lectura();
    void lecturaIlegible_data();
    void lecturaIlegible();
};

void TestArchivoReporte::saltoDePagina_data()
{
    // `lineasPorHoja` is how many counted lines fill the first line-page. It depends on both the
    // sheet and the width: the summary holds 80 lines at width 80 but 44 at width 83.
    QTest::addColumn<int>("ancho");
    QTest::addColumn<bool>("resumen");
    QTest::addColumn<int>("lineasPorHoja");
    QTest::newRow("declaracion, ancho 104") << 104 << false << 83;
    QTest::newRow("declaracion, ancho 80") << 80 << false << 85;
    QTest::newRow("resumen, ancho 80") << 80 << true << 80;
    QTest::newRow("resumen, ancho 83") << 83 << true << 44;
}

void TestArchivoReporte::saltoDePagina()
{
    QFETCH(int, ancho);
    QFETCH(bool, resumen);
    QFETCH(int, lineasPorHoja);
    EscritorReporte e(resumen ? kHojaResumen : kHojaDeclaracion);
    e.giAncho = qint16(ancho);
    const QStringList lineas = escrito(e, [&](EscritorReporte &w) {
        w.EscribeEtiqueta(QStringLiteral("<!font!>Courier New<!/font!>"));   // a tag counts as a line
        // Starts at 1 because the tag above took one place: for 83 lines per page, the tag and 82
        // texts fill it exactly.
        for (int i = 1; i < lineasPorHoja; ++i)
            w.EscribeLinea(QStringLiteral("x"));
        w.EscribeEtiqueta(QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));   // dropped on page 2
        w.EscribeLinea(QStringLiteral("y"));
    });
    // A full first page, the page break and "y"; the orientation tag adds nothing.
    QCOMPARE(lineas.size(), lineasPorHoja + 2);
    QCOMPARE(lineas[lineasPorHoja], kNuevaHoja);
    // The vertical position is not reset by the break and tags do not advance it. With 83 lines
    // per page there were 82 texts before "y", so it lands at 175 * 83 = 14525.
    QCOMPARE(lineas.last(), QStringLiteral("pPos|10|%1|y|False|8|1|").arg(175 * lineasPorHoja));
    QCOMPARE(e.giHojaLinea, qint16(2));
    // Only "y" counts on the second page, as the dropped tag takes no place.
    QCOMPARE(e.giLinea, qint16(1));
}

void TestArchivoReporte::etiquetasSinSalto()
{
    // The printed declaration writes an orientation tag on every page of a long first
    // listing: those tags never end a line-page of their own (no blank sheet).
    EscritorReporte e(kHojaDeclaracion);
    e.giAncho = 104;
    e.etiquetasSinSalto = true;
    const QStringList lineas = escrito(e, [](EscritorReporte &w) {
        for (int i = 0; i < 200; ++i)
            w.EscribeEtiqueta(QStringLiteral("<!Orientacion!>V<!/Orientacion!>"));
        for (int i = 0; i < 83; ++i)
            w.EscribeLinea(QStringLiteral("x"));
    });
    QCOMPARE(lineas.size(), 200 + 83 + 1);
    // The 200 tags do not count, so the 83 texts alone fill the page. The break is the last line
    // written, at index 283, which shows that it comes as soon as the page is full and not with
    // the next text.
    QCOMPARE(lineas.indexOf(kNuevaHoja), 200 + 83);
    QCOMPARE(e.giHojaLinea, qint16(2));
}

void TestArchivoReporte::lineasDeTexto()
{
    EscritorReporte e;
    e.giAncho = 104;
    QByteArray bytes;
    const QStringList lineas = escrito(e, [](EscritorReporte &w) {
        w.EscribeLinea(QStringLiteral("   1,250"));
        // An empty text still takes a line and moves the position on by 175.
        w.EscribeLinea(QString());
        // The bar separates fields in the file, so one inside a text is written as a blank.
        w.EscribeLinea(QStringLiteral("CRÉDITO|AÑO"));
        w.EscribeLinea(QStringLiteral("<!Color!>"));   // a text, whatever it holds
        w.EscribeLinea(kNuevaHoja);
    }, &bytes);
    QCOMPARE(lineas, (QStringList{"pPos|10|175|   1,250|False|8|0|", "pPos|10|350||False|8|0|",
                                  "pPos|10|525|CRÉDITO AÑO|False|8|0|", "pPos|10|700|<!Color!>|False|8|0|",
                                  "pPos|10|875|pNuevaHoja|False|8|0|"}));
    QCOMPARE(e.giLinea, qint16(5));
    // The literal is split after \xc9 because the D that follows is a hexadecimal digit and would
    // be read as part of the escape.
    QVERIFY(bytes.contains("CR\xc9" "DITO A\xd1O"));   // Windows-1252
    QVERIFY(bytes.endsWith("|\r\n"));

    // Position beyond 16 bits: the overflow error, the position as it was.
    e.giPosY = 32700;
    // One step more would give 32700 + 175 = 32875, above the 16-bit limit of 32767. The next
    // check shows that the failed call left the position alone.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, escrito(e, [](EscritorReporte &w) { w.EscribeLinea("z"); }));
    QCOMPARE(e.giPosY, qint16(32700));
}

void TestArchivoReporte::posicionesYCuadros()
{
    EscritorReporte e;
    QByteArray bytes;
    const QStringList lineas = escrito(e, [](EscritorReporte &w) {
        w.EscribePos(-15, 300, QStringLiteral("Título"), true, 12, 2);
        w.EscribePos(1, 2, QString(), false, 8, 0);
        // The tab, the bar and the control character each become one blank, so the text keeps its
        // length.
        w.EscribePos(7, 8, QStringLiteral("A\tB|C\x01"), false, 8, 0);
        // Texts that read like a page break or a tag are texts.
        w.EscribePos(500, 500, kNuevaHoja, true, 99, 7);
        w.EscribePos(0, 0, QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"), false, 8, 0);
        QVERIFY(w.EscribePosAscii(5, 6, "pNuevaHoja", 10, false, 8, 0));
        QVERIFY(w.EscribePosAscii(5, 6, "<!font!>", 8, false, 8, 0));
        w.EscribeNuevaHoja();
        w.EscribeCuadro(900, 800, 100, 50, 3);
    }, &bytes);
    QCOMPARE(lineas, (QStringList{"pPos|-15|300|Título|True|12|2|", "pPos|1|2||False|8|0|", "pPos|7|8|A B C |False|8|0|",
                                  "pPos|500|500|pNuevaHoja|True|99|7|", "pPos|0|0|<!Color!>&H00FFFFC0&<!/Color!>|False|8|0|",
                                  "pPos|5|6|pNuevaHoja|False|8|0|", "pPos|5|6|<!font!>|False|8|0|",
                                  "pNuevaHoja", "pCuadro|900|800|100|50|3|"}));
    // Text placed at explicit coordinates, boxes and a break asked for directly leave no line
    // counted.
    QCOMPARE(e.giLinea, qint16(0));
    // Read back, they are the texts they were.
    const LecturaReporte lectura = leeArchivoReporte(bytes, true);
    // Nothing written above may confuse the reader: index 4 holds a text that looks like a colour
    // tag and index 5 one that looks like a page break, while the real break is at index 7.
    QVERIFY(lectura.completa);
    QCOMPARE(lectura.lineas.size(), 9);
    QCOMPARE(lectura.lineas[4].tipo, TipoLinea::Pos);
    QCOMPARE(lectura.lineas[4].texto, QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"));
    QCOMPARE(lectura.lineas[5].texto, kNuevaHoja);
    QCOMPARE(lectura.lineas[7].tipo, TipoLinea::NuevaHoja);

    // Tags have a call of their own: written while the line-page is the first, then dropped.
    const QStringList etiquetas = escrito(e, [](EscritorReporte &w) {
        w.EscribeEtiqueta(QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"));
        // Set by hand to stand on the second line-page without filling the first.
        w.giHojaLinea = 2;
        w.EscribeEtiqueta(QStringLiteral("<!Orientacion!>H<!/Orientacion!>"));
    });
    QCOMPARE(etiquetas, QStringList{"<!Color!>&H00FFFFC0&<!/Color!>"});
}

void TestArchivoReporte::enMemoriaComoEnArchivo()
{
    // A long report (several growth steps of the block): the same bytes either way, and
    // what was in the block before stays in front.
    const auto escribe = [](EscritorReporte &w) {
        w.giAncho = 104;
        w.etiquetasSinSalto = true;
        w.EscribeEtiqueta(QStringLiteral("<!font!>Courier New<!/font!>"));
        for (int i = 0; i < 3000; ++i) {
            // Put back on each turn: the highest value is 99 * 175 = 17325, and one more line
            // gives 17500. Left to grow over 3000 lines, the position would pass the 16-bit limit
            // and throw.
            w.giPosY = qint16(i % 100 * 175);
            w.EscribeLinea(QStringLiteral("Línea %1|").arg(i));
            // Text lengths run from 0 to 96 and the coordinates take either sign, so line lengths
            // keep changing as the block grows.
            w.EscribePos(i, -i, QString(i % 97, QChar(u'Ñ')), i % 2, 8, i / 100);
            w.EscribeCuadro(290, i, 11150, i + 270, i / 100);
            // Prefixes of 0 to 12 characters, which include the bar once they reach 5.
            QVERIFY(w.EscribePosAscii(i, i, QByteArrayView("0001|23456789").first(i % 13), i % 11, false, 8, 1));
            if (i % 500 == 0)
                w.EscribeNuevaHoja();
        }
    };
    QByteArray enArchivo;
    QBuffer buffer(&enArchivo);
    buffer.open(QIODevice::WriteOnly);
    EscritorReporte archivo;
    archivo.abrir(&buffer);
    escribe(archivo);
    archivo.abrir(nullptr);

    QByteArray enMemoria("previo\r\n");
    {
        EscritorReporte memoria;
        memoria.abrirEnMemoria(&enMemoria);
        escribe(memoria);
        QCOMPARE(memoria.giHojaLinea, archivo.giHojaLinea);
    }
    // Guards the test itself: a report under 196608 bytes would be too short to exercise repeated
    // growth.
    QVERIFY(enArchivo.size() > 3 * 65536);
    // Compared after the memory writer has been destroyed, since abrir(nullptr) is not called for
    // it; by then the block must hold exactly the final bytes.
    QCOMPARE(enMemoria, "previo\r\n" + enArchivo);
}

void TestArchivoReporte::lectura()
{
    // Ten lines go in and nine come out: the unknown pLinea is skipped without making the reading
    // incomplete. Later indices are therefore one lower than the position in this text, so
    // pNuevaHoja, the sixth line, is lineas[4].
    const QByteArray archivo = plataforma::aCp1252(QStringLiteral(
        "<!font!>Courier New<!/font!>\r\n"
        "<!nHojas!>3<!/nHojas!>\r\n"
        "<!Color!>&H00FFFFC0&<!/Color!>\r\n"
        "pPos|10|175|   Año 2008 |False|8|0|\r\n"
        "pLinea|1|2|3|\r\n"
        "pNuevaHoja\r\n"
        " <!Orientacion!> H <!/Orientacion!>\r\n"
        "pCuadro|10 |20|30|40|1|resto\r\n"
        "pPosVerti|5|6|ABC|True|9|1|\r\n"
        "pPos|1|2||False|8||\r\n"));
    const LecturaReporte l = leeArchivoReporte(archivo);
    QVERIFY(l.completa);
    QCOMPARE(l.lineas.size(), 9);
    QCOMPARE(l.lineas[0].tipo, TipoLinea::Fuente);
    QCOMPARE(l.lineas[0].valor, QStringLiteral("Courier New"));
    // The hexadecimal digits between "&H" and "&" are kept in their order, with no swap of red and
    // blue.
    QCOMPARE(l.lineas[2].colorBgr, 0x00FFFFC0u);
    // Blanks at both ends of a text are kept, unlike those around a tag's value: " H " is read as
    // "H" below.
    QCOMPARE(l.lineas[3].texto, QStringLiteral("   Año 2008 "));
    QCOMPARE(l.lineas[3].y, 175);
    QCOMPARE(l.lineas[4].tipo, TipoLinea::NuevaHoja);
    QCOMPARE(l.lineas[5].tipo, TipoLinea::Orientacion);
    QCOMPARE(l.lineas[5].valor, QStringLiteral("H"));
    QCOMPARE(l.lineas[6].tipo, TipoLinea::Cuadro);
    // The blank in "10 " does not spoil the number, and what follows the last separator ("resto")
    // is ignored.
    QCOMPARE(QList<int>({l.lineas[6].x, l.lineas[6].y, l.lineas[6].x2, l.lineas[6].y2, l.lineas[6].pagina}),
             QList<int>({10, 20, 30, 40, 1}));
    QCOMPARE(l.lineas[7].tipo, TipoLinea::PosVertical);
    QVERIFY(l.lineas[7].negrita);
    QCOMPARE(l.lineas[8].pagina, 0);   // an empty number reads 0
}

void TestArchivoReporte::lecturaIlegible_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<bool>("paraImprimir");
    QTest::addColumn<bool>("completa");
    // The seventh separator is missing here, the one that closes the page field.
    QTest::newRow("faltan separadores") << "pPos|10|175|texto|False|8|0" << false << false;
    QTest::newRow("negrita no logica") << "pPos|10|175|texto|Si|8|0|" << false << false;
    // 40000 does not fit a signed 16-bit number, whose highest value is 32767.
    QTest::newRow("numero de 17 bits") << "pCuadro|10|40000|3|4|0|" << false << false;
    QTest::newRow("font sin cierre") << "<!font!>Courier New" << false << false;
    QTest::newRow("color sin cierre") << "<!Color!>&H00FFFFC0&" << false << false;
    // An unclosed page count is tolerated, while an unclosed font or colour tag is not. An
    // unclosed orientation depends on the purpose: it stops the reading for printing but not for
    // the preview.
    QTest::newRow("nHojas sin cierre") << "<!nHojas!>3" << false << true;
    QTest::newRow("orientacion sin cierre, vista previa") << "<!Orientacion!>H" << false << true;
    QTest::newRow("orientacion sin cierre, impresion") << "<!Orientacion!>H" << true << false;
}

void TestArchivoReporte::lecturaIlegible()
{
    QFETCH(QString, linea);
    QFETCH(bool, paraImprimir);
    QFETCH(bool, completa);
    // The line under test stands between two good ones, to show both what is kept before it and
    // whether reading goes on after it.
    const QByteArray archivo = "pPos|1|1|antes|False|8|0|\r\n" + plataforma::aCp1252(linea) + "\r\npPos|1|2|despues|False|8|0|\r\n";
    const LecturaReporte l = leeArchivoReporte(archivo, paraImprimir);
    QCOMPARE(l.completa, completa);
    // A tolerated line still has its own entry, which makes 3. Otherwise reading stops there and
    // only the line before it is kept.
    QCOMPARE(l.lineas.size(), completa ? 3 : 1);
    // Lines are numbered from 1, so the middle one is 2.
    if (!completa)
        QCOMPARE(l.lineaError, 2);
}

// The tests need no display, so only a core application is created. The class is declared in a
// source file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestArchivoReporte)
#include "test_archivo_reporte.moc"
