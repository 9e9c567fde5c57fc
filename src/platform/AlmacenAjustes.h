#pragma once

#include <QMap>
#include <QSettings>
#include <QString>

#include <memory>

// Una clave de ajustes ("Software\Brovan\Orvela 3") es un archivo INI en la carpeta de configuración del
// usuario; cada sección es un grupo y cada entrada guarda su texto tal cual.
// QSettings solo lee; el archivo lo escribe `Guarda`, que comprueba cada escritura antes de reemplazar el
// anterior (QSaveFile::commit de Qt 6.4 no mira si falló el último volcado y dejaría un archivo a medias).
class AlmacenAjustes
{
public:
    // La clave de los ajustes del programa, la misma para todas sus partes.
    static inline const QString ClavePrograma = QStringLiteral("Software\\Brovan\\Orvela 3");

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
    // Solo de lectura: sin cambios pendientes, QSettings nunca escribe por su cuenta (ni al destruirse).
    std::unique_ptr<QSettings> m_ajustes;
    // Lo escrito en esta sesión, por entrada de la sección.
    QMap<QString, QString> m_escritos;
};
