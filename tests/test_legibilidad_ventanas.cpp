// What a user sees and what a screen reader hears in the assistant windows: the locked keys
// of an edited row read dark on their grey, in the edit and in the sent view; the list windows
// show every column; the trust editor shows the whole name of a document type; every total
// and count is heard with its value; the payer list carries its own design names; Enter
// presses a focused button; an option button pressed through the accessibility interface
// reacts as to a click; the toolkit's own dialogs speak Spanish; the toolbar buttons are
// heard by what they do and show a picture of their own; a combo box is heard by its label
// with the item chosen as its value; an empty count or total is heard as empty.
#include "common/estado_comun.h"
#include "formulario/logica/asistentes/reloj.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_detalle.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/declaracion/frm0941.h"
#include "formulario/ventanas/frmbancos.h"
#include "formulario/ventanas/mdifrm.h"
#include "formulario/ventanas/preparacion.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/nombres_accesibles.h"
#include "tests/apoyo/prueba_ventanas.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

using namespace ventanas::asistentes;
using formulario::asistentes::Modo;
using formulario::asistentes::Registro;
using plataforma::Mensajes;

using prueba::alAbrirse;
using prueba::hijo;

namespace {

// Relative luminance as used for text contrast: 0 for black, 1 for white. The three channels are
// turned back from their gamma-coded value into linear light before they are added, because sums
// of coded values would not follow perceived brightness.
double luminancia(const QColor &c)
{
    // Takes a channel from 0 to 255. Very dark values lie on the straight part of the curve, the
    // rest on the power part: 128 becomes 0.502 and then about 0.216, far below half the light of
    // 255.
    const auto canal = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Green weighs most and blue least, as the eye sees them. The weights add up to 1, so white
    // gives exactly 1 and the ratio in contraste cannot pass 21.
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

// Contrast ratio of two colours, from 1 (the same luminance) to 21. The lighter one is put on top,
// so the order of the arguments does not matter; the 0.05 keeps the divisor above zero for black.
// White on black: 1.05 / 0.05 = 21.
double contraste(const QColor &a, const QColor &b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text a control shows, as drawn: its back colour is the commonest
// colour inside its frame, its text the drawn colour farthest from it.
double contrasteDibujado(QWidget *w)
{
    // The control is painted into an image, so the measure takes in style, palette and disabled
    // state as they come out on screen, and not the colours the palette promises.
    const QImage imagen = w->grab().toImage();
    // Four pixels are left out on each side, since a dark border would otherwise pass for the text
    // colour. A 100 x 20 control is measured over 92 x 12 pixels.
    QRect dentro = imagen.rect().adjusted(4, 4, -4, -4);
    if (qobject_cast<QComboBox *>(w))
        dentro.setRight(dentro.right() - 24);   // the arrow
    // Counts how many pixels have each colour. Smoothed glyph edges add many in-between colours,
    // but these neither outnumber the background nor lie farther from it than the core of the
    // strokes.
    QHash<QRgb, int> cuenta;
    // The bounds are inclusive because QRect::right() and bottom() name the last pixel inside the
    // rectangle. For a control too small to leave an inside, the loops do not run and the result
    // stays 1.
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            ++cuenta[imagen.pixel(x, y)];
    QRgb fondo = 0;
    // Starts below any possible count, so the first colour met is taken and later ones replace it
    // only with a strictly larger count.
    int mayor = -1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > mayor) {
            mayor = it.value();
            fondo = it.key();
        }
    // 1 is the contrast of a colour with itself: a control whose text cannot be told from its back
    // returns 1, which the 4.5 limit in bloqueadosIlegibles rejects.
    double mejor = 1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        mejor = std::max(mejor, contraste(QColor(fondo), QColor(it.key())));
    return mejor;
}

// The text a line edit or a combo box shows, used to tell filled controls from empty ones; other
// widgets give an empty string.
QString textoDe(QWidget *w)
{
    // The blanks and slashes of an input mask are taken out, so that an unfilled date shown as
    // "__/__/____" counts as empty. A filled one such as 01/03/2008 comes back as 01032008, which
    // is enough for a test of emptiness.
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->displayText().remove(QLatin1Char('_')).remove(QLatin1Char('/')).trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText().trimmed();
    return {};
}

// What a screen reader reads as the label of a control: the names of the controls that label it.
QStringList rotulosDe(QAccessibleInterface *i)
{
    // Names are kept in the order the interface reports its relations;
    // combosPorSuRotuloYSuEleccion relies on it when it takes the first one as the label.
    QStringList r;
    for (const auto &[rotulo, relacion] : i->relations(QAccessible::Label))
        r << rotulo->text(QAccessible::Name);
    return r;
}

// Every locked control of the window that shows a text: its name and the contrast drawn.
QStringList bloqueadosIlegibles(QWidget *ventana, int *revisados)
{
    QStringList malos;
    // The search goes down through all levels, so line edits nested in other controls are looked
    // at too.
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        // Passes over enabled controls, hidden ones and empty ones. Visibility depends on the
        // window being shown: called on a window not yet on screen, this function would measure
        // nothing and return an empty list.
        if (!(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) || w->isEnabled() || !w->isVisible()
            || textoDe(w).isEmpty())
            continue;
        // Counted apart from the failures so that the caller can tell "all of them legible" from
        // "none was found". The counter is added to, not reset; the caller sets it to zero.
        ++*revisados;
        const double c = contrasteDibujado(w);
        // 4.5 to 1 is the usual accessibility minimum for text of normal size. A failure is
        // reported as the object name with the ratio to two decimals, for instance "name (3.20)".
        if (c < 4.5)
            malos << QStringLiteral("%1 (%2)").arg(w->objectName()).arg(c, 0, 'f', 2);
    }
    return malos;
}

// A window holding the grid a row editor of the declaration window reads its row from.
struct GrillaPrincipal {
    // The order of these members matters. The view is a child of the window but is not on the
    // heap: being declared later, it is destroyed first and leaves its parent, so the window does
    // not try to delete it.
    QWidget ventana;
    QTableView vista{&ventana};
    QStandardItemModel modelo;
    GrillaPrincipal(const QString &nombre, const QVariantList &fila)
    {
        // The row editors are handed the window and not the grid, so the object name is what
        // identifies the grid within it.
        vista.setObjectName(nombre);
        QList<QStandardItem *> celdas;
        for (const QVariant &v : fila) {
            // Each cell holds its value twice: as text for display and as the original variant
            // under Qt::UserRole, so it can be read either way.
            auto *c = new QStandardItem(v.toString());
            c->setData(v, Qt::UserRole);
            celdas << c;
        }
        // The model takes ownership of the items here, which is why they are created with new and
        // not deleted in this struct.
        modelo.appendRow(celdas);
        vista.setModel(&modelo);
        // Makes the single row the current one, as if the user had chosen it for editing. It has
        // to follow setModel, which gives the view a new selection with no current index.
        vista.setCurrentIndex(modelo.index(0, 0));
    }
};

} // namespace

