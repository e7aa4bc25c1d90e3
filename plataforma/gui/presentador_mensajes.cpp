/*
 * Turns a MensajeMostrado into a QMessageBox and the button pressed back into a Respuesta.
 * dibujaCaja, handed to Mensajes as its presenter, first asks hayPantalla and returns nullopt when
 * nothing can be drawn; otherwise mostrarCaja builds the box and blocks in exec() until it is
 * answered. botonQt is the one mapping between answers and Qt buttons, used both to build the box
 * and to read its result.
 */
#include "plataforma/gui/presentador_mensajes.h"
#include "plataforma/mensajes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace plataforma {

namespace {

bool hayPantalla()
{
    // A QMessageBox is a widget and needs a QApplication; with no application object, or only a
    // QCoreApplication, the cast gives null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
}

QMessageBox::StandardButton botonQt(Respuesta r)
{
    switch (r) {
    case Respuesta::Cancelar: return QMessageBox::Cancel;
    case Respuesta::Si: return QMessageBox::Yes;
    case Respuesta::No: return QMessageBox::No;
    case Respuesta::Reintentar: return QMessageBox::Retry;
    // Respuesta::Aceptar has no case of its own and becomes Ok here.
    default: return QMessageBox::Ok;
    }
}

Respuesta mostrarCaja(const MensajeMostrado &m)
{
    QMessageBox caja(QApplication::activeWindow());
    caja.setWindowTitle(m.titulo);
    caja.setText(m.texto);
    switch (m.icono) {
    case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QList<Respuesta> botones;
    switch (m.botones) {
    case Botones::Aceptar: botones = {Respuesta::Aceptar}; break;
    case Botones::AceptarCancelar: botones = {Respuesta::Aceptar, Respuesta::Cancelar}; break;
    case Botones::SiNo: botones = {Respuesta::Si, Respuesta::No}; break;
    case Botones::SiNoCancelar: botones = {Respuesta::Si, Respuesta::No, Respuesta::Cancelar}; break;
    case Botones::ReintentarCancelar: botones = {Respuesta::Reintentar, Respuesta::Cancelar}; break;
    }
    QMessageBox::StandardButtons conjunto;
    for (Respuesta r : botones)
        conjunto |= botonQt(r);
    caja.setStandardButtons(conjunto);
    // Only a button already in the box can be made the default, so this follows
    // setStandardButtons.
    caja.setDefaultButton(botonQt(m.porDefecto));
    // button() gives null for a button the box lacks, hence the test before each caption.
    if (QAbstractButton *si = caja.button(QMessageBox::Yes)) si->setText(QStringLiteral("&Sí"));
    if (QAbstractButton *no = caja.button(QMessageBox::No)) no->setText(QStringLiteral("&No"));
    if (QAbstractButton *ok = caja.button(QMessageBox::Ok)) ok->setText(QStringLiteral("Aceptar"));
    if (QAbstractButton *c = caja.button(QMessageBox::Cancel)) c->setText(QStringLiteral("Cancelar"));
    if (QAbstractButton *re = caja.button(QMessageBox::Retry)) re->setText(QStringLiteral("&Reintentar"));
    // Never under the hourglass: the arrow while the box waits for its answer.
    const bool reloj = QApplication::overrideCursor() != nullptr;
    // Override cursors stack: the arrow goes on top of the hourglass and the single restore below
    // uncovers it again, so push and pop must stay paired.
    if (reloj)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int elegido = caja.exec();
    if (reloj)
        QApplication::restoreOverrideCursor();
    for (Respuesta r : botones)
        if (elegido == botonQt(r))
            return r;
    // Closed with Escape or the title bar: the cancelling button, else the only one.
    if (botones.contains(Respuesta::Cancelar)) return Respuesta::Cancelar;
    if (botones.contains(Respuesta::No)) return Respuesta::No;
    return botones.first();
}

} // namespace

std::optional<Respuesta> dibujaCaja(const MensajeMostrado &m)
{
    if (!hayPantalla())
        return std::nullopt;
    return mostrarCaja(m);
}

void instalaPresentadorVentanas() { Mensajes::instalaPresentador(&dibujaCaja); }

} // namespace plataforma
