#!/usr/bin/python3
"""What a screen reader hears of VZ794, read from outside the program over the desktop's
accessibility bus (AT-SPI), as the screen reader reads it: the label of a combo box from the
controls that label it, the item chosen from its selected item or else its name, list items,
grid columns and tabs as the bus gives them. Drives the program with the keyboard and the
mouse, as its user does, from the main window to a stored declaration and its import window,
whose folder tree opens on the program's folder (this test's own: it makes a folder there).

A screen reader's press answers at once, even when it opens a window (the window is up after
the answer, and stays up); under that modal window, the declaration's tabs and lists take no
act of the screen reader. An item of a closed menu offers no act, and a press on it is
answered as not done.

The toolkit replaces accessible objects while windows are built and shown (and a busy machine
shows them late): every question is asked again, from the window down, until it is answered
as expected or the time is up.

Argument: the process id of VZ794. Exit 0 when everything is heard as shown; otherwise the
first thing heard wrong goes to standard error and the exit status is 1."""
import os
import re
import sys
import time
import warnings

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

LIMITE = 60  # seconds to wait for each thing the program is asked to show (only used up when it
             # does not come: a busy machine is slow)
K = Atspi.KeySynthType
ALT = 1 << 3  # Mod1
TECLAS = {'Down': 0xff54, 'space': 0x20}


def falla(mensaje):
    print('FALLA: ' + mensaje, file=sys.stderr)
    sys.exit(1)


def espera(condicion, que):
    """Waits until condicion() gives something, the bus's notices going on meanwhile. An object
    that vanished while it was read (the toolkit replaced it) counts as nothing yet."""
    fin = time.monotonic() + LIMITE
    while True:
        try:
            resultado = condicion()
        except (GLib.Error, AttributeError):
            resultado = None
        if resultado:
            return resultado
        if time.monotonic() > fin:
            falla(que() if callable(que) else que)
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)


def oye(lectura, esperado, que):
    """Waits until lectura() (which finds again what it reads) gives esperado."""
    oido = []

    def igual_ya():
        oido[:] = [lectura()]
        return oido[0] == esperado
    espera(igual_ya, lambda: '%s: heard %r, shown %r' % (que, oido[0] if oido else None, esperado))


def sigue(lectura, esperado, que):
    """Checks that lectura() gives esperado and still does a moment later: an act taken in the
    program shows by then (the program answers each question after what was asked before)."""
    oye(lectura, esperado, que)
    time.sleep(0.5)
    oye(lectura, esperado, que)


def tiene(objeto, estado):
    return objeto.get_state_set().contains(estado)


def hijos(objeto):
    return [objeto.get_child_at_index(i) for i in range(objeto.get_child_count())]


def busca(raiz, condicion):
    """The first control under raiz (itself included) for which condicion holds; a control
    that vanishes while it is looked at is passed over."""
    pendientes = [raiz]
    while pendientes:
        objeto = pendientes.pop(0)
        if objeto is None:
            continue
        try:
            if condicion(objeto):
                return objeto
            pendientes.extend(hijos(objeto))
        except GLib.Error:
            continue
    return None


def por_diseno(raiz, nombre):
    """The control whose design name (its accessible description) is nombre."""
    return busca(raiz, lambda o: o.get_description() == nombre)


def ventana(aplicacion, titulo):
    return espera(lambda: next((v for v in hijos(aplicacion)
                                if v is not None and v.get_name() == titulo and tiene(v, Atspi.StateType.SHOWING)),
                               None),
                  'the window "%s" did not appear' % titulo)


def control(aplicacion, titulo, nombre):
    """The control of design name nombre in the window titulo, found again each time."""
    return espera(lambda: por_diseno(ventana(aplicacion, titulo), nombre),
                  'no control %s in the window "%s"' % (nombre, titulo))


def accion(objeto, nombre):
    """The place of the action nombre among those of objeto."""
    with warnings.catch_warnings():
        # The bindings of some versions call get_action_name deprecated and have no other.
        warnings.simplefilter('ignore', DeprecationWarning)
        return next(i for i in range(objeto.get_n_actions()) if objeto.get_action_name(i) == nombre)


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