// QtTest runs the private slots in the order they are declared and calls X once for each row that
// X_data adds. The helpers below are not slots, so they are not taken for tests. Text in Spanish
// is compared as shown, so a changed caption in the program needs its expected string changed
// here.
class TestLegibilidadVentanas : public prueba::PruebaVentanas {
    Q_OBJECT
private slots:
    void clavesBloqueadasSeLeen_data();
    void clavesBloqueadasSeLeen();
    void listasMuestranTodasSusColumnas_data();
    void listasMuestranTodasSusColumnas();
    void nombreDelTipoDeDocumentoEntero();
    void totalesYCuentasSeOyenConSuValor_data();
    void totalesYCuentasSeOyenConSuValor();
    void listaDePagadoresConSusNombres();
    void enterPulsaElBotonEnfocado();
    void opcionPorAccesibilidadComoUnClic();
    void botonesMarcablesComoLosDemas_data();
    void botonesMarcablesComoLosDemas();
    void ventanaDeLaDeclaracionConSusNombres();
    void dialogosEstandarEnCastellano();
    void botonesDeLaBarraPorLoQueHacen_data();
    void botonesDeLaBarraPorLoQueHacen();
    void combosPorSuRotuloYSuEleccion_data();
    void combosPorSuRotuloYSuEleccion();
    void cuentaYTotalVaciosSeOyenVacios_data();
    void cuentaYTotalVaciosSeOyenVacios();
    void grillasConSoloSusColumnasALaVista_data();
    void grillasConSoloSusColumnasALaVista();
    void itemsDeListaComoSeMuestran_data();
    void itemsDeListaComoSeMuestran();
    void pestanaOcultaNiSeMuestraNiSeAbre();
    void nombresUnaVezEnCadaVentana_data();
    void nombresUnaVezEnCadaVentana();

private:
    void preparaCaso() override;
    // Opens the editor named (as in clavesBloqueadasSeLeen's rows) on a stored row, in the
    // mode and state set, and runs `revisa` on it while it is shown.
    void abreEditor(const QString &editor, const std::function<void(QWidget *)> &revisa);
    // The list of the row's assistant (columns asistente, casilla, fila), shown with that row stored.
    std::unique_ptr<VentanaLista> muestraListaConSuFila();
    // One model shared by the cases of this object; the assistants are created on it through
    // CreaAsistente.
    formulario::ModeloDeclaracion modelo_;
};

// Reads its arguments from the current data row, so it can be called only from a test whose _data
// function has the three columns. The caller owns the window returned, which closes when the
// pointer goes out of scope at the end of the case.
std::unique_ptr<VentanaLista> TestLegibilidadVentanas::muestraListaConSuFila()
{
    QFETCH(QString, asistente);
    QFETCH(QString, casilla);
    QFETCH(QString, fila);
    // An empty fila means that the list is wanted with no stored row, so nothing is run on the
    // database.
    if (!fila.isEmpty())
        comun::estado().goBaseDatos->ejecutar(fila);
    // Created after the insert, because the list already has its rows once it is built: abreEditor
    // reads filas() from lists it does not show.
    auto lista = CreaAsistente(asistente, casilla, modelo_, nullptr);
    lista->show();
    return lista;
}

void TestLegibilidadVentanas::preparaCaso()
{
    prueba::declaracionDeAsistentes(QStringLiteral("10123456781"));
}

void TestLegibilidadVentanas::clavesBloqueadasSeLeen_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("enviada");
    // Seven editors in two states make fourteen cases. The names must be those abreEditor compares
    // with; one it does not know would fall into its last branch and open the trust editor without
    // a warning.
    for (const char *e : {"cabecera", "comprobante", "mensual", "amazonia", "dividendo", "extranjero", "fideicomiso"}) {
        QTest::addRow("%s modificando", e) << QString::fromLatin1(e) << false;
        QTest::addRow("%s enviada", e) << QString::fromLatin1(e) << true;
    }
}

