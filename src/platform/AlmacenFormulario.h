#pragma once

#include "AlmacenAjustes.h"
#include "FormatoAjustes.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

// El almacén de una ventana: una lista de propiedades guardadas y otra de valores con nombre. Se restaura al
// primer mostrarse la ventana y se guarda al cerrarla. Una entrada ausente o ilegible deja el valor de diseño
// y la restauración sigue con la siguiente.
class AlmacenFormulario
{
public:
    struct Colocacion
    {
        qint32 Flags = 0;
        qint32 ShowCmd = 1; // 1 normal, 2 minimizada, 3 maximizada
        qint32 PixelsPerInch = 96;
        QString MinMaxPos = QStringLiteral("-1,-1,-1,-1"); // posiciones de minimizada y de maximizada
        QRect Normal;                // la ventana en estado normal
        bool Visible = false;
    };

    AlmacenFormulario(const QString &clave, const QString &seccion);
    AlmacenFormulario(const AlmacenFormulario &) = delete;
    AlmacenFormulario &operator=(const AlmacenFormulario &) = delete;

    template <typename T>
    using Lector = std::function<T()>;
    template <typename T>
    using Escritor = std::function<void(const T &)>;

    // "Componente.Propiedad" se guarda como "Componente_Propiedad".
    void PropiedadTexto(const QString &nombre, Lector<QString> lee, Escritor<QString> pone);
    void PropiedadEntero(const QString &nombre, Lector<qint32> lee, Escritor<qint32> pone,
                         std::function<bool(qint32)> valido = {});
    void PropiedadBooleano(const QString &nombre, Lector<bool> lee, Escritor<bool> pone);
    void PropiedadFuente(const QString &nombre, Lector<FormatoAjustes::Fuente> lee,
                         Escritor<FormatoAjustes::Fuente> pone);
    void ValorGuardado(const QString &nombre, const QString &porDefecto);
    void ConColocacion(Lector<Colocacion> lee, Escritor<Colocacion> pone);

    QString LeeValor(const QString &nombre) const;
    void PonValor(const QString &nombre, const QString &valor);

    void Restaura();
    bool Guarda();
    bool Restaurado() const { return m_restaurado; }

    static QString NombreEntrada(const QString &propiedad);
    static QString Rectangulo(const QRect &r);
    static std::optional<QRect> LeeRectangulo(const QString &texto);

    AlmacenAjustes &Ajustes() { return m_ajustes; }

private:
    struct Propiedad
    {
        QString nombre;
        std::function<void()> restaura;
        std::function<void()> guarda;
    };
    struct Valor
    {
        QString nombre;
        QString porDefecto;
        QString actual;
    };

    AlmacenAjustes m_ajustes;
    std::vector<Propiedad> m_propiedades;
    std::vector<Valor> m_valores;
    Lector<Colocacion> m_leeColocacion;
    Escritor<Colocacion> m_poneColocacion;
    bool m_restaurado = false;
};
