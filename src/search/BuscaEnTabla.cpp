#include "BuscaEnTabla.h"

#include "BookTables.h"
#include "Coincidencia.h"
#include "TablaVersos.h"
#include "TextoPlegado.h"
#include "VistaPrevia.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Registro (desde 1) del primer versículo del Nuevo Testamento: 40:1:1, o si falta, el primero de libro 40 o
// mayor; RecordCount + 1 si no hay ninguno.
int PrimerRegistroNT(TablaVersos &tabla)
{
    if (tabla.Locate(BookTables::PrimerLibroNT, 1, 1))
        return tabla.RecNo();
    const int n = tabla.RecordCount();
    for (int i = 0; i < n; ++i) {
        if (tabla.RefEn(i).book >= BookTables::PrimerLibroNT)
            return i + 1;
    }
    return n + 1;
}

// Prueba la primera aparición de un término en un verso con las dos opciones; sin opciones no hace falta el
// texto original.
bool Acepta(const TextoPlegado &texto, VersoDecodificado &original, int verso, qsizetype pos,
            const TerminoPlegado &t, const OpcionesBusqueda &o)
{
    if (pos < 0)
        return false;
    const qsizetype ini = texto.Inicio(verso);
    const qsizetype fin = texto.Fin(verso);
    if (o.Completas) {
        if ((pos > ini && original.EsLetra(verso, pos - 1))
            || (pos + t.Largo() < fin && original.EsLetra(verso, pos + t.Largo())))
            return false;
    }
    // Las dos cadenas solo difieren en mayúsculas (o acentos), así que los blancos de los extremos caen en el
    // mismo sitio.
    if (o.Coincidir && !original.Igual(verso, pos, t.Termino(), t.SinAcentos()))
        return false;
    return true;
}

// Un término en sus dos formas: la plegada a mayúsculas y, si la opción lo pide, la que además quita acentos.
struct TerminoBusqueda
{
    TerminoBusqueda(const QString &termino, bool sinAcentos)
        : plano(termino)
    {
        // Un término sin vocales ("y", "Cristo" no: tiene i y o) halla lo mismo con y sin acentos.
        const QString plegado = Pliega(termino, true);
        const bool conVocal = std::any_of(plegado.cbegin(), plegado.cend(),
                                          [](QChar c) { return QStringView(u"AEIOU").contains(c); });
        if (sinAcentos && conVocal)
            sinAcento.emplace(termino, true);
    }
    // El que recorre el bloque entero buscando versos candidatos.
    const TerminoPlegado &Recorre() const { return sinAcento ? *sinAcento : plano; }

    TerminoPlegado plano;
    std::optional<TerminoPlegado> sinAcento;
};

// Si el término vale en el verso: su primera aparición pasa las opciones. Sin acentos vale también la primera
// aparición plegada; `primera` es la del término sin acentos si ya se conoce (-2 si no).
bool AceptaTermino(const TextoPlegado &texto, VersoDecodificado &original, int verso, const TerminoBusqueda &t,
                   const OpcionesBusqueda &o, qsizetype primera = -2)
{
    const qsizetype ini = texto.Inicio(verso);
    const qsizetype fin = texto.Fin(verso);
    if (!t.sinAcento)
        return Acepta(texto, original, verso, t.plano.Busca(texto, ini, fin, original), t.plano, o);
    const qsizetype pos = primera != -2 ? primera : t.sinAcento->Busca(texto, ini, fin, original);
    if (Acepta(texto, original, verso, pos, *t.sinAcento, o))
        return true;
    // Sin opciones, toda aparición con acentos es también aparición sin ellos; sin aparición plegada no hay otra.
    if (pos < 0 || (!o.Completas && !o.Coincidir))
        return false;
    return Acepta(texto, original, verso, t.plano.Busca(texto, ini, fin, original), t.plano, o);
}

} // namespace

QString ResultadoBusqueda::Linea(qsizetype i) const
{
    return LineaResultado(Resultados[i], texto->Texto(versos[i]));
}

QStringList ResultadoBusqueda::Lineas() const
{
    QStringList r;
    r.reserve(Resultados.size());
    for (qsizetype i = 0; i < Resultados.size(); ++i)
        r << Linea(i);
    return r;
}

AmbitoRegistros FijaAmbito(TablaVersos &tabla, Ambito ambito)
{
    AmbitoRegistros a;
    tabla.Last();
    a.hasta = tabla.RecNo();
    tabla.First();
    a.desde = tabla.RecNo();
    if (tabla.RecordCount() == 0)
        return {1, 0};
    if (ambito == Ambito::AT) {
        a.hasta = PrimerRegistroNT(tabla) - 1;
        tabla.First();
    } else if (ambito == Ambito::NT) {
        a.desde = PrimerRegistroNT(tabla);
        if (a.desde <= tabla.RecordCount())
            tabla.SetRecNo(a.desde);
    }
    return a;
}

