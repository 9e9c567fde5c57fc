#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// Una clave de ajustes ("Software\Brovan\Orvela 3") es un archivo INI en la carpeta de configuración del
// usuario; cada sección es un grupo y cada entrada guarda su texto tal cual.
class AlmacenAjustes
{
public:
    AlmacenAjustes(const QString &clave, const QString &seccion);
    AlmacenAjustes(const AlmacenAjustes &) = delete;
    AlmacenAjustes &operator=(const AlmacenAjustes &) = delete;

    static QString RutaClave(const QString &clave);
    // Las pruebas dirigen los ajustes a una carpeta propia.
    static void EstableceCarpeta(const QString &carpeta);

    bool Existe(const QString &entrada) const;
    // Sin la entrada, o con un archivo ilegible, devuelve `porDefecto`.
    QString Lee(const QString &entrada, const QString &porDefecto = {}) const;
    void Escribe(const QString &entrada, const QString &valor);
    // Escribe el archivo de una vez (reemplazo atómico); false si no se pudo.
    bool Guarda();

    const QString &Ruta() const { return m_ruta; }

private:
    QString m_ruta;
    QString m_seccion;
    std::unique_ptr<QSettings> m_ajustes;
};
