#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <QLabel>
class QWidget;

// La línea de indicaciones: al entrar el foco en un control muestra su indicación; al salir, la deja en blanco.
class LineaIndicaciones final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineaIndicaciones)

public:
    static inline const QString Sangria = QStringLiteral("   ");

    explicit LineaIndicaciones(QLabel *linea, QObject *parent = nullptr);

    // `indicacion` vacía: el control no tiene, y la línea muestra solo la sangría.
    void Registra(QWidget *control, const QString &indicacion);
    void Entrar(QWidget *control);
    void Salir(QWidget *control);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // La ventana destruye sus controles antes que este filtro, y al destruirlos mueve el foco.
    QPointer<QLabel> m_linea;
    QHash<QObject *, QString> m_indicaciones;
};
