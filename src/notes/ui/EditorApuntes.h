#pragma once

#include "Apunte.h"
#include "EdicionRica.h"
#include "EditorNotas.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>

class PanelApuntes;
class QAction;
class QWidget;

// Las acciones de la ventana que mueven las notas: archivo y formato.
struct AccionesApuntes
{
    QAction *ArchivoNuevo = nullptr;
    QAction *ArchivoAbrir = nullptr;
    QAction *ArchivoGuardar = nullptr;
    QAction *ArchivoGuardarComo = nullptr;
    QAction *FormatoNegrita = nullptr;
    QAction *FormatoCursiva = nullptr;
    QAction *FormatoSubrayado = nullptr;
    QAction *FormatoVinetas = nullptr;
    QAction *FormatoIzquierda = nullptr;
    QAction *FormatoCentrado = nullptr;
    QAction *FormatoDerecha = nullptr;
};

// El editor de notas: las órdenes de archivo con sus preguntas, las de formato y la barra que refleja el texto
// elegido. Los diálogos salen sobre `ventana`.
class EditorApuntes : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorApuntes)

public:
    static inline const QString Filtro = QStringLiteral(
        "Archivos de texto enriquecido (*.rtf);;Archivos de texto (*.txt);;Todos los archivos (*)");

    // `muestraNotas` deja el panel visible con su acción de ver marcada.
    EditorApuntes(PanelApuntes &panel, const AccionesApuntes &acciones, std::function<void()> muestraNotas,
                  QWidget *ventana);

    // Al cerrar la ventana las notas cambiadas se guardan sin preguntar, salvo sobre un archivo que tiene lo
    // que el documento no guarda: entonces se pregunta. Falso si la ventana no debe cerrarse: las notas no
    // quedaron guardadas (el guardado falló o el usuario canceló el diálogo) o el usuario canceló la pregunta.
    bool GuardaAlCerrar();

    // Los colores de la página de la Biblia y sus sustitutos al pegar en las notas.
    void PonSustitutosColor(std::function<SustitutosColor()> sustitutos);
    // Al arrancar, las notas que estaban abiertas al cerrar: solo sobre unas notas nuevas sin tocar, y sin decir
    // nada si el archivo ya no existe. Devuelve el mensaje si existe y no se pudo abrir.
    QString Reabre(const QString &ruta);
    // El archivo de las notas que se volverá a abrir: vacío si no tienen archivo propio.
    QString ParaReabrir() const;

    void ArchivoNuevoExecute();
    void ArchivoAbrirExecute();
    void ArchivoGuardarExecute();
    void ArchivoGuardarComoExecute();

private:
    Apunte &Notas() const;
    QString PideGuardar();
    void AvisaFallo(const QString &mensaje);
    Apunte::Respuesta Pregunta(const QString &texto);
    Apunte::Resultado Guarda();
    bool PuedeDejarse(const QString &pregunta);
    void MuestraNotas();

    void TipoLetraChange();
    void TamanoChange();
    void ColoresClick();
    void ColorPaletteChange();
    void ClrDefaultClick();
    void MoreColorsClick();
    void PintaColores();
    // La barra refleja la selección; nunca escribe en el texto.
    void ApuntesRESelectionChange();
    // Las órdenes de formato propias de las notas, como las del editor con el foco.
    EdicionRica::Acciones Formato() const;
    template<typename Orden>
    void Formatea(Orden &&orden);

    PanelApuntes &m_panel;
    AccionesApuntes m_a;
    std::function<void()> m_muestraNotas;
    QWidget *m_ventana;
    QString m_ultimoGuardado = Apunte::NombreNuevo;
    QString m_ultimoAbierto;
    QIcon m_iconoColores;
};
