#include "GuardaFormaPrincipal.h"

#include "AjustesOpciones.h"
#include "AlmacenVentana.h"
#include "BookTables.h"
#include "Dialogos.h"
#include "EditorApuntes.h"
#include "EstadoLectura.h"
#include "LecturaVentana.h"
#include "MotorVoz.h"
#include "PanelApuntes.h"
#include "PanelCita.h"
#include "Principal.h"
#include "Temas.h"
#include "VistaPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <exception>

using AjustesPrincipal::ValorDiseno;

namespace {

constexpr qint32 MedidaMaxima = 5000;

// Un paso de la restauración que falla no deja la ventana sin los siguientes.
void Paso(const char *nombre, const std::function<void()> &paso)
{
    try {
        paso();
    } catch (const std::exception &e) {
        qWarning("Restauración, %s: %s", nombre, e.what());
    }
}

bool EsNumeroPositivo(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n > 0;
}

} // namespace

GuardaFormaPrincipal::GuardaFormaPrincipal(TOrvelaForm &ventana, VistaPrincipal &vista)
    : f(ventana)
    , m_vista(vista)
    , m_guardaForma(new AlmacenVentana(&ventana, QStringLiteral("GuardaForma"), AjustesPrincipal::Clave,
                                       AjustesPrincipal::Seccion, true))
{
    setObjectName(QStringLiteral("GuardaFormaPrincipal"));
    Registra();
    m_guardaForma->AlRestaurar([this] {
        m_restaurando = false;
        // Los que quedan a la vista se maquetan con la ventana: su medida ya es la de verdad.
        for (QDockWidget *panel : f.findChildren<QDockWidget *>()) {
            if (!panel->isHidden())
                m_mostrados.insert(panel);
        }
        GuardaFormaRestorePlacement();
    });
    m_guardaForma->LugarPropio([this]() -> std::optional<AlmacenVentana::Lugar> {
        if (m_vista.EnPantallaCompleta())
            return AlmacenVentana::Lugar{m_vista.Guardada().Geometria, m_vista.Guardada().Estado};
        if (m_lugarAlCerrar)
            return AlmacenVentana::Lugar{m_lugarAlCerrar->first, m_lugarAlCerrar->second};
        return std::nullopt;
    });
    connect(&ventana, &TOrvelaForm::Cerrando, this, &GuardaFormaPrincipal::Guarda);
}

QString GuardaFormaPrincipal::LeeValor(const QString &nombre) const
{
    return m_guardaForma->LeeValor(nombre);
}

void GuardaFormaPrincipal::PonValor(const QString &nombre, const QString &valor)
{
    m_guardaForma->PonValor(nombre, valor);
}

GuardaFormaPrincipal::Enlace GuardaFormaPrincipal::Desconocido(const QString &nombre, const ValorDiseno &diseno)
{
    // Una entrada de la tabla sin su enlace es un error de programación: no debe pasar en silencio.
    Q_ASSERT_X(false, "GuardaFormaPrincipal", qPrintable(nombre));
    qCritical("Ajuste sin enlace en la ventana principal: %s", qPrintable(nombre));
    return {[diseno] { return diseno; }, [](const ValorDiseno &) {}};
}