ResultadoBusqueda BuscaEnTabla(TablaVersos &tabla, QStringView consulta, const OpcionesBusqueda &opciones,
                               const VerseRef &citaActual, const ProgresoBusqueda &progreso)
{
    ResultadoBusqueda r;
    r.palabras = TerminosDeConsulta(consulta);
    const AmbitoRegistros ambito = FijaAmbito(tabla, opciones.ambito);

    int barra = 0;
    if (progreso)
        progreso(barra);
    const int visitas = std::max(0, ambito.hasta - ambito.desde + 1);
    const int paso = (ambito.hasta - ambito.desde) / 20;

    // Las visitas tras las que avanza la barra; con menos de 20 registros, una sola al final.
    std::vector<int> avances;
    for (int k = 1; k <= visitas; ++k) {
        if (paso > 0 ? (ambito.hasta - k) % paso == 0 : k == visitas)
            avances.push_back(k);
    }

    const int nTerminos = CuentaPalabras(r.palabras);
    std::vector<TerminoBusqueda> terminos;
    terminos.reserve(nTerminos);
    for (int i = 0; i < nTerminos; ++i)
        terminos.emplace_back(r.palabras[i], opciones.SinAcentos);

    if (visitas > 0 && nTerminos > 0)
        r.texto = TextoPlegadoDe(tabla);
    const TextoPlegado *texto = r.texto.get();
    const int primero = ambito.desde - 1;
    std::optional<VersoDecodificado> original;
    if (texto)
        original.emplace(*texto);

    // Busca el primer término en todo el tramo de una vez; cada aparición señala su verso. Sin acentos se recorre
    // el bloque sin acentos: todo verso que vale tiene ahí una aparición.
    const TerminoPlegado *recorrido = terminos.empty() ? nullptr : &terminos[0].Recorre();
    const auto recorre = [&](int desdeVerso, int hastaVerso) {
        qsizetype pos = texto->Inicio(desdeVerso);
        const qsizetype fin = texto->Inicio(hastaVerso);
        int verso = desdeVerso;
        while (pos < fin) {
            const qsizetype hallado = recorrido->Busca(*texto, pos, fin, *original);
            if (hallado < 0)
                break;
            verso = texto->VersoEn(hallado, verso);
            pos = texto->Fin(verso);
            // Si cruza el final del verso, ninguna aparición posterior en él cabe tampoco.
            if (hallado + recorrido->Largo() > pos)
                continue;
            if (opciones.SinAcentos ? !AceptaTermino(*texto, *original, verso, terminos[0], opciones, hallado)
                                    : !Acepta(*texto, *original, verso, hallado, terminos[0].plano, opciones))
                continue;
            bool acepta = true;
            for (int t = 1; t < nTerminos && acepta; ++t)
                acepta = AceptaTermino(*texto, *original, verso, terminos[t], opciones);
            if (!acepta)
                continue;
            r.Resultados.append(tabla.RefEn(verso));
            r.versos.append(verso);
        }
    };

    int hecho = 0;
    for (const int k : avances) {
        if (texto)
            recorre(primero + hecho, primero + k);
        hecho = k;
        barra = std::min(100, barra + (paso > 0 ? 5 : 100));
        if (progreso)
            progreso(barra);
    }
    // La barra avanza contando hacia atrás desde el límite superior, así que con un ámbito que no empieza en el
    // primer registro su último avance puede quedar antes del final: el resto del ámbito también se visita.
    if (texto && hecho < visitas)
        recorre(primero + hecho, primero + visitas);

    tabla.Locate(citaActual);
    return r;
}

qsizetype ResultadoVersiones::Total() const
{
    qsizetype n = 0;
    for (const HallazgosVersion &v : versiones)
        n += v.resultado.Resultados.size();
    return n;
}

ResultadoVersiones BuscaEnVersiones(std::span<TablaVersos *const> tablas, QStringView consulta,
                                    const OpcionesBusqueda &opciones, const VerseRef &citaActual,
                                    const ProgresoBusqueda &progreso)
{
    ResultadoVersiones r;
    r.palabras = TerminosDeConsulta(consulta);
    OpcionesBusqueda cadaUna = opciones;
    cadaUna.ambito = Ambito::Toda;
    const int n = int(tablas.size());
    int barra = -1;
    for (int i = 0; i < n; ++i) {
        // Cada versión llena su parte de la barra, que no vuelve atrás.
        const auto parte = [&](int p) {
            const int total = (i * 100 + p) / n;
            if (progreso && total != barra)
                progreso(total);
            barra = total;
        };
        if (!tablas[size_t(i)]) {
            parte(100);
            continue;
        }
        r.versiones.push_back({i + 1, BuscaEnTabla(*tablas[size_t(i)], consulta, cadaUna, citaActual, parte)});
    }
    if (n == 0 && progreso)
        progreso(0);
    return r;
}
