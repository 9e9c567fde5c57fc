#pragma once

#include "HistorialConsultas.h"
#include "Terminos.h"
#include "VerseRef.h"

#include <QByteArrayView>
#include <QDockWidget>
#include <QList>

#include <functional>

class EstadoLectura;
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

// Los controles del panel, con el nombre de cada uno como objectName.
struct ControlesBusqueda
{
    QLabel *TextLabel = nullptr;
    QComboBox *TextoCB = nullptr;
    QAbstractButton *BuscarBtn = nullptr;
    QAbstractButton *BorrarBtn = nullptr;
    QAbstractButton *CompletasCB = nullptr;
    QAbstractButton *CoincidirCB = nullptr;
    QAbstractButton *SinAcentosCB = nullptr;
    QAbstractButton *TodaCB = nullptr;
    QAbstractButton *ATCB = nullptr;
    QAbstractButton *NTCB = nullptr;
    QAbstractButton *TodasCB = nullptr;
    QLabel *ReferenciasLbl = nullptr;
    QLabel *ContadorLbl = nullptr;
    QListView *VersosLB = nullptr;
    QTextEdit *VersoRE = nullptr;
    QProgressBar *ProgresoBar2 = nullptr;
};

// El panel "Buscar": la búsqueda de texto en la versión actual, su lista de hallazgos y la vista previa.
// Lee la versión y la posición del estado de lectura y abre los hallazgos con su operación de navegación.
class AvisoLectores;

class PanelBusqueda : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelBusqueda)

public:
    using LectorRtf = std::function<void(QByteArrayView, QTextDocument *)>;

    PanelBusqueda(EstadoLectura &estado, QWidget *parent = nullptr);

    const ControlesBusqueda &Controles() const { return m_c; }
    // Quién carga el RTF de la vista previa; por omisión, el lector de la plataforma.
    void PonLectorRtf(LectorRtf lector) { m_leeRtf = std::move(lector); }

    void BuscarEnVersion();
    void BorrarBtnClick();
    // La vista previa y el contador de la línea seleccionada.
    void VersosLBClick();
    // Abre la línea seleccionada en el texto principal (en su versión, si se buscó en todas).
    void AbreSeleccionado();
    // F3 y Mayús+F3: elige y abre el hallazgo que sigue o el anterior al elegido; en el extremo, nada.
    void HallazgoSiguiente();
    void HallazgoAnterior();

    // Las referencias de los hallazgos en el orden de la lista, sin las líneas de título.
    const QList<VerseRef> &Resultados() const { return m_resultados; }
    const ::Palabras &Palabras() const { return m_palabras; }
    const HistorialConsultas &Historial() const { return m_historial; }

Q_SIGNALS:
    // Justo antes de abrir un hallazgo: los términos, la opción "Sin acentos" de la búsqueda y los hallazgos de la
    // versión en la que se abre.
    void HallazgoAbierto(const ::Palabras &palabras, bool sinAcentos, const QList<VerseRef> &hallazgos);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CreaControles();
    int FilaSeleccionada() const;
    void Salta(int paso);

    EstadoLectura &m_estado;
    ControlesBusqueda m_c;
    LectorRtf m_leeRtf;
    ModeloResultados *m_modelo = nullptr;
    QList<VerseRef> m_resultados;
    ::Palabras m_palabras;
    bool m_sinAcentos = false; // el de la última búsqueda
    HistorialConsultas m_historial;
    AvisoLectores *m_aviso = nullptr;
    // La lista tomó el foco con el teclado sin fila elegida: la fila que la vista haga actual se deshace.
    bool m_focoSinFila = false;
};
