// Windows-1252, the encoding of every file exchanged with the outside world.
#include "plataforma/cp1252.h"

#include <QtTest>

using namespace plataforma;

class TestCp1252 : public QObject {
    Q_OBJECT
private slots:
    void todosLosBytesIdaYVuelta();
    void caracteres_data();
    void caracteres();
    void sinEquivalente();
};

void TestCp1252::todosLosBytesIdaYVuelta()
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const QString texto = desdeCp1252(todos);
    QCOMPARE(texto.size(), 256);
    QCOMPARE(aCp1252(texto), todos);
    // The five bytes the code page leaves undefined stand for the control characters
    // of the same number.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(int(texto.at(b).unicode()), b);
}

void TestCp1252::caracteres_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("acentos") << QStringLiteral("á é í ó ú ñ Ñ ° €")
                             << QByteArray("\xE1 \xE9 \xED \xF3 \xFA \xF1 \xD1 \xB0 \x80");
    QTest::newRow("comillas y guiones") << QStringLiteral("‘’“”–—…") << QByteArray("\x91\x92\x93\x94\x96\x97\x85");
    QTest::newRow("fin de linea") << QStringLiteral("A|\r\n") << QByteArray("A|\r\n");
}

void TestCp1252::caracteres()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QCOMPARE(aCp1252(texto), bytes);
    QCOMPARE(desdeCp1252(bytes), texto);
}

void TestCp1252::sinEquivalente()
{
    // Characters outside the code page cannot be written and come out as '?'.
    QCOMPARE(aCp1252(QStringLiteral("a\u0100b\u20AD\U0001F600c")), QByteArray("a?b???c"));
}

QTEST_GUILESS_MAIN(TestCp1252)
#include "test_cp1252.moc"
