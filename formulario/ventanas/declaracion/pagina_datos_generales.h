#pragma once
// Page "Identificación" of the declaration window: the taxpayer, the basic data, the
// profession and the e-mail; the type-of-declaration, personalised-file, rectification and
// rent-paid questions.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace ventanas {

class ControlesDeclaracion;

class PaginaDatosGenerales : public QWidget {
    Q_OBJECT
public:
    explicit PaginaDatosGenerales(ControlesDeclaracion &controles, QWidget *parent = nullptr);

    // Read-only view of a sent declaration; `recuperar`: the recovery view, without the
    // taxpayer list.
    void soloLectura(bool recuperar);

    QComboBox *CmbRuc = nullptr;
    QLineEdit *TxtNumRuc = nullptr;
    QLineEdit *TxtTelefono = nullptr;
    QComboBox *cboProfesion = nullptr;
    QLineEdit *txtProfesion = nullptr;
    QLineEdit *TxtMail = nullptr;
    QGroupBox *Frame8 = nullptr;   // rectification question
    QGroupBox *Frame9 = nullptr;   // type of declaration
};

} // namespace ventanas