// Stores sample rows, builds the editor on one of them and hands it to revisa. The editors come in
// two kinds: those built here from their list and shown by muestra, and those opened by name
// through AbreEditorDeLista, which are caught as they open.
void TestLegibilidadVentanas::abreEditor(const QString &editor, const std::function<void(QWidget *)> &revisa)
{
    // These rows go in whichever editor is asked for. They do not get in each other's way, since a
    // list is created for one casilla: 107 has a payer with a receipt, 106 a payer with a month,
    // and 117 a company.
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','PEREZ','ROJAS','ANA','10','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',2,'0001','00000001','01/03/2008','10','0');"
        "INSERT INTO TMP_F0572RETCAB VALUES ('106',6,'20100066603','01/01/1899','AGENTE','','','','10','0');"
        "INSERT INTO TMP_F0863DETRTA VALUES ('106',6,'20100066603','200801','10.00','0');"
        "INSERT INTO TMP_F0572RETCAB VALUES ('117',6,'20100066603','01/01/1899','EMPRESA','','','','1500.00','0');"));
    // A QVERIFY that fails in here leaves the lambda and not the test, and revisa is then not
    // called. The callers therefore count what was examined and check that count at the end.
    const auto muestra = [&](QWidget *w) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        revisa(w);
    };
    if (editor == u"cabecera" || editor == u"comprobante" || editor == u"mensual") {
        // The monthly detail hangs from a payer of box 106; the payer header and the receipt use
        // box 107.
        const QString casilla = editor == u"mensual" ? QStringLiteral("106") : QStringLiteral("107");
        auto lista = CreaAsistente(QStringLiteral("frmRet"), casilla, modelo_, nullptr);
        // The header window is needed even for the two detail editors, which are built on one of
        // its lines and take it as their owner. List, header and detail are destroyed in the
        // reverse order, so none outlives the window it was given.
        FrmRetCab cab(lista.get(), false, lista->filas().first());
        if (editor == u"cabecera") {
            muestra(&cab);
        } else if (editor == u"comprobante") {
            // lineas() is read from a header that has not been shown, so the stored detail rows
            // have to be in the database before the header is built.
            std::unique_ptr<QDialog> d(CreaFrmRetDet(&cab, false, cab.lineas().first()));
            muestra(d.get());
        } else {
            std::unique_ptr<QDialog> d(CreaFrmOtrasdet(nullptr, &cab, Modo::Modifica, cab.lineas().first()));
            muestra(d.get());
        }
    } else if (editor == u"pago") {
        // The payment rows are inserted in their own branches, as no other editor uses them. The
        // total agrees with its parts: 100.00 of tax and 1.00 of interest make 101.00.
        comun::estado().goBaseDatos->ejecutar(QStringLiteral(
            "INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib, mto_int, mto_tot_pag, "
            "ind_importa) VALUES ('133','200812','1662','5','31/12/2008','100.00','1.00','101.00','0')"));
        auto lista = CreaAsistente(QStringLiteral("frmPagos"), QStringLiteral("133"), modelo_, nullptr);
        std::unique_ptr<QDialog> d(CreaFrmPagosDet(lista.get(), Modo::Modifica, lista->filas().first()));
        muestra(d.get());
    } else if (editor == u"pago a cuenta") {
        // Three of the four component amounts are empty and the fourth is 100.00, so the tax is
        // 100.00 as well, and with 1.00 of interest the total is 101.00.
        comun::estado().goBaseDatos->ejecutar(QStringLiteral(
            "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_sal, mto_com, mto_otr, "
            "mto_sin_int, mto_trib, mto_int, mto_tot_pag, ind_importa) VALUES ('127','200803','1662','5','31/03/2008',"
            "'','','','100.00','100.00','1.00','101.00','0')"));
        auto lista = CreaAsistente(QStringLiteral("frmPagCta"), QStringLiteral("127"), modelo_, nullptr);
        std::unique_ptr<QDialog> d(CreaFrmPagCtaDet(lista.get(), Modo::Modifica, lista->filas().first()));
        muestra(d.get());
    } else if (editor == u"amazonia") {
        auto lista = CreaAsistente(QStringLiteral("FrmAmazonia"), QStringLiteral("117"), modelo_, nullptr);
        std::unique_ptr<QDialog> d(CreaFrmDetAmazonia(lista.get(), Modo::Modifica, lista->filas().first()));
        muestra(d.get());
    } else {
        // These editors read their row from a grid of the window that opens them, so a
        // GrillaPrincipal stands in for the declaration window. It is kept alive here until the
        // editor has closed.
        std::unique_ptr<GrillaPrincipal> g;
        QString nombre;
        // The cells are given by position: a value moved to another place in the list would reach
        // the editor as another column.
        if (editor == u"dividendo") {
            g = std::make_unique<GrillaPrincipal>(QStringLiteral("Grid_Dividendos"),
                                                  QVariantList{"20100066603", "EMPRESA", "15/03/2008", "1000", "41"});
            nombre = QStringLiteral("FrmRetenciones");
        } else if (editor == u"extranjero") {
            g = std::make_unique<GrillaPrincipal>(QStringLiteral("Grid_Extranjero"),
                                                  QVariantList{"EMPRESA EXTRANJERA", "", "", "", "5000", "9063", "01", "01"});
            nombre = QStringLiteral("FrmExtranjero");
        } else {
            // The last branch also takes in any name not matched above.
            g = std::make_unique<GrillaPrincipal>(QStringLiteral("TDBGrid1"),
                                                  QVariantList{"6", "20100066603", "1", "12345678", "1", "", "1", "", "700"});
            nombre = QStringLiteral("FrmFide863");
        }
        // Must be set before the next call, because the dialog opens inside AbreEditorDeLista and
        // can be examined only while that call is running.
        alAbrirse([&](QDialog *d) { revisa(d); });
        QVERIFY(AbreEditorDeLista(nombre, &g->ventana, [] {}));
    }
}

void TestLegibilidadVentanas::clavesBloqueadasSeLeen()
{
    QFETCH(QString, editor);
    QFETCH(bool, enviada);
    // The sent flag and the mode are set before the editor exists. Editors opened by name receive
    // no mode as an argument, unlike those created with Modo::Modifica, so for them the mode has
    // to be in the program state.
    formulario::estado().gbEnviada = enviada;
    formulario::estado().gsModoDetalle = QStringLiteral("MODIFICA");
    QStringList malos;
    int revisados = 0;
    abreEditor(editor, [&](QWidget *w) { malos = bloqueadosIlegibles(w, &revisados); });
    // Without this check the test would pass when the editor did not open, or when its key fields
    // were not locked.
    QVERIFY2(revisados > 0, "no locked field with a text");
    QVERIFY2(malos.isEmpty(), qPrintable(malos.join(QStringLiteral(", "))));
}

// Rows with values as wide as they come, so that the columns need their full width. The totals are
// true sums, so they have the digits real ones would.
void TestLegibilidadVentanas::listasMuestranTodasSusColumnas_data()
{
    QTest::addColumn<QString>("asistente");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("fila");
    // 2147483647 is the largest signed 32-bit number. The two amounts of 9999999999.99 add up to
    // 19999999999.98, one digit longer than either.
    QTest::newRow("pagos directos 133")
        << "frmPagos" << "133"
        << "INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib, mto_int, mto_tot_pag, "
           "ind_importa) VALUES ('133','200812','1662','2147483647','31/12/2008','9999999999.99','9999999999.99',"
           "'19999999999.98','0')";
    // Four components of 9999999999.99 make 39999999999.96 of tax; with another 9999999999.99 of
    // interest the total is 49999999999.95.
    QTest::newRow("pagos a cuenta 127")
        << "frmPagCta" << "127"
        << "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_sal, mto_com, mto_otr, "
           "mto_sin_int, mto_trib, mto_int, mto_tot_pag, ind_importa) VALUES ('127','200812','0616','2147483647',"
           "'31/12/2008','9999999999.99','9999999999.99','9999999999.99','9999999999.99','39999999999.96',"
           "'9999999999.99','49999999999.95','0')";
    QTest::newRow("amazonía 117")
        << "FrmAmazonia" << "117"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('117',6,'20100066603','01/01/1899',"
           "'EMPRESA DE NOMBRE MUY LARGO QUE LLENA CUARENTA','','','','9999999999.99','0')";
    QTest::newRow("pagadores 107")
        << "frmRet" << "107"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','APELLIDO PATERNO LARGO',"
           "'APELLIDO MATERNO LARGO','NOMBRES MUY LARGOS','999999999999.99','0')";
}

void TestLegibilidadVentanas::listasMuestranTodasSusColumnas()
{
    auto lista = muestraListaConSuFila();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    plataforma::GrillaTextos *grid = lista->Grid_ITF();
    // With no row the columns could fit for want of content, and the checks on width would say
    // nothing.
    QCOMPARE(grid->rowCount(), 1);
    // The width free for windows on the screen where the list is. A scroll bar whose maximum is 0
    // has nothing hidden beside it; otherwise the window must be within 8 pixels of this width, so
    // on a screen of 1280 it has to take at least 1272.
    const int pantalla = lista->screen()->availableGeometry().width();
    // Every column shown at once, unless the window already takes the whole screen.
    QVERIFY2(grid->horizontalScrollBar()->maximum() == 0 || lista->frameGeometry().width() >= pantalla - 8,
             qPrintable(QStringLiteral("%1 px of %2 hidden").arg(grid->horizontalScrollBar()->maximum()).arg(pantalla)));
    // Growing to fit the columns must not push the window past the edge of the screen. The message
    // gives the widths of the window, the grid, the grid's minimum and the screen, in that order.
    QVERIFY2(lista->frameGeometry().width() <= pantalla, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(lista->frameGeometry().width()).arg(grid->width()).arg(grid->minimumWidth()).arg(pantalla)));
}

