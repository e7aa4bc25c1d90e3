#pragma once
// The program's main window: menus, toolbar and status bar. Every window it opens is
// shown modally on top of it after the mode variables are set.
#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QToolBar;
namespace plataforma { class BarradeEstadoKRM; }

class MDIFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIFrm(QWidget *parent = nullptr);
    ~MDIFrm() override;

    // The main window of the run (nullptr before it exists or after it is gone).
    static MDIFrm *principal();

    // Load: place, read VZ000.INI, open the database, help file, status bar, version.
    // False when the program must end (the database could not be opened).
    bool Form_Load();
    // Puts the window back at its fixed place and size.
    void pCuadra();

    plataforma::BarradeEstadoKRM *BarradeEstadoKRM1;
    QToolBar *Toolbar1;
    QLabel *Image1;

    // Menu entries, by their names.
    QAction *mnuNueva, *mnuModificar, *mnuEliminar, *mnuImprimir, *mnuSalir;
    QAction *mnuRegistrar, *mnuEliminarE, *Recuperar, *mnuImprimirE;
    QAction *mnuPro, *mnuBancos, *mnuUit;
    QAction *mnuContenido, *mnuAcerca;
    QAction *Verificar;

    // Toolbar buttons 1..10 (index 0 unused; 6, 8 and 9 are separators).
    QAction *botones[11] = {};
    void Toolbar1_ButtonClick(int indice);

private:
    void creaMenus();
    void creaBarraHerramientas();
    void muestraAyuda();
    void abreVerificaVersion();
    void salir();
    // Sets the mode, shows a fresh window of type T modally and puts the main window back.
    template <class T>
    void abreModal(bool relojDeArena = false);

    QString archivoAyuda_;
};
