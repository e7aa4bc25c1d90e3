/*
 * Turns keys, focus, clicks and tab changes in the declaration window into edits of the
 * declaration and of its lists in the database. enlaza runs first, once the controls exist: it
 * fills the combos, gives the grids their models and connects everything. trasCargar comes after
 * it, because it redraws those grids, and replays the stored answers. From then on eventFilter
 * applies the key and focus rules, option clicks pass through GruposOpciones before their answer
 * is stored, and the list buttons open an editor or delete a row, then show the result.
 */
#include "formulario/ventanas/declaracion/entrada_declaracion.h"
#include "formulario/ventanas/declaracion/controles_declaracion.h"

#include "common/estado_comun.h"
#include "common/listas_param.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/logica/ingreso/identificacion.h"
#include "formulario/logica/ingreso/teclas.h"
#include "formulario/ventanas/asistentes/abre_asistente.h"
#include "formulario/ventanas/asistentes/complementaria/editores_lista.h"
#include "formulario/ventanas/combos.h"
#include "plataforma/gui/entrada/entrada.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/error_motor.h"
#include "plataforma/formato.h"
#include "plataforma/gui/barra_estado.h"
#include "plataforma/gui/entrada/escritura_por_teclas.h"
#include "plataforma/mensajes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

using namespace formulario;

namespace ventanas {

namespace {

using plataforma::Icono;
using plataforma::Mensajes;

// The member of the answers that each option group edits.
const QHash<QString, Opcion OpcionesDeclaracion::*> &miembros()
{
    // Looked up by the objectName of the button group. enlazaOpciones skips a group that is not
    // listed here, so a new question needs its entry in this table, and a branch there if its
    // click has rules of its own.
    static const QHash<QString, Opcion OpcionesDeclaracion::*> m{
        {QStringLiteral("OptRectifica"), &OpcionesDeclaracion::OptRectifica},
        {QStringLiteral("optPor"), &OpcionesDeclaracion::optPor},
        {QStringLiteral("optSom"), &OpcionesDeclaracion::optSom},
        {QStringLiteral("optInmueble"), &OpcionesDeclaracion::optInmueble},
        {QStringLiteral("optExonera"), &OpcionesDeclaracion::optExonera},
        {QStringLiteral("optInafecta"), &OpcionesDeclaracion::optInafecta},
        {QStringLiteral("OptElabora"), &OpcionesDeclaracion::OptElabora},
        {QStringLiteral("optCondomino"), &OpcionesDeclaracion::optCondomino},
        {QStringLiteral("OptExtranjero"), &OpcionesDeclaracion::OptExtranjero},
        {QStringLiteral("OptFideicomiso"), &OpcionesDeclaracion::OptFideicomiso},
        {QStringLiteral("OptGeneral"), &OpcionesDeclaracion::OptGeneral},
    };
    return m;
}

// What one list needs on screen. nombre is the objectName by which the grid is found, and the
// position of a heading is the position of its field in the rows that muestraLista adds.
struct Grilla {
    ListaPrincipal lista;
    const char *nombre;
    QList<QPair<int, const char *>> codificadas;   // grid column, code list
    const char *persona;                           // accessible name
    QStringList encabezados;                       // column headings
    QList<int> ocultas;                            // columns the editors read but nobody reads on screen
};

// The column positions are used elsewhere by number: editaFila deletes an investment abroad by
// columns 0, 5, 6 and 7, three of them hidden here. Moving a column means changing those numbers
// too.
const QList<Grilla> &grillas()
{
    static const QList<Grilla> g{
        {ListaPrincipal::Dividendos, "Grid_Dividendos", {}, "Dividendos percibidos",
         {QStringLiteral("RUC"), QStringLiteral("Razón Social"), QStringLiteral("Fecha de Pago del Dividendo"),
          QStringLiteral("Dividendo Percibido"), QStringLiteral("Retención")},
         {}},
        {ListaPrincipal::Extranjero, "Grid_Extranjero", {}, "Inversiones realizadas en el extranjero",
         {QStringLiteral("Nombre o Denominación de la Empresa en el Exterior"), QStringLiteral("País"),
          QStringLiteral("Cargo, función o participación en la empresa"), QStringLiteral("Tipo de operación realizada"),
          QStringLiteral("Saldo al 31/12/2008"), QStringLiteral("Código de país"), QStringLiteral("Código de cargo"),
          QStringLiteral("Código de operación")},
         {5, 6, 7}},
        {ListaPrincipal::Fideicomisos, "TDBGrid1", {{0, "044"}, {2, "044"}, {4, "678"}, {6, "679"}},
         "Inversión Fideicomiso",
         {QStringLiteral("Fiduciario - Tipo Documento"), QStringLiteral("Fiduciario - Número de Documento"),
          QStringLiteral("Fideicomitente - Tipo Documento"), QStringLiteral("Fideicomitente - Número de Documento"),
          QStringLiteral("Tipo de Patrimonio"), QStringLiteral("Descripción del Patrimonio"),
          QStringLiteral("Tipo de Fideicomiso"), QStringLiteral("Descripción del Fideicomiso"),
          QStringLiteral("Saldo al 31/12/2008")},
         {}},
        {ListaPrincipal::Condominos, "dbGridCon", {{0, "044"}}, "Condóminos y/o Sociedad Conyugal",
         {QStringLiteral("Tipo Documento"), QStringLiteral("Número de Documento")},
         {}},
    };
    return g;
}

// An empty list still shows its column headings.
void encabeza(QTableView *vista, const Grilla &g)
{
    auto *m = qobject_cast<QStandardItemModel *>(vista->model());
    // The columns are added while the view can still hear of them. Left to
    // setHorizontalHeaderLabels, they would be added with the signals blocked and the view would
    // not know them.
    m->setColumnCount(qMax(m->columnCount(), static_cast<int>(g.encabezados.size())));
    // The view hears of the headings at once: a header that fits its sections to their
    // contents measures them once, not once a heading.
    {
        const QSignalBlocker callado(m);
        m->setHorizontalHeaderLabels(g.encabezados);
    }
    if (!g.encabezados.isEmpty())
        emit m->headerDataChanged(Qt::Horizontal, 0, int(g.encabezados.size()) - 1);
    // Comes after the columns exist. muestraLista clears the model and builds the columns again,
    // so they are hidden again at each redraw.
    for (int c : g.ocultas)
        vista->setColumnHidden(c, true);
}

// A list that has no entry falls back to the first one, the dividends.
const Grilla &grillaDe(ListaPrincipal lista)
{
    for (const Grilla &g : grillas())
        if (g.lista == lista)
            return g;
    return grillas().first();
}

// The character code of a typed key, as a key-press handler receives it; -1 for a key
// that types nothing (arrows, Delete, function keys, shortcuts).
int codigoDeTecla(const QKeyEvent *k)
{
    // Shift and the keypad flag pass, since they take part in ordinary typing; with Ctrl, Alt or
    // Meta the key is a shortcut and is left alone.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        return plataforma::ComponenteUtilitario::kEnter;
    if (k->key() == Qt::Key_Backspace)
        return plataforma::ComponenteUtilitario::kRetroceso;
    const QString t = k->text();
    // Control characters and Delete (127) are left out, and so is a text of more than one unit. A
    // typed "A" gives 65 and "ñ" gives 241.
    if (t.size() != 1 || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return -1;
    return t.at(0).unicode();
}

// Searches the children of the top-level windows and returns the first bar found. Without one it
// returns null, which the callers here test.
plataforma::BarradeEstadoKRM *barraDeEstado()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = w->findChild<plataforma::BarradeEstadoKRM *>())
            return b;
    return nullptr;
}

// Captions of the editors that are not built yet.
QString tituloEditor(const QString &editor)
{
    static const QHash<QString, const char *> t{
        {QStringLiteral("FrmRetenciones"), "Dividendos Percibidos"},
        {QStringLiteral("FrmExtranjero"), "Inversiones en el  Extranjero"},
        {QStringLiteral("FrmFide863"), "Inversiones en Fideicomisos"},
        {QStringLiteral("frmCondominio"), "Condóminos y/o Sociedad Conyugal"},
    };
    // An editor that is not in the table gives an empty title.
    return QString::fromUtf8(t.value(editor, ""));
}

} // namespace

