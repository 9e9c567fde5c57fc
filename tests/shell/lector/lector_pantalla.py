#!/usr/bin/python3
"""Lo que un lector de pantalla recibe del programa de verdad por AT-SPI.

Arranca su propio Xvfb, su propia sesión de D-Bus (y con ella el bus de accesibilidad de at-spi2-core), el
programa sobre una carpeta de prueba, y pulsa teclas como una persona: cada caso mira los eventos de foco, las
descripciones, el cursor y el texto que le llegan a quien escucha. Sin alguna herramienta, se salta (código 77).

Uso: lector_pantalla.py --programa ORVELA --prepara PREPARA_LECTOR_PANTALLA [caso ...]
"""

import argparse
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SALTA = 77
ESPERA = 20.0  # segundos que puede tardar lo que se espera; nunca se duerme un tiempo fijo

# Símbolos de teclas de X.
TECLAS = {
    "F6": 0xFFC3, "F7": 0xFFC4, "F8": 0xFFC5, "Return": 0xFF0D, "Down": 0xFF54, "Up": 0xFF52, "Home": 0xFF50,
    "End": 0xFF57, "Tab": 0xFF09, "Escape": 0xFF1B, "Right": 0xFF53, "Left": 0xFF51,
}
MASCARA_MAYUSCULAS = 1 << 0
MASCARA_CONTROL = 1 << 2


def salta(motivo):
    print("SE SALTA: " + motivo)
    sys.exit(SALTA)


class Entorno:
    """Xvfb, D-Bus y el bus de accesibilidad propios: la prueba corre junto a otras sin tocarlas."""

    def __init__(self, carpeta):
        self.carpeta = carpeta
        self.procesos = []
        self.env = dict(os.environ)
        for variable in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                         "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(variable, None)
        runtime = os.path.join(carpeta, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update({"XDG_RUNTIME_DIR": runtime, "GSETTINGS_BACKEND": "memory", "LC_ALL": "C.UTF-8",
                         "HOME": carpeta})

    def inicia(self):
        # Xvfb elige él mismo un número de pantalla libre y lo escribe en la tubería.
        leer, escribir = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escribir), "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp"], pass_fds=(escribir,), env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procesos.append(xvfb)
        os.close(escribir)
        numero = b""
        with os.fdopen(leer, "rb") as tuberia:
            numero = tuberia.readline().strip()
        if not numero:
            raise RuntimeError("Xvfb no arrancó")
        self.env["DISPLAY"] = ":" + numero.decode()

        leer, escribir = os.pipe()
        dbus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % escribir],
                                pass_fds=(escribir,), env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.procesos.append(dbus)
        os.close(escribir)
        with os.fdopen(leer, "rb") as tuberia:
            direccion = tuberia.readline().strip().decode()
        if not direccion:
            raise RuntimeError("dbus-daemon no arrancó")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = direccion
        # Quien escucha (este proceso) usa la misma sesión: pyatspi se importa después.
        for variable in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "GSETTINGS_BACKEND", "HOME"):
            os.environ[variable] = self.env[variable]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def lanza(self, orden, env=None, **kwargs):
        proceso = subprocess.Popen(orden, env=env or self.env, **kwargs)
        self.procesos.append(proceso)
        return proceso

    def termina(self):
        for proceso in reversed(self.procesos):
            if proceso.poll() is None:
                proceso.send_signal(signal.SIGTERM)
                try:
                    proceso.wait(5)
                except subprocess.TimeoutExpired:
                    proceso.kill()
                    proceso.wait()