void TestLegibilidadVentanas::nombreDelTipoDeDocumentoEntero()
{
    // The editor opens for a new row, so it needs no grid to read from and is given a null window
    // below.
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
    int tipos = 0;
    alAbrirse([&](QDialog *d) {
        for (const char *nombre : {"cboFiduciario", "CboFideicomitente"}) {
            auto *tipo = hijo<ComboCodigo>(d, QString::fromLatin1(nombre));
            // The two names differ in the case of their first letter, and that letter picks the
            // description box: cboFiduciario goes with txtDescDoc, CboFideicomitente with
            // txtDescDoc1. Renaming either combo box would break the pairing.
            auto *caja = nombre[0] == 'c' ? hijo<QLineEdit>(d, QStringLiteral("txtDescDoc"))
                                          : hijo<QLineEdit>(d, QStringLiteral("txtDescDoc1"));
            for (int i = 0; i < tipo->count(); ++i) {
                // Choosing the item fills the description at once, so the text can be read on the
                // next line with no wait.
                tipo->setCurrentIndex(i);
                const QString texto = caja->text();
                QVERIFY(!texto.isEmpty());
                // The box shows it whole: taking the cursor from its end to its start scrolls nothing.
                caja->setCursorPosition(texto.size());
                const int fin = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                caja->setCursorPosition(0);
                const int inicio = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
                // In a box too narrow the text scrolls with the cursor, so the distance travelled
                // stays within the box: a text of 200 pixels in a box of 150 gives about 150 and
                // fails. One pixel is allowed for rounding.
                QVERIFY2(fin - inicio >= caja->fontMetrics().horizontalAdvance(texto) - 1, qPrintable(texto));
                ++tipos;
            }
        }
    });
    // The checks above run inside this call. If one fails it leaves the lambda alone, and the test
    // goes on to the count below.
    QVERIFY(AbreEditorDeLista(QStringLiteral("FrmFide863"), nullptr, [] {}));
    // With two combo boxes, more than two names means that at least one of them offered a real
    // choice of types and that the loops did run.
    QVERIFY(tipos > 2);
}

void TestLegibilidadVentanas::totalesYCuentasSeOyenConSuValor_data()
{
    QTest::addColumn<QString>("asistente");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("fila");
    QTest::newRow("pagadores 107") << "frmRet" << "107"
                                   << "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','A','B','C',"
                                      "'1234.50','0')";
    QTest::newRow("amazonía 117") << "FrmAmazonia" << "117"
                                  << "INSERT INTO TMP_F0572RETCAB VALUES ('117',6,'20100066603','01/01/1899','EMPRESA','',"
                                     "'','','1500.00','0')";
    QTest::newRow("pagos a cuenta 127")
        << "frmPagCta" << "127"
        << "INSERT INTO TMP_F0863PAGCTA (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_sal, mto_com, mto_otr, "
           "mto_sin_int, mto_trib, mto_int, mto_tot_pag, ind_importa) VALUES ('127','200803','1662','5','31/03/2008',"
           "'','','','100.00','100.00','1.00','101.00','0')";
}

void TestLegibilidadVentanas::totalesYCuentasSeOyenConSuValor()
{
    auto lista = muestraListaConSuFila();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    // The count and the total must show something first; otherwise an empty name would match an
    // empty label in the loop below and prove nothing.
    QVERIFY(!lista->lblTotal_ITF()->text().isEmpty());
    QVERIFY(!lista->LblCtd_ITF()->text().isEmpty());
    // Every label of the window is heard as it reads: the count, the totals, their captions.
    for (QLabel *l : lista->findChildren<QLabel *>()) {
        // Labels the list keeps hidden are not met on screen, so what they would be called is not
        // compared.
        if (!l->isVisible())
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(l);
        QVERIFY(i);
        // The ampersand marks the access key in a caption and is not read out, so it is taken from
        // the expected text. text() returns a copy; the label itself does not change.
        QCOMPARE(i->text(QAccessible::Name), l->text().remove(QLatin1Char('&')));
    }
}

void TestLegibilidadVentanas::listaDePagadoresConSusNombres()
{
    comun::estado().goBaseDatos->ejecutarGuion(QStringLiteral(
        "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','A','B','C','1234.50','0');"
        "INSERT INTO TMP_F0863RETDET VALUES ('107',1,'12345678','200803',1,'0001','00000001','01/03/2008','1234.50','0');"));
    // The list is not shown in this test: names, descriptions and totals must be in place as soon
    // as it is created.
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("107"), modelo_, nullptr);
    const auto diseno = [&](const QString &nombre) {
        // A widget that is not found gives an empty description, so the comparison fails with the
        // missing name in its message instead of crashing on a null pointer.
        QWidget *w = hijo(lista.get(), nombre);
        return w ? w->accessibleDescription() : QString();
    };
    for (const char *n : {"Grid_Dividendos", "CmdDividendos_0", "CmdDividendos_1", "CmdDividendos_2", "CmdDividendos_3",
                          "LblCtd_Retenciones", "LblTotal_Retencion", "lbIng", "lblNum"})
        QCOMPARE(diseno(QString::fromLatin1(n)), QString::fromLatin1(n));
    QCOMPARE(lista->lblNum()->text(), QStringLiteral("107"));
    // The general accessor of the list windows has to return the label under the name it bears in
    // the payer list, so code written for any list still reaches it.
    QCOMPARE(lista->lblTotal_ITF()->objectName(), QStringLiteral("LblTotal_Retencion"));
    // The stored 1234.50 is shown, and heard, rounded to whole units with a comma for the
    // thousands: 1,235.
    QCOMPARE(QAccessible::queryAccessibleInterface(lista->lblTotal_ITF())->text(QAccessible::Name), QStringLiteral("1,235"));
    QCOMPARE(QAccessible::queryAccessibleInterface(lista->lblNum())->text(QAccessible::Name), QStringLiteral("107"));
}

