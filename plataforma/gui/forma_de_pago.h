#pragma once
// The payment-method control of the declaration window: amount to pay, payment form
// (cash or cheque), bank and cheque number. The program sets and reads its text
// properties; every text it is given comes back unchanged until the user changes that
// field.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace plataforma {

class FormaDePagoKRM : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString importe READ importe WRITE setImporte)
    Q_PROPERTY(QString formapago READ formapago WRITE setFormapago)
    Q_PROPERTY(QString banco READ banco WRITE setBanco)
    Q_PROPERTY(QString numcheque READ numcheque WRITE setNumcheque)
    Q_PROPERTY(QString habilitado READ habilitado WRITE setHabilitado)

public:
    static inline const QString kEfectivo = QStringLiteral("E");
    static inline const QString kCheque = QStringLiteral("C");
    static inline const QString kNinguno = QStringLiteral("XX");

    explicit FormaDePagoKRM(QWidget *padre = nullptr);

    // The banks the user can choose from: (code, name) pairs, the codes of the banks'
    // code list. Given by the owner; the control keeps the current `banco` text.
    void setBancos(const QList<QPair<QString, QString>> &bancos);

    QString importe() const { return importe_; }
    void setImporte(const QString &v);
    QString formapago() const { return formapago_; }
    void setFormapago(const QString &v);
    QString banco() const { return banco_; }
    void setBanco(const QString &v);
    QString numcheque() const { return numcheque_; }
    void setNumcheque(const QString &v);
    // "False" (or "0"), without regard to case: the control is read-only.
    QString habilitado() const { return habilitado_; }
    void setHabilitado(const QString &v);

signals:
    // The user changed the payment form, the bank or the cheque number (never sent for
    // a change made through the setters).
    void editado();

private:
    void mostrarFormaPago();
    void mostrarBanco();
    void actualizarEstado();
    bool editable() const;

    QString importe_;
    QString formapago_ = kNinguno;
    QString banco_;
    QString numcheque_;
    QString habilitado_ = QStringLiteral("True");

    QLineEdit *txtImporte_;
    QComboBox *cboFormaPago_;
    QComboBox *cboBanco_;
    QLineEdit *txtCheque_;
};

} // namespace plataforma