EntradaDeclaracion::EntradaDeclaracion(Declaracion &declaracion, QDialog *ventana)
    : QObject(ventana), declaracion_(declaracion), ventana_(ventana)
{
    // The option rules get the model, the database and two ways to speak: the first asks and
    // returns true only for Yes, with No as the default button; the second only tells. As a child
    // of this object, the rules are deleted with it.
    opciones_ = new GruposOpciones(
        modelo(), base(),
        [this](const QString &texto, Icono icono) {
            return Mensajes::mostrar(texto, ventana_->windowTitle(), icono, plataforma::Botones::SiNo,
                                     plataforma::Respuesta::No) == plataforma::Respuesta::Si;
        },
        [this](const QString &texto, Icono icono) { Mensajes::mostrar(texto, ventana_->windowTitle(), icono); },
        this);
    // Both openers are held as callables; the key, double-click and button handlers below go
    // through them.
    abreAsistente = [this](int n) { asistentes::AbreAsistenteDeCasilla(n, modelo(), ventana_); };
    abreEditor = [this](const QString &editor) {
        // Passed to the editor to redraw the list it works on. An editor name other than the three
        // tested here is taken as the co-owners'.
        const auto refresco = [this, editor] {
            if (editor == QLatin1String("FrmRetenciones"))
                Get_Dividendos();
            else if (editor == QLatin1String("FrmExtranjero"))
                Get_Extranjero();
            else if (editor == QLatin1String("FrmFide863"))
                Get_Fideicomiso();
            else
                Get_Condominos();
        };
        // A false result leads to the pending dialog, which runs modally under the title from
        // tituloEditor.
        if (asistentes::AbreEditorDeLista(editor, ventana_, refresco))
            return;
        auto d = asistentes::CreaAsistentePendiente(editor, 0, ventana_);
        d->setWindowTitle(tituloEditor(editor));
        d->exec();
    };
}

// Null while no database is open, so the code that reads lists tests it first. The pointer is
// borrowed from the shared state and must not be deleted.
plataforma::BaseDatos *EntradaDeclaracion::base() const { return comun::estado().goBaseDatos.get(); }

template <typename T> T *EntradaDeclaracion::control(const QString &nombre) const
{
    // Searches the whole window, at any depth, by objectName and type; null when there is no such
    // control. A design name given twice would find just one of the two.
    return ventana_->findChild<T *>(nombre);
}

void EntradaDeclaracion::mensaje(const QString &texto, Icono icono)
{
    Mensajes::mostrar(texto, ventana_->windowTitle(), icono);
}

// Null until enlaza has run, and for a number that has no line edit, such as a document type.
QLineEdit *EntradaDeclaracion::caja(int n) const { return controles_ ? controles_->TxtValor(n) : nullptr; }

QComboBox *EntradaDeclaracion::combo(int n) const { return controles_ ? controles_->cmbtipdoc(n) : nullptr; }

// The order matters. The combos are filled before their signals are connected, so filling them
// does not run the click handlers, and the grids get their models in enlazaListas before anything
// draws rows. The address of controles is kept, so that object has to live as long as this one is
// used.
void EntradaDeclaracion::enlaza(const ControlesDeclaracion &controles)
{
    controles_ = &controles;
    tab0388_ = control<QTabWidget>(QStringLiteral("tab0388"));
    if (tab0388_) {
        // alCambiarTab judges a change by the tab that was left, so it has to know which one shows
        // at the start.
        tabAnterior_ = tab0388_->currentIndex();
        connect(tab0388_, &QTabWidget::currentChanged, this, &EntradaDeclaracion::alCambiarTab);
    }
    if (base()) {
        protegido([this] {
            auto *cmbRuc = control<QComboBox>(QStringLiteral("CmbRuc"));
            // The list of taxpayers is needed only in a new declaration (giOperacion 1). A combo
            // that already has items is left as it is, here and in the two fills below.
            if (cmbRuc && cmbRuc->count() == 0 && estado().giOperacion == 1)
                LlenaComboContribuyentes(cmbRuc);
            auto *profesion = control<QComboBox>(QStringLiteral("cboProfesion"));
            if (profesion && profesion->count() == 0)
                LlenaComboParam(profesion, QStringLiteral("979"), QStringLiteral("*"), 60, 1);
            for (const Casilla &c : Catalogo()) {
                auto *combo = this->combo(c.numero);
                // Boxes 224 to 227 read their flag at position 81 and the other document types at
                // 96, so box 225 uses 81 and box 228 uses 96. Each list starts with the blank
                // item.
                if (combo && combo->count() == 0)
                    LlenaComboTipoDoc(combo, c.numero >= 224 && c.numero <= 227 ? 81 : 96, true);
            }
        });
    }
    enlazaCasillas();
    enlazaOpciones();
    enlazaCampos();
    enlazaListas();
    CargaIdent();
    aplicaControles();
}

// Runs after enlaza, which gives the grids the models that muestraLista needs. It redraws the
// lists, replays the stored answers so that the controls match them, and ends by marking the
// declaration as unchanged.
void EntradaDeclaracion::trasCargar()
{
    // A new declaration has no taxpayer yet: the status bar names none.
    if (estado().giOperacion == 1)
        if (auto *barra = barraDeEstado()) {
            barra->setFormulario(QStringLiteral("0794"));
            barra->setNumdoc(QString());
            barra->setRazonsocial(QString());
            barra->setPeriodo_ejercicio(QString());
        }
    {
        // Covers this whole block, so the lists and the handlers below run as part of a load;
        // cmbtipdoc_Click, for one, empties no number while the model is loading.
        ModeloDeclaracion::Carga carga(modelo());
        CargaIdent();
        for (ListaPrincipal l : {ListaPrincipal::Dividendos, ListaPrincipal::Extranjero, ListaPrincipal::Fideicomisos,
                                 ListaPrincipal::Condominos})
            protegido([&] { muestraLista(l); });
        // The answers read run their handlers as while loading: nothing is asked or cleared.
        const OpcionesDeclaracion o = declaracion_.datos().opciones;
        // The answers were copied into o, so the replay follows those read at the start even if a
        // handler changes the data.
        GruposOpciones &g = *opciones_;
        // The results of these calls are dropped on purpose: a click stores what its handler
        // returns, while the replay only brings the rules and the controls up to date.
        if (o.optExonera)
            g.optExonera_Click(*o.optExonera);
        if (o.optInafecta == 1)
            g.optInafecta_Click(1);
        if (o.optInmueble)
            g.optInmueble_Click(*o.optInmueble);
        if (o.OptElabora)
            g.OptElabora_Click(*o.OptElabora, estado().gsRuc);
        if (o.optSom)
            g.optSom_Click(*o.optSom);
        if (o.optCondomino)
            g.optCondomino_Click(*o.optCondomino);
        // "No" is how a window starts: only "Si" opens a list or the patrimonial boxes.
        if (o.OptExtranjero == 1)
            g.OptExtranjero_Click(1);
        if (o.OptFideicomiso == 1)
            g.OptFideicomiso_Click(1);
        if (o.OptGeneral == 1)
            g.OptGeneral_Click(1);
        // Comes after the answers have been replayed, so it works on the state they leave.
        g.AbreCondominosAlCargar();
    }
    // The replay has changed which controls are available, and this passes the result to the
    // widgets.
    aplicaControles();
    // The end of the load: nothing was changed by the user yet.
    modelo().bModificado = false;
}

