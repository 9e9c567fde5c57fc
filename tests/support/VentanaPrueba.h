#pragma once

#include "FixturaTextos.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>

class EstadoLectura;
class MotorVoz;
class QAction;
class TOrvelaForm;

// La ventana principal de verdad sobre una carpeta de programa, como la ve un usuario: sus controles se buscan
// por objectName, sus acciones se disparan por nombre y las citas se escriben con el teclado.
// Un nombre que no existe, o una acción deshabilitada, lanza: la prueba falla diciendo cuál.
class VentanaPrueba
{
public:
    // Crea el estado de lectura y la ventana, corre la creación y, si `mostrar`, la muestra (lo que restaura
    // los ajustes y construye la primera página). `voz`: el motor que toma la ventana (uno sin dispositivo, por
    // ejemplo); sin él, el del sistema.
    explicit VentanaPrueba(const QString &dirPrograma, bool mostrar = true, MotorVoz *voz = nullptr);
    ~VentanaPrueba();
    VentanaPrueba(const VentanaPrueba &) = delete;
    VentanaPrueba &operator=(const VentanaPrueba &) = delete;

    TOrvelaForm &Ventana() const { return *m_ventana; }
    EstadoLectura &Estado() const { return *m_estado; }
    void Muestra();
    // Cierra la ventana como el usuario (los ajustes se guardan) y la destruye; el estado sigue.
    void Cierra();

    template<typename T = QWidget>
    T *Control(const QString &nombre) const
    {
        T *control = Busca<T>(nombre);
        if (!control)
            throw std::runtime_error("no hay control " + nombre.toStdString());
        return control;
    }
    QAction *Accion(const QString &nombre) const;
    // Dispara la acción tras comprobar que existe y está habilitada.
    void Dispara(const QString &accion) const;
    // Escribe en el control (con el foco puesto) y pulsa Intro si `intro`.
    void Escribe(const QString &control, const QString &texto, bool intro = true) const;
    // Una cita corta en su cuadro, con Intro.
    void EscribeCita(const QString &cita) const { Escribe(QStringLiteral("CitaEdit"), cita); }
    // El texto de la página del visor principal.
    QString TextoPagina() const;

private:
    template<typename T>
    T *Busca(const QString &nombre) const
    {
        return Raiz()->findChild<T *>(nombre);
    }
    QWidget *Raiz() const;
    static std::unique_ptr<TOrvelaForm> CreaVentana(EstadoLectura &estado, const QString &dirPrograma, MotorVoz *voz);

    std::unique_ptr<EstadoLectura> m_estado;
    std::unique_ptr<TOrvelaForm> m_ventana;
};

class DialogosPrueba;
class QTemporaryDir;

// Lo que comparten las pruebas de la ventana: un programa de una versión en una carpeta temporal, los diálogos
// de prueba y, para cada caso, ajustes vacíos y una ventana nueva.
class BancoVentana
{
public:
    BancoVentana();
    // Vuelve a los diálogos de verdad.
    ~BancoVentana();
    BancoVentana(const BancoVentana &) = delete;
    BancoVentana &operator=(const BancoVentana &) = delete;

    // En initTestCase: prepara la aplicación, instala los diálogos de prueba y arma el programa. Falso si no pudo.
    bool Prepara(int versiculosPorCapitulo = 3);
    bool Prepara(const QList<VersoFixtura> &versos);
    // En init: ajustes vacíos y la ventana mostrada; los diálogos, sin respuestas ni pedidos.
    std::unique_ptr<VentanaPrueba> Nueva();

    DialogosPrueba &Dialogos() const { return *m_dialogos; }
    QString Carpeta(const QString &nombre) const;

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_programa;
    DialogosPrueba *m_dialogos = nullptr;
};
