// The keys of the row editors as a user types them: Enter in a date box checks the date and
// keeps the focus on a wrong one; the receipt's series and amount take only their keys; the
// name boxes filter their keys; a full box moves on by itself; the co-owner entry tells a
// duplicate first and leaves the focus alone; the trust editor's duplicate goes to the trust
// type; a code list steps with the arrows and moves on only when a choice is confirmed; the
// payments on account open with their applied balances; characters the files cannot hold
// are refused at the keyboard; the date and period boxes take only the digits 0-9.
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
#include "formulario/ventanas/preparacion.h"
#include "plataforma/mensajes.h"
#include "tests/apoyo/asistentes_prueba.h"
#include "tests/apoyo/base_prueba.h"
#include "tests/apoyo/prueba_ventanas.h"
#include "tests/apoyo/ventanas_prueba.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ventanas::asistentes;
using formulario::asistentes::Modo;
using plataforma::Mensajes;

using prueba::alAbrirse;
using prueba::conComprobanteNuevo;
using prueba::hijo;
using prueba::textosMostrados;

namespace {

// Types a text key by key, characters outside ASCII included (as a keyboard layout sends them).
void teclea(QWidget *w, const QString &texto)
{
    for (int i = 0; i < texto.size(); ++i) {
        QString c(texto.at(i));
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size())
            c += texto.at(++i);
        if (c.size() == 1 && c.at(0).unicode() < 128) {
            QTest::keyClicks(w, c);
            continue;
        }
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(w, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(w, &suelta);
    }
}

void enfoca(QWidget *w)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus(Qt::TabFocusReason);
}

} // namespace

class TestTeclasEditores : public prueba::PruebaVentanas {
    Q_OBJECT
private slots:
    void enterEnLaFecha_data();
    void enterEnLaFecha();
    void serieEnMayusculas();
    void importeSoloSusTeclas();
    void nombresFiltranTeclas_data();
    void nombresFiltranTeclas();
    void cajaLlenaAvanza();
    void condominoDuplicadoPrimero();
    void fideicomisoDuplicadoVaAlTipo();
    void listaDeCodigosConFlechas();
    void caracteresFueraDeLosArchivos();
    void numerosAjenosEnLasMascaras_data();
    void numerosAjenosEnLasMascaras();

private:
    void preparaCaso() override;
    formulario::ModeloDeclaracion modelo_;
};

void TestTeclasEditores::preparaCaso()
{
    prueba::declaracionDeAsistentes(QStringLiteral("10123456781"));
    formulario::estado().gsModoDetalle = QStringLiteral("NUEVO");
}

void TestTeclasEditores::enterEnLaFecha_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");   // "" the date passes and the focus moves on
    QTest::newRow("emisión imposible") << "comprobante" << "31022008"
                                       << "Casilla 107 - Detalle del Comprobante: La fecha de emisión no es válida ";
    QTest::newRow("emisión futura") << "comprobante" << "01042009"
                                    << "Casilla 107 - Detalle del Comprobante: La fecha de emisión no es válida ";
    QTest::newRow("emisión buena") << "comprobante" << "01102008" << "";
    QTest::newRow("donación de otro año") << "donacion" << "02012009" << "Error: La Fecha de donación no es válida";
    QTest::newRow("donación buena") << "donacion" << "15062008" << "";
    QTest::newRow("dividendo imposible") << "dividendo" << "30022008" << "Error: La Fecha de Pago del Dividendo no es válida";
    QTest::newRow("dividendo bueno") << "dividendo" << "29022008" << "";
}

void TestTeclasEditores::enterEnLaFecha()
{
    QFETCH(QString, editor);
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);
    bool revisada = false;
    const auto prueba = [&](QWidget *d, const QString &nombre) {
        auto *caja = hijo<QLineEdit>(d, nombre);
        QVERIFY(caja);
        enfoca(caja);
        teclea(caja, fecha);
        QTest::keyClick(caja, Qt::Key_Return);
        QCOMPARE(textosMostrados(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(QApplication::focusWidget() == caja, !mensaje.isEmpty());
        revisada = true;
    };
    if (editor == u"comprobante") {
        conComprobanteNuevo(modelo_, [&](QDialog *d) { prueba(d, QStringLiteral("mskFecEmiOri")); });
    } else if (editor == u"donacion") {
        auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("519"), modelo_, nullptr);
        std::unique_ptr<QDialog> d(CreaFrmOtrasdet(lista.get(), nullptr, Modo::Nuevo, {}));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        prueba(d.get(), QStringLiteral("MskFec_donacion"));
    } else {
        alAbrirse([&](QDialog *d) { prueba(d, QStringLiteral("MskFec_Retencion")); });
        QVERIFY(AbreEditorDeLista(QStringLiteral("FrmRetenciones"), nullptr, [] {}));
    }
    QVERIFY(revisada);
}

