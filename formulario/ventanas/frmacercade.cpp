/*
 * Builds a fixed-size About box that the user leaves through its accept button. The constructor
 * lays out the captions, the update date and the version, and then fills the two text boxes inside
 * protegido. The button calls accept(), while keyPressEvent absorbs Escape and closeEvent refuses
 * close requests, so neither of those dismisses the box.
 */
#include "formulario/ventanas/frmacercade.h"

#include "formulario/logica/version.h"
#include "formulario/ventanas/protegido.h"
#include "formulario/ventanas/ubicacion.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ventanas;

namespace {

// Makes a line edit that looks like a label. Read-only alone would still let it take the focus, so
// NoFocus leaves the keyboard to the button.
QLineEdit *cajaFija(const QString &texto, QWidget *padre)
{
    auto *caja = new QLineEdit(texto, padre);
    caja->setReadOnly(true);
    caja->setFrame(false);
    caja->setAlignment(Qt::AlignCenter);
    caja->setFocusPolicy(Qt::NoFocus);
    caja->setStyleSheet(QStringLiteral("background: transparent;"));
    return caja;
}

QLabel *rotulo(const QString &texto, double puntos, const QColor &color, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    QFont f = l->font();
    // The floating-point setter is needed for sizes such as 9.75, which the integer one cannot
    // hold.
    f.setPointSizeF(puntos);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    return l;
}

} // namespace

frmAcercade::frmAcercade(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Acerca de Kormedal "));
    setFixedSize(twipsAPixelesX(5355, this), twipsAPixelesY(4245, this));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(fondo);

    auto *disposicion = new QVBoxLayout(this);
    auto *imagen = new QFrame(this);
    imagen->setFixedHeight(twipsAPixelesY(1005, this));
    imagen->setFrameShape(QFrame::StyledPanel);
    disposicion->addWidget(imagen);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *dp = new QVBoxLayout(panel);
    dp->addWidget(rotulo(QStringLiteral("Kormedal"), 12, QColor(0x40, 0x40, 0x40), panel));
    dp->addWidget(rotulo(QStringLiteral("Velumbra"), 9.75, QColor(0x80, 0x00, 0x00), panel));
    auto *linea = new QFrame(panel);
    linea->setFrameShape(QFrame::HLine);
    dp->addWidget(linea);
    TxtFecha = cajaFija(QStringLiteral("Actualización al"), panel);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    dp->addWidget(TxtFecha);
    disposicion->addWidget(panel);

    txtVersion = cajaFija(QStringLiteral("Versión 1.0"), this);
    txtVersion->setObjectName(QStringLiteral("txtVersion"));
    disposicion->addWidget(txtVersion);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    // As the default button it also answers Enter, which keeps a keyboard way out when Escape does
    // nothing.
    cmdAceptar->setDefault(true);
    disposicion->addWidget(cmdAceptar, 0, Qt::AlignHCenter);
    connect(cmdAceptar, &QPushButton::clicked, this, manejador([this] { accept(); }));

    // Must come after both boxes are created, since the lambda uses the two members. Until it
    // runs, TxtFecha holds just its opening words.
    protegido([this] {
        txtVersion->setText(QStringLiteral("Versión 1.0"));
        TxtFecha->setText(formulario::TextoActualizacion());
    });
}

void frmAcercade::keyPressEvent(QKeyEvent *evento)
{
    // Escape stops here because the base class would turn it into reject() and close the box;
    // other keys go on to QDialog, which handles Enter.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmAcercade::closeEvent(QCloseEvent *evento)
{
    // cmdAceptar hides the box without a close event; any other close is refused.
    evento->ignore();
}
