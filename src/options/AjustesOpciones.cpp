/*
 * Fixed tables for the settings that the options dialog stores, plus helpers that read them.
 * Propiedades lists the saved properties; Valores pairs each custom colour entry with its
 * ColoresEsquema field and its default. LeeVozGuardada reads speed and volume, keeping them only
 * if they are in range.
 */
#include "AjustesOpciones.h"

#include "AlmacenAjustes.h"
#include "AlmacenFormulario.h"
#include "FormatoAjustes.h"

#include <array>

namespace AjustesOpciones {

std::span<const QString> Propiedades()
{
    // A function-local static is built once, so the returned span stays valid for the whole
    // program.
    static const std::array<QString, 16> tabla = {
        QStringLiteral("TemasCB.ItemIndex"),
        QStringLiteral("IconosRG.ItemIndex"),
        QStringLiteral("TextosCB.ItemIndex"),
        QStringLiteral("FuenteTexCB.Text"),
        QStringLiteral("FuenteNumCB.Text"),
        QStringLiteral("FuenteVerCB.Text"),
        QStringLiteral("FuenteLibCB.Text"),
        QStringLiteral("ColorTexCB.SelectedColor"),
        QStringLiteral("ColorNumCB.SelectedColor"),
        QStringLiteral("ColorVerCB.SelectedColor"),
        QStringLiteral("ColorFonCB.SelectedColor"),
        QStringLiteral("ColorLibCB.SelectedColor"),
        QStringLiteral("ColorFondoLibCB.SelectedColor"),
        QStringLiteral("VocesCB.ItemIndex"),
        QStringLiteral("VelocidadTB.Position"),
        QStringLiteral("VolumenTB.Position"),
    };
    return tabla;
}

std::span<const Valor> Valores()
{
    // Each default comes from PersonalesDiseno; the member pointer lets callers read or write the
    // matching field of any scheme.
    constexpr ColoresEsquema d = TablaTemas::PersonalesDiseno;
    static const std::array<Valor, 6> tabla = {{
        {QStringLiteral("TemaTexto"), &ColoresEsquema::Texto, d.Texto},
        {QStringLiteral("TemaNumero"), &ColoresEsquema::Numero, d.Numero},
        {QStringLiteral("TemaVerso"), &ColoresEsquema::Verso, d.Verso},
        {QStringLiteral("TemaFondo"), &ColoresEsquema::Fondo, d.Fondo},
        {QStringLiteral("TemaLibro"), &ColoresEsquema::Libro, d.Libro},
        {QStringLiteral("TemaLibroFondo"), &ColoresEsquema::LibroFondo, d.LibroFondo},
    }};
    return tabla;
}

VozGuardada LeeVozGuardada(const QString &clave)
{
    const AlmacenAjustes ajustes(clave, Seccion);
    // Bounds are inclusive: a saved speed of -10 is kept, 15 gives nullopt, as do a missing entry
    // and a non-integer one.
    const auto lee = [&ajustes](const char *propiedad, int minimo, int maximo) -> std::optional<int> {
        const auto v = FormatoAjustes::LeeEntero(
            ajustes.Lee(AlmacenFormulario::NombreEntrada(QString::fromLatin1(propiedad))));
        if (v && *v >= minimo && *v <= maximo)
            return *v;
        return std::nullopt;
    };
    return {lee("VelocidadTB.Position", -10, 10), lee("VolumenTB.Position", 0, 100)};
}

QSize LadoIconos(int indice)
{
    // Any index other than 0 or 1 gives an invalid QSize, that is (-1, -1).
    return indice == 0 ? QSize(24, 24) : indice == 1 ? QSize(16, 16) : QSize();
}

} // namespace AjustesOpciones
