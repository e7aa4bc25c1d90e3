// Every amount box of every window keeps every digit. Each box is typed to the largest amount
// it takes, left, entered again and left: the text it shows, the value the declaration
// receives and the row stored are the typed amount. The boxes come from the box catalogue
// (the declaration window, and the breakdown and list windows its boxes open) and from the
// assistants' descriptions (the rows of a breakdown, the amounts of an editor), so that a new
// box is walked without a new test.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/complementaria/complementaria.h"
#include "formulario/logica/asistentes/descripciones_asistentes.h"
#include "formulario/logica/asistentes/desgloses/desglose.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/asistentes/retenciones/retenciones.h"
#include "formulario/logica/declaracion/catalogo_casillas.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/desgloses/ventana_desglose.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "plataforma/formato.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace formulario;
using namespace formulario::asistentes;
using namespace ventanas::asistentes;
using plataforma::Format;
using plataforma::Mensajes;
using prueba::alAbrirse;
using prueba::escribe;
using prueba::hijo;

namespace {

const QString kRuc = QStringLiteral("10012345678");
const QString kRucTercero = QStringLiteral("20100066603");
// More digits than any box takes: each box keeps what its limit lets in.
const QString kMuchasCifras = QStringLiteral("123456789012345678901234");
const QString kMuchosNueves = QString(24, QLatin1Char('9'));
// The largest amount an editor's amount takes: ten whole digits and two decimals.
const QString kImporteMayor = QStringLiteral("9876543210.12");
const QString kImporteMayorMostrado = QStringLiteral("9,876,543,210.12");

plataforma::BaseDatos &base() { return *comun::estado().goBaseDatos; }
QString escalar(const QString &sql, const QVariantList &p = {}) { return base().escalar(sql, p).toString(); }

// The stored value of a box as the save wrote it ("" when no row).
QString guardado(int n)
{
    return escalar(QStringLiteral("SELECT I_VALOR FROM DET WHERE CASILLA = ?"), {TextoCasilla(n)});
}

// The whole digits of an amount text, sign and separators aside.
QString cifras(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
        r.remove(0, 1);
    return r;
}

bool soloCifras(const QString &t) { return !t.isEmpty() && cifras(t) == t; }

// Tab away from the box; it must have lost the focus.
void sal(QWidget *caja)
{
    QTest::keyClick(caja, Qt::Key_Tab);
    QVERIFY2(!caja->hasFocus(), qPrintable(caja->objectName()));
}

void activa(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void grabar(Frm0941 &v)
{
    QTest::mouseClick(v.findChild<QPushButton *>(QStringLiteral("Cmdgeneral_1")), Qt::LeftButton);
}

// Opens a box as a user does: its tab pages to the front (a click on their tabs), and when
// the box is still closed, "Si" to the questions of its page. False when it stays closed.
bool abre(QWidget *control)
{
    QWidget *paginaPropia = nullptr;
    for (QWidget *pagina = control; pagina; pagina = pagina->parentWidget())
        for (QWidget *w = pagina->parentWidget(); w; w = w->parentWidget())
            if (auto *pestanas = qobject_cast<QTabWidget *>(w); pestanas && pestanas->indexOf(pagina) >= 0) {
                pestanas->setCurrentWidget(pagina);
                if (!paginaPropia)
                    paginaPropia = pagina;
            }
    if (!paginaPropia)
        return control->isEnabled() && control->isVisible();
    if (!control->isEnabled())
        for (QRadioButton *si : paginaPropia->findChildren<QRadioButton *>())
            if (si->text() == QLatin1String("Si") && si->isEnabled() && !si->isChecked())
                QTest::mouseClick(si, Qt::LeftButton);
    // The lines of a list open with their document type.
    if (!control->isEnabled())
        for (QComboBox *tipo : paginaPropia->findChildren<QComboBox *>())
            if (tipo->objectName().startsWith(QLatin1String("cmbtipdoc_")) && tipo->isEnabled() &&
                tipo->currentIndex() <= 0 && tipo->count() > 1) {
                tipo->setCurrentIndex(1);
                emit tipo->activated(1);
            }
    // A frame that its page scrolls into view.
    for (QScrollBar *barra : paginaPropia->findChildren<QScrollBar *>())
        for (int v = barra->minimum(); !control->isVisible() && v <= barra->maximum(); ++v)
            barra->setValue(v);
    return control->isEnabled() && control->isVisible();
}

// A box that amounts of other boxes open (the payers' lines with box 107, box 114 with the
// rent of box 102, ...): each box an assistant fills receives an amount, as its assistant
// would hand it over, until the box opens.
bool abreConOtrasCasillas(Frm0941 &v, QLineEdit *caja)
{
    for (const Casilla &c : Catalogo()) {
        if (abre(caja))
            break;
        if (c.clase == ClaseCasilla::Asistente && v.TxtValor(c.numero) != caja) {
            // Handed over, and the focus back in the box and out again.
            v.modelo().escribir(c.numero, QStringLiteral("1,000,000"));
            v.modelo().alRecibirFoco(c.numero);
            v.modelo().alPerderFoco(c.numero);
        }
    }
    return abre(caja);
}

// The editor's description: its amounts and the inputs it takes.
std::optional<DescripcionDetalle> descripcionEditor(const QString &ventana, const QString &casilla)
{
    if (ventana == QLatin1String("frmRet"))
        return casilla == u"519" || casilla == u"522" ? std::optional(retenciones::DescribeOtras(casilla)) : std::nullopt;
    return DescribeDetalle(ventana, casilla);
}

// The editors reached from the declaration's boxes, with the box each serves: the lists of
// the catalogue and the norm lists of the breakdown windows.
QList<QPair<QString, QString>> editores()
{
    QList<QPair<QString, QString>> r;
    for (const Casilla &c : Catalogo()) {
        const QString ventana = QString::fromLatin1(NombreAsistente(c.asistente));
        if (ventana.isEmpty())
            continue;
        if (const auto d = DescribeDesglose(ventana)) {
            if (!d->casillaNorma.isEmpty())
                r << qMakePair(QStringLiteral("frmNorma"), d->casillaNorma);
        } else if (descripcionEditor(ventana, QString::number(c.numero))) {
            r << qMakePair(ventana, QString::number(c.numero));
        }
    }
    return r;
}

// The editors of the lists kept on the declaration window, by their descriptions.
QList<QPair<QString, DescripcionDetalle>> editoresDeLaDeclaracion()
{
    const QString anio = QStringLiteral("2008");
    return {{QStringLiteral("FrmRetenciones"), DescribeDetalleDividendo()},
            {QStringLiteral("FrmExtranjero"), DescribeDetalleExtranjero(anio)},
            {QStringLiteral("FrmFide863"), DescribeDetalleFideicomiso(kRuc, anio, {}, {})},
            {QStringLiteral("frmCondominio"), DescribeDetalleCondomino(kRuc)}};
}

// Types the largest amount into an editor's amount box (ten whole digits and two decimals,
// or the whole digits alone where the box takes no decimals), leaves it, comes back and
// leaves again: every digit stays.
void recorreImporte(QLineEdit *caja)
{
    escribe(caja, kImporteMayor);
    const QString tecleado = caja->text();
    QCOMPARE(cifras(tecleado), cifras(kImporteMayor));
    sal(caja);
    const QString mostrado = caja->text();
    QCOMPARE(cifras(mostrado), cifras(tecleado));
    if (tecleado.contains(QLatin1Char('.')))
        QCOMPARE(mostrado, kImporteMayorMostrado);
    caja->setFocus();
    QCOMPARE(caja->text(), tecleado);
    sal(caja);
    QCOMPARE(caja->text(), mostrado);
}

// The inputs an editor saves besides its amounts, when they are only a RUC and a name.
bool soloRucYNombre(const DescripcionDetalle &d)
{
    for (const ColumnaGrabada &c : d.columnas) {
        if (c.forma == Escritura::Importe || c.forma == Escritura::Fijo || c.campo.isEmpty())
            continue;
        if (c.campo != QLatin1String("num_doc_ret") && c.campo != QLatin1String("des_razon"))
            return false;
    }
    return true;
}

} // namespace

class TestMontosVentanas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cajasDeLaDeclaracion_data();
    void cajasDeLaDeclaracion();
    void filasDeLosDesgloses_data();
    void filasDeLosDesgloses();
    void importesDeLosEditores_data();
    void importesDeLosEditores();
    void importesDeLasListasDeLaDeclaracion_data();
    void importesDeLasListasDeLaDeclaracion();
    void comprobanteDePago_data();
    void comprobanteDePago();

private:
    QTemporaryDir dir_;
};

