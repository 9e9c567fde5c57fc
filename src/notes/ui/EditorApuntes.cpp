/*
 * Connects the notes panel's file actions and formatting controls to the Apunte and its text
 * editor. File commands go through Apunte, with Dialogos::Actual() supplying the paths, the error
 * messages and the yes/no/cancel answers, and this class keeps the Save action enabled or disabled
 * to match. Formatting commands run an order on the editor's cursor through Formatea. After every
 * change, ApuntesRESelectionChange reads the format at the cursor back into the font and size
 * boxes and the action check marks. The panel is the QObject parent.
 */
#include "EditorApuntes.h"

#include "ColoresSistema.h"
#include "Dialogos.h"
#include "FormatoSeleccion.h"
#include "PaletaColores.h"
#include "PanelApuntes.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>

namespace F = FormatoSeleccion;

namespace {

QString MensajeNoAbierto(const QString &ruta, const QString &motivo)
{
    // The path is shown with the platform's separators, and the reason goes on its own line.
    return QStringLiteral("No se pudo abrir el archivo \"%1\".\n%2").arg(QDir::toNativeSeparators(ruta), motivo);
}

} // namespace

EditorApuntes::EditorApuntes(PanelApuntes &panel, const AccionesApuntes &acciones, std::function<void()> muestraNotas,
                             QWidget *ventana)
    : QObject(&panel)
    , m_panel(panel)
    , m_a(acciones)
    , m_muestraNotas(std::move(muestraNotas))
    , m_ventana(ventana)
{
    setObjectName(QStringLiteral("EditorApuntes"));
    const ControlesApuntes &c = m_panel.Controles();
    connect(m_a.ArchivoNuevo, &QAction::triggered, this, &EditorApuntes::ArchivoNuevoExecute);
    connect(m_a.ArchivoAbrir, &QAction::triggered, this, &EditorApuntes::ArchivoAbrirExecute);
    connect(m_a.ArchivoGuardar, &QAction::triggered, this, &EditorApuntes::ArchivoGuardarExecute);
    connect(m_a.ArchivoGuardarComo, &QAction::triggered, this, &EditorApuntes::ArchivoGuardarComoExecute);
    // Every text change, including the clear done by "Nuevo", enables Save.
    connect(&Notas(), &Apunte::TextoEditado, this, [this] { m_a.ArchivoGuardar->setEnabled(true); });

    for (const auto &[accion, orden] :
         EdicionRica::Ordenes(Formato(), [this] { return m_panel.Controles().ApuntesRE->font(); }))
        connect(accion, &QAction::triggered, this, [this, orden] { Formatea(orden); });

    // La letra y el tamaño se aplican al elegirlos o al confirmar lo escrito, no a cada tecla; ni al reflejar.
    connect(c.TipoLetra, &QComboBox::activated, this, &EditorApuntes::TipoLetraChange);
    connect(c.TipoLetra->lineEdit(), &QLineEdit::returnPressed, this, &EditorApuntes::TipoLetraChange);
    connect(c.Tamano, &QComboBox::activated, this, &EditorApuntes::TamanoChange);
    connect(c.Tamano->lineEdit(), &QLineEdit::returnPressed, this, &EditorApuntes::TamanoChange);

    connect(c.Colores, &QToolButton::clicked, this, &EditorApuntes::ColoresClick);
    connect(c.ColorPalette, &PaletaColores::Cambiado, this, &EditorApuntes::ColorPaletteChange);
    connect(c.ClrDefault, &QAction::triggered, this, &EditorApuntes::ClrDefaultClick);
    connect(c.MoreColors, &QAction::triggered, this, &EditorApuntes::MoreColorsClick);
    // The default-color entry is checked when the palette holds no valid color.
    c.ClrDefault->setChecked(!c.ColorPalette->Color().isValid());
    // The original icon is kept so each repaint draws the color bar over the plain icon, not over
    // the previous bar.
    m_iconoColores = c.Colores->icon();
    PintaColores();

    connect(c.ApuntesRE, &QTextEdit::cursorPositionChanged, this, &EditorApuntes::ApuntesRESelectionChange);
    connect(c.ApuntesRE, &QTextEdit::selectionChanged, this, &EditorApuntes::ApuntesRESelectionChange);
    connect(c.ApuntesRE, &QTextEdit::currentCharFormatChanged, this, &EditorApuntes::ApuntesRESelectionChange);
    // Brings the boxes and check marks in line with the initial cursor.
    ApuntesRESelectionChange();
}

