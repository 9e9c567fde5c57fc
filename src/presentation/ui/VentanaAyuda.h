#pragma once

#include <QList>
#include <QWidget>

class QListWidget;
class VisorHtml;

// Ventana de ayuda, no modal, que responde a números de tema.
class VentanaAyuda final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VentanaAyuda)

public:
    static constexpr int TemaPrincipal = 9999;

    // Empieza en el tema principal.
    explicit VentanaAyuda(QWidget *parent = nullptr);

    // Falso si el tema no existe: se muestra un aviso y el índice sigue a mano.
    bool MuestraTema(int tema);
    int TemaActual() const { return Actual; }
    static QList<int> Temas();

    // El tema del control o de su antecesor más cercano con la propiedad "TemaAyuda"; si no, el principal.
    static int TemaDe(const QWidget *control);

protected:
    // La primera vez, centrada sobre la ventana que la abre (como los diálogos), no en su esquina.
    void showEvent(QShowEvent *evento) override;
    // Escape la cierra, como a los diálogos.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    bool m_colocada = false;
    QListWidget *Indice = nullptr;
    VisorHtml *Texto = nullptr;
    int Actual = 0;
};
