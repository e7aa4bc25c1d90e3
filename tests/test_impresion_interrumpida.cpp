// VZ794 killed while it writes a printed declaration into the report folder that every user
// of the installation shares. Two users run VZ794 at once, each at an X display of their own
// (Xvfb) beside the launcher's stand-in, and print through the menu and the keyboard; another
// user's write holds a run at a chosen step. What a killed VZ794 left goes when VZ794 starts
// again; the files of a VZ794 still running, of another program, and every report registered
// in SPOOL stay as they are.
#include "tests/apoyo/instalacion_soporte.h"
#include "tests/apoyo/pantalla_virtual.h"
#include "tests/apoyo/usuario_x.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <unistd.h>

using prueba::InstalacionSoporte;

namespace {

const QString kPrincipal = QStringLiteral("0794  Velumbra - v 1.0");
const QString kImprimir = QStringLiteral("Imprimir ");
const QString kRango = QStringLiteral("Impresión de 3 páginas");

const QString kDeclaracion = QStringLiteral(R"(
INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, NOMBRE) VALUES (6, '10123456789', 'PRUEBA', 'PEÑA RÍOS ASOCIADOS SOCIEDAD ANÓNIMA');
INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('404', '20080101', '3500');
INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, bcolibrad, nrocheque) VALUES (6, '10123456789', '2008', '0794', 0, ' ', ' ');
INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES
  (6, '10123456789', '2008', '0794', 0, '146', '12500'),
  (6, '10123456789', '2008', '0794', 0, '180', '12500');
INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d)
  VALUES ('RP0018', '000001', '00000001.PRN', 'PRUEBA', 6, '10123456789');
)");

// Every entry of a folder, hidden ones included, by name.
QStringList entradas(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The hidden files of a folder that hold something.
QStringList ocultosConContenido(const QString &carpeta)
{
    QStringList nombres;
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (f.fileName().startsWith(QLatin1Char('.')) && f.size() > 0)
            nombres << f.fileName();
    return nombres;
}

// The numbered reports of a folder ("00000042.PRN").
QStringList numerados(const QString &carpeta)
{
    static const QRegularExpression numerado(QStringLiteral("^\\d{8}\\.PRN$"));
    return QDir(carpeta).entryList(QDir::Files, QDir::Name).filter(numerado);
}

QStringList menos(QStringList lista, const QStringList &quitar)
{
    for (const QString &q : quitar)
        lista.removeAll(q);
    return lista;
}

bool escribe(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
}

// A user of the installation at a display of their own, with the launcher's stand-in open
// and single-instance locks of their own.
class Usuario {
public:
    explicit Usuario(const InstalacionSoporte &inst) : inst_(inst)
    {
        if (!pantalla_.iniciada())
            return;
        x_ = std::make_unique<prueba::UsuarioX>(pantalla_.nombre());
        kormedal_ = inst_.arrancaPrograma(QStringLiteral("kormedal"), {}, entorno());
    }
    ~Usuario()
    {
        for (QProcess *p : {vz794_.get(), kormedal_.get()})
            if (p && p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
    }

    bool listo() const { return x_ && x_->listo() && x_->esperaVentana(QStringLiteral("Kormedal")); }
    QProcess &vz794() { return *vz794_; }

    // Starts VZ794 and waits for its main window.
    bool arranca()
    {
        vz794_ = inst_.arrancaPrograma(QStringLiteral("vz794"), {}, entorno());
        return x_->esperaVentana(kPrincipal);
    }
    // Declaraciones > Imprimir, then Enter on the first stored declaration: its preview.
    bool imprime()
    {
        return x_->enfoca(kPrincipal) && x_->pulsa(QStringLiteral("Alt+d i")) && x_->esperaFoco(kImprimir)
               && x_->pulsa(QStringLiteral("Return"));
    }
    // From the page-range dialog: Cancelar, Salir, then Declaraciones > Salir; true when
    // VZ794 ends well.
    bool sale()
    {
        return x_->esperaFoco(kRango) && x_->pulsa(QStringLiteral("Alt+c")) && x_->esperaCierre(kRango)
               && x_->enfoca(kImprimir) && x_->pulsa(QStringLiteral("Alt+s")) && x_->esperaCierre(kImprimir)
               && saleDelPrincipal();
    }
    bool saleDelPrincipal()
    {
        return x_->enfoca(kPrincipal) && x_->pulsa(QStringLiteral("Alt+d s")) && vz794_->waitForFinished(30000)
               && vz794_->exitStatus() == QProcess::NormalExit && vz794_->exitCode() == 0;
    }

private:
    QStringList entorno() const
    {
        return {QStringLiteral("DISPLAY=") + pantalla_.nombre(), QStringLiteral("QT_QPA_PLATFORM=xcb"),
                QStringLiteral("XDG_RUNTIME_DIR=") + runtime_.path()};
    }

    const InstalacionSoporte &inst_;
    prueba::PantallaVirtual pantalla_;
    QTemporaryDir runtime_;
    std::unique_ptr<prueba::UsuarioX> x_;
    std::unique_ptr<QProcess> kormedal_;
    std::unique_ptr<QProcess> vz794_;
};

} // namespace

class TestImpresionInterrumpida : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void muertaAlImprimir_data();
    void muertaAlImprimir();
};

void TestImpresionInterrumpida::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("Xvfb is not installed (scripts/test installs it)");
}

