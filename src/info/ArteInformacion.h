#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// Los dibujos propios de las ventanas de información, hechos con QPainter: nada que copiar ni que instalar.

// El cuadro "Acerca de": fondo azul noche, el nombre arriba y un libro abierto abajo. Deja oscuras las zonas donde
// van los rótulos amarillos y blancos.
QImage ArteAcerca(QSize tamano = QSize(430, 437));

// El fondo de los créditos: el color de ventana con un libro abierto muy tenue, que no estorbe al texto negro.
QImage FondoCreditos(QSize tamano, const QColor &fondo);

// El cartel del asistente de actualización: una franja vertical con el mismo libro.
QImage CartelActualizacion(QSize tamano);
