// Two users on one database file, each with a running main program (two connections on
// the same file): the working tables are each program's own, so whatever the order in
// which the two open, edit and save, a save stores exactly the declaration its user had
// in hand, and of two saves of one declaration the last complete one wins whole.
#include "common/configuracion.h"
#include "common/tablas_trabajo.h"
#include "common/temporales.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/persistencia/apertura.h"
#include "formulario/logica/persistencia/grabacion.h"
#include "tests/apoyo/base_prueba.h"

#include <QtTest>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace formulario;
using namespace formulario::persistencia;

namespace {

const QString kX = QStringLiteral("10012345678");
const QString kY = QStringLiteral("20100066603");
const QString kZ = QStringLiteral("10087654321");   // never stored before

std::unique_ptr<plataforma::BaseDatos> abrePrograma(const QString &ruta)
{
    auto base = plataforma::BaseDatos::abrir(ruta);
    comun::PreparaConexionPrincipal(*base);
    return base;
}

ClaveDeclaracion clave(const QString &ruc)
{
    ClaveDeclaracion c;
    c.ruc = ruc;
    return c;
}

// One running main program with its declaration in hand. Its user's mark: a foreign-credit
// row, the telephone and the amount paid in cash, all its own.
struct Programa {
    Programa(const QString &nombre_, const QString &ruc_, bool nueva_, const QString &telefono_,
             const QString &importe_, const QString &ruta)
        : nombre(nombre_), ruc(ruc_), nueva(nueva_), telefono(telefono_), importe(importe_), base(abrePrograma(ruta))
    {
    }
    QString nombre;   // "A", "B"
    QString ruc;
    bool nueva;       // opened as a new declaration
    QString telefono, importe;
    std::unique_ptr<plataforma::BaseDatos> base;
    std::unique_ptr<ModeloDeclaracion> modelo;
    CamposEnMemoria campos;

    void abre()
    {
        modelo = std::make_unique<ModeloDeclaracion>();
        campos = CamposEnMemoria();
        AplicaDeclaracion(*modelo, campos, AbreDeclaracion(*base, clave(ruc), nueva));
    }
    void edita()
    {
        base->ejecutar(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122', ?, '10')"), {nombre});
        campos.escribe(Campo::Telefono, telefono);
        campos.escribe(Campo::FormaPago, QStringLiteral("E"));
        campos.escribe(Campo::Importe, importe);
    }
    QStringList enMano() const
    {
        return prueba::filasTexto(*base, QStringLiteral("SELECT cod_pais FROM TMP_F0863FEXT ORDER BY cod_pais"));
    }
    bool graba(const std::function<bool()> &valida = [] { return true; })
    {
        return GrabaDeclaracion(*base, clave(ruc), *modelo, campos, valida);
    }
};

// What the file holds for one declaration: its foreign-credit rows, and whose telephone and
// cash amount its box rows and header carry.
struct Guardada {
    QStringList filas;
    QString telefono, efectivo;
    bool operator==(const Guardada &) const = default;
};

Guardada leeGuardada(plataforma::BaseDatos &base, const QString &ruc)
{
    Guardada g;
    g.filas = prueba::filasTexto(base, QStringLiteral("SELECT cod_pais FROM F0863FEXT WHERE DOC_ID_D = ? ORDER BY cod_pais"),
                                 {ruc});
    g.telefono = base.escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = '028'"), {ruc})
                     .toString();
    g.efectivo = base.escalar(QStringLiteral("SELECT efectivo FROM CAB WHERE DOC_ID_D = ?"), {ruc}).toString();
    return g;
}

QString texto(const Guardada &g)
{
    return g.filas.join(QLatin1Char(',')) + QLatin1Char('/') + g.telefono + QLatin1Char('/') + g.efectivo;
}

} // namespace

class TestVariosUsuarios : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cadaProgramaTieneSusTablasDeTrabajo();
    void aperturasYGrabacionesIntercaladas_data();
    void aperturasYGrabacionesIntercaladas();
    void grabacionesSimultaneasDeUnaDeclaracion();

private:
    QTemporaryDir dir_;
    QString ruta_;
};

// X and Y stored by an earlier user: one foreign-credit row each.
void TestVariosUsuarios::init()
{
    ruta_ = prueba::crearBase(dir_, {}, true);
    for (const QString &ruc : {kX, kY}) {
        Programa p(QStringLiteral("0") + ruc.left(1), ruc, true, QStringLiteral("5550000"), QStringLiteral("100"), ruta_);
        p.abre();
        p.edita();
        p.graba();
    }
}

