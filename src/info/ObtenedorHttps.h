#pragma once

#include "ObtenedorDescripcion.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

class QNetworkReply;

// Pide la descripción por HTTPS con la verificación de certificados de Qt: un certificado que no valida corta la
// conexión. Sin redirecciones a HTTP, con tope de tamaño y de tiempo.
class ObtenedorHttps : public QObject, public ObtenedorDescripcion
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ObtenedorHttps)

public:
    // `autoridades`: certificados raíz que se suman a los del sistema; solo las pruebas los dan, para un servidor
    // local con su propio certificado.
    explicit ObtenedorHttps(QList<QSslCertificate> autoridades = {});
    ~ObtenedorHttps() override;

    void Pide(const QUrl &direccion, qint64 maximo, int esperaMs, Listo listo) override;
    void Cancela() override;

private:
    void Acaba(const Respuesta &respuesta);
    void Demasiado();

    QList<QSslCertificate> m_autoridades;
    QNetworkAccessManager m_red;
    QPointer<QNetworkReply> m_respuesta;
    QTimer m_plazo;
    Listo m_listo;
    qint64 m_maximo = 0;
    bool m_demasiado = false;
};