void TestTeclasEditores::serieEnMayusculas()
{
    conComprobanteNuevo(modelo_, [](QDialog *d) {
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CmbRetencion"))->ubica(QStringLiteral("2"), true));
        auto *serie = hijo<QLineEdit>(d, QStringLiteral("TxtSerOri"));
        enfoca(serie);
        teclea(serie, QStringLiteral("e1.2,e3"));
        QCOMPARE(serie->text(), QStringLiteral("E123"));
    });
}

void TestTeclasEditores::importeSoloSusTeclas()
{
    conComprobanteNuevo(modelo_, [](QDialog *d) {
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CmbRetencion"))->ubica(QStringLiteral("2"), true));
        auto *importe = hijo<QLineEdit>(d, QStringLiteral("txtImporte"));
        enfoca(importe);
        teclea(importe, QStringLiteral("12,34a"));
        QCOMPARE(importe->text(), QStringLiteral("1234"));
        teclea(importe, QStringLiteral("56789012"));
        QCOMPARE(importe->text(), QStringLiteral("123456789012"));
        // The integer digits are full: the arrows and Shift move, they type nothing.
        for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift})
            QTest::keyClick(importe, k);
        QCOMPARE(importe->text(), QStringLiteral("123456789012"));
        // The next typed key gives the point, then the decimals follow.
        teclea(importe, QStringLiteral("x55"));
        QCOMPARE(importe->text(), QStringLiteral("123456789012.55"));
        QTest::keyClick(importe, Qt::Key_Backspace);
        QCOMPARE(importe->text(), QStringLiteral("123456789012.5"));
    });
}

void TestTeclasEditores::nombresFiltranTeclas_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caja");
    QTest::newRow("amazonía") << "amazonia" << "txtNombre_3";
    QTest::newRow("dividendo") << "FrmRetenciones" << "TxtEntidad";
    QTest::newRow("empresa extranjera") << "FrmExtranjero" << "TxtEmpresa";
    QTest::newRow("fideicomiso, otro patrimonio") << "FrmFide863" << "txtDesOtros_0";
    QTest::newRow("razón del donante") << "donacion" << "TxtRazon";
}

void TestTeclasEditores::nombresFiltranTeclas()
{
    QFETCH(QString, editor);
    QFETCH(QString, caja);
    QString texto;
    const auto escribe = [&](QWidget *d) {
        if (editor == u"FrmFide863")
            QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CboPatrimonio"))->ubica(QStringLiteral("7")));
        auto *e = hijo<QLineEdit>(d, caja);
        QVERIFY(e && e->isEnabled());
        enfoca(e);
        teclea(e, QStringLiteral("empresa |x~ñ_{s.a.}"));
        texto = e->text();
    };
    if (editor == u"amazonia" || editor == u"donacion") {
        auto lista = CreaAsistente(editor == u"amazonia" ? QStringLiteral("FrmAmazonia") : QStringLiteral("frmRet"),
                                   editor == u"amazonia" ? QStringLiteral("117") : QStringLiteral("519"), modelo_, nullptr);
        std::unique_ptr<QDialog> d(editor == u"amazonia" ? CreaFrmDetAmazonia(lista.get(), Modo::Nuevo, {})
                                                         : CreaFrmOtrasdet(lista.get(), nullptr, Modo::Nuevo, {}));
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        escribe(d.get());
    } else {
        alAbrirse([&](QDialog *d) { escribe(d); });
        QVERIFY(AbreEditorDeLista(editor, nullptr, [] {}));
    }
    QCOMPARE(texto, QStringLiteral("EMPRESA XÑS.A."));
}

