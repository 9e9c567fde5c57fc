#pragma once

#include <QObject>

class EstadoLectura;
class LecturaVentana;
class QMimeData;
class VisorHtml;

// Copiar del texto bíblico con su cita: lo seleccionado (Ctrl+C, "Copiar", arrastrar) seguido de
// "(Juan 3:16-17, RV1909)", o sin selección el versículo actual ("Copiar versículo"). Texto llano y con formato.
class CopiaTexto : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CopiaTexto)

public:
    // Desde aquí, todo lo que se copie del visor lleva su cita.
    CopiaTexto(LecturaVentana &lectura, VisorHtml *visor, EstadoLectura &estado, QObject *parent = nullptr);

    // Lo seleccionado, y si no hay nada, el versículo actual.
    void CopiaVersiculo();

private:
    // El tramo [inicio, fin) del visor con la cita de los versículos que toca.
    QMimeData *Copia(int inicio, int fin) const;
    QString Version() const;

    LecturaVentana &m_lectura;
    VisorHtml *m_visor;
    EstadoLectura &m_estado;
};
