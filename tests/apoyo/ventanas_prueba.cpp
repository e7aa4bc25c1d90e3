#include "tests/apoyo/ventanas_prueba.h"

#include "plataforma/mensajes.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

namespace prueba {

void alAbrirse(std::function<void(QDialog *)> accion)
{
    QTimer::singleShot(0, [accion] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        if (QTest::qWaitForWindowActive(w))
            accion(w);
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
}

QStringList textosMostrados()
{
    QStringList r;
    for (const plataforma::MensajeMostrado &m : plataforma::Mensajes::mostrados())
        r << m.titulo + QStringLiteral(": ") + m.texto;
    return r;
}

void escribe(QWidget *w, const QString &texto)
{
    w->setFocus();
    QTest::keyClicks(w, texto);
}

} // namespace prueba