GuardaFormaPrincipal::Enlace GuardaFormaPrincipal::EnlaceDe(const QString &nombre)
{
    const QString componente = nombre.section(u'.', 0, 0);
    const QString propiedad = nombre.section(u'.', 1);
    EstilosTexto &estilos = f.Lectura->Estilos;
    ValorDiseno diseno;
    for (const AjustesPrincipal::Propiedad &p : AjustesPrincipal::Propiedades()) {
        if (p.nombre == nombre)
            diseno = p.porDefecto;
    }

    if (nombre == u"Temas.Theme")
        return {[this] { return ValorDiseno(f.Temas->Tema()); },
                [this](const ValorDiseno &v) { f.Temas->PonTema(std::get<QString>(v)); }};
    const ControlesCita &cita = f.BibliaPanel->Controles();
    if (nombre == u"LibroCB.Text") {
        QComboBox *libro = cita.LibroCB;
        return {[libro] { return ValorDiseno(libro->currentText()); },
                [libro](const ValorDiseno &v) { libro->setCurrentText(std::get<QString>(v)); }};
    }
    if (nombre == u"CapituloEdit.Text" || nombre == u"VersoEdit.Text") {
        QLineEdit *campo = nombre.startsWith(u"Capitulo") ? cita.CapituloEdit : cita.VersoEdit;
        return {[campo] { return ValorDiseno(campo->text()); },
                [campo](const ValorDiseno &v) {
                    // Un número ilegible deja el de diseño: la primera página tiene que poder dibujarse.
                    if (EsNumeroPositivo(std::get<QString>(v)))
                        campo->setText(std::get<QString>(v).trimmed());
                }};
    }
    if (propiedad == u"Font") {
        FuenteTexto *fuente = componente == u"FontNum"    ? &estilos.FontNum
                              : componente == u"FontText" ? &estilos.FontText
                              : componente == u"FontVer"  ? &estilos.FontVer
                              : componente == u"FontLib"  ? &estilos.FontLib
                                                          : nullptr;
        if (!fuente)
            return Desconocido(nombre, diseno);
        return {[fuente] { return ValorDiseno(*fuente); },
                [fuente](const ValorDiseno &v) { *fuente = std::get<FuenteTexto>(v); }};
    }
    if (propiedad == u"Color") {
        PalabraColor *color = componente == u"ColorFondoTex"   ? &estilos.ColorFondoTex
                              : componente == u"ColorFondoLib" ? &estilos.ColorFondoLib
                              : componente == u"ColorFondoCam" ? &estilos.ColorFondoCam
                                                               : nullptr;
        if (!color)
            return Desconocido(nombre, diseno);
        return {[color] { return ValorDiseno(AjustesPrincipal::Color{*color}); },
                [color](const ValorDiseno &v) { *color = std::get<AjustesPrincipal::Color>(v).palabra; }};
    }
    if (propiedad == u"Checked") {
        // Una casilla de un panel ("Sin acentos"), o si no, una acción.
        if (auto *casilla = f.findChild<QAbstractButton *>(componente))
            return {[casilla] { return ValorDiseno(casilla->isChecked()); },
                    [casilla](const ValorDiseno &v) { casilla->setChecked(std::get<bool>(v)); }};
        QAction *accion = f.Accion(componente);
        // Solo la marca: la acción no se ejecuta, así el panel queda como lo dejó su propia entrada.
        return {[accion] { return ValorDiseno(accion->isChecked()); },
                [accion](const ValorDiseno &v) { accion->setChecked(std::get<bool>(v)); }};
    }
    QDockWidget *panel = f.findChild<QDockWidget *>(componente);
    if (!panel || (propiedad != u"Visible" && propiedad != u"Width" && propiedad != u"Height"))
        return Desconocido(nombre, diseno);
    if (propiedad == u"Visible")
        return {[panel] { return ValorDiseno(!panel->isHidden()); },
                [this, panel](const ValorDiseno &v) {
                    panel->setVisible(std::get<bool>(v));
                    if (panel == f.ApuntesDP)
                        m_vista.ApuntesDPVisibleChanged();
                }};
    const Qt::Orientation sentido = propiedad == u"Height" ? Qt::Vertical : Qt::Horizontal;
    m_medidas.insert(nombre, std::get<qint32>(diseno));
    // Un panel que nunca se mostró tiene el tamaño provisional de Qt (100 × 30): vale el restaurado o el de diseño.
    connect(panel, &QDockWidget::visibilityChanged, this, [this, panel](bool visible) {
        if (visible && !m_restaurando)
            m_mostrados.insert(panel);
    });
    return {[this, panel, sentido, nombre] {
                const qint32 medida = m_restaurando || !m_mostrados.contains(panel)
                                          ? m_medidas.value(nombre)
                                          : qint32(sentido == Qt::Vertical ? panel->height() : panel->width());
                // Nunca una medida encogida por debajo de lo que el panel necesita mostrar.
                return ValorDiseno(std::max(medida, qint32(sentido == Qt::Vertical ? panel->minimumHeight()
                                                                                   : panel->minimumWidth())));
            },
            [this, panel, sentido, nombre](const ValorDiseno &v) {
                m_medidas.insert(nombre, std::get<qint32>(v));
                f.resizeDocks({panel}, {std::get<qint32>(v)}, sentido);
            }};
}