class Oyente:
    """Los eventos que recibe un lector de pantalla, con lo que se sabe de su origen en el momento."""

    TIPOS = ("object:state-changed:focused", "focus:", "object:text-caret-moved",
             "object:property-change:accessible-description", "object:state-changed:showing")

    def __init__(self, pyatspi, GLib, pid):
        self.pyatspi = pyatspi
        self.contexto = GLib.MainContext.default()
        self.pid = pid
        self.eventos = []
        for tipo in self.TIPOS:
            pyatspi.Registry.registerEventListener(self._recibe, tipo)

    def _recibe(self, evento):
        try:
            if evento.source.get_process_id() != self.pid:
                return
            self.eventos.append({"tipo": evento.type, "detalle": evento.detail1, "dato": evento.any_data,
                                 "origen": Describe(self.pyatspi, evento.source),
                                 "rol": evento.source.getRoleName(), "cadena": Cadena(evento.source)})
        except Exception:  # un objeto que ya no existe: se anota igual, sin nombre
            self.eventos.append({"tipo": evento.type, "detalle": evento.detail1, "dato": None,
                                 "origen": "(perdido)", "rol": None, "cadena": []})

    def bombea(self):
        while self.contexto.pending():
            self.contexto.iteration(False)

    def espera(self, condicion, que):
        limite = time.monotonic() + ESPERA
        while time.monotonic() < limite:
            self.bombea()
            if condicion():
                return
            self.contexto.iteration(False) or time.sleep(0.01)
        raise AssertionError("No llegó: %s. Eventos: %s" % (que, self.Resumen()))

    def Resumen(self):
        return "\n  ".join([""] + ["%s(%s) %r de %s" % (e["tipo"], e["detalle"], e["dato"], e["origen"])
                                   for e in self.eventos])

    def Avisos(self):
        """Lo que dicen las notificaciones que aparecen: un lector de pantalla las lee al mostrarse."""
        return [e["cadena"][0] for e in self.eventos
                if e["tipo"].startswith("object:state-changed:showing") and e["detalle"] == 1
                and e["rol"] == "notification"]

    def Focos(self):
        return [e for e in self.eventos
                if (e["tipo"].startswith("object:state-changed:focused") and e["detalle"] == 1)
                or e["tipo"].startswith("focus")]


def Describe(pyatspi, objeto):
    return "%s «%s»" % (objeto.getRoleName(), objeto.name)


def Cadena(objeto):
    """Los nombres del objeto y de sus contenedores, hasta la ventana."""
    nombres = []
    while objeto is not None and len(nombres) < 12:
        nombres.append(objeto.name)
        objeto = objeto.parent
    return nombres


