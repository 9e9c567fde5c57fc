#pragma once

#include "LectorRtf.h"

#include <QObject>
#include <QString>

#include <functional>

class QTextDocument;

// Las notas personales como archivo: su nombre y si son nuevas o cambiaron desde que se abrieron o guardaron.
// Se guardan siempre como RTF, de una vez: un guardado que falla deja el archivo anterior como estaba.
class Apunte : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Apunte)

public:
    static inline const QString NombreNuevo = QStringLiteral("Nota.rtf");
    static inline const QString MensajeNoGuardado = QStringLiteral("No se pudo guardar el archivo");
    static inline const QString TextoCambiado = QStringLiteral("El texto ha cambiado");
    static inline const QString PreguntaNuevo = QStringLiteral("¿Desea guardar los cambios antes de crear uno nuevo?");
    static inline const QString PreguntaAbrir = QStringLiteral("¿Desea guardar los cambios antes de abrir uno nuevo?");
    // Lo más que el editor muestra con fluidez (abrir en menos de 2 s y cada tecla en menos de 200 ms): lo
    // mayor no se lee.
    static constexpr qint64 TamanoMaximo = 16LL * 1024 * 1024;
    static constexpr qsizetype ParrafosMaximos = 100000;
    static constexpr qsizetype CaracteresMaximos = 8000000;
    // Los cambios de formato: hasta 400 000, y no más de 20 000 más uno cada cinco caracteres.
    static constexpr qsizetype TramosMaximos = 400000;
    static constexpr qsizetype TramosLibres = 20000;
    static constexpr qsizetype CaracteresPorTramo = 5;
    // Un párrafo tarda en dibujarse unos 3,6 ns por cada carácter y cada tramo que tiene (medido con párrafos de
    // 5000 y de 15 000 caracteres con mil tramos): con este tope esa parte del dibujo queda en unos 200 ms.
    static constexpr qint64 PesoMaximo = 50000000;
    static constexpr qsizetype CaracteresPorParrafoMaximos = 100000;
    static constexpr qsizetype TramosPorParrafoMaximos = 1000;

    // Sigue los cambios de `documento`, que vive más que el apunte (o hasta que Abre traiga otro).
    explicit Apunte(QTextDocument &documento, QObject *parent = nullptr);

    // El documento de las notas: el del principio o el último que trajo Abre.
    QTextDocument &Documento() const { return *m_documento; }

    const QString &Nombre() const { return m_nombre; }
    bool Modificado() const { return m_modificado; }
    bool Nuevo() const { return m_nuevo; }

    enum class Resultado { Guardado, SinCambios, Cancelado, Fallo };
    enum class Respuesta { Si, No, Cancelar };

    // Quién pide el archivo donde guardar (vacío si el usuario cancela), quién avisa de un fallo y quién
    // contesta una pregunta.
    using PideArchivo = std::function<QString()>;
    using Avisa = std::function<void(const QString &mensaje)>;
    using Pregunta = std::function<Respuesta(const QString &texto)>;

    // "Guardar": sin cambios ni nombre nuevo no hace nada; sin nombre propio pide uno; si escribir falla,
    // también, sin avisar.
    Resultado Guarda(const PideArchivo &pide, const Avisa &avisa);
    // "Guardar como" en `ruta`; si falla avisa y no cambia nada.
    bool GuardaComo(const QString &ruta, const Avisa &avisa);

    // Antes de dejar un texto cambiado: pregunta si se guarda. Devuelve si se puede seguir: no con Cancelar,
    // ni con Sí si el guardado no se completó (el texto que el usuario quiso guardar no se pierde).
    bool PuedeDejarse(const QString &pregunta, const Pregunta &preguntar, const PideArchivo &pide, const Avisa &avisa);

    // "Nuevo": documento vacío, sin nombre propio.
    void Empieza();
    // Lee `ruta` (RTF, o texto plano si no lo es) en un documento nuevo, con los ajustes del de ahora, y lo da
    // con DocumentoNuevo: así quien lo muestra lo dibuja de a poco en vez de todo de una vez. Si no se puede,
    // devuelve el motivo y no cambia nada.
    QString Abre(const QString &ruta);

    // Lo que el archivo abierto tiene y el documento no guarda: se pierde al guardar sobre él.
    ::Perdidas Perdidas() const { return m_perdidas; }
    // "Este archivo tiene imágenes WMF y notas al pie que Orvela no puede conservar; si lo guarda, se perderán."
    static QString AvisoPerdidas(::Perdidas perdidas);
    // La pregunta al cerrar antes de guardar sobre un archivo así.
    static QString PreguntaCerrarConPerdidas(const QString &nombre, ::Perdidas perdidas);
    // Por qué un archivo de esa medida no se abre como apunte; vacío si se puede abrir.
    static QString MotivoDemasiado(const MedidaTexto &medida);

Q_SIGNALS:
    // El nombre o las marcas cambiaron.
    void Cambiado();
    // Cambió el texto (al escribir, al leer un archivo o al vaciarlo).
    void TextoEditado();
    // Abre trajo este documento, ya lleno, en lugar del anterior: quien muestra las notas pasa a mostrar este y
    // puede tomarlo como hijo. Si no lo toma, es del apunte.
    void DocumentoNuevo(QTextDocument *documento);

private:
    bool Escribe(const QString &ruta) const;
    void Fija(const QString &nombre, bool nuevo);
    void Sigue(QTextDocument &documento);

    QTextDocument *m_documento;
    QString m_nombre = NombreNuevo;
    bool m_modificado = false;
    bool m_nuevo = true;
    ::Perdidas m_perdidas;
};
