/*
 * Runs every espeak-ng call on one background thread that starts on the first Conecta. It reports
 * the engine state and voices through a shared future, then takes Locucion requests from a queue
 * and synthesizes them one at a time. Audio arrives through the synthesis callback, which appends
 * samples to the request in progress under that request's own mutex. This lets the window thread
 * read them with Tamano and Toma while synthesis continues. Each dequeued request ends with
 * Termina, and discarding a request or destroying the singleton makes the callback stop the
 * current text.
 */
#include "HiloEspeak.h"

#include "NombresVoces.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace {

// Solo el hilo de síntesis los toca: la llamada de espeak-ng ocurre dentro de Sintetiza.
Locucion* EnCurso = nullptr;
// Set only by the destructor. It is atomic because the callback reads it on the synthesis thread
// while another thread writes it.
std::atomic<bool> Cerrando{false};

// espeak-ng explica sus errores en inglés: al usuario se le da el código.
QString Codigo(espeak_ng_STATUS estado)
{
    // The status is printed in hexadecimal; for example, a status of 255 gives "código 0xff".
    return QStringLiteral("código 0x%1").arg(uint(estado), 0, 16);
}

int Retorno(short* muestras, int cuantas, espeak_EVENT*)
{
    // Outside a Sintetiza call there is no request to feed, and returning 0 lets synthesis
    // continue.
    if (EnCurso == nullptr)
        return 0;
    if (muestras != nullptr && cuantas > 0)
        EnCurso->Agrega(muestras, cuantas);
    // Devolver 1 detiene la síntesis del texto en curso.
    return EnCurso->Descartada.load() || Cerrando.load() ? 1 : 0;
}

} // namespace

Locucion::Locucion(QByteArray textoUtf8, QByteArray voz, int palabrasMinuto, int volumen)
    : Texto(std::move(textoUtf8)), Voz(std::move(voz)), PalabrasMinuto(palabrasMinuto), Volumen(volumen)
{
}

void Locucion::Agrega(const short* muestras, int cuantas)
{
    std::lock_guard bloqueo(m_cerrojo);
    // cuantas counts 16-bit samples and is widened before multiplying, so 100 samples append 200
    // bytes.
    m_muestras.append(reinterpret_cast<const char*>(muestras), qsizetype(cuantas) * qsizetype(sizeof(short)));
}

qsizetype Locucion::Tamano() const
{
    std::lock_guard bloqueo(m_cerrojo);
    return m_muestras.size();
}

QByteArray Locucion::Toma(qsizetype desde, qsizetype maximo) const
{
    std::lock_guard bloqueo(m_cerrojo);
    // Gives an empty array when desde is at or past the end. For example, with 1000 bytes stored,
    // desde 900 and maximo 256 yield 100 bytes.
    return desde < m_muestras.size() ? m_muestras.sliced(desde, qMin(maximo, m_muestras.size() - desde)) : QByteArray();
}

void Locucion::Termina(QString error)
{
    // The error is written before the release store, so a reader whose acquire load sees Terminada
    // also sees the error.
    m_error = std::move(error);
    m_terminada.store(true, std::memory_order_release);
}

HiloEspeak& HiloEspeak::Instancia()
{
    // A function-local static is created once, on first use, even when several threads call this
    // at once. Its destructor at program exit stops and joins the worker.
    static HiloEspeak hilo;
    return hilo;
}

const HiloEspeak::Conexion& HiloEspeak::Conecta()
{
    // call_once starts only one thread even when several engines connect at once; later callers go
    // straight to waiting on the shared future.
    std::call_once(m_arrancado, [this] {
        std::promise<Conexion> arranque;
        m_conexion = arranque.get_future().share();
        m_hilo = std::thread(&HiloEspeak::Trabaja, this, std::move(arranque));
    });
    // Blocks until the worker has finished initializing and set the promise.
    return m_conexion.get();
}

void HiloEspeak::Encola(std::shared_ptr<Locucion> locucion)
{
    {
        std::lock_guard bloqueo(m_cerrojo);
        m_cola.push_back(std::move(locucion));
    }
    m_aviso.notify_one();
}

HiloEspeak::~HiloEspeak()
{
    // If Conecta was never called, there is no thread to stop.
    if (!m_hilo.joinable())
        return;
    // Set before m_parar so a text being synthesized is cut at its next block; otherwise join
    // would wait for the whole text.
    Cerrando.store(true);
    {
        std::lock_guard bloqueo(m_cerrojo);
        m_parar = true;
    }
    m_aviso.notify_one();
    m_hilo.join();
}