// --- Boxes ---------------------------------------------------------------------------

void EntradaDeclaracion::enlazaCasillas()
{
    // Goes through the whole catalogue and connects the boxes that have a control in this window;
    // a number without one is passed over.
    for (const Casilla &c : Catalogo()) {
        const int n = c.numero;
        if (auto *caja = this->caja(n)) {
            caja->installEventFilter(this);
            // A text set from outside the keyboard (screen readers, dictation) goes through
            // the same change dispatch as typed text.
            connect(caja, &QLineEdit::textChanged, this, [this, n](const QString &t) {
                // A text the model already holds is not written again. This covers typed text,
                // which the kit has just written through textEdited, and text that came from the
                // model itself.
                if (t != modelo().texto(n))
                    modelo().escribir(n, t);
            });
        } else if (auto *combo = this->combo(n)) {
            // A choice by the user runs the full rule, which empties the number; the second
            // connection answers to a change from any source and only sets the length.
            connect(combo, &QComboBox::activated, this, [this, n](int) { protegido([&] { cmbtipdoc_Click(n); }); });
            // However the type was set (the opening, the declarant's answer), its number box
            // takes that type's length.
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, n](int) { protegido([&] { largoDocumento(n); }); });
        }
    }
}

// Finds the number box that belongs to a type box, by the link in the catalogue. It returns 0 when
// there is none, and the callers then stop because caja finds no control.
int EntradaDeclaracion::numeroDeDocumento(int tipo) const
{
    for (const Casilla &c : Catalogo())
        if (c.clase == ClaseCasilla::Documento && c.tipoDocumento == tipo)
            return c.numero;
    return 0;
}

void EntradaDeclaracion::largoDocumento(int tipo)
{
    auto *combo = this->combo(tipo);
    const int numero = numeroDeDocumento(tipo);
    auto *caja = this->caja(numero);
    if (!combo || !caja)
        return;
    // The item starts with the two-character code. Val reads it as a number, so "01" is looked up
    // as "1".
    const QString codigo = combo->currentText().left(2);
    int largo = 0;
    if (base())
        largo = comun::LongitudDocumento(QString::number(plataforma::Val(codigo).entero()));
    // A type without a known length, or a window without a database, falls back to the length the
    // catalogue gives the number box.
    if (largo <= 0)
        largo = BuscaCasilla(numero)->longitud;
    // A number the declaration already holds is never cut.
    caja->setMaxLength(qMax(largo, caja->text().size()));
}

void EntradaDeclaracion::cmbtipdoc_Click(int tipo)
{
    auto *combo = this->combo(tipo);
    const int numero = numeroDeDocumento(tipo);
    if (!combo || !caja(numero))
        return;
    // While the window loads a type only sets the length; a type chosen empties the number.
    if (!modelo().cargando()) {
        // The blank item means that there is no document, so its number box is handed to
        // Descasilla. With a real type the old number is emptied first, since it belonged to
        // another kind of document, and the box is then handed to Habcasilla.
        if (combo->currentText().left(2).trimmed().isEmpty())
            modelo().Descasilla(numero);
        else {
            modelo().escribir(numero, QString());
            modelo().Habcasilla(numero);
        }
    }
    // Done after the emptying: largoDocumento never goes below the length of the text in the box,
    // so a measure taken earlier would still count the old number.
    largoDocumento(tipo);
}

// Returns true when the key is dealt with here and the line edit must not see it, false to let it
// through. TeclaEnCasilla decides; this method carries out its answer: open the assistant, move
// on, swallow the key, let it type or type another character.
bool EntradaDeclaracion::teclaEnCasilla(QLineEdit *caja, int n, QKeyEvent *evento)
{
    const int codigo = codigoDeTecla(evento);
    // Keys that type nothing, such as the arrows, and keys in a blocked box go straight to the
    // line edit.
    if (codigo < 0 || modelo().estado(n).bloqueada)
        return false;
    const Casilla *c = BuscaCasilla(n);
    QString item;
    // The number box of a document passes the chosen type along, so the rule can depend on it; for
    // other boxes the text stays empty.
    if (c->tipoDocumento)
        if (auto *combo = this->combo(c->tipoDocumento))
            item = combo->currentText();
    const Tecla t = TeclaEnCasilla(n, codigo, item);
    if (!modelo().cargando())
        modelo().bModificado = true;
    if (t.abreAsistente) {
        abreAsistenteDesde(caja, n);
        return true;
    }
    // The move does not end the method: the code returned with it still decides whether the key
    // itself is swallowed.
    if (t.siguiente)
        plataforma::EnviaTab(QStringLiteral("TAB"));
    if (t.codigo == 0)
        return true;
    // An unchanged code is left for the line edit to type. A different one is inserted in its
    // place: if 97 were typed and the rule answered 65, the box would receive "A" and the key "a"
    // would go no further.
    if (t.codigo == codigo)
        return false;
    caja->insert(QString(QChar(t.codigo)));
    return true;
}

// Shared by the key and the double click. The assistant may leave the box hidden or disabled, and
// then the focus is not forced back on it.
void EntradaDeclaracion::abreAsistenteDesde(QLineEdit *caja, int n)
{
    protegido([&] { abreAsistente(n); });
    // The assistant closed: the window comes back to the front with the focus on the box that
    // opened it, so the box shows what the assistant wrote as it shows a typed amount, and
    // leaving it gives it its display format (credits and deductions in parentheses).
    if (!caja->isVisible() || !caja->isEnabled())
        return;
    caja->window()->activateWindow();
    caja->setFocus(Qt::ActiveWindowFocusReason);
}