Apunte &EditorApuntes::Notas() const
{
    return m_panel.Apunte();
}

QString EditorApuntes::PideGuardar()
{
    // The dialog starts at the last path chosen, and a cancelled dialog leaves that path as it
    // was.
    const QString ruta = Dialogos::Actual().GuardarArchivo(m_ventana, QString(), m_ultimoGuardado, Filtro,
                                                           QStringLiteral("rtf"));
    if (!ruta.isEmpty())
        m_ultimoGuardado = ruta;
    return ruta;
}

void EditorApuntes::AvisaFallo(const QString &mensaje)
{
    Dialogos::Actual().Error(m_ventana, mensaje);
}

Apunte::Respuesta EditorApuntes::Pregunta(const QString &texto)
{
    switch (Dialogos::Actual().Pregunta(m_ventana, texto, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                        QMessageBox::Warning)) {
    // Any other button, including closing the box, counts as Cancelar.
    case QMessageBox::Yes: return Apunte::Respuesta::Si;
    case QMessageBox::No: return Apunte::Respuesta::No;
    default: return Apunte::Respuesta::Cancelar;
    }
}

Apunte::Resultado EditorApuntes::Guarda()
{
    const Apunte::Resultado r = Notas().Guarda([this] { return PideGuardar(); },
                                               [this](const QString &m) { AvisaFallo(m); });
    // Only an actual write disables Save; SinCambios, Cancelado and Fallo leave it as it was.
    if (r == Apunte::Resultado::Guardado)
        m_a.ArchivoGuardar->setEnabled(false);
    return r;
}

bool EditorApuntes::PuedeDejarse(const QString &pregunta)
{
    // Saved before the question and compared after it, to tell whether the user saved from the
    // question.
    const bool modificado = Notas().Modificado();
    const bool sigue = Notas().PuedeDejarse(
        pregunta, [this](const QString &texto) { return Pregunta(texto); }, [this] { return PideGuardar(); },
        [this](const QString &m) { AvisaFallo(m); });
    // Guardado desde la pregunta: no queda nada que guardar, aunque después se cancele el archivo a abrir.
    if (modificado && !Notas().Modificado())
        m_a.ArchivoGuardar->setEnabled(false);
    return sigue;
}

void EditorApuntes::MuestraNotas()
{
    m_muestraNotas();
    m_panel.Controles().ApuntesRE->setFocus();
}

void EditorApuntes::ArchivoNuevoExecute()
{
    if (!PuedeDejarse(Apunte::PreguntaNuevo))
        return;
    Notas().Empieza();
    // Shown after the reset so focus goes to the emptied editor.
    MuestraNotas();
    // Vaciar es un cambio del texto: se puede guardar el documento nuevo.
    m_a.ArchivoGuardar->setEnabled(true);
    ApuntesRESelectionChange();
}

void EditorApuntes::ArchivoAbrirExecute()
{
    if (!PuedeDejarse(Apunte::PreguntaAbrir))
        return;
    const QString ruta = Dialogos::Actual().AbrirArchivo(m_ventana, QString(), m_ultimoAbierto, Filtro);
    if (ruta.isEmpty())
        return;
    // Remembered even if the open fails, so the next dialog starts at this file.
    m_ultimoAbierto = ruta;
    const QString motivo = Notas().Abre(ruta);
    if (!motivo.isEmpty()) {
        AvisaFallo(MensajeNoAbierto(ruta, motivo));
        return;
    }
    // Una vez, al abrirlo: lo que el archivo tiene y se perdería al guardarlo.
    if (const Perdidas perdidas = Notas().Perdidas())
        Dialogos::Actual().Pregunta(m_ventana, Apunte::AvisoPerdidas(perdidas), QMessageBox::Ok, QMessageBox::Warning);
    // Se lee desde el principio.
    m_panel.Controles().ApuntesRE->moveCursor(QTextCursor::Start);
    // Tras mostrar las notas: mostrar el panel habilita guardar, y lo recién abierto no tiene nada que guardar.
    MuestraNotas();
    m_a.ArchivoGuardar->setEnabled(false);
    ApuntesRESelectionChange();
}

