/*
 * Applies the options dialog's pending changes to the main window and resets the text styles to
 * their factory values. It also picks the colors for a scheme and keeps the catalog's Show flags
 * right around a transaction. Acepta reads a Cambios bit set and calls the DestinoOpciones steps
 * in a fixed order. It ends with the scheme name, sent only when a page style changed, and then
 * the catalog confirmation. Reinicia and SelectoresReiniciados draw on one source, so reset styles
 * and reset selectors agree. The Versiones functions walk catalog rows by position, match them by
 * rowid and read or write the "Show" column.
 */
#include "CambiosOpciones.h"

#include "Catalogo.h"

#include <QHash>

#include <exception>
#include <tuple>

namespace {

// Used by Acepta for each font selector: size and the bold, italic, underline and strike flags
// stay untouched.
void PonNombre(FuenteTexto &fuente, const QString &nombre, PalabraColor color)
{
    // Un selector vacío deja la letra que había; el color sí se copia.
    if (!nombre.isEmpty())
        fuente.Name = nombre;
    fuente.Color = color;
}

// Clears all four style flags, so Reinicia can then turn on only the ones it wants.
void Regular(FuenteTexto &fuente)
{
    fuente.Negrita = fuente.Cursiva = fuente.Subrayado = fuente.Tachado = false;
}

} // namespace

void Acepta(Cambios cambios, const EleccionOpciones &e, DestinoOpciones &destino)
{
    if (!cambios)
        return;
    // Set by any step that writes page fonts or colors; only then is PonEsquema called, once,
    // after every style step.
    bool estilo = false;
    // A reference to the main window's styles: each step below writes into them in place, not into
    // a copy.
    EstilosTexto &estilos = destino.Estilos();
    if (cambios & caTema)
        destino.PonTemaInterfaz(e.temaInterfaz);
    if (cambios & caFondoTexto) {
        estilos.ColorFondoTex = e.colores.Fondo;
        estilo = true;
    }
    if (cambios & caLibro) {
        PonNombre(estilos.FontLib, e.fuenteLibro, e.colores.Libro);
        estilo = true;
    }
    if (cambios & caFondoLibro) {
        estilos.ColorFondoLib = e.colores.LibroFondo;
        estilo = true;
    }
    // No value is copied here, because the dialog has already written the field background into
    // the main styles; this mark only reapplies them and does not set estilo.
    if (cambios & caFondoCampos)
        destino.AplicaEstilos();
    // Any one of the three marks rewrites all three page fonts and rebuilds the page once, after
    // the fonts are in place; for example, caVerso alone still copies the text and numbering
    // selectors too.
    if (cambios & (caTexto | caNumeracion | caVerso)) {
        PonNombre(estilos.FontText, e.fuenteTexto, e.colores.Texto);
        PonNombre(estilos.FontNum, e.fuenteNumero, e.colores.Numero);
        PonNombre(estilos.FontVer, e.fuenteVerso, e.colores.Verso);
        estilo = true;
        destino.MuestraPagina();
    }
    if (cambios & caIconos)
        destino.PonIconos(e.iconos);
    if (cambios & caBiblias)
        destino.VerificaBiblias();
    if (cambios & caVoz)
        destino.PonVoz(e.voz);
    // Cambiar la velocidad o el volumen a mitad de una lectura la cortaría a destiempo: primero se detiene.
    if (cambios & caVelocidad) {
        destino.DetenVoz();
        destino.PonVelocidad(e.velocidad);
    }
    if (cambios & caVolumen) {
        destino.DetenVoz();
        destino.PonVolumen(e.volumen);
    }
    // With only caTema, caIconos, caVoz or similar marks set, the saved scheme name and status
    // panel stay as they were.
    if (estilo)
        destino.PonEsquema(e.textoEsquema);
    // Runs for any non-empty change set, even without caBiblias; an empty set returns early and
    // leaves the transaction to be rolled back when the dialog closes.
    destino.ConfirmaCatalogo();
}

EstadoInicial EstadoInicial::Toma(const QString &tema, int iconos, int esquema, const EstilosTexto &estilos)
{
    return {tema, iconos, esquema, estilos};
}

void EstadoInicial::RestauraEstilos(EstilosTexto &destino) const
{
    // Copies the whole EstilosTexto back, the field background included, which "Cancelar" needs
    // after ColorCampoBtnClick has written it directly.
    destino = estilos;
}

// Colors are in ColoresEsquema field order: text, number, active verse, page background, book text
// and book background. The three system colors are read at call time.
SelectoresTexto SelectoresReiniciados()
{
    using namespace ColoresSistema;
    const QString verdana = QStringLiteral("Verdana");
    return {verdana,
            verdana,
            verdana,
            QStringLiteral("Arial"),
            {ColorDeSistema(COLOR_WINDOWTEXT), ColoresTexto::Rojo, ColoresTexto::Azul, ColorDeSistema(COLOR_INFOBK),
             ColoresTexto::Blanco, ColorDeSistema(COLOR_ACTIVECAPTION)}};
}

