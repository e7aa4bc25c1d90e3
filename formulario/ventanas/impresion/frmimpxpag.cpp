/*
 * Builds the small dialog that asks for a first and a last page, and hands the accepted range to
 * the preview. The constructor creates and lays out the controls; from then on the three text
 * boxes are the only store for the numbers, and each press of Preliminar reads them afresh. The
 * range check itself is done by the print logic, which answers with either a message or two page
 * numbers. Only the file name has to be kept as a member, because the window stays open and can
 * launch several previews of the same report.
 */
#include "formulario/ventanas/impresion/frmimpxpag.h"

#include "formulario/logica/impresion/seleccion_impresion.h"
#include "formulario/ventanas/ayuda.h"
#include "formulario/ventanas/impresion/muestra_reporte.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/mensajes.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace ventanas;

frmImpxPag::frmImpxPag(const QString &archivo, int paginas, QWidget *parent) : QDialog(parent), archivo_(archivo)
{
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button,
    // which goes together with Escape being swallowed in keyPressEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setObjectName(QStringLiteral("frmImpxPag"));
    setWindowTitle(QStringLiteral("Impresión de %1 páginas").arg(paginas));
    // The help topic of the print window.
    setProperty("ayuda", TemaDeVentana(parent ? parent->window() : nullptr));

    auto *Text1 = new QLabel(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleDescription(QStringLiteral("Text1"));
    txtTotPaginas = new QLineEdit(QString::number(paginas), this);
    txtTotPaginas->setObjectName(QStringLiteral("txtTotPaginas"));
    txtTotPaginas->setAccessibleName(QStringLiteral("Páginas del reporte"));
    txtTotPaginas->setAccessibleDescription(QStringLiteral("txtTotPaginas"));
    // Read-only but not just decoration: preliminar() passes this text to validaRango as the page
    // total, so it must stay a bare number.
    txtTotPaginas->setReadOnly(true);
    txtTotPaginas->setFrame(false);
    txtTotPaginas->setAlignment(Qt::AlignCenter);
    txtTotPaginas->setMaximumWidth(60);
    QFont negrita = font();
    negrita.setBold(true);
    txtTotPaginas->setFont(negrita);
    Text1->setFont(negrita);
    // An empty line under the page count, then the advice.
    Text1->setText(QStringLiteral("\n"
                                  "Si  su  consulta  contiene  más  de  10  páginas  puede\n"
                                  "ocasionar la caída del programa debido a la saturación\n"
                                  "de la memoria de la computadora.\n\n"
                                  "Se  recomienda  imprimir  en  rangos  no  mayores a 10\n"
                                  "páginas."));
    auto *primeraLinea = new QHBoxLayout;
    auto *antes = new QLabel(QStringLiteral("El   reporte   generado   contiene"), this);
    auto *despues = new QLabel(QStringLiteral("página(s)."), this);
    antes->setFont(negrita);
    despues->setFont(negrita);
    primeraLinea->addWidget(antes);
    primeraLinea->addWidget(txtTotPaginas);
    primeraLinea->addWidget(despues);
    primeraLinea->addStretch();

    auto *marco = new QGroupBox(QStringLiteral("Imprimir"), this);
    auto *campos = new QFormLayout(marco);
    // Lets through digits, dots and spaces in any order, and an empty box too, so "1.5" or "3 4"
    // can be typed. The validator only keeps letters and signs out; whether the text is a usable
    // page is decided in preliminar().
    auto *validador = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9. ]*")), this);
    auto pagina = [&](const QString &nombre, const QString &accesible) {
        // Both boxes start at 1, so pressing Preliminar at once asks for the range 1 to 1.
        auto *e = new QLineEdit(QStringLiteral("1"), marco);
        e->setObjectName(nombre);
        e->setAccessibleName(accesible);
        e->setAccessibleDescription(nombre);
        e->setValidator(validador);
        e->setMaxLength(5);
        return e;
    };
    txtPagDesde = pagina(QStringLiteral("txtPagDesde"), QStringLiteral("Desde"));
    txtPagHasta = pagina(QStringLiteral("txtPagHasta"), QStringLiteral("Hasta"));
    auto *etDesde = new QLabel(QStringLiteral("&Desde :"), marco);
    auto *etHasta = new QLabel(QStringLiteral("&Hasta :"), marco);
    etDesde->setBuddy(txtPagDesde);
    etHasta->setBuddy(txtPagHasta);
    campos->addRow(etDesde, txtPagDesde);
    campos->addRow(etHasta, txtPagHasta);

    cmdAccion_0 = new QPushButton(QStringLiteral("&Preliminar"), this);
    cmdAccion_0->setObjectName(QStringLiteral("cmdAccion_0"));
    cmdAccion_0->setAccessibleName(QStringLiteral("Preliminar"));
    cmdAccion_0->setAccessibleDescription(QStringLiteral("cmdAccion_0"));
    cmdAccion_0->setDefault(true);
    cmdAccion_1 = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdAccion_1->setObjectName(QStringLiteral("cmdAccion_1"));
    cmdAccion_1->setAccessibleName(QStringLiteral("Cancelar"));
    cmdAccion_1->setAccessibleDescription(QStringLiteral("cmdAccion_1"));
    // Without this, Cancelar would become the default button on getting the focus, in place of
    // Preliminar.
    cmdAccion_1->setAutoDefault(false);
    connect(cmdAccion_0, &QPushButton::clicked, this, manejador([this] { preliminar(); }));
    connect(cmdAccion_1, &QPushButton::clicked, this, manejador([this] { reject(); }));

    auto *botones = new QVBoxLayout;
    botones->addWidget(cmdAccion_0);
    botones->addWidget(cmdAccion_1);
    botones->addStretch();
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(marco, 1);
    abajo->addLayout(botones);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(primeraLinea);
    todo->addWidget(Text1);
    todo->addLayout(abajo);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

// Does not close the dialog on either path, so the user can correct a refused range or ask for
// another one.
bool frmImpxPag::preliminar()
{
    const impresion::RangoElegido r =
        impresion::validaRango(txtPagDesde->text(), txtPagHasta->text(), txtTotPaginas->text());
    // An empty message is the sign of an accepted range; desde and hasta are used only after this
    // test.
    if (!r.mensaje.isEmpty()) {
        plataforma::Mensajes::mostrar(r.mensaje, windowTitle(), plataforma::Icono::Critico);
        return false;
    }
    impresion::RangoPaginas rango;
    // Marks the range as in force; the preview receives it together with the two limits.
    rango.activo = true;
    rango.desde = r.desde;
    rango.hasta = r.hasta;
    MuestraReporte(archivo_, QStringLiteral("Vprevia"), rango, this);
    return true;
}

void frmImpxPag::keyPressEvent(QKeyEvent *evento)
{
    // Enter in a page box moves to the next control, as in every box of the program.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && (focusWidget() == txtPagDesde || focusWidget() == txtPagHasta)) {
        // Returning without calling the base class matters: QDialog would answer Enter by pressing
        // the default button, and the preview would open before the second page was typed.
        focusNextChild();
        return;
    }
    // QDialog's own handling of Escape would reject the dialog.
    if (evento->key() == Qt::Key_Escape)
        return;   // closes only through Cancelar
    QDialog::keyPressEvent(evento);
}
