#pragma once

#include <QObject>
#include <QPointer>
#include <QTextEdit>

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
    };

    explicit EdicionRica(const Acciones &acciones, QObject *parent = nullptr);

    // El editor sobre el que actúan ahora; nulo si el foco no está en uno que se pueda editar.
    QTextEdit *Destino() const { return m_destino; }

private:
    void SigueFoco(QWidget *foco);
    void Refleja();
    template<typename F>
    void Conecta(QAction *accion, F &&orden);

    Acciones m_acciones;
    QPointer<QTextEdit> m_destino;
    QList<QMetaObject::Connection> m_conexiones;
};
