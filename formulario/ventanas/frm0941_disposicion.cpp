// The controls of the declaration window and where they sit.
#include "formulario/ventanas/frm0941.h"
#include "formulario/ventanas/ubicacion.h"

#include "common/estado_comun.h"
#include "formulario/logica/consultas_codigos.h"
#include "plataforma/error_motor.h"
#include "plataforma/gui/forma_de_pago.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace formulario;

namespace {

// Both ends count: rango(840, 846) gives seven numbers, 840 to 846. The list is empty when desde
// is greater than hasta.
QList<int> rango(int desde, int hasta)
{
    QList<int> l;
    for (int n = desde; n <= hasta; ++n)
        l.append(n);
    return l;
}

// The numbers come out in catalogue order, and agregaFilas places boxes in the order it receives,
// so reordering Catalogo() also reorders the debt frames and the page of parts.
QList<int> delContenedor(Contenedor c)
{
    QList<int> l;
    for (const Casilla &k : Catalogo())
        if (k.contenedor == c)
            l.append(k.numero);
    return l;
}

// Position matters: lista numbers the buttons by their place in this list, so with primero 0 Nuevo
// gets suffix _0, Modificar _1 and Eliminar _2.
const QStringList kBotonesLista{QStringLiteral("&Nuevo"), QStringLiteral("&Modificar"), QStringLiteral("&Eliminar")};

// Covers the boxes that get a control but no place on screen. A number that is not in the
// catalogue gives false, so it is not treated as hidden.
bool esOculta(int n)
{
    const Casilla *c = BuscaCasilla(n);
    return c && (c->clase == ClaseCasilla::Oculta || c->clase == ClaseCasilla::SinValor);
}

} // namespace

// Creates the one control of a box and registers it under its number: document types in
// cmbtipdoc_, everything else in TxtValor_. The widget is returned without a parent, so the caller
// must put it in a layout, which then gives it an owner. Asking twice for the same number would
// replace the map entry with the newer widget.
QWidget *Frm0941::controlCasilla(int n)
{
    const Casilla *c = BuscaCasilla(n);
    // The number must exist in the catalogue. The assertion disappears in builds with QT_NO_DEBUG,
    // where an unknown number would go on to dereference a null pointer.
    Q_ASSERT(c);
    QWidget *w = nullptr;
    if (c->clase == ClaseCasilla::TipoDoc) {
        auto *combo = new QComboBox;
        combo->setObjectName(QStringLiteral("cmbtipdoc_%1").arg(n));
        // activated fires on a choice made by the user, not when code changes the index, so
        // loading a value into the combo does not write back to modelo_. What gets written is the
        // first two characters of the item text, so each item has to begin with its code.
        connect(combo, &QComboBox::activated, this,
                [this, n, combo](int) { modelo_->escribir(n, combo->currentText().left(2)); });
        cmbtipdoc_.insert(n, combo);
        w = combo;
    } else {
        auto *caja = new QLineEdit;
        caja->setObjectName(QStringLiteral("TxtValor_%1").arg(n));
        // A length of 0 means no limit of its own. Passing it to setMaxLength would leave a box
        // that accepts no characters, so Qt's default limit stays instead.
        if (c->longitud > 0)
            caja->setMaxLength(c->longitud);
        // Plain text and RUC values read from the left; the other presentations are lined up on
        // the right.
        if (c->presentacion != Presentacion::Texto && c->presentacion != Presentacion::Ruc)
            caja->setAlignment(Qt::AlignRight);
        // textEdited, unlike textChanged, stays silent on setText, so the window can refresh a box
        // from the model without the change coming back as a user entry.
        connect(caja, &QLineEdit::textEdited, this, [this, n](const QString &t) { modelo_->escribir(n, t); });
        TxtValor_.insert(n, caja);
        w = caja;
    }
    w->setAccessibleName(NombreAccesible(n));
    // Lets code that holds just the widget, such as an event filter, recover the box number
    // without searching the maps or parsing the object name.
    w->setProperty("casilla", n);
    w->installEventFilter(this);
    // An explicit hide survives the showing of the parent, so the control stays out of sight while
    // it remains in its map and can still hold a value.
    if (esOculta(n))
        w->setVisible(false);
    return w;
}

// Frames are found later through controles_ by this name, so a name used twice would leave the map
// pointing at the last frame. The frame has no parent yet; the caller adds it to a layout or sets
// one.
QGroupBox *Frm0941::marco(const QString &nombre, const QString &titulo)
{
    auto *g = new QGroupBox(titulo);
    g->setObjectName(nombre);
    controles_.insert(nombre, g);
    return g;
}