void HiloEspeak::Trabaja(std::promise<Conexion> arranque)
{
    Conexion conexion;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT contexto = nullptr;
    espeak_ng_STATUS estado = espeak_ng_Initialize(&contexto);
    espeak_ng_ClearErrorContext(&contexto);
    if (estado == ENS_OK)
        estado = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    // A failure in the errno group is reported as missing voice data; any other failure is
    // reported with its code.
    if (estado != ENS_OK && (estado & ENS_GROUP_MASK) == ENS_GROUP_ERRNO) {
        conexion.Error = QStringLiteral("No hay voces instaladas: no se encontraron los datos de voz de "
                                        "espeak-ng (paquete espeak-ng-data).");
    } else if (estado != ENS_OK) {
        conexion.Error = QStringLiteral("No se pudo iniciar el motor de voz (%1).").arg(Codigo(estado));
    } else {
        espeak_SetSynthCallback(&Retorno);
        conexion.Lista = true;
        conexion.Frecuencia = espeak_ng_GetSampleRate();
        QList<TokenVoz> voces;
        for (const espeak_VOICE** v = espeak_ListVoices(nullptr); v != nullptr && *v != nullptr; ++v) {
            // `languages` empieza con un byte de prioridad antes del primer código.
            const QString idioma = QString::fromUtf8((*v)->languages + 1);
            const QString nombre = QString::fromUtf8((*v)->name);
            voces.append(TokenVoz(QString::fromUtf8((*v)->identifier), idioma,
                                  NombresVoces::Descripcion(idioma, nombre)));
        }
        conexion.Voces = NombresVoces::Ordena(std::move(voces));
        if (conexion.Voces.isEmpty())
            conexion.Error = QStringLiteral("No hay voces instaladas (paquete espeak-ng-data).");
    }
    // Read before conexion is moved into the promise.
    const bool lista = conexion.Lista;
    arranque.set_value(std::move(conexion));

    for (;;) {
        std::shared_ptr<Locucion> locucion;
        {
            std::unique_lock bloqueo(m_cerrojo);
            // Stopping takes priority over the queue: requests still waiting are not processed
            // after m_parar is set.
            m_aviso.wait(bloqueo, [this] { return m_parar || !m_cola.empty(); });
            if (m_parar)
                break;
            locucion = std::move(m_cola.front());
            m_cola.pop_front();
        }
        // When the engine failed to start, a dequeued request still gets Termina, with an error,
        // so its reader sees it finish.
        if (!lista)
            locucion->Termina(QStringLiteral("El motor de voz no está disponible."));
        else if (locucion->Descartada.load())
            locucion->Termina({});
        else
            Sintetiza(*locucion);
    }
    if (lista)
        espeak_ng_Terminate();
}

void HiloEspeak::Sintetiza(Locucion& locucion)
{
    // A voice is loaded only when it differs from the last one. After a failure m_vozCargada is
    // cleared, so the next request tries again.
    if (locucion.Voz != m_vozCargada) {
        const espeak_ng_STATUS estado = espeak_ng_SetVoiceByName(locucion.Voz.constData());
        if (estado != ENS_OK) {
            m_vozCargada.clear();
            locucion.Termina(QStringLiteral("No se pudo cargar la voz «%1» (%2).")
                                 .arg(QString::fromUtf8(locucion.Voz), Codigo(estado)));
            return;
        }
        m_vozCargada = locucion.Voz;
    }
    espeak_ng_SetParameter(espeakRATE, locucion.PalabrasMinuto, 0);
    espeak_ng_SetParameter(espeakVOLUME, locucion.Volumen, 0);

    // Set only around the synchronous call, during which espeak-ng calls Retorno on this same
    // thread.
    EnCurso = &locucion;
    const espeak_ng_STATUS estado =
        espeak_ng_Synthesize(locucion.Texto.constData(), size_t(locucion.Texto.size()) + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, nullptr);
    EnCurso = nullptr;
    // ENS_SPEECH_STOPPED follows from Retorno returning 1 and counts as a normal end, not an
    // error.
    if (estado == ENS_OK || estado == ENS_SPEECH_STOPPED)
        locucion.Termina({});
    else
        locucion.Termina(QStringLiteral("El motor de voz no pudo leer el texto (%1).").arg(Codigo(estado)));
}
