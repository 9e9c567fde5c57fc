/*
 * Ties the notes document to a file. It tracks the file name and whether the note is new or
 * modified, writes RTF in one atomic step, and reads files into a fresh QTextDocument that
 * replaces the current one. Sigue connects contentsChanged to mark the note modified. Fija resets
 * the name and flags after a save, a clear or an open. Guarda, GuardaComo and PuedeDejarse get the
 * target path, warnings and answers through callbacks, so no dialog is opened here. Static helpers
 * build the messages about what a file loses on saving and why it is too large to open.
 */
#include "Apunte.h"

#include "ArchivoAtomico.h"
#include "EscritorRtf.h"
#include "LecturaArchivo.h"
#include "LectorRtf.h"

#include <QFileInfo>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Cada cosa que no se conserva, en el orden en que se nombran.
const struct {
    // Table order, not flag order, decides the order of the names in the messages.
    Perdida perdida;
    const char16_t *nombre;
} kPerdidas[] = {
    {Perdida::Objetos, u"objetos incrustados"},
    {Perdida::ImagenesWmf, u"imágenes WMF"},
    {Perdida::ImagenesEmf, u"imágenes EMF"},
    {Perdida::OtrasImagenes, u"imágenes en otros formatos"},
    {Perdida::Dibujos, u"dibujos o cuadros de texto"},
    {Perdida::NotasAlPie, u"notas al pie"},
    {Perdida::Encabezados, u"encabezados o pies de página"},
    {Perdida::Comentarios, u"comentarios"},
    {Perdida::Campos, u"campos"},
    {Perdida::TablasAnidadas, u"tablas dentro de tablas"},
};

// "a", "a y b", "a, b y c".
QString Enumera(const QStringList &partes)
{
    // An empty list gives an empty string, and one part is returned alone. For three parts, "a, b"
    // is joined with ", " and then " y c" is appended.
    if (partes.size() <= 1)
        return partes.value(0);
    return partes.mid(0, partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + partes.last();
}

QString Partes(Perdidas perdidas)
{
    QStringList partes;
    for (const auto &p : kPerdidas) {
        if (perdidas.testFlag(p.perdida))
            partes.append(QString::fromUtf16(p.nombre));
    }
    return Enumera(partes);
}

// Con punto cada tres cifras desde las cinco ("100.000", "2000"), como se escriben en español.
QString Numero(qsizetype n)
{
    // Four digits stay ungrouped. For 1234567 (seven digits), a point goes in at index 4
    // ("1234.567") and then at index 1 ("1.234.567"). For 100000 only index 3 gets one
    // ("100.000").
    QString cifras = QString::number(n);
    if (cifras.size() > 4) {
        for (qsizetype i = cifras.size() - 3; i > 0; i -= 3)
            cifras.insert(i, u'.');
    }
    return cifras;
}

} // namespace

Apunte::Apunte(QTextDocument &documento, QObject *parent)
    : QObject(parent)
    , m_documento(&documento)
{
    Sigue(documento);
}

void Apunte::Sigue(QTextDocument &documento)
{
    // TextoEditado fires on every change. Cambiado fires only on the first change after a reset,
    // so name and mark listeners are not refreshed on every keystroke.
    connect(&documento, &QTextDocument::contentsChanged, this, [this] {
        const bool antes = m_modificado;
        m_modificado = true;
        Q_EMIT TextoEditado();
        if (!antes)
            Q_EMIT Cambiado();
    });
}

bool Apunte::Escribe(const QString &ruta) const
{
    // Converts the whole document and writes it atomically. A false result leaves the previous
    // file as it was.
    return EscribeArchivoAtomico(ruta, RtfDesdeDocumento(*m_documento));
}

void Apunte::Fija(const QString &nombre, bool nuevo)
{
    // Guardado (o vaciado): el archivo ya tiene solo lo que el documento guarda.
    m_perdidas = {};
    m_nombre = nombre;
    m_modificado = false;
    m_nuevo = nuevo;
    Q_EMIT Cambiado();
}

bool Apunte::GuardaComo(const QString &ruta, const Avisa &avisa)
{
    // An empty path returns false with no warning; a failed write warns and leaves name and flags
    // unchanged.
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
    // A new note is never SinCambios: "Nota.rtf" with m_nuevo set still reaches the dialog even if
    // unedited.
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
    // An unmodified note is left without asking.
    if (!m_modificado)
        return true;
    switch (preguntar(TextoCambiado + u'\n' + pregunta)) {
    case Respuesta::Cancelar: return false;
    case Respuesta::No: return true;
    case Respuesta::Si: break;
    }
    // After "Sí", returns false if the dialog is cancelled or the write fails, so the edited text
    // stays.
    const Resultado r = Guarda(pide, avisa);
    return r == Resultado::Guardado || r == Resultado::SinCambios;
}

void Apunte::Empieza()
{
    // Clearing the document runs the contentsChanged handler, so Fija has to come after it to
    // leave the note unmodified. Clearing the undo stacks keeps undo from bringing back the old
    // text.
    m_documento->clear();
    m_documento->clearUndoRedoStacks();
    Fija(NombreNuevo, true);
}

