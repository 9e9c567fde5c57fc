#pragma once

#include "FormaInformacion.h"

class QPushButton;
class QTextEdit;

// El texto de la licencia, "Licencia.rtf" de la carpeta del programa, en un cuadro de solo lectura. Si falta, lo
// dice y se abre vacía. Intro o Escape sin teclas de control la cierran, igual que "Cerrar".
class TLicenciaForm : public FormaInformacion
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLicenciaForm)

public:
    static inline const QString Titulo = QStringLiteral("Acuerdo de licencia");

    TLicenciaForm(const QString &dirPrograma, QWidget *parent);

protected:
    bool FormKeyDown(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void FormCreate();

    QString m_dirPrograma;
    QTextEdit *LicenciaRE = nullptr;
    QPushButton *CerrarBtn = nullptr;
    bool m_centrada = false;
};
