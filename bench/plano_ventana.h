#pragma once
// A window as its user meets it, taken down control by control: the window's title and
// size; for every control its kind, place, whether it is shown and enabled, its texts,
// colours and fonts, the names a screen reader speaks, and what a kind of control shows
// (a box's text, a combo's items and choice, a grid's headings and cells, a tab strip's
// captions). Qt's own parts of a control (a scroll area's bars and viewport, a tab
// widget's stack, a grid's headers) are the control's, not taken down apart.
//
// A floor builds the same window again from it, directly, with plain Qt widgets placed
// where the taken-down controls stood: no layouts, no logic, no code of the program.
//
// `vista` gives what the user sees of a taken-down window as sorted lines: where a control
// stands only when it stands on screen (a page not yet shown has not been laid out), and
// nothing of the order in which the toolkit keeps the children of a widget. Two windows
// that show the same give the same lines.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <memory>

namespace piso {

enum class Clase : quint8 {
    Lienzo,       // a plain widget holding others
    Cuadro,       // a plain frame
    Pestanas,     // a tab widget: its children are its pages
    Desplazable,  // a scroll area: its one child is what it scrolls
    Marco,        // a group box
    Rotulo,       // a label
    Caja,         // a line edit
    Combo,
    Boton,        // a push button
    Opcion,       // a radio button
    Marca,        // a check box
    Barra,        // a scroll bar
    Grilla,       // a table view
};

struct Control {
    Clase clase = Clase::Lienzo;
    qint32 padre = -1;        // the control that holds it; -1: the window
    QRect geometria;          // in its holder
    bool oculto = false;      // hidden by the program
    bool visible = false;     // on screen when taken down
    QPoint enVentana;         // where it stands in the window, when on screen
    bool habilitado = true;
    QString texto;            // caption, text, title
    QString nombre, descripcion;   // what a screen reader speaks
    bool conPaleta = false;
    QPalette paleta;
    bool conFuente = false;
    QFont fuente;
    qint32 alineacion = 0;
    qint32 estiloMarco = 0;
    bool soloLectura = false, marcado = false, ajuste = false, porDefecto = false, autoPorDefecto = false;
    qint32 largo = 0, cursor = 0, actual = -1;
    QString companero;        // the design name of a label's buddy
    QStringList elementos;    // a combo's items, a tab strip's captions, a grid's headings
    QList<bool> marcas;       // the tabs shown, a grid's hidden columns
    QList<qint32> numeros;    // a bar's range, value, step and orientation; a grid's rows, column widths
    QStringList celdas;       // a grid's cells, row by row
    QSize minimo;             // what a scrolled page needs at least
};

struct Plano {
    QString titulo;
    QSize tamano;
    QList<Control> controles;   // holders before what they hold
};

inline QDataStream &operator<<(QDataStream &s, const Control &c)
{
    return s << quint8(c.clase) << c.padre << c.geometria << c.oculto << c.visible << c.enVentana << c.habilitado
             << c.texto << c.nombre << c.descripcion << c.conPaleta << c.paleta << c.conFuente << c.fuente
             << c.alineacion << c.estiloMarco << c.soloLectura << c.marcado << c.ajuste << c.porDefecto
             << c.autoPorDefecto << c.largo << c.cursor << c.actual << c.companero << c.elementos << c.marcas
             << c.numeros << c.celdas << c.minimo;
}

inline QDataStream &operator>>(QDataStream &s, Control &c)
{
    quint8 clase = 0;
    s >> clase >> c.padre >> c.geometria >> c.oculto >> c.visible >> c.enVentana >> c.habilitado >> c.texto >>
        c.nombre >> c.descripcion >> c.conPaleta >> c.paleta >> c.conFuente >> c.fuente >> c.alineacion >>
        c.estiloMarco >> c.soloLectura >> c.marcado >> c.ajuste >> c.porDefecto >> c.autoPorDefecto >> c.largo >>
        c.cursor >> c.actual >> c.companero >> c.elementos >> c.marcas >> c.numeros >> c.celdas >> c.minimo;
    c.clase = Clase(clase);
    return s;
}

inline QDataStream &operator<<(QDataStream &s, const Plano &p) { return s << p.titulo << p.tamano << p.controles; }
inline QDataStream &operator>>(QDataStream &s, Plano &p) { return s >> p.titulo >> p.tamano >> p.controles; }

namespace detalle {

// The controls a widget holds as the user sees them: a tab widget's pages, what a scroll
// area scrolls, the children of a plain widget; nothing of a control that is one piece.
inline QList<QWidget *> contenido(QWidget *w, Clase clase)
{
    QList<QWidget *> r;
    if (clase == Clase::Pestanas) {
        auto *t = static_cast<QTabWidget *>(w);
        for (int i = 0; i < t->count(); ++i)
            r.append(t->widget(i));
    } else if (clase == Clase::Desplazable) {
        if (QWidget *c = static_cast<QScrollArea *>(w)->widget())
            r.append(c);
    } else if (clase == Clase::Lienzo || clase == Clase::Cuadro || clase == Clase::Marco) {
        for (QObject *o : w->children())
            if (auto *h = qobject_cast<QWidget *>(o); h && !h->isWindow())
                r.append(h);
    }
    return r;
}

inline Clase claseDe(QWidget *w)
{
    if (qobject_cast<QTabWidget *>(w))
        return Clase::Pestanas;
    if (qobject_cast<QScrollArea *>(w))
        return Clase::Desplazable;
    if (qobject_cast<QTableView *>(w))
        return Clase::Grilla;
    if (qobject_cast<QComboBox *>(w))
        return Clase::Combo;
    if (qobject_cast<QLineEdit *>(w))
        return Clase::Caja;
    if (qobject_cast<QPushButton *>(w))
        return Clase::Boton;
    if (qobject_cast<QRadioButton *>(w))
        return Clase::Opcion;
    if (qobject_cast<QCheckBox *>(w))
        return Clase::Marca;
    if (qobject_cast<QScrollBar *>(w))
        return Clase::Barra;
    if (qobject_cast<QGroupBox *>(w))
        return Clase::Marco;
    if (qobject_cast<QLabel *>(w))
        return Clase::Rotulo;
    if (qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QAbstractButton *>(w) ||
        qobject_cast<QAbstractSlider *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        qFatal("the window holds a %s, which the floor cannot build", w->metaObject()->className());
    if (qobject_cast<QFrame *>(w))
        return Clase::Cuadro;
    return Clase::Lienzo;
}

inline void tomaControl(QWidget *ventana, QWidget *w, Clase clase, qint32 padre, Plano &p)
{
    Control c;
    c.clase = clase;
    c.padre = padre;
    c.geometria = w->geometry();
    c.oculto = w->isHidden();
    c.visible = w->isVisible();
    if (c.visible)
        c.enVentana = w->mapTo(ventana, QPoint(0, 0));
    c.habilitado = w->isEnabled();
    c.nombre = w->accessibleName();
    c.descripcion = w->accessibleDescription();
    c.conPaleta = w->testAttribute(Qt::WA_SetPalette);
    if (c.conPaleta)
        c.paleta = w->palette();
    c.conFuente = w->testAttribute(Qt::WA_SetFont);
    if (c.conFuente)
        c.fuente = w->font();
    if (auto *f = qobject_cast<QFrame *>(w))
        c.estiloMarco = f->frameStyle();
    switch (clase) {
    case Clase::Pestanas: {
        auto *t = static_cast<QTabWidget *>(w);
        for (int i = 0; i < t->count(); ++i) {
            c.elementos.append(t->tabText(i));
            c.marcas.append(t->isTabVisible(i));
        }
        c.actual = t->currentIndex();
        c.numeros = {t->usesScrollButtons(), int(t->elideMode())};
        break;
    }
    case Clase::Desplazable: {
        auto *a = static_cast<QScrollArea *>(w);
        c.marcado = a->widgetResizable();
        c.numeros = {a->horizontalScrollBar()->isVisible(), a->verticalScrollBar()->isVisible()};
        break;
    }
    case Clase::Marco: {
        auto *g = static_cast<QGroupBox *>(w);
        c.texto = g->title();
        c.marcado = g->isChecked();
        c.numeros = {g->isCheckable(), g->isFlat(), int(g->alignment())};
        break;
    }
    case Clase::Rotulo: {
        auto *l = static_cast<QLabel *>(w);
        c.texto = l->text();
        c.alineacion = int(l->alignment());
        c.ajuste = l->wordWrap();
        if (l->buddy())
            c.companero = l->buddy()->accessibleDescription() + QLatin1Char('|') + l->buddy()->objectName();
        break;
    }
    case Clase::Caja: {
        auto *e = static_cast<QLineEdit *>(w);
        c.texto = e->text();
        c.alineacion = int(e->alignment());
        c.soloLectura = e->isReadOnly();
        c.largo = e->maxLength();
        c.cursor = e->cursorPosition();
        c.numeros = {int(e->echoMode())};
        c.elementos = {e->placeholderText(), e->inputMask()};
        break;
    }
    case Clase::Combo: {
        auto *k = static_cast<QComboBox *>(w);
        for (int i = 0; i < k->count(); ++i)
            c.elementos.append(k->itemText(i));
        c.actual = k->currentIndex();
        c.texto = k->currentText();
        c.soloLectura = !k->isEditable();
        break;
    }
    case Clase::Boton: {
        auto *b = static_cast<QPushButton *>(w);
        c.texto = b->text();
        c.marcado = b->isChecked();
        c.porDefecto = b->isDefault();
        c.autoPorDefecto = b->autoDefault();
        c.numeros = {b->isCheckable(), b->isFlat()};
        break;
    }
    case Clase::Opcion:
    case Clase::Marca: {
        auto *b = static_cast<QAbstractButton *>(w);
        c.texto = b->text();
        c.marcado = b->isChecked();
        break;
    }
    case Clase::Barra: {
        auto *b = static_cast<QScrollBar *>(w);
        c.numeros = {b->minimum(), b->maximum(), b->value(), b->pageStep(), b->singleStep(), int(b->orientation())};
        break;
    }
    case Clase::Grilla: {
        auto *v = static_cast<QTableView *>(w);
        const QAbstractItemModel *m = v->model();
        const int filas = m ? m->rowCount() : 0, columnas = m ? m->columnCount() : 0;
        c.numeros = {filas, columnas, v->verticalHeader()->isVisible(), v->horizontalHeader()->isVisible(),
                     v->horizontalHeader()->stretchLastSection(), v->showGrid()};
        for (int k = 0; k < columnas; ++k) {
            c.elementos.append(m->headerData(k, Qt::Horizontal).toString());
            c.marcas.append(v->isColumnHidden(k));
            c.numeros.append(v->columnWidth(k));
        }
        for (int f = 0; f < filas; ++f)
            for (int k = 0; k < columnas; ++k)
                c.celdas.append(m->index(f, k).data().toString());
        break;
    }
    case Clase::Lienzo:
    case Clase::Cuadro:
        break;
    }
    // What a page needs at least in the scroll area that shows it.
    if (padre >= 0 && p.controles[padre].clase == Clase::Desplazable) {
        c.minimo = w->minimumSizeHint().expandedTo(QSize(0, 0));
        if (w->minimumWidth() > 0)
            c.minimo.setWidth(w->minimumWidth());
        if (w->minimumHeight() > 0)
            c.minimo.setHeight(w->minimumHeight());
    }
    p.controles.append(c);
}

inline void toma(QWidget *ventana, QWidget *w, qint32 padre, Plano &p)
{
    const Clase clase = claseDe(w);
    tomaControl(ventana, w, clase, padre, p);
    const qint32 yo = qint32(p.controles.size() - 1);
    for (QWidget *h : contenido(w, clase))
        toma(ventana, h, yo, p);
}

} // namespace detalle

// Takes a window down as it stands.
inline Plano toma(QWidget *ventana)
{
    Plano p;
    p.titulo = ventana->windowTitle();
    p.tamano = ventana->size();
    for (QWidget *h : detalle::contenido(ventana, Clase::Lienzo))
        detalle::toma(ventana, h, -1, p);
    return p;
}

// Takes a window down with every tab page laid out as when the user shows it, so that a
// floor can place the controls of the pages not yet shown. The tab widgets change pages
// with their signals blocked (the program never hears of it), and go back to their page.
inline Plano tomaConPaginas(QWidget *ventana)
{
    struct Vuelta {
        QTabWidget *t;
        int actual;
    };
    QList<Vuelta> vueltas;
    QHash<QWidget *, QRect> lugares;
    const QList<QTabWidget *> pestanas = ventana->findChildren<QTabWidget *>();
    for (QTabWidget *t : pestanas) {
        const QSignalBlocker bloqueo(t);
        vueltas.append({t, t->currentIndex()});
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            for (QWidget *w : t->widget(i)->findChildren<QWidget *>())
                if (!lugares.contains(w) && w->isVisible())
                    lugares.insert(w, w->geometry());
            if (!lugares.contains(t->widget(i)))
                lugares.insert(t->widget(i), t->widget(i)->geometry());
        }
    }
    for (const Vuelta &v : vueltas) {
        const QSignalBlocker bloqueo(v.t);
        v.t->setCurrentIndex(v.actual);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    Plano p = toma(ventana);
    // The places of what stands on screen now are taken as they are; the others as their
    // page laid them out.
    qsizetype i = 0;
    std::function<void(QWidget *)> recorre = [&](QWidget *w) {
        Control &c = p.controles[i++];
        if (!c.visible)
            c.geometria = lugares.value(w, c.geometria);
        for (QWidget *h : detalle::contenido(w, c.clase))
            recorre(h);
    };
    for (QWidget *h : detalle::contenido(ventana, Clase::Lienzo))
        recorre(h);
    return p;
}

// The window of a plan, built directly: each control a plain Qt widget with its texts,
// colours and fonts, placed where the plan says. Not shown.
inline std::unique_ptr<QDialog> construye(const Plano &p)
{
    auto ventana = std::make_unique<QDialog>();
    ventana->setWindowTitle(p.titulo);
    ventana->resize(p.tamano);
    QList<QWidget *> hechos(p.controles.size(), nullptr);
    QList<std::pair<QLabel *, QString>> companeros;
    QHash<QString, QWidget *> porNombre;
    for (qsizetype i = 0; i < p.controles.size(); ++i) {
        const Control &c = p.controles[i];
        const Control *padre = c.padre >= 0 ? &p.controles[c.padre] : nullptr;
        QWidget *contenedor = padre ? hechos[c.padre] : ventana.get();
        const bool suelto = padre && (padre->clase == Clase::Pestanas || padre->clase == Clase::Desplazable);
        QWidget *dueno = suelto ? nullptr : contenedor;
        QWidget *w = nullptr;
        switch (c.clase) {
        case Clase::Lienzo:
            w = new QWidget(dueno);
            break;
        case Clase::Cuadro: {
            auto *f = new QFrame(dueno);
            f->setFrameStyle(c.estiloMarco);
            w = f;
            break;
        }
        case Clase::Pestanas: {
            auto *t = new QTabWidget(dueno);
            t->setUsesScrollButtons(c.numeros.value(0));
            t->setElideMode(Qt::TextElideMode(c.numeros.value(1)));
            w = t;
            break;
        }
        case Clase::Desplazable: {
            auto *a = new QScrollArea(dueno);
            a->setFrameStyle(c.estiloMarco);
            a->setWidgetResizable(c.marcado);
            w = a;
            break;
        }
        case Clase::Marco: {
            auto *g = new QGroupBox(c.texto, dueno);
            if (c.numeros.value(0)) {
                g->setCheckable(true);
                g->setChecked(c.marcado);
            }
            g->setFlat(c.numeros.value(1));
            g->setAlignment(c.numeros.value(2));
            w = g;
            break;
        }
        case Clase::Rotulo: {
            auto *l = new QLabel(c.texto, dueno);
            l->setAlignment(Qt::Alignment(c.alineacion));
            l->setWordWrap(c.ajuste);
            l->setFrameStyle(c.estiloMarco);
            if (!c.companero.isEmpty())
                companeros.append({l, c.companero});
            w = l;
            break;
        }
        case Clase::Caja: {
            auto *e = new QLineEdit(dueno);
            if (!c.elementos.value(1).isEmpty())
                e->setInputMask(c.elementos.value(1));
            e->setMaxLength(c.largo);
            e->setText(c.texto);
            if (!c.elementos.value(0).isEmpty())
                e->setPlaceholderText(c.elementos.value(0));
            e->setAlignment(Qt::Alignment(c.alineacion));
            e->setReadOnly(c.soloLectura);
            e->setCursorPosition(c.cursor);
            w = e;
            break;
        }
        case Clase::Combo: {
            auto *k = new QComboBox(dueno);
            k->addItems(c.elementos);
            k->setCurrentIndex(c.actual);
            w = k;
            break;
        }
        case Clase::Boton: {
            auto *b = new QPushButton(c.texto, dueno);
            b->setAutoDefault(c.autoPorDefecto);
            b->setDefault(c.porDefecto);
            if (c.numeros.value(0)) {
                b->setCheckable(true);
                b->setChecked(c.marcado);
            }
            b->setFlat(c.numeros.value(1));
            w = b;
            break;
        }
        case Clase::Opcion: {
            auto *b = new QRadioButton(c.texto, dueno);
            b->setChecked(c.marcado);
            w = b;
            break;
        }
        case Clase::Marca: {
            auto *b = new QCheckBox(c.texto, dueno);
            b->setChecked(c.marcado);
            w = b;
            break;
        }
        case Clase::Barra: {
            auto *b = new QScrollBar(Qt::Orientation(c.numeros.value(5)), dueno);
            b->setRange(c.numeros.value(0), c.numeros.value(1));
            b->setValue(c.numeros.value(2));
            b->setPageStep(c.numeros.value(3));
            b->setSingleStep(c.numeros.value(4));
            w = b;
            break;
        }
        case Clase::Grilla: {
            auto *v = new QTableView(dueno);
            const int filas = c.numeros.value(0), columnas = c.numeros.value(1);
            auto *m = new QStandardItemModel(filas, columnas, v);
            m->setHorizontalHeaderLabels(c.elementos);
            for (int f = 0; f < filas; ++f)
                for (int k = 0; k < columnas; ++k)
                    m->setItem(f, k, new QStandardItem(c.celdas.value(f * columnas + k)));
            v->setModel(m);
            v->verticalHeader()->setVisible(c.numeros.value(2));
            v->horizontalHeader()->setVisible(c.numeros.value(3));
            v->horizontalHeader()->setStretchLastSection(c.numeros.value(4));
            v->setShowGrid(c.numeros.value(5));
            for (int k = 0; k < columnas; ++k) {
                v->setColumnWidth(k, c.numeros.value(6 + k));
                v->setColumnHidden(k, c.marcas.value(k));
            }
            w = v;
            break;
        }
        }
        if (c.conPaleta)
            w->setPalette(c.paleta);
        if (c.conFuente)
            w->setFont(c.fuente);
        if (!c.nombre.isEmpty())
            w->setAccessibleName(c.nombre);
        if (!c.descripcion.isEmpty()) {
            w->setAccessibleDescription(c.descripcion);
            porNombre.insert(c.descripcion, w);
        }
        w->setEnabled(c.habilitado);
        if (padre && padre->clase == Clase::Pestanas) {
            auto *t = static_cast<QTabWidget *>(contenedor);
            t->addTab(w, padre->elementos.value(t->count()));
        } else if (padre && padre->clase == Clase::Desplazable) {
            w->setMinimumSize(c.minimo);
            static_cast<QScrollArea *>(contenedor)->setWidget(w);
        } else {
            w->setGeometry(c.geometria);
        }
        if (c.oculto)
            w->setVisible(false);
        hechos[i] = w;
    }
    for (qsizetype i = 0; i < p.controles.size(); ++i) {
        const Control &c = p.controles[i];
        if (c.clase == Clase::Pestanas) {
            auto *t = static_cast<QTabWidget *>(hechos[i]);
            for (int k = 0; k < c.marcas.size(); ++k)
                t->setTabVisible(k, c.marcas[k]);
            t->setCurrentIndex(c.actual);
        }
    }
    for (const auto &[rotulo, companero] : companeros)
        rotulo->setBuddy(porNombre.value(companero.section(QLatin1Char('|'), 0, 0)));
    return ventana;
}

// What the user sees of a taken-down window, one sorted line a control.
inline QStringList vista(const Plano &p)
{
    QStringList r;
    r.reserve(p.controles.size() + 1);
    for (const Control &c : p.controles) {
        QString s = QString::number(int(c.clase)) + QLatin1Char('|');
        if (c.visible)
            s += QStringLiteral("%1,%2 %3x%4|")
                     .arg(c.enVentana.x())
                     .arg(c.enVentana.y())
                     .arg(c.geometria.width())
                     .arg(c.geometria.height());
        else
            s += c.oculto ? QStringLiteral("oculto|") : QStringLiteral("fuera|");
        s += QStringLiteral("%1|").arg(c.habilitado) + c.texto + QLatin1Char('|') + c.nombre + QLatin1Char('|') +
             c.descripcion + QLatin1Char('|');
        if (c.conPaleta)
            for (const QPalette::ColorRole rol : {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::Window,
                                                  QPalette::WindowText})
                for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Disabled})
                    s += c.paleta.color(g, rol).name() + QLatin1Char(',');
        s += QLatin1Char('|');
        if (c.conFuente)
            s += c.fuente.toString();
        s += QStringLiteral("|%1|%2|%3%4%5%6%7|%8|%9|")
                 .arg(c.alineacion)
                 .arg(c.estiloMarco)
                 .arg(c.soloLectura)
                 .arg(c.marcado)
                 .arg(c.ajuste)
                 .arg(c.porDefecto)
                 .arg(c.autoPorDefecto)
                 .arg(c.largo)
                 .arg(c.actual);
        s += c.companero.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + c.elementos.join(QLatin1Char('\x1f')) +
             QLatin1Char('|');
        for (bool m : c.marcas)
            s += QLatin1Char(m ? '1' : '0');
        s += QLatin1Char('|');
        // A grid's column widths and a scroll area's bars count only where they are seen.
        for (qsizetype k = 0; k < c.numeros.size(); ++k)
            if (c.visible || c.clase != Clase::Grilla || k < 6)
                if (c.visible || c.clase != Clase::Desplazable)
                    s += QString::number(c.numeros[k]) + QLatin1Char(',');
        s += QLatin1Char('|') + c.celdas.join(QLatin1Char('\x1f'));
        r.append(s);
    }
    std::sort(r.begin(), r.end());
    r.prepend(p.titulo + QStringLiteral("|%1x%2").arg(p.tamano.width()).arg(p.tamano.height()));
    return r;
}

} // namespace piso
