#pragma once

#include "ColoresSistema.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTextBrowser>

#include <functional>


// Visor de páginas HTML en memoria. Nunca carga nada de la red ni de archivos
// (solo recursos data:) y nunca sigue un enlace.
class VisorHtml final : public QTextBrowser
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VisorHtml)

public:
    // Activo: el texto principal de la ventana; Secundario: el de "Texto doble";
    // Muestra: el de las opciones. Cada uno trae su nombre, su fuente y su indicación.
    enum class Tipo { Activo, Secundario, Muestra };

    explicit VisorHtml(Tipo tipo, QWidget *parent = nullptr);
    explicit VisorHtml(QWidget *parent = nullptr);

    // Reemplaza el documento y deja la vista arriba, con el cursor al inicio.
    void CargaHtml(const QString &html);
    void Limpia();
    // El HTML tal como se cargó.
    QString TextoDocumento() const { return Html; }

    void PonFondoPredeterminado(ColoresSistema::PalabraColor color);
    ColoresSistema::PalabraColor FondoPredeterminado() const { return Fondo; }

    void PonFuentesPredeterminadas(const QString &cara, const QString &caraFija);
    QString FuentePredeterminada() const { return Cara; }
    QString FuenteFijaPredeterminada() const { return CaraFija; }

    void CursorAlInicio();
    // Sin distinguir mayúsculas: selecciona la primera aparición tras el cursor,
    // deja el cursor detrás y la muestra si estaba fuera de la vista. Si no la halla, nada cambia.
    bool BuscaAdelante(const QString &texto);
    // Coordenada vertical del cursor en la página, en píxeles.
    int PosicionCursor() const;
    int PosicionVertical() const;
    void PonPosicionVertical(int y);
    int AlturaCliente() const;
    // Si el cursor queda por encima de la vista o a más de (altura − 20) de su borde
    // superior, la vista se centra en él.
    void CentraCursorSiOculto();
    // Busca el texto desde el inicio, lo pone a la vista y quita la selección. La línea hallada (hasta el próximo
    // salto) queda a la vista también cuando el visor cambia de tamaño, hasta que el usuario mueve la página.
    bool MuestraPrimeraAparicion(const QString &texto);
    // El cursor al comienzo de lo que `MuestraPrimeraAparicion` puso a la vista: un lector de pantalla lee desde ahí.
    void CursorAlAncla();
    // Lo que sigue al cursor hasta el fin de su línea (el próximo salto forzado o el fin del párrafo).
    QString LineaDelCursor() const;

    void QuitaSeleccion();
    int LongitudSeleccion() const;
    QString TextoSeleccionado() const;
    void SeleccionaTodo();
    void CopiaAlPortapapeles();
    // Quien arma lo que se lleva la selección (copiar, arrastrar); sin nadie, el texto con su formato y nada más.
    void PonCopia(std::function<QMimeData *(const QTextCursor &seleccion)> copia);

    // Un versículo de la página: su número sobrescrito y su texto, en posiciones del documento.
    struct VersoEnPagina
    {
        int verso = 0;
        int inicio = 0; // el número
        int inicioTexto = 0;
        int fin = 0; // tras el texto, sin el salto de línea
    };
    // Los versículos en el orden de la página (los de cada versión, en la de comparación).
    QList<VersoEnPagina> VersosEnPagina() const;
    // Selecciona del número del primero al final del texto del último, sin mover la vista.
    void SeleccionaTramo(int inicio, int fin);

    // El menú no pasa a ser del visor. Sin menú propio se ofrece "Copiar" y "Seleccionar todo".
    void PonMenuContextual(QMenu *menu);
    QMenu *MenuContextual() const { return Menu; }

    QVariant loadResource(int type, const QUrl &name) override;

Q_SIGNALS:
    void DobleClic();
    // Un recurso pedido por la página que no se cargó.
    void RecursoRechazado(const QUrl &nombre);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void AplicaFondo();
    void PonCursorSinDesplazar(const QTextCursor &cursor);
    // Centra la línea del ancla si no está a la vista y la muestra entera si cabe.
    void MuestraAncla();

    QString Html;
    QString Cara = QStringLiteral("Times New Roman");
    QString CaraFija = QStringLiteral("Courier New");
    ColoresSistema::PalabraColor Fondo = ColoresSistema::ColorDeSistema(ColoresSistema::COLOR_WINDOW);
    QPointer<QMenu> Menu;
    // Dónde empieza lo que `MuestraPrimeraAparicion` puso a la vista; -1 cuando no hay nada que sostener.
    int Ancla = -1;
    std::function<QMimeData *(const QTextCursor &)> Copia;
};
