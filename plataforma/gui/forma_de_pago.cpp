/*
 * Five texts hold the state and the widgets only show it: a setter stores its text first and then
 * refreshes what depends on it, while a user's choice travels the other way, from the widget into
 * the text, and ends in editado(). The two lists are listened to through activated, which Qt sends
 * for a user's choice and not for setCurrentIndex, so refreshing them writes nothing back. Every
 * change of payment form or of habilitado_ has to pass through actualizarEstado, which opens or
 * closes the boxes.
 */
#include "plataforma/gui/forma_de_pago.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace plataforma {

FormaDePagoKRM::FormaDePagoKRM(QWidget *padre)
    : QWidget(padre),
      txtImporte_(new QLineEdit(this)),
      cboFormaPago_(new QComboBox(this)),
      cboBanco_(new QComboBox(this)),
      txtCheque_(new QLineEdit(this))
{
    txtImporte_->setReadOnly(true);
    txtImporte_->setAlignment(Qt::AlignRight);
    txtImporte_->setAccessibleName(QStringLiteral("Importe a pagar"));
    txtImporte_->setFocusPolicy(Qt::NoFocus);

    // The blank entry has to stay at index 0, here and in the bank list: the lookups below fall
    // back to that row when a code is not found.
    cboFormaPago_->addItem(QString(), kNinguno);
    cboFormaPago_->addItem(QStringLiteral("Efectivo"), kEfectivo);
    cboFormaPago_->addItem(QStringLiteral("Cheque"), kCheque);
    cboFormaPago_->setAccessibleName(QStringLiteral("Forma de pago"));

    cboBanco_->setAccessibleName(QStringLiteral("Banco"));
    cboBanco_->addItem(QString(), kNinguno);

    txtCheque_->setAccessibleName(QStringLiteral("Número de cheque"));
    txtCheque_->setMaxLength(15);
    txtCheque_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtCheque_));

    auto *forma = new QFormLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->addRow(QStringLiteral("Importe a pagar"), txtImporte_);
    forma->addRow(QStringLiteral("Forma de pago"), cboFormaPago_);
    forma->addRow(QStringLiteral("Banco"), cboBanco_);
    forma->addRow(QStringLiteral("Número de cheque"), txtCheque_);

    connect(cboFormaPago_, &QComboBox::activated, this, [this](int i) {
        formapago_ = cboFormaPago_->itemData(i).toString();
        // A cheque needs a bank of the list: a text that is not one of them counts as
        // no bank chosen.
        if (formapago_ == kCheque && cboBanco_->findData(banco_.trimmed()) <= 0) {
            // findData gives 0 for the blank row and -1 for a code missing from the list, so both
            // count as no bank. With banco_ "ZZ" unknown, choosing the cheque turns it into "XX";
            // a listed bank stays chosen.
            banco_ = kNinguno;
            mostrarBanco();
        }
        actualizarEstado();
        emit editado();
    });
    connect(cboBanco_, &QComboBox::activated, this, [this](int i) {
        banco_ = cboBanco_->itemData(i).toString();
        emit editado();
    });
    // Typed or set by other means (a screen reader, dictation), the number shown is the one
    // given back.
    connect(txtCheque_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Ends the round trip of setNumcheque, whose setText also fires textChanged: a text equal
        // to the stored one is no edit.
        if (t == numcheque_)
            return;
        numcheque_ = t;
        emit editado();
    });

    mostrarFormaPago();
    mostrarBanco();
    actualizarEstado();
}

void FormaDePagoKRM::setBancos(const QList<QPair<QString, QString>> &bancos)
{
    // clear() loses the selected row but not banco_, so the bank is looked up again once the list
    // is full. A code set before its bank was listed shows blank until then.
    cboBanco_->clear();
    cboBanco_->addItem(QString(), kNinguno);
    for (const auto &b : bancos)
        cboBanco_->addItem(b.second, b.first);
    mostrarBanco();
}

void FormaDePagoKRM::setImporte(const QString &v)
{
    importe_ = v;
    txtImporte_->setText(v);
}

void FormaDePagoKRM::setFormapago(const QString &v)
{
    formapago_ = v;
    mostrarFormaPago();
    actualizarEstado();
}

void FormaDePagoKRM::setBanco(const QString &v)
{
    banco_ = v;
    mostrarBanco();
}

void FormaDePagoKRM::setNumcheque(const QString &v)
{
    // Stored before setText, because textChanged fires inside that call and compares the box with
    // this value.
    numcheque_ = v;
    txtCheque_->setText(v);
}

void FormaDePagoKRM::setHabilitado(const QString &v)
{
    habilitado_ = v;
    actualizarEstado();
}

bool FormaDePagoKRM::editable() const
{
    const QString h = habilitado_.trimmed();
    // Only these two texts lock the control: " FALSE " does, after trimming, while an empty or
    // unknown text leaves it editable.
    return h.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0 && h != QStringLiteral("0");
}

void FormaDePagoKRM::mostrarFormaPago()
{
    // An unknown text shows as no choice and is still given back as it came.
    const int i = cboFormaPago_->findData(formapago_.trimmed());
    cboFormaPago_->setCurrentIndex(i < 0 ? 0 : i);
}

void FormaDePagoKRM::mostrarBanco()
{
    // Only the lookup is trimmed: a code with trailing spaces finds its row, and banco_ keeps the
    // spaces.
    const int i = cboBanco_->findData(banco_.trimmed());
    cboBanco_->setCurrentIndex(i < 0 ? 0 : i);
}

void FormaDePagoKRM::actualizarEstado()
{
    const bool editar = editable();
    // Closing the bank and cheque boxes does not empty them: after a change from cheque to cash,
    // banco_ and numcheque_ still hold their texts.
    const bool cheque = formapago_.trimmed() == kCheque;
    cboFormaPago_->setEnabled(editar);
    cboBanco_->setEnabled(editar && cheque);
    txtCheque_->setEnabled(editar && cheque);
}

} // namespace plataforma