// Returns an empty string when there is nothing to do or the file opened, and a message when
// opening failed. It acts only while the note is new and unmodified, so the user's own text is
// never replaced.
QString EditorApuntes::Reabre(const QString &ruta)
{
    if (ruta.isEmpty() || !Notas().Nuevo() || Notas().Modificado())
        return {};
    const QFileInfo archivo(ruta);
    // A broken symbolic link still reaches Abre, so its reason is reported instead of being
    // skipped quietly.
    if (!archivo.exists() && !archivo.isSymLink())
        return {};
    const QString motivo = Notas().Abre(ruta);
    if (!motivo.isEmpty())
        return MensajeNoAbierto(ruta, motivo);
    m_ultimoAbierto = ruta;
    m_panel.Controles().ApuntesRE->moveCursor(QTextCursor::Start);
    // Recién leído: nada que guardar.
    m_a.ArchivoGuardar->setEnabled(false);
    ApuntesRESelectionChange();
    return {};
}

QString EditorApuntes::ParaReabrir() const
{
    // A note that was never saved or opened returns an empty path.
    return Notas().Nuevo() ? QString() : Notas().Nombre();
}

void EditorApuntes::ArchivoGuardarExecute()
{
    Guarda();
}

void EditorApuntes::ArchivoGuardarComoExecute()
{
    const QString ruta = PideGuardar();
    // A cancelled dialog changes nothing.
    if (ruta.isEmpty())
        return;
    if (Notas().GuardaComo(ruta, [this](const QString &m) { AvisaFallo(m); }))
        m_a.ArchivoGuardar->setEnabled(false);
}

bool EditorApuntes::GuardaAlCerrar()
{
    // Returns true when the window may close.
    if (!Notas().Modificado())
        return true;
    // Solo si se va a escribir sobre ese archivo: con el nombre "Nota.rtf" se elige otro.
    const Perdidas perdidas = Notas().Perdidas();
    // With the default name, Guarda asks for a new path, so nothing would be overwritten and the
    // question is skipped.
    if (perdidas && QFileInfo(Notas().Nombre()).fileName() != Apunte::NombreNuevo) {
        switch (Pregunta(Apunte::PreguntaCerrarConPerdidas(Notas().Nombre(), perdidas))) {
        case Apunte::Respuesta::Si: break;
        // "No" closes without saving, and the edits are dropped.
        case Apunte::Respuesta::No: return true;
        case Apunte::Respuesta::Cancelar: return false;
        }
    }
    // Sin la pregunta, nadie le preguntó al usuario si guardar: "Cancelar" en el diálogo de guardar quiere decir no
    // cerrar, y un guardado que falla tampoco cierra; las notas quedan como estaban.
    const Apunte::Resultado r = Guarda();
    return r == Apunte::Resultado::Guardado || r == Apunte::Resultado::SinCambios;
}

void EditorApuntes::PonSustitutosColor(std::function<SustitutosColor()> sustitutos)
{
    m_panel.Controles().ApuntesRE->PonSustitutos(std::move(sustitutos));
}

template<typename Orden>
void EditorApuntes::Formatea(Orden &&orden)
{
    QTextEdit *editor = m_panel.Controles().ApuntesRE;
    // The order runs on a copy of the cursor, which is then set back so the editor shows the
    // change and keeps the selection.
    QTextCursor cursor = editor->textCursor();
    orden(cursor);
    editor->setTextCursor(cursor);
    // La marca de la acción la da el texto que quedó, no el clic.
    ApuntesRESelectionChange();
}

