/*
 * Lets the user find the folder that holds the expected zip, imports it and, on leaving, moves the
 * totals into the declaration's boxes. carpeta_ is the shared state: the drive box, the tree and
 * fijaCarpeta set it, llenaArchivos lists its matching files, and aceptar imports the first one
 * listed. Two flags steer the rest: siguiendoCarpeta_ lets the tree scroll to the folder by itself
 * until the user takes it over, and enCurso_ blocks a second run and the way out while events are
 * processed during an import. salir hands the totals over and closes.
 */
#include "formulario/ventanas/importacion/frmsombra.h"
#include "plataforma/gui/legibilidad.h"

#include "common/estado_comun.h"
#include "formulario/logica/importacion/archivo_personalizado.h"
#include "formulario/logica/declaracion/modelo_declaracion.h"
#include "formulario/ventanas/protegido.h"
#include "plataforma/gui/salida_de_pantalla.h"
#include "plataforma/mensajes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace formulario::importacion;

namespace {

// Names a control as a person reads it and, as its description, by its design name.
template <class W>
W *nombra(W *w, const QString &diseno, const QString &accesible)
{
    // Handing the control back lets it be created, named and stored in one expression.
    plataforma::nombraControl(w, diseno, accesible);
    return w;
}

// Events are let through at most this often while lines load.
constexpr int kIntervaloEventosMs = 30;

} // namespace