// Adjusts the length limit and tells the model about the focus. It returns false on all its paths,
// so the line edit still handles its own focus event.
bool EntradaDeclaracion::focoEnCasilla(QLineEdit *caja, int n, bool entra)
{
    const Casilla *c = BuscaCasilla(n);
    // A length of 0 means no limit; 32767 is the limit a QLineEdit has by default.
    auto limite = [](int l) { return l > 0 ? l : 32767; };
    if (entra) {
        // Read before the model hears of the focus, so the decision below rests on the state in
        // which the box was entered.
        const bool bloqueada = modelo().estado(n).bloqueada;
        modelo().alRecibirFoco(n);
        if (bloqueada) {
            // A blocked box does not keep the focus; it goes to the tab control.
            if (tab0388_)
                tab0388_->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Names and document numbers keep their length (a document type sets it).
        if (c->presentacion != Presentacion::Texto)
            caja->setMaxLength(qMax(limite(LongitudConFoco(*c)), caja->text().size()));
    } else {
        // A disabled box skips alPerderFoco and gets its display format here, unless the
        // declaration was sent or the box is empty. The second half of the pattern serves negative
        // amounts: 1234567 shows as 1,234,567 and -1500 as (1,500).
        if (!caja->isEnabled()) {
            // Switched off while it had the focus.
            caja->setMaxLength(qMax(14, caja->text().size()));
            if (!estado().gbEnviada && !modelo().Vacio(n))
                modelo().escribir(n, plataforma::Format(modelo().texto(n),
                                                        QStringLiteral("##,###,###,##0;(##,###,###,##0)")));
            return false;
        }
        // Set before alPerderFoco, so the limit without focus is in place for a display text that
        // the model may write. setMaxLength cuts a longer text, which is why the present length is
        // the least it gets.
        if (!modelo().estado(n).bloqueada && c->presentacion != Presentacion::Texto)
            caja->setMaxLength(qMax(limite(LongitudSinFoco(*c)), caja->text().size()));
        modelo().alPerderFoco(n);
        // Leaving box 102 or 133 makes the rules look at the co-owners' answer again; respuesta
        // stores the result only if it differs.
        if (n == 102 || n == 133)
            respuesta(QStringLiteral("optCondomino"),
                      opciones_->RevisaCondominos(respuestaDe(QStringLiteral("optCondomino"))));
    }
    return false;
}

// Returning true ends the event here, false lets the control have it. The taxpayer list is handled
// first, then the box controls, recognised by their name, and last the few other fields that have
// key rules.
bool EntradaDeclaracion::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto->objectName() == QLatin1String("CmbRuc") && qobject_cast<QComboBox *>(objeto)) {
        // The taxpayer is chosen in the open list: on the closed combo box typing never changes
        // the choice. Help, the keys that open the list (F4, Alt+Down, Alt+Up) and the keys that
        // leave it (Tab, Shift+Tab, Ctrl+Tab between the tabs) act; Enter moves on as in the
        // other fields. The Alt shortcuts act before the key reaches the list.
        if (tipo != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The Enter key is swallowed and a Tab sent in its place, so the combo does not act on
            // it.
            plataforma::EnviaTab(QStringLiteral("TAB"));
            return true;
        }
        const bool abreLista = k->key() == Qt::Key_F4 ||
                               ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) &&
                                (k->modifiers() & Qt::AltModifier));
        if (k->key() == Qt::Key_F1 || abreLista)
            return false;
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            // Not the list's: it goes on to the window (Ctrl+Tab to the tabs), never searched.
            evento->ignore();
            return true;
        }
        // Tab and Shift+Tab pass; other plain keys end here, letters and the bare arrows included,
        // so the choice cannot change by accident.
        return k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
    }
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return QObject::eventFilter(objeto, evento);
    const QString nombre = caja->objectName();
    if (nombre.startsWith(QLatin1String("TxtValor_"))) {
        // The prefix has nine characters, so "TxtValor_118" gives 118. A number that is not in the
        // catalogue is left alone, which lets the calls below use BuscaCasilla without testing it
        // again.
        const int n = nombre.mid(9).toInt();
        if (!BuscaCasilla(n))
            return false;
        switch (tipo) {
        case QEvent::KeyPress:
            return teclaEnCasilla(caja, n, static_cast<QKeyEvent *>(evento));
        case QEvent::MouseButtonDblClick:
            // Opens the assistant only for a box that has one and is enabled; elsewhere the double
            // click keeps its usual effect of selecting text.
            if (BuscaCasilla(n)->asistente != Asistente::Ninguno && caja->isEnabled()) {
                abreAsistenteDesde(caja, n);
                return true;
            }
            return false;
        case QEvent::FocusIn:
            return focoEnCasilla(caja, n, true);
        case QEvent::FocusOut:
            return focoEnCasilla(caja, n, false);
        default:
            return false;
        }
    }
    if (tipo == QEvent::KeyPress) {
        const int codigo = codigoDeTecla(static_cast<QKeyEvent *>(evento));
        if (codigo < 0)
            return false;
        // Each field has its own rule for keys. The mail rule also gets the text so far, since its
        // answer can depend on it.
        Tecla t;
        if (nombre == QLatin1String("TxtMail"))
            t = TeclaEnCorreo(caja->text(), codigo);
        else if (nombre == QLatin1String("TxtTelefono"))
            t = TeclaEnTelefono(codigo);
        else if (nombre == QLatin1String("txtOrden"))
            t = TeclaEnOrden(codigo);
        else if (nombre == QLatin1String("txtVerifica"))
            t = TeclaEnVerificador(codigo);
        else
            return false;
        if (nombre == QLatin1String("txtOrden"))
            estado().gbOrdenModificado = true;
        if (t.siguiente) {
            // Enter goes straight from the order number to its check digit, whatever the tab order
            // says; the other fields move on as with Tab.
            if (nombre == QLatin1String("txtOrden")) {
                if (QWidget *v = control(QStringLiteral("txtVerifica")))
                    v->setFocus(Qt::TabFocusReason);
            } else {
                plataforma::EnviaTab(QStringLiteral("TAB"));
            }
        }
        // Only a code of 0 swallows the key; with any other, the field types the key itself.
        return t.codigo == 0;
    }
    if (tipo == QEvent::FocusOut && nombre == QLatin1String("MkeFecNac")) {
        // displayText is compared, not text, because with an input mask it also holds the mask's
        // blanks and separators.
        const QString queda = FechaNacimientoAlSalir(caja->displayText());
        if (queda != caja->displayText()) {
            caja->setText(queda);
            // Comes after setText, whose change signal may have copied the replaced text into the
            // data; the stored date has to end up empty.
            declaracion_.modifica([](DatosDeclaracion &d) { d.fechaNacimientoConyuge.clear(); });
        }
    }
    return false;
}

// --- Other fields --------------------------------------------------------------------

void EntradaDeclaracion::enlazaCampos()
{
    for (const char *nombre : {"TxtMail", "TxtTelefono", "txtOrden", "txtVerifica", "MkeFecNac"})
        if (QWidget *w = control(QString::fromLatin1(nombre)))
            w->installEventFilter(this);
    if (auto *correo = control<QLineEdit>(QStringLiteral("TxtMail"))) {
        // An address longer than what a declaration keeps is refused whole, however it
        // arrives (typed, set by a screen reader or dictation), never cut or dropped.
        correo->setMaxLength(32767);
        // Drops whatever was connected to these two signals, the kit's own binding included, which
        // would store an address of any length. The connection below becomes the way from the
        // field to the data.
        disconnect(correo, &QLineEdit::textEdited, nullptr, nullptr);
        disconnect(correo, &QLineEdit::textChanged, nullptr, nullptr);
        connect(correo, &QLineEdit::textChanged, this, [this, correo](const QString &t) {
            if (t.size() > kLargoCorreo) {
                QApplication::beep();
                // A text that arrived at once is refused whole.
                const QString antes = plataforma::TextoAntesDeEscribir(correo).value_or(declaracion_.datos().correo);
                plataforma::CortaEscritura(correo);
                // Setting the earlier text runs this handler again. That text is within the limit,
                // so the second pass stores it only if it differs from the data.
                correo->setText(antes);
                return;
            }
            // Showing the stored address raises the signal too; the test keeps that from counting
            // as a change.
            if (t != declaracion_.datos().correo)
                declaracion_.modifica([&](DatosDeclaracion &d) { d.correo = t; });
        });
    }
    // The description follows the profession shown, chosen or opened with the declaration.
    if (auto *profesion = control<QComboBox>(QStringLiteral("cboProfesion"))) {
        connect(profesion, &QComboBox::currentIndexChanged, this, [this](int) { cboProfesion_Click(); });
        // The combo was filled before this connection existed, so the description is set once by
        // hand.
        cboProfesion_Click();
    }
    // Whatever taxpayer the list shows, however it came there, is the declaration's.
    if (auto *cmbRuc = control<QComboBox>(QStringLiteral("CmbRuc"))) {
        cmbRuc->installEventFilter(this);
        // Connected after enlaza has filled the list, so it answers to choices and not to the
        // filling.
        connect(cmbRuc, &QComboBox::currentIndexChanged, this, [this](int) { protegido([this] { CmbRuc_Click(); }); });
    }
}