QString Apunte::Abre(const QString &ruta)
{
    QString motivo;
    const std::optional<QByteArray> datos = LeeArchivoEntero(
        ruta, TamanoMaximo,
        QStringLiteral("El archivo pasa de %1 MB: es demasiado grande para abrirlo como apunte.")
            .arg(TamanoMaximo / (1024 * 1024)),
        &motivo);
    // Every early return happens before the shown document is touched, so a failure changes
    // nothing.
    if (!datos)
        return motivo;
    // Antes de tocar el documento: lo que el editor no podría mostrar con fluidez no se lee.
    if (QString demasiado = MotivoDemasiado(MideTextoEnriquecido(*datos)); !demasiado.isEmpty())
        return demasiado;
    // En un documento aparte: cambiar el que se muestra por otro ya lleno deja que el editor lo dibuje de a poco;
    // llenar el que se muestra lo dibujaría entero al terminar, con la ventana esperando.
    auto nuevo = std::make_unique<QTextDocument>();
    // The new document gets the current font, text option, margin, indent, metrics and style
    // sheet, so switching documents keeps the look.
    nuevo->setDefaultFont(m_documento->defaultFont());
    nuevo->setDefaultTextOption(m_documento->defaultTextOption());
    nuevo->setDocumentMargin(m_documento->documentMargin());
    nuevo->setIndentWidth(m_documento->indentWidth());
    nuevo->setUseDesignMetrics(m_documento->useDesignMetrics());
    nuevo->setDefaultStyleSheet(m_documento->defaultStyleSheet());
    const ::Perdidas perdidas = CargaTextoEnriquecido(*datos, nuevo.get());
    // Undo is set up only after loading and the stacks are cleared, so the load itself cannot be
    // undone back to an empty page.
    nuevo->setUndoRedoEnabled(m_documento->isUndoRedoEnabled());
    nuevo->clearUndoRedoStacks();
    QTextDocument *anterior = std::exchange(m_documento, nuevo.release());
    // Changes to the old document no longer mark this note modified.
    disconnect(anterior, nullptr, this, nullptr);
    // Antes de darlo: quien lo recibe puede borrar el anterior si es suyo.
    const std::unique_ptr<QTextDocument> anteriorPropio(anterior->parent() == this ? anterior : nullptr);
    m_documento->setParent(this);
    // Connected only after loading, so filling the document does not count as an edit.
    Sigue(*m_documento);
    Q_EMIT DocumentoNuevo(m_documento);
    Fija(QFileInfo(ruta).absoluteFilePath(), false);
    // Set after Fija, which clears the losses.
    m_perdidas = perdidas;
    return {};
}

// Checks run in order and the first limit exceeded is the one reported.
QString Apunte::MotivoDemasiado(const MedidaTexto &medida)
{
    if (medida.parrafos > ParrafosMaximos)
        return QStringLiteral("El archivo tiene %1 párrafos; el editor de notas admite hasta %2.")
            .arg(Numero(medida.parrafos), Numero(ParrafosMaximos));
    if (medida.caracteres > CaracteresMaximos)
        return QStringLiteral("El archivo tiene %1 caracteres; el editor de notas admite hasta %2.")
            .arg(Numero(medida.caracteres), Numero(CaracteresMaximos));
    // The allowed formatting runs grow with the text, with a cap. For 100000 characters: 20000 +
    // 100000/5 = 40000. For 3000000 characters: 20000 + 600000 = 620000, capped to 400000.
    if (const qsizetype admitidos = std::min(TramosMaximos, TramosLibres + medida.caracteres / CaracteresPorTramo);
        medida.tramos > admitidos)
        return QStringLiteral("El archivo tiene %1 cambios de formato en %2 caracteres; el editor de notas admite "
                              "hasta %3.")
            .arg(Numero(medida.tramos), Numero(medida.caracteres), Numero(admitidos));
    if (medida.peso > PesoMaximo)
        return QStringLiteral("El archivo tiene párrafos largos con muchos cambios de formato; el editor de notas no "
                              "podría mostrarlos con fluidez.");
    if (medida.caracteresParrafo > CaracteresPorParrafoMaximos)
        return QStringLiteral("El archivo tiene un párrafo de %1 caracteres; el editor de notas admite hasta %2 "
                              "por párrafo.")
            .arg(Numero(medida.caracteresParrafo), Numero(CaracteresPorParrafoMaximos));
    if (medida.tramosParrafo > TramosPorParrafoMaximos)
        return QStringLiteral("El archivo tiene un párrafo con %1 cambios de formato; el editor de notas admite "
                              "hasta %2 por párrafo.")
            .arg(Numero(medida.tramosParrafo), Numero(TramosPorParrafoMaximos));
    // An empty result means the file may be opened.
    return {};
}

QString Apunte::AvisoPerdidas(::Perdidas perdidas)
{
    return QStringLiteral("Este archivo tiene %1 que Orvela no puede conservar; si lo guarda, se perderán.")
        .arg(Partes(perdidas));
}

QString Apunte::PreguntaCerrarConPerdidas(const QString &nombre, ::Perdidas perdidas)
{
    // Only the file name, not the full path, goes in the question.
    return QStringLiteral("Las notas han cambiado. El archivo \"%1\" tiene %2 que Orvela no puede conservar; "
                          "si lo guarda, se perderán.\n¿Desea guardarlo de todos modos?")
        .arg(QFileInfo(nombre).fileName(), Partes(perdidas));
}