void TestMontosVentanas::init()
{
    comun::estado().goBaseDatos = prueba::abrirBase(dir_, QStringLiteral(
        "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, NOMBRE, Apellido_p, Apellido_m, Nombre_1) "
        "  VALUES (6, '10012345678', 'ANA', 2, 'PEREZ', 'PEREZ', 'ROJAS', 'ANA');"
        "INSERT INTO CAB (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, estado, cheque, bcolibrad, nrocheque) "
        "  VALUES ('10012345678', 6, '2008', '0794', 0, 0, ' ', ' ', ' ');"
        "INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, SEMANA, CASILLA, I_VALOR) VALUES "
        "  ('10012345678', 6, '2008', '0794', 0, '028', '0145678'),"
        "  ('10012345678', 6, '2008', '0794', 0, '552', '1'),"
        "  ('10012345678', 6, '2008', '0794', 0, '554', '0'),"
        "  ('10012345678', 6, '2008', '0794', 0, '871', '0'),"
        "  ('10012345678', 6, '2008', '0794', 0, '599', 'E');"), true);
    formulario::estado() = formulario::EstadoPrograma{};
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = kRuc;
    formulario::estado().gsPeriodo = QStringLiteral("2008");
    formulario::asistentes::FijaReloj([] { return QDate(2009, 3, 15); });
    Mensajes::modoPrueba();
    Mensajes::limpiar();
    Mensajes::responder({});
}