void EditorApuntes::TipoLetraChange()
{
    const QString letra = m_panel.Controles().TipoLetra->currentText();
    // A blank font name applies nothing; the resync puts the current font back in the box.
    if (!letra.trimmed().isEmpty())
        Formatea([&letra](QTextCursor &cursor) { F::PonLetra(cursor, letra); });
    else
        ApuntesRESelectionChange();
}

void EditorApuntes::TamanoChange()
{
    const QString texto = m_panel.Controles().Tamano->currentText();
    const std::optional<int> puntos = F::LeePuntos(texto);
    if (!puntos) {
        bool entero = false;
        // Picks the message: text that is an integer but that LeePuntos rejects gets the range
        // message, and anything else gets the not-an-integer message.
        texto.trimmed().toInt(&entero);
        AvisaFallo(entero ? QStringLiteral("'%1' no es un tamaño de letra válido: ha de ser un número entero del 1 al %2")
                                .arg(texto)
                                .arg(F::MaximoPuntos)
                          : QStringLiteral("'%1' no es un valor entero válido").arg(texto));
        // Puts the real size back in the box after the warning.
        ApuntesRESelectionChange();
        return;
    }
    Formatea([p = *puntos](QTextCursor &cursor) { F::PonPuntos(cursor, p); });
}

void EditorApuntes::ColoresClick()
{
    const QColor color = m_panel.Controles().ColorPalette->Color();
    // With no valid color, the button applies nothing.
    if (color.isValid())
        Formatea([&color](QTextCursor &cursor) { F::PonColor(cursor, color); });
}

void EditorApuntes::ColorPaletteChange()
{
    const ControlesApuntes &c = m_panel.Controles();
    c.ClrDefault->setChecked(!c.ColorPalette->Color().isValid());
    PintaColores();
    // A new palette color is applied to the selection immediately.
    ColoresClick();
}

void EditorApuntes::ClrDefaultClick()
{
    const ControlesApuntes &c = m_panel.Controles();
    c.ColorPalette->PonColor(ColoresSistema::ColorActual(ColoresSistema::COLOR_WINDOWTEXT));
    // Checked after the color is set, whatever that color turns out to be.
    c.ClrDefault->setChecked(true);
}

void EditorApuntes::MoreColorsClick()
{
    PaletaColores *paleta = m_panel.Controles().ColorPalette;
    // A cancelled color dialog leaves the palette unchanged.
    if (const std::optional<QColor> color = Dialogos::Actual().Color(m_ventana, paleta->Color()))
        paleta->PonColor(*color);
}

void EditorApuntes::PintaColores()
{
    const ControlesApuntes &c = m_panel.Controles();
    c.Colores->setIcon(IconoConBarra(m_iconoColores, c.ColorPalette->Color()));
}

void EditorApuntes::ApuntesRESelectionChange()
{
    const ControlesApuntes &c = m_panel.Controles();
    const F::Atributos a = F::Lee(c.ApuntesRE->textCursor(), c.ApuntesRE->font());
    const auto pon = [](QComboBox *caja, const QString &texto) {
        // Blocked so that updating the boxes here does not apply a font or size.
        const QSignalBlocker bloqueo(caja);
        // El elemento de la lista a la par del texto: salir de la caja sin cambiarlo no aplica nada.
        const int i = caja->findText(texto);
        if (i >= 0)
            caja->setCurrentIndex(i);
        caja->setEditText(texto);
    };
    pon(c.TipoLetra, a.letra);
    pon(c.Tamano, QString::number(a.puntos));
    // Check marks follow the attributes read at the cursor, not the last click.
    EdicionRica::Marca(Formato(), &a);
}

EdicionRica::Acciones EditorApuntes::Formato() const
{
    // Seven actions, in the order EdicionRica::Ordenes and Marca use.
    return {m_a.FormatoNegrita,   m_a.FormatoCursiva, m_a.FormatoSubrayado, m_a.FormatoIzquierda,
            m_a.FormatoCentrado, m_a.FormatoDerecha, m_a.FormatoVinetas};
}
