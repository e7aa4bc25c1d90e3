#pragma once
// The building kit of the declaration window's pages, and the binding of their controls to
// the declaration: box controls edit their box in the box model, the other fields and the
// option groups edit their typed member of the declaration's data. Every control keeps its
// design name as objectName (array elements "name_index") and as accessible description.
#include "formulario/logica/declaracion/declaracion.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ventanas {

class ControlesDeclaracion {
public:
    // `filtro` watches the focus of every box control.
    ControlesDeclaracion(formulario::Declaracion &declaracion, QObject *filtro);

    formulario::Declaracion &declaracion() { return declaracion_; }
    formulario::ModeloDeclaracion &modelo() { return declaracion_.casillas(); }

    // --- Box controls ------------------------------------------------------------
    QWidget *controlCasilla(int n);
    QLineEdit *TxtValor(int n) const { return TxtValor_.value(n); }
    QComboBox *cmbtipdoc(int n) const { return cmbtipdoc_.value(n); }
    // The caption beside a box of agregaFilas (its buddy is the box).
    QLabel *rotulo(int n) const { return rotulos_.value(n); }
    // Rows "NNN  caption  [box]", in `columnas` columns.
    void agregaFilas(QWidget *contenedor, const QList<int> &casillas, int columnas = 1);
    // Lines of several boxes side by side, under their headings.
    QWidget *lineas(const QList<QList<int>> &filas, const QStringList &encabezados);

    // --- Other controls ------------------------------------------------------------
    QGroupBox *marco(const QString &nombre, const QString &titulo);
    QPushButton *boton(const QString &arreglo, int indice, const QString &texto);
    // A question answered with a pair of option buttons, bound to its member of the
    // declaration's answers. The buttons are numbered as the design numbers them.
    QWidget *pregunta(const QString &arreglo, const QString &texto, const QList<QPair<int, QString>> &botones,
                      formulario::Opcion formulario::OpcionesDeclaracion::*respuesta);
    const QList<QButtonGroup *> &grupos() const { return grupos_; }
    // A list grid with its row of buttons (elements `primero` onwards of the array, also
    // appended to `botones`); the row is returned so that labels can follow the buttons.
    QHBoxLayout *lista(QBoxLayout *destino, const QString &grilla, const QString &arreglo, int primero,
                       const QStringList &textos, QList<QPushButton *> *botones);
    // A line edit with its design name and caption, bound to a text member of the data.
    QLineEdit *texto(const QString &nombre, const QString &leyenda, int longitud,
                     QString formulario::DatosDeclaracion::*miembro);

    // Something that shows a part of the data again when the data change.
    void alMostrar(std::function<void(const formulario::DatosDeclaracion &)> muestra);
    // Shows the declaration's data in every bound control.
    void muestraDatos();

private:
    formulario::Declaracion &declaracion_;
    QObject *filtro_;
    QHash<int, QLineEdit *> TxtValor_;
    QHash<int, QComboBox *> cmbtipdoc_;
    QHash<int, QLabel *> rotulos_;
    QList<QButtonGroup *> grupos_;
    QList<std::function<void(const formulario::DatosDeclaracion &)>> muestras_;
};

// Names a control for a person (accessible name) and keeps its design name as objectName
// and accessible description.
void nombra(QWidget *control, const QString &nombreDiseno, const QString &nombrePersona);

// Gives a box's caption its text; a long one takes two lines.
void ponRotulo(QLabel *rotulo, const QString &texto);

} // namespace ventanas
