#pragma once

#include "Separador.h"
#include "VerseRef.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// La tabla de separadores que muestran el panel "Utilidades" y los dos diálogos: las entradas usadas, en orden,
// sin huecos (la línea i de la lista es la entrada i).
class Separadores : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Separadores)

public:
    static constexpr int Maximo = 30;

    // `mensaje` vacío: no hay nada que decir. Con `hecho` falso es un error; con `hecho` cierto, un aviso.
    struct Resultado
    {
        bool hecho = false;
        QString mensaje;
    };

    using QObject::QObject;

    int Cuenta() const { return int(m_lista.size()); }
    const QList<TSeparador> &Lista() const { return m_lista; }
    const TSeparador &Entrada(int indice) const { return m_lista.at(indice); }
    // Lo que se ve en la lista: el nombre guardado, tal como se guardará.
    QStringList Lineas() const;

    // El nombre que propone el diálogo de asignar: "Génesis 1.1".
    static QString NombrePropuesto(const VerseRef &cita);

    // Un nombre vacío no guarda nada ni dice nada. El nombre se corta a sus primeros 255 caracteres; los que no
    // existen en Windows-1252 se vuelven "?", y se avisa.
    Resultado Agrega(const VerseRef &cita, const QString &nombre);
    // Otro nombre para la entrada `indice`, con las mismas reglas que al agregar. Vacío o igual: no cambia nada.
    Resultado CambiaNombre(int indice, const QString &nombre);
    // Quita la entrada; las siguientes suben un lugar.
    bool Quita(int indice);
    // Lleva la entrada `desde` al lugar `hasta` (índices de la lista como queda después).
    bool Mueve(int desde, int hasta);

    // Reemplaza la tabla por la del archivo. Un archivo roto no cambia nada; de uno con más de 30 se toman los
    // 30 primeros y se avisa.
    Resultado Abre(const QString &ruta);
    // Escribe el archivo de una vez: si falla, el anterior queda como estaba.
    Resultado Guarda(const QString &ruta) const;

Q_SIGNALS:
    void Cambiados();

private:
    QList<TSeparador> m_lista;
};