// The description starts at position 6 of the item and takes at most 60 characters. The combo is
// not tested for null, as both calls are made where it was found.
void EntradaDeclaracion::cboProfesion_Click()
{
    auto *combo = control<QComboBox>(QStringLiteral("cboProfesion"));
    if (auto *texto = control<QLineEdit>(QStringLiteral("txtProfesion")))
        texto->setText(combo->currentText().mid(6, 60).trimmed());
}

// --- Identification ------------------------------------------------------------------

void EntradaDeclaracion::CargaIdent()
{
    // Sets up the identification for the kind of work: a new declaration (1) chooses its taxpayer
    // in the list, an existing one (2) shows its number fixed. With another value nothing changes,
    // not even the name boxes.
    auto *cmbRuc = control<QComboBox>(QStringLiteral("CmbRuc"));
    auto *txtNumRuc = control<QLineEdit>(QStringLiteral("TxtNumRuc"));
    if (!cmbRuc || !txtNumRuc)
        return;
    const int operacion = estado().giOperacion;
    if (operacion == 1) {
        txtNumRuc->setEnabled(false);
        txtNumRuc->setVisible(false);
        cmbRuc->setEnabled(true);
        cmbRuc->setVisible(true);
    } else if (operacion == 2) {
        cmbRuc->setEnabled(false);
        cmbRuc->setVisible(false);
        txtNumRuc->setEnabled(false);
        // The data are copied, given the taxpayer's number and put back whole with fija.
        DatosDeclaracion d = declaracion_.datos();
        d.ruc = estado().gsRuc;
        declaracion_.fija(d);
        txtNumRuc->setText(estado().gsRuc);
        txtNumRuc->setVisible(true);
    } else {
        return;
    }
    // The three name boxes are filled from the chosen taxpayer, so only their first flag is put to
    // false; the block and the background are passed back as they were read.
    for (int n : {801, 802, 803}) {
        const EstadoCasilla e = modelo().estado(n);
        modelo().fijarEstado(n, false, e.bloqueada, e.fondo);
    }
}

// Called by the list's own signal, so the combo exists. An item that cannot be read as a taxpayer
// leaves the names, the status bar and the data as they were.
void EntradaDeclaracion::CmbRuc_Click()
{
    auto *cmbRuc = control<QComboBox>(QStringLiteral("CmbRuc"));
    const QString item = cmbRuc->currentText();
    if (const auto c = LeeItemContribuyente(item)) {
        modelo().escribir(801, c->apellidoPaterno);
        modelo().escribir(802, c->apellidoMaterno);
        modelo().escribir(803, c->nombres);
        // Set before the status bar and the data, which both take the name from here.
        estado().gsRazonSocial = c->razonSocial();
        if (auto *barra = barraDeEstado()) {
            barra->setNumdoc(c->ruc);
            barra->setRazonsocial(estado().gsRazonSocial.trimmed());
        }
        estado().gsRuc = c->ruc;
        declaracion_.modifica([&](DatosDeclaracion &d) {
            d.ruc = c->ruc;
            d.razonSocial = estado().gsRazonSocial;
        });
    }
    // If this taxpayer already has a declaration for the period, the first tab is brought back;
    // the message itself comes from ValIdent or ValIdent2. The database is tested first because
    // ExisteDeclaracion needs it.
    if (estado().giOperacion == 1 && base() &&
        ExisteDeclaracion(*base(), RucDeItem(item), estado().gsPeriodo, estado().giSemana) && tab0388_)
        tab0388_->setCurrentIndex(0);
}

// Gathers the identification from the list, the shared state and the stored answers, has
// formulario::ValIdent check it and shows the outcome. Mode "0" reports nothing on screen, and
// other modes show the first failure and put the focus on its field. Without a database it returns
// false.
bool EntradaDeclaracion::ValIdent(const QString &modo)
{
    auto *cmbRuc = control<QComboBox>(QStringLiteral("CmbRuc"));
    const OpcionesDeclaracion &o = declaracion_.datos().opciones;
    DatosIdentificacion d;
    d.nueva = estado().giOperacion == 1;
    d.textoCmbRuc = cmbRuc ? cmbRuc->currentText() : QString();
    d.ruc = estado().gsRuc;
    d.optPor = o.optPor;
    d.optSom = o.optSom;
    d.OptRectifica = o.OptRectifica;
    d.telefono = declaracion_.datos().telefono;
    if (!base())
        return false;
    const ResultadoIdentificacion r = formulario::ValIdent(*base(), d, estado().gsPeriodo);
    auto aTab0 = [this] {
        if (tab0388_)
            tab0388_->setCurrentIndex(0);
    };
    // An existing declaration stops everything before the shared period and taxpayer are changed.
    if (r.yaExiste) {
        aTab0();
        if (auto *barra = barraDeEstado())
            barra->setPeriodo_ejercicio(estado().gsPeriodo);
        mensaje(kDeclaracionYaExiste, Icono::Critico);
        return false;
    }
    // In a new declaration the period and the taxpayer are stored even if a check failed. The
    // rates are loaded after the period has been set.
    if (d.nueva) {
        estado().gsPeriodo = QStringLiteral("2008");
        estado().gsRuc = r.ruc;
        if (auto *barra = barraDeEstado())
            barra->setPeriodo_ejercicio(estado().gsPeriodo);
        protegido([] { CargaTasas(); });
    }
    if (r.fallas.isEmpty())
        return true;
    if (modo == QLatin1String("0")) {
        // The validation listing writes the lines itself (formulario::ValIdent gives them);
        // a failure of checks 1 to 4 brings the identification back.
        for (const FallaIdentificacion &f : r.fallas)
            if (f.numero <= 4)
                aTab0();
        return false;
    }
    aTab0();
    // Failures are shown one at a time: the first is told, and the others wait for the next
    // attempt.
    const FallaIdentificacion &f = r.fallas.first();
    mensaje(f.mensaje, Icono::Critico);
    if (!f.foco.isEmpty())
        if (QWidget *w = control(f.foco))
            w->setFocus(Qt::OtherFocusReason);
    return false;
}

// Checks again only that the declaration does not exist yet. Unlike ValIdent, it returns true
// without a database, and also for a declaration that is not new.
bool EntradaDeclaracion::ValIdent2()
{
    if (estado().giOperacion != 1 || !base())
        return true;
    auto *cmbRuc = control<QComboBox>(QStringLiteral("CmbRuc"));
    if (!ExisteDeclaracion(*base(), RucDeItem(cmbRuc ? cmbRuc->currentText() : QString()), estado().gsPeriodo))
        return true;
    if (tab0388_)
        tab0388_->setCurrentIndex(0);
    if (auto *barra = barraDeEstado())
        barra->setPeriodo_ejercicio(estado().gsPeriodo);
    mensaje(kDeclaracionYaExiste, Icono::Critico);
    return false;
}

