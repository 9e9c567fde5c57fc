/*
 * Builds clipboard contents from the reader's view, with a citation appended. The constructor
 * registers Copia with the viewer as its copy handler for a selection. CopiaVersiculo copies the
 * current verse when nothing is selected. Both finish through CopiaConCita with the reader's
 * Estilos.
 */
#include "CopiaTexto.h"

#include "CopiaConCita.h"
#include "EstadoLectura.h"
#include "LecturaVentana.h"
#include "VisorHtml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

CopiaTexto::CopiaTexto(LecturaVentana &lectura, VisorHtml *visor, EstadoLectura &estado, QObject *parent)
    : QObject(parent)
    , m_lectura(lectura)
    , m_visor(visor)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("CopiaTexto"));
    m_visor->PonCopia([this](const QTextCursor &seleccion) {
        return Copia(seleccion.selectionStart(), seleccion.selectionEnd());
    });
}

QString CopiaTexto::Version() const
{
    const int biblia = m_estado.BibliaActual();
    // Bible numbers are 1-based. Out of range gives an empty string, so the citation gets no
    // version suffix.
    return biblia >= 1 && biblia <= m_estado.NumBiblias() ? m_estado.Biblia(biblia).Abbreviation : QString();
}

QMimeData *CopiaTexto::Copia(int inicio, int fin) const
{
    const VerseRef &actual = m_estado.CitaActual();
    QString cita;
    if (m_lectura.EsPestanaCompara()) {
        // Las versiones ya se nombran en lo copiado.
        cita = CitaDeCopia(actual, 0, {});
    } else {
        // El versículo donde empieza la selección y aquel donde acaba: el último cuyo número está antes (o el
        // primero, si la selección empieza antes de cualquier número).
        int desde = 0;
        // Trace: numbers at 0 (v1), 50 (v2) and 120 (v3), selection 60 to 130. desde becomes 1,
        // then 2 (50 <= 60), and hasta ends at 3 (120 < 130), giving "c:2-3".
        int hasta = 0;
        for (const VisorHtml::VersoEnPagina &v : m_visor->VersosEnPagina()) {
            if (desde == 0 || v.inicio <= inicio)
                desde = v.verso;
            if (hasta == 0 || v.inicio < fin)
                hasta = v.verso;
        }
        // A page with no verse numbers leaves desde at 0 and copies without a citation.
        if (desde > 0)
            cita = CitaDeCopia({actual.book, actual.chapter, desde}, hasta, Version());
    }
    QTextCursor tramo(m_visor->document());
    tramo.setPosition(inicio);
    tramo.setPosition(fin, QTextCursor::KeepAnchor);
    return CopiaConCita(tramo.selection(), cita, m_lectura.Estilos);
}

void CopiaTexto::CopiaVersiculo()
{
    if (m_visor->textCursor().hasSelection()) {
        m_visor->CopiaAlPortapapeles();
        return;
    }
    const VerseRef &actual = m_estado.CitaActual();
    const int biblia = m_estado.BibliaActual();
    if (biblia < 1 || biblia > m_estado.NumBiblias())
        return;
    const QList<VisorHtml::VersoEnPagina> versos = m_visor->VersosEnPagina();
    // En la página de comparación, el versículo de la versión actual es el de su lugar entre las pestañas.
    const VisorHtml::VersoEnPagina *verso = nullptr;
    if (m_lectura.EsPestanaCompara()) {
        // Verses on the comparison page are indexed by tab position. The bound check skips a
        // version with no entry.
        if (biblia <= versos.size())
            verso = &versos[biblia - 1];
    } else {
        for (const VisorHtml::VersoEnPagina &v : versos) {
            if (v.verso == actual.verse) {
                verso = &v;
                break;
            }
        }
    }
    if (!verso)
        return;
    QTextCursor tramo(m_visor->document());
    // Starts at inicioTexto rather than at the verse's number.
    tramo.setPosition(verso->inicioTexto);
    tramo.setPosition(verso->fin, QTextCursor::KeepAnchor);
    // QClipboard takes ownership of the QMimeData returned by CopiaConCita.
    QGuiApplication::clipboard()->setMimeData(
        CopiaConCita(tramo.selection(), CitaDeCopia(actual, 0, Version()), m_lectura.Estilos));
}
