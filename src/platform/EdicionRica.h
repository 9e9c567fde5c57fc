#pragma once

#include "FormatoSeleccion.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTextEdit>

#include <array>
#include <functional>
#include <utility>

class QAction;
class QWidget;

// Las órdenes de formato de un editor de texto enriquecido que no son de ningún editor en particular: actúan
// sobre el que tiene el foco y, si no hay uno que se pueda editar, quedan deshabilitadas. Su marca sigue al
// texto del cursor.
class EdicionRica : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EdicionRica)

public:
    struct Acciones
    {
        QAction *negrita = nullptr;
        QAction *cursiva = nullptr;
        QAction *subrayado = nullptr;
        QAction *izquierda = nullptr;
        QAction *centrado = nullptr;
        QAction *derecha = nullptr;
        QAction *vinetas = nullptr;

        std::array<QAction *, 7> Todas() const
        {
            return {negrita, cursiva, subrayado, izquierda, centrado, derecha, vinetas};
        }
    };
    using Orden = std::function<void(QTextCursor &)>;

    // Lo que hace cada una de las siete órdenes sobre un cursor; `letra` da la letra del editor, la que queda al
    // quitar un estilo. Sirve también a un editor con acciones propias.
    static std::array<std::pair<QAction *, Orden>, 7> Ordenes(const Acciones &acciones,
                                                               std::function<QFont()> letra);
    // La marca de cada orden según el texto del cursor; sin atributos, ninguna marcada.
    static void Marca(const Acciones &acciones, const FormatoSeleccion::Atributos *atributos);

    explicit EdicionRica(const Acciones &acciones, QObject *parent = nullptr);

    // El editor sobre el que actúan ahora; nulo si el foco no está en uno que se pueda editar.
    QTextEdit *Destino() const { return m_destino; }

private:
    void SigueFoco(QWidget *foco);
    void Refleja();
    void Conecta(QAction *accion, Orden orden);

    Acciones m_acciones;
    QPointer<QTextEdit> m_destino;
    QList<QMetaObject::Connection> m_conexiones;
};
