#include "Apunte.h"

#include "EscritorRtf.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocument>

Apunte::Apunte(QTextDocument &documento, QObject *parent)
    : QObject(parent)
    , m_documento(documento)
{
    connect(&m_documento, &QTextDocument::contentsChanged, this, [this] {
        m_modificado = true;
        Q_EMIT Cambiado();
    });
}

bool Apunte::Escribe(const QString &ruta) const
{
    const QByteArray rtf = RtfDesdeDocumento(m_documento);
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    // commit no mira si falló el último volcado: se comprueba antes.
    if (archivo.write(rtf) != rtf.size() || !archivo.flush()) {
        archivo.cancelWriting();
        return false;
    }
    return archivo.commit();
}

void Apunte::Guardado(const QString &ruta)
{
    m_nombre = ruta;
    m_modificado = false;
    m_nuevo = false;
    Q_EMIT Cambiado();
}

bool Apunte::GuardaComo(const QString &ruta, const Avisa &avisa)
{
    if (ruta.isEmpty())
        return false;
    if (!Escribe(ruta)) {
        avisa(MensajeNoGuardado);
        return false;
    }
    Guardado(ruta);
    return true;
}

bool Apunte::Guarda(const PideArchivo &pide, const Avisa &avisa)
{
    if (!m_modificado && !m_nuevo)
        return true;
    // Sin nombre propio, o si escribir falla: el diálogo de guardar, sin otro aviso.
    if (!m_nombre.isEmpty() && QFileInfo(m_nombre).fileName() != NombreNuevo && Escribe(m_nombre)) {
        Guardado(m_nombre);
        return true;
    }
    return GuardaComo(pide(NombreNuevo), avisa);
}