void GuardaFormaPrincipal::Registra()
{
    AlmacenFormulario &a = m_guardaForma->Almacen();
    for (const AjustesPrincipal::Propiedad &p : AjustesPrincipal::Propiedades()) {
        const Enlace e = EnlaceDe(p.nombre);
        m_enlaces.insert(p.nombre, e);
        std::visit(
            [&](const auto &diseno) {
                using T = std::decay_t<decltype(diseno)>;
                if constexpr (std::is_same_v<T, QString>) {
                    a.PropiedadTexto(p.nombre, [e] { return std::get<QString>(e.lee()); },
                                     [e](const QString &v) { e.pone(v); });
                } else if constexpr (std::is_same_v<T, bool>) {
                    a.PropiedadBooleano(p.nombre, [e] { return std::get<bool>(e.lee()); },
                                        [e](bool v) { e.pone(v); });
                } else if constexpr (std::is_same_v<T, qint32>) {
                    a.PropiedadEntero(
                        p.nombre, [e] { return std::get<qint32>(e.lee()); }, [e](qint32 v) { e.pone(v); },
                        [](qint32 v) { return v > 0 && v <= MedidaMaxima; });
                } else if constexpr (std::is_same_v<T, AjustesPrincipal::Color>) {
                    a.PropiedadEntero(
                        p.nombre, [e] { return qint32(std::get<AjustesPrincipal::Color>(e.lee()).palabra); },
                        [e](qint32 v) { e.pone(AjustesPrincipal::Color{PalabraColor(v)}); },
                        AjustesPrincipal::EsColorValido);
                } else {
                    a.PropiedadFuente(
                        p.nombre, [e] { return AjustesPrincipal::AFuenteGuardada(std::get<FuenteTexto>(e.lee())); },
                        [e](const FormatoAjustes::Fuente &g) {
                            e.pone(AjustesPrincipal::DeFuenteGuardada(g, std::get<FuenteTexto>(e.lee())));
                        });
                }
            },
            p.porDefecto);
    }
    for (const AjustesPrincipal::Valor &v : AjustesPrincipal::Valores())
        a.ValorGuardado(v.nombre, v.porDefecto);
}

ValorDiseno GuardaFormaPrincipal::Valor(const QString &nombre) const
{
    return m_enlaces.value(nombre).lee();
}