class Lector:
    """Maneja el programa por el teclado y pregunta por AT-SPI lo que un lector de pantalla preguntaría."""

    # Contenedores que no se recorren al buscar un control por su nombre: sus filas son muchas.
    SIN_RECORRER = ("list", "list box", "tree", "tree table", "table", "menu bar", "menu")

    def __init__(self, pyatspi, oyente, pid):
        self.pyatspi = pyatspi
        self.oyente = oyente
        self.pid = pid
        self.app = None

    def Aplicacion(self):
        escritorio = self.pyatspi.Registry.getDesktop(0)
        for app in escritorio:
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def EsperaVentana(self):
        def lista():
            self.app = self.Aplicacion()
            return self.app is not None and self.app.childCount > 0 and self.Control("Texto bíblico") is not None
        self.oyente.espera(lista, "la ventana del programa en el escritorio accesible")

    def Control(self, nombre, rol=None):
        """El control que toma el foco con ese nombre (no la etiqueta ni el botón de la barra que lo nombran)."""
        pendientes = [self.app[i] for i in range(self.app.childCount)]
        while pendientes:
            objeto = pendientes.pop(0)
            if objeto is None:
                continue
            if objeto.name == nombre and (rol is None or objeto.getRoleName() == rol) \
                    and objeto.getRoleName() not in ("push button", "menu item", "check box") \
                    and objeto.getState().contains(self.pyatspi.STATE_FOCUSABLE):
                return objeto
            if objeto.getRoleName() not in self.SIN_RECORRER:
                pendientes.extend(objeto[i] for i in range(objeto.childCount))
        return None

    def Sincroniza(self):
        # Una pregunta al programa vuelve después de los eventos que ya mandó: al bombear tras ella, ya llegaron.
        self.app.name
        self.oyente.bombea()

    def Tecla(self, nombre, control=False, mayusculas=False):
        reg = self.pyatspi.Registry
        mascara = (MASCARA_CONTROL if control else 0) | (MASCARA_MAYUSCULAS if mayusculas else 0)
        if mascara:
            reg.generateKeyboardEvent(mascara, None, self.pyatspi.KEY_LOCKMODIFIERS)
        if len(nombre) == 1:
            reg.generateKeyboardEvent(0, nombre, self.pyatspi.KEY_STRING)
        else:
            reg.generateKeyboardEvent(TECLAS[nombre], None, self.pyatspi.KEY_SYM)
        if mascara:
            reg.generateKeyboardEvent(mascara, None, self.pyatspi.KEY_UNLOCKMODIFIERS)

    def Escribe(self, texto):
        self.pyatspi.Registry.generateKeyboardEvent(0, texto, self.pyatspi.KEY_STRING)

    def Enfocado(self, nombre):
        control = self.Control(nombre)
        return control is not None and control.getState().contains(self.pyatspi.STATE_FOCUSED)

    def EsperaFoco(self, nombre):
        self.oyente.espera(lambda: self.Enfocado(nombre), "el foco en «%s»" % nombre)

    def Descripcion(self):
        return self.Control("Texto bíblico").description

    def Texto(self, nombre="Texto bíblico"):
        texto = self.Control(nombre).queryText()
        return texto.getText(0, texto.characterCount)

    def EsperaDescripcion(self, esperada):
        """El aviso de que cambió la descripción del texto, y la descripción nueva."""
        # Qt 6.4 manda en el aviso el objeto, no el texto: se lee la descripción.
        self.oyente.espera(lambda: any(e["tipo"].endswith("accessible-description")
                                       and e["cadena"][:1] == ["Texto bíblico"] for e in self.oyente.eventos)
                           and self.Descripcion() == esperada, "la descripción «%s» del texto" % esperada)

    def EsperaAviso(self, esperado):
        try:
            self.oyente.espera(lambda: esperado in self.oyente.Avisos(), "el aviso «%s»" % esperado)
        except AssertionError:
            raise AssertionError("No llegó el aviso «%s»; llegaron: %s" % (esperado, self.oyente.Avisos())) from None

    def TextoEnCursor(self, largo=80):
        texto = self.Control("Texto bíblico").queryText()
        return texto.getText(texto.caretOffset, texto.caretOffset + largo)

    def EsperaCursorEn(self, comienzo):
        """El aviso de que el cursor del texto se movió, y el cursor al comienzo de esa línea."""
        self.oyente.espera(lambda: any(e["tipo"].startswith("object:text-caret-moved")
                                       and e["cadena"][:1] == ["Texto bíblico"] for e in self.oyente.eventos)
                           and self.TextoEnCursor().startswith(comienzo),
                           "el cursor del texto en «%s» (está en «%s»)" % (comienzo, self.TextoEnCursor()))

    def VaALaCita(self, cita):
        """Ctrl+K, la cita corta y Enter; vuelve al texto con Ctrl+T."""
        self.Tecla("k", control=True)
        self.EsperaFoco("Cita corta")
        self.Escribe(cita)
        self.Tecla("Return")


# Los casos. Cada uno empieza con el foco en el texto bíblico y los eventos anteriores ya descartados.

def SoloAnunciaElEnfocado(lector, nombre, propio=None):
    """Solo el control con el foco del teclado puede anunciar que tiene el foco."""
    lector.Sincroniza()
    propio = propio or (lambda e: nombre in e["cadena"])
    ajenos = [e for e in lector.oyente.Focos() if not propio(e)]
    if ajenos:
        raise AssertionError("Anunciaron el foco otros controles además de «%s»: %s"
                             % (nombre, ["%s en %s" % (e["origen"], e["cadena"][1:4]) for e in ajenos]))


def caso_pasos_de_versiculo(lector):
    """F7 y F6 en el texto: se oye la cita y el versículo nuevo, el cursor va a su comienzo y nadie más toma el
    foco."""
    for tecla, esperada in (("F7", "Juan 3.17"), ("F7", "Juan 3.18"), ("F6", "Juan 3.17")):
        lector.oyente.eventos.clear()
        lector.Tecla(tecla)
        lector.EsperaDescripcion("Versículo actual: " + esperada)
        numero = esperada.split(".")[-1]
        lector.EsperaAviso("%s. RV Libro 43, capítulo 3, versículo %s." % (esperada, numero))
        lector.EsperaCursorEn(numero + " RV Libro 43, capítulo 3, versículo %s." % numero)
        SoloAnunciaElEnfocado(lector, "Texto bíblico")
        assert lector.Enfocado("Texto bíblico"), "El foco dejó el texto tras " + tecla