void TestLegibilidadVentanas::enterPulsaElBotonEnfocado()
{
    auto lista = CreaAsistente(QStringLiteral("frmNorma"), QStringLiteral("124"), modelo_, nullptr);
    lista->show();
    // Key events and focus need an active window, so the test waits for activation and not just
    // for the window to appear.
    QApplication::setActiveWindow(lista.get());
    QVERIFY(QTest::qWaitForWindowActive(lista.get()));
    // Enter on Modificar of an empty list: its message; on Salir: the window closes.
    lista->CmdITF(1)->setFocus();
    QTest::keyClick(lista->CmdITF(1), Qt::Key_Return);
    // Comparing the whole list of messages also proves that one Enter pressed the button once: a
    // second press would add a second message.
    QCOMPARE(prueba::textosMostrados(),
             QStringList{lista->windowTitle() + QStringLiteral(": No existen registros para modificar")});
    lista->CmdITF(3)->setFocus();
    // Key_Enter with the keypad modifier is the Enter of the numeric pad, a different key code
    // from the Key_Return used above; both must press the button.
    QTest::keyClick(lista->CmdITF(3), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!lista->isVisible());
    // Leaving with Salir ends the dialog as accepted, not as cancelled.
    QCOMPARE(lista->result(), int(QDialog::Accepted));
}

void TestLegibilidadVentanas::opcionPorAccesibilidadComoUnClic()
{
    // A stored declaration, its identification answered: the option is reached on its page.
    struct Vuelve {
        // Keeps a copy of the whole program state and puts it back on leaving the test, also when
        // a QVERIFY returns early. Being declared before the window, it is destroyed after it, so
        // the window closes with the state it was working on.
        formulario::EstadoPrograma antes = formulario::estado();
        ~Vuelve() { formulario::estado() = antes; }
    } vuelve;
    comun::estado().goBaseDatos->ejecutarGuion(prueba::kDeclaracionGuardada);
    // The operation and the taxpayer have to be set before Frm0941 is built, so that the window
    // opens on the declaration just stored.
    formulario::estado().giOperacion = 2;
    formulario::estado().gsRuc = QStringLiteral("10012345678");
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto *si = hijo<QRadioButton>(&v, QStringLiteral("optExonera_1"));
    QVERIFY(si);
    prueba::alFrente(si);
    QVERIFY(si->isVisible());
    // The starting point: the box the option governs is still locked, so finding it enabled at the
    // end is the effect of the press.
    QVERIFY(!v.TxtValor(200)->isEnabled());
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(si);
    QVERIFY(i && i->actionInterface());
    QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    i->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The action is carried out after doAction has returned, so the test lets it happen before
    // looking at the result.
    prueba::trasElLector();
    QVERIFY(si->isChecked());
    QVERIFY(i->state().checked);
    // A checked mark alone could come from setting the state. The box is unlocked by the window's
    // reaction to the option, which shows that the press had the consequences of a click.
    QVERIFY(v.TxtValor(200)->isEnabled());
}

// The co-owner grid and the trust frame carry their design names; the declaration window's
// labels are heard by what they show.
void TestLegibilidadVentanas::botonesMarcablesComoLosDemas_data()
{
    QTest::addColumn<QString>("clase");
    // The role goes through the table as an int, and the test converts the role it reads to int
    // before comparing.
    QTest::addColumn<int>("rol");
    QTest::newRow("botón") << "QPushButton" << int(QAccessible::Button);
    QTest::newRow("casilla de marca") << "QCheckBox" << int(QAccessible::CheckBox);
    QTest::newRow("opción") << "QRadioButton" << int(QAccessible::RadioButton);
}

// A check box and an option button are heard as the other buttons are: the caption without
// its access-key mark, "&&" as an ampersand, the access key, and a press as a click.
void TestLegibilidadVentanas::botonesMarcablesComoLosDemas()
{
    QFETCH(QString, clase);
    QFETCH(int, rol);
    QWidget ventana;
    QAbstractButton *boton = nullptr;
    // One caption tries both uses of the ampersand: the first marks S as the access key, the
    // double one stands for a visible "&". It must be heard as "Sí & no", with Alt+S as its key.
    const QString rotulo = QStringLiteral("&Sí && no");
    if (clase == QLatin1String("QCheckBox"))
        boton = new QCheckBox(rotulo, &ventana);
    else if (clase == QLatin1String("QRadioButton"))
        boton = new QRadioButton(rotulo, &ventana);
    else
        boton = new QPushButton(rotulo, &ventana);
    int clics = 0;
    // Counts real clicks: changing the checked state of a button does not by itself emit clicked.
    connect(boton, &QAbstractButton::clicked, this, [&] { ++clics; });
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(boton);
    QCOMPARE(int(i->role()), rol);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Sí & no"));
    // The expected key goes through NativeText as well, so the comparison holds on a platform that
    // writes its modifiers differently.
    QCOMPARE(i->text(QAccessible::Accelerator), QKeySequence(QStringLiteral("Alt+S")).toString(QKeySequence::NativeText));
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clics, 0);   // right after the call, not inside it
    prueba::trasElLector();
    QCOMPARE(clics, 1);
    // One click leaves the check box and the option button checked, while the push button, not
    // being checkable, stays unchecked. Comparing with isCheckable() covers the three cases in one
    // line.
    QCOMPARE(i->state().checked, boton->isCheckable());
}

void TestLegibilidadVentanas::ventanaDeLaDeclaracionConSusNombres()
{
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    for (const char *n : {"dbGridCon", "Frame6", "TDBGrid1", "lblNumSum", "LblTotalFid"}) {
        QWidget *w = hijo(&v, QString::fromLatin1(n));
        QVERIFY2(w, n);
        // A label other than LblTotalFid has only to exist; its design name is not required as
        // description. What the labels are heard as is checked in the loop below.
        if (!qobject_cast<QLabel *>(w) || QString::fromLatin1(n) == u"LblTotalFid")
            QCOMPARE(w->accessibleDescription(), QString::fromLatin1(n));
    }
    for (QLabel *l : v.findChildren<QLabel *>()) {
        // Empty labels have nothing to compare, and the text of a rich one contains markup that is
        // not what a user sees. Hidden labels are included here, unlike in
        // totalesYCuentasSeOyenConSuValor.
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        QCOMPARE(QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name), l->text().remove(QLatin1Char('&')));
    }
}

void TestLegibilidadVentanas::dialogosEstandarEnCastellano()
{
    // The box takes its captions from Qt's own translations and not from the program's texts, so
    // it shows whether those are loaded.
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    // With no translation at hand, translate gives back its source text, here "Print", and the
    // comparison fails.
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}

void TestLegibilidadVentanas::botonesDeLaBarraPorLoQueHacen_data()
{
    // The number is the index of the action in MDIFrm::botones and also the suffix of its design
    // name.
    QTest::addColumn<int>("boton");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("nueva") << 1 << "Nueva";
    QTest::newRow("modificar") << 2 << "Modificar";
    QTest::newRow("eliminar") << 3 << "Eliminar";
    QTest::newRow("imprimir") << 4 << "Imprimir";
    QTest::newRow("salir") << 5 << "Salir";
    QTest::newRow("número de orden") << 7 << "Numero de orden";
    QTest::newRow("ayuda") << 10 << "Ayuda";
}

