#include "MotorVoz.h"

#include "HiloEspeak.h"
#include "NombresVoces.h"
#include "SalidaQt.h"

#include <espeak-ng/speak_lib.h>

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
    : QObject(parent), Salida_(std::move(salida)), Bomba_(new QTimer(this))
{
    setObjectName(QStringLiteral("SpVoz"));
    Bomba_->setInterval(IntervaloBomba);
    connect(Bomba_, &QTimer::timeout, this, &MotorVoz::Bombea);
    Salida_->AlHaberSitio([this] { Bombea(); });
}

MotorVoz::~MotorVoz()
{
    Salida_->AlHaberSitio({});
    for (const auto& locucion : Cola_)
        locucion->Descartada.store(true);
}

void MotorVoz::Conecta()
{
    if (Conectado_)
        return;
    Conectado_ = true;
    const HiloEspeak::Conexion& conexion = HiloEspeak::Instancia().Conecta();
    Voces_ = ListaVoces(conexion.Voces);
    Voz_ = NombresVoces::PorOmision(Voces_);
    UltimoError_ = conexion.Error;
    if (conexion.Lista)
        Salida_->Prepara(conexion.Frecuencia);
}

ListaVoces MotorVoz::GetVoices()
{
    Conecta();
    return Voces_;
}

TokenVoz MotorVoz::Voice()
{
    Conecta();
    return Voz_;
}

bool MotorVoz::SetVoice(const TokenVoz& voz)
{
    Conecta();
    if (!voz.EsValido()) {
        Voz_ = NombresVoces::PorOmision(Voces_);
        return true;
    }
    const int indice = Voces_.IndiceDe(voz);
    if (indice < 0)
        return Falla(QStringLiteral("La voz «%1» no está instalada.").arg(voz.GetDescription().isEmpty() ? voz.Id() : voz.GetDescription()));
    Voz_ = Voces_.Item(indice);
    return true;
}

bool MotorVoz::Speak(const QString& texto)
{
    Conecta();
    if (!Voz_.EsValido())
        return Falla(UltimoError_.isEmpty() ? QStringLiteral("No hay ninguna voz instalada.") : UltimoError_);
    if (texto.trimmed().isEmpty())
        return true;
    auto locucion = std::make_shared<Locucion>(texto.toUtf8(), Voz_.Id().toUtf8(), PalabrasPorMinuto(Rate_), Volume_);
    Cola_.push_back(locucion);
    HiloEspeak::Instancia().Encola(std::move(locucion));
    Programa();
    return true;
}

void MotorVoz::Pause()
{
    Conecta();
    if (Pausa_)
        return;
    Pausa_ = true;
    Salida_->Suspende();
    Programa();
}

void MotorVoz::Resume()
{
    Conecta();
    if (!Pausa_)
        return;
    Pausa_ = false;
    Salida_->Reanuda();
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
    if (cantidad == 0 || Cola_.empty())
        return 0;
    Cola_.front()->Descartada.store(true);
    Cola_.pop_front();
    Entregado_ = 0;
    Salida_->Descarta();
    Programa();
    return 1;
}

int MotorVoz::Rate()
{
    Conecta();
    return Rate_;
}

bool MotorVoz::SetRate(int velocidad)
{
    Conecta();
    if (velocidad < RateMinimo || velocidad > RateMaximo)
        return Falla(QStringLiteral("La velocidad de la voz debe estar entre %1 y %2.").arg(RateMinimo).arg(RateMaximo));
    Rate_ = velocidad;
    return true;
}

int MotorVoz::Volume()
{
    Conecta();
    return Volume_;
}

bool MotorVoz::SetVolume(int volumen)
{
    Conecta();
    if (volumen < 0 || volumen > VolumeMaximo)
        return Falla(QStringLiteral("El volumen de la voz debe estar entre 0 y %1.").arg(VolumeMaximo));
    Volume_ = volumen;
    return true;
}

bool MotorVoz::Falla(const QString& mensaje)
{
    UltimoError_ = mensaje;
    Q_EMIT Fallo(mensaje);
    return false;
}

void MotorVoz::Bombea()
{
    // La salida puede avisar de que hay sitio mientras se le escribe.
    if (Bombeando_)
        return;
    Bombeando_ = true;
    while (!Pausa_ && !Cola_.empty()) {
        const std::shared_ptr<Locucion> locucion = Cola_.front();
        // Leída antes que el tamaño: si ya terminó, el tamaño es el definitivo.
        const bool terminada = locucion->Terminada();
        const qsizetype tamano = locucion->Tamano();
        if (Entregado_ < tamano) {
            const qint64 cabe = qMin<qint64>(tamano - Entregado_, Salida_->Libre()) & ~qint64(1);
            if (cabe > 0) {
                const QByteArray trozo = locucion->Toma(Entregado_, cabe);
                Entregado_ += Salida_->Escribe(trozo.constData(), trozo.size());
            }
            if (Entregado_ < tamano)
                break;
        }
        // El siguiente texto empieza cuando este acabó de sonar: así `Skip` corta lo que se oye.
        if (!terminada || Salida_->Pendiente() > 0)
            break;
        Cola_.pop_front();
        Entregado_ = 0;
        if (!locucion->Error().isEmpty())
            Falla(locucion->Error());
    }
    Bombeando_ = false;
    Programa();
}

void MotorVoz::Programa()
{
    if (Pausa_ || Cola_.empty())
        Bomba_->stop();
    else if (!Bomba_->isActive())
        Bomba_->start();
}