def caso_pasos_de_capitulo(lector):
    """F8 pasa de capítulo sin que el explorador ni el árbol digan nada."""
    lector.Tecla("F8")
    lector.EsperaDescripcion("Versículo actual: 1 Corintios 13.1")
    SoloAnunciaElEnfocado(lector, "Texto bíblico")


def caso_cita_corta(lector):
    """Enter en la cita corta: solo el campo anuncia su foco."""
    lector.VaALaCita("Sal 23.1")
    lector.EsperaDescripcion("Versículo actual: Salmos 23.1")
    lector.EsperaAviso("Salmos 23.1. RV Libro 19, capítulo 23, versículo 1.")
    SoloAnunciaElEnfocado(lector, "Cita corta")


def caso_pestana_de_version(lector):
    """Otra versión desde sus pestañas: solo las pestañas anuncian el foco."""
    lector.Tecla("Tab", mayusculas=True)
    lector.oyente.espera(lambda: any(e["origen"].startswith("page tab") for e in lector.oyente.Focos()),
                         "el foco en las pestañas de versiones")
    lector.Tecla("Right")
    lector.oyente.espera(lambda: "KJV Porque de tal manera" in lector.Texto(), "la página de la otra versión")
    SoloAnunciaElEnfocado(lector, "", lambda e: e["origen"].startswith("page tab"))
    lector.Tecla("Left")
    lector.oyente.espera(lambda: "RV Porque de tal manera" in lector.Texto(), "la página de la primera versión")


def caso_cursor_de_lectura(lector):
    """El texto se recorre con un cursor de teclado, por líneas, y no se puede escribir en él."""
    visor = lector.Control("Texto bíblico")
    estado = visor.getState()
    assert estado.contains(lector.pyatspi.STATE_FOCUSABLE) and not estado.contains(lector.pyatspi.STATE_EDITABLE), \
        "El texto debe tomar el foco sin ser editable"
    assert lector.TextoEnCursor().startswith("16 RV Porque de tal manera"), \
        "El cursor no está en el versículo actual: «%s»" % lector.TextoEnCursor()
    antes = visor.queryText().caretOffset
    lector.oyente.eventos.clear()
    lector.Tecla("Down")
    lector.oyente.espera(lambda: visor.queryText().caretOffset > antes, "el cursor una línea más abajo")
    lector.Tecla("End")
    lector.Tecla("Down")
    lector.EsperaCursorEn("")
    linea = visor.queryText().getTextAtOffset(visor.queryText().caretOffset, lector.pyatspi.TEXT_BOUNDARY_LINE_START)
    assert "versículo 17" in linea[0] or "versículo 18" in linea[0], "La línea del cursor es «%s»" % linea[0]
    completo = lector.Texto()
    lector.Escribe("x")
    lector.Tecla("Return")
    lector.Sincroniza()
    assert lector.Texto() == completo, "El texto bíblico cambió al escribir en él"
    SoloAnunciaElEnfocado(lector, "Texto bíblico")


def BuscaYVaALaLista(lector, texto):
    lector.Tecla("f", control=True)
    lector.EsperaFoco("Texto")
    # Lo escrito antes se reemplaza.
    lector.Tecla("Home")
    lector.Tecla("End", mayusculas=True)
    lector.Escribe(texto)
    lector.Tecla("Return")


