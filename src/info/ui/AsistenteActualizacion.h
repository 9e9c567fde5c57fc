/*
 * Declares the update dialog, its user-visible texts and the widgets it builds. The searcher
 * produces results, and the dialog only displays them and opens a web page. The texts are public
 * constants, while the click handlers and `Muestra` are private and wired up in the constructor.
 * The widget pointers start as null and are all assigned in the constructor, so every handler can
 * rely on them.
 */
#pragma once

#include "BuscaActualizacion.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// El asistente de actualización: busca si hay una versión nueva y, si la hay, muestra lo nuevo y abre su página en
// el navegador. No descarga ni instala nada.
class AsistenteActualizacion : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AsistenteActualizacion)

public:
    static inline const QString Titulo = QStringLiteral("Actualización de Brovan Orvela");
    static inline const QString TextoBienvenida = QStringLiteral(
        "Presione iniciar para buscar actualizaciones disponibles de la aplicación ...");
    // Shown together with `TextoSinActualizacion` as a single two-line message whenever the search
    // ends in `Fallo`.
    static inline const QString TextoSinConexion = QStringLiteral(
        "No se pudo establecer la conexión con el servidor de actualizaciones o");
    static inline const QString TextoSinActualizacion = QStringLiteral(
        "no se encontró una nueva actualización en el servidor ...");
    static inline const QString TextoNuevaEncontrada = QStringLiteral("Nueva versión encontrada");
    static inline const QString TextoNuevaDisponible = QStringLiteral("Nueva versión disponible.");
    static inline const QString TextoSinNueva = QStringLiteral("No hay una nueva versión disponible.");
    static inline const QString TextoVersionActual = QStringLiteral("Versión actual");
    static inline const QString TextoNuevaVersion = QStringLiteral("Nueva versión");

    AsistenteActualizacion(AjustesActualizacion ajustes, std::unique_ptr<ObtenedorDescripcion> obtenedor,
                           QWidget *parent);

private:
    void IniciarBtnClick();
    void CancelarBtnClick();
    void ObtenerBtnClick();
    // Receives the searcher's finished result and switches the dialog to the result page.
    void Muestra(const ResultadoActualizacion &resultado);

    // Created by the constructor with the dialog as its Qt parent. It also provides the current
    // version through `Ajustes()`.
    BuscaActualizacion *m_busca = nullptr;
    // The page for the new version. It is empty unless the last result was `Nueva`.
    QUrl m_pagina;
    QLabel *Cartel = nullptr;
    QStackedWidget *Paginas = nullptr;
    QWidget *BienvenidaPag = nullptr;
    QLabel *BienvenidaLbl = nullptr;
    QProgressBar *ProgresoBar = nullptr;
    QWidget *ResultadoPag = nullptr;
    QLabel *TituloLbl = nullptr;
    QLabel *EstadoLbl = nullptr;
    QLabel *VersionActualLbl = nullptr;
    QLabel *VersionNuevaLbl = nullptr;
    // Visible only when a new version comes with notes.
    QGroupBox *NuevoGB = nullptr;
    QPlainTextEdit *NotasMemo = nullptr;
    QPushButton *IniciarBtn = nullptr;
    // Visible only while a search is running.
    QPushButton *CancelarBtn = nullptr;
    // Visible only after a new version has been found; it opens `m_pagina`.
    QPushButton *ObtenerBtn = nullptr;
    QPushButton *SalirBtn = nullptr;
};
