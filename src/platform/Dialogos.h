#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <variant>

class QPrinter;
class QWidget;

// La puerta de todos los diálogos del programa: mensajes, archivos, color, fuente, página e impresora.
// Las ventanas nunca abren uno directamente, para que las pruebas puedan responder por el usuario.
class Dialogos
{
public:
    virtual ~Dialogos() = default;

    // Mensaje llano con un solo botón "Aceptar".
    virtual void Informacion(QWidget *padre, const QString &texto) = 0;
    // Mensaje con el icono de error y un solo botón.
    virtual void Error(QWidget *padre, const QString &texto) = 0;
    virtual QMessageBox::StandardButton Pregunta(QWidget *padre, const QString &texto,
                                                 QMessageBox::StandardButtons botones) = 0;
    // Cadena vacía cuando el usuario cancela. `filtro` en la forma de Qt ("Texto (*.txt);;Todos (*)").
    virtual QString AbrirArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                                 const QString &filtro) = 0;
    virtual QString GuardarArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                                   const QString &filtro) = 0;
    virtual std::optional<QColor> Color(QWidget *padre, const QColor &inicial) = 0;
    virtual std::optional<QFont> Fuente(QWidget *padre, const QFont &inicial) = 0;
    virtual bool ConfigurarPagina(QWidget *padre, QPrinter &impresora) = 0;
    virtual bool ConfigurarImpresora(QWidget *padre, QPrinter &impresora) = 0;

    // La implementación en uso; por omisión la de Qt.
    static Dialogos &Actual();
    // Toma la implementación; nullptr vuelve a la de Qt.
    static void Usa(std::unique_ptr<Dialogos> nueva);
};

// Los diálogos reales de Qt. El título de los mensajes es el nombre de la aplicación.
class DialogosQt : public Dialogos
{
public:
    void Informacion(QWidget *padre, const QString &texto) override;
    void Error(QWidget *padre, const QString &texto) override;
    QMessageBox::StandardButton Pregunta(QWidget *padre, const QString &texto,
                                         QMessageBox::StandardButtons botones) override;
    QString AbrirArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                         const QString &filtro) override;
    QString GuardarArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                           const QString &filtro) override;
    std::optional<QColor> Color(QWidget *padre, const QColor &inicial) override;
    std::optional<QFont> Fuente(QWidget *padre, const QFont &inicial) override;
    bool ConfigurarPagina(QWidget *padre, QPrinter &impresora) override;
    bool ConfigurarImpresora(QWidget *padre, QPrinter &impresora) override;
};

// Para las pruebas: anota cada diálogo pedido y contesta con las respuestas puestas en cola.
// Sin respuesta en cola: las preguntas dan Cancel/No, los archivos cadena vacía, color y fuente nada,
// página e impresora false.
class DialogosPrueba : public Dialogos
{
public:
    enum class Tipo { Informacion, Error, Pregunta, AbrirArchivo, GuardarArchivo, Color, Fuente, Pagina, Impresora };
    struct Pedido
    {
        Tipo tipo;
        QString texto; // el mensaje, o el título del diálogo de archivo
        QString propuesto;
    };
    using Respuesta = std::variant<QMessageBox::StandardButton, QString, QColor, QFont, bool>;

    void SiguienteRespuesta(Respuesta r) { m_respuestas.push_back(std::move(r)); }
    const QList<Pedido> &Pedidos() const { return m_pedidos; }
    // Los textos de los mensajes (información y error) en el orden mostrado.
    QStringList Mensajes() const;
    void Limpia();

    void Informacion(QWidget *padre, const QString &texto) override;
    void Error(QWidget *padre, const QString &texto) override;
    QMessageBox::StandardButton Pregunta(QWidget *padre, const QString &texto,
                                         QMessageBox::StandardButtons botones) override;
    QString AbrirArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                         const QString &filtro) override;
    QString GuardarArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                           const QString &filtro) override;
    std::optional<QColor> Color(QWidget *padre, const QColor &inicial) override;
    std::optional<QFont> Fuente(QWidget *padre, const QFont &inicial) override;
    bool ConfigurarPagina(QWidget *padre, QPrinter &impresora) override;
    bool ConfigurarImpresora(QWidget *padre, QPrinter &impresora) override;

private:
    template <typename T>
    std::optional<T> Toma();

    std::deque<Respuesta> m_respuestas;
    QList<Pedido> m_pedidos;
};

// Sin nadie que conteste: escribe cada mensaje en la salida de errores y cancela todo lo demás.
// Solo la usa el programa cuando lo arrancan las pruebas con ORVELA_SIN_DIALOGOS=1.
class DialogosConsola : public DialogosPrueba
{
public:
    void Informacion(QWidget *padre, const QString &texto) override;
    void Error(QWidget *padre, const QString &texto) override;
};
