#pragma once

#include "EscritorRtf.h"
#include "EstilosTexto.h"
#include "Pasaje.h"
#include "VerseRef.h"

#include <QList>
#include <QObject>
#include <QString>


class QAction;
class QLabel;
class QTabBar;
class QWidget;
class EstadoLectura;
class VisorHtml;

// Los controles del centro de la ventana principal que usan las páginas; los crea la ventana.
struct ControlesLectura
{
    VisorHtml *Visor = nullptr;
    VisorHtml *Visor2 = nullptr;
    QWidget *Fondo = nullptr;
    QWidget *LibroFondo = nullptr;
    QLabel *LibroLbl = nullptr;
    QWidget *BibliaPanel = nullptr; // su título es el de la versión
    QLabel *Estado0 = nullptr;
    QLabel *Estado1 = nullptr;
    QTabBar *TextosTC = nullptr;
    QAction *VerLibAnt = nullptr;
    QAction *VerCapAnt = nullptr;
    QAction *VerVerAnt = nullptr;
    QAction *VerVerSig = nullptr;
    QAction *VerCapSig = nullptr;
    QAction *VerLibSig = nullptr;
    QAction *VerTextoDoble = nullptr;
    // Los campos que toman `ColorFondoCam`, en su orden.
    QList<QWidget *> CamposFondo;
    // El dueño de los mensajes.
    QWidget *Ventana = nullptr;
};

// La página del capítulo y la de comparación, los pasos F4–F9 y las pestañas de versión sobre el centro de la
// ventana; la página es la que construye el estado de lectura en cada navegación.
class LecturaVentana : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LecturaVentana)

public:
    LecturaVentana(const ControlesLectura &controles, EstadoLectura &estado, QObject *parent = nullptr);

    EstilosTexto Estilos;
    // La copia RTF de la última página, la que se imprime.
    EscritorRtf Rich;

    bool MuestraCapitulo();
    bool MuestraCompara();
    bool MuestraCita();
    void AplicaEstilos();
    bool EsPestanaCompara() const;

    void TextosTCChange(int indice);
    // La pestaña y los títulos de la versión que eligió el estado.
    void MuestraVersion(int biblia);
    void VerTextoDobleExecute();
    // Última pestaña elegida, la de comparación incluida, para los ajustes.
    int TabIndex() const { return m_tabIndex; }

    static inline const QString Todas = QStringLiteral("Todas");

Q_SIGNALS:
    // Una página nueva en el visor: la del capítulo o la de comparación.
    void PaginaCargada(bool compara);

private:
    void Error(const QString &texto) const;

    ControlesLectura m_c;
    EstadoLectura &m_estado;
    int m_tabIndex = 0;
};
