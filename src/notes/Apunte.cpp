#include "Apunte.h"

#include "ArchivoAtomico.h"
#include "EscritorRtf.h"
#include "LecturaArchivo.h"
#include "LectorRtf.h"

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
    QString motivo;
    const std::optional<QByteArray> datos = LeeArchivoEntero(
        ruta, TamanoMaximo, QStringLiteral("El archivo es demasiado grande para abrirlo como apunte."), &motivo);
    if (!datos)
        return motivo;
    CargaTextoEnriquecido(*datos, &m_documento);
    m_documento.clearUndoRedoStacks();
    Fija(QFileInfo(ruta).absoluteFilePath(), false);
    return {};
}
