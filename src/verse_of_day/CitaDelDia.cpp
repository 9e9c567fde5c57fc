#include "CitaDelDia.h"

#include "BookTables.h"
#include "CitaCorta.h"
#include "CodePage1252.h"
#include "TablaVersos.h"

#include <algorithm>
#include <utility>
#include <vector>

CitaDelDia BuscaCitaDelDia(QStringView linea, const TablaVersos *tabla)
{
    CitaDelDia cita;
    const ResultadoCitaCorta leida = AnalizaCitaCorta(linea);
    if (!leida.Valida()) {
        cita.aviso = CitaDelDia::Aviso::Llano;
        cita.mensaje = leida.Mensaje();
        return cita;
    }
    const int fila = tabla ? tabla->IndiceDe(leida.cita) : -1;
    if (fila < 0) {
        cita.aviso = CitaDelDia::Aviso::Error;
        cita.mensaje = MensajeCitaNoHallada;
        return cita;
    }
    cita.referencia = TextoCita(tabla->RefEn(fila));
    cita.texto = tabla->TextoEn(fila);
    return cita;
}

QStringList LineasCitas(const QByteArray &archivo)
{
    // Guardado como UTF-8 con su marca (así lo guardan algunos editores): la marca no es texto y el resto va en
    // UTF-8, no en Windows-1252.
    const bool utf8 = archivo.startsWith("\xEF\xBB\xBF");
    const QByteArray contenido = utf8 ? archivo.sliced(3) : archivo;
    QStringList lineas;
    for (QByteArray linea : contenido.split('\n')) {
        if (linea.endsWith('\r'))
            linea.chop(1);
        lineas.append(utf8 ? QString::fromUtf8(linea) : Cp1252::Decodifica(linea));
    }
    // Un archivo vacío no tiene ninguna línea, y un salto de línea final no es una cita más.
    if (contenido.isEmpty() || contenido.endsWith('\n'))
        lineas.removeLast();
    return lineas;
}

QStringList VersiculosMasLargos(const TablaVersos *tabla, int cuantos)
{
    if (!tabla || cuantos <= 0)
        return {};
    std::vector<std::pair<qsizetype, int>> largos;
    largos.reserve(size_t(tabla->RecordCount()));
    for (int i = 0; i < tabla->RecordCount(); ++i)
        largos.emplace_back(tabla->TextoUtf8En(i).size(), i);
    const auto fin = largos.begin() + std::min<qsizetype>(cuantos, qsizetype(largos.size()));
    std::partial_sort(largos.begin(), fin, largos.end(), std::greater<>());
    QStringList textos;
    for (auto it = largos.begin(); it != fin; ++it)
        textos << tabla->TextoEn(it->second);
    return textos;
}