void TestTeclasEditores::cajaLlenaAvanza()
{
    // The co-owner's number: a DNI holds 8 digits; the ninth key moves on and is not typed.
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        auto *tipo = hijo<ComboCodigo>(d, QStringLiteral("CboTipo"));
        QVERIFY(tipo->ubica(QStringLiteral("1"), true));
        auto *numero = hijo<QLineEdit>(d, QStringLiteral("TxtNumRUC"));
        enfoca(numero);
        teclea(numero, QStringLiteral("12345678"));
        QCOMPARE(QApplication::focusWidget(), numero);
        teclea(numero, QStringLiteral("9"));
        QCOMPARE(numero->text(), QStringLiteral("12345678"));
        QVERIFY(QApplication::focusWidget() != numero);
        visto = true;
    });
    QVERIFY(AbreEditorDeLista(QStringLiteral("frmCondominio"), nullptr, [] {}));
    QVERIFY(visto);

    // The name of a donor: 40 characters, then the next key moves on.
    auto lista = CreaAsistente(QStringLiteral("frmRet"), QStringLiteral("519"), modelo_, nullptr);
    std::unique_ptr<QDialog> d(CreaFrmOtrasdet(lista.get(), nullptr, Modo::Nuevo, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto *razon = hijo<QLineEdit>(d.get(), QStringLiteral("TxtRazon"));
    enfoca(razon);
    teclea(razon, QString(40, QLatin1Char('a')));
    QCOMPARE(QApplication::focusWidget(), razon);
    QTest::keyClick(razon, Qt::Key_Backspace);
    teclea(razon, QStringLiteral("bc"));
    QCOMPARE(razon->text(), QString(39, QLatin1Char('A')) + QLatin1Char('B'));
    QVERIFY(QApplication::focusWidget() != razon);
}

void TestTeclasEditores::condominoDuplicadoPrimero()
{
    // The declarant's own RUC already listed: only the duplicate is told, and the focus stays.
    comun::estado().goBaseDatos->ejecutar(QStringLiteral("INSERT INTO TMP_F0863CONDOMI VALUES (6, '10123456781')"));
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CboTipo"))->ubica(QStringLiteral("6"), true));
        auto *numero = hijo<QLineEdit>(d, QStringLiteral("TxtNumRUC"));
        enfoca(numero);
        teclea(numero, QStringLiteral("1012345678"));
        QTest::keyClick(numero, Qt::Key_1);
        QCOMPARE(numero->text(), QStringLiteral("10123456781"));
        // Aceptar pressed from outside (a screen reader's press), the cursor in the number: the
        // focus goes to Aceptar, as a click takes it there, and the duplicate leaves it there.
        enfoca(numero);
        QAccessible::queryAccessibleInterface(hijo(d, QStringLiteral("cmddetalle_0")))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(textosMostrados().size(), 1);
        QCOMPARE(textosMostrados(), QStringList{QStringLiteral(
                                        "Condóminos y/o Sociedad Conyugal: Ya se ingresó el condómino y/o Sociedad Conyugal")});
        QCOMPARE(QApplication::focusWidget(), hijo(d, QStringLiteral("cmddetalle_0")));
        visto = true;
    });
    QVERIFY(AbreEditorDeLista(QStringLiteral("frmCondominio"), nullptr, [] {}));
    QVERIFY(visto);
    QCOMPARE(prueba::filasTexto(*comun::estado().goBaseDatos, QStringLiteral("SELECT count(*) FROM TMP_F0863CONDOMI")),
             QStringList{"1"});
}

void TestTeclasEditores::fideicomisoDuplicadoVaAlTipo()
{
    comun::estado().goBaseDatos->ejecutar(
        QStringLiteral("INSERT INTO TMP_F0863FIDEI VALUES (6,'20500000008',1,'12345678',7,3,'A','','10.00')"));
    bool visto = false;
    alAbrirse([&](QDialog *d) {
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("cboFiduciario"))->ubica(QStringLiteral("6"), true));
        prueba::escribe(hijo(d, QStringLiteral("TxtNumDoc")), QStringLiteral("20500000008"));
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CboFideicomitente"))->ubica(QStringLiteral("1"), true));
        prueba::escribe(hijo(d, QStringLiteral("TxtNumDoc1")), QStringLiteral("12345678"));
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("CboPatrimonio"))->ubica(QStringLiteral("7")));
        prueba::escribe(hijo(d, QStringLiteral("txtDesOtros_0")), QStringLiteral("b"));
        QVERIFY(hijo<ComboCodigo>(d, QStringLiteral("cboFideicomiso"))->ubica(QStringLiteral("3")));
        prueba::escribe(hijo(d, QStringLiteral("TxtMtoSaldo")), QStringLiteral("20"));
        QTest::mouseClick(hijo<QPushButton>(d, QStringLiteral("CmdFideicomiso_0")), Qt::LeftButton);
        QCOMPARE(textosMostrados().size(), 1);
        QVERIFY2(textosMostrados().first().endsWith(QStringLiteral("Datos ya fueron ingresados. ")),
                 qPrintable(textosMostrados().first()));
        QCOMPARE(QApplication::focusWidget(), hijo(d, QStringLiteral("cboFideicomiso")));
        visto = true;
    });
    QVERIFY(AbreEditorDeLista(QStringLiteral("FrmFide863"), nullptr, [] {}));
    QVERIFY(visto);
}

