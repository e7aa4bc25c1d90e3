#!/usr/bin/python3
"""What a screen reader hears of VZ794, read from outside the program over the desktop's
accessibility bus (AT-SPI), as the screen reader reads it: the label of a combo box from the
controls that label it, the item chosen from its selected item or else its name, list items,
grid columns and tabs as the bus gives them. Drives the program with the keyboard and the
mouse, as its user does, from the main window to a stored declaration and its import window.

Argument: the process id of VZ794. Exit 0 when everything is heard as shown; otherwise the
first thing heard wrong goes to standard error and the exit status is 1."""
import re
import sys
import time

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

LIMITE = 20  # seconds to wait for each thing the program is asked to show
K = Atspi.KeySynthType
ALT = 1 << 3  # Mod1
TECLAS = {'Down': 0xff54, 'space': 0x20}


def falla(mensaje):
    print('FALLA: ' + mensaje, file=sys.stderr)
    sys.exit(1)


def espera(condicion, que):
    """Waits until condicion() gives something, the bus's notices going on meanwhile."""
    fin = time.monotonic() + LIMITE
    while True:
        try:
            resultado = condicion()
        except GLib.Error:
            resultado = None
        if resultado:
            return resultado
        if time.monotonic() > fin:
            falla(que() if callable(que) else que)
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)


def tiene(objeto, estado):
    return objeto.get_state_set().contains(estado)


def hijos(objeto):
    return [objeto.get_child_at_index(i) for i in range(objeto.get_child_count())]


def busca(raiz, condicion):
    """The first control under raiz (itself included) for which condicion holds."""
    pendientes = [raiz]
    while pendientes:
        objeto = pendientes.pop(0)
        if objeto is None:
            continue
        if condicion(objeto):
            return objeto
        pendientes.extend(hijos(objeto))
    return None


def por_diseno(raiz, nombre):
    """The control whose design name (its accessible description) is nombre."""
    return busca(raiz, lambda o: o.get_description() == nombre)


def ventana(aplicacion, titulo):
    return espera(lambda: next((v for v in hijos(aplicacion)
                                if v.get_name() == titulo and tiene(v, Atspi.StateType.SHOWING)), None),
                  'the window "%s" did not appear' % titulo)


def texto(objeto):
    if 'Text' in objeto.get_interfaces():
        return Atspi.Text.get_text(objeto, 0, -1)
    return ''


def rotulo(objeto):
    """The label heard: the controls that label it, else its name."""
    nombres = []
    for relacion in objeto.get_relation_set():
        if relacion.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            for i in range(relacion.get_n_targets()):
                destino = relacion.get_target(i)
                nombres.append(destino.get_name() or texto(destino))
    return ' '.join(nombres) or objeto.get_name()


def elegidos(objeto):
    if objeto is None or 'Selection' not in objeto.get_interfaces():
        return []
    return [Atspi.Selection.get_selected_child(objeto, i)
            for i in range(Atspi.Selection.get_n_selected_children(objeto))]


def eleccion(combo):
    """The item chosen heard: the text one types into it; else the one item selected in the
    combo box or its list; else the combo box's name or text."""
    if combo.get_child_count() == 0:
        return combo.get_name() or texto(combo)
    for hijo in hijos(combo):
        if hijo is not None and tiene(hijo, Atspi.StateType.EDITABLE) and 'Text' in hijo.get_interfaces():
            return texto(hijo)
    seleccion = elegidos(combo) or elegidos(combo.get_child_at_index(0))
    if len(seleccion) == 1:
        return seleccion[0].get_name() or texto(seleccion[0])
    return combo.get_name() or texto(combo)


def pulsa(*teclas, mod=0):
    for tecla in teclas:
        if mod:
            Atspi.generate_keyboard_event(mod, None, K.LOCKMODIFIERS)
        Atspi.generate_keyboard_event(TECLAS.get(tecla, ord(tecla[0])), None, K.SYM)
        if mod:
            Atspi.generate_keyboard_event(mod, None, K.UNLOCKMODIFIERS)


def igual(oido, esperado, que):
    if oido != esperado:
        falla('%s: heard %r, shown %r' % (que, oido, esperado))


def columnas(tabla):
    return [Atspi.Table.get_column_description(tabla, c) for c in range(Atspi.Table.get_n_columns(tabla))]


def cabeceras(tabla):
    return [h.get_name() for h in hijos(tabla) if h.get_role() == Atspi.Role.TABLE_COLUMN_HEADER]