// Rows "NNN  caption  [box]", in `columnas` columns.
void Frm0941::agregaFilas(QWidget *contenedor, const QList<int> &casillas, int columnas)
{
    // The grid is created on the first call and reused afterwards, so the function can append to a
    // container that already has rows. A container with a layout of another kind would fail the
    // cast, and Qt would refuse the second layout.
    auto *grilla = qobject_cast<QGridLayout *>(contenedor->layout());
    if (!grilla) {
        grilla = new QGridLayout(contenedor);
        grilla->setVerticalSpacing(2);
    }
    // Counts only the boxes shown, and decides the column of the next one. columnas must be at
    // least 1, since it is the divisor of the modulo below.
    int visibles = 0;
    for (int n : casillas) {
        QWidget *control = controlCasilla(n);
        if (esOculta(n)) {
            // Hidden controls still go into the grid so that the container owns them. They get no
            // number or caption and do not advance visibles.
            grilla->addWidget(control, grilla->rowCount(), 0);
            continue;
        }
        const Casilla *c = BuscaCasilla(n);
        // A new row starts when visibles is a multiple of columnas; otherwise the last row is
        // continued. A fresh QGridLayout already reports one row, so the first box lands on row 1.
        // With two columns and three visible boxes, the first takes row 1, columns 0 to 2, the
        // second row 1, columns 3 to 5, and the third row 2, columns 0 to 2.
        const int fila = grilla->rowCount() > 0 && visibles % columnas != 0 ? grilla->rowCount() - 1
                                                                             : grilla->rowCount();
        const int col = (visibles % columnas) * 3;
        auto *numero = new QLabel(TextoCasilla(n));
        auto *texto = new QLabel(QString::fromUtf8(c->descripcion));
        texto->setBuddy(control);
        if (columnas > 1) {
            // Side by side the captions give way to the boxes; the whole caption is a tip.
            texto->setToolTip(texto->text());
            texto->setMinimumWidth(1);
            // Ignored drops the caption's own width from the layout's sums, so a long text cannot
            // push the boxes out of a frame whose width is fixed. The stretch set on the caption
            // column then hands it whatever width is left.
            texto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            control->setMinimumWidth(ventanas::twipsAPixelesX(1500));
            grilla->setColumnStretch(col + 1, 1);
        }
        grilla->addWidget(numero, fila, col);
        grilla->addWidget(texto, fila, col + 1);
        grilla->addWidget(control, fila, col + 2);
        ++visibles;
    }
}

// Lines of several boxes side by side (rent lines, payers, Amazon-region beneficiaries).
QWidget *Frm0941::lineas(const QList<QList<int>> &filas, const QStringList &encabezados)
{
    // Headings take row 0 and line f goes to row f + 1, so the k-th number of each line sits under
    // the k-th heading. No caption labels are made here; each box has just the accessible name set
    // by controlCasilla.
    auto *w = new QWidget;
    auto *grilla = new QGridLayout(w);
    grilla->setVerticalSpacing(2);
    for (int i = 0; i < encabezados.size(); ++i)
        grilla->addWidget(new QLabel(encabezados[i]), 0, i);
    for (int f = 0; f < filas.size(); ++f)
        for (int k = 0; k < filas[f].size(); ++k)
            grilla->addWidget(controlCasilla(filas[f][k]), f + 1, k);
    return w;
}

// The index serves twice: as the suffix of the registered name, as in OptRectifica_1, and as the
// id in the group, so checkedId() returns the same number. Changing an index therefore changes
// both the lookup key and the answer that is read.
QRadioButton *Frm0941::opcion(const QString &arreglo, int indice, const QString &texto, QButtonGroup *grupo)
{
    auto *b = new QRadioButton(texto);
    const QString nombre = QStringLiteral("%1_%2").arg(arreglo).arg(indice);
    b->setObjectName(nombre);
    controles_.insert(nombre, b);
    grupo->addButton(b, indice);
    return b;
}

// Uses the same name scheme as opcion, for example Cmdgeneral_0 for the first general button. The
// caller must place the button in a layout, which gives it a parent.
QPushButton *Frm0941::boton(const QString &arreglo, int indice, const QString &texto)
{
    auto *b = new QPushButton(texto);
    const QString nombre = QStringLiteral("%1_%2").arg(arreglo).arg(indice);
    b->setObjectName(nombre);
    controles_.insert(nombre, b);
    return b;
}

// A question answered with a pair of option buttons.
QWidget *Frm0941::pregunta(const QString &arreglo, const QString &texto, const QList<QPair<int, QString>> &botones)
{
    auto *w = new QWidget;
    auto *fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    auto *etiqueta = new QLabel(texto);
    etiqueta->setWordWrap(true);
    fila->addWidget(etiqueta, 1);
    // The group is a child of the question widget and makes the options exclusive, which also
    // keeps them independent of other questions in the same frame. No option is checked here, so
    // checkedId() is -1 until an answer is set.
    auto *grupo = new QButtonGroup(w);
    grupo->setObjectName(arreglo);
    for (const auto &[indice, caption] : botones)
        fila->addWidget(opcion(arreglo, indice, caption, grupo));
    return w;
}

