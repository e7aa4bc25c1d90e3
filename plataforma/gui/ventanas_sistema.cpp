#include "plataforma/gui/ventanas_sistema.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <memory>
#include <vector>

namespace plataforma {
namespace {

// The replies of the window system are malloc'ed; each is freed once it goes out of scope.
struct LiberaRespuesta {
    void operator()(void *r) const { std::free(r); }
};

template <typename T>
using Respuesta = std::unique_ptr<T, LiberaRespuesta>;

template <typename T>
Respuesta<T> respuesta(T *r)
{
    return Respuesta<T>(r);
}

class Pantalla {
public:
    Pantalla()
    {
        if (const char *d = std::getenv("DISPLAY"); !d || !*d)
            return;
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) {
            xcb_disconnect(c_);
            c_ = nullptr;
            return;
        }
        utf8_ = atomo("UTF8_STRING");
        netWmName_ = atomo("_NET_WM_NAME");
        netClientList_ = atomo("_NET_CLIENT_LIST");
        wmState_ = atomo("WM_STATE");
    }
    ~Pantalla()
    {
        if (c_)
            xcb_disconnect(c_);
    }
    Pantalla(const Pantalla &) = delete;
    Pantalla &operator=(const Pantalla &) = delete;

    bool abierta() const { return c_ != nullptr; }

    std::vector<xcb_window_t> raices() const
    {
        std::vector<xcb_window_t> r;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c_)); it.rem; xcb_screen_next(&it))
            r.push_back(it.data->root);
        return r;
    }

    std::vector<xcb_window_t> hijas(xcb_window_t v) const
    {
        auto r = respuesta(xcb_query_tree_reply(c_, xcb_query_tree(c_, v), nullptr));
        if (!r)
            return {};
        const xcb_window_t *h = xcb_query_tree_children(r.get());
        return std::vector<xcb_window_t>(h, h + xcb_query_tree_children_length(r.get()));
    }

    // The window manager's list of client windows, when it keeps one.
    bool listaDeClientes(xcb_window_t raiz, std::vector<xcb_window_t> &clientes) const
    {
        if (netClientList_ == XCB_ATOM_NONE)
            return false;
        auto r = propiedad(raiz, netClientList_, XCB_ATOM_WINDOW);
        if (!r || r->type != XCB_ATOM_WINDOW || r->format != 32)
            return false;
        const auto *v = static_cast<const xcb_window_t *>(xcb_get_property_value(r.get()));
        clientes.assign(v, v + xcb_get_property_value_length(r.get()) / 4);
        return true;
    }

    bool visible(xcb_window_t v) const
    {
        auto a = respuesta(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, v), nullptr));
        if (!a)
            return false;
        if (a->map_state == XCB_MAP_STATE_VIEWABLE)
            return true;
        return minimizada(v);
    }

    // The caption of a window: _NET_WM_NAME in UTF-8, else WM_NAME. `tiene` tells
    // whether the window carries a caption at all (it may be empty text).
    QString titulo(xcb_window_t v, bool &tiene) const
    {
        tiene = false;
        if (netWmName_ != XCB_ATOM_NONE && utf8_ != XCB_ATOM_NONE) {
            auto r = propiedad(v, netWmName_, utf8_);
            if (r && r->type == utf8_ && r->format == 8) {
                tiene = true;
                return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(r.get())),
                                         xcb_get_property_value_length(r.get()));
            }
        }
        auto r = propiedad(v, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
        if (!r || r->type == XCB_ATOM_NONE || r->format != 8)
            return {};
        tiene = true;
        const char *datos = static_cast<const char *>(xcb_get_property_value(r.get()));
        const int largo = xcb_get_property_value_length(r.get());
        if (r->type == utf8_)
            return QString::fromUtf8(datos, largo);
        return QString::fromLatin1(datos, largo);
    }

    bool esCliente(xcb_window_t v) const
    {
        if (wmState_ == XCB_ATOM_NONE)
            return false;
        auto r = propiedad(v, wmState_, wmState_);
        return r && r->type == wmState_;
    }

private:
    xcb_atom_t atomo(const char *nombre) const
    {
        auto r = respuesta(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 1, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    Respuesta<xcb_get_property_reply_t> propiedad(xcb_window_t v, xcb_atom_t nombre, xcb_atom_t tipo) const
    {
        // Up to 64 KiB: far more than any caption or client list.
        return respuesta(xcb_get_property_reply(c_, xcb_get_property(c_, 0, v, nombre, tipo, 0, 16384), nullptr));
    }

    // WM_STATE set to IconicState by the window manager.
    bool minimizada(xcb_window_t v) const
    {
        if (wmState_ == XCB_ATOM_NONE)
            return false;
        auto r = propiedad(v, wmState_, wmState_);
        if (!r || r->type != wmState_ || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
            return false;
        return *static_cast<const uint32_t *>(xcb_get_property_value(r.get())) == 3;
    }

    xcb_connection_t *c_ = nullptr;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
    xcb_atom_t netClientList_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
};

// A frame of the window manager holds its client a few levels down: the client is the
// first window below it that the manager marks with WM_STATE, else the first that has
// a caption.
bool tituloBajoMarco(const Pantalla &p, xcb_window_t marco, int niveles, QString &titulo)
{
    if (niveles == 0)
        return false;
    const std::vector<xcb_window_t> hijas = p.hijas(marco);
    for (xcb_window_t h : hijas) {
        if (!p.visible(h))
            continue;
        bool tiene = false;
        QString t = p.titulo(h, tiene);
        if (tiene || p.esCliente(h)) {
            titulo = t;
            return true;
        }
    }
    for (xcb_window_t h : hijas)
        if (p.visible(h) && tituloBajoMarco(p, h, niveles - 1, titulo))
            return true;
    return false;
}

} // namespace

QStringList titulosVentanasVisibles()
{
    QStringList titulos;
    Pantalla p;
    if (!p.abierta())
        return titulos;
    for (xcb_window_t raiz : p.raices()) {
        // The children of the root: plain windows, or frames of a window manager.
        std::set<xcb_window_t> vistas;
        for (xcb_window_t v : p.hijas(raiz)) {
            if (!p.visible(v))
                continue;
            bool tiene = false;
            QString t = p.titulo(v, tiene);
            if (tiene || tituloBajoMarco(p, v, 3, t))
                titulos << t;
            vistas.insert(v);
        }
        // Client windows the manager lists that the walk above did not reach (a
        // minimised client whose frame is unmapped).
        std::vector<xcb_window_t> clientes;
        if (p.listaDeClientes(raiz, clientes)) {
            for (xcb_window_t v : clientes) {
                if (vistas.count(v))
                    continue;
                bool tiene = false;
                QString t = p.titulo(v, tiene);
                if (tiene && !titulos.contains(t) && p.visible(v))
                    titulos << t;
            }
        }
    }
    return titulos;
}

bool existeVentanaVisible(const QString &titulo)
{
    return titulosVentanasVisibles().contains(titulo, Qt::CaseSensitive);
}

} // namespace plataforma
