#include "MotorVoz.h"

#include "HiloEspeak.h"
#include "NombresVoces.h"
#include "SalidaQt.h"

#include <espeak-ng/speak_lib.h>

#include <utility>

namespace {

constexpr int IntervaloBomba = 20;

// 0 es la velocidad normal; los extremos, los límites de espeak-ng.
int PalabrasPorMinuto(int rate)
{
    if (rate < 0)
        return espeakRATE_NORMAL + rate * (espeakRATE_NORMAL - espeakRATE_MINIMUM) / -MotorVoz::RateMinimo;
    return espeakRATE_NORMAL + rate * (espeakRATE_MAXIMUM - espeakRATE_NORMAL) / MotorVoz::RateMaximo;
}

} // namespace

MotorVoz::MotorVoz(QObject* parent) : MotorVoz(std::make_unique<SalidaQt>(), parent) {}

MotorVoz::MotorVoz(std::unique_ptr<SalidaAudio> salida, QObject* parent)
    : QObject(parent), m_salida(std::move(salida)), m_bomba(new QTimer(this))
{
    setObjectName(QStringLiteral("SpVoz"));
    m_bomba->setInterval(IntervaloBomba);
    connect(m_bomba, &QTimer::timeout, this, &MotorVoz::Bombea);
    m_salida->AlHaberSitio([this] { Bombea(); });
}

MotorVoz::~MotorVoz()
{
    // Cerrar la salida de sonido puede correr un bucle de eventos: ni la bomba ni el aviso de la salida deben
    // llegar entonces a un motor a medio destruir.
    m_bomba->stop();
    m_bomba->disconnect(this);
    m_salida->AlHaberSitio({});
    for (const auto& locucion : m_cola)
        locucion->Descartada.store(true);
    m_salida.reset();
    m_cola.clear();
}

void MotorVoz::Conecta()
{
    if (m_conectado)
        return;
    m_conectado = true;
    const HiloEspeak::Conexion& conexion = HiloEspeak::Instancia().Conecta();
    m_voces = ListaVoces(conexion.Voces);
    m_voz = NombresVoces::PorOmision(m_voces);
    m_ultimoError = conexion.Error;
    if (conexion.Lista)
        m_salida->Prepara(conexion.Frecuencia);
}

ListaVoces MotorVoz::GetVoices()
{
    Conecta();
    return m_voces;
}

TokenVoz MotorVoz::Voice()
{
    Conecta();
    return m_voz;
}

bool MotorVoz::SetVoice(const TokenVoz& voz)
{
    Conecta();
    if (!voz.EsValido()) {
        m_voz = NombresVoces::PorOmision(m_voces);
        return true;
    }
    const int indice = m_voces.IndiceDe(voz);
    if (indice < 0)
        return Falla(QStringLiteral("La voz «%1» no está instalada.").arg(voz.GetDescription().isEmpty() ? voz.Id() : voz.GetDescription()));
    m_voz = m_voces.Item(indice);
    return true;
}

bool MotorVoz::Speak(const QString& texto)
{
    Conecta();
    if (!m_voz.EsValido())
        return Falla(m_ultimoError.isEmpty() ? QStringLiteral("No hay ninguna voz instalada.") : m_ultimoError);
    if (texto.trimmed().isEmpty())
        return true;
    auto locucion = std::make_shared<Locucion>(texto.toUtf8(), m_voz.Id().toUtf8(), PalabrasPorMinuto(m_rate), m_volume);
    m_cola.push_back(locucion);
    HiloEspeak::Instancia().Encola(std::move(locucion));
    Programa();
    return true;
}

void MotorVoz::Pause()
{
    Conecta();
    if (m_pausa)
        return;
    m_pausa = true;
    m_salida->Suspende();
    Programa();
}

void MotorVoz::Resume()
{
    Conecta();
    if (!m_pausa)
        return;
    m_pausa = false;
    m_salida->Reanuda();
    Bombea();
}

int MotorVoz::Skip(const QString& tipo, int cantidad)
{
    Conecta();
    if (tipo.compare(u"Sentence", Qt::CaseInsensitive) != 0) {
        Falla(QStringLiteral("El motor de voz no sabe saltar elementos del tipo «%1».").arg(tipo));
        return 0;
    }
    if (cantidad < 0) {
        Falla(QStringLiteral("El motor de voz no puede saltar hacia atrás."));
        return 0;
    }
    if (cantidad == 0 || m_cola.empty())
        return 0;
    m_cola.front()->Descartada.store(true);
    m_cola.pop_front();
    m_entregado = 0;
    // Tirar lo que sonaba puede avisar enseguida de que hay sitio: el texto siguiente se entrega después,
    // a la salida ya vaciada, no en medio del descarte.
    const bool bombeando = std::exchange(m_bombeando, true);
    m_salida->Descarta();
    m_bombeando = bombeando;
    Programa();
    return 1;
}

int MotorVoz::Rate()
{
    Conecta();
    return m_rate;
}

bool MotorVoz::SetRate(int velocidad)
{
    Conecta();
    if (velocidad < RateMinimo || velocidad > RateMaximo)
        return Falla(QStringLiteral("La velocidad de la voz debe estar entre %1 y %2.").arg(RateMinimo).arg(RateMaximo));
    m_rate = velocidad;
    return true;
}

int MotorVoz::Volume()
{
    Conecta();
    return m_volume;
}

bool MotorVoz::SetVolume(int volumen)
{
    Conecta();
    if (volumen < 0 || volumen > VolumeMaximo)
        return Falla(QStringLiteral("El volumen de la voz debe estar entre 0 y %1.").arg(VolumeMaximo));
    m_volume = volumen;
    return true;
}

bool MotorVoz::Falla(const QString& mensaje)
{
    m_ultimoError = mensaje;
    Q_EMIT Fallo(mensaje);
    return false;
}

void MotorVoz::Bombea()
{
    // La salida puede avisar de que hay sitio mientras se le escribe.
    if (m_bombeando)
        return;
    m_bombeando = true;
    while (!m_pausa && !m_cola.empty()) {
        const std::shared_ptr<Locucion> locucion = m_cola.front();
        // Leída antes que el tamaño: si ya terminó, el tamaño es el definitivo.
        const bool terminada = locucion->Terminada();
        const qsizetype tamano = locucion->Tamano();
        if (m_entregado < tamano) {
            const qint64 cabe = qMin<qint64>(tamano - m_entregado, m_salida->Libre()) & ~qint64(1);
            if (cabe > 0) {
                const QByteArray trozo = locucion->Toma(m_entregado, cabe);
                m_entregado += m_salida->Escribe(trozo.constData(), trozo.size());
            }
            if (m_entregado < tamano)
                break;
        }
        // El siguiente texto empieza cuando este acabó de sonar: así `Skip` corta lo que se oye.
        if (!terminada || m_salida->Pendiente() > 0)
            break;
        m_cola.pop_front();
        m_entregado = 0;
        if (!locucion->Error().isEmpty())
            Falla(locucion->Error());
    }
    m_bombeando = false;
    Programa();
}

void MotorVoz::Programa()
{
    if (m_pausa || m_cola.empty())
        m_bomba->stop();
    else if (!m_bomba->isActive())
        m_bomba->start();
}