void GuardaFormaPrincipal::GuardaFormaRestorePlacement()
{
    {
        // La primera página no deja historia; pase lo que pase en "Ir hacia", la guarda se apaga al salir.
        const EstadoLectura::Restauracion restauracion(f.Estado());
        Paso("tema", [this] { f.TemaActual = LeeValor(QStringLiteral("Tema")); });
        Paso("estilos", [this] { f.AplicaEstilos(); });
        Paso("primera página", [this] {
            // Un libro guardado que no es un nombre simple: Génesis 1:1.
            const ControlesCita &cita = f.BibliaPanel->Controles();
            if (LibroPorNombreSimple(cita.LibroCB->currentText()) == 0) {
                cita.LibroCB->setCurrentText(BookTables::NombresSimples(1));
                cita.CapituloEdit->setText(QStringLiteral("1"));
                cita.VersoEdit->setText(QStringLiteral("1"));
            }
            f.IrHaciaBtnClick();
        });
    }
    Paso("iconos", [this] {
        const QString tamano = LeeValor(QStringLiteral("SizeIcons")).trimmed();
        const QSize lado = AjustesOpciones::LadoIconos(tamano == u"0" ? 0 : tamano == u"1" ? 1 : -1);
        if (lado.isValid() && f.BarraHerramientas->iconSize() != lado)
            f.BarraHerramientas->setIconSize(lado);
    });
    Paso("pestaña", [this] {
        bool ok = false;
        const int indice = LeeValor(QStringLiteral("TabIndex")).trimmed().toInt(&ok);
        // Nunca la pestaña de comparación, la última.
        if (ok && indice > 0 && indice < f.TextosTC->count() - 1)
            f.TextosTC->setCurrentIndex(indice);
    });
    f.PanelEstado[3]->setText(f.TemaActual);
    Paso("paneles", [this] {
        // Las marcas guardadas pueden no coincidir con los paneles (la de "Apuntes" viene marcada de diseño).
        m_vista.AlineaMarcas();
        m_vista.RecuerdaPaneles();
    });
    m_vista.ApuntesDPVisibleChanged();
}

void GuardaFormaPrincipal::TerminaArranque()
{
    Paso("cita del día", [this] {
        if (MuestraCitaDia && !f.SeEstaCerrando() &&
            FormatoAjustes::LeeBooleano(LeeValor(QStringLiteral("MostrarCita"))).value_or(true))
            MuestraCitaDia();
    });
    Paso("voz", [this] { PonVoz(); });
    Q_EMIT f.ArranqueTerminado();
}

void GuardaFormaPrincipal::PonVoz()
{
    if (!f.SpVoz)
        return;
    bool ok = false;
    const int indice = LeeValor(QStringLiteral("Voz")).trimmed().toInt(&ok);
    // Fuera de la lista queda el token vacío, que el motor toma como su voz por omisión.
    const TokenVoz elegida = ok ? f.Voces.Item(indice) : TokenVoz();
    f.SpVoz->SetVoice(elegida);
    f.MuestraVoz();
    // La velocidad y el volumen que dejaron las opciones: si no, los deslizadores abrirían en una posición
    // que el motor no sigue.
    const AjustesOpciones::VozGuardada voz = AjustesOpciones::LeeVozGuardada(AjustesPrincipal::Clave);
    if (voz.velocidad)
        f.SpVoz->SetRate(*voz.velocidad);
    if (voz.volumen)
        f.SpVoz->SetVolume(*voz.volumen);
}

void GuardaFormaPrincipal::Guarda()
{
    PonValor(QStringLiteral("TabIndex"), QString::number(f.Lectura->TabIndex()));
    // Cerrada antes de volver a abrir las notas: la ruta guardada sigue valiendo para la próxima vez.
    if (f.m_apuntesReabiertos)
        PonValor(QStringLiteral("Apunte"), f.m_editorApuntes->ParaReabrir());
    if (m_vista.EnPantallaCompleta())
        m_lugarAlCerrar = std::pair{m_vista.Guardada().Geometria, m_vista.Guardada().Estado};
    m_vista.AlCerrar();
    // Se dice al cerrar, una vez: la próxima vez el programa abriría como antes sin que nadie supiera por qué.
    if (!m_guardaForma->Guarda()) {
        Dialogos::Actual().Error(&f, QStringLiteral("No se pudieron guardar los ajustes en el archivo:\r%1\r"
                                                    "La próxima vez el programa abrirá con los ajustes anteriores.")
                                         .arg(QDir::toNativeSeparators(m_guardaForma->Almacen().Ajustes().Ruta())));
    }
}

void GuardaFormaPrincipal::GuardaSiFalta()
{
    m_guardaForma->GuardaSiFalta();
}