void TestMontosVentanas::cleanup()
{
    comun::estado().goBaseDatos.reset();
    formulario::asistentes::FijaReloj({});
}

void TestMontosVentanas::cajasDeLaDeclaracion_data()
{
    QTest::addColumn<int>("casilla");
    for (const Casilla &c : Catalogo())
        if (c.clase == ClaseCasilla::Importe)
            QTest::newRow(qPrintable(TextoCasilla(c.numero))) << c.numero;
}

void TestMontosVentanas::cajasDeLaDeclaracion()
{
    QFETCH(int, casilla);
    const Casilla &c = *BuscaCasilla(casilla);
    Frm0941 v;
    activa(&v);
    QLineEdit *caja = v.TxtValor(casilla);
    QVERIFY(caja);
    if (!abre(caja) && !abreConOtrasCasillas(v, caja))
        QSKIP("The box is closed in the state the window opens in.");
    escribe(caja, kMuchasCifras);
    const QString tecleado = caja->text();
    QVERIFY2(soloCifras(tecleado), qPrintable(tecleado));
    const QString mostrado = Format(tecleado, QString::fromLatin1(c.formatoSinFoco));
    const QString enFoco = Format(tecleado, QString::fromLatin1(c.formatoConFoco));
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        sal(caja);
        QCOMPARE(caja->text(), mostrado);
        QCOMPARE(v.modelo().texto(casilla), mostrado);
        if (vuelta == 0) {
            caja->setFocus();
            QCOMPARE(cifras(caja->text()), cifras(enFoco));
        }
    }
    QCOMPARE(cifras(mostrado), tecleado);
    grabar(v);
    QCOMPARE(cifras(guardado(casilla)), tecleado);
}

void TestMontosVentanas::filasDeLosDesgloses_data()
{
    QTest::addColumn<int>("casilla");
    QTest::addColumn<QString>("ventana");
    for (const Casilla &c : Catalogo()) {
        const QString ventana = QString::fromLatin1(NombreAsistente(c.asistente));
        if (DescribeDesglose(ventana))
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(c.numero).arg(ventana))) << c.numero << ventana;
    }
}