void TestLegibilidadVentanas::botonesDeLaBarraPorLoQueHacen()
{
    QFETCH(int, boton);
    QFETCH(QString, nombre);
    MDIFrm principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    // The action has no accessible interface of its own; the toolbar creates a widget for it, and
    // that is what a screen reader meets. The result is null for an action that is not on the bar.
    QWidget *b = principal.Toolbar1->widgetForAction(principal.botones[boton]);
    QVERIFY(b);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
    QCOMPARE(i->text(QAccessible::Name), nombre);
    // The design name is kept as the description, apart from the spoken name: button 7 is heard as
    // "Numero de orden" and described as "Toolbar1_7".
    QCOMPARE(i->text(QAccessible::Description), QStringLiteral("Toolbar1_%1").arg(boton));
    // Its picture is its own: no other button's, and printing shows no diskette.
    const auto imagen = [&](int n) { return principal.botones[n]->icon().pixmap(16).toImage(); };
    // A null image means a button with no icon. It has to be excluded first, as it would also
    // differ from the other pictures and pass the checks below.
    QVERIFY(!imagen(boton).isNull());
    QVERIFY(imagen(boton) != principal.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16).toImage());
    // The same indices as in the data rows: a button added there must be added here too, or its
    // picture is not compared with the others. The button itself is skipped.
    for (int otro : {1, 2, 3, 4, 5, 7, 10})
        QVERIFY2(otro == boton || imagen(otro) != imagen(boton), qPrintable(QString::number(otro)));
}

void TestLegibilidadVentanas::combosPorSuRotuloYSuEleccion_data()
{
    // Either "declaracion" or one of the names abreEditor knows; the test chooses by it how to
    // open the window.
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("valor");
    QTest::newRow("contribuyente") << "declaracion" << "CmbRuc" << "RUC" << "10012345678  PEREZ ROJAS ANA";
    QTest::newRow("profesión") << "declaracion" << "cboProfesion" << "Profesión u Oficio" << "04     CONTADOR PÚBLICO";
    QTest::newRow("tipo de documento del pagador")
        << "cabecera" << "CboTipo" << "Tipo de Documento" << "01  -  DOC. NACIONAL DE IDENTIDAD";
    QTest::newRow("tipo de comprobante")
        << "comprobante" << "CmbRetencion" << "Tipo de CDP" << "02     RECIBO POR HONORARIOS";
    QTest::newRow("formulario del pago") << "pago" << "CboFormulario" << "Número de formulario" << "1662";
    QTest::newRow("formulario del pago a cuenta") << "pago a cuenta" << "CboFormulario" << "Número de Formulario" << "1662";
    QTest::newRow("país") << "extranjero" << "cboPais" << "País" << "9063             ARGENTINA";
    QTest::newRow("tipo de documento del fideicomitente")
        << "fideicomiso" << "CboFideicomitente" << "Tipo de documento del Fideicomitente"
        << "01  -  DOC. NACIONAL DE IDENTIDAD";
}

// Every combo box of the window is heard by its label and by the item chosen, as shown: a
// screen reader takes the label from the controls that label the combo box (the name it
// was given first) and the item chosen from its name, which is also its value.
void TestLegibilidadVentanas::combosPorSuRotuloYSuEleccion()
{
    QFETCH(QString, ventana);
    QFETCH(QString, combo);
    QFETCH(QString, nombre);
    QFETCH(QString, valor);
    QStringList malos;
    int elegidos = 0;
    const auto revisa = [&](QWidget *w) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(hijo(w, combo));
        QVERIFY2(i, qPrintable(combo));
        // Contains, not equals: the label may be longer than the expected words or made up of
        // several controls. On failure the message lists the labels joined by "|".
        QVERIFY2(rotulosDe(i).join(QLatin1Char(' ')).contains(nombre), qPrintable(rotulosDe(i).join(QLatin1Char('|'))));
        QCOMPARE(i->text(QAccessible::Name), valor);
        QCOMPARE(i->text(QAccessible::Value), valor);
        // Beyond the combo box of the data row, the other ones in the window are examined by rule,
        // with no expected text.
        for (QComboBox *c : w->findChildren<QComboBox *>()) {
            QAccessibleInterface *ic = QAccessible::queryAccessibleInterface(c);
            const QStringList oido = rotulosDe(ic);
            const QString eleccion = ic->text(QAccessible::Name);
            // Four faults: no first label; the chosen item repeated among the labels; a value
            // different from the name; or a name that the current text does not begin with. The
            // last is a test of the beginning because an item may end in marks that are not shown.
            // With nothing chosen, the name is empty and passes.
            if (oido.value(0).isEmpty() || (!eleccion.isEmpty() && oido.contains(eleccion))
                || ic->text(QAccessible::Value) != eleccion || !c->currentText().trimmed().startsWith(eleccion))
                malos << QStringLiteral("%1 (%2 / %3)").arg(c->objectName(), oido.join(QLatin1Char('|')), eleccion);
            // Adds 1 when something is chosen, so the test can insist at the end on having met at
            // least one real choice.
            elegidos += !eleccion.isEmpty();
        }
    };
    if (ventana == u"declaracion") {
        const int operacion = formulario::estado().giOperacion;
        // Puts the operation back on any way out of this block. It is declared before the window
        // and so runs after the window is gone.
        struct Vuelve {
            int operacion;
            ~Vuelve() { formulario::estado().giOperacion = operacion; }
        } vuelve{operacion};
        prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA')"));
        Frm0941 v;
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // The taxpayer is chosen first; the expected value of CmbRuc in the data rows is this
        // first item.
        prueba::eligePrimero(hijo<QComboBox>(&v, QStringLiteral("CmbRuc")));
        // The profession of code 04, chosen with the keyboard.
        auto *profesion = hijo<QComboBox>(&v, QStringLiteral("cboProfesion"));
        // Looks for the row by its code, so the test does not depend on how many professions come
        // before it. If there is none, fila ends equal to count() and the check below stops the
        // test.
        int fila = 0;
        while (fila < profesion->count() && !profesion->itemText(fila).startsWith(QLatin1String("04")))
            ++fila;
        QVERIFY(fila < profesion->count());
        // Starts from the first item so that the number of Down keys equals the index sought: for
        // a profession at index 3, three presses.
        prueba::eligePrimero(profesion);
        QTest::keyClick(profesion, Qt::Key_F4);
        // The list may take a moment to open; keys sent earlier would not reach it. The wait after
        // Return has the same reason, as the choice must be settled before it is read.
        QTRY_VERIFY(profesion->view()->isVisible());
        for (int k = 0; k < fila; ++k)
            QTest::keyClick(profesion->view(), Qt::Key_Down);
        QTest::keyClick(profesion->view(), Qt::Key_Return);
        QTRY_VERIFY(!profesion->view()->isVisible());
        revisa(&v);
    } else {
        // Set before the editor is opened, for the editors that take their mode from the program
        // state.
        formulario::estado().gsModoDetalle = QStringLiteral("MODIFICA");
        abreEditor(ventana, revisa);
    }
    QVERIFY(elegidos > 0);
    QVERIFY2(malos.isEmpty(), qPrintable(malos.join(QStringLiteral(", "))));
}

