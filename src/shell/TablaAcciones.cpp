/*
 * Holds the main window's actions and their placement as constant data. kAcciones gives one row
 * per action. The lists after it place those action names in the five menus, the main toolbar, the
 * text header bar and the viewer's context menu. The functions at the end return all of it as
 * spans; the list spans have the same type that LlenaMenu and LlenaBarra take. Changing a menu or
 * toolbar means editing a list here, and a new action needs its row in kAcciones before any list
 * can name it.
 */
#include "TablaAcciones.h"

namespace {

using M = FilaAccion::Marca;
// A value below every QStyle::StandardPixmap enumerator, used in the last column for rows that
// have no built-in style icon.
constexpr int Ninguno = -1;

constexpr FilaAccion kAcciones[] = {
    {u"ArchivoNuevo", u"Archivo", u"&Nuevo apunte", u"Nuevo", u"Ctrl+N", M::Ninguna, "document-new", QStyle::SP_FileIcon},
    {u"ArchivoAbrir", u"Archivo", u"&Abrir apunte", u"Abrir|Abre un archivo existente", u"Ctrl+A", M::Ninguna, "document-open", QStyle::SP_DialogOpenButton},
    {u"ArchivoGuardar", u"Archivo", u"&Guardar apunte", u"Guardar", u"Ctrl+G", M::Ninguna, "document-save", QStyle::SP_DialogSaveButton},
    {u"ArchivoGuardarComo", u"Archivo", u"Guardar &como...", u"Guardar como|Guarda ael archivo activo con un nuevo nombre", u"", M::Ninguna, "document-save-as", QStyle::SP_DialogSaveButton},
    {u"ArchivoPagina", u"Archivo", u"Configurar &página...", u"", u"", M::Ninguna, "document-page-setup", Ninguno},
    {u"ArchivoConfigurar", u"Archivo", u"C&onfigurar impresora...", u"Configurar Impresora", u"", M::Ninguna, "printer", Ninguno},
    {u"ArchivoVistaPreliminar", u"Archivo", u"&Vista preliminar", u"Vista preliminar", u"", M::Ninguna, "document-print-preview", QStyle::SP_FileDialogContentsView},
    {u"ArchivoBiblia", u"Archivo", u"Texto bíblico", u"", u"", M::Ninguna, "accessories-dictionary", Ninguno},
    {u"ArchivoApunte", u"Archivo", u"Apuntes", u"", u"", M::Ninguna, "document-edit", Ninguno},
    {u"ArchivoImprimir", u"Archivo", u"&Imprimir", u"Imprimir", u"Ctrl+P", M::Ninguna, "document-print", Ninguno},
    {u"ArchivoSalir", u"Archivo", u"&Salir", u"Salir|Termina la aplicación", u"", M::Ninguna, "application-exit", QStyle::SP_DialogCloseButton},
    {u"AyudaContenido", u"Ayuda", u"&Contenido", u"Contenido de la ayuda", u"", M::Ninguna, "help-contents", QStyle::SP_DialogHelpButton},
    {u"VerCapAnt", u"Ver", u"Cap", u"Capítulo anterior", u"F5", M::Ninguna, "go-previous", QStyle::SP_ArrowLeft},
    {u"VerCapSig", u"Ver", u"Cap", u"Capítulo siguiente", u"F8", M::Ninguna, "go-next", QStyle::SP_ArrowRight},
    {u"VerVerAnt", u"Ver", u"Ver", u"Verso anterior", u"F6", M::Ninguna, "go-up", QStyle::SP_ArrowUp},
    {u"VerVerSig", u"Ver", u"Ver", u"Verso siguiente", u"F7", M::Ninguna, "go-down", QStyle::SP_ArrowDown},
    {u"VerLibAnt", u"Ver", u"Lib", u"Libro anterior", u"F4", M::Ninguna, "go-first", QStyle::SP_MediaSkipBackward},
    {u"VerLibSig", u"Ver", u"Lib", u"Libro siguiente", u"F9", M::Ninguna, "go-last", QStyle::SP_MediaSkipForward},
    {u"VerAtras", u"Ver", u"Atrás", u"", u"", M::Ninguna, "go-previous-view", QStyle::SP_ArrowBack},
    {u"VerAdelante", u"Ver", u"Adelante", u"", u"", M::Ninguna, "go-next-view", QStyle::SP_ArrowForward},
    {u"VerBusqueda", u"Ver", u"Búsqueda", u"Ver el panel de Búsqueda", u"", M::AlternaMarcada, "edit-find", QStyle::SP_FileDialogContentsView},
    {u"HerramOpciones", u"Herramientas", u"&Opciones", u"Opciones del programa", u"Ctrl+O", M::Ninguna, "configure", Ninguno},
    {u"EdicionCopiar", u"Edicion", u"&Copiar", u"Copiar|Copia lo seleccionado y lo coloca en el Portapapeles", u"Ctrl+C", M::Ninguna, "edit-copy", Ninguno},
    {u"EdicionCortar", u"Edicion", u"C&ortar", u"Cortar|Corta lo seleccionado y lo pone en el Portapapeles", u"Ctrl+R", M::Ninguna, "edit-cut", Ninguno},
    {u"EdicionPegar", u"Edicion", u"&Pegar", u"Pegar|Inserta el contenido del Portapepeles", u"Ctrl+V", M::Ninguna, "edit-paste", Ninguno},
    {u"EdicionSeleccionar", u"Edicion", u"Seleccionar &todo", u"Seleccionar todo|Selecciona el documento entero", u"Ctrl+E", M::Ninguna, "edit-select-all", Ninguno},
    {u"VerTextoDoble", u"Ver", u"Texto doble", u"Ver texto doble", u"", M::Alterna, "view-split-top-bottom", Ninguno},
    {u"VerApuntes", u"Ver", u"Apun&tes", u"Ver el panel de Apuntes", u"", M::AlternaMarcada, "story-editor", QStyle::SP_FileDialogDetailedView},
    {u"VerArbol", u"Ver", u"Arbol", u"Ver el Explorador", u"", M::Alterna, "view-list-tree", QStyle::SP_DirIcon},
    {u"VerPropiedades", u"Ver", u"Propi&edades del texto", u"", u"", M::Ninguna, "document-properties", QStyle::SP_FileDialogInfoView},
    {u"HerramSeparador", u"Herramientas", u"&Asignar Separador", u"", u"", M::Ninguna, "bookmark-new", Ninguno},
    {u"HerramSeleccionar", u"Herramientas", u"&Seleccionar Separador", u"", u"", M::Ninguna, "bookmarks", Ninguno},
    {u"FormaNegrita", u"Forma", u"&Negrita", u"Negrita", u"Ctrl+B", M::Alterna, "format-text-bold", Ninguno},
    {u"FormaCursiva", u"Forma", u"&Cursiva", u"Cursiva", u"Ctrl+I", M::Alterna, "format-text-italic", Ninguno},
    {u"FormaSubrayado", u"Forma", u"&Subrayado", u"Subrayado", u"Ctrl+U", M::Alterna, "format-text-underline", Ninguno},
    {u"FormaIzquierda", u"Forma", u"Alinear &Izquierda", u"Alinear izquierda|Alínea el texto a la izquierda", u"", M::Alterna, "format-justify-left", Ninguno},
    {u"FormaCentrado", u"Forma", u"&Centrado", u"Centrar|Centra el texto entre los márgenes", u"", M::Alterna, "format-justify-center", Ninguno},
    {u"FormaDerecha", u"Forma", u"Alinear &Derecha", u"Alinear derecha|Alínea el texto a la derecha", u"", M::Alterna, "format-justify-right", Ninguno},
    {u"FormaVinetas", u"Forma", u"&Viñetas", u"Viñetas|Inserta una viñeta a la línea actual", u"", M::Alterna, "format-list-unordered", Ninguno},
    {u"FormatoNegrita", u"Formato", u"&Negrita", u"", u"Ctrl+B", M::Alterna, "format-text-bold", Ninguno},
    {u"FormatoCursiva", u"Formato", u"&Cursiva", u"", u"Ctrl+I", M::Alterna, "format-text-italic", Ninguno},
    {u"FormatoSubrayado", u"Formato", u"&Subrayado", u"", u"Ctrl+U", M::Alterna, "format-text-underline", Ninguno},
    {u"FormatoVinetas", u"Formato", u"&Viñetas", u"", u"", M::Alterna, "format-list-unordered", Ninguno},
    {u"FormatoIzquierda", u"Formato", u"Alinear &Izquierda", u"", u"", M::AlternaMarcada, "format-justify-left", Ninguno},
    {u"FormatoCentrado", u"Formato", u"C&entrado", u"", u"", M::Alterna, "format-justify-center", Ninguno},
    {u"FormatoDerecha", u"Formato", u"Alinear &Derecha", u"", u"", M::Alterna, "format-justify-right", Ninguno},
    {u"AyudaContenido1", u"Ayuda", u"&Contenido", u"", u"", M::Ninguna, "help-contents", QStyle::SP_DialogHelpButton},
    {u"AyudaCita", u"Ayuda", u"Cita del día...", u"", u"", M::Ninguna, "view-calendar-day", Ninguno},
    {u"AyudaAcerca", u"Ayuda", u"Acerca de...", u"", u"", M::Ninguna, "help-about", QStyle::SP_MessageBoxInformation},
    {u"VerBarra", u"Ver", u"Barra de &herramientas", u"", u"", M::AlternaMarcada, "configure-toolbars", Ninguno},
    {u"VerCitaPanel", u"Ver", u"&Citas", u"", u"", M::AlternaMarcada, "bookmarks-organize", Ninguno},
    {u"VerUtilidadPanel", u"Ver", u"&Utilidades", u"", u"", M::AlternaMarcada, "tools", Ninguno},
    {u"VerExplorador", u"Ver", u"Explorador", u"Ver explorador nuevo", u"", M::AlternaMarcada, "view-list-details", QStyle::SP_FileDialogListView},
    {u"HerramientasVentana", u"Herramientas", u"Toda la ventana", u"", u"", M::Alterna, "zoom-fit-best", QStyle::SP_TitleBarMaxButton},
    {u"HerramientasZoomMas", u"Herramientas", u"Aumentar", u"", u"", M::Ninguna, "zoom-in", Ninguno},
    {u"HerramientasZoomMenos", u"Herramientas", u"Disminuir", u"", u"", M::Ninguna, "zoom-out", Ninguno},
    {u"HerramientasFullScreen", u"Herramientas", u"Pantalla completa", u"", u"", M::Alterna, "view-fullscreen", QStyle::SP_TitleBarNormalButton},
    {u"IrBuscar", u"Ir a", u"Ir a buscar", u"Ctrl+F", u"Ctrl+F", M::Ninguna, nullptr, Ninguno},
    {u"IrTexto", u"Ir a", u"Ir al texto", u"Ctrl+T", u"Ctrl+T", M::Ninguna, nullptr, Ninguno},
    {u"IrCitaCorta", u"Ir a", u"Ir a la cita corta", u"", u"Ctrl+K", M::Ninguna, nullptr, Ninguno},
    {u"IrCita", u"Ir a", u"Ir a cita", u"Ctrl+L", u"Ctrl+L", M::Ninguna, nullptr, Ninguno},
    {u"IrExplorador", u"Ir a", u"Ir al explorador", u"Ctrl+H", u"Ctrl+H", M::Ninguna, nullptr, Ninguno},
    {u"HCopiar", u"Edicion", u"Copiar", u"", u"Ctrl+C", M::Ninguna, "edit-copy", Ninguno},
    {u"HSeleccionaTodo", u"Edicion", u"Seleccionar &todo", u"", u"Ctrl+E", M::Ninguna, "edit-select-all", Ninguno},
    {u"HerramientasTextoVoz", u"Herramientas", u"Texto a voz", u"", u"", M::Ninguna, "text-speak", QStyle::SP_MediaVolume},
    {u"HerramientasPausa", u"Herramientas", u"Pausar voz", u"", u"", M::Ninguna, "media-playback-pause", QStyle::SP_MediaPause},
    {u"HerramientasDetener", u"Herramientas", u"Detener voz", u"", u"", M::Ninguna, "media-playback-stop", QStyle::SP_MediaStop},
    {u"AyudaActualiza", u"Ayuda", u"Actualizar...", u"", u"", M::Ninguna, "system-software-update", Ninguno},
    {u"IrListadoCitas", u"Ir a", u"Ir a lista de citas", u"", u"Ctrl+J", M::Ninguna, nullptr, Ninguno},
    {u"CopiarVersiculo", u"Edicion", u"Copiar &versículo", u"Copiar versículo|Copia el versículo actual, o lo seleccionado, con su cita", u"Ctrl+Shift+C", M::Ninguna, "edit-copy", Ninguno},
    {u"BuscarSiguiente", u"Edicion", u"Hallazgo &siguiente", u"Hallazgo siguiente|Abre el hallazgo siguiente de la búsqueda", u"F3", M::Ninguna, "go-down-search", Ninguno},
    {u"BuscarAnterior", u"Edicion", u"Hallazgo &anterior", u"Hallazgo anterior|Abre el hallazgo anterior de la búsqueda", u"Shift+F3", M::Ninguna, "go-up-search", Ninguno},
};

// Plain entries are names from the first column of kAcciones. Other entries start with '-', '[' or
// ']'. Here "[Vista preliminar" opens a group that ends at "]" and holds ArchivoBiblia and
// ArchivoApunte; its text is not an action name.
constexpr const char16_t *kArchivo[] = {
    u"ArchivoNuevo", u"ArchivoAbrir", u"ArchivoGuardar", u"ArchivoGuardarComo", u"-",
    u"ArchivoPagina", u"ArchivoConfigurar", u"[Vista preliminar", u"ArchivoBiblia", u"ArchivoApunte", u"]",
    u"ArchivoImprimir", u"-", u"ArchivoSalir",
};
// Copying has two entries: the ordinary one and CopiarVersiculo, which copies with the citation.
// Hit navigation sits after a separator.
constexpr const char16_t *kEdicion[] = {
    u"EdicionCopiar", u"CopiarVersiculo", u"EdicionCortar", u"EdicionPegar", u"-", u"EdicionSeleccionar", u"-",
    u"BuscarSiguiente", u"BuscarAnterior",
};
// Grouped by separators: history, then the six book, chapter and verse steps from previous to
// next, then the panel toggles, the toolbar and properties.
constexpr const char16_t *kVer[] = {
    u"VerAtras", u"VerAdelante", u"-",
    u"VerLibAnt", u"VerCapAnt", u"VerVerAnt", u"VerVerSig", u"VerCapSig", u"VerLibSig", u"-",
    u"VerArbol", u"VerExplorador", u"VerCitaPanel", u"VerUtilidadPanel", u"VerBusqueda", u"VerApuntes", u"VerTextoDoble", u"-",
    u"VerBarra", u"-", u"VerPropiedades",
};
// HerramientasFullScreen does not appear here; it is placed only in kCabecera.
constexpr const char16_t *kHerramientas[] = {
    u"HerramOpciones", u"-", u"HerramSeparador", u"HerramSeleccionar", u"-",
    // Lo de la cabecera del texto, también por el teclado con el menú.
    u"HerramientasZoomMas", u"HerramientasZoomMenos", u"HerramientasVentana", u"-",
    u"HerramientasTextoVoz", u"HerramientasPausa", u"HerramientasDetener",
};
// The Help menu uses AyudaContenido1, not AyudaContenido; the latter appears in none of the lists
// in this file.
constexpr const char16_t *kAyuda[] = {
    u"AyudaContenido1", u"AyudaCita", u"-", u"AyudaActualiza", u"AyudaAcerca",
};

// Each Colocacion pairs a menu title, with its mnemonic, with one of the lists above. Menus are
// listed in this order: Archivo, Edición, Ver, Herramientas, Ayuda.
constexpr Colocacion kMenus[] = {
    {u"&Archivo", kArchivo},
    {u"&Edición", kEdicion},
    {u"&Ver", kVer},
    {u"&Herramientas", kHerramientas},
    {u"Ay&uda", kAyuda},
};

// Besides '-', '[' and ']', toolbar entries here may start with '+' (history back and the six
// navigation steps) or '~' (a separator and AyudaContenido1). The print preview group repeats the
// one in kArchivo, but with ArchivoVistaPreliminar itself in front of the bracket.
constexpr const char16_t *kBarra[] = {
    u"+VerAtras", u"VerAdelante", u"-",
    u"ArchivoVistaPreliminar", u"[", u"ArchivoBiblia", u"ArchivoApunte", u"]", u"ArchivoImprimir", u"-",
    u"VerArbol", u"VerExplorador", u"VerBusqueda", u"VerCitaPanel", u"VerUtilidadPanel", u"VerApuntes", u"-",
    u"EdicionCortar", u"EdicionCopiar", u"EdicionPegar", u"-",
    u"+VerLibAnt", u"+VerCapAnt", u"+VerVerAnt", u"+VerVerSig", u"+VerCapSig", u"+VerLibSig",
    u"~-", u"~AyudaContenido1", u"-", u"ArchivoSalir",
};

// The bar above the text: zoom, fit to window, full screen, and speech, with pause and stop
// grouped in brackets after HerramientasTextoVoz.
constexpr const char16_t *kCabecera[] = {
    u"HerramientasZoomMas", u"HerramientasZoomMenos", u"HerramientasVentana", u"HerramientasFullScreen",
    u"HerramientasTextoVoz", u"[", u"HerramientasPausa", u"HerramientasDetener", u"]",
};

// The viewer's popup uses HCopiar and HSeleccionaTodo rather than the Edicion rows, then the same
// six navigation steps as kVer, and ends with properties.
constexpr const char16_t *kContextual[] = {
    u"HCopiar", u"CopiarVersiculo", u"-", u"HSeleccionaTodo", u"-",
    u"VerLibAnt", u"VerCapAnt", u"VerVerAnt", u"VerVerSig", u"VerCapSig", u"VerLibSig", u"-",
    u"VerPropiedades",
};

} // namespace

// The arrays have static storage, so these spans stay valid for the whole run and can be kept
// without copying.
std::span<const FilaAccion> TablaAcciones() { return kAcciones; }
// One Colocacion per top menu, in menu-bar order.
std::span<const Colocacion> MenusPrincipales() { return kMenus; }
// Entries for the main toolbar, including the '+' and '~' markers.
std::span<const char16_t *const> BarraPrincipal() { return kBarra; }
// Entries for the bar above the text.
std::span<const char16_t *const> BarraCabecera() { return kCabecera; }
// Entries for the viewer's context menu.
std::span<const char16_t *const> MenuContextualVisor() { return kContextual; }
