#include "Apunte.h"

#include "ArchivoAtomico.h"
#include "EscritorRtf.h"
#include "LectorRtf.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

Apunte::Apunte(QTextDocument &documento, QObject *parent)
    : QObject(parent)
    , m_documento(documento)
{
    connect(&m_documento, &QTextDocument::contentsChanged, this, [this] {
        const bool antes = m_modificado;
        m_modificado = true;
        Q_EMIT TextoEditado();
        if (!antes)
            Q_EMIT Cambiado();
    });
}

bool Apunte::Escribe(const QString &ruta) const
{
    return EscribeArchivoAtomico(ruta, RtfDesdeDocumento(m_documento));
}

void Apunte::Fija(const QString &nombre, bool nuevo)
{
    m_nombre = nombre;
    m_modificado = false;
    m_nuevo = nuevo;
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
    Fija(ruta, false);
    return true;
}

Apunte::Resultado Apunte::Guarda(const PideArchivo &pide, const Avisa &avisa)
{
    if (!m_modificado && !m_nuevo)
        return Resultado::SinCambios;
    // Sin nombre propio, o si escribir falla: el diálogo de guardar, sin otro aviso.
    if (!m_nombre.isEmpty() && QFileInfo(m_nombre).fileName() != NombreNuevo && Escribe(m_nombre)) {
        Fija(m_nombre, false);
        return Resultado::Guardado;
    }
    const QString ruta = pide();
    if (ruta.isEmpty())
        return Resultado::Cancelado;
    return GuardaComo(ruta, avisa) ? Resultado::Guardado : Resultado::Fallo;
}

bool Apunte::PuedeDejarse(const QString &pregunta, const Pregunta &preguntar, const PideArchivo &pide,
                          const Avisa &avisa)
{
    if (!m_modificado)
        return true;
    switch (preguntar(TextoCambiado + u'\n' + pregunta)) {
    case Respuesta::Cancelar: return false;
    case Respuesta::No: return true;
    case Respuesta::Si: break;
    }
    const Resultado r = Guarda(pide, avisa);
    return r == Resultado::Guardado || r == Resultado::SinCambios;
}

void Apunte::Empieza()
{
    m_documento.clear();
    m_documento.clearUndoRedoStacks();
    Fija(NombreNuevo, true);
}

QString Apunte::Abre(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists())
        return QStringLiteral("El archivo no existe.");
    if (info.isDir())
        return QStringLiteral("Es una carpeta, no un archivo.");
    if (info.size() > TamanoMaximo)
        return QStringLiteral("El archivo es demasiado grande para abrirlo como apunte.");
    if (!info.isReadable())
        return QStringLiteral("No tiene permiso para leerlo.");
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return QStringLiteral("No se pudo leer.");
    const QByteArray datos = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        return QStringLiteral("No se pudo leer.");
    CargaTextoEnriquecido(datos, &m_documento);
    m_documento.clearUndoRedoStacks();
    Fija(info.absoluteFilePath(), false);
    return {};
}
