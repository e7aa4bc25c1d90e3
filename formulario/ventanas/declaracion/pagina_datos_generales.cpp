/*
 * Lays out in two columns the taxpayer's number, basic data, profession and mail on the left, and
 * the questions that shape the declaration on the right. Plain text boxes and questions are tied
 * to the data by ControlesDeclaracion, which receives a pointer to the member each one edits. The
 * profession needs its own link, because the data keep only a code while the combo shows whole
 * items. soloLectura then turns the controls it handles grey or disabled for a declaration that
 * may only be looked at.
 */
#include "formulario/ventanas/declaracion/pagina_datos_generales.h"
#include "formulario/ventanas/declaracion/rotulo_ajustado.h"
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
    // Two columns: who declares on the left, the questions of the declaration on the right.
    auto *columnas = new QHBoxLayout(this);
    auto *v = new QVBoxLayout;
    auto *derecha = new QVBoxLayout;
    columnas->addLayout(v, 1);
    columnas->addLayout(derecha, 1);

    QGroupBox *ident = c.marco(QStringLiteral("fraContribuyente"), QStringLiteral("Contribuyente"));
    auto *fi = new QHBoxLayout(ident);
    // The number has two controls: this combo, and a read-only box that follows the ruc of the
    // data. The constructor neither fills the combo nor connects it.
    CmbRuc = new QComboBox;
    nombra(CmbRuc, QStringLiteral("CmbRuc"), QStringLiteral("RUC"));
    TxtNumRuc = new QLineEdit;
    nombra(TxtNumRuc, QStringLiteral("TxtNumRuc"), QStringLiteral("RUC"));
    TxtNumRuc->setReadOnly(true);
    c.alMostrar([this](const DatosDeclaracion &d) {
        if (TxtNumRuc->text() != d.ruc)
            TxtNumRuc->setText(d.ruc);
    });
    auto *lblRuc = new QLabel(QStringLiteral("RUC :"));
    lblRuc->setBuddy(CmbRuc);
    fi->addWidget(lblRuc);
    fi->addWidget(CmbRuc, 1);
    fi->addWidget(TxtNumRuc);
    v->addWidget(ident);

    QGroupBox *basicos = c.marco(QStringLiteral("Frame2"), QStringLiteral("Datos  Básicos"));
    c.agregaFilas(basicos, {801, 802, 803});
    // The telephone joins the grid that agregaFilas made for boxes 801 to 803, so this has to come
    // after that call. It uses columns 1 and 2 only, since it has no box number for column 0.
    auto *g = qobject_cast<QGridLayout *>(basicos->layout());
    TxtTelefono = c.texto(QStringLiteral("TxtTelefono"), QStringLiteral("Teléfono"), 10, &DatosDeclaracion::telefono);
    const int fila = g->rowCount();
    auto *lblTelefono = new QLabel(QStringLiteral("Teléfono :"));
    lblTelefono->setBuddy(TxtTelefono);
    g->addWidget(lblTelefono, fila, 1);
    g->addWidget(TxtTelefono, fila, 2);
    v->addWidget(basicos);

    QGroupBox *profesion = c.marco(QStringLiteral("fraProfesion"), QStringLiteral("Profesión u Oficio"));
    auto *fp = new QVBoxLayout(profesion);
    cboProfesion = new QComboBox;
    nombra(cboProfesion, QStringLiteral("cboProfesion"), QStringLiteral("Profesión u Oficio"));
    txtProfesion = new QLineEdit;
    nombra(txtProfesion, QStringLiteral("txtProfesion"), QStringLiteral("Descripción de la profesión"));
    txtProfesion->setReadOnly(true);
    // The profession is the code that begins the chosen item.
    connect(cboProfesion, &QComboBox::activated, this, [this, &c](int) {
        // Two characters are taken and trimmed, so an item beginning \"07\" gives \"07\" and one
        // beginning \"5 \" gives \"5\". Items must therefore start with their code. The signal
        // activated comes only from a choice by the user, so setting the index below does not
        // write to the data.
        const QString codigo = cboProfesion->currentText().left(2).trimmed();
        c.declaracion().modifica([&](DatosDeclaracion &d) { d.profesion = codigo; });
    });
    c.alMostrar([this](const DatosDeclaracion &d) {
        // Nothing to do when the combo already shows the stored code. This also covers an empty
        // code with nothing selected, as both sides are then empty.
        if (cboProfesion->currentText().left(2).trimmed() == d.profesion)
            return;
        // -1 leaves the combo with no selection. That is the result for an empty code, which skips
        // the search, and for a code that no item has; the stored code itself is not changed. The
        // items must be loaded before this runs for a match to be found.
        int indice = -1;
        for (int i = 0; i < cboProfesion->count() && !d.profesion.isEmpty(); ++i)
            if (cboProfesion->itemText(i).left(2).trimmed() == d.profesion)
                indice = i;
        cboProfesion->setCurrentIndex(indice);
    });
    fp->addWidget(cboProfesion);
    fp->addWidget(txtProfesion);
    v->addWidget(profesion);

    QGroupBox *correo = c.marco(QStringLiteral("fraCorreo"), QStringLiteral("Correo electrónico"));
    auto *fc = new QVBoxLayout(correo);
    TxtMail = c.texto(QStringLiteral("TxtMail"), QStringLiteral("Correo electrónico"), 45, &DatosDeclaracion::correo);
    fc->addWidget(TxtMail);
    auto *nota = new RotuloAjustado(QStringLiteral("Nota: Estos datos nos permitirán contactarlo para brindarle información "
                                           "de interés en forma oportuna."));
    nota->setWordWrap(true);
    fc->addWidget(nota);
    v->addWidget(correo);
    v->addStretch(1);

    // Frame9 and Frame8 are kept as members because soloLectura disables them whole, with the
    // questions inside.
    Frame9 = c.marco(QStringLiteral("Frame9"), QStringLiteral("Tipo de declaración"));
    (new QVBoxLayout(Frame9))
        ->addWidget(c.pregunta(QStringLiteral("optPor"), QString(),
                               {{1, QStringLiteral("Personal")}, {2, QStringLiteral("Sociedad Conyugal")}},
                               &OpcionesDeclaracion::optPor));
    derecha->addWidget(Frame9);

    // The frame is a local variable, and soloLectura does not reach it. The same goes for the rent
    // question further down.
    QGroupBox *personalizado = c.marco(QStringLiteral("Frame5"), QStringLiteral("Archivo personalizado"));
    (new QVBoxLayout(personalizado))
        ->addWidget(c.pregunta(QStringLiteral("optSom"),
                               QStringLiteral("¿Utilizará su Archivo Personalizado proporcionado por la QUIRA para "
                                              "llenar la declaración?"),
                               {{0, QStringLiteral("No")}, {1, QStringLiteral("Si")}}, &OpcionesDeclaracion::optSom));
    derecha->addWidget(personalizado);

    Frame8 = c.marco(QStringLiteral("Frame8"), QStringLiteral("Rectificatoria"));
    (new QVBoxLayout(Frame8))
        ->addWidget(c.pregunta(QStringLiteral("OptRectifica"),
                               QStringLiteral("¿La presente declaración rectifica o sustituye a otra?"),
                               {{1, QStringLiteral("Si")}, {0, QStringLiteral("No")}},
                               &OpcionesDeclaracion::OptRectifica));
    derecha->addWidget(Frame8);

    // Here \"No\" is stored as 2, while the questions on personalised files and on rectification
    // store it as 0. Code that reads optInmueble must not take 0 for a \"No\".
    QGroupBox *alquiler = c.marco(QStringLiteral("fraInmueble"), QStringLiteral("Alquileres"));
    (new QVBoxLayout(alquiler))
        ->addWidget(c.pregunta(QStringLiteral("optInmueble"),
                               QStringLiteral("¿Ha pagado usted alquiler por algún bien mueble o inmueble durante el "
                                              "ejercicio?"),
                               {{1, QStringLiteral("Si")}, {2, QStringLiteral("No")}},
                               &OpcionesDeclaracion::optInmueble));
    derecha->addWidget(alquiler);
    derecha->addStretch(1);
}

void PaginaDatosGenerales::soloLectura(bool recuperar)
{
    cboProfesion->setEnabled(false);
    pintaFondo(cboProfesion, kGrisClaro);
    // txtProfesion and TxtNumRuc have been read-only since they were built, so they only need the
    // grey background. Their text can still be selected and copied.
    pintaFondo(txtProfesion, kGrisClaro);
    pintaFondo(TxtNumRuc, kGrisClaro);
    for (QWidget *w : {static_cast<QWidget *>(TxtTelefono), static_cast<QWidget *>(TxtMail)}) {
        w->setEnabled(false);
        pintaFondo(w, kGrisClaro);
    }
    Frame8->setEnabled(false);
    Frame9->setEnabled(false);
    // With recuperar the combo disappears and the number remains visible in TxtNumRuc. Without it
    // the combo is left as it was, still enabled as far as this method goes.
    if (recuperar)
        CmbRuc->setVisible(false);
}

} // namespace ventanas
