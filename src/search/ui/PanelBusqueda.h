#pragma once

#include "HistorialConsultas.h"
#include "Terminos.h"
#include "VerseRef.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>

#include <functional>

class ModeloResultados;
class QAbstractButton;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QTextDocument;
class QTextEdit;
class QWidget;
class TablaVersos;

// Los controles del panel de búsqueda; los crea la ventana principal.
struct ControlesBusqueda
{
    QWidget *BusquedaPanel = nullptr;
    QComboBox *TextoCB = nullptr;
    QAbstractButton *BuscarBtn = nullptr;
    QAbstractButton *BorrarBtn = nullptr;
    QAbstractButton *CompletasCB = nullptr;
    QAbstractButton *CoincidirCB = nullptr;
    QAbstractButton *TodaCB = nullptr;
    QAbstractButton *ATCB = nullptr;
    QAbstractButton *NTCB = nullptr;
    QLabel *ReferenciasLbl = nullptr;
    QLabel *ContadorLbl = nullptr;
    QListView *VersosLB = nullptr;
    QTextEdit *VersoRE = nullptr;
    QProgressBar *ProgresoBar2 = nullptr;
};

// Lo que la búsqueda pide a la ventana: la versión actual, la posición y los pasos para abrir un hallazgo.
struct EnlaceBusqueda
{
    std::function<TablaVersos *()> TablaActual;
    std::function<QString()> NombreVersion;
    VerseRef *CitaActual = nullptr;
    std::function<void()> GuardaAtras;
    // Devuelve si la página se construyó.
    std::function<bool()> MuestraCita;
    std::function<void()> ActualizaCita;
    std::function<void()> SincronizaArbol;
    std::function<void()> SincronizaExplorador;
    // Carga un documento RTF en la vista previa (el lector de la plataforma).
    std::function<void(QByteArrayView, QTextDocument *)> LeeRtf;
};

// La búsqueda de texto del panel, su lista de hallazgos y la vista previa.
class BusquedaVentana : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusquedaVentana)

public:
    BusquedaVentana(const ControlesBusqueda &controles, EnlaceBusqueda enlace, QObject *parent = nullptr);

    void BuscarEnVersion();
    void BorrarBtnClick();
    // La vista previa y el contador de la línea seleccionada.
    void VersosLBClick();
    // Abre la línea seleccionada en el texto principal.
    void AbreSeleccionado();

    const QList<VerseRef> &Resultados() const { return m_resultados; }
    const ::Palabras &Palabras() const { return m_palabras; }
    const HistorialConsultas &Historial() const { return m_historial; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int FilaSeleccionada() const;

    ControlesBusqueda m_c;
    EnlaceBusqueda m_enlace;
    ModeloResultados *m_modelo = nullptr;
    QList<VerseRef> m_resultados;
    ::Palabras m_palabras;
    HistorialConsultas m_historial;
};
