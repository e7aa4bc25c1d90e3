// frmRetCab: a payer or withholding agent of boxes 106, 107, 108, 111, 129, 130 and 131 (its
// document and name) and the lines behind it; the payer list follows every change.
#include "common/conexion.h"
#include "formulario/ventanas/columnas_grilla.h"
#include "formulario/ventanas/ubicacion.h"
#include "common/error_ejecucion.h"
#include "common/estado_comun.h"
#include "common/listas_param.h"
#include "plataforma/basedatos.h"
#include "plataforma/formato.h"
#include "common/verificaciones.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/asistentes/contexto_asistentes.h"
#include "formulario/ventanas/asistentes/controles_asistente.h"
#include "formulario/ventanas/asistentes/detalles_asistentes.h"
#include "formulario/ventanas/asistentes/retenciones.h"
#include "formulario/ventanas/asistentes/ventana_lista.h"
#include "formulario/ventanas/combos.h"
#include "plataforma/gui/entrada/entrada.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/gui/grilla_textos.h"
#include "plataforma/mensajes.h"

#include <QHash>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ventanas::asistentes {

using namespace formulario::asistentes;
using namespace formulario::asistentes::retenciones;
using plataforma::Mensajes;

namespace {

// What differs from box to box in the window: its texts in UTF-8, the value that selects the
// document types of the combo, the help number, and whether the type is fixed to 06 with the combo
// hidden.
struct Disposicion {
    const char *ventana, *marco1, *marco2, *columna;
    int marca, ayuda;
    bool rucFijo;
};

Disposicion disposicion(const QString &casilla)
{
    static const QHash<QString, Disposicion> t{
        {"106", {"Casilla 106 - Otras Rentas de Segunda Categoría", "Identificación del pagador de la renta",
                 "Detalle de Otras rentas de segunda categoría", "Ingreso Atribuido", 95, 1067, false}},
        {"107", {"Comprobantes de Pago", "Identificación del pagador de la renta", "Detalle de comprobantes de pago ",
                 "Ingreso Atribuido", 101, 1065, false}},
        {"108", {"Casilla 108 - Otras rentas de cuarta categoría",
                 "Identificación del pagador de otras rentas de cuarta categoría",
                 "Detalle de Otras rentas de cuarta categoría", "Ingreso Atribuido", 101, 1065, false}},
        {"111", {"Casilla 111 - Total Rentas de quinta categoría", "Identificación del pagador de la renta",
                 "Detalle de  rentas de quinta categoría", "Remuneración Mensual percibida", 96, 1065, true}},
        {"129", {"Casilla 129 - Impuesto retenido sobre Rentas de Segunda categoría",
                 "Datos de Identificación del Agente de Retención",
                 "Detalle de Impuesto retenido sobre Rentas de Segunda categoría", "Monto retenido", 95, 1042, true}},
        {"130", {"Casilla 130 - Impuesto retenido sobre Rentas de Cuarta categoría",
                 "Datos de Identificación del Agente de Retención",
                 "Detalle de Impuesto retenido sobre Rentas de Cuarta categoría", "Monto retenido", 95, 1042, true}},
        {"131", {"Casilla 131 - Impuesto retenido sobre Rentas de Quinta categoría",
                 "Datos de Identificación del Agente de Retención",
                 "Detalle de Impuesto retenido sobre Rentas de Quinta categoría", "Monto retenido", 95, 1042, true}},
    };
    // A box without an entry gets the texts and values of 107.
    return t.value(casilla, t.value(QStringLiteral("107")));
}

QLineEdit *caja(QWidget *padre, int largo, const QString &nombre, const QString &diseno)
{
    auto *c = new QLineEdit(padre);
    c->setMaxLength(largo);
    Nombra(c, nombre, diseno);
    return c;
}

// A code without a positive length gets 15, because a limit of 0 would leave a number box in which
// nothing can be typed.
int LongitudDocumentoSeguro(const QString &codigo)
{
    const int n = comun::LongitudDocumento(codigo);
    return n > 0 ? n : 15;
}

// The number takes letters too only where its type says so (kind "0"); digits otherwise.
void filtraNumero(QLineEdit *numero, const QString &tipoDato)
{
    const QString patron = tipoDato.trimmed() == u"0" ? QStringLiteral("[A-Za-z0-9]*") : QStringLiteral("[0-9]*");
    // setValidator does not delete the one it replaces, and this runs at each change of type, so
    // the old ones would pile up as children of the box. Deleting a null validator, as on the
    // first call, does nothing.
    delete numero->validator();
    numero->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), numero));
}

} // namespace