void TestMontosVentanas::filasDeLosDesgloses()
{
    QFETCH(int, casilla);
    QFETCH(QString, ventana);
    const DescripcionDesglose d = *DescribeDesglose(ventana);
    Frm0941 v;
    activa(&v);
    QHash<int, QString> tecleados, mostrados;
    bool aceptada = false;
    alAbrirse([&](QDialog *w) {
        auto *desglose = qobject_cast<VentanaDesglose *>(w);
        QVERIFY(desglose);
        for (int i = 0; i < d.filas.size(); ++i) {
            const FilaDesglose &f = d.filas[i];
            if (f.tipo != TipoFila::Tecleada)
                continue;
            QLineEdit *fila = desglose->fila(i);
            // The first row the largest: a balance is refused below zero.
            escribe(fila, i == 0 ? kMuchosNueves : kMuchasCifras);
            const QString tecleado = fila->text();
            QVERIFY2(soloCifras(tecleado), qPrintable(tecleado));
            const QString mostrado = Format(tecleado, f.patronFuera);
            sal(fila);
            QCOMPARE(fila->text(), mostrado);
            fila->setFocus();
            QCOMPARE(fila->text(), tecleado);
            sal(fila);
            QCOMPARE(fila->text(), mostrado);
            tecleados.insert(f.casilla, tecleado);
            mostrados.insert(f.casilla, mostrado);
        }
        QTest::mouseClick(desglose->aceptar(), Qt::LeftButton);
        aceptada = !w->isVisible();
    });
    QVERIFY(abre(v.TxtValor(casilla)));
    QTest::mouseDClick(v.TxtValor(casilla), Qt::LeftButton);
    QVERIFY2(aceptada, qPrintable(prueba::textosMostrados().join(QLatin1Char('\n'))));
    QVERIFY(!tecleados.isEmpty());
    for (auto it = mostrados.cbegin(); it != mostrados.cend(); ++it)
        QCOMPARE(v.modelo().texto(it.key()), it.value());
    grabar(v);
    for (auto it = tecleados.cbegin(); it != tecleados.cend(); ++it)
        QCOMPARE(cifras(guardado(it.key())), it.value());
}

void TestMontosVentanas::importesDeLosEditores_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("campo");
    for (const auto &[ventana, casilla] : editores()) {
        const DescripcionDetalle d = *descripcionEditor(ventana, casilla);
        for (const ColumnaGrabada &c : d.columnas)
            if (c.forma == Escritura::Importe)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(ventana, casilla, c.campo)))
                    << ventana << casilla << c.campo;
    }
}

void TestMontosVentanas::importesDeLosEditores()
{
    QFETCH(QString, ventana);
    QFETCH(QString, casilla);
    QFETCH(QString, campo);
    const DescripcionDetalle d = *descripcionEditor(ventana, casilla);
    ModeloDeclaracion modelo;
    auto lista = CreaAsistente(ventana, casilla, modelo, nullptr);
    QVERIFY(lista);
    activa(lista.get());
    const bool guarda = soloRucYNombre(d);
    bool cerrada = false;
    bool abierta = false;
    alAbrirse([&](QDialog *w) {
        auto *editor = qobject_cast<VentanaDetalle *>(w);
        QVERIFY(editor);
        auto *caja = qobject_cast<QLineEdit *>(editor->campo(campo));
        QVERIFY(caja);
        // Amounts that open with the kind of payment chosen.
        for (QComboBox *lista : editor->findChildren<QComboBox *>())
            for (int i = 0; !caja->isEnabled() && lista->isEnabled() && i < lista->count(); ++i)
                lista->setCurrentIndex(i);
        abierta = caja->isEnabled();
        if (!abierta)
            return;   // an amount the editor computes
        if (guarda) {
            escribe(editor->campo(QStringLiteral("num_doc_ret")), kRucTercero);
            escribe(editor->campo(QStringLiteral("des_razon")), QStringLiteral("EMPRESA"));
        }
        recorreImporte(caja);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(caja->text(), kImporteMayorMostrado);
        if (guarda) {
            QVERIFY2(editor->aceptar(), qPrintable(prueba::textosMostrados().join(QLatin1Char('\n'))));
            QTest::mouseClick(editor->comando(1), Qt::LeftButton);
        }
        cerrada = true;
    });
    lista->CmdITF_Click(0);
    if (!abierta)
        QSKIP("The editor computes this amount; it is not typed.");
    QVERIFY(cerrada);
    if (!guarda)
        return;
    for (const ColumnaGrabada &c : d.columnas)
        if (c.campo == campo)
            QCOMPARE(escalar(QStringLiteral("SELECT %1 FROM %2 WHERE CASILLA = ?").arg(c.columna, d.tabla), {casilla}),
                     Format(kImporteMayor, c.patron));
    const QString total = Format(plataforma::Val(kImporteMayor).redondeado(0), QStringLiteral("###,###,###,##0"));
    QCOMPARE(lista->lblTotal_ITF()->text(), total);
    lista->CmdITF_Click(3);
    const Entrega e = lista->logica().descripcion().entregas.value(0);
    QCOMPARE(modelo.texto(casilla.toInt()), Format(plataforma::Val(kImporteMayor).redondeado(0), e.patron));
}