// The signal comes when the new tab already shows, so a refusal means going back. Only leaving the
// first tab is checked, and not in a declaration already sent. tabAnterior_ is updated before the
// tests, so it stays right when the method returns early.
void EntradaDeclaracion::alCambiarTab(int indice)
{
    const int dejado = tabAnterior_;
    tabAnterior_ = indice;
    if (estado().gbEnviada || dejado != 0 || enCambioDeTab_)
        return;
    // ValIdent can itself return to the first tab, which calls this method again. From 0 to 2 with
    // a failure, the inner call sees 2 as the tab left and stops; the flag guards against a second
    // check as well.
    enCambioDeTab_ = true;
    // Starts as false, so a check that does not reach its end counts as a refusal.
    bool bien = false;
    protegido([&] { bien = ValIdent(QStringLiteral("1")); });
    enCambioDeTab_ = false;
    if (!bien) {
        tabAnterior_ = 0;
        if (tab0388_ && tab0388_->currentIndex() != 0) {
            // The return to the first tab is not a change made by the user, so its signal is held
            // back.
            const QSignalBlocker bloqueo(tab0388_);
            tab0388_->setCurrentIndex(0);
        }
        return;
    }
    // Once the identification has passed, the taxpayer of a new declaration can no longer be
    // changed.
    if (estado().giOperacion == 1)
        if (QWidget *cmbRuc = control(QStringLiteral("CmbRuc")))
            cmbRuc->setEnabled(false);
}

// --- Option groups -------------------------------------------------------------------

Respuesta EntradaDeclaracion::respuestaDe(const QString &grupo) const
{
    // An unknown group gives a null member pointer, answered here as a question without an answer.
    auto m = miembros().value(grupo);
    return m ? declaracion_.datos().opciones.*m : std::nullopt;
}

void EntradaDeclaracion::respuesta(const QString &grupo, Respuesta r)
{
    auto m = miembros().value(grupo);
    // The same answer is not stored again, so it does not go through modifica as if it were a
    // change.
    if (!m || declaracion_.datos().opciones.*m == r)
        return;
    declaracion_.modifica([&](DatosDeclaracion &d) { d.opciones.*m = r; });
}

void EntradaDeclaracion::enlazaOpciones()
{
    // Takes only the groups that have a member in the table; the name is captured by value because
    // the loop's variable is gone when the click arrives.
    for (QButtonGroup *grupo : ventana_->findChildren<QButtonGroup *>()) {
        const QString nombre = grupo->objectName();
        if (!miembros().contains(nombre))
            continue;
        grupos_.insert(nombre, grupo);
        connect(grupo, &QButtonGroup::idClicked, this, [this, nombre](int boton) {
            protegido([&] {
                GruposOpciones &g = *opciones_;
                // Starts as the button clicked. optPor has no branch below, so its answer is
                // stored as it comes.
                Respuesta r = boton;
                if (nombre == QLatin1String("optCondomino"))
                    r = g.optCondomino_Click(boton);
                else if (nombre == QLatin1String("OptElabora"))
                    r = g.OptElabora_Click(boton, estado().gsRuc);
                else if (nombre == QLatin1String("optExonera"))
                    r = g.optExonera_Click(boton);
                else if (nombre == QLatin1String("optInafecta"))
                    r = g.optInafecta_Click(boton);
                else if (nombre == QLatin1String("optInmueble"))
                    r = g.optInmueble_Click(boton);
                else if (nombre == QLatin1String("OptRectifica"))
                    r = g.OptRectifica_Click(boton);
                else if (nombre == QLatin1String("optSom"))
                    r = g.optSom_Click(boton);
                else if (nombre == QLatin1String("OptExtranjero"))
                    r = g.OptExtranjero_Click(boton);
                else if (nombre == QLatin1String("OptFideicomiso"))
                    r = g.OptFideicomiso_Click(boton);
                else if (nombre == QLatin1String("OptGeneral"))
                    r = g.OptGeneral_Click(boton);
                // The kit has already stored the button clicked. If the rule answers something
                // else, for instance after the user says No to its question, this puts the rule's
                // answer in its place.
                respuesta(nombre, r);
            });
        });
    }
    // The rules do not touch the widgets: they announce that the availability changed or that a
    // list was emptied, and these two connections carry it to the screen.
    connect(opciones_, &GruposOpciones::controlesCambiados, this, &EntradaDeclaracion::aplicaControles);
    connect(opciones_, &GruposOpciones::listaVaciada, this, [this](ListaPrincipal lista) {
        muestraLista(lista);
        // Written after muestraLista, which puts its own count in the same label.
        if (lista == ListaPrincipal::Condominos)
            if (auto *l = control<QLabel>(QStringLiteral("lblNumSum")))
                l->setText(QStringLiteral("0 Registro(s)"));
    });
}

// Copies the availability worked out by the option rules to the widgets. It sets every control it
// names from the present flags, so it can be repeated at will; a name the window does not have is
// skipped.
void EntradaDeclaracion::aplicaControles()
{
    const ControlesOpciones &c = opciones_->controles();
    auto habilita = [this](const QString &nombre, bool si) {
        if (QWidget *w = control(nombre))
            w->setEnabled(si);
    };
    habilita(QStringLiteral("fraCondominios"), c.fraCondominios);
    // The two buttons are switched along with their frame, while the list and its buttons follow a
    // flag of their own.
    for (const char *b : {"optCondomino_0", "optCondomino_1"})
        habilita(QString::fromLatin1(b), c.fraCondominios);
    for (const char *b : {"fraDoc", "cmdCondominio_0", "cmdCondominio_1"})
        habilita(QString::fromLatin1(b), c.listaCondominos);
    habilita(QStringLiteral("FraLegal"), c.FraLegal);
    // Two conditions meet here: the answers must allow the personal file, and the declaration must
    // not have been sent.
    habilita(QStringLiteral("Cmdgeneral_3"), c.archivoPersonalizado && !estado().gbEnviada);
    for (const char *b : {"Grid_Extranjero", "CmdExtranjero_0", "CmdExtranjero_1", "CmdExtranjero_2"})
        habilita(QString::fromLatin1(b), c.extranjero);
    for (const char *b : {"Grid_Fideicomisos", "cmdFideicomisos_0", "cmdFideicomisos_1", "cmdFideicomisos_2"})
        habilita(QString::fromLatin1(b), c.fideicomisos);
}

// --- Lists ---------------------------------------------------------------------------