// A list grid with its row of buttons, elements `primero` onwards of the button array;
// the row is returned so that labels can follow the buttons.
QHBoxLayout *Frm0941::lista(QBoxLayout *destino, const QString &grilla, const QString &arreglo, int primero,
                            const QStringList &textos)
{
    // The table is created without a model; whoever fills it reaches it through controles_ under
    // the name in grilla.
    auto *grid = new QTableView;
    grid->setObjectName(grilla);
    controles_.insert(grilla, grid);
    destino->addWidget(grid);
    auto *fila = new QHBoxLayout;
    // primero shifts the suffixes so that two lists can share one button array: with primero 3,
    // three texts give suffixes _3, _4 and _5.
    for (int i = 0; i < textos.size(); ++i)
        fila->addWidget(boton(arreglo, primero + i, textos[i]));
    destino->addLayout(fila);
    return fila;
}

// A page of the fifth tab: the "No"/"Si" question and the framed list it opens.
QWidget *Frm0941::paginaLista(const QString &opciones, const QString &textoPregunta, const QString &nombreMarco,
                              const QString &titulo, const QString &grilla, const QString &botones)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    // The ids are fixed for these pages: 0 is No and 1 is Si. The frame below is built visible,
    // and the answer is not connected to it here.
    v->addWidget(pregunta(opciones, textoPregunta, {{0, QStringLiteral("No")}, {1, QStringLiteral("Si")}}));
    QGroupBox *g = marco(nombreMarco, titulo);
    lista(new QVBoxLayout(g), grilla, botones, 0, kBotonesLista);
    v->addWidget(g, 1);
    return w;
}

// Builds the whole window and fills the control maps, so it has to run once and before anything
// looks a control up by name or number. A second run would meet an existing layout and redirect
// the maps to new widgets.
void Frm0941::construye()
{
    auto *principal = new QVBoxLayout(this);
    tab0388_ = new QTabWidget;
    tab0388_->setObjectName(QStringLiteral("tab0388"));
    controles_.insert(tab0388_->objectName(), tab0388_);
    tab0388_->addTab(paginaDatosGenerales(), QStringLiteral("Datos generales"));
    tab0388_->addTab(paginaRenta(), QStringLiteral("Determinación de la renta"));
    tab0388_->addTab(paginaDeuda(), QStringLiteral("Determinación de la deuda"));
    tab0388_->addTab(paginaComplementaria(), QStringLiteral("Información complementaria"));
    tab0388_->addTab(paginaAdicional(), QStringLiteral("        Información        adicional"));
    // The page is built and then only its tab is hidden, so its controls exist in the maps and can
    // be looked up like the others. The 4 is the position given by the addTab order above, so
    // inserting a tab before it means changing this number.
    tab0388_->setTabVisible(4, false);
    tab0388_->setCurrentIndex(0);
    principal->addWidget(tab0388_, 1);

    // Order number of a sent declaration: shown by the read-only view only.
    QGroupBox *frmOrden = marco(QStringLiteral("frmOrden"), QStringLiteral("Número de orden"));
    auto *orden = new QHBoxLayout(frmOrden);
    auto *txtOrden = new QLineEdit;
    txtOrden->setObjectName(QStringLiteral("txtOrden"));
    txtOrden->setMaxLength(10);
    auto *txtVerifica = new QLineEdit;
    txtVerifica->setObjectName(QStringLiteral("txtVerifica"));
    txtVerifica->setMaxLength(2);
    controles_.insert(txtOrden->objectName(), txtOrden);
    controles_.insert(txtVerifica->objectName(), txtVerifica);
    orden->addWidget(new QLabel(QStringLiteral("Número de orden :")));
    orden->addWidget(txtOrden);
    orden->addWidget(new QLabel(QStringLiteral("Código verificador :")));
    orden->addWidget(txtVerifica);
    // While hidden, the frame takes no room in the layout; showing it again needs no rearranging,
    // as it already has its place above the buttons.
    frmOrden->setVisible(false);
    principal->addWidget(frmOrden);

    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    // The suffixes 0 to 3 identify the general buttons in controles_, so a new button should take
    // a free number and not shift these.
    botones->addWidget(boton(QStringLiteral("Cmdgeneral"), 0, QStringLiteral("V&alidar")));
    botones->addWidget(boton(QStringLiteral("Cmdgeneral"), 1, QStringLiteral("&Grabar")));
    botones->addWidget(boton(QStringLiteral("Cmdgeneral"), 2, QStringLiteral("&Salir")));
    botones->addWidget(boton(QStringLiteral("Cmdgeneral"), 3, QStringLiteral("Archivo personalizado")));
    principal->addLayout(botones);
}

