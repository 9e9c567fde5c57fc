#pragma once

#include "ImprimirForm.h"

#include <QObject>
#include <QPageLayout>
#include <QPointer>

#include <functional>

class QAction;
class QTextEdit;
class QWidget;

// Las acciones de la ventana principal que imprimen.
struct AccionesImpresion
{
    QAction *ArchivoVistaPreliminar = nullptr;
    QAction *ArchivoBiblia = nullptr;
    QAction *ArchivoApunte = nullptr;
    QAction *ArchivoImprimir = nullptr;
    QAction *ArchivoPagina = nullptr;
    QAction *ArchivoConfigurar = nullptr;
};

// Lo que se imprime del texto bíblico: la línea de cabecera y el capítulo, ambos en RTF.
struct TextoImpresion
{
    QByteArray cabecera;
    QByteArray cuerpo;
};

// La impresión desde la ventana principal: vista preliminar del texto o de las notas, impresión directa del
// texto y el diseño de página, que se guarda aquí mientras el programa corre.
class ImpresionVentana : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImpresionVentana)

public:
    ImpresionVentana(const AccionesImpresion &acciones, std::function<TextoImpresion()> texto, QTextEdit *notas,
                     const QString &claveAjustes, QWidget *ventana);

    // Verdadero solo mientras se arma y muestra la vista de las notas.
    bool ImprimirApuntes() const { return m_imprimirApuntes; }
    const QPageLayout &Diseno() const { return m_diseno; }
    // La vista abierta, si la hay.
    TImprimirForm *Vista() const { return m_vista; }

    // Las páginas del documento que toca (las notas o el texto) con `diseno`.
    std::unique_ptr<PaginasImpresion> Arma(const QPageLayout &diseno) const;

    void ArchivoVistaPreliminarExecute();
    void ArchivoBibliaExecute();
    void ArchivoApunteExecute();
    void ArchivoImprimirExecute();
    void ArchivoPaginaExecute();
    void ArchivoConfigurarExecute();

private:
    void MuestraVista();

    AccionesImpresion m_a;
    std::function<TextoImpresion()> m_texto;
    QTextEdit *m_notas;
    QString m_clave;
    QWidget *m_ventana;
    QPageLayout m_diseno;
    bool m_imprimirApuntes = false;
    QPointer<TImprimirForm> m_vista;
};