// A row written by one program into a working table is not seen by the other, nor by a
// program opened later; the file's working tables stay empty; the stored tables are shared.
void TestVariosUsuarios::cadaProgramaTieneSusTablasDeTrabajo()
{
    auto a = abrePrograma(ruta_);
    auto b = abrePrograma(ruta_);
    a->ejecutar(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122', 'A', '10')"));
    b->ejecutar(QStringLiteral("INSERT INTO TMP_F0572DIFCAS VALUES ('107', '1500', NULL, NULL)"));
    QCOMPARE(comun::CuentaRegistros(*a, QStringLiteral("TMP_F0863FEXT"), QString()), 1L);
    QCOMPARE(comun::CuentaRegistros(*b, QStringLiteral("TMP_F0863FEXT"), QString()), 0L);
    QCOMPARE(comun::SumaCampoTabla(*a, QStringLiteral("TMP_F0572DIFCAS"), QStringLiteral("Mto_importa"), QString()),
             QStringLiteral("0"));
    QCOMPARE(comun::SumaCampoTabla(*b, QStringLiteral("TMP_F0572DIFCAS"), QStringLiteral("Mto_importa"), QString()),
             QStringLiteral("1500"));
    QCOMPARE(comun::CuentaRegistros(*abrePrograma(ruta_), QStringLiteral("TMP_F0863FEXT"), QString()), 0L);
    QCOMPARE(prueba::filasTexto(*a, QStringLiteral("SELECT count(*) FROM main.TMP_F0863FEXT")), QStringList{"0"});

    // Each own table keeps the file's keys and column rules.
    QVERIFY_THROWS_EXCEPTION(plataforma::ErrorMotor,
                             a->ejecutar(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122', 'a', '20')")));
    QVERIFY_THROWS_EXCEPTION(plataforma::ErrorMotor,
                             a->ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI (tip_doc_con) VALUES (1)")));
    a->ejecutar(QStringLiteral("INSERT INTO TMP_F0915FIDEI (tip_doc_fde, num_doc_fde, tip_empre_fdu, des_empre_fdu, "
                               "tip_doc_ben, num_doc_ben, tip_patri_fdei) VALUES (1, '1', '1', ' X ', 1, '2', '1')"));
    QVERIFY_THROWS_EXCEPTION(
        plataforma::ErrorMotor,
        a->ejecutar(QStringLiteral("INSERT INTO TMP_F0915FIDEI (tip_doc_fde, num_doc_fde, tip_empre_fdu, des_empre_fdu, "
                                   "tip_doc_ben, num_doc_ben, tip_patri_fdei) VALUES (1, '1', '1', 'x', 1, '2', '1')")));
    for (const QString &t : {QStringLiteral("TMP_F0915FIDEI"), QStringLiteral("tmp_f0863importa")}) {
        QVERIFY(a->existeTabla(t));
        QCOMPARE(a->columnasDeTabla(t),
                 prueba::filasTexto(*a, QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {t}));
    }

    try {
        comun::CreaTablaPropia(*a, QStringLiteral("NOHAY"));
        QFAIL("a table the file lacks");
    } catch (const plataforma::ErrorMotor &e) {
        QCOMPARE(e.numero(), 3078);
    }

    // A stored row written by one is read by the other.
    a->ejecutar(QStringLiteral("INSERT INTO F0863FEXT VALUES (6, ?, '2008', '0794', '122', 'C', '5', '000001')"), {kZ});
    QCOMPARE(prueba::filasTexto(*b, QStringLiteral("SELECT cod_pais FROM F0863FEXT WHERE DOC_ID_D = ?"), {kZ}),
             QStringList{"C"});
}

// Users A and B each open, edit and save once (in this order), in every interleaving of
// their six steps: on two stored declarations, on one stored declaration, and a new one
// against a stored one. Each save stores what its user had in hand: the
// rows of the declaration as it was read at the user's opening, and the user's own
// changes; a later save of the same declaration replaces an earlier one whole.
void TestVariosUsuarios::aperturasYGrabacionesIntercaladas_data()
{
    QTest::addColumn<QString>("rucA");
    QTest::addColumn<bool>("nuevaA");
    QTest::addColumn<QString>("rucB");
    QTest::addColumn<bool>("nuevaB");
    QTest::addColumn<QString>("orden");

    QStringList ordenes;
    for (int mascara = 0; mascara < 64; ++mascara) {
        if (__builtin_popcount(mascara) != 3)
            continue;
        QString o;
        for (int i = 0; i < 6; ++i)
            o += (mascara >> i) & 1 ? QLatin1Char('A') : QLatin1Char('B');
        ordenes << o;
    }
    QCOMPARE(ordenes.size(), 20);
    struct Caso {
        const char *nombre;
        QString rucA;
        bool nuevaA;
        QString rucB;
        bool nuevaB;
    };
    const Caso casos[] = {
        {"distintas", kX, false, kY, false},
        {"la misma", kX, false, kX, false},
        {"nueva y guardada", kZ, true, kX, false},
    };
    for (const Caso &c : casos)
        for (const QString &o : ordenes)
            QTest::addRow("%s %s", c.nombre, qPrintable(o)) << c.rucA << c.nuevaA << c.rucB << c.nuevaB << o;
}

void TestVariosUsuarios::aperturasYGrabacionesIntercaladas()
{
    QFETCH(QString, rucA);
    QFETCH(bool, nuevaA);
    QFETCH(QString, rucB);
    QFETCH(bool, nuevaB);
    QFETCH(QString, orden);

    Programa a(QStringLiteral("A"), rucA, nuevaA, QStringLiteral("5550001"), QStringLiteral("111"), ruta_);
    Programa b(QStringLiteral("B"), rucB, nuevaB, QStringLiteral("5550002"), QStringLiteral("222"), ruta_);
    auto otro = abrePrograma(ruta_);

    // What the file holds per declaration, as the users' steps leave it.
    std::map<QString, Guardada> esperado;
    for (const QString &ruc : {kX, kY, kZ})
        esperado[ruc] = leeGuardada(*otro, ruc);
    std::map<const Programa *, QStringList> enMano;
    std::map<const Programa *, int> paso;
    for (const QChar quien : orden) {
        Programa &p = quien == QLatin1Char('A') ? a : b;
        switch (paso[&p]++) {
        case 0:
            p.abre();
            enMano[&p] = p.nueva ? QStringList() : esperado[p.ruc].filas;
            QCOMPARE(p.enMano(), enMano[&p]);
            break;
        case 1:
            p.edita();
            enMano[&p] << p.nombre;
            enMano[&p].sort();
            break;
        case 2: {
            // The silent validation of the save counts and sums the rows in hand.
            long contadas = -1;
            QVERIFY(p.graba([&] {
                contadas = comun::CuentaRegistros(*p.base, QStringLiteral("TMP_F0863FEXT"), QStringLiteral("122"));
                return true;
            }));
            QCOMPARE(contadas, long(enMano[&p].size()));
            QCOMPARE(p.enMano(), enMano[&p]);
            esperado[p.ruc] = {enMano[&p], p.telefono, p.importe};
            break;
        }
        }
        for (const QString &ruc : {kX, kY, kZ})
            QCOMPARE(texto(leeGuardada(*otro, ruc)), texto(esperado[ruc]));
    }
}

// Two programs save the same declaration over and over at the same time, each with rows of
// its own; a third reads the declaration meanwhile. Every reading, and the end, finds one
// save whole: its rows with its own header and box rows, never a mixture.
void TestVariosUsuarios::grabacionesSimultaneasDeUnaDeclaracion()
{
    const int kVeces = 25;
    std::mutex mutex;
    QStringList fallos;
    const auto falla = [&](const QString &f) {
        std::lock_guard<std::mutex> bloqueo(mutex);
        fallos << f;
    };
    std::atomic<int> terminados{0};

    const auto usuario = [&](const QString &nombre, const QString &telefono, const QString &importe, int filas) {
        try {
            Programa p(nombre, kX, false, telefono, importe, ruta_);
            p.abre();
            p.base->ejecutar(QStringLiteral("DELETE FROM TMP_F0863FEXT"));
            for (int i = 1; i < filas; ++i)
                p.base->ejecutar(QStringLiteral("INSERT INTO TMP_F0863FEXT VALUES ('122', ?, '1')"),
                                 {nombre + QString::number(i)});
            p.edita();
            for (int i = 0; i < kVeces; ++i)
                p.graba();
        } catch (const std::exception &e) {
            falla(nombre + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
        ++terminados;
    };
    const Guardada deA{{"A", "A1", "A2"}, "5550001", "111"};
    const Guardada deB{{"B", "B1", "B2", "B3", "B4"}, "5550002", "222"};
    const Guardada inicial{{"01"}, "5550000", "100"};

    std::thread a(usuario, QStringLiteral("A"), deA.telefono, deA.efectivo, 3);
    std::thread b(usuario, QStringLiteral("B"), deB.telefono, deB.efectivo, 5);
    auto lector = abrePrograma(ruta_);
    int lecturas = 0;
    do {
        lector->ejecutar(QStringLiteral("BEGIN"));
        const Guardada g = leeGuardada(*lector, kX);
        lector->ejecutar(QStringLiteral("COMMIT"));
        ++lecturas;
        if (!(g == deA || g == deB || g == inicial))
            falla(QStringLiteral("lectura mezclada: ") + texto(g));
    } while (terminados < 2);
    a.join();
    b.join();
    QCOMPARE(fallos, QStringList());
    const Guardada final = leeGuardada(*lector, kX);
    QVERIFY2(final == deA || final == deB, qPrintable(texto(final)));
    QVERIFY(lecturas > 0);
    // The other declaration is untouched.
    QCOMPARE(texto(leeGuardada(*lector, kY)), QStringLiteral("02/5550000/100"));
}

QTEST_GUILESS_MAIN(TestVariosUsuarios)
#include "test_varios_usuarios.moc"
