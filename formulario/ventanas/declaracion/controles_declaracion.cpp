/*
 * Builds the controls of the declaration's pages and ties them to its data. Box controls write to
 * the box model by box number; option groups and text fields write to a member of the data through
 * modifica, and leave a function in muestras_ that shows that member again. muestraDatos runs
 * those functions with the current data. The maps by box number let other code find a control, so
 * a box should be built once: a second control for the same number replaces the first in its map.
 */
#include "formulario/ventanas/declaracion/controles_declaracion.h"
#include "formulario/ventanas/declaracion/rotulo_ajustado.h"
#include "plataforma/gui/legibilidad.h"
#include "plataforma/gui/entrada/seleccion_al_entrar.h"
#include "formulario/ventanas/ubicacion.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace formulario;

namespace ventanas {

namespace {

// A number that is not in the catalogue counts as not hidden.
bool esOculta(int n)
{
    const Casilla *c = BuscaCasilla(n);
    return c && (c->clase == ClaseCasilla::Oculta || c->clase == ClaseCasilla::SinValor);
}

// Characters a closed document-type combo shows: the code and the start of the name.
constexpr int kLargoTipoDocVisible = 22;

// Captions longer than this wrap onto a second line.
constexpr int kCaptionEnUnaLinea = 70;

// The ampersand marks the shortcut letter of a button's caption and would end up in its accessible
// name.
QString sinAmpersand(QString texto) { return texto.remove(QLatin1Char('&')); }

} // namespace

void nombra(QWidget *control, const QString &nombreDiseno, const QString &nombrePersona)
{
    plataforma::nombraControl(control, nombreDiseno, nombrePersona);
}

// The connections made below keep a pointer to this object, so it has to outlive the controls it
// builds. The declaration and the filter are held but not owned.
ControlesDeclaracion::ControlesDeclaracion(Declaracion &declaracion, QObject *filtro)
    : declaracion_(declaracion), filtro_(filtro)
{
}

// Builds the control the catalogue asks for: a combo for a document type, a line edit for the
// other classes. The number must be in the catalogue. The control comes without a parent; the
// layout that takes it gives it one.
QWidget *ControlesDeclaracion::controlCasilla(int n)
{
    const Casilla *c = BuscaCasilla(n);
    Q_ASSERT(c);
    QWidget *w = nullptr;
    if (c->clase == ClaseCasilla::TipoDoc) {
        auto *combo = new QComboBox;
        nombra(combo, QStringLiteral("cmbtipdoc_%1").arg(n), NombreAccesible(n));
        // activated comes from a choice of the user and not from setCurrentIndex, so showing the
        // stored type does not write it again. The model gets the code alone, the first two
        // characters of the item.
        QObject::connect(combo, &QComboBox::activated, combo,
                         [this, n, combo](int) { modelo().escribir(n, combo->currentText().left(2)); });
        // As wide as a type's name needs; the open list shows the names whole.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(kLargoTipoDocVisible);
        cmbtipdoc_.insert(n, combo);
        w = combo;
    } else {
        auto *caja = new QLineEdit;
        nombra(caja, QStringLiteral("TxtValor_%1").arg(n), NombreAccesible(n));
        // A length of 0 or less in the catalogue leaves the line edit's own limit in place.
        if (c->longitud > 0)
            caja->setMaxLength(c->longitud);
        if (c->presentacion != Presentacion::Texto && c->presentacion != Presentacion::Ruc)
            caja->setAlignment(Qt::AlignRight);
        if (EsImporte(*c))
            plataforma::seleccionaAlEntrar(caja);
        // textEdited comes only from editing by the user, so a text set by the program does not go
        // back to the model through here.
        QObject::connect(caja, &QLineEdit::textEdited, caja, [this, n](const QString &t) { modelo().escribir(n, t); });
        TxtValor_.insert(n, caja);
        w = caja;
    }
    w->setAccessibleDescription(w->objectName());
    // The box number travels with the control, so a filter that receives the object can tell which
    // box it is.
    w->setProperty("casilla", n);
    w->installEventFilter(filtro_);
    // A hidden box still gets its control and its place in the map, so a lookup by number finds it
    // like a visible one.
    if (esOculta(n))
        w->setVisible(false);
    return w;
}

void ponRotulo(QLabel *rotulo, const QString &texto)
{
    rotulo->setText(texto);
    // A long caption takes two lines rather than widen the page beyond the window.
    const bool largo = texto.size() > kCaptionEnUnaLinea;
    rotulo->setWordWrap(largo);
    // Half of the one-line width, plus eight average letters of slack for a break that falls
    // between words: a caption of 600 pixels with letters of 6 gets 300 + 48 = 348. A short
    // caption goes back to 0, so a label can be reused.
    rotulo->setMinimumWidth(largo ? rotulo->fontMetrics().horizontalAdvance(texto) / 2 +
                                        rotulo->fontMetrics().averageCharWidth() * 8
                                  : 0);
}

void ControlesDeclaracion::agregaFilas(QWidget *contenedor, const QList<int> &casillas, int columnas)
{
    // A container that already has its grid keeps it, so a further call adds its rows below the
    // earlier ones.
    auto *grilla = qobject_cast<QGridLayout *>(contenedor->layout());
    if (!grilla) {
        grilla = new QGridLayout(contenedor);
        grilla->setVerticalSpacing(2);
    }
    int visibles = 0;
    for (int n : casillas) {
        QWidget *control = controlCasilla(n);
        if (esOculta(n)) {
            grilla->addWidget(control, grilla->rowCount(), 0);
            continue;
        }
        const Casilla *c = BuscaCasilla(n);
        // The first box of a group opens a row and the others join the last one: with two columns,
        // visible box 0 opens a row, 1 joins it and 2 opens the next.
        const int fila = grilla->rowCount() > 0 && visibles % columnas != 0 ? grilla->rowCount() - 1
                                                                             : grilla->rowCount();
        // Each group takes three grid columns, for number, caption and control, so the second
        // group starts at column 3.
        const int col = (visibles % columnas) * 3;
        auto *numero = new QLabel(TextoCasilla(n));
        auto *texto = new RotuloAjustado;
        texto->setBuddy(control);
        ponRotulo(texto, QString::fromUtf8(c->descripcion));
        rotulos_.insert(n, texto);
        if (columnas > 1) {
            // Side by side every caption keeps its whole text; the frame grows to hold it.
            control->setMinimumWidth(ventanas::twipsAPixelesX(1500));
            grilla->setColumnStretch(col + 1, 1);
        }
        grilla->addWidget(numero, fila, col);
        grilla->addWidget(texto, fila, col + 1);
        grilla->addWidget(control, fila, col + 2);
        ++visibles;
    }
}

QWidget *ControlesDeclaracion::lineas(const QList<QList<int>> &filas, const QStringList &encabezados)
{
    auto *w = new QWidget;
    auto *grilla = new QGridLayout(w);
    grilla->setVerticalSpacing(2);
    // The headings take row 0, which is why the boxes of line f go to row f + 1.
    for (int i = 0; i < encabezados.size(); ++i)
        grilla->addWidget(new QLabel(encabezados[i]), 0, i);
    for (int f = 0; f < filas.size(); ++f)
        for (int k = 0; k < filas[f].size(); ++k)
            grilla->addWidget(controlCasilla(filas[f][k]), f + 1, k);
    return w;
}

QGroupBox *ControlesDeclaracion::marco(const QString &nombre, const QString &titulo)
{
    auto *g = new QGroupBox(titulo);
    // A frame without a title takes its design name as accessible name, so it is not left without
    // one.
    nombra(g, nombre, titulo.isEmpty() ? nombre : titulo);
    return g;
}

QPushButton *ControlesDeclaracion::boton(const QString &arreglo, int indice, const QString &texto)
{
    auto *b = new QPushButton(texto);
    // In a dialog a push button is an automatic default and would be pressed by Enter; here Enter
    // stays free for moving between fields.
    b->setAutoDefault(false);
    nombra(b, QStringLiteral("%1_%2").arg(arreglo).arg(indice), sinAmpersand(texto));
    return b;
}

// Binds the group both ways. A click stores the button's number in the member, and the function
// given to alMostrar checks the button of the stored answer. setChecked does not raise idClicked,
// so showing an answer does not store it again.
QWidget *ControlesDeclaracion::pregunta(const QString &arreglo, const QString &texto,
                                        const QList<QPair<int, QString>> &botones,
                                        Opcion OpcionesDeclaracion::*respuesta)
{
    auto *w = new QWidget;
    auto *fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 0);
    auto *etiqueta = new RotuloAjustado(texto);
    etiqueta->setWordWrap(true);
    fila->addWidget(etiqueta, 1);
    auto *grupo = new QButtonGroup(w);
    grupo->setObjectName(arreglo);
    for (const auto &[indice, caption] : botones) {
        auto *b = new QRadioButton(caption);
        nombra(b, QStringLiteral("%1_%2").arg(arreglo).arg(indice),
               (texto.trimmed().isEmpty() ? QString() : texto.trimmed() + QLatin1Char(' ')) + caption);
        grupo->addButton(b, indice);
        fila->addWidget(b);
    }
    QObject::connect(grupo, &QButtonGroup::idClicked, grupo, [this, respuesta](int id) {
        declaracion_.modifica([&](DatosDeclaracion &d) { d.opciones.*respuesta = id; });
    });
    alMostrar([grupo, respuesta](const DatosDeclaracion &d) {
        const Opcion &o = d.opciones.*respuesta;
        if (o && grupo->button(*o)) {
            grupo->button(*o)->setChecked(true);
        } else if (QAbstractButton *marcado = grupo->checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so the rule is
            // lifted for a moment to show a question without an answer.
            grupo->setExclusive(false);
            marcado->setChecked(false);
            grupo->setExclusive(true);
        }
    });
    grupos_.append(grupo);
    return w;
}

