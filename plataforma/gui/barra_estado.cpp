/*
 * Keeps the status texts as plain strings and redraws all five labels from them. Each setter
 * stores its value and calls mostrar(), so the order of the calls does not matter and no label
 * depends on what it showed before. The constructor creates the labels first, because its own call
 * to mostrar() writes to them.
 */
#include "plataforma/gui/barra_estado.h"

#include <QLabel>

namespace plataforma {

namespace {

QLabel *campo(QWidget *padre, const QString &nombre)
{
    // Heard by what it shows ("Etiqueta: valor"), as it is seen.
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    // Left to itself QLabel guesses the format, and a name holding something like <b> would be
    // drawn as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// "Etiqueta: valor", or nothing at all for an empty value.
QString conEtiqueta(const QString &etiqueta, const QString &valor)
{
    return valor.isEmpty() ? QString() : etiqueta + QStringLiteral(": ") + valor;
}

} // namespace

BarradeEstadoKRM::BarradeEstadoKRM(QWidget *padre)
    : QStatusBar(padre),
      lblNumdoc_(campo(this, QStringLiteral("Número de documento"))),
      lblRazonsocial_(campo(this, QStringLiteral("Razón social"))),
      lblFormulario_(campo(this, QStringLiteral("Formulario"))),
      lblPeriodo_(campo(this, QStringLiteral("Periodo"))),
      lblSemana_(campo(this, QStringLiteral("Semana")))
{
    setSizeGripEnabled(false);
    lblNumdoc_->setMinimumWidth(150);
    addPermanentWidget(lblNumdoc_);
    // The stretch of 1 gives the spare width to the name; the other fields have none.
    addPermanentWidget(lblRazonsocial_, 1);
    addPermanentWidget(lblFormulario_);
    addPermanentWidget(lblPeriodo_);
    addPermanentWidget(lblSemana_);
    mostrar();
}

void BarradeEstadoKRM::setEsruc(const QString &v)
{
    esruc_ = v;
    mostrar();
}

void BarradeEstadoKRM::setSemana(const QString &v)
{
    semana_ = v;
    mostrar();
}

void BarradeEstadoKRM::setFormulario(const QString &v)
{
    formulario_ = v;
    mostrar();
}

void BarradeEstadoKRM::setPeriodo_ejercicio(const QString &v)
{
    periodo_ = v;
    mostrar();
}

void BarradeEstadoKRM::setRazonsocial(const QString &v)
{
    razonsocial_ = v;
    mostrar();
}

void BarradeEstadoKRM::setNumdoc(const QString &v)
{
    numdoc_ = v;
    mostrar();
}

void BarradeEstadoKRM::mostrar()
{
    // Spaces around the flag are ignored: " 1 " with the number 123 shows "RUC: 123", while "0" or
    // an empty flag shows "Documento: 123".
    const bool ruc = esruc_.trimmed() == QStringLiteral("1");
    lblNumdoc_->setText(conEtiqueta(ruc ? QStringLiteral("RUC") : QStringLiteral("Documento"), numdoc_));
    lblRazonsocial_->setText(razonsocial_);
    lblFormulario_->setText(conEtiqueta(QStringLiteral("Formulario"), formulario_));
    lblPeriodo_->setText(conEtiqueta(QStringLiteral("Periodo"), periodo_));
    lblSemana_->setText(conEtiqueta(QStringLiteral("Semana"), semana_));
    // An empty week takes its frame away too; the other fields stay as empty frames.
    lblSemana_->setVisible(!semana_.isEmpty());
}

} // namespace plataforma