QWidget *Frm0941::paginaDatosGenerales()
{
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);

    QGroupBox *ident = marco(QStringLiteral("fraContribuyente"), QStringLiteral("Contribuyente"));
    auto *fi = new QHBoxLayout(ident);
    auto *CmbRuc = new QComboBox;
    CmbRuc->setObjectName(QStringLiteral("CmbRuc"));
    auto *TxtNumRuc = new QLineEdit;
    TxtNumRuc->setObjectName(QStringLiteral("TxtNumRuc"));
    TxtNumRuc->setReadOnly(true);
    controles_.insert(CmbRuc->objectName(), CmbRuc);
    controles_.insert(TxtNumRuc->objectName(), TxtNumRuc);
    fi->addWidget(new QLabel(QStringLiteral("RUC :")));
    fi->addWidget(CmbRuc, 1);
    fi->addWidget(TxtNumRuc);
    v->addWidget(ident);

    QGroupBox *basicos = marco(QStringLiteral("Frame2"), QStringLiteral("Datos  Básicos"));
    agregaFilas(basicos, {801, 802, 803});
    // agregaFilas has just created this grid, so the cast cannot give null here. Its three columns
    // are number, caption and box, which is why the extra rows below use columns 1 and 2.
    auto *g = qobject_cast<QGridLayout *>(basicos->layout());
    auto *TxtTelefono = new QLineEdit;
    TxtTelefono->setObjectName(QStringLiteral("TxtTelefono"));
    TxtTelefono->setMaxLength(10);
    auto *cboProfesion = new QComboBox;
    cboProfesion->setObjectName(QStringLiteral("cboProfesion"));
    auto *txtProfesion = new QLineEdit;
    txtProfesion->setObjectName(QStringLiteral("txtProfesion"));
    txtProfesion->setReadOnly(true);
    // The casts give the braced list a single element type; three different pointer types would
    // not compile in this loop.
    for (QWidget *w : {static_cast<QWidget *>(TxtTelefono), static_cast<QWidget *>(cboProfesion),
                       static_cast<QWidget *>(txtProfesion)})
        controles_.insert(w->objectName(), w);
    // Taken once, before the additions, because each addWidget on a new row makes rowCount() grow.
    // The offsets + 1 and + 2 count from this fixed value.
    int fila = g->rowCount();
    g->addWidget(new QLabel(QStringLiteral("Teléfono :")), fila, 1);
    g->addWidget(TxtTelefono, fila, 2);
    g->addWidget(new QLabel(QStringLiteral("Profesión :")), fila + 1, 1);
    g->addWidget(cboProfesion, fila + 1, 2);
    g->addWidget(txtProfesion, fila + 2, 2);
    v->addWidget(basicos);

    // Here Si is listed first but keeps id 1, as the id comes from the pair and not from the
    // position on screen.
    QGroupBox *rectifica = marco(QStringLiteral("Frame8"), QString());
    (new QVBoxLayout(rectifica))
        ->addWidget(pregunta(QStringLiteral("OptRectifica"),
                             QStringLiteral("¿La presente declaración rectifica o sustituye a otra?"),
                             {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}}));
    v->addWidget(rectifica);

    // The ids are 1 and 2 for this question, so 0 is not a valid answer.
    QGroupBox *tipo = marco(QStringLiteral("Frame9"), QStringLiteral("Tipo de declaración"));
    (new QVBoxLayout(tipo))
        ->addWidget(pregunta(QStringLiteral("optPor"), QString(),
                             {{1, QStringLiteral("Personal")}, {2, QStringLiteral("Sociedad Conyugal")}}));
    v->addWidget(tipo);

    QGroupBox *personalizado = marco(QStringLiteral("Frame5"), QString());
    (new QVBoxLayout(personalizado))
        ->addWidget(pregunta(QStringLiteral("optSom"),
                             QStringLiteral("¿Utilizará su Archivo Personalizado proporcionado por la QUIRA para "
                                            "llenar la declaración?"),
                             {{0, QStringLiteral("No")}, {1, QStringLiteral("Si")}}));
    v->addWidget(personalizado);

    QGroupBox *correo = marco(QStringLiteral("fraCorreo"), QStringLiteral("Correo electrónico"));
    auto *fc = new QVBoxLayout(correo);
    auto *TxtMail = new QLineEdit;
    TxtMail->setObjectName(QStringLiteral("TxtMail"));
    TxtMail->setMaxLength(45);
    controles_.insert(TxtMail->objectName(), TxtMail);
    fc->addWidget(TxtMail);
    auto *nota = new QLabel(QStringLiteral("Nota: Estos datos nos permitirán contactarlo para brindarle información "
                                           "de interés en forma oportuna."));
    nota->setWordWrap(true);
    fc->addWidget(nota);
    v->addWidget(correo);
    v->addStretch(1);
    return pagina;
}

