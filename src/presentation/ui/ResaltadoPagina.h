#pragma once

#include "EstadoLectura.h"
#include "VerseRef.h"

#include <QList>
#include <QObject>

#include <functional>
#include <utility>

class LecturaVentana;
class VisorHtml;

// Lo que la página del capítulo marca sobre su texto sin cambiarlo: tras abrir un hallazgo, las palabras halladas
// (con los colores de la página invertidos, legibles con cualquier esquema) hasta la próxima navegación; y al
// llegar a un rango de versículos, el rango seleccionado.
class ResaltadoPagina : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResaltadoPagina)

public:
    // Los tramos [inicio, largo) del texto de un versículo que se resaltan.
    using Tramos = std::function<QList<std::pair<qsizetype, qsizetype>>(const VerseRef &verso, QStringView texto)>;

    ResaltadoPagina(LecturaVentana &lectura, VisorHtml *visor, EstadoLectura &estado, QObject *parent = nullptr);

    // Antes de ir al hallazgo; se quita con la próxima navegación que no sea otro hallazgo.
    void Pon(Tramos tramos);
    void Quita();
    bool Activo() const { return bool(m_tramos); }

private:
    void Aplica(bool compara);
    void AlLlegar(const EstadoLectura::Movimiento &movimiento);

    LecturaVentana &m_lectura;
    VisorHtml *m_visor;
    EstadoLectura &m_estado;
    Tramos m_tramos;
};
