#pragma once

#include <QColor>
#include <QTextEdit>

#include <functional>
#include <utility>
#include <vector>

// Los colores del texto bíblico y el que toma cada uno al pegarlo en una página clara.
using SustitutosColor = std::vector<std::pair<QColor, QColor>>;

// El editor de las notas: un QTextEdit que no lee imágenes de archivos ni de la red, que al pegar pasa los
// tamaños de HTML a puntos y oscurece los colores pensados para un fondo oscuro, y que abre con Ctrl+clic (o
// Ctrl+Intro) los enlaces http, https y mailto.
class EditorNotas : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorNotas)

public:
    explicit EditorNotas(QWidget *parent = nullptr);

    // Quién da los colores de la página de la Biblia y sus sustitutos para una página clara.
    void PonSustitutos(std::function<SustitutosColor()> sustitutos) { m_sustitutos = std::move(sustitutos); }

    // Abre el enlace si es http, https o mailto; devuelve si lo abrió.
    static bool AbreEnlace(const QString &direccion);

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // Lo pegado entre `inicio` y `fin`: tamaños en puntos y colores legibles en la página.
    void AjustaPegado(int inicio, int fin);
    bool PaginaClara() const;

    std::function<SustitutosColor()> m_sustitutos;
};
