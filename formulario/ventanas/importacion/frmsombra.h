#pragma once
// Import window of the personalised file: the user points it at the folder that holds
// the taxpayer's zip; Aceptar imports it into the declaration open in the main window,
// Salir puts the imported totals into its boxes.
//
// A run keeps the window responsive (pending events are processed while lines load) but
// cannot be started again, nor the window left, until it ends: Aceptar and Salir are
// disabled and the window refuses to close meanwhile. The window has no close box and
// does not close on Escape: Salir is the way out.
#include "formulario/logica/importacion/importacion_personalizada.h"

#include <QDialog>
#include <QElapsedTimer>
#include <memory>

namespace formulario {
class ModeloDeclaracion;
}

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeView;

class FrmSombra : public QDialog {
    Q_OBJECT
public:
    // `principal`: the main declaration window (its option buttons are found by their
    // design names); `modelo`: its boxes. The taxpayer, tax year and temporary folder are
    // those of the declaration open there.
    FrmSombra(QWidget *principal, formulario::ModeloDeclaracion &modelo, plataforma::BaseDatos &base,
              const QString &ruc, const QString &periodo, const QString &carpetaTemporal);
    ~FrmSombra() override;

    // The folder whose files the file list shows.
    QString carpeta() const { return carpeta_; }
    void fijaCarpeta(const QString &carpeta);
    bool enCurso() const { return enCurso_; }
    // The totals of the last run that got past the checks: what Salir puts into the boxes.
    const formulario::importacion::SumasImportadas &sumas() const { return importacion_.sumas(); }

    // Message of a drive that cannot be read, by the error number.
    static QString mensajeUnidad(int numero, const QString &letra, const QString &descripcion = {});

    void reject() override;   // Escape: nothing

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aceptar();
    void salir();
    void cambiaUnidad(int indice);
    void llenaArchivos();
    void muestraCarpeta();   // selects the current folder in the folder list
    void sigueCarpeta();     // shows it again soon, while the user has not taken the tree over
    void activa(const QString &nombre, bool activo);

    QWidget *principal_;
    formulario::ModeloDeclaracion &modelo_;
    formulario::importacion::ImportacionPersonalizada importacion_;
    QString patron_;
    QString carpeta_;
    QString unidad_;
    // The tree is still being opened on the folder given to it (not yet on the user's choice).
    bool siguiendoCarpeta_ = true;
    bool muestraPendiente_ = false;
    bool enCurso_ = false;
    QElapsedTimer pulso_;

    QComboBox *DrvLst_;
    QTreeView *DirList_;
    QFileSystemModel *carpetas_;
    QListWidget *flListaFiles_;
    QGroupBox *Frame3_;
    QLabel *lblbar1_;
    QProgressBar *pbar1_;
    QPushButton *CmdGrabar_;
    QPushButton *CmdCancelar_;
};