// Builds the window, then connects the type combo, then loads the payer or prepares a new one. The
// order matters: filling the combo must not run tipoElegido(), while placing the loaded type may.
// The window is for viewing when the declaration was sent or the list is read-only.
FrmRetCab::FrmRetCab(VentanaLista *lista, bool nuevaCab, const Registro &fila)
    : QDialog(lista, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), lista_(lista),
      casilla_(lista->logica().casilla()), nuevaCab_(nuevaCab), consulta_(VistaEnviada() || lista->soloLectura())
{
    // The whole caption shows in the title bar.
    ventanas::AnchoParaElTitulo(this);
    setObjectName(QStringLiteral("frmRetCab"));
    setModal(true);
    const Disposicion d = disposicion(casilla_);
    rucFijo_ = d.rucFijo;
    setWindowTitle(QString::fromUtf8(d.ventana));
    setProperty("ayuda", d.ayuda);

    auto *raiz = new QVBoxLayout(this);
    // Keeps the window at the size of its contents, so it shrinks and grows as the two name groups
    // replace each other.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    auto *frame1 = new QGroupBox(QString::fromUtf8(d.marco1), this);
    Nombra(frame1, frame1->title(), QStringLiteral("Frame1"));
    raiz->addWidget(frame1);
    auto *id = new QGridLayout(frame1);
    CboTipo = new ComboTipoDocumento(frame1);
    Nombra(CboTipo, QStringLiteral("Tipo de Documento"), QStringLiteral("CboTipo"));
    LlenaComboTipoDoc(CboTipo, d.marca, false);
    CboTipo->setCurrentIndex(-1);
    CboTipo->setMinimumContentsLength(30);
    CboTipo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    AnchoListaCombo(this, CboTipo, 40);
    txtDescDoc1 = caja(frame1, 60, QStringLiteral("Nombre del tipo de documento"), QStringLiteral("txtDescDoc1"));
    txtDescDoc1->setReadOnly(true);
    txtDescDoc1->setEnabled(false);
    txtrucdes = caja(frame1, LongitudDocumentoSeguro(QStringLiteral("6")), QStringLiteral("Número de documento"),
                     QStringLiteral("txtrucdes"));
    filtraNumero(txtrucdes, QString());
    auto *rotuloTipo = FilaRotulada(id, 0, QStringLiteral("Tipo de Documento :"), QStringLiteral("Label1_14"), CboTipo);
    id->addWidget(txtDescDoc1, 0, 2);
    auto *rotuloNumero = FilaRotulada(id, 1, QStringLiteral("Número de documento"), QStringLiteral("Label1_0"), txtrucdes);

    // The name has two forms, of which one group is shown: this one holds a single name in
    // txtNombre[3], and Franombres holds the two surnames and the given names in 0 to 2.
    FraRazon = new QGroupBox(this);
    Nombra(FraRazon, QStringLiteral("Razón social"), QStringLiteral("FraRazon"));
    auto *r = new QGridLayout(FraRazon);
    txtNombre[3] = caja(FraRazon, 40, QStringLiteral("Apellidos y nombres, denominación o razón social"),
                        QStringLiteral("txtNombre_3"));
    txtNombre[3]->setMinimumWidth(400);
    FilaRotulada(r, 0, QStringLiteral("Apellidos y nombres, denominación o razón social"), QStringLiteral("Label1_1"),
                 txtNombre[3]);
    Franombres = new QGroupBox(this);
    Nombra(Franombres, QStringLiteral("Apellidos y nombres"), QStringLiteral("Franombres"));
    auto *n = new QGridLayout(Franombres);
    txtNombre[0] = caja(Franombres, 20, QStringLiteral("Apellido Paterno"), QStringLiteral("txtNombre_0"));
    txtNombre[1] = caja(Franombres, 20, QStringLiteral("Apellido Materno"), QStringLiteral("txtNombre_1"));
    txtNombre[2] = caja(Franombres, 20, QStringLiteral("Nombres"), QStringLiteral("txtNombre_2"));
    FilaRotulada(n, 0, QStringLiteral("Apellido Paterno :"), QStringLiteral("Label1_7"), txtNombre[0]);
    FilaRotulada(n, 1, QStringLiteral("Apellido Materno :"), QStringLiteral("Label1_6"), txtNombre[1]);
    FilaRotulada(n, 2, QStringLiteral("Nombres :"), QStringLiteral("Label1_5"), txtNombre[2]);
    raiz->addWidget(FraRazon);
    raiz->addWidget(Franombres);
    // setText moves the cursor to the end, so its place is kept and put back; otherwise a letter
    // typed in the middle of a name would throw the user to the end. setText does not fire
    // textEdited, so this does not call itself.
    for (QLineEdit *t : txtNombre)
        connect(t, &QLineEdit::textEdited, this, [t](const QString &s) {
            const int pos = t->cursorPosition();
            t->setText(s.toUpper());
            t->setCursorPosition(pos);
        });
    for (QLineEdit *t : {txtrucdes, txtNombre[0], txtNombre[1], txtNombre[2], txtNombre[3]})
        connect(t, &QLineEdit::returnPressed, this, [] { plataforma::EnviaTab(QStringLiteral("TAB")); });
    connect(txtrucdes, &QLineEdit::textEdited, this, [this](const QString &s) {
        modificado_ = true;
        const int pos = txtrucdes->cursorPosition();
        txtrucdes->setText(s.toUpper());
        txtrucdes->setCursorPosition(pos);
    });

    auto *frame2 = new QGroupBox(QString::fromUtf8(d.marco2), this);
    Nombra(frame2, frame2->title(), QStringLiteral("Frame2"));
    raiz->addWidget(frame2);
    auto *lineas = new QVBoxLayout(frame2);
    gridRet = new plataforma::GrillaTextos({QStringLiteral("Tipo de CDP"), QStringLiteral("Serie"),
                                            QStringLiteral("Número CDP"), QStringLiteral("Fecha de emisión"),
                                            QString::fromUtf8(d.columna), QStringLiteral("Periodo"),
                                            QStringLiteral("Movimiento bancario")},
                                           frame2);
    Nombra(gridRet, QStringLiteral("Líneas del pagador"), QStringLiteral("gridRet"));
    // The columns are fitted to their texts after every filling (refrescaLineas); the user
    // does not resize them.
    gridRet->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridRet->setMinimumSize(520, 160);
    gridRet->setColumnHidden(6, true);
    // The four receipt columns are for 107. refrescaLineas() looks at whether column 0 is hidden
    // to decide which texts to prepare, so these columns have to be hidden or shown together.
    for (int c = 0; c < 4; ++c)
        gridRet->setColumnHidden(c, casilla_ != u"107");
    lineas->addWidget(gridRet);
    connect(gridRet, &plataforma::GrillaTextos::cellDoubleClicked, this, manejador([this] {
                if (!consulta_)
                    cmdDetalle_Click(1);
            }));
    auto *comandosLinea = new QHBoxLayout;
    lblnumcom = new QLabel(frame2);
    lblnumcom->setFrameShape(QFrame::Panel);
    lblnumcom->setFrameShadow(QFrame::Sunken);
    lblnumcom->setMinimumWidth(200);
    Nombra(lblnumcom, QStringLiteral("Cantidad de registros"), QStringLiteral("lblnumcom"));
    comandosLinea->addWidget(lblnumcom);
    comandosLinea->addStretch(1);
    raiz->addLayout(comandosLinea);
    const char *textos[5] = {"&Nuevo", "&Modificar", "&Eliminar", "&Aceptar", "&Salir"};
    const char *accesibles[5] = {"Nuevo", "Modificar", "Eliminar", "Aceptar", "Salir"};
    auto *botones = new QHBoxLayout;
    // The button's index is the case number in cmdDetalle_Click(): 0 to 2 act on lines and stand
    // next to the count, 3 and 4 close the window. autoDefault is off because a dialog would
    // otherwise press a button on Enter, which in these boxes moves to the next one.
    for (int i = 0; i < 5; ++i) {
        cmdDetalle[i] = new QPushButton(QString::fromLatin1(textos[i]), this);
        cmdDetalle[i]->setAutoDefault(false);
        Nombra(cmdDetalle[i], QString::fromLatin1(accesibles[i]), QStringLiteral("cmdDetalle_%1").arg(i));
        connect(cmdDetalle[i], &QPushButton::clicked, this, manejador([this, i] { cmdDetalle_Click(i); }));
        (i < 3 ? comandosLinea : botones)->addWidget(cmdDetalle[i]);
    }
    botones->insertStretch(0, 1);
    raiz->addLayout(botones);
    if (consulta_) {
        // A sent declaration is looked at, never changed.
        for (QPushButton *b : cmdDetalle)
            b->setEnabled(false);
        cmdDetalle[1]->setEnabled(true);
        cmdDetalle[4]->setEnabled(true);
        cmdDetalle[1]->setText(QStringLiteral("&Detalle"));
        cmdDetalle[1]->setAccessibleName(QStringLiteral("Detalle"));
    }

    connect(CboTipo, &QComboBox::currentIndexChanged, this, [this] { protegido([this] { tipoElegido(); }); });
    // A confirmed type goes on to the number.
    connect(CboTipo, &ComboCodigo::confirmada, this, [this] {
        if (nuevaCab_ && CboTipo->currentText().left(2) != u"00" && CboTipo->isVisible() && txtrucdes->isEnabled())
            txtrucdes->setFocus();
    });

    // The hidden combo still holds the type, and cabecera() reads it from there, so it has to be
    // set even when the user does not see it.
    if (rucFijo_) {
        CboTipo->hide();
        rotuloTipo->hide();
        txtDescDoc1->hide();
        rotuloNumero->setText(QStringLiteral("RUC"));
        txtrucdes->setAccessibleName(QStringLiteral("RUC"));
    }
    if (!nuevaCab_) {
        const int tipo = int(plataforma::Val(Texto(fila, QStringLiteral("tip_doc_ret"))).entero());
        // Pads the stored type to two digits, 6 to "06", to match the start of the combo's texts.
        // The number is set after this, because a change of type runs tipoElegido(), which empties
        // the number for 06 and writes a generated one for 80.
        UbicaEnCombo(CboTipo, comun::estado().goUtilitario.RellenaNumero(QString::number(tipo), 2), 2);
        txtrucdes->setText(Texto(fila, QStringLiteral("num_doc_ret")));
        Bloquea(CboTipo, ColorBotonSistema());
        const bool razon = tipo == 6 || tipo == 80 || (casilla_ == u"107" && tipo == 0);
        txtNombre[3]->setText(Texto(fila, QStringLiteral("des_razon")));
        txtNombre[0]->setText(Texto(fila, QStringLiteral("des_ape_pat")));
        txtNombre[1]->setText(Texto(fila, QStringLiteral("des_ape_mat")));
        txtNombre[2]->setText(Texto(fila, QStringLiteral("des_nombres")));
        // Both groups are set outright because isVisible() is false for a child until its window
        // is on screen, so what tipoElegido() derives from it during construction cannot be relied
        // on.
        FraRazon->setVisible(razon);
        Franombres->setVisible(!razon);
        txtrucdes->setEnabled(false);
        PintaFondo(txtrucdes, ColorGris());
        refrescaLineas();
    } else {
        // No lines yet: the columns as wide as their captions.
        ventanas::ColumnasAlContenido(gridRet);
        if (rucFijo_) {
            UbicaEnCombo(CboTipo, QStringLiteral("06"), 2);
            FraRazon->show();
            Franombres->hide();
        }
    }
    // Set later by typing in the number, by abreLinea() and by Eliminar. Salir reads it to decide
    // whether there is something to save.
    modificado_ = false;
}

