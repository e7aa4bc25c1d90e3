#pragma once
// The status bar of the main window: the taxpayer (document number and name), the
// form and the tax year of the declaration in hand. Setting a property shows the new
// text at once; an empty text clears that field.
#include <QStatusBar>
#include <QString>

class QLabel;

namespace plataforma {

class BarradeEstadoKRM : public QStatusBar {
    Q_OBJECT
    Q_PROPERTY(QString esruc READ esruc WRITE setEsruc)
    Q_PROPERTY(QString semana READ semana WRITE setSemana)
    Q_PROPERTY(QString formulario READ formulario WRITE setFormulario)
    Q_PROPERTY(QString periodo_ejercicio READ periodo_ejercicio WRITE setPeriodo_ejercicio)
    Q_PROPERTY(QString razonsocial READ razonsocial WRITE setRazonsocial)
    Q_PROPERTY(QString numdoc READ numdoc WRITE setNumdoc)

public:
    explicit BarradeEstadoKRM(QWidget *padre = nullptr);

    // "1": the document number is a RUC (its field is labelled so).
    QString esruc() const { return esruc_; }
    void setEsruc(const QString &v);
    QString semana() const { return semana_; }
    void setSemana(const QString &v);
    QString formulario() const { return formulario_; }
    void setFormulario(const QString &v);
    QString periodo_ejercicio() const { return periodo_; }
    void setPeriodo_ejercicio(const QString &v);
    QString razonsocial() const { return razonsocial_; }
    void setRazonsocial(const QString &v);
    QString numdoc() const { return numdoc_; }
    void setNumdoc(const QString &v);

private:
    void mostrar();

    QString esruc_ = QStringLiteral("1");
    QString semana_;
    QString formulario_;
    QString periodo_;
    QString razonsocial_;
    QString numdoc_;

    QLabel *lblNumdoc_;
    QLabel *lblRazonsocial_;
    QLabel *lblFormulario_;
    QLabel *lblPeriodo_;
    QLabel *lblSemana_;
};

} // namespace plataforma