void TestTeclasEditores::listaDeCodigosConFlechas()
{
    auto lista = CreaAsistente(QStringLiteral("frmFext"), QStringLiteral("122"), modelo_, nullptr);
    std::unique_ptr<QDialog> d(CreaFrmFextdet(lista.get(), Modo::Nuevo, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto *pais = hijo<ComboCodigo>(d.get(), QStringLiteral("cboPais"));
    enfoca(pais);
    // Each arrow steps through the list; the focus stays until the choice is confirmed.
    QTest::keyClick(pais, Qt::Key_Down);
    QTest::keyClick(pais, Qt::Key_Down);
    QTest::keyClick(pais, Qt::Key_Down);
    QCOMPARE(pais->currentIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), pais);
    QCOMPARE(hijo<QLabel>(d.get(), QStringLiteral("lblPais"))->text(), pais->nombre());
    QTest::keyClick(pais, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), hijo(d.get(), QStringLiteral("TxtMtoSaldo")));
    // The list opened and closed on a choice confirms it too.
    enfoca(pais);
    pais->showPopup();
    pais->setCurrentIndex(4);
    pais->hidePopup();
    QCOMPARE(QApplication::focusWidget(), hijo(d.get(), QStringLiteral("TxtMtoSaldo")));
    QCOMPARE(pais->currentIndex(), 4);
}

void TestTeclasEditores::caracteresFueraDeLosArchivos()
{
    auto lista = CreaAsistente(QStringLiteral("FrmAmazonia"), QStringLiteral("117"), modelo_, nullptr);
    std::unique_ptr<QDialog> d(CreaFrmDetAmazonia(lista.get(), Modo::Nuevo, {}));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto *nombre = hijo<QLineEdit>(d.get(), QStringLiteral("txtNombre_3"));
    enfoca(nombre);
    teclea(nombre, QStringLiteral("a😀中é€"));
    QCOMPARE(nombre->text(), QStringLiteral("AÉ"));
    // Text composed by an input method: what the files cannot hold is dropped.
    QInputMethodEvent compuesto;
    compuesto.setCommitString(QStringLiteral("中文Ñ"));
    QApplication::sendEvent(nombre, &compuesto);
    QCOMPARE(nombre->text(), QStringLiteral("AÉÑ"));
}

// The date and period boxes take the digits 0-9 only: a character counted as a number that is
// none of them ("½", "²", "³", another script's digit), typed or composed, is refused as the
// amount boxes refuse it.
void TestTeclasEditores::numerosAjenosEnLasMascaras_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");
    QTest::newRow("fecha") << "mskFecEmiOri" << QStringLiteral("1\u00BD0\u00B20\u00B3\u0663\uFF1132008") << "10/03/2008";
    QTest::newRow("periodo") << "MkePeriodo" << QStringLiteral("\u00BD\u00B90\u00B33") << "03/2008";
}

void TestTeclasEditores::numerosAjenosEnLasMascaras()
{
    QFETCH(QString, caja);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);
    bool visto = false;
    conComprobanteNuevo(modelo_, [&](QDialog *d) {
        auto *mascara = hijo<QLineEdit>(d, caja);
        QVERIFY(mascara);
        enfoca(mascara);
        QInputMethodEvent compuesto;
        compuesto.setCommitString(QStringLiteral("\u00BD"));
        QApplication::sendEvent(mascara, &compuesto);
        teclea(mascara, tecleado);
        QCOMPARE(mascara->displayText(), queda);
        visto = true;
    });
    QVERIFY(visto);
}

QTEST_MAIN(TestTeclasEditores)
#include "test_teclas_editores.moc"
