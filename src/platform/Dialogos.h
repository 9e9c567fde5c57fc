#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QDialog;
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
    // Los botones dicen "Sí", "No", "Cancelar" con las traducciones de Qt cargadas.
    virtual QMessageBox::StandardButton Pregunta(QWidget *padre, const QString &texto,
                                                 QMessageBox::StandardButtons botones,
                                                 QMessageBox::Icon icono = QMessageBox::Question) = 0;
    // Cadena vacía cuando el usuario cancela. `filtro` en la forma de Qt ("Texto (*.txt);;Todos (*)").
    virtual QString AbrirArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                                 const QString &filtro) = 0;
    // `sufijo` se agrega al nombre escrito sin extensión, antes de preguntar si se reemplaza.
    virtual QString GuardarArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                                   const QString &filtro, const QString &sufijo = QString()) = 0;
    virtual std::optional<QColor> Color(QWidget *padre, const QColor &inicial) = 0;
    virtual std::optional<QFont> Fuente(QWidget *padre, const QFont &inicial) = 0;
    virtual bool ConfigurarPagina(QWidget *padre, QPrinter &impresora) = 0;
    // Para imprimir: la impresora, las páginas y las copias ("Imprimir"). Para elegir la impresora, el papel y
    // la orientación sin imprimir nada: `Configurar` ("Configurar impresora", botón "Aceptar").
    enum class UsoImpresora { Imprimir, Configurar };
    virtual bool ConfigurarImpresora(QWidget *padre, QPrinter &impresora, UsoImpresora uso = UsoImpresora::Imprimir) = 0;
    // Uno de nuestros diálogos, modal; devuelve su resultado (QDialog::Accepted o QDialog::Rejected).
    virtual int Ejecuta(QDialog &dialogo) = 0;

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
    QMessageBox::StandardButton Pregunta(QWidget *padre, const QString &texto, QMessageBox::StandardButtons botones,
                                         QMessageBox::Icon icono = QMessageBox::Question) override;
    QString AbrirArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                         const QString &filtro) override;
    QString GuardarArchivo(QWidget *padre, const QString &titulo, const QString &propuesto, const QString &filtro,
                           const QString &sufijo = QString()) override;
    std::optional<QColor> Color(QWidget *padre, const QColor &inicial) override;
    std::optional<QFont> Fuente(QWidget *padre, const QFont &inicial) override;
    bool ConfigurarPagina(QWidget *padre, QPrinter &impresora) override;
    bool ConfigurarImpresora(QWidget *padre, QPrinter &impresora, UsoImpresora uso = UsoImpresora::Imprimir) override;
    int Ejecuta(QDialog &dialogo) override;

    static inline const QString TituloConfigurarImpresora = QStringLiteral("Configurar impresora");
};

// Para las pruebas: anota cada diálogo pedido y contesta con las respuestas puestas en cola.
// Sin respuesta en cola: las preguntas dan Cancel/No, los archivos cadena vacía, color y fuente nada,
// página e impresora false. Nuestros diálogos se muestran sin modalidad y se entregan al siguiente manejo en
// cola, que hace de usuario; sin manejo, o si el manejo lo deja abierto, se rechazan.
class DialogosPrueba : public Dialogos
{
public:
    enum class Tipo {
        Informacion,
        Error,
        Pregunta,
        AbrirArchivo,
        GuardarArchivo,
        Color,
        Fuente,
        Pagina,
        Impresora,
        Dialogo
    };
    struct Pedido
    {
        Tipo tipo;
        QString texto; // el mensaje, el título del diálogo de archivo, el de la impresora o el de nuestro diálogo
        QString propuesto;
        QString filtro; // el de los diálogos de archivo
        QMessageBox::Icon icono = QMessageBox::NoIcon; // el de las preguntas
        QString sufijo; // el de los diálogos de guardar
    };
    using Manejo = std::function<void(QDialog &)>;
    // La impresora que elige el usuario: un PDF en `ruta`, con el papel y la orientación de `papel` si los hay, y
    // las páginas ("1-2,5"; vacío: todas), copias y orden de copias pedidos.
    struct ImpresoraPdf
    {
        QString ruta;
        std::optional<QPageLayout> papel;
        QString paginas = {};
        int copias = 1;
        bool juntas = true;
    };
    // A la configuración de página se contesta con el diseño aceptado (o false, cancelada); al diálogo de
    // impresora, con un PDF (o false).
    using Respuesta =
        std::variant<QMessageBox::StandardButton, QString, QColor, QFont, bool, QPageLayout, ImpresoraPdf>;

    void SiguienteRespuesta(Respuesta r) { m_respuestas.push_back(std::move(r)); }
    void SiguienteDialogo(Manejo manejo) { m_manejos.push_back(std::move(manejo)); }
    const QList<Pedido> &Pedidos() const { return m_pedidos; }
    // Los textos de los mensajes (información y error) en el orden mostrado.
    QStringList Mensajes() const;
    void Limpia();

    void Informacion(QWidget *padre, const QString &texto) override;
    void Error(QWidget *padre, const QString &texto) override;
    QMessageBox::StandardButton Pregunta(QWidget *padre, const QString &texto, QMessageBox::StandardButtons botones,
                                         QMessageBox::Icon icono = QMessageBox::Question) override;
    QString AbrirArchivo(QWidget *padre, const QString &titulo, const QString &propuesto,
                         const QString &filtro) override;
    QString GuardarArchivo(QWidget *padre, const QString &titulo, const QString &propuesto, const QString &filtro,
                           const QString &sufijo = QString()) override;
    std::optional<QColor> Color(QWidget *padre, const QColor &inicial) override;
    std::optional<QFont> Fuente(QWidget *padre, const QFont &inicial) override;
    bool ConfigurarPagina(QWidget *padre, QPrinter &impresora) override;
    bool ConfigurarImpresora(QWidget *padre, QPrinter &impresora, UsoImpresora uso = UsoImpresora::Imprimir) override;
    int Ejecuta(QDialog &dialogo) override;

protected:
    void Anota(Pedido pedido) { m_pedidos.append(std::move(pedido)); }

private:
    template<typename T>
    std::optional<T> Toma();

    std::deque<Respuesta> m_respuestas;
    std::deque<Manejo> m_manejos;
    QList<Pedido> m_pedidos;
};

// Sin nadie que conteste: escribe cada mensaje en la salida de errores y cancela todo lo demás; nuestros
// diálogos se rechazan sin mostrarse.
// Solo la usa el programa cuando lo arrancan las pruebas con ORVELA_SIN_DIALOGOS=1.
class DialogosConsola : public DialogosPrueba
{
public:
    void Informacion(QWidget *padre, const QString &texto) override;
    void Error(QWidget *padre, const QString &texto) override;
    int Ejecuta(QDialog &dialogo) override;
};