def main():
    pid = int(sys.argv[1])
    escritorio = Atspi.get_desktop(0)
    aplicacion = espera(lambda: next((a for a in hijos(escritorio)
                                      if a is not None and a.get_process_id() == pid), None),
                        'VZ794 did not reach the accessibility bus')
    # Every question goes to the program: nothing heard earlier is taken for granted.
    aplicacion.set_cache_mask(Atspi.Cache.NONE)

    # The main window gets the keyboard with a click, then Declaraciones > Modificar.
    principal = ventana(aplicacion, '0794  Velumbra - v 1.0')
    caja = principal.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(caja.x + caja.width // 2, caja.y + caja.height // 2, 'b1c')
    espera(lambda: tiene(principal, Atspi.StateType.ACTIVE), 'the main window did not take the keyboard')
    pulsa('d', mod=ALT)
    menu = busca(principal, lambda o: o.get_role() == Atspi.Role.MENU_ITEM and o.get_name() == 'Declaraciones')
    espera(lambda: tiene(menu.get_child_at_index(0), Atspi.StateType.SHOWING), 'the menu Declaraciones did not open')
    pulsa('m')

    # The list of stored declarations: only its columns on show, by the captions shown.
    lista = ventana(aplicacion, 'Modificar Formulario')
    grilla = espera(lambda: por_diseno(lista, 'GrdContrib'), 'no grid of declarations')
    mostradas = ['Ruc', 'Razón social', 'Ejercicio', 'Formulario', 'Estado', 'Semana']
    igual(cabeceras(grilla), mostradas, 'the column headings of the declarations grid')
    igual(columnas(grilla), mostradas, 'the columns of the declarations grid')
    igual(Atspi.Table.get_accessible_at(grilla, 0, 0).get_name(), '10456789124', 'the first cell of the grid')
    pulsa('m', mod=ALT)

    declaracion = ventana(aplicacion, 'Formulario 0794')
    profesion = espera(lambda: por_diseno(declaracion, 'cboProfesion'), 'no profession combo box')
    if 'Profesión u Oficio' not in rotulo(profesion):
        falla('the profession combo box is labelled %r' % rotulo(profesion))
    igual(eleccion(profesion), '04     CONTADOR PÚBLICO', 'the profession chosen')

    tipo = por_diseno(declaracion, 'cmbtipdoc_301')
    if 'Tipo de documento' not in rotulo(tipo):
        falla('the document type of box 301 is labelled %r' % rotulo(tipo))
    igual(eleccion(tipo), '01  -  DOC. NACIONAL DE IDENTIDAD', 'the document type chosen in box 301')
    items = [i.get_name() for i in hijos(tipo.get_child_at_index(0))]
    if '06  -  REG. UNICO DE CONTRIBUYENTES' not in items:
        falla('the document types are heard as %r' % items)
    marcados = [i for i in items if re.search(r'\d\d \d \d$', i)]
    if marcados:
        falla('document types heard with their hidden marks: %r' % marcados)

    # The tabs: four showing, the fifth hidden, and no way to open it from outside.
    pestanas = busca(por_diseno(declaracion, 'tab0388'), lambda o: o.get_role() == Atspi.Role.PAGE_TAB_LIST)
    tabs = hijos(pestanas)[:5]
    igual([t.get_role() for t in tabs], [Atspi.Role.PAGE_TAB] * 5, 'the roles of the declaration tabs')
    for t in tabs[:4]:
        if not (tiene(t, Atspi.StateType.SHOWING) and tiene(t, Atspi.StateType.SELECTABLE)):
            falla('the tab %r is not heard as showing and selectable' % t.get_name())
    oculta = tabs[4]
    if tiene(oculta, Atspi.StateType.SHOWING) or tiene(oculta, Atspi.StateType.SELECTABLE):
        falla('the hidden tab %r is heard as showing or selectable' % oculta.get_name())
    for accion in range(oculta.get_n_actions()):
        oculta.do_action(accion)
    if not tiene(tabs[0], Atspi.StateType.SELECTED) or tiene(oculta, Atspi.StateType.SELECTED):
        falla('the hidden tab opened through the accessibility interface')

    # The import window: its folder tree and file list, described in Spanish.
    if not por_diseno(declaracion, 'Cmdgeneral_3').grab_focus():
        falla('the button Archivo personalizado did not take the focus')
    pulsa('space')
    importacion = ventana(aplicacion, 'Importar archivo personalizado')
    arbol = espera(lambda: por_diseno(importacion, 'DirList'), 'no folder tree')
    igual(columnas(arbol), ['Directorios'], 'the columns of the folder tree')
    igual(cabeceras(arbol), [], 'the column headings of the folder tree')
    archivos = por_diseno(importacion, 'flListaFiles')
    igual(columnas(archivos), ['Archivos a Importar'], 'the columns of the file list')

    # Moving down the tree, the screen reader is told the folder that gets the focus.
    carpetas = espera(lambda: [c for c in hijos(arbol) if c is not None] or None, 'the folder tree is empty')
    actual = espera(lambda: next((i for i, c in enumerate(carpetas) if tiene(c, Atspi.StateType.FOCUSED)), None),
                    'no folder of the tree is the current one')
    if actual + 1 >= len(carpetas):
        falla('the current folder is the last one of the tree')
    enfocados = []
    oyente = Atspi.EventListener.new(lambda e: enfocados.append(e.source) if e.detail1 else None)
    oyente.register('object:state-changed:focused')
    if not arbol.grab_focus():
        falla('the folder tree did not take the focus')
    pulsa('Down')
    siguiente = carpetas[actual + 1].get_name()
    espera(lambda: any(e.get_role() != Atspi.Role.TREE and e.get_name() == siguiente
                       and e.get_index_in_parent() == actual + 1 for e in enfocados),
           lambda: 'moving down the tree, the focus was not told to go to %r (told: %r)'
           % (siguiente, [(e.get_name(), e.get_index_in_parent()) for e in enfocados]))
    oyente.deregister('object:state-changed:focused')


if __name__ == '__main__':
    main()
