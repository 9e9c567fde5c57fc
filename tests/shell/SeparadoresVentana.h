#pragma once

#include "Dialogos.h"
#include "VentanaPrueba.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Lo que comparten las pruebas de separadores en la ventana principal.
namespace SeparadoresVentana {

inline QStringList Lineas(const QListWidget *lista)
{
    QStringList lineas;
    for (int i = 0; i < lista->count(); ++i)
        lineas << lista->item(i)->text();
    return lineas;
}

// El usuario escribe `nombre` en el diálogo de asignar y acepta; anota lo que el diálogo mostraba al abrirse.
inline void ContestaNombre(DialogosPrueba &dialogos, const QString &nombre, QString *propuesto = nullptr,
                           QStringList *listado = nullptr)
{
    dialogos.SiguienteDialogo([=](QDialog &d) {
        auto *edit = d.findChild<QLineEdit *>(QStringLiteral("NombreEdit"));
        if (propuesto)
            *propuesto = edit->text();
        if (listado)
            *listado = Lineas(d.findChild<QListWidget *>(QStringLiteral("Listado")));
        // keyClicks no escribe letras acentuadas: se insertan como al pegar.
        edit->clear();
        edit->insert(nombre);
        d.findChild<QPushButton *>(QStringLiteral("AceptarBtn"))->click();
    });
}

// Un separador en `cita` (escrita en la cita corta) por la acción del menú.
inline void Asigna(VentanaPrueba &v, DialogosPrueba &dialogos, const QString &cita, const QString &nombre)
{
    v.EscribeCita(cita);
    ContestaNombre(dialogos, nombre);
    v.Dispara(QStringLiteral("HerramSeparador"));
}

// Tres separadores en tres citas distintas: "Nicodemo" (Juan 3.2), "Sermón" (Mateo 5.1) y "Reposo" (Génesis 2.3).
inline void Tres(VentanaPrueba &v, DialogosPrueba &dialogos)
{
    Asigna(v, dialogos, QStringLiteral("jn 3.2"), QStringLiteral("Nicodemo"));
    Asigna(v, dialogos, QStringLiteral("mt 5.1"), QStringLiteral("Sermón"));
    Asigna(v, dialogos, QStringLiteral("gn 2.3"), QStringLiteral("Reposo"));
    QCOMPARE(Lineas(v.Control<QListWidget>(QStringLiteral("SeparadoresLB"))),
             (QStringList{QStringLiteral("Nicodemo"), QStringLiteral("Sermón"), QStringLiteral("Reposo")}));
}

} // namespace SeparadoresVentana
