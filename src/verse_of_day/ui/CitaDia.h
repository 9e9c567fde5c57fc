#pragma once

#include "SorteoCitas.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class AlmacenVentana;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TablaVersos;

// "Cita del día": un versículo de la versión actual sorteado entre las líneas de "Citas.ini".
// Al crearse sortea y busca la primera cita, así que los mensajes de una línea fallida salen antes que él.
class TCitaDiaForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCitaDiaForm)

public:
    static constexpr int TemaAyuda = 12;
    static inline const QString Titulo = QStringLiteral("Cita del día");
    static inline const QString CitaDeMuestra = QStringLiteral("Mateo 7.7");
    static inline const QString TextoDeMuestra = QStringLiteral(
        "Pedid, y se os dará; buscad, y hallaréis; llamad, y se os abrirá.");
    static inline const QString NotaSinCitas = QStringLiteral("El archivo «Citas.ini» no tiene ninguna cita.");

    // `PonMostrarCita` recibe cada cambio de "Mostrar citas al inicio", también el que hace la restauración.
    TCitaDiaForm(const QStringList &ListaCitas, const TablaVersos *TablaActual,
                 std::function<void(bool)> PonMostrarCita, QWidget *parent = nullptr, SorteoCitas::Fuente fuente = {});
    ~TCitaDiaForm() override;

    // Busca la línea en la versión actual y llena los rótulos; si falla, lo dice y los deja como estaban.
    bool MuestraCitaDia(const QString &linea);
    void SiguienteBtnClick();

public Q_SLOTS:
    void done(int resultado) override;

private:
    void Sortea();
    void ReservaAlto(const TablaVersos *tabla);

    QStringList m_listaCitas;
    const TablaVersos *m_tabla = nullptr;
    std::function<void(bool)> m_ponMostrarCita;
    SorteoCitas m_sorteo;

    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *LibroLbl = nullptr;
    QLabel *TextoLbl = nullptr;
    QLabel *NotaLbl = nullptr;
    QCheckBox *MostrarCB = nullptr;
    QPushButton *SiguienteBtn = nullptr;
    QPushButton *CerrarBtn = nullptr;
    AlmacenVentana *GuardaDatos = nullptr;
};