// A copy of what the boxes hold at this moment; later typing does not reach it. The type is the
// two-character code that starts the combo's text, or empty when nothing is chosen.
Cabecera FrmRetCab::cabecera() const
{
    return Cabecera{casilla_, CboTipo->currentIndex() < 0 ? QString() : CboTipo->currentText().left(2), txtrucdes->text(),
                    txtNombre[0]->text(), txtNombre[1]->text(), txtNombre[2]->text(), txtNombre[3]->text()};
}

// The grid's rows are in the order of lineas_, so the row number is also the index there. It is -1
// when there are no lines.
int FrmRetCab::lineaActual() const { return lineas_.isEmpty() ? -1 : gridRet->currentRow(); }

// Adapts the number and name boxes to the chosen type. Length and permitted characters come first,
// then the choice of name group, then what is open or closed: 99 closes and empties the
// identification, 80 closes the number and generates it, and the general case opens again what
// those two closed.
void FrmRetCab::tipoElegido()
{
    formulario::estado().gbDatosModificados = true;
    const QString codigo = CboTipo->currentText().left(2);
    // The combo's text has the code in its first two characters and the description from position
    // 6.
    txtDescDoc1->setText(CboTipo->currentText().mid(6, 40).trimmed());
    // Passing through a number drops the leading zero: "06" asks for the length of "6".
    txtrucdes->setMaxLength(LongitudDocumentoSeguro(QString::number(plataforma::Val(codigo).entero())));
    filtraNumero(txtrucdes, CboTipo->tipoDato());
    if (codigo != u"99" && codigo != u"00") {
        FraRazon->setVisible(codigo == u"06" || codigo == u"80");
        Franombres->setVisible(!FraRazon->isVisible());
        if (codigo == u"06")
            txtrucdes->clear();
    }
    const QColor ventana = palette().color(QPalette::Base);
    if (codigo == u"99") {
        FraRazon->setEnabled(false);
        Franombres->setEnabled(false);
        txtrucdes->setEnabled(false);
        PintaFondo(txtrucdes, ColorBotonSistema());
        for (QLineEdit *t : txtNombre) {
            t->clear();
            PintaFondo(t, ColorBotonSistema());
        }
        txtrucdes->clear();
    } else if (codigo == u"00") {
        FraRazon->setEnabled(true);
        FraRazon->show();
        Franombres->hide();
    } else if (codigo == u"80") {
        FraRazon->setEnabled(true);
        FraRazon->show();
        Franombres->hide();
        txtrucdes->setEnabled(false);
        PintaFondo(txtrucdes, ColorGris());
        PintaFondo(txtNombre[3], ventana);
        txtrucdes->setText(GeneraNumeroDeDocumento(comun::BaseAbierta(), casilla_, false));
    } else {
        FraRazon->setEnabled(true);
        Franombres->setEnabled(true);
        txtrucdes->setEnabled(true);
        PintaFondo(txtrucdes, ventana);
        for (QLineEdit *t : txtNombre)
            PintaFondo(t, ventana);
    }
    // A stored payer may carry type 00, as the constructor allows for in 107, so the error is kept
    // for a new one. The focus goes back to the combo if it can take it.
    if (nuevaCab_) {
        if (codigo == u"00") {
            comun::MsgError(kTipoNoPermitido, windowTitle());
            if (CboTipo->isVisible() && CboTipo->isEnabled())
                CboTipo->setFocus();
        }
    }
}

