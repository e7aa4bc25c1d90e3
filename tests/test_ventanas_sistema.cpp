// Finding a visible top-level window by its exact caption on an X display.
#include "plataforma/gui/ventanas_sistema.h"
#include "tests/apoyo/pantalla_virtual.h"

#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace plataforma;

namespace {

// The other side of the test: a plain X client that creates the windows to be found. The methods
// need `c` and `pantalla`, which initTestCase() fills in, and the connection is closed by
// cleanupTestCase(), not by a destructor.
struct Cliente {
    xcb_connection_t *c = nullptr;
    xcb_screen_t *pantalla = nullptr;

    xcb_atom_t atomo(const char *nombre)
    {
        // The server's reply is allocated with malloc and belongs to the caller, hence free() as
        // deleter. The 0 in the request asks for the atom to be created if it does not exist yet.
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nombre), nombre), nullptr), &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    xcb_window_t ventana(xcb_window_t padre, bool mapear)
    {
        // The identifier is made on the client side, so it can be used in later requests without
        // waiting for the server. A window that is not mapped exists but is not shown.
        xcb_window_t v = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, v, padre, 10, 10, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          pantalla->root_visual, 0, nullptr);
        if (mapear)
            xcb_map_window(c, v);
        return v;
    }
    // Format 8 means that the length counts bytes. The text goes without a terminating zero, and a
    // former value is replaced.
    void propiedad(xcb_window_t v, xcb_atom_t nombre, xcb_atom_t tipo, const QByteArray &valor)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, v, nombre, tipo, 8, valor.size(), valor.constData());
    }
    // Every request sent so far has been carried out once this reply arrives.
    void sincronizar() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
};

// Sets DISPLAY for the life of the object and puts the former value back.
class DisplayTemporal {
public:
    // An empty value removes the variable instead of setting it to nothing.
    explicit DisplayTemporal(const QByteArray &valor) : habia_(qEnvironmentVariableIsSet("DISPLAY")), antes_(qgetenv("DISPLAY"))
    {
        if (valor.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", valor);
    }
    ~DisplayTemporal()
    {
        if (habia_)
            qputenv("DISPLAY", antes_);
        else
            qunsetenv("DISPLAY");
    }

private:
    // Kept apart from the value because qgetenv() returns an empty array both for an empty
    // variable and for a missing one, and the destructor has to restore the right one of the two.
    bool habia_;
    QByteArray antes_;
};

} // namespace

// initTestCase() builds one set of windows on a private virtual display, and the data rows then
// query it without changing it. DISPLAY is redirected around each lookup, as the functions under
// test receive no display argument.
class TestVentanasSistema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sinPantalla_data();
    void sinPantalla();
    void buscaTituloExacto_data();
    void buscaTituloExacto();

private:
    std::unique_ptr<prueba::PantallaVirtual> xvfb_;
    Cliente cliente_;
};

void TestVentanasSistema::initTestCase()
{
    xvfb_ = std::make_unique<prueba::PantallaVirtual>();
    // Without a virtual display the client stays unconnected. The tests without a display still
    // run, and the search for captions is skipped.
    if (!xvfb_->iniciada())
        return;
    // xcb_connect() returns an object even when it fails, so the error has to be asked for
    // separately and a null check would not do.
    cliente_.c = xcb_connect(xvfb_->nombre().toLocal8Bit().constData(), nullptr);
    QVERIFY(!xcb_connection_has_error(cliente_.c));
    cliente_.pantalla = xcb_setup_roots_iterator(xcb_get_setup(cliente_.c)).data;
    const xcb_window_t raiz = cliente_.pantalla->root;
    const xcb_atom_t utf8 = cliente_.atomo("UTF8_STRING");
    const xcb_atom_t netWmName = cliente_.atomo("_NET_WM_NAME");

    cliente_.propiedad(cliente_.ventana(raiz, true), XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Kormedal");
    cliente_.propiedad(cliente_.ventana(raiz, false), XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Oculta");
    // _NET_WM_NAME in UTF-8 takes precedence over WM_NAME.
    xcb_window_t v = cliente_.ventana(raiz, true);
    cliente_.propiedad(v, netWmName, utf8, QStringLiteral("Declaración 2008").toUtf8());
    cliente_.propiedad(v, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Antiguo");
    // WM_NAME of type STRING is Latin-1.
    cliente_.propiedad(cliente_.ventana(raiz, true), XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                       QStringLiteral("Año").toLatin1());
    // A frame without caption holding the client window two levels down.
    const xcb_window_t marco = cliente_.ventana(raiz, true);
    // This middle window has no caption either, so the search must go on through untitled children
    // to reach "Cliente".
    const xcb_window_t envoltura = cliente_.ventana(marco, true);
    cliente_.propiedad(cliente_.ventana(envoltura, true), XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Cliente");
    // A mapped child of an unmapped top-level window is not viewable.
    const xcb_window_t oculto = cliente_.ventana(raiz, false);
    cliente_.propiedad(cliente_.ventana(oculto, true), XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Hija oculta");
    // The lookup does not use this connection. Without the round trip it could run while the
    // requests above were still waiting to be sent or carried out.
    cliente_.sincronizar();
}

void TestVentanasSistema::cleanupTestCase()
{
    // The client leaves before its server is stopped. The pointer is null when the virtual display
    // did not start.
    if (cliente_.c)
        xcb_disconnect(cliente_.c);
    xvfb_.reset();
}

// The first row removes DISPLAY, the second names a display that no server is expected to serve.
// Both must give an empty answer, not an error.
void TestVentanasSistema::sinPantalla_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::newRow("DISPLAY vacio") << QByteArray();
    QTest::newRow("pantalla inexistente") << QByteArray(":31999");
}

void TestVentanasSistema::sinPantalla()
{
    QFETCH(QByteArray, display);
    DisplayTemporal d(display);
    QVERIFY(!existeVentanaVisible(QStringLiteral("Kormedal")));
    QVERIFY(titulosVentanasVisibles().isEmpty());
}

// Case, a trailing blank and a shortened caption each prevent a match. "Oculta" and "Hija oculta"
// carry the right caption but cannot be seen, the second because its parent is not mapped.
void TestVentanasSistema::buscaTituloExacto_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("existe");
    QTest::newRow("visible") << "Kormedal" << true;
    QTest::newRow("otra mayuscula") << "kormedal" << false;
    QTest::newRow("blanco final") << "Kormedal " << false;
    QTest::newRow("prefijo") << "Kormeda" << false;
    QTest::newRow("sin mapear") << "Oculta" << false;
    QTest::newRow("nombre utf8") << "Declaración 2008" << true;
    QTest::newRow("nombre antiguo ignorado") << "Antiguo" << false;
    QTest::newRow("latin1") << "Año" << true;
    QTest::newRow("cliente dentro de marco") << "Cliente" << true;
    QTest::newRow("hija de ventana sin mapear") << "Hija oculta" << false;
}

void TestVentanasSistema::buscaTituloExacto()
{
    if (!xvfb_->iniciada())
        QSKIP("Xvfb is not available");
    QFETCH(QString, titulo);
    QFETCH(bool, existe);
    // Lives until the end of the function, so DISPLAY points to the virtual server during the
    // lookup and gets its former value back afterwards.
    DisplayTemporal d(xvfb_->nombre().toLocal8Bit());
    QCOMPARE(existeVentanaVisible(titulo), existe);
}

QTEST_GUILESS_MAIN(TestVentanasSistema)
#include "test_ventanas_sistema.moc"