void TestImpresionInterrumpida::muertaAlImprimir_data()
{
    QTest::addColumn<QString>("paso");
    // The report laid out in a temporary file, waiting for another user's write to end.
    QTest::newRow("esperando el bloqueo") << "bloqueo";
    // The report named with the next number, waiting for another user's read to end before
    // its SPOOL row is written.
    QTest::newRow("registrando el reporte") << "registro";
}

// Ana's VZ794 is killed while it prints; Luis's VZ794 is printing, held by another user's
// write, when Ana starts VZ794 again. Ana's new run removes what her killed run left, and
// leaves alone Luis's report on its way, the registered report, a numbered report and a
// temporary file of unknown origin, and a killed Plenor's files. Luis's report is then
// registered whole, and once both end no file of theirs is left but the reports.
void TestImpresionInterrumpida::muertaAlImprimir()
{
    QFETCH(QString, paso);
    InstalacionSoporte inst(kDeclaracion);
    const QString sistema = inst.carpetaSistema();
    const QString rpt = sistema + QStringLiteral("RPT/");
    QVERIFY(escribe(rpt + "00000001.PRN", "pNuevaHoja\r\n"));
    QVERIFY(escribe(rpt + ".k3v9q2a7.tmp", "pNuevaHoja\r\n"));
    QCOMPARE(::link(QFile::encodeName(rpt + ".k3v9q2a7.tmp").constData(),
                    QFile::encodeName(rpt + "00000002.PRN").constData()),
             0);
    QVERIFY(escribe(rpt + ".plenor-q1w2e3.run", {}));
    QVERIFY(escribe(rpt + ".plenor-q1w2e3-r4t5y6.tmp", "pNuevaHoja\r\n"));
    const QStringList ajenos = entradas(rpt);
    const QStringList sistemaAntes = entradas(sistema);

    Usuario ana(inst);
    Usuario luis(inst);
    QVERIFY2(ana.listo() && luis.listo(), "Xvfb or the launcher's stand-in did not start");
    auto otro = inst.abreBase();

    // Ana's run killed.
    QVERIFY(ana.arranca());
    if (paso == QLatin1String("bloqueo")) {
        otro->ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        otro->ejecutar(QStringLiteral("BEGIN"));
        QCOMPARE(otro->escalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 1);
    }
    QVERIFY(ana.imprime());
    if (paso == QLatin1String("bloqueo"))
        QTRY_VERIFY_WITH_TIMEOUT(!menos(ocultosConContenido(rpt), ajenos).isEmpty(), 30000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(numerados(rpt).size() > 2, 30000);
    ana.vz794().kill();
    QVERIFY(ana.vz794().waitForFinished());
    otro->ejecutar(QStringLiteral("ROLLBACK"));
    const QStringList restosRpt = menos(entradas(rpt), ajenos);
    const QStringList restosSistema = menos(entradas(sistema), sistemaAntes);
    QVERIFY(!menos(ocultosConContenido(rpt), ajenos).isEmpty());
    QCOMPARE(numerados(rpt).size(), paso == QLatin1String("registro") ? 3 : 2);

    // Luis's report on its way.
    otro->ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
    QVERIFY(luis.arranca());
    QVERIFY(luis.imprime());
    QTRY_COMPARE_WITH_TIMEOUT(menos(ocultosConContenido(rpt), ajenos + restosRpt).size(), 1, 30000);
    const QString copiaLuis = menos(ocultosConContenido(rpt), ajenos + restosRpt).first();
    const QByteArray reporteLuis = prueba::leeBytes(rpt + copiaLuis);
    const QStringList luisRpt = menos(entradas(rpt), ajenos + restosRpt);
    const QStringList luisSistema = menos(entradas(sistema), sistemaAntes + restosSistema);

    // Ana starts again: nothing of her killed run is left, all else stays.
    QVERIFY(ana.arranca());
    const auto quedaAlguno = [](const QString &carpeta, const QStringList &nombres) {
        for (const QString &nombre : nombres)
            if (QFileInfo::exists(carpeta + nombre))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!quedaAlguno(rpt, restosRpt) && !quedaAlguno(sistema, restosSistema), 30000);
    for (const QString &sigue : ajenos + luisRpt)
        QVERIFY2(QFileInfo::exists(rpt + sigue), qPrintable(sigue));
    for (const QString &suyo : luisSistema)
        QVERIFY2(QFileInfo::exists(sistema + suyo), qPrintable(suyo));
    QCOMPARE(prueba::leeBytes(rpt + copiaLuis), reporteLuis);
    QCOMPARE(prueba::leeBytes(rpt + "00000001.PRN"), QByteArray("pNuevaHoja\r\n"));
    QCOMPARE(prueba::leeBytes(rpt + "00000002.PRN"), QByteArray("pNuevaHoja\r\n"));

    // Luis's report is registered whole; both users leave VZ794.
    otro->ejecutar(QStringLiteral("ROLLBACK"));
    QVERIFY(luis.sale());
    QVERIFY(ana.saleDelPrincipal());
    QStringList registrados;
    for (const QVariantList &fila : otro->filas(QStringLiteral("SELECT Archivo FROM SPOOL ORDER BY Archivo")))
        registrados << fila[0].toString();
    QCOMPARE(registrados, QStringList({"00000001.PRN", "00000003.PRN"}));
    QCOMPARE(prueba::leeBytes(rpt + "00000003.PRN"), reporteLuis);
    QStringList quedan = ajenos + QStringList{"00000003.PRN"};
    quedan.sort();
    QCOMPARE(entradas(rpt), quedan);
    QCOMPARE(entradas(sistema), sistemaAntes);
}

QTEST_GUILESS_MAIN(TestImpresionInterrumpida)
#include "test_impresion_interrumpida.moc"