void EntradaDeclaracion::enlazaListas()
{
    for (const Grilla &g : grillas()) {
        auto *vista = control<QTableView>(QString::fromLatin1(g.nombre));
        if (!vista)
            continue;
        // encabeza and muestraLista cast the model to QStandardItemModel without testing it, so it
        // has to be set here, before either of them runs, and not be replaced by another kind.
        vista->setModel(new QStandardItemModel(vista));
        vista->setAccessibleName(QString::fromUtf8(g.persona));
        vista->verticalHeader()->setVisible(false);
        vista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        encabeza(vista, g);
        vista->setSelectionBehavior(QAbstractItemView::SelectRows);
        vista->setSelectionMode(QAbstractItemView::SingleSelection);
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        const ListaPrincipal lista = g.lista;
        // A double click does the same as the button for modifying: index 1, or 4 for the trusts,
        // whose buttons are numbered from 3. On the co-owners it does nothing, and neither does it
        // once the declaration has been sent.
        connect(vista, &QTableView::doubleClicked, this, [this, lista] {
            if (estado().gbEnviada)
                return;
            protegido([&] {
                if (lista == ListaPrincipal::Dividendos)
                    CmdDividendos_Click(1);
                else if (lista == ListaPrincipal::Extranjero)
                    CmdExtranjero_Click(1);
                else if (lista == ListaPrincipal::Fideicomisos)
                    cmdFideicomisos_Click(4);
            });
        });
    }
    // Connects the buttons of one array by name, for example cmdFideicomisos_4, and calls the
    // handler with that number. A button the window lacks is passed over.
    auto botones = [this](const char *arreglo, int desde, int hasta, void (EntradaDeclaracion::*clic)(int)) {
        for (int i = desde; i <= hasta; ++i)
            if (auto *b = control<QPushButton>(QStringLiteral("%1_%2").arg(QLatin1String(arreglo)).arg(i)))
                connect(b, &QPushButton::clicked, this, [this, clic, i] { protegido([&] { (this->*clic)(i); }); });
    };
    botones("CmdDividendos", 0, 2, &EntradaDeclaracion::CmdDividendos_Click);
    botones("CmdExtranjero", 0, 2, &EntradaDeclaracion::CmdExtranjero_Click);
    botones("cmdFideicomisos", 0, 5, &EntradaDeclaracion::cmdFideicomisos_Click);
    botones("cmdCondominio", 0, 1, &EntradaDeclaracion::cmdCondominio_Click);
    if (base())
        protegido([this] {
            for (const Grilla &g : grillas())
                muestraLista(g.lista);
        });
}

// Builds a list again from the database: model, headings, selection and the labels with its
// totals. It does nothing without a database.
void EntradaDeclaracion::muestraLista(ListaPrincipal lista)
{
    if (!base())
        return;
    const Grilla &g = grillaDe(lista);
    if (auto *vista = control<QTableView>(QString::fromLatin1(g.nombre))) {
        auto *m = qobject_cast<QStandardItemModel *>(vista->model());
        // For each coded column, the table from code to text is read once, before the rows, and
        // not again for each cell.
        QHash<int, QHash<int, QString>> valores;
        for (const auto &[columna, codigos] : g.codificadas)
            valores.insert(columna, ValoresDeCodigos(*base(), QString::fromLatin1(codigos)));
        // Also removes the headings and the columns, which is why encabeza runs again after the
        // rows.
        m->clear();
        for (const QStringList &fila : FilasDeLista(*base(), lista)) {
            QList<QStandardItem *> celdas;
            for (int i = 0; i < fila.size(); ++i) {
                auto *celda = new QStandardItem(fila[i]);
                // The stored value stays behind the text shown. valoresFila reads it from here, so
                // deletions work with codes and not with descriptions.
                celda->setData(fila[i], Qt::UserRole);
                // "01" is looked up as 1; a code the table does not have is shown as it is stored.
                if (valores.contains(i))
                    celda->setText(valores[i].value(static_cast<int>(plataforma::Val(fila[i]).entero()), fila[i]));
                celdas << celda;
            }
            m->appendRow(celdas);
        }
        encabeza(vista, g);
        // Clearing the model lost the selection. With the first row selected, the buttons for
        // modifying and deleting have a row to work on.
        if (m->rowCount() > 0)
            vista->setCurrentIndex(m->index(0, 0));
    }
    // The labels are filled even if the window has no grid for this list.
    rotulos(lista);
}

// Counts and adds up in the database, not in the grid, and writes the results to the labels that
// exist.
void EntradaDeclaracion::rotulos(ListaPrincipal lista)
{
    if (!base())
        return;
    auto pon = [this](const char *nombre, const QString &texto) {
        if (auto *l = control<QLabel>(QString::fromLatin1(nombre)))
            l->setText(texto);
    };
    switch (lista) {
    case ListaPrincipal::Dividendos: {
        const RotulosLista r = Cuenta_y_Suma_Dividendos(*base());
        pon("LblCtd_Retenciones", r.cantidad);
        pon("lblTotal_Distribuido", r.total);
        pon("LblTotal_Retencion", r.retencion);
        break;
    }
    case ListaPrincipal::Extranjero: {
        const RotulosLista r = Cuenta_y_Suma_Extranjero(*base());
        pon("LblCtd_Extranjeros", r.cantidad);
        pon("lblTotal_Extranjero", r.total);
        break;
    }
    case ListaPrincipal::Fideicomisos: {
        const RotulosLista r = Cuenta_y_Suma_Fideicomiso0863(*base());
        pon("Label18", r.cantidad);
        // The total of the trusts has no label set here: it goes into the declaration's data, put
        // back whole with fija.
        DatosDeclaracion d = declaracion_.datos();
        d.totalFideicomiso = r.total;
        declaracion_.fija(d);
        break;
    }
    case ListaPrincipal::Condominos:
        pon("lblNumSum", Cuenta_condomino(*base()));
        break;
    }
}

void EntradaDeclaracion::Get_Dividendos() { muestraLista(ListaPrincipal::Dividendos); }
void EntradaDeclaracion::Get_Extranjero() { muestraLista(ListaPrincipal::Extranjero); }
void EntradaDeclaracion::Get_Fideicomiso() { muestraLista(ListaPrincipal::Fideicomisos); }
void EntradaDeclaracion::Get_Condominos() { muestraLista(ListaPrincipal::Condominos); }

// Returns -1 when there is no grid, no model, no row or no selected row, so callers have one value
// to test.
int EntradaDeclaracion::filaActual(const QString &grilla) const
{
    auto *vista = control<QTableView>(grilla);
    if (!vista || !vista->model() || vista->model()->rowCount() == 0)
        return -1;
    return vista->currentIndex().isValid() ? vista->currentIndex().row() : -1;
}

// Reads the stored values, hidden columns included, not the texts shown. A negative row gives an
// empty list, from which value(i) takes empty texts.
QStringList EntradaDeclaracion::valoresFila(const QString &grilla, int fila) const
{
    QStringList valores;
    auto *vista = control<QTableView>(grilla);
    if (!vista || fila < 0)
        return valores;
    for (int c = 0; c < vista->model()->columnCount(); ++c)
        valores << vista->model()->index(fila, c).data(Qt::UserRole).toString();
    return valores;
}

bool EntradaDeclaracion::confirmaEliminar()
{
    // No is the default button, so a hasty Enter deletes nothing.
    return Mensajes::mostrar(QStringLiteral("¿Esta seguro de Eliminar?. Esta información no podrá ser recuperada"),
                             QStringLiteral("Eliminar Registro"), Icono::Pregunta, plataforma::Botones::SiNo,
                             plataforma::Respuesta::No) == plataforma::Respuesta::Si;
}