// Takes names and colors from SelectoresReiniciados, so the styles match the selectors that
// ReiniciarBtnClick sets from the same call.
void Reinicia(EstilosTexto &estilos)
{
    const SelectoresTexto s = SelectoresReiniciados();
    estilos.FontLib.Name = s.fuenteLibro;
    estilos.FontLib.Size = 14;
    Regular(estilos.FontLib);
    estilos.FontLib.Negrita = true;
    estilos.FontLib.Color = s.colores.Libro;
    estilos.ColorFondoLib = s.colores.LibroFondo;
    // One row per page font: target font, name, HTML size, bold flag and color. With these sizes,
    // text and verse get 3, numbering 2 and bold.
    const std::tuple<FuenteTexto *, const QString *, int, bool, PalabraColor> texto[] = {
        {&estilos.FontText, &s.fuenteTexto, 3, false, s.colores.Texto},
        {&estilos.FontNum, &s.fuenteNumero, 2, true, s.colores.Numero},
        {&estilos.FontVer, &s.fuenteVerso, 3, false, s.colores.Verso},
    };
    for (const auto &[fuente, nombre, tamano, negrita, color] : texto) {
        fuente->Name = *nombre;
        fuente->Size = tamano;
        Regular(*fuente);
        fuente->Negrita = negrita;
        fuente->Color = color;
    }
    estilos.ColorFondoTex = s.colores.Fondo;
    // The field background is not a selector value, so it is reset here to the system window
    // color.
    estilos.ColorFondoCam = ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOW);
}

// Index 9 returns the personal colors. Indexes 0 to 8 return table rows. -1, from a typed name
// that is no scheme, or any other index returns nullopt through Esquema.
std::optional<ColoresEsquema> ColoresDeEsquema(int indice, const ColoresEsquema &personales)
{
    if (indice == TablaTemas::Personalizado)
        return personales;
    return TablaTemas::Esquema(indice);
}

namespace Versiones {

// Linear scan: only the first row with that rowid is changed, and Show is written as 1 or 0.
bool Alterna(Catalogo &catalogo, qint64 rowid, bool mostrar)
{
    for (int fila = 0; fila < catalogo.RecordCount(); ++fila) {
        if (catalogo.RowId(fila) == rowid) {
            catalogo.EstableceShow(fila, mostrar ? 1 : 0);
            return true;
        }
    }
    return false;
}

// Returns false as soon as any row shows. An empty catalog also gives false, since there is no row
// 0. For example, three rows that all hold 0 make row 0 hold 1 and return true.
bool VerificaBiblias(Catalogo &catalogo)
{
    for (int fila = 0; fila < catalogo.RecordCount(); ++fila) {
        if (catalogo.Valor(fila, u"Show").toInt() == 1)
            return false;
    }
    if (catalogo.RecordCount() == 0)
        return false;
    catalogo.EstableceShow(0, 1);
    return true;
}

void ReemplazaConMarcas(Catalogo &catalogo, const std::function<void()> &reemplaza)
{
    // Records each row's Show before the rollback, uncommitted edits from the dialog included.
    QHash<qint64, int> marcas;
    for (int fila = 0; fila < catalogo.RecordCount(); ++fila)
        marcas.insert(catalogo.RowId(fila), catalogo.Valor(fila, u"Show").toInt());
    // Read before the rollback, which ends the transaction; it decides whether one is reopened
    // later.
    const bool enTransaccion = catalogo.EnTransaccion();
    catalogo.DeshaceTransaccion();
    // Pendientes son las que el archivo no tiene; las demás ya vienen en él.
    QHash<qint64, int> pendientes;
    // For example, row 7 committed with Show 0 and checked in the dialog has 1 recorded here and
    // reads 0 after the rollback, so pendientes gets {7: 1}.
    for (int fila = 0; fila < catalogo.RecordCount(); ++fila) {
        const auto marca = marcas.constFind(catalogo.RowId(fila));
        if (marca != marcas.cend() && *marca != catalogo.Valor(fila, u"Show").toInt())
            pendientes.insert(marca.key(), *marca);
    }

    // The failure is held so that the catalog is reopened and the marks restored before it
    // propagates.
    std::exception_ptr fallo;
    try {
        reemplaza();
    } catch (...) {
        fallo = std::current_exception();
    }
    // Reopens from the same folder, now holding whatever file `reemplaza` left there.
    catalogo.Abre(catalogo.Carpeta());
    // Marks go back inside a new transaction, so they stay uncommitted until "Aceptar". A rowid
    // missing from the new file makes Alterna return false, and it is skipped.
    if (enTransaccion) {
        catalogo.IniciaTransaccion();
        for (auto p = pendientes.cbegin(); p != pendientes.cend(); ++p)
            Alterna(catalogo, p.key(), *p == 1);
    }
    if (fallo)
        std::rethrow_exception(fallo);
}

} // namespace Versiones