QWidget *Frm0941::paginaRenta()
{
    auto *SSTab2 = new QTabWidget;
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    controles_.insert(SSTab2->objectName(), SSTab2);

    // Builds one page of boxes held to the top by a stretched empty row.
    auto pagina = [this](const QList<int> &casillas) {
        auto *w = new QWidget;
        agregaFilas(w, casillas);
        // count() is the number of items, not rows, and lies beyond the last used row because each
        // visible box adds three items. Two visible boxes fill rows 1 and 2 and make six items, so
        // row 6 takes the spare height.
        qobject_cast<QGridLayout *>(w->layout())->setRowStretch(w->layout()->count(), 1);
        return w;
    };
    SSTab2->addTab(pagina({100, 102, 501, 502, 503, 105, 106, 520, 504, 505, 506}),
                   QStringLiteral("Primera y segunda categoría"));
    QWidget *cuarta = pagina({107, 507, 508, 108, 110, 509, 111, 510, 511, 512});
    lblVentas4_ = new QLabel;
    lblVentas4_->setObjectName(QStringLiteral("lblVentas_4"));
    controles_.insert(lblVentas4_->objectName(), lblVentas4_);
    auto *g = qobject_cast<QGridLayout *>(cuarta->layout());
    // The stretch row already counts in rowCount(), so this label lands below it, at the bottom of
    // the page, across the three columns of the grid.
    g->addWidget(lblVentas4_, g->rowCount(), 0, 1, 3);
    SSTab2->addTab(cuarta, QStringLiteral("Cuarta y quinta categoría"));
    SSTab2->addTab(pagina({113, 519, 522, 514, 114, 523, 513, 116, 115, 528, 117, 515}),
                   QStringLiteral("Renta imponible"));
    return SSTab2;
}

QWidget *Frm0941::paginaDeuda()
{
    auto *pagina = new QWidget;
    auto *fila = new QHBoxLayout(pagina);
    // The debt frames are placed by position (Arregla), not by a layout.
    auto *lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("fraDeudas"));
    // The canvas has no layout to give it a size, so the minimum is set by hand. It is 9000 twips
    // wide for frames of 8800, but 4700 high against 1120 + 2900 + 3800 = 7820 for the three
    // frames together, hence the scroll bar.
    lienzo->setMinimumSize(ventanas::twipsAPixelesX(9000), ventanas::twipsAPixelesY(4700));
    const struct {
        int indice;
        const char *titulo;
        Contenedor contenedor;
        int alto;
    } marcos[] = {
        {1, "Impuesto resultante y créditos sin derecho a devolución", Contenedor::Deuda1, 1120},
        {2, "Créditos con derecho a devolución", Contenedor::Deuda2, 2900},
        {3, "Saldo y deuda tributaria", Contenedor::Deuda3, 3800},
    };
    for (const auto &m : marcos) {
        QGroupBox *g = marco(QStringLiteral("fraDeuda_%1").arg(m.indice), QString::fromUtf8(m.titulo));
        // With no layout on the canvas, nothing else would give the frame its parent, and it would
        // end up as a separate window when shown.
        g->setParent(lienzo);
        agregaFilas(g, delContenedor(m.contenedor), 2);
        g->layout()->setContentsMargins(4, 2, 4, 2);
        // The size has to be set here for the same reason: no layout will stretch these frames. A
        // frame that gains rows needs a larger alto in the table above.
        g->resize(ventanas::twipsAPixelesX(8800), ventanas::twipsAPixelesY(m.alto));
        fraDeuda_[m.indice] = g;
    }
    // The payment data of the amount to pay, under the balance boxes.
    FormaDePagoKRM1_ = new plataforma::FormaDePagoKRM;
    FormaDePagoKRM1_->setObjectName(QStringLiteral("FormaDePagoKRM1"));
    controles_.insert(FormaDePagoKRM1_->objectName(), FormaDePagoKRM1_);
    // The banks are read only when a database is open as the window is built; otherwise the
    // payment control is left without a list.
    if (comun::estado().goBaseDatos) {
        try {
            // The list is completed before it is handed over, so a query that fails halfway leaves
            // the control without banks and not with part of them. Exceptions other than
            // ErrorMotor go on to the caller.
            QList<QPair<QString, QString>> bancos;
            for (const FilaConsulta &f : FilasConsulta(TipoConsulta::Bancos))
                bancos.append({f.codigo, f.descripcion});
            FormaDePagoKRM1_->setBancos(bancos);
        } catch (const plataforma::ErrorMotor &) {
            // Without the bank list the control still takes and gives back its texts.
        }
    }
    auto *g3 = qobject_cast<QGridLayout *>(fraDeuda_[3]->layout());
    // Spans every column of the grid, so it keeps the full width of the frame whatever the number
    // of box columns.
    g3->addWidget(FormaDePagoKRM1_, g3->rowCount(), 0, 1, g3->columnCount());
    fila->addWidget(lienzo, 1);
    hsDeuda_ = new QScrollBar(Qt::Vertical);
    hsDeuda_->setObjectName(QStringLiteral("hsDeuda"));
    controles_.insert(hsDeuda_->objectName(), hsDeuda_);
    // The range and value are set before connecting, so these lines do not call Arregla.
    // Afterwards value 1 gives Arregla(1, 2, 3) and value 2 gives Arregla(2, 3, 4).
    hsDeuda_->setRange(1, 2);
    hsDeuda_->setValue(1);
    connect(hsDeuda_, &QScrollBar::valueChanged, this, [this](int v) { Arregla(v, v + 1, v + 2); });
    fila->addWidget(hsDeuda_);
    // Sets the starting positions by hand, since no signal has fired yet. It must come after the
    // loop that fills fraDeuda_.
    Arregla(1, 2, 3);
    return pagina;
}