// modelo is kept by reference and must outlive the window; principal may be null, in which case
// activa does nothing. ruc also settles the one file name the list accepts.
FrmSombra::FrmSombra(QWidget *principal, formulario::ModeloDeclaracion &modelo, plataforma::BaseDatos &base,
                     const QString &ruc, const QString &periodo, const QString &carpetaTemporal)
    : QDialog(principal), principal_(principal), modelo_(modelo),
      importacion_(base, ruc, periodo, carpetaTemporal)
{
    setObjectName(QStringLiteral("frmSombra"));
    setWindowTitle(QStringLiteral("Importar archivo personalizado"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto *Frame1 = nombra(new QGroupBox(QStringLiteral("Archivo personalizado")), QStringLiteral("Frame1"),
                          QStringLiteral("Archivo personalizado"));
    auto *l3 = nombra(new QLabel(QStringLiteral("Seleccione la unidad y el directorio desde el que desea importar la información")),
                      QStringLiteral("Label1_3"), QStringLiteral("Seleccione la unidad y el directorio"));
    l3->setWordWrap(true);
    auto *l4 = nombra(new QLabel(QStringLiteral("Unidades de Disco :")), QStringLiteral("Label1_4"),
                      QStringLiteral("Unidades de Disco"));
    DrvLst_ = nombra(new QComboBox, QStringLiteral("DrvLst"), QStringLiteral("Unidades de Disco"));
    auto *l5 = nombra(new QLabel(QStringLiteral("Directorios :")), QStringLiteral("Label1_5"), QStringLiteral("Directorios"));
    DirList_ = nombra(new QTreeView, QStringLiteral("DirList"), QStringLiteral("Directorios"));
    auto *l0 = nombra(new QLabel(QStringLiteral("Archivos a Importar :")), QStringLiteral("Label1_0"),
                      QStringLiteral("Archivos a Importar"));
    flListaFiles_ = nombra(new QListWidget, QStringLiteral("flListaFiles"), QStringLiteral("Archivos a Importar"));
    // The list is for reading: the user cannot pick a row, and aceptar takes row 0.
    flListaFiles_->setEnabled(false);
    l4->setBuddy(DrvLst_);
    l5->setBuddy(DirList_);

    carpetas_ = new QFileSystemModel(this);
    carpetas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    DirList_->setModel(carpetas_);
    // Column 0 is the folder name; the model's other columns, such as size and date, are hidden.
    for (int c = 1; c < carpetas_->columnCount(); ++c)
        DirList_->hideColumn(c);
    DirList_->header()->hide();
    DirList_->setMinimumSize(210, 110);

    auto *g1 = new QGridLayout(Frame1);
    g1->addWidget(l3, 0, 0, 1, 2);
    g1->addWidget(l4, 1, 0);
    g1->addWidget(l5, 1, 1);
    g1->addWidget(DrvLst_, 2, 0);
    g1->addWidget(DirList_, 2, 1, 3, 1);
    g1->addWidget(l0, 3, 0);
    g1->addWidget(flListaFiles_, 4, 0);

    Frame3_ = nombra(new QGroupBox(QStringLiteral("Espere un momento...")), QStringLiteral("Frame3"),
                     QStringLiteral("Espere un momento"));
    lblbar1_ = nombra(new QLabel, QStringLiteral("lblbar1"), QStringLiteral("Paso de la importación"));
    pbar1_ = nombra(new QProgressBar, QStringLiteral("pbar1"), QStringLiteral("Avance de la importación"));
    // QProgressBar ignores a value outside its range, so the steps reported by the import must
    // stay within 0 and 22 to be seen.
    pbar1_->setRange(0, 22);
    pbar1_->setTextVisible(false);
    auto *g3 = new QVBoxLayout(Frame3_);
    g3->addWidget(lblbar1_);
    g3->addWidget(pbar1_);
    Frame3_->hide();

    CmdGrabar_ = nombra(new QPushButton(QStringLiteral("&Aceptar")), QStringLiteral("CmdGrabar"), QStringLiteral("Aceptar"));
    CmdCancelar_ = nombra(new QPushButton(QStringLiteral("&Salir")), QStringLiteral("CmdCancelar"), QStringLiteral("Salir"));
    CmdGrabar_->setAutoDefault(false);
    CmdCancelar_->setAutoDefault(false);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdGrabar_);
    botones->addStretch();
    botones->addWidget(CmdCancelar_);
    botones->addStretch();

    auto *v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(Frame3_);
    v->addLayout(botones);
    // The window follows its size hint, so it grows when Frame3_ is shown and shrinks back when it
    // is hidden.
    v->setSizeConstraint(QLayout::SetFixedSize);

    // Only the one file expected for this taxpayer is listed.
    const QString esperado = KeyNombreArchivo(ruc);
    // Without an expected name the pattern stays empty and llenaArchivos lists nothing.
    patron_ = esperado.isEmpty() ? QString() : esperado + QStringLiteral(".zip");

    // findText keeps a root that is mounted twice from being listed twice; "/" is put first when
    // no volume gave it.
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && DrvLst_->findText(v.rootPath()) < 0)
            DrvLst_->addItem(v.rootPath());
    if (DrvLst_->findText(QStringLiteral("/")) < 0)
        DrvLst_->insertItem(0, QStringLiteral("/"));
    // Called before the connections below, so choosing the first folder does not set off their
    // handlers; the tree already has its model, which fijaCarpeta needs.
    fijaCarpeta(QCoreApplication::applicationDirPath());

    // activated comes from the user's choice and not from setCurrentIndex, so fijaCarpeta can move
    // the box without coming back here.
    connect(DrvLst_, &QComboBox::activated, this, [this](int i) { ventanas::protegido([&] { cambiaUnidad(i); }); });
    connect(DirList_, &QTreeView::clicked, this, [this](const QModelIndex &i) {
        siguiendoCarpeta_ = false;
        carpeta_ = carpetas_->filePath(i);
        llenaArchivos();
    });
    // Catches moves made with the keyboard as well as those made by muestraCarpeta. The connection
    // belongs to the current selection model: another setModel on the tree would replace that
    // model and lose it.
    connect(DirList_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid()) {
            carpeta_ = carpetas_->filePath(i);
            llenaArchivos();
        }
    });
    // The folders load in the background: the folder the window opens on is shown once its
    // parents are in, and kept in view while folders come, go or are sorted around it; what
    // the user opens later stays where the user sees it.
    connect(carpetas_, &QFileSystemModel::directoryLoaded, this, [this](const QString &cargada) {
        // With carpeta_ at "/opt/app/bin", the loading of "/opt" leads to another try, while that
        // of "/usr" does not.
        if (siguiendoCarpeta_ && carpeta_.startsWith(cargada))
            sigueCarpeta();
    });
    for (auto senal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(carpetas_, senal, this, [this] { sigueCarpeta(); });
    connect(carpetas_, &QAbstractItemModel::layoutChanged, this, [this] { sigueCarpeta(); });
    // Mouse presses reach the viewport and the scroll bar, not the tree itself, so each needs the
    // filter for the user's takeover to be noticed.
    DirList_->installEventFilter(this);
    DirList_->viewport()->installEventFilter(this);
    DirList_->verticalScrollBar()->installEventFilter(this);
    DrvLst_->installEventFilter(this);
    connect(CmdGrabar_, &QPushButton::clicked, this, ventanas::manejador([this] { aceptar(); }));
    connect(CmdCancelar_, &QPushButton::clicked, this, ventanas::manejador([this] { salir(); }));
    QApplication::restoreOverrideCursor();
}

