/*
 * Holds the defaults of the main window's "Principal" settings section and converts between
 * FuenteTexto and its saved record. Propiedades pairs control-property names with typed defaults:
 * strings, integers, booleans, and fonts and colors taken from EstilosTexto. Valores pairs plain
 * names with string defaults. Both tables are function-local statics, built once on first use and
 * returned as spans in declaration order. DeFuenteGuardada starts from a base font and accepts a
 * saved color only if EsColorValido passes, and a saved name only if it is not empty.
 */
#include "AjustesPrincipal.h"

#include <array>

namespace AjustesPrincipal {

namespace {
// A default-constructed EstilosTexto that supplies the font and color defaults below.
const EstilosTexto Diseno;
}

std::span<const Propiedad> Propiedades()
{
    // The array size must equal the number of entries listed; with fewer initializers, the
    // trailing elements would be empty Propiedad values with no name.
    static const std::array<Propiedad, 29> tabla = {{
        {QStringLiteral("Temas.Theme"), QStringLiteral("Office2007")},
        {QStringLiteral("LibroCB.Text"), QStringLiteral("Genesis")},
        {QStringLiteral("CapituloEdit.Text"), QStringLiteral("1")},
        {QStringLiteral("VersoEdit.Text"), QStringLiteral("1")},
        {QStringLiteral("FontNum.Font"), Diseno.FontNum},
        {QStringLiteral("FontText.Font"), Diseno.FontText},
        {QStringLiteral("FontVer.Font"), Diseno.FontVer},
        {QStringLiteral("ColorFondoTex.Color"), Color{Diseno.ColorFondoTex}},
        {QStringLiteral("FontLib.Font"), Diseno.FontLib},
        {QStringLiteral("ColorFondoLib.Color"), Color{Diseno.ColorFondoLib}},
        {QStringLiteral("BusquedaPanel.Width"), AnchoBusqueda},
        {QStringLiteral("BusquedaPanel.Visible"), true},
        {QStringLiteral("VerBusqueda.Checked"), true},
        {QStringLiteral("SinAcentosCB.Checked"), true},
        {QStringLiteral("BibliaPanel.Width"), AnchoBiblia},
        {QStringLiteral("ColorFondoCam.Color"), Color{Diseno.ColorFondoCam}},
        {QStringLiteral("ApuntesDP.Height"), AltoApuntes},
        {QStringLiteral("ApuntesDP.Visible"), false},
        {QStringLiteral("VerApuntes.Checked"), true},
        {QStringLiteral("VerArbol.Checked"), false},
        {QStringLiteral("ArbolPanel.Visible"), false},
        {QStringLiteral("ArbolPanel.Width"), AnchoArbol},
        {QStringLiteral("BibliaPanel.Visible"), true},
        {QStringLiteral("UtilidadesPanel.Visible"), true},
        {QStringLiteral("VerCitaPanel.Checked"), true},
        {QStringLiteral("VerUtilidadPanel.Checked"), true},
        {QStringLiteral("ExploradorPanel.Visible"), true},
        {QStringLiteral("ExploradorPanel.Width"), AnchoExplorador},
        {QStringLiteral("VerExplorador.Checked"), true},
    }};
    return tabla;
}

std::span<const Valor> Valores()
{
    static const std::array<Valor, 6> tabla = {{
        {QStringLiteral("SizeIcons"), QStringLiteral("0")},
        {QStringLiteral("TabIndex"), QStringLiteral("0")},
        {QStringLiteral("MostrarCita"), QStringLiteral("True")},
        {QStringLiteral("Voz"), QStringLiteral("0")},
        {QStringLiteral("Tema"), QStringLiteral("Default")},
        // El archivo de las notas abiertas al cerrar, que se vuelve a abrir al arrancar; vacío si no tenían.
        {QStringLiteral("Apunte"), QString()},
    }};
    return tabla;
}

bool EsColorValido(qint32 palabra)
{
    // The saved signed word is reinterpreted bit for bit, so color words with the high bit set
    // compare as unsigned values.
    const quint32 c = quint32(palabra);
    return c == ColoresSistema::SinColor || ColoresSistema::EsColorDibujable(c);
}

FormatoAjustes::Fuente AFuenteGuardada(const FuenteTexto &f)
{
    FormatoAjustes::Fuente g;
    g.Charset = f.Charset;
    g.Color = qint32(f.Color);
    // Written for the saved record, but DeFuenteGuardada never reads Height back.
    g.Height = f.Height();
    g.Name = f.Name;
    // Pitch is saved by name; on reading, any name other than the two known ones becomes
    // fpDefault.
    g.Pitch = f.Pitch == FuenteTexto::fpFixed      ? QStringLiteral("fpFixed")
              : f.Pitch == FuenteTexto::fpVariable ? QStringLiteral("fpVariable")
                                                   : QStringLiteral("fpDefault");
    g.Size = f.Size;
    g.Negrita = f.Negrita;
    g.Cursiva = f.Cursiva;
    g.Subrayada = f.Subrayado;
    g.Tachada = f.Tachado;
    return g;
}

FuenteTexto DeFuenteGuardada(const FormatoAjustes::Fuente &g, const FuenteTexto &base)
{
    // Fields that are not overwritten keep the base's values. Color and name are overwritten only
    // when the saved ones pass their checks. Charset, size, pitch and the four style flags are
    // always taken from the saved record.
    FuenteTexto f = base;
    f.Charset = g.Charset;
    if (EsColorValido(g.Color))
        f.Color = PalabraColor(g.Color);
    if (!g.Name.isEmpty())
        f.Name = g.Name;
    f.Pitch = g.Pitch == u"fpFixed"      ? FuenteTexto::fpFixed
              : g.Pitch == u"fpVariable" ? FuenteTexto::fpVariable
                                         : FuenteTexto::fpDefault;
    f.Size = g.Size;
    f.Negrita = g.Negrita;
    f.Cursiva = g.Cursiva;
    f.Subrayado = g.Subrayada;
    f.Tachado = g.Tachada;
    return f;
}

} // namespace AjustesPrincipal
