#pragma once

#include "BaseDatos.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// La tabla "Scriptures" de "Textos.stb": todas sus columnas y el rowid, en el orden guardado.
// Queda abierta toda la sesión; el diálogo de opciones cambia `Show` dentro de una transacción.
class Catalogo
{
public:
    Catalogo() = default;
    Catalogo(const Catalogo &) = delete;
    Catalogo &operator=(const Catalogo &) = delete;

    static inline const QString NombreArchivo = QStringLiteral("Textos.stb");
    static inline const QString NombreTabla = QStringLiteral("Scriptures");
    // Un catálogo lista las versiones instaladas, unas decenas; más filas que esto es un archivo hecho a propósito.
    static constexpr int MaximoFilas = 10000;
    // Un texto más largo se guarda cortado: la información de un módulo ocupa unos pocos KiB.
    static constexpr int MaximoCaracteres = 64 * 1024;

    enum class Acceso { Legible, Ausente, Ilegible };
    // Si el catálogo de `dirTextos` se puede leer; si no, `motivo` dice por qué, para mostrarlo.
    static Acceso Comprueba(const QString &dirTextos, QString *motivo = nullptr);

    // El catálogo debe existir: nunca se crea. Abrirlo otra vez lee el archivo que haya ahora (el importador lo
    // reemplaza por otro) y deja cualquier transacción deshecha.
    void Abre(const QString &dirTextos);
    void Refresca();
    const QString &Carpeta() const { return m_carpeta; }

    int RecordCount() const { return int(m_filas.size()); }
    // Columna buscada por nombre sin distinguir mayúsculas; QVariant nulo si no existe.
    QVariant Valor(int fila, QStringView columna) const;
    QString Texto(int fila, QStringView columna) const { return Valor(fila, columna).toString(); }
    qint64 RowId(int fila) const;

    void IniciaTransaccion();
    void ConfirmaTransaccion();
    void DeshaceTransaccion();
    bool EnTransaccion() const { return m_enTransaccion; }
    // Escribe `Show` de una fila por su rowid y actualiza la copia en memoria.
    void EstableceShow(int fila, int valor);

    BaseDatos &Conexion() { return m_db; }

private:
    int IndiceColumna(QStringView nombre) const;

    BaseDatos m_db;
    QString m_carpeta;
    QStringList m_columnas;
    QVector<QVariantList> m_filas;
    bool m_enTransaccion = false;
};
