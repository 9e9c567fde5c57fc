#pragma once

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

    // Sigue los cambios de `documento`, que vive más que el apunte.
    explicit Apunte(QTextDocument &documento, QObject *parent = nullptr);

    const QString &Nombre() const { return m_nombre; }
    bool Modificado() const { return m_modificado; }
    bool Nuevo() const { return m_nuevo; }

    // Quién pide el archivo donde guardar (vacío si el usuario cancela) y quién avisa de un fallo.
    using PideArchivo = std::function<QString(const QString &propuesto)>;
    using Avisa = std::function<void(const QString &mensaje)>;

    // "Guardar": sin cambios ni nombre nuevo no hace nada; sin nombre propio pide uno; si escribir falla,
    // también. Devuelve si las notas quedaron guardadas.
    bool Guarda(const PideArchivo &pide, const Avisa &avisa);
    // "Guardar como" en `ruta`; si falla avisa y no cambia nada.
    bool GuardaComo(const QString &ruta, const Avisa &avisa);

Q_SIGNALS:
    void Cambiado();

private:
    bool Escribe(const QString &ruta) const;
    void Guardado(const QString &ruta);

    QTextDocument &m_documento;
    QString m_nombre = NombreNuevo;
    bool m_modificado = false;
    bool m_nuevo = true;
};