void TestMontosVentanas::importesDeLasListasDeLaDeclaracion_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("campo");
    for (const auto &[editor, d] : editoresDeLaDeclaracion())
        for (const ColumnaGrabada &c : d.columnas)
            if (c.forma == Escritura::Importe)
                QTest::newRow(qPrintable(editor + QLatin1Char(' ') + c.campo)) << editor << c.campo;
}

void TestMontosVentanas::importesDeLasListasDeLaDeclaracion()
{
    QFETCH(QString, editor);
    QFETCH(QString, campo);
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
    QDialog ventana;
    activa(&ventana);
    bool recorrida = false;
    alAbrirse([&](QDialog *w) {
        auto *detalle = qobject_cast<VentanaDetalle *>(w);
        QVERIFY(detalle);
        auto *caja = qobject_cast<QLineEdit *>(detalle->campo(campo));
        QVERIFY(caja);
        QVERIFY(caja->isEnabled());
        recorreImporte(caja);
        recorrida = !QTest::currentTestFailed();
    });
    QVERIFY(AbreEditorDeLista(editor, &ventana, [] {}));
    QVERIFY(recorrida);
}

void TestMontosVentanas::comprobanteDePago_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("tecleado");   // what the box keeps of the keys
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("casilla107");
    // Past its whole digits any key types the point; two decimals at most.
    QTest::newRow("recibo") << "2" << "1234567890120559" << "123456789012.55" << "123,456,789,012.55"
                            << "123456789012.55" << "123,456,789,013";
    // A credit note alone sums to less than nothing: the list's total, and the box, show 0.
    QTest::newRow("nota de credito") << "7" << "123456789010559" << "12345678901.55" << "12,345,678,901.55"
                                     << "-12345678901.55" << "0";
}

void TestMontosVentanas::comprobanteDePago()
{
    QFETCH(QString, tipo);
    QFETCH(QString, teclas);
    QFETCH(QString, tecleado);
    QFETCH(QString, mostrado);
    QFETCH(QString, guardado);
    QFETCH(QString, casilla107);
    ModeloDeclaracion modelo;
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo, nullptr);
    activa(lista.get());
    bool grabado = false;
    alAbrirse([&](QDialog *w) {
        auto *cab = qobject_cast<FrmRetCab *>(w);
        QVERIFY(cab);
        QVERIFY(cab->CboTipo->ubica(QStringLiteral("80")));
        escribe(cab->txtNombre[3], QStringLiteral("sin ruc sac"));
        alAbrirse([&](QDialog *d) {
            escribe(hijo(d, QStringLiteral("MkePeriodo")), QStringLiteral("10"));
            QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CmbRetencion"))->ubica(tipo, true));
            escribe(hijo(d, QStringLiteral("TxtSerOri")), QStringLiteral("12"));
            escribe(hijo(d, QStringLiteral("txtNumOri")), QStringLiteral("5"));
            escribe(hijo(d, QStringLiteral("mskFecEmiOri")), QStringLiteral("01102008"));
            auto *importe = hijo<QLineEdit>(d, QStringLiteral("txtImporte"));
            escribe(importe, teclas);
            QCOMPARE(importe->text(), tecleado);
            sal(importe);
            QCOMPARE(importe->text(), mostrado);
            importe->setFocus();
            QCOMPARE(importe->text(), tecleado);
            sal(importe);
            QCOMPARE(importe->text(), mostrado);
            QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("cmddetalle_0")), Qt::LeftButton);
            grabado = importe->text().isEmpty();   // cleared for the next receipt once saved
            QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("cmddetalle_1")), Qt::LeftButton);
        });
        cab->cmdDetalle_Click(0);
        cab->cmdDetalle_Click(3);
    });
    lista->CmdITF_Click(0);
    QVERIFY2(grabado, qPrintable(prueba::textosMostrados().join(QLatin1Char('\n'))));
    QCOMPARE(escalar(QStringLiteral("SELECT mto_imp_cp FROM TMP_F0863RETDET")), guardado);
    lista->CmdITF_Click(3);
    QCOMPARE(modelo.texto(107), casilla107);
}

QTEST_MAIN(TestMontosVentanas)
#include "test_montos_ventanas.moc"
