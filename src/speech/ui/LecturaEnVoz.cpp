#include "LecturaEnVoz.h"

#include "Dialogos.h"
#include "EstadoLectura.h"
#include "ListaVoces.h"
#include "MotorVoz.h"
#include "TablaVersos.h"
#include "VisorHtml.h"

#include <QAction>
#include <QTextCursor>

#include <climits>

LecturaEnVoz::LecturaEnVoz(const ControlesVoz &controles, MotorVoz &motor, EstadoLectura &estado, QObject *parent)
    : QObject(parent)
    , m_c(controles)
    , SpVoz(motor)
    , m_estado(estado)
{
    setObjectName(QStringLiteral("LecturaEnVoz"));
    connect(m_c.HerramientasTextoVoz, &QAction::triggered, this, &LecturaEnVoz::HerramientasTextoVozExecute);
    connect(m_c.HerramientasPausa, &QAction::triggered, this, &LecturaEnVoz::HerramientasPausaExecute);
    connect(m_c.HerramientasDetener, &QAction::triggered, this, &LecturaEnVoz::HerramientasDetenerExecute);
    connect(&SpVoz, &MotorVoz::Fallo, this,
            [this](const QString &mensaje) { Dialogos::Actual().Error(m_c.Ventana, mensaje); });
}

QString LecturaEnVoz::TextoADecir() const
{
    if (m_c.Visor->LongitudSeleccion() > 0) {
        QString texto = m_c.Visor->TextoSeleccionado();
        // Los números de versículo y los corchetes no se leen; los blancos que los rodeaban quedan.
        texto.removeIf([](QChar c) { return (c >= u'0' && c <= u'9') || c == u'[' || c == u']'; });
        return texto;
    }
    const TablaVersos *tabla = m_estado.TablaActual();
    // Sin mover el cursor de la tabla: los pasos F4–F9 leen su posición y sus banderas.
    const int fila = tabla ? tabla->IndiceDe(m_estado.CitaActual()) : -1;
    return fila < 0 ? QString() : tabla->TextoEn(fila);
}

void LecturaEnVoz::PonVoces(const ListaVoces &voces)
{
    const bool hayVoz = voces.Count() > 0;
    for (QAction *accion : {m_c.HerramientasTextoVoz, m_c.HerramientasPausa, m_c.HerramientasDetener})
        accion->setEnabled(hayVoz);
}

void LecturaEnVoz::HerramientasTextoVozExecute()
{
    // En pausa solo se reanuda: su texto no se diría, así que ni se arma.
    if (VozEnPausa) {
        SpVoz.Resume();
        VozEnPausa = false;
        return;
    }
    const QString texto = TextoADecir();
    if (!texto.isEmpty())
        SpVoz.Speak(texto);
}

void LecturaEnVoz::HerramientasPausaExecute()
{
    if (!VozEnPausa)
        SpVoz.Pause();
    VozEnPausa = true;
}

void LecturaEnVoz::HerramientasDetenerExecute()
{
    SpVoz.Skip(QStringLiteral("Sentence"), INT_MAX);
}