void TestLegibilidadVentanas::cuentaYTotalVaciosSeOyenVacios_data()
{
    QTest::addColumn<QString>("asistente");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("fila");   // deleted with Eliminar once the list is shown
    // With an empty fila nothing is stored, so the list is empty from the start and the test skips
    // the deletion.
    QTest::newRow("pagos directos 128 sin filas") << "frmPagos" << "128" << "";
    QTest::newRow("pagos directos 133 tras borrar su fila")
        << "frmPagos" << "133"
        << "INSERT INTO TMP_F0863PAGOS (CASILLA, per_tri, num_for, num_ord, fec_pago, mto_trib, mto_int, mto_tot_pag, "
           "ind_importa) VALUES ('133','200812','1662','5','31/12/2008','100.00','1.00','101.00','0')";
    QTest::newRow("otras rentas 106 tras borrar su fila")
        << "frmRet" << "106"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('106',6,'20100066603','01/01/1899','AGENTE','','','','10','0')";
}

// A count or a total with nothing to show is heard as empty, not as the title of its frame.
void TestLegibilidadVentanas::cuentaYTotalVaciosSeOyenVacios()
{
    auto lista = muestraListaConSuFila();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    // Two ways to the same state: a list that opens empty, and one emptied by the user. The second
    // catches a count or a total left over from the deleted row.
    if (!lista->filas().isEmpty()) {
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        Mensajes::responder({plataforma::Respuesta::Si});
        QTest::mouseClick(lista->CmdITF(2), Qt::LeftButton);
        QVERIFY(lista->filas().isEmpty());
    }
    for (QLabel *l : {lista->LblCtd_ITF(), lista->lblTotal_ITF()}) {
        QCOMPARE(l->text(), QString());
        // QString() equals an empty string in this comparison. A name taken from the surrounding
        // frame would not be empty and would fail.
        QCOMPARE(QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name), QString());
    }
}

void TestLegibilidadVentanas::grillasConSoloSusColumnasALaVista_data()
{
    QTest::addColumn<QString>("asistente");
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("fila");
    QTest::newRow("pagadores 107")
        << "frmRet" << "107"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('107',1,'12345678','01/01/1899','','PEREZ','ROJAS','ANA','1234.50','0')";
    QTest::newRow("ITF 522")
        << "frmRet" << "522"
        << "INSERT INTO TMP_F0572RETCAB VALUES ('522',6,'20100066603','01/01/1899','BANCO','','','','10','0')";
}

// A screen reader walks a grid by the columns on show, each by the caption its heading
// shows; the columns the window hides (their captions are field names) are not there.
void TestLegibilidadVentanas::grillasConSoloSusColumnasALaVista()
{
    auto lista = muestraListaConSuFila();
    QVERIFY(QTest::qWaitForWindowExposed(lista.get()));
    plataforma::GrillaTextos *grid = lista->Grid_ITF();
    QCOMPARE(grid->rowCount(), 1);
    // What the grid itself shows, split into visible and hidden columns, is the model against
    // which the accessible table is compared below.
    QStringList titulos, celdas, ocultos;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) {
            ocultos << grid->titulo(c);
            continue;
        }
        titulos << grid->titulo(c);
        celdas << grid->texto(0, c).trimmed();
    }
    // Makes sure that there is a hidden column to leave out; without one, the comparisons below
    // would hold even if hidden columns were read.
    QVERIFY(ocultos.contains(QStringLiteral("des_razon")));
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface *tabla = i->tableInterface();
    QVERIFY(tabla);
    // The accessible table numbers its columns by what is on show, so its index c is not the index
    // of the grid once a hidden column comes before it.
    QCOMPARE(tabla->columnCount(), titulos.size());
    QCOMPARE(tabla->rowCount(), 1);
    QStringList descritos, leidas, hijos;
    for (int c = 0; c < tabla->columnCount(); ++c) {
        descritos << tabla->columnDescription(c);
        leidas << tabla->cellAt(0, c)->text(QAccessible::Name);
    }
    for (int h = 0; h < i->childCount(); ++h)
        hijos << i->child(h)->text(QAccessible::Name);
    QCOMPARE(descritos, titulos);
    QCOMPARE(leidas, celdas);
    // The children come as the headings first and then the cells of the row, with nothing for the
    // hidden columns.
    QCOMPARE(hijos, titulos + celdas);
    // Position and child must agree in both directions. With four columns on show, children 0 to 3
    // are the headings and 4 to 7 the cells, so the cell in row 0, column 1 is child 5.
    QCOMPARE(i->indexOfChild(tabla->cellAt(0, 1)), titulos.size() + 1);
}

void TestLegibilidadVentanas::itemsDeListaComoSeMuestran_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("visibles");   // > 0: the first characters shown; < 0: the last ones hidden
    // The last six characters of a taxpayer's item are not shown; of a document type the first 67
    // are; a profession, with 0, is shown whole.
    QTest::newRow("contribuyente") << "CmbRuc" << -6;
    QTest::newRow("tipo de documento") << "cmbtipdoc_301" << 67;
    QTest::newRow("profesión") << "cboProfesion" << 0;
}

// The items of a combo box's list are heard as the list shows them: without the marks the
// program keeps at their end (the lengths of a taxpayer's names, the rules of a document type).
void TestLegibilidadVentanas::itemsDeListaComoSeMuestran()
{
    QFETCH(QString, combo);
    QFETCH(int, visibles);
    const int operacion = formulario::estado().giOperacion;
    // Returns the operation to its earlier value after the window, declared later, has been
    // destroyed.
    struct Vuelve {
        int operacion;
        ~Vuelve() { formulario::estado().giOperacion = operacion; }
    } vuelve{operacion};
    // Two taxpayers, so that the list has more than one item to compare; the second has no second
    // surname, which exercises a name with a part missing.
    prueba::nuevaDeclaracionDeAna(QStringLiteral("(6, '10012345678', 'ANA', 2, 'PEREZ', 'ROJAS', 'ANA'), "
                                                 "(6, '10087654321', 'ANA', 2, 'QUISPE', NULL, 'JOSE')"));
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto *c = hijo<QComboBox>(&v, combo);
    QVERIFY(c->count() > 1);
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(c)->child(0);
    QVERIFY(lista && lista->role() == QAccessible::List);
    // As many accessible items as the combo box has, so the two can be compared index by index.
    QCOMPARE(lista->childCount(), c->count());
    for (int k = 0; k < c->count(); ++k) {
        const QString item = c->itemText(k);
        // With -6, an item of 30 characters keeps its first 24; with 0 nothing is cut. qMin covers
        // an item shorter than the hidden part, since chopped must not be asked to remove more
        // than there is. Both sides end without padding.
        const QString visto = (visibles > 0 ? item.left(visibles) : item.chopped(qMin(-visibles, int(item.size())))).trimmed();
        QCOMPARE(lista->child(k)->text(QAccessible::Name), visto);
        QCOMPARE(lista->child(k)->role(), QAccessible::ListItem);
    }
}