FrmSombra::~FrmSombra()
{
    plataforma::saleDePantalla(this);
}

// Moves the whole window to a folder: drive box, root of the tree and file list. It also starts
// the following again, so the tree scrolls to the new folder even if the user had taken it over.
void FrmSombra::fijaCarpeta(const QString &carpeta)
{
    carpeta_ = QDir::cleanPath(carpeta);
    siguiendoCarpeta_ = true;
    // A path that is on no mounted volume gives an empty root, and "/" stands in for it.
    unidad_ = QStorageInfo(carpeta_).rootPath();
    if (unidad_.isEmpty())
        unidad_ = QStringLiteral("/");
    if (DrvLst_->findText(unidad_) < 0)
        DrvLst_->addItem(unidad_);
    DrvLst_->setCurrentIndex(DrvLst_->findText(unidad_));
    // setRootPath starts loading the drive in the background; the muestraCarpeta below may come
    // too early, and sigueCarpeta repeats it as folders arrive.
    DirList_->setRootIndex(carpetas_->setRootPath(unidad_));
    muestraCarpeta();
    llenaArchivos();
}

void FrmSombra::sigueCarpeta()
{
    // Loading sends many signals in a row; the pending flag folds them together, so ten insertions
    // before the timer fires lead to one scroll.
    if (!siguiendoCarpeta_ || muestraPendiente_)
        return;
    muestraPendiente_ = true;
    QTimer::singleShot(0, this, [this] {   // once the rows are in and the tree is laid out
        muestraPendiente_ = false;
        muestraCarpeta();
    });
}