QWidget *Frm0941::paginaComplementaria()
{
    auto *SSTab3 = new QTabWidget;
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    controles_.insert(SSTab3->objectName(), SSTab3);

    // Other income and dividends.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->addWidget(pregunta(QStringLiteral("optExonera"), QStringLiteral("¿Tiene rentas exoneradas? "),
                              {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}}));
        v->addWidget(pregunta(QStringLiteral("optInafecta"), QStringLiteral("¿Tiene rentas inafectas? "),
                              {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}}));
        QGroupBox *otros = marco(QStringLiteral("fraOtros"), QStringLiteral("Otros Ingresos"));
        agregaFilas(otros, {200, 201, 203, 518});
        auto *lbl = new QLabel(QStringLiteral("TOTAL ING. DEL EJERCICIO 2008   Cas.113+Cas.116+Cas 118+Cas.200+"
                                              "Cas.201+Cas.203"));
        lbl->setObjectName(QStringLiteral("lblCompras_30"));
        controles_.insert(lbl->objectName(), lbl);
        auto *g = qobject_cast<QGridLayout *>(otros->layout());
        g->addWidget(lbl, g->rowCount(), 0, 1, 3);
        v->addWidget(otros);
        QGroupBox *div = marco(QStringLiteral("Frame7"), QStringLiteral("Infomación de Dividendos Percibidos"));
        auto *dv = new QVBoxLayout(div);
        lista(dv, QStringLiteral("Grid_Dividendos"), QStringLiteral("CmdDividendos"), 0, kBotonesLista);
        // Placed directly and not through agregaFilas, so box 118 shows no number or caption of
        // its own and is told apart by its frame and accessible name.
        dv->addWidget(controlCasilla(118));
        v->addWidget(div, 1);
        SSTab3->addTab(w, QStringLiteral("Otros ingresos"));
    }
    // Rent paid.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        // No has id 2 here, whereas optExonera and optInafecta use 0, so code that reads the
        // answer cannot share one test for No.
        v->addWidget(pregunta(QStringLiteral("optInmueble"),
                              QStringLiteral("¿Ha pagado usted alquiler por algún bien mueble o inmueble durante el "
                                             "ejercicio?"),
                              {{1, QStringLiteral("Si")}, {2, QStringLiteral("No")}}));
        auto *lbl = new QLabel(QStringLiteral("A. Detalle de gastos por Alquiler de Bienes muebles e inmuebles "
                                              "correspondientes al año 2008 pagados o no en dicho      año."));
        lbl->setObjectName(QStringLiteral("lblCompras_35"));
        lbl->setWordWrap(true);
        controles_.insert(lbl->objectName(), lbl);
        v->addWidget(lbl);
        // Each inner list is one rent line in heading order: 204 is the document type, 208 the
        // number, 819 the name and 212 the amount. The numbers do not follow a regular step (208,
        // 209, 211), so they cannot be computed from the line.
        v->addWidget(lineas({{204, 208, 819, 212}, {205, 209, 820, 213}, {206, 211, 821, 214}},
                            {QStringLiteral("Tipo doc."), QStringLiteral("Número"),
                             QStringLiteral("Apellidos y nombres o razón social"), QStringLiteral("Monto")}));
        v->addStretch(1);
        SSTab3->addTab(w, QStringLiteral("Alquileres"));
    }
    // Fourth-category payers.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->addWidget(new QLabel(QStringLiteral("Principales pagadores de rentas de cuarta categoría")));
        // Same order as the rent lines, and again with a gap: the document numbers go 215, 217,
        // 218, 219.
        v->addWidget(lineas({{224, 215, 822, 220}, {225, 217, 823, 221}, {226, 218, 824, 222}, {227, 219, 825, 223}},
                            {QStringLiteral("Tipo doc."), QStringLiteral("Número"),
                             QStringLiteral("Apellidos y nombres o razón social"), QStringLiteral("Monto")}));
        v->addStretch(1);
        SSTab3->addTab(w, QStringLiteral("Cuarta categoría"));
    }
    // Amazon region.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        // Kept both as a member and in controles_, so the two must go on pointing at the same
        // frame.
        fraAmazonia_ = marco(QStringLiteral("fraAmazonia"), QStringLiteral("Inversión en la Amazonía"));
        (new QVBoxLayout(fraAmazonia_))
            ->addWidget(lineas({{817, 229, 231}, {818, 230, 232}},
                               {QStringLiteral("Beneficiario"), QStringLiteral("RUC"), QStringLiteral("Monto")}));
        v->addWidget(fraAmazonia_);
        v->addStretch(1);
        SSTab3->addTab(w, QStringLiteral("Amazonía"));
    }
    // Declarant and spouse.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->addWidget(pregunta(QStringLiteral("OptElabora"), QStringLiteral(" Datos del declarante:"),
                              {{1, QStringLiteral("Contribuyente")}, {2, QStringLiteral("Representante Legal")}}));
        QGroupBox *legal =
            marco(QStringLiteral("FraLegal"), QStringLiteral("Datos del Contribuyente / Representante Legal"));
        agregaFilas(legal, {301, 302, 811, 812, 813});
        v->addWidget(legal);
        QGroupBox *conyuge = marco(QStringLiteral("Frame25"), QStringLiteral("Datos del Cónyuge"));
        agregaFilas(conyuge, {235, 236, 814, 815, 890});
        auto *MkeFecNac = new QLineEdit;
        MkeFecNac->setObjectName(QStringLiteral("MkeFecNac"));
        // The mask admits digits but does not check the calendar, so 99/99/2008 fits it. The
        // separators remain in text() when nothing is typed, so an empty date reads as "//" and
        // isEmpty() does not detect it.
        MkeFecNac->setInputMask(QStringLiteral("99/99/9999;_"));
        controles_.insert(MkeFecNac->objectName(), MkeFecNac);
        auto *g = qobject_cast<QGridLayout *>(conyuge->layout());
        const int fila = g->rowCount();
        // The number is a plain label because this date does not come from controlCasilla: it is
        // absent from TxtValor_, and typing in it does not write to modelo_ here.
        g->addWidget(new QLabel(QStringLiteral("234")), fila, 0);
        g->addWidget(new QLabel(QStringLiteral("Fec. nacimiento :")), fila, 1);
        g->addWidget(MkeFecNac, fila, 2);
        v->addWidget(conyuge);
        v->addStretch(1);
        SSTab3->addTab(w, QStringLiteral("Declarante y cónyuge"));
    }
    // Co-owners and trusts.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        QGroupBox *cond = marco(QStringLiteral("fraCondominios"), QStringLiteral("Condóminos y/o Sociedad Conyugal"));
        auto *cv = new QVBoxLayout(cond);
        cv->addWidget(pregunta(QStringLiteral("optCondomino"),
                               QStringLiteral(" ¿La rentas declaradas de primera categoría, incluyen la obtenida en "
                                              "condominio y/o en sociedad conyugal?"),
                               {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}}));
        QGroupBox *doc = marco(QStringLiteral("fraDoc"), QString());
        // The returned row is kept so that the record count can stand after the two buttons,
        // cmdCondominio_0 and cmdCondominio_1.
        QHBoxLayout *bs = lista(new QVBoxLayout(doc), QStringLiteral("Grid_Condominos"), QStringLiteral("cmdCondominio"),
                                0, {QStringLiteral("Nuevo"), QStringLiteral("Eliminar")});
        auto *lblNumSum = new QLabel(QStringLiteral("0 Registro(s)"));
        lblNumSum->setObjectName(QStringLiteral("lblNumSum"));
        controles_.insert(lblNumSum->objectName(), lblNumSum);
        bs->addWidget(lblNumSum);
        cv->addWidget(doc);
        v->addWidget(cond, 1);
        v->addWidget(controlCasilla(555));

        QGroupBox *fid = marco(QStringLiteral("fraFideicomiso"), QStringLiteral("Inversión Fideicomiso"));
        // Starts at 3 because the older trust list on the additional page takes cmdFideicomisos_0
        // to _2 in the same array. Starting at 0 would make the two lists overwrite each other's
        // entries in controles_.
        QHBoxLayout *fb = lista(new QVBoxLayout(fid), QStringLiteral("TDBGrid1"), QStringLiteral("cmdFideicomisos"), 3,
                                kBotonesLista);
        auto *Label17 = new QLabel(QStringLiteral("Total Saldo al 31/12/2008"));
        Label17->setObjectName(QStringLiteral("Label17"));
        auto *LblTotalFid = new QLabel;
        LblTotalFid->setObjectName(QStringLiteral("LblTotalFid"));
        controles_.insert(Label17->objectName(), Label17);
        controles_.insert(LblTotalFid->objectName(), LblTotalFid);
        fb->addWidget(Label17);
        fb->addWidget(LblTotalFid);
        v->addWidget(fid, 1);
        SSTab3->addTab(w, QStringLiteral("Condóminos y fideicomisos"));
    }
    return SSTab3;
}