def caso_busqueda(lector):
    """La cuenta de hallazgos se oye (también sin ninguno), la primera flecha abajo elige el primero y el tercero
    se abre con Enter."""
    for texto, cuenta in (("zzz", "Se hallaron 0 referencias"), ("amor", "Se hallaron 5 referencias")):
        lector.oyente.eventos.clear()
        BuscaYVaALaLista(lector, texto)
        lector.EsperaAviso(cuenta)
    # A la lista con Tab, como lo haría quien no ve.
    for _ in range(12):
        if lector.Enfocado("Referencias halladas"):
            break
        lector.Tecla("Tab")
        lector.Sincroniza()
    lector.EsperaFoco("Referencias halladas")
    lector.oyente.eventos.clear()
    for esperado in ("RV Porque de tal manera", "RV El amor es sufrido", "RV Amados, amémonos"):
        lector.Tecla("Down")
        lector.oyente.espera(lambda: any(e["rol"] == "list item" and esperado in e["cadena"][0]
                                         for e in lector.oyente.Focos()),
                             "el hallazgo «%s» anunciado" % esperado)
        SoloAnunciaElEnfocado(lector, "Referencias halladas")
        lector.oyente.eventos.clear()
    lector.Tecla("Return")
    lector.EsperaDescripcion("Versículo actual: 1 Juan 4.7")
    lector.EsperaAviso("1 Juan 4.7. RV Amados, amémonos unos a otros; porque el amor es de Dios.")
    SoloAnunciaElEnfocado(lector, "Referencias halladas")


CASOS = {nombre[len("caso_"):]: funcion for nombre, funcion in sorted(globals().items())
         if nombre.startswith("caso_")}


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--programa", required=True)
    argumentos.add_argument("--prepara", required=True)
    argumentos.add_argument("casos", nargs="*")
    args = argumentos.parse_args()

    for herramienta in ("Xvfb", "dbus-daemon", "openbox"):
        if shutil.which(herramienta) is None:
            salta("falta %s" % herramienta)
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        salta("falta at-spi2-core (/usr/libexec/at-spi-bus-launcher)")
    if importlib.util.find_spec("pyatspi") is None or importlib.util.find_spec("gi") is None:
        salta("falta python3-pyatspi")
    casos = args.casos or list(CASOS)
    desconocidos = [c for c in casos if c not in CASOS]
    if desconocidos:
        print("Casos desconocidos: %s. Hay: %s" % (desconocidos, list(CASOS)))
        return 2

    with tempfile.TemporaryDirectory(prefix="orvela-lector-") as carpeta:
        programa = os.path.join(carpeta, "programa")
        subprocess.run([args.prepara, programa], check=True)
        binario = os.path.join(programa, os.path.basename(args.programa))
        shutil.copy2(args.programa, binario)
        entorno = Entorno(carpeta)
        try:
            return Corre(entorno, binario, casos)
        finally:
            entorno.termina()


def Corre(entorno, binario, casos):
    entorno.inicia()
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi

    env = dict(entorno.env)
    env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                "ORVELA_SIN_DIALOGOS": "1", "XDG_CONFIG_HOME": os.path.join(entorno.carpeta, "config"),
                "XDG_DATA_HOME": os.path.join(entorno.carpeta, "datos")})
    # Sin gestor de ventanas, la ventana no recibe el foco del teclado de X.
    entorno.lanza(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # El oyente se registra antes de que el programa arranque: Qt solo manda los eventos que alguien escucha.
    oyente = Oyente(pyatspi, GLib, -1)
    programa = entorno.lanza([binario], env=env)
    oyente.pid = programa.pid
    lector = Lector(pyatspi, oyente, programa.pid)
    lector.EsperaVentana()
    fallos = 0
    for caso in casos:
        try:
            # Cada caso parte del texto bíblico en Juan 3.16.
            lector.VaALaCita("Jn 3.16")
            oyente.espera(lambda: lector.Descripcion() == "Versículo actual: Juan 3.16", "Juan 3.16 en el texto")
            lector.Tecla("t", control=True)
            lector.EsperaFoco("Texto bíblico")
            lector.Sincroniza()
            oyente.eventos.clear()
            CASOS[caso](lector)
            print("PASA   %s" % caso)
        except Exception:
            fallos += 1
            print("FALLA  %s: %s" % (caso, CASOS[caso].__doc__))
            traceback.print_exc(file=sys.stdout)
        if programa.poll() is not None:
            print("El programa terminó (código %s)" % programa.returncode)
            return 1
    print("%d de %d casos fallan" % (fallos, len(casos)) if fallos else "Todos los casos pasan")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