def pestanas_de(declaracion):
    barra = busca(por_diseno(declaracion, 'tab0388'), lambda o: o.get_role() == Atspi.Role.PAGE_TAB_LIST)
    return hijos(barra)[:5]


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
    PRINCIPAL = '0794  Velumbra - v 1.0'

    def activa():
        principal = ventana(aplicacion, PRINCIPAL)
        if tiene(principal, Atspi.StateType.ACTIVE):
            return True
        caja = principal.get_extents(Atspi.CoordType.SCREEN)
        Atspi.generate_mouse_event(caja.x + caja.width // 2, caja.y + caja.height // 2, 'b1c')
        time.sleep(0.5)
        return tiene(ventana(aplicacion, PRINCIPAL), Atspi.StateType.ACTIVE)
    espera(activa, 'the main window did not take the keyboard')

    # An item of a closed menu offers no act: a press on it is answered as not done, and
    # opens nothing.
    def cerrada():
        menu = busca(ventana(aplicacion, PRINCIPAL),
                     lambda o: o.get_role() == Atspi.Role.MENU_ITEM and o.get_name() == 'Declaraciones')
        return busca(menu.get_child_at_index(0),
                     lambda o: o.get_role() == Atspi.Role.MENU_ITEM and o.get_name() == 'Modificar')
    item = espera(cerrada, 'no item Modificar in the menu Declaraciones')
    if item.get_n_actions():
        falla('the item Modificar of the closed menu Declaraciones offers %d acts' % item.get_n_actions())
    try:
        hecho = item.do_action(0)
    except GLib.Error:
        hecho = False
    if hecho:
        falla('a press on the item Modificar of the closed menu Declaraciones was answered as done')
    sigue(lambda: any(v is not None and v.get_name() == 'Modificar Formulario' for v in hijos(aplicacion)), False,
          'the window "Modificar Formulario" after a press on an item of the closed menu')

    def menu_abierto():
        menu = busca(ventana(aplicacion, PRINCIPAL),
                     lambda o: o.get_role() == Atspi.Role.MENU_ITEM and o.get_name() == 'Declaraciones')
        return tiene(menu.get_child_at_index(0), Atspi.StateType.SHOWING)
    pulsa('d', mod=ALT)
    espera(menu_abierto, 'the menu Declaraciones did not open')
    pulsa('m')

    # The list of stored declarations: only its columns on show, by the captions shown.
    LISTA = 'Modificar Formulario'
    ventana(aplicacion, LISTA)
    mostradas = ['Ruc', 'Razón social', 'Ejercicio', 'Formulario', 'Estado', 'Semana']
    oye(lambda: cabeceras(control(aplicacion, LISTA, 'GrdContrib')), mostradas,
        'the column headings of the declarations grid')
    oye(lambda: columnas(control(aplicacion, LISTA, 'GrdContrib')), mostradas, 'the columns of the declarations grid')
    oye(lambda: Atspi.Table.get_accessible_at(control(aplicacion, LISTA, 'GrdContrib'), 0, 0).get_name(),
        '10456789124', 'the first cell of the grid')
    pulsa('m', mod=ALT)

    DECLARACION = 'Formulario 0794'
    ventana(aplicacion, DECLARACION)
    oye(lambda: 'Profesión u Oficio' in rotulo(control(aplicacion, DECLARACION, 'cboProfesion')), True,
        'the profession combo box labelled by "Profesión u Oficio"')
    oye(lambda: eleccion(control(aplicacion, DECLARACION, 'cboProfesion')), '04     CONTADOR PÚBLICO',
        'the profession chosen')
    oye(lambda: 'Tipo de documento' in rotulo(control(aplicacion, DECLARACION, 'cmbtipdoc_301')), True,
        'the document type of box 301 labelled by "Tipo de documento"')
    oye(lambda: eleccion(control(aplicacion, DECLARACION, 'cmbtipdoc_301')), '01  -  DOC. NACIONAL DE IDENTIDAD',
        'the document type chosen in box 301')

    def tipos():
        return [i.get_name() for i in hijos(control(aplicacion, DECLARACION, 'cmbtipdoc_301').get_child_at_index(0))]
    oye(lambda: '06  -  REG. UNICO DE CONTRIBUYENTES' in tipos(), True,
        'the document types of box 301 including "06  -  REG. UNICO DE CONTRIBUYENTES"')
    oye(lambda: [i for i in tipos() if re.search(r'\d\d \d \d$', i)], [], 'document types heard with their hidden marks')

    # The tabs: four showing, the fifth hidden, and no way to open it from outside.
    def pestanas():
        return pestanas_de(ventana(aplicacion, DECLARACION))
    oye(lambda: [t.get_role() for t in pestanas()], [Atspi.Role.PAGE_TAB] * 5, 'the roles of the declaration tabs')
    oye(lambda: [tiene(t, Atspi.StateType.SHOWING) and tiene(t, Atspi.StateType.SELECTABLE) for t in pestanas()],
        [True] * 4 + [False], 'the tabs heard as showing and selectable (the fifth hidden)')
    oculta = pestanas()[4]
    for i in range(oculta.get_n_actions()):
        oculta.do_action(i)
    sigue(lambda: [tiene(t, Atspi.StateType.SELECTED) for t in pestanas()], [True] + [False] * 4,
          'the tabs selected after the hidden one was pressed through the accessibility interface')

    # A press that opens a window answers at once: the import window is up after the answer,
    # and stays up (nothing closes it here).
    IMPORTACION = 'Importar archivo personalizado'
    boton = control(aplicacion, DECLARACION, 'Cmdgeneral_3')
    try:
        respondio = boton.do_action(accion(boton, 'Press'))
    except GLib.Error as e:
        falla('the press of "Archivo personalizado" did not answer while its window was up: %s' % e.message)
    if not respondio:
        falla('the press of "Archivo personalizado" was refused')
    ventana(aplicacion, IMPORTACION)

    # Under that modal window, the declaration's tabs and lists take no act.
    segunda = pestanas()[1]
    segunda.do_action(accion(segunda, 'Press'))
    sigue(lambda: [tiene(t, Atspi.StateType.SELECTED) for t in pestanas()], [True] + [False] * 4,
          'the tabs selected after a tab was pressed under the import window')
    for nombre in ('cboProfesion', 'cmbtipdoc_301'):
        lista = control(aplicacion, DECLARACION, nombre)
        lista.do_action(accion(lista, 'ShowMenu'))
        sigue(lambda: tiene(control(aplicacion, DECLARACION, nombre), Atspi.StateType.EXPANDED), False,
              'the list %s opened under the import window' % nombre)
    oye(lambda: eleccion(control(aplicacion, DECLARACION, 'cboProfesion')), '04     CONTADOR PÚBLICO',
        'the profession chosen after the acts under the import window')
    ventana(aplicacion, IMPORTACION)

    # The import window: its folder tree and file list, described in Spanish.
    oye(lambda: columnas(control(aplicacion, IMPORTACION, 'DirList')), ['Directorios'], 'the columns of the folder tree')
    oye(lambda: cabeceras(control(aplicacion, IMPORTACION, 'DirList')), [], 'the column headings of the folder tree')
    oye(lambda: columnas(control(aplicacion, IMPORTACION, 'flListaFiles')), ['Archivos a Importar'],
        'the columns of the file list')

    # The tree opens on the program's folder, and moving down it the screen reader is told the
    # folder that gets the focus. The folders load in the background (late on a busy machine)
    # and come and go as other programs make and remove them, moving the folders below them:
    # the folder with the focus and the one below it are read together, and again, until both
    # readings agree, and what a focus notice told is read by its place and its place again.
    programa = os.path.dirname(os.readlink('/proc/%d/exe' % pid))

    def carpetas():
        return [c for c in hijos(control(aplicacion, IMPORTACION, 'DirList')) if c is not None]

    def lectura():
        todas = carpetas()
        actual = next((i for i, c in enumerate(todas) if tiene(c, Atspi.StateType.FOCUSED)), None)
        if actual is None:
            return None
        return todas[actual].get_name(), todas[actual + 1].get_name() if actual + 1 < len(todas) else None

    leido = []

    def vecinas():
        leido[:] = [lectura(), lectura()]
        primera, segunda = leido
        if primera is None or primera != segunda or primera[0] != os.path.basename(programa) or primera[1] == '':
            return None
        return primera
    anterior, siguiente = espera(vecinas, lambda: 'the tree is not read with the program\'s folder %r as the current '
                                 'one (read %r)' % (os.path.basename(programa), leido))
    if siguiente is None:
        falla('the current folder is the last one of the tree')

    enfocados = []   # what the focus notices told, as the objects the screen reader holds
    oyente = Atspi.EventListener.new(lambda e: enfocados.append(e.source) if e.detail1 else None)
    oyente.register('object:state-changed:focused')
    espera(lambda: control(aplicacion, IMPORTACION, 'DirList').grab_focus(), 'the folder tree did not take the focus')
    espera(lambda: tiene(control(aplicacion, IMPORTACION, 'DirList'), Atspi.StateType.FOCUSED),
           'the folder tree did not take the focus')
    pulsa('Down')

    def contada():
        """The folder a notice told, when it has the focus and is the one below the folder that
        had it: read by its place, and its place again, that no folder came meanwhile."""
        for fuente in enfocados:
            try:
                if fuente.get_role() == Atspi.Role.TREE or fuente.get_name() != siguiente:
                    continue
                lugar = fuente.get_index_in_parent()
                encima = fuente.get_parent().get_child_at_index(lugar - 1) if lugar > 0 else None
                if (encima is not None and encima.get_name() == anterior and fuente.get_index_in_parent() == lugar
                        and tiene(fuente, Atspi.StateType.FOCUSED)):
                    return fuente
            except GLib.Error:
                continue
        return None

    def oidos():
        nombres = []
        for fuente in enfocados:
            try:
                nombres.append(fuente.get_name())
            except GLib.Error as e:
                nombres.append(e.message)
        return nombres
    dicha = espera(contada, lambda: 'moving down the tree, the focus was not told to go to %r, below %r (told: %r)'
                   % (siguiente, anterior, oidos()))
    oyente.deregister('object:state-changed:focused')

    # The folder told keeps being heard, with the focus, once another folder has come above it.
    os.mkdir(os.path.join(os.path.dirname(programa), 'nueva'))
    espera(lambda: 'nueva' in [c.get_name() for c in carpetas()], 'the folder made did not come into the tree')
    oye(lambda: (dicha.get_name(), tiene(dicha, Atspi.StateType.FOCUSED)), (siguiente, True),
        'the folder told to have the focus, once another folder came above it')


if __name__ == '__main__':
    main()