QHBoxLayout *ControlesDeclaracion::lista(QBoxLayout *destino, const QString &grilla, const QString &arreglo,
                                         int primero, const QStringList &textos, QList<QPushButton *> *botones)
{
    auto *grid = new QTableView;
    nombra(grid, grilla, grilla);
    grid->verticalHeader()->setVisible(false);
    destino->addWidget(grid);
    auto *fila = new QHBoxLayout;
    for (int i = 0; i < textos.size(); ++i) {
        // The buttons are numbered from primero: with 3 and three captions they end in _3, _4 and
        // _5.
        QPushButton *b = boton(arreglo, primero + i, textos[i]);
        fila->addWidget(b);
        if (botones)
            botones->append(b);
    }
    destino->addLayout(fila);
    return fila;
}

QLineEdit *ControlesDeclaracion::texto(const QString &nombre, const QString &leyenda, int longitud,
                                       QString DatosDeclaracion::*miembro)
{
    auto *caja = new QLineEdit;
    nombra(caja, nombre, leyenda);
    if (longitud > 0)
        caja->setMaxLength(longitud);
    // Typed or set by other means (a screen reader, dictation), what the box shows is the
    // declaration's.
    QObject::connect(caja, &QLineEdit::textChanged, caja, [this, miembro](const QString &t) {
        declaracion_.modifica([&](DatosDeclaracion &d) { d.*miembro = t; });
    });
    alMostrar([caja, miembro](const DatosDeclaracion &d) {
        // Setting the same text again would send the cursor to the end while the user types in the
        // middle.
        if (caja->text() != d.*miembro)
            caja->setText(d.*miembro);
    });
    return caja;
}

void ControlesDeclaracion::alMostrar(std::function<void(const DatosDeclaracion &)> muestra)
{
    muestras_.append(std::move(muestra));
}

void ControlesDeclaracion::muestraDatos()
{
    const DatosDeclaracion &d = declaracion_.datos();
    // The functions run in the order in which they were added.
    for (const auto &muestra : muestras_)
        muestra(d);
}

} // namespace ventanas