// Reads the payer's lines again and refills the grid from them. lineas_ and the grid are replaced
// in the same call, which is what lets lineaActual() use one's row as the other's index.
void FrmRetCab::refrescaLineas()
{
    plataforma::BaseDatos &base = comun::BaseAbierta();
    const Cabecera c = cabecera();
    const int posicion = gridRet->currentRow();
    {
        // The inner block ends the transaction before the grid is filled. The receipt types are
        // loaded once, at the first reading for 107, and kept for later ones.
        plataforma::Transaccion lectura(base, plataforma::Escribe::Propias);
        if (casilla_ == u"107" && !tiposComprobante_)
            tiposComprobante_ = std::make_unique<comun::ListaCargada>(base, QStringLiteral("233"));
        lineas_ = Lineas(base, c);
    }
    // Hidden columns get no texts: nothing reads them. Each field's place in the rows is
    // found once.
    const bool conComprobante = !gridRet->isColumnHidden(0);
    const int tipo = lineas_.indice(QStringLiteral("tip_cp"));
    const int serie = lineas_.indice(QStringLiteral("num_serie_cp"));
    const int numero = lineas_.indice(QStringLiteral("num_cp"));
    const int fecha = lineas_.indice(QStringLiteral("fec_emision_cp"));
    const int monto = lineas_.indice(ColumnaMontoLineas(casilla_));
    const int periodo = lineas_.indice(QStringLiteral("periodo"));
    // The cells go in one flat list, row after row, in this order of columns: 3 lines give 18
    // texts for 107 and 6 for the other boxes. The loop must add exactly these columns in this
    // order, or the texts shift.
    const QList<int> mostradas = conComprobante ? QList<int>{0, 1, 2, 3, 4, 5} : QList<int>{4, 5};
    QList<QString> celdas;
    celdas.reserve(lineas_.size() * mostradas.size());
    QHash<QString, QString> nombres;   // each receipt type's name, found once
    for (qsizetype f = 0; f < lineas_.size(); ++f) {
        if (conComprobante) {
            QString nombre;
            if (tiposComprobante_) {
                const QString codigo = lineas_.texto(f, tipo);
                auto n = nombres.constFind(codigo);
                if (n == nombres.cend())
                    n = nombres.insert(codigo, NombreTipoComprobante(*tiposComprobante_, codigo));
                nombre = *n;
            }
            celdas << nombre << lineas_.texto(f, serie) << lineas_.texto(f, numero) << lineas_.texto(f, fecha);
        }
        celdas << MontoLinea(lineas_.texto(f, monto)) << lineas_.texto(f, periodo);
    }
    gridRet->ponFilas(mostradas, std::move(celdas));
    // The columns are fitted once the cells are in, not after every cell nor at every layout.
    ventanas::ColumnasAlContenido(gridRet);
    // The user stays on the same row if it still exists. With row 2 current out of three and one
    // deleted, 2 is no longer below the size, so row 0 is taken. Column 4 is used because 0 to 3
    // are hidden outside 107.
    if (!lineas_.isEmpty())
        gridRet->setCurrentCell(posicion >= 0 && posicion < lineas_.size() ? posicion : 0, 4);
    lblnumcom->setText(QStringLiteral("Cantidad de registros : %1").arg(lineas_.size()));
}

