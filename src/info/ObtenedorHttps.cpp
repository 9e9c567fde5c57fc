/*
 * Fetches the description over HTTPS, one request at a time. Pide drops any earlier request and
 * connects the reply's signals. A size overrun, the timer or the finished signal all end in Acaba,
 * which takes the callback, tears down the request through Cancela, then calls the callback, so it
 * runs at most once per Pide.
 */
#include "ObtenedorHttps.h"

#include "DescripcionActualizacion.h"
#include "VersionPrograma.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

ObtenedorHttps::ObtenedorHttps(QList<QSslCertificate> autoridades)
    : m_autoridades(std::move(autoridades))
{
    m_plazo.setSingleShot(true);
    connect(&m_plazo, &QTimer::timeout, this, [this] {
        Acaba({{}, QStringLiteral("El servidor no contestó a tiempo.")});
    });
}

ObtenedorHttps::~ObtenedorHttps()
{
    Cancela();
}

void ObtenedorHttps::Pide(const QUrl &direccion, qint64 maximo, int esperaMs, Listo listo)
{
    // Only the latest Pide can answer: the earlier callback and reply are dropped here.
    Cancela();
    m_listo = std::move(listo);
    m_maximo = maximo;
    m_demasiado = false;
    if (!EsDireccionSegura(direccion)) {
        // The failure is deferred, so listo runs after Pide returns, as the interface requires.
        QTimer::singleShot(0, this, [this] { Acaba({{}, QStringLiteral("Solo se admiten direcciones HTTPS.")}); });
        return;
    }
    QNetworkRequest pedido(direccion);
    // Una redirección solo puede llevar a otra dirección HTTPS.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    pedido.setMaximumRedirectsAllowed(3);
    // The transfer timeout ends a request when no data flows for esperaMs, while m_plazo caps the
    // total time.
    pedido.setTransferTimeout(esperaMs);
    pedido.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Orvela/%1").arg(Programa::Version()));
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_autoridades.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_autoridades);
        pedido.setSslConfiguration(tls);
    }
    m_respuesta = m_red.get(pedido);
    m_plazo.start(esperaMs);
    // An announced Content-Length over the limit ends the request as soon as the headers arrive,
    // before the body is read.
    connect(m_respuesta, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant largo = m_respuesta->header(QNetworkRequest::ContentLengthHeader);
        if (largo.isValid() && largo.toLongLong() > m_maximo)
            Demasiado();
    });
    // Nothing is read before finished, so bytesAvailable counts the whole body so far.
    connect(m_respuesta, &QNetworkReply::readyRead, this, [this] {
        if (m_respuesta->bytesAvailable() > m_maximo)
            Demasiado();
    });
    connect(m_respuesta, &QNetworkReply::finished, this, [this] {
        QNetworkReply *r = m_respuesta;
        if (!r || m_demasiado)
            return;
        const int estado = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // r->url() is the address after any redirects.
        if (r->error() != QNetworkReply::NoError)
            Acaba({{}, QStringLiteral("No se pudo leer la descripción: %1").arg(r->errorString())});
        else if (r->url().scheme() != u"https")
            Acaba({{}, QStringLiteral("La respuesta no llegó por HTTPS.")});
        else if (estado != 200)
            Acaba({{}, QStringLiteral("El servidor contestó %1.").arg(estado)});
        else
            Acaba({r->read(m_maximo + 1), {}});
    });
}

void ObtenedorHttps::Demasiado()
{
    m_demasiado = true;
    Acaba({{}, QStringLiteral("La respuesta pasa de %1 bytes.").arg(m_maximo)});
}

void ObtenedorHttps::Cancela()
{
    m_plazo.stop();
    m_listo = nullptr;
    if (m_respuesta) {
        // Disconnecting first keeps the finished signal that abort may emit from reaching the
        // handlers. deleteLater is used because this can run inside one of the reply's own
        // signals.
        m_respuesta->disconnect(this);
        m_respuesta->abort();
        m_respuesta->deleteLater();
    }
    m_respuesta = nullptr;
}

void ObtenedorHttps::Acaba(const Respuesta &respuesta)
{
    // The callback is taken before Cancela clears m_listo, so the callback may call Pide again
    // without its new request being torn down.
    Listo listo = std::move(m_listo);
    Cancela();
    if (listo)
        listo(respuesta);
}
