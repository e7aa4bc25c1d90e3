/*
 * Drives dialogs from inside their own modal loops. The action is queued on a timer before the
 * step that opens the dialog, because that step does not return while the dialog runs; the timer
 * then fires within the dialog's loop. Afterwards a dialog still on show is rejected, which lets
 * the opening step return. The longer scenario nests two such actions, one for the list and one
 * for the declaration opened from it.
 */
#include "tests/apoyo/ventanas_prueba.h"

#include "common/estado_comun.h"
#include "formulario/logica/estado_programa.h"
#include "formulario/ventanas/mdifrm.h"
#include "plataforma/mensajes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTabWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace prueba {

namespace {

// The first look comes at once and up to 500 more follow, so a dialog has roughly 5 seconds to
// appear.
constexpr int kIntentosModal = 500;   // 10 ms apart

// Waits, without holding the event loop, for the modal window to come: an act that the
// program runs right after the call that asked for it (a screen reader's press) opens its
// window a moment later.
void esperaModal(std::function<void(QDialog *)> accion, int intentos)
{
    // Even a delay of 0 goes through the event loop, so the action never runs inside alAbrirse
    // itself. `accion` is captured by value because the caller's copy is gone by then.
    QTimer::singleShot(intentos == kIntentosModal ? 0 : 10, [accion, intentos] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!w && intentos > 0) {
            esperaModal(accion, intentos - 1);
            return;
        }
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        if (QTest::qWaitForWindowActive(w))
            accion(w);
        // A failed check inside `accion` only returns from `accion`, so this still runs and ends
        // the dialog's loop.
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
}

} // namespace

void alAbrirse(std::function<void(QDialog *)> accion) { esperaModal(std::move(accion), kIntentosModal); }

// Queued calls travel as MetaCall events. Only those are delivered, for every receiver; other
// posted events stay in the queue.
void trasElLector() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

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

void nuevaDeclaracionDeAna(const QString &valores)
{
    // `valores` is pasted unchanged between VALUES and the semicolon, so it must be complete rows
    // in parentheses, separated by commas.
    comun::estado().goBaseDatos->ejecutarGuion(
        QStringLiteral("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0');"
                       "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, USUARIO, Tipo_Ingreso, Apellido_p, Apellido_m, Nombre_1) "
                       "VALUES ") + valores + QLatin1Char(';'));
    comun::estado().gsUsuario = QStringLiteral("ANA");
    formulario::estado().giOperacion = 1;
}

void eligePrimero(QComboBox *combo)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    // The next keys go to the popup list, so it has to be on show first.
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Home);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
}

void alFrente(QWidget *w)
{
    // QTabWidget keeps its pages in an inner stacked widget, so a page's grandparent is the tab
    // widget. indexOf rejects children that are not pages, and the climb continues to the top so
    // that nested tabs are all raised.
    for (QWidget *p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
}

void conEnviadaAbierta(const QString &ruc, const QString &correl, const std::function<void(QDialog *)> &accion)
{
    MDIFrm principal;
    principal.show();
    bool abierta = false;
    // The lambdas hold references to locals of this function, so they rely on the menu action and
    // the click returning only after their dialogs have closed.
    alAbrirse([&](QDialog *lista) {
        auto *grilla = hijo<QTableWidget>(lista, QStringLiteral("grdContrib"));
        QVERIFY(grilla);
        int fila = -1;
        for (int i = 0; i < grilla->rowCount() && fila < 0; ++i)
            if (grilla->item(i, 0)->text().trimmed() == ruc && grilla->item(i, 7)->text() == correl)
                fila = i;
        QVERIFY2(fila >= 0, qPrintable(ruc + u' ' + correl));
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualItemRect(grilla->item(fila, 1)).center());
        // Confirms that the click landed on the wanted row before going on.
        QCOMPARE(grilla->currentRow(), fila);
        QPushButton *registrar = nullptr;
        for (QPushButton *b : lista->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&Registrar"))
                registrar = b;
        QVERIFY(registrar);
        alAbrirse([&](QDialog *declaracion) {
            abierta = true;
            accion(declaracion);
        });
        QTest::mouseClick(registrar, Qt::LeftButton);
    });
    principal.findChild<QAction *>(QStringLiteral("mnuRegistrar"))->trigger();
    // A failed check in a lambda leaves only that lambda; this one catches a declaration that
    // never opened.
    QVERIFY(abierta);
}

} // namespace prueba