// Shared by the lists of dividends, investments abroad and trusts. An indice of 0 adds, 1 modifies
// and any other deletes, so callers must bring their button number to this range.
void EntradaDeclaracion::editaFila(ListaPrincipal lista, const QString &grilla, const QString &editor, int indice)
{
    auto *vista = control<QTableView>(grilla);
    const bool vacia = !vista || !vista->model() || vista->model()->rowCount() == 0;
    if (indice == 0) {
        // Set before the editor opens, as the way to tell it whether it adds or modifies.
        estado().gsModoDetalle = QStringLiteral("NUEVO");
        abreEditor(editor);
        modelo().bModificado = true;
        return;
    }
    if (indice == 1) {
        if (vacia) {
            mensaje(QStringLiteral("No existen registros para modificar"), Icono::Critico);
            return;
        }
        estado().gsModoDetalle = QStringLiteral("MODIFICA");
        // Kept because a redraw during the edit selects the first row. After editing row 3 the
        // selection goes back to 3, provided the list still has that many rows.
        const int fila = filaActual(grilla);
        abreEditor(editor);
        modelo().bModificado = true;
        auto *m = vista->model();
        if (m->rowCount() > 0 && fila >= 0 && fila < m->rowCount())
            vista->setCurrentIndex(m->index(fila, 0));
        return;
    }
    if (vacia) {
        mensaje(QStringLiteral("No existen registros para eliminar"), Icono::Critico);
        return;
    }
    if (!confirmaEliminar())
        return;
    // Must be read before the deletion and the redraw, while the row is still in the grid.
    const QStringList k = valoresFila(grilla, filaActual(grilla));
    try {
        // Each list is deleted by the columns that identify a row: number and date for a dividend,
        // name and three codes for an investment abroad. For a trust column 5, the description, is
        // left out, so the sixth value comes from column 6.
        if (lista == ListaPrincipal::Dividendos)
            Eliminar_Dividendos(*base(), k.value(0), k.value(2));
        else if (lista == ListaPrincipal::Extranjero)
            Eliminar_Extranjero(*base(), k.value(0), k.value(5), k.value(6), k.value(7));
        else
            Eliminar_Fideicomiso(*base(), {k.value(0), k.value(1), k.value(2), k.value(3), k.value(4), k.value(6)});
    } catch (const plataforma::ErrorMotor &e) {
        // After an error the list is read again, so the screen shows what the database really
        // holds, and the declaration is not marked as changed.
        Mensajes::mostrar(QStringLiteral("Error : ") + QString::number(e.numero()) + QStringLiteral(" Descripción : ") +
                              e.texto() + QLatin1Char(' '),
                          QStringLiteral("Error"), Icono::Informacion);
        muestraLista(lista);
        return;
    }
    muestraLista(lista);
    modelo().bModificado = true;
}

void EntradaDeclaracion::CmdDividendos_Click(int indice)
{
    // Taken before the action, because a deletion can leave the list empty: only a list that
    // already had no row sends the focus to the button for adding.
    const bool vacia = filaActual(QStringLiteral("Grid_Dividendos")) < 0;
    editaFila(ListaPrincipal::Dividendos, QStringLiteral("Grid_Dividendos"), QStringLiteral("FrmRetenciones"), indice);
    if (indice == 2 && vacia)
        if (QWidget *b = control(QStringLiteral("CmdDividendos_0")))
            b->setFocus(Qt::OtherFocusReason);
    // Box 118 follows the total of the list. It is read from the label that muestraLista has just
    // refreshed and written after whatever the button did; without the label Casilla118 gets an
    // empty text.
    const auto *total = control<QLabel>(QStringLiteral("lblTotal_Distribuido"));
    modelo().escribir(118, Casilla118(total ? total->text() : QString()));
}

void EntradaDeclaracion::CmdExtranjero_Click(int indice)
{
    // Same order as in the dividends: the state of the list before the action decides where the
    // focus goes.
    const bool vacia = filaActual(QStringLiteral("Grid_Extranjero")) < 0;
    editaFila(ListaPrincipal::Extranjero, QStringLiteral("Grid_Extranjero"), QStringLiteral("FrmExtranjero"), indice);
    if (indice == 2 && vacia)
        if (QWidget *b = control(QStringLiteral("CmdExtranjero_0")))
            b->setFocus(Qt::OtherFocusReason);
}

void EntradaDeclaracion::cmdFideicomisos_Click(int indice)
{
    // The buttons 0 to 2 belong to the older trust list: they do nothing.
    if (indice < 3)
        return;
    // Buttons 3, 4 and 5 become 0, 1 and 2, which editaFila takes as add, modify and delete.
    editaFila(ListaPrincipal::Fideicomisos, QStringLiteral("TDBGrid1"), QStringLiteral("FrmFide863"), indice - 3);
}

// Handles the co-owners apart from editaFila, as this list has a maximum, no modifying, and an
// answer that depends on its rows. Button 0 adds and the other deletes.
void EntradaDeclaracion::cmdCondominio_Click(int indice)
{
    if (!base())
        return;
    const auto &util = comun::estado().goUtilitario;
    const QString titulo = ventana_->windowTitle();
    // Serves the limit on adding, and afterwards shows whether the editor really added a row,
    // since the editor returns nothing.
    const int antes = NumSuministros(*base());
    if (indice == 0) {
        if (antes >= kMaximoCondominos) {
            util.MuestraMensaje(QStringLiteral("¡No puede ingresar más condóminos!"), titulo,
                                plataforma::ComponenteUtilitario::kMensajeError);
            return;
        }
        abreEditor(QStringLiteral("frmCondominio"));
        Get_Condominos();
        // An added co-owner is a change of the declaration.
        if (NumSuministros(*base()) != antes)
            modelo().bModificado = true;
        return;
    }
    const QString grilla = QStringLiteral("dbGridCon");
    const QStringList fila = valoresFila(grilla, filaActual(grilla));
    // The first column holds the document type. It comes out empty when no row is selected,
    // because valoresFila then gives an empty list.
    if (fila.value(0).trimmed().isEmpty()) {
        util.MuestraMensaje(QStringLiteral("Tiene que Seleccionar un registro"), titulo,
                            plataforma::ComponenteUtilitario::kMensajeError);
        return;
    }
    if (antes == 0) {
        util.MuestraMensaje(QStringLiteral("No existen registros para eliminar"), titulo,
                            plataforma::ComponenteUtilitario::kMensajeError);
        return;
    }
    if (Mensajes::mostrar(QStringLiteral("¿Confirma que va eliminar el registro seleccionado?"),
                          QStringLiteral("Eliminar condómino"), Icono::Exclamacion, plataforma::Botones::SiNo,
                          plataforma::Respuesta::No) != plataforma::Respuesta::Si) {
        // After a No the focus goes back to the list, where the row is still selected.
        if (QWidget *g = control(grilla))
            g->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The document type goes as a number, so a stored "01" is passed as 1, together with the
    // document number as text.
    eliminar_sum(*base(), static_cast<int>(plataforma::Val(fila.value(0)).entero()), fila.value(1));
    const int n = NumSuministros(*base());
    // A deleted co-owner is a change of the declaration.
    modelo().bModificado = true;
    // Runs after the deletion, so the rules judge the co-owners that are left and can change the
    // answer to the question.
    respuesta(QStringLiteral("optCondomino"), opciones_->TrasEliminarCondomino(respuestaDe(QStringLiteral("optCondomino"))));
    Get_Condominos();
    // Written after Get_Condominos, which fills the same label; n was counted once the row was
    // gone.
    if (auto *l = control<QLabel>(QStringLiteral("lblNumSum")))
        l->setText(QString::number(n) + QStringLiteral(" Registro(s)"));
}

} // namespace ventanas
