#include "CitaDelDia.h"

#include "BookTables.h"
#include "CitaCorta.h"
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
    const VerseRef hallada = tabla->RefEn(fila);
    cita.referencia = QStringLiteral("%1 %2.%3").arg(NombreLibro(hallada.book)).arg(hallada.chapter).arg(hallada.verse);
    cita.texto = tabla->TextoEn(fila);
    return cita;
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
