#include "formulario/ventanas/declaracion/pagina_datos_generales.h"
#include "formulario/ventanas/declaracion/controles_declaracion.h"
#include "formulario/ventanas/declaracion/pintura.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace formulario;

namespace ventanas {

PaginaDatosGenerales::PaginaDatosGenerales(ControlesDeclaracion &c, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);

    QGroupBox *ident = c.marco(QStringLiteral("fraContribuyente"), QStringLiteral("Contribuyente"));
    auto *fi = new QHBoxLayout(ident);
    CmbRuc = new QComboBox;
    nombra(CmbRuc, QStringLiteral("CmbRuc"), QStringLiteral("RUC"));
    TxtNumRuc = new QLineEdit;
    nombra(TxtNumRuc, QStringLiteral("TxtNumRuc"), QStringLiteral("RUC"));
    TxtNumRuc->setReadOnly(true);
    c.alMostrar([this](const DatosDeclaracion &d) {
        if (TxtNumRuc->text() != d.ruc)
            TxtNumRuc->setText(d.ruc);
    });
    fi->addWidget(new QLabel(QStringLiteral("RUC :")));
    fi->addWidget(CmbRuc, 1);
    fi->addWidget(TxtNumRuc);
    v->addWidget(ident);

    QGroupBox *basicos = c.marco(QStringLiteral("Frame2"), QStringLiteral("Datos  Básicos"));
    c.agregaFilas(basicos, {801, 802, 803});
    auto *g = qobject_cast<QGridLayout *>(basicos->layout());
    TxtTelefono = c.texto(QStringLiteral("TxtTelefono"), QStringLiteral("Teléfono"), 10, &DatosDeclaracion::telefono);
    cboProfesion = new QComboBox;
    nombra(cboProfesion, QStringLiteral("cboProfesion"), QStringLiteral("Profesión u oficio"));
    txtProfesion = new QLineEdit;
    nombra(txtProfesion, QStringLiteral("txtProfesion"), QStringLiteral("Descripción de la profesión"));
    txtProfesion->setReadOnly(true);
    // The profession is the code that begins the chosen item.
    connect(cboProfesion, &QComboBox::activated, this, [this, &c](int) {
        const QString codigo = cboProfesion->currentText().left(2).trimmed();
        c.declaracion().modifica([&](DatosDeclaracion &d) { d.profesion = codigo; });
    });
    c.alMostrar([this](const DatosDeclaracion &d) {
        if (cboProfesion->currentText().left(2).trimmed() == d.profesion)
            return;
        int indice = -1;
        for (int i = 0; i < cboProfesion->count() && !d.profesion.isEmpty(); ++i)
            if (cboProfesion->itemText(i).left(2).trimmed() == d.profesion)
                indice = i;
        cboProfesion->setCurrentIndex(indice);
    });
    const int fila = g->rowCount();
    g->addWidget(new QLabel(QStringLiteral("Teléfono :")), fila, 1);
    g->addWidget(TxtTelefono, fila, 2);
    g->addWidget(new QLabel(QStringLiteral("Profesión :")), fila + 1, 1);
    g->addWidget(cboProfesion, fila + 1, 2);
    g->addWidget(txtProfesion, fila + 2, 2);
    v->addWidget(basicos);

    Frame8 = c.marco(QStringLiteral("Frame8"), QString());
    (new QVBoxLayout(Frame8))
        ->addWidget(c.pregunta(QStringLiteral("OptRectifica"),
                               QStringLiteral("¿La presente declaración rectifica o sustituye a otra?"),
                               {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}},
                               &OpcionesDeclaracion::OptRectifica));
    v->addWidget(Frame8);

    Frame9 = c.marco(QStringLiteral("Frame9"), QStringLiteral("Tipo de declaración"));
    (new QVBoxLayout(Frame9))
        ->addWidget(c.pregunta(QStringLiteral("optPor"), QString(),
                               {{1, QStringLiteral("Personal")}, {2, QStringLiteral("Sociedad Conyugal")}},
                               &OpcionesDeclaracion::optPor));
    v->addWidget(Frame9);

    QGroupBox *personalizado = c.marco(QStringLiteral("Frame5"), QString());
    (new QVBoxLayout(personalizado))
        ->addWidget(c.pregunta(QStringLiteral("optSom"),
                               QStringLiteral("¿Utilizará su Archivo Personalizado proporcionado por la QUIRA para "
                                              "llenar la declaración?"),
                               {{0, QStringLiteral("No")}, {1, QStringLiteral("Si")}}, &OpcionesDeclaracion::optSom));
    v->addWidget(personalizado);

    QGroupBox *correo = c.marco(QStringLiteral("fraCorreo"), QStringLiteral("Correo electrónico"));
    auto *fc = new QVBoxLayout(correo);
    TxtMail = c.texto(QStringLiteral("TxtMail"), QStringLiteral("Correo electrónico"), 45, &DatosDeclaracion::correo);
    fc->addWidget(TxtMail);
    auto *nota = new QLabel(QStringLiteral("Nota: Estos datos nos permitirán contactarlo para brindarle información "
                                           "de interés en forma oportuna."));
    nota->setWordWrap(true);
    fc->addWidget(nota);
    v->addWidget(correo);
    v->addStretch(1);
}

void PaginaDatosGenerales::soloLectura(bool recuperar)
{
    cboProfesion->setEnabled(false);
    pintaFondo(cboProfesion, kGrisClaro);
    pintaFondo(txtProfesion, kGrisClaro);
    pintaFondo(TxtNumRuc, kGrisClaro);
    for (QWidget *w : {static_cast<QWidget *>(TxtTelefono), static_cast<QWidget *>(TxtMail)}) {
        w->setEnabled(false);
        pintaFondo(w, kGrisClaro);
    }
    Frame8->setEnabled(false);
    Frame9->setEnabled(false);
    if (recuperar)
        CmbRuc->setVisible(false);
}

} // namespace ventanas
