#pragma once

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class AlmacenVentana;
class PaginasImpresion;
class QPageLayout;
using TImprimirFormArmado = std::function<std::unique_ptr<PaginasImpresion>(const QPageLayout &diseno)>;
class QAction;
class QComboBox;
class QListWidget;
class QPrintPreviewWidget;
class QPushButton;
class QSplitter;
class QTextEdit;

// Tras el diálogo de impresora imprime las páginas y copias que allí se pidieron; si cambió el papel o la
// orientación, antes las vuelve a armar con ellos. Falso si el usuario canceló o si no se pudo imprimir (eso lo dice
// en un mensaje).
bool ImprimeConDialogo(QWidget *padre, const QPageLayout &diseno, const TImprimirFormArmado &armado);

// "Vista preliminar": las páginas con sus miniaturas, el zoom y el botón de imprimir. Las páginas las arma
// quien la abre, con el diseño de página vigente, y se vuelven a armar si cambia.
class TImprimirForm : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TImprimirForm)

public:
    using Armado = TImprimirFormArmado;
    // Las entradas de `ZoomComboBox`, por su índice guardado.
    enum Zoom { Z50, Z75, Z100, Z150, Z200, ALoAncho, ALoAlto, Ajustar };

    // `diseno` es el de la ventana principal, que vive más que este diálogo; `pagina` y `configurar` son sus
    // acciones; `clave` la de sus ajustes.
    TImprimirForm(const QPageLayout &diseno, Armado armado, QAction *pagina, QAction *configurar, const QString &clave,
                  QWidget *padre);
    ~TImprimirForm() override;

    // Vuelve a armar las páginas (diseño de página nuevo) y a mostrarlas.
    void Prepara();
    const PaginasImpresion &Paginas() const { return *m_paginas; }
    QPrintPreviewWidget *Vista() const { return PrintPreview; }
    // Imprime todas las páginas tras el diálogo de impresora.
    void ImprimirBtnClick();

    static inline const QString Titulo = QStringLiteral("Vista preliminar");
    static inline const QString Trabajo = QStringLiteral("Capítulo de Orvela");

protected:
    void done(int resultado) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void CreaControles(QAction *pagina, QAction *configurar);
    void PintaPaginas(QPrinter *impresora);
    void LlenaVistas();
    void ZoomComboBoxChange();

    const QPageLayout &m_diseno;
    Armado m_armado;
    std::unique_ptr<PaginasImpresion> m_paginas;
    QPrinter m_impresora;
    AlmacenVentana *FormStorage1 = nullptr;

    QComboBox *ZoomComboBox = nullptr;
    QPushButton *ImprimirBtn = nullptr;
    QPushButton *CerrarBtn = nullptr;
    QSplitter *m_division = nullptr;
    QListWidget *Vistas = nullptr;
    QPrintPreviewWidget *PrintPreview = nullptr;
};
