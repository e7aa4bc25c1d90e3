#pragma once
// What the declaration window does while the user works in it: the entry rules of every
// box (accepted keys, focus formats and lengths, Enter, the assistant that a box opens),
// the taxpayer and the identification checks, the option groups, the e-mail, telephone
// and birth-date fields, and the four lists kept on the window with their buttons.
//
// It binds to the window's controls by their design names, once the pages are built, and
// keeps the rules in the logic of formulario/logica/ingreso.
#include "formulario/logica/declaracion/declaracion.h"
#include "formulario/logica/ingreso/grupos_opciones.h"
#include "formulario/logica/ingreso/listas_principales.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QButtonGroup;
class QComboBox;
class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ventanas {

class ControlesDeclaracion;

class EntradaDeclaracion : public QObject {
    Q_OBJECT
public:
    EntradaDeclaracion(formulario::Declaracion &declaracion, QDialog *ventana);

    // Finds the controls of the built pages and connects them. Called once.
    void enlaza(const ControlesDeclaracion &controles);
    // After a declaration was opened into the window: the lists shown again, the answers
    // read applied to what they drive (without questions), the taxpayer shown.
    void trasCargar();

    // Opens the assistant of a box (a double-click, Enter or a digit in it). The window's
    // tests may put another opener in place.
    std::function<void(int)> abreAsistente;
    // Opens the editor of a list row or a new co-owner ("FrmRetenciones", "FrmExtranjero",
    // "FrmFide863", "frmCondominio").
    std::function<void(const QString &)> abreEditor;

    // Taxpayer: the list or the fixed RUC.
    void CargaIdent();
    void CmbRuc_Click();
    // The identification checks; `modo` "1" stops at the first failure with its message.
    bool ValIdent(const QString &modo);
    bool ValIdent2();

    // The lists kept on the window.
    void Get_Dividendos();
    void Get_Extranjero();
    void Get_Fideicomiso();
    void Get_Condominos();
    void CmdDividendos_Click(int indice);
    void CmdExtranjero_Click(int indice);
    void cmdFideicomisos_Click(int indice);
    void cmdCondominio_Click(int indice);

    // Applies the answers of the option groups to the controls they drive (after the
    // answers were set at once, as the opening does).
    void aplicaControles();

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    formulario::ModeloDeclaracion &modelo() { return declaracion_.casillas(); }
    template <typename T> T *control(const QString &nombre) const;
    // The control of box n (a text box, or a document-type combo), as the pages built it.
    QLineEdit *caja(int n) const;
    QComboBox *combo(int n) const;
    QWidget *control(const QString &nombre) const { return control<QWidget>(nombre); }

    void enlazaCasillas();
    void enlazaOpciones();
    void enlazaCampos();
    void enlazaListas();
    void alCambiarTab(int indice);
    void cmbtipdoc_Click(int n);
    // The box of the number of the document-type combo `tipo`, and its length for the type shown.
    int numeroDeDocumento(int tipo) const;
    void largoDocumento(int tipo);
    void cboProfesion_Click();
    bool teclaEnCasilla(QLineEdit *caja, int n, QKeyEvent *evento);
    // Opens the assistant of box n from its box `caja` and gives the box the focus again after.
    void abreAsistenteDesde(QLineEdit *caja, int n);
    bool focoEnCasilla(QLineEdit *caja, int n, bool entra);
    void respuesta(const QString &grupo, formulario::Respuesta r);
    formulario::Respuesta respuestaDe(const QString &grupo) const;
    void muestraLista(formulario::ListaPrincipal lista);
    void rotulos(formulario::ListaPrincipal lista);
    bool confirmaEliminar();
    int filaActual(const QString &grilla) const;
    QStringList valoresFila(const QString &grilla, int fila) const;
    void editaFila(formulario::ListaPrincipal lista, const QString &grilla, const QString &editor, int indice);
    void mensaje(const QString &texto, plataforma::Icono icono);
    plataforma::BaseDatos *base() const;

    formulario::Declaracion &declaracion_;
    QDialog *ventana_;
    const ControlesDeclaracion *controles_ = nullptr;
    formulario::GruposOpciones *opciones_ = nullptr;
    QTabWidget *tab0388_ = nullptr;
    int tabAnterior_ = 0;
    bool enCambioDeTab_ = false;
    QHash<QString, QButtonGroup *> grupos_;
};

} // namespace ventanas