QWidget *Frm0941::paginaAdicional()
{
    auto *SSTab5 = new QTabWidget;
    SSTab5->setObjectName(QStringLiteral("SSTab5"));
    controles_.insert(SSTab5->objectName(), SSTab5);

    // Patrimony.
    {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->addWidget(pregunta(QStringLiteral("OptGeneral"), QStringLiteral("¿Tiene información general que declarar?"),
                              {{0, QStringLiteral("No")}, {1, QStringLiteral("Si")}}));
        auto *fila = new QHBoxLayout;
        QGroupBox *p1 = marco(QStringLiteral("fraPatrimonial1"), QString());
        // The two frames split fourteen boxes evenly, 840 to 846 and 847 to 853, and occupy the
        // same row, where one shows at a time.
        agregaFilas(p1, rango(840, 846));
        QGroupBox *p2 = marco(QStringLiteral("fraPatrimonial2"), QString());
        agregaFilas(p2, rango(847, 853));
        p2->setVisible(false);
        fila->addWidget(p1, 1);
        fila->addWidget(p2, 1);
        auto *VScroll = new QScrollBar(Qt::Vertical);
        VScroll->setObjectName(QStringLiteral("VScroll_Patrimonial"));
        controles_.insert(VScroll->objectName(), VScroll);
        // Raising the minimum to 1 moves the value from 0 to 1 before the slot is connected. That
        // agrees with the starting state, the first frame visible and the second hidden, so no
        // first call is needed.
        VScroll->setRange(1, 2);
        connect(VScroll, &QScrollBar::valueChanged, this, [p1, p2](int v) {
            if (v == 1 || v == 2) {
                p1->setVisible(v == 1);
                p2->setVisible(v == 2);
            }
        });
        fila->addWidget(VScroll);
        v->addLayout(fila);
        // Read-only and outside TxtValor_, so it is a place to show a computed sum and not a box
        // of the declaration.
        TxtTotal_ = new QLineEdit;
        TxtTotal_->setObjectName(QStringLiteral("TxtTotal"));
        TxtTotal_->setReadOnly(true);
        TxtTotal_->setAlignment(Qt::AlignRight);
        controles_.insert(TxtTotal_->objectName(), TxtTotal_);
        auto *total = new QHBoxLayout;
        total->addWidget(new QLabel(QStringLiteral("Total :")));
        total->addWidget(TxtTotal_);
        v->addLayout(total);
        SSTab5->addTab(w, QStringLiteral("Información general"));
    }
    SSTab5->addTab(paginaLista(QStringLiteral("OptExtranjero"),
                               QStringLiteral("¿Tiene inversión en el extranjero que declarar?"),
                               QStringLiteral("fraExtranjero"),
                               QStringLiteral("Información de las inversiones realizadas en el extranjero"),
                               QStringLiteral("Grid_Extranjero"), QStringLiteral("CmdExtranjero")),
                   QStringLiteral("Inversiones en el extranjero"));
    // Older trust list.
    SSTab5->addTab(paginaLista(QStringLiteral("OptFideicomiso"),
                               QStringLiteral("¿Tiene inversión en Fideicomiso que  declarar?"),
                               QStringLiteral("fraFideicomisos"),
                               QStringLiteral("Inversiones en Fideicomisos en el Sistema Financiero Nacional y/o "
                                              "Sociedades Titulizadoras"),
                               QStringLiteral("Grid_Fideicomisos"), QStringLiteral("cmdFideicomisos")),
                   QStringLiteral("Fideicomisos"));
    // Parts of the boxes that break into parts: kept, never shown.
    {
        // These boxes get controls and map entries like the rest. Nothing in this block hides the
        // tab; it stays out of sight because construye hides the whole additional page, so showing
        // that page would expose this one too.
        auto *w = new QWidget;
        agregaFilas(w, delContenedor(Contenedor::Partes));
        SSTab5->addTab(w, QStringLiteral("Partes"));
    }
    return SSTab5;
}
