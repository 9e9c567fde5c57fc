#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// Temas de la interfaz: paleta y hoja de estilo de toda la aplicación sobre el estilo Fusion.
// "Theme" es la propiedad que guardan los ajustes ("Temas_Theme").
class Temas final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Temas)
    Q_PROPERTY(QString Theme READ Tema WRITE PonTema NOTIFY TemaCambiado)

public:
    // Aplica el tema de diseño, "Office2007". `ventana` es la ventana principal.
    explicit Temas(QWidget *ventana);

    // El tema guardado, puesto en la aplicación antes de crear los widgets: así nadie se repule dos veces.
    // Un nombre desconocido pone el de diseño.
    static void AplicaAntesDeCrear(const QString &nombre);

    static QStringList Nombres();
    static bool Existe(const QString &nombre);
    // Paleta del tema; la de Qt por omisión si el nombre no existe.
    static QPalette PaletaDe(const QString &nombre);
    static QString HojaDeEstiloDe(const QString &nombre);

    QString Tema() const { return Actual; }
    // Un nombre desconocido no cambia nada. Con "Eos", `TextoPanel` queda gris hasta el próximo inicio.
    void PonTema(const QString &nombre);

Q_SIGNALS:
    void TemaCambiado(const QString &nombre);

private:
    QPointer<QWidget> Ventana;
    QString Actual;
};
