#pragma once

#include "FormaInformacion.h"

class EtiquetaEnlace;
class QLabel;

// El cuadro "Acerca de": un dibujo con la versión, los enlaces a la licencia y a los créditos y la dirección web.
// Un clic en el dibujo o Escape lo cierran; Intro no.
class TAcercaForm : public FormaInformacion
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAcercaForm)

public:
    static inline const QString Titulo = QStringLiteral("Acerca de Brovan Orvela");
    static inline const QString TextoVersion = QStringLiteral("Versión  ");

    // `dirPrograma`: de donde la ventana de licencia lee su texto.
    TAcercaForm(const QString &dirPrograma, QWidget *parent);

protected:
    bool FormKeyDown(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormCreate();
    void CreditosLblClick();
    void LicenciaLblClick();
    void SitioHLblClick();
    void Image1Click();

    QString m_dirPrograma;
    QLabel *Image1 = nullptr;
    EtiquetaEnlace *LicenciaLbl = nullptr;
    EtiquetaEnlace *CreditosLbl = nullptr;
    QLabel *VersionLabel = nullptr;
    EtiquetaEnlace *SitioHLbl = nullptr;
};