// The window's fifth tab is hidden: a screen reader finds it neither showing nor to be chosen,
// and pressing it through the interface opens nothing; the four others show and can be chosen.
void TestLegibilidadVentanas::pestanaOcultaNiSeMuestraNiSeAbre()
{
    Frm0941 v;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QTabBar *barra = hijo<QTabWidget>(&v, QStringLiteral("tab0388"))->tabBar();
    // The bar still counts the hidden tab, so the four visible ones are 0 to 3 and the hidden one
    // is 4.
    QCOMPARE(barra->count(), 5);
    QAccessibleInterface *pestanas = QAccessible::queryAccessibleInterface(barra);
    QCOMPARE(pestanas->role(), QAccessible::PageTabList);
    QCOMPARE(pestanas->text(QAccessible::Name), QStringLiteral("Identificación"));
    for (int k = 0; k < 4; ++k) {
        QAccessibleInterface *p = pestanas->child(k);
        QCOMPARE(p->role(), QAccessible::PageTab);
        QCOMPARE(p->text(QAccessible::Name), barra->tabText(k).remove(QLatin1Char('&')));
        QVERIFY2(!p->state().invisible && p->state().selectable, qPrintable(p->text(QAccessible::Name)));
        // The window opens on its first tab, which must be the only one of these reported as
        // selected.
        QCOMPARE(p->state().selected, k == 0);
        QCOMPARE(pestanas->indexOfChild(p), k);
    }
    QAccessibleInterface *oculta = pestanas->child(4);
    QVERIFY(oculta->state().invisible);
    QVERIFY(!oculta->state().selectable);
    // An empty rectangle leaves no place on the screen where the hidden tab could be pointed at.
    QVERIFY(oculta->rect().isEmpty());
    QVERIFY(oculta->actionInterface()->actionNames().isEmpty());
    // It is pressed even though it offers no action, since a client may call doAction without
    // asking first.
    oculta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Presses are carried out later, so without this wait a tab that did open would go unnoticed
    // and the test would pass too soon.
    prueba::trasElLector();
    QCOMPARE(barra->currentIndex(), 0);
}

void TestLegibilidadVentanas::nombresUnaVezEnCadaVentana_data()
{
    // ventana: the declaration, a code lookup ("consulta" and gbytConsulta), an editor as
    // abreEditor opens it, or an assistant's list with the box it serves.
    QTest::addColumn<QString>("ventana");
    // Holds the box for a list and the lookup number for "consulta"; it is empty for the
    // declaration and the editors, and the test uses that to tell lists from editors.
    QTest::addColumn<QString>("casilla");
    QTest::newRow("declaración") << "declaracion" << "";
    QTest::newRow("consulta de profesiones") << "consulta" << "1";
    QTest::newRow("consulta de bancos") << "consulta" << "2";
    QTest::newRow("consulta de la UIT") << "consulta" << "3";
    for (const char *e : {"cabecera", "comprobante", "mensual", "pago", "pago a cuenta", "amazonia", "dividendo",
                          "extranjero", "fideicomiso"})
        QTest::addRow("editor %s", e) << QString::fromLatin1(e) << "";
    // frmRet appears twice because the same assistant serves both boxes, and its windows are
    // checked for each.
    for (const auto &[lista, casilla] : QList<QPair<const char *, const char *>>{{"frmRet", "107"}, {"frmRet", "522"},
                                                                                 {"frmPagos", "133"}, {"frmPagCta", "127"},
                                                                                 {"FrmAmazonia", "117"}, {"frmNorma", "124"},
                                                                                 {"frmFext", "122"}})
        QTest::addRow("lista %s %s", lista, casilla) << QString::fromLatin1(lista) << QString::fromLatin1(casilla);
}

// Every grid, list and tree of a window has a name a person understands and its design name
// as description, and no control is labelled twice with the same words.
void TestLegibilidadVentanas::nombresUnaVezEnCadaVentana()
{
    QFETCH(QString, ventana);
    QFETCH(QString, casilla);
    QStringList faltas;
    int revisadas = 0;
    const auto revisa = [&](QWidget *w) {
        // Assigned, not added: a second run would wipe out the faults of the first, which is one
        // reason why the count must be exactly 1 at the end.
        faltas = prueba::faltasDeNombre(w);
        ++revisadas;
    };
    const auto muestra = [&](QWidget *w) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        revisa(w);
    };
    if (ventana == u"declaracion") {
        comun::estado().goBaseDatos->ejecutarGuion(prueba::kDeclaracionGuardada);
        // The program state is prepared before the window is built, so that it opens on the stored
        // declaration and its pages are filled when the names are gathered.
        formulario::estado().giOperacion = 2;
        formulario::estado().gsRuc = QStringLiteral("10012345678");
        Frm0941 v;
        muestra(&v);
    } else if (ventana == u"consulta") {
        // Tells frmBancos which lookup to be, so it must be set before the window is created. This
        // branch comes before the one for lists because its rows have a casilla too.
        formulario::estado().gbytConsulta = casilla.toInt();
        frmBancos v;
        muestra(&v);
        // One window serves the three lookups, so the name of its grid has to follow the title and
        // cannot be a fixed text.
        QCOMPARE(QAccessible::queryAccessibleInterface(v.grdBancos)->text(QAccessible::Name), v.windowTitle());
    } else if (!casilla.isEmpty()) {
        auto lista = CreaAsistente(ventana, casilla, modelo_, nullptr);
        QVERIFY(lista);
        muestra(lista.get());
    } else {
        formulario::estado().gsModoDetalle = QStringLiteral("MODIFICA");
        abreEditor(ventana, revisa);
    }
    // Zero means that the window did not appear or its editor did not open; the empty list of
    // faults would then look like a success.
    QCOMPARE(revisadas, 1);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QStringLiteral(", "))));
}

// Supplies main with a QApplication, which widgets need, and runs the class. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestLegibilidadVentanas)
#include "test_legibilidad_ventanas.moc"