// Once a line is stored, the payer's type and number are part of what finds it again, so both are
// locked; changing them would part the payer from the lines.
void FrmRetCab::lineaGrabada()
{
    refrescaLineas();
    txtrucdes->setEnabled(false);
    PintaFondo(txtrucdes, ColorBotonSistema());
    Bloquea(CboTipo, ColorBotonSistema());
}

// The payer list follows: its rows, and the count and total as this window writes them.
void FrmRetCab::cola()
{
    // Runs before the two labels are written, so that the count and total set here are the ones
    // left standing.
    lista_->Get_RET();
    plataforma::BaseDatos &base = comun::BaseAbierta();
    lista_->LblCtd_ITF()->setText(CanCab(base, casilla_));
    lista_->lblTotal_ITF()->setText(SumaTotal(base, casilla_));
}

// True means the caller has to stop, and the user has been told. A stored payer passes with type
// 00.
bool FrmRetCab::tipoNoPermitido()
{
    if (!nuevaCab_ || CboTipo->currentText().left(2) != u"00")
        return false;
    comun::MsgError(kTipoNoPermitido, windowTitle());
    if (CboTipo->isVisible() && CboTipo->isEnabled())
        CboTipo->setFocus();
    return true;
}

// Turns a failed check into messages and returns true when there was one. The notices show in
// their order, and then the focus goes to the widget whose object name the check gave, so renaming
// a box means changing the name used there. A hidden or disabled widget does not get the focus.
bool FrmRetCab::rechaza(const std::optional<Rechazo> &r)
{
    if (!r)
        return false;
    for (const Aviso &a : r->avisos)
        Mensajes::mostrar(a.texto, a.titulo, a.icono);
    QWidget *foco = findChild<QWidget *>(r->foco);
    if (r->mueveFoco && foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
    return true;
}

bool FrmRetCab::cabeceraValida() { return !rechaza(ValidaCab(cabecera(), formulario::estado().gsRuc, windowTitle())); }

// Opens the editor of one line and reads the lines again when it closes, however it closed.
// modificado_ is set before the editor opens, so looking at a line without changing it also counts
// as a change. With no line to modify, nothing opens.
void FrmRetCab::abreLinea(bool nuevo)
{
    modificado_ = true;
    Registro linea;
    if (!nuevo) {
        const int i = lineaActual();
        if (i < 0)
            return;
        linea = lineas_.at(i);
    }
    // The editor also has this window as its parent; the unique_ptr deletes it on return, so that
    // editors do not pile up until the header closes. FrmOtrasdet gets no list and takes the box
    // from the header.
    std::unique_ptr<QDialog> editor(casilla_ == u"107"
                                        ? CreaFrmRetDet(this, nuevo, linea)
                                        : CreaFrmOtrasdet(nullptr, this, nuevo ? Modo::Nuevo : Modo::Modifica, linea));
    editor->exec();
    refrescaLineas();
}

void FrmRetCab::cierra() { done(QDialog::Accepted); }

// The line editors work on the database directly, so a new payer can have stored lines before the
// payer itself is written. That is why the counts come from CanDet() and not from the grid, and
// why Salir has to save or remove what is there. c is a copy made before any editor or question
// opens.
void FrmRetCab::cmdDetalle_Click(int indice)
{
    plataforma::BaseDatos &base = comun::BaseAbierta();
    // Salir is let through with type 00, or the user could not leave the window.
    if (indice != 4 && tipoNoPermitido())
        return;
    const Cabecera c = cabecera();
    switch (indice) {
    case 0:
        if (consulta_)
            return;
        if (nuevaCab_ && Repetido(base, c)) {
            comun::MsgError(kRepetido, windowTitle());
            return;
        }
        if (!cabeceraValida())
            return;
        abreLinea(true);
        cola();
        return;
    case 1: {
        // In view mode this button is labelled Detalle: it opens the current line if there is one,
        // and the payer list is not refreshed.
        if (consulta_) {
            if (lineaActual() >= 0)
                abreLinea(false);
            return;
        }
        if (nuevaCab_ && Repetido(base, c))
            return;
        if (CanDet(base, c) <= 0) {
            comun::MsgError(QStringLiteral("No existen registros para modificar"), windowTitle());
            return;
        }
        abreLinea(false);
        cola();
        return;
    }
    case 2: {
        if (consulta_)
            return;
        modificado_ = true;
        if (nuevaCab_ && Repetido(base, c))
            return;
        if (CanDet(base, c) <= 0) {
            comun::MsgError(QStringLiteral("No existen registros para eliminar"), windowTitle());
            cola();
            return;
        }
        const int i = lineaActual();
        if (i >= 0 &&
            Mensajes::mostrar(QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada"),
                              QStringLiteral("Eliminar Registro"), plataforma::Icono::Pregunta, plataforma::Botones::SiNo)
                == plataforma::Respuesta::Si) {
            // An error is shown and does not leave the method, so the lines and the payer list are
            // read again and show what is really stored.
            try {
                EliminaLinea(base, c, lineas_.at(i));
            } catch (const std::exception &e) {
                Mensajes::mostrar(QStringLiteral("Error : %1 Descripción : %2 ")
                                      .arg(comun::NumeroDeError(e))
                                      .arg(comun::TextoDeError(e)),
                                  QStringLiteral("Error"), plataforma::Icono::Informacion);
            }
            refrescaLineas();
        }
        cola();
        return;
    }
    case 3:
        if (consulta_)
            return;
        // The checks go from the payer to its lines: not repeated, valid, at least one line, and a
        // sum that is not too large. The first to fail stops here with the window open, and
        // GrabaCabecera() runs after the last.
        if (nuevaCab_ && Repetido(base, c)) {
            comun::MsgError(kRepetido, windowTitle());
            return;
        }
        if (!cabeceraValida())
            return;
        if (CanDet(base, c) <= 0) {
            comun::MsgError(QStringLiteral("Debe ingresar al menos un registro"), windowTitle());
            return;
        }
        if (SumaDemasiadoGrande(SumaMontoDet(base, c))) {
            comun::MsgError(MensajeSumaGrande(casilla_), windowTitle());
            return;
        }
        GrabaCabecera(base, c, nuevaCab_);
        Mensajes::mostrar(DetalleAsistente::kGrabado, windowTitle(), plataforma::Icono::Informacion);
        cola();
        cierra();
        return;
    case 4: {
        // A repeated new payer leaves without any deletion. EliminaPagador() goes by box, type and
        // number, which here are those of a payer that is already stored.
        if (consulta_ || (nuevaCab_ && Repetido(base, c))) {
            cola();
            cierra();
            return;
        }
        const long n = CanDet(base, c);
        // A payer without lines is removed after a question, and a No keeps the window open. With
        // no number typed there is nothing to remove and the window closes.
        if (n == 0 && !txtrucdes->text().isEmpty()) {
            if (Mensajes::mostrar(QStringLiteral("No ha ingresado detalle de la casilla, Si sale se borrará este registro. "
                                                 "¿Esta seguro?"),
                                  windowTitle(), plataforma::Icono::Pregunta, plataforma::Botones::SiNo)
                != plataforma::Respuesta::Si)
                return;
            EliminaPagador(base, casilla_, c.tipoNumero(), c.numeroClave());
            cola();
            cierra();
            return;
        }
        // A new payer with lines is saved on Yes and removed, by its type and number, on No. One
        // that was already stored is saved without asking. In both cases a failed check keeps the
        // window open, so correct data is needed to save on leaving.
        if (n > 0 && modificado_) {
            if (nuevaCab_) {
                const plataforma::Respuesta r = Mensajes::mostrar(
                    QStringLiteral("Los datos han sido modificados, Si desea conservar los cambios debe presionar SI "
                                   "¿Desea guardar los cambios?"),
                    windowTitle(), plataforma::Icono::Pregunta, plataforma::Botones::SiNo);
                if (r == plataforma::Respuesta::Si) {
                    // A header is never written without its checks.
                    if (!cabeceraValida())
                        return;
                    GrabaCabecera(base, c, true);
                    Mensajes::mostrar(DetalleAsistente::kGrabado, windowTitle(), plataforma::Icono::Informacion);
                } else {
                    EliminaPagador(base, casilla_, c.tipoNumero(), c.numeroClave());
                }
            } else {
                if (!cabeceraValida())
                    return;
                GrabaCabecera(base, c, false);
            }
        }
        cola();
        cierra();
        return;
    }
    default:
        return;
    }
}

// The boxes EsCasillaFila accepts have one level, so their row is edited directly, with the list
// and no header. The others get the header window with its lines, where a mode other than Nuevo
// loads fila. The caller receives the dialog with the list as its parent.
QDialog *CreaEditorRetenciones(VentanaLista *lista, Modo modo, const Registro &fila)
{
    const QString casilla = lista->logica().casilla();
    if (EsCasillaFila(casilla))
        return CreaFrmOtrasdet(lista, nullptr, modo, fila);
    return new FrmRetCab(lista, modo == Modo::Nuevo, fila);
}

} // namespace ventanas::asistentes
