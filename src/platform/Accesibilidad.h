#pragma once

#include <QWidget>

// Nombres para los lectores de pantalla que Qt no deduce solo: el de la etiqueta que señala a un control (a
// toda clase de control, no solo a los campos) y, para el campo de una caja editable, el de la caja. No toca
// los nombres ya puestos.
void NombraParaLectores(QWidget *raiz);

// Solo el control con el foco del teclado anuncia el foco a los lectores de pantalla. Qt 6.4 hace que una vista
// sin foco (aun oculta) lo anuncie cuando se le cambia la fila actual, y el lector se iría a ella dejando el texto.
// Se pone una vez, para toda la aplicación.
void SoloElEnfocadoAnunciaFoco();

// Un aviso para los lectores de pantalla: una notificación sin tamaño dentro de la ventana que aparece con el
// texto, porque los lectores dicen las notificaciones al mostrarse (Qt 6.4 no tiene anuncios).
class AvisoLectores final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AvisoLectores)

public:
    explicit AvisoLectores(QWidget *ventana);
    void Avisa(const QString &texto);
};