void FrmSombra::muestraCarpeta()
{
    // Tested again because the user may have clicked in the tree between the timer's start and its
    // firing.
    if (!siguiendoCarpeta_)
        return;
    const QModelIndex i = carpetas_->index(carpeta_);
    if (!i.isValid())
        return;
    // A folder shows when all its ancestors are open: for "/opt/app/bin" these are "/opt/app",
    // "/opt" and "/".
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        DirList_->expand(p);
    // Once the constructor has connected currentChanged, a change of current folder here also sets
    // carpeta_ and lists its files again.
    DirList_->setCurrentIndex(i);
    DirList_->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void FrmSombra::llenaArchivos()
{
    flListaFiles_->clear();
    if (patron_.isEmpty())
        return;
    // Names are compared without regard to case.
    const QStringList hay = QDir(carpeta_).entryList({patron_}, QDir::Files | QDir::Readable, QDir::Name);
    // entryList reads patron_ as a wildcard pattern; the comparison keeps the names that equal it
    // letter for letter, case aside. Where the file system tells case apart, two such files can
    // both be listed.
    for (const QString &n : hay)
        if (n.compare(patron_, Qt::CaseInsensitive) == 0)
            flListaFiles_->addItem(n);
}

// Builds the text from the number alone, one sentence to a line. Number 68 with letter D gives
// "Driver D seleccionado no esta disponible." and two more lines.
QString FrmSombra::mensajeUnidad(int numero, const QString &letra, const QString &descripcion)
{
    const QString otra = QStringLiteral("Intente nuevamente por favor.");
    QStringList partes;
    switch (numero) {
    case 5: partes = {"Llamada a función equivocada.", "Siga correctamente los pasos que se le indica.", otra}; break;
    case 53: partes = {"Archivo no existente.", otra}; break;
    case 57: partes = {"Driver esta protegido contra escritura.", "Retire el disquete , desprotéjalo y coloquelo en el driver .", otra}; break;
    case 61: partes = {"El disquete del Driver " + letra + " esta lleno.", "Retire el disquete y cámbielo por otro disquete en blanco.", otra}; break;
    case 68: partes = {"Driver " + letra + " seleccionado no esta disponible.", "Esta seleccionando un driver que no existe.", otra}; break;
    case 70: partes = {"El disquete " + letra + " esta protegido contra escritura. ", "Verifique la correcta disposición del disquete.", otra}; break;
    case 71: partes = {"El disquete no esta listo. Verifique."}; break;
    case 76: partes = {"Ruta de Directorio no encontrado en Driver:" + letra, "Verifique el correcto colocado del disquete.", otra}; break;
    // A number without a text of its own shows itself and the description; with the default empty
    // description the middle line is blank.
    default: partes = {"Error tecnico: " + QStringLiteral(" ") + QString::number(numero), descripcion, otra}; break;
    }
    return partes.join(u'\n');
}

// The checks go from the broadest to the narrowest and the first failure decides the number:
// missing gives 68, not a folder 76, no permission to read or enter it 71.
void FrmSombra::cambiaUnidad(int indice)
{
    const QString raiz = DrvLst_->itemText(indice);
    const QFileInfo info(raiz);
    int error = 0;
    if (!info.exists())
        error = 68;
    else if (!info.isDir())
        error = 76;
    else if (!info.isReadable() || !info.isExecutable())
        error = 71;
    if (error) {
        plataforma::Mensajes::mostrar(mensajeUnidad(error, raiz.left(1).toUpper()), windowTitle());
        // The box already shows the refused drive, so it is put back on unidad_, which still
        // matches the tree and the file list.
        DrvLst_->setCurrentIndex(DrvLst_->findText(unidad_));
        return;
    }
    fijaCarpeta(raiz);
}

void FrmSombra::activa(const QString &nombre, bool activo)
{
    if (!principal_)
        return;
    // A name not found in the main window is passed over without a message.
    if (QWidget *w = principal_->findChild<QWidget *>(nombre))
        w->setEnabled(activo);
}

// Runs the import on this thread, with the callbacks in avance keeping the window alive.
// Everything blocked at the start, meaning buttons, cursor, bar painting and enCurso_, has to be
// released both on the normal way out and in the catch.
void FrmSombra::aceptar()
{
    if (enCurso_)
        return;
    if (flListaFiles_->count() == 0) {
        plataforma::Mensajes::mostrar(textos::kSinArchivo, windowTitle(), plataforma::Icono::Exclamacion);
        lblbar1_->clear();
        return;
    }
    enCurso_ = true;
    CmdGrabar_->setEnabled(false);
    CmdCancelar_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Frame3_->setTitle(QStringLiteral("Espere un momento..."));
    Frame3_->show();
    // Started before the callbacks can ask for elapsed(), which has no defined value on a timer
    // that was not started.
    pulso_.start();

    // Pending events are processed at each step with a text of its own (the frame is
    // repainted then) and at most once per pulse between them; the bar takes every value
    // of the run, but is painted only there, with the value it then has: painting each
    // value would cost more than the lines it stands for.
    pbar1_->setUpdatesEnabled(false);
    int pintado = pbar1_->value();
    // Holds a reference to the local pintado, and both callbacks carry a copy of it, so they must
    // not be called once aceptar has returned.
    const auto muestra = [this, &pintado](bool conTexto) {
        if (conTexto || pintado != pbar1_->value()) {
            pintado = pbar1_->value();
            pbar1_->setUpdatesEnabled(true);   // asks for the bar to be painted
        }
        if (conTexto)
            Frame3_->repaint();
        // The bar is painted in here if its updates were turned on above. User events run here
        // too, which is why enCurso_ is set before the import begins.
        QCoreApplication::processEvents();
        pbar1_->setUpdatesEnabled(false);
        pulso_.restart();
    };
    ImportacionPersonalizada::Avance avance;
    // A step without text that comes 12 ms after the last pass changes the bar's value but lets no
    // events through; one at 30 ms or later does, and a step with text does so at once.
    avance.paso = [this, muestra](int valor, const QString &etapa) {
        pbar1_->setValue(valor);
        if (!etapa.isEmpty())
            lblbar1_->setText(etapa);
        if (!etapa.isEmpty() || pulso_.elapsed() >= kIntervaloEventosMs)
            muestra(!etapa.isEmpty());
    };
    avance.pulso = [this, muestra] {
        if (pulso_.elapsed() >= kIntervaloEventosMs)
            muestra(false);
    };
    ResultadoImportacion r;
    try {
        // Row 0 exists because the empty list was turned away above. The import reads the
        // declaration's boxes through the last argument.
        r = importacion_.ejecutar(rutaArchivo(carpeta_, flListaFiles_->item(0)->text()), avance,
                                  [this](int n) { return modelo_.Vale(n); });
    } catch (...) {
        pbar1_->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        enCurso_ = false;
        CmdGrabar_->setEnabled(true);
        CmdCancelar_->setEnabled(true);
        throw;
    }
    pbar1_->setUpdatesEnabled(true);
    // Restored before the messages, so they are not read under the wait cursor; enCurso_ stays set
    // until they are closed.
    QApplication::restoreOverrideCursor();
    for (const MensajeImportacion &m : r.mensajes)
        plataforma::Mensajes::mostrar(m.texto, m.conTituloVentana ? windowTitle() : comun::Velumbra, m.icono);
    if (r.exito) {
        // Once data is imported the answer to the personalised-file question stays.
        activa(QStringLiteral("optSom_1"), false);
        activa(QStringLiteral("optSom_0"), false);
        activa(QStringLiteral("Frame5"), false);
    }
    pbar1_->setValue(0);
    // When the file was not unpacked, the frame stays in view with the last step's text.
    if (r.descomprimido) {
        lblbar1_->clear();
        Frame3_->setTitle(QString());
        // Nothing left to show of the run.
        Frame3_->hide();
    }
    enCurso_ = false;
    CmdGrabar_->setEnabled(true);
    CmdCancelar_->setEnabled(true);
}

// Hides the window first and then lets the import read and write the declaration's boxes through
// the two functions. accept() comes last, so the dialog reports its end after the boxes are
// filled.
void FrmSombra::salir()
{
    if (enCurso_)
        return;
    hide();
    ResultadoSalida s;
    try {
        s = importacion_.salir([this](int n) { return modelo_.Vale(n); },
                               [this](int n, const QString &t) { modelo_.escribir(n, t); });
    } catch (...) {
        show();   // nothing reached the boxes: the user may try again
        throw;
    }
    if (s.habilitaCondominos) {
        activa(QStringLiteral("fraCondominios"), true);
        activa(QStringLiteral("optCondomino_0"), true);
        activa(QStringLiteral("optCondomino_1"), true);
    }
    accept();
}

// Left empty because QDialog calls it for Escape and for a close request; as the window then stays
// visible, QDialog ignores the request. salir gets out through accept() instead.
void FrmSombra::reject() {}

void FrmSombra::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Waits for the event loop, so the scroll is worked out on a tree that has its final size.
    QTimer::singleShot(0, this, [this] { muestraCarpeta(); });
}

bool FrmSombra::eventFilter(QObject *objeto, QEvent *evento)
{
    // Once the user works in the tree it stays where the user puts it.
    if ((objeto == DirList_ || objeto == DirList_->viewport() || objeto == DirList_->verticalScrollBar())
        && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::KeyPress
            || evento->type() == QEvent::Wheel))
        siguiendoCarpeta_ = false;
    // Returning true keeps the key from the control. Space in the tree lists the files of the
    // current folder, and needs a valid current index to do so.
    if (evento->type() == QEvent::KeyPress && (objeto == DirList_ || objeto == DrvLst_)) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();   // Enter moves on, as Tab does
            return true;
        }
        if (tecla == Qt::Key_Space && objeto == DirList_ && DirList_->currentIndex().isValid()) {
            carpeta_ = carpetas_->filePath(DirList_->currentIndex());
            llenaArchivos();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmSombra::closeEvent(QCloseEvent *evento)
{
    // Refused outright during a run; otherwise QDialog decides, through reject().
    if (enCurso_)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}
