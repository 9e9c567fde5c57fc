#pragma once

#include "VerseRef.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

// La copia en memoria de la tabla "Bible" de una versión, en el orden guardado, con un cursor.
// Los textos se guardan en UTF-8 en un solo bloque: una Biblia cabe en poco más que sus propios bytes.
class TablaVersos
{
public:
    TablaVersos() = default;
    TablaVersos(const TablaVersos &) = delete;
    TablaVersos &operator=(const TablaVersos &) = delete;

    // Carga
    void Reserva(qsizetype filas, qsizetype bytesTexto);
    void Agrega(qint32 libro, qint32 capitulo, qint32 versiculo, QByteArrayView textoUtf8);
    void Termina();

    // Cursor
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecNo() const { return m_actual + 1; }
    void SetRecNo(int recNo);
    int RecordCount() const { return int(m_filas.size()); }
    bool HayFila() const { return m_actual >= 0; }

    // Primera fila, en el orden de la tabla, con esa clave; si no hay, la última fila y ambas banderas apagadas.
    bool Locate(qint32 libro, qint32 capitulo, qint32 versiculo);
    bool Locate(const VerseRef &ref) { return Locate(ref.book, ref.chapter, ref.verse); }
    // La forma de la capa de datos: claves "BOOK;CHAPTER;VERSE" y sus valores.
    bool Locate(QStringView claves, const QVariantList &valores);

    // Campos de la fila actual
    qint32 Libro() const { return Fila(m_actual).libro; }
    qint32 Capitulo() const { return Fila(m_actual).capitulo; }
    qint32 Versiculo() const { return Fila(m_actual).versiculo; }
    VerseRef Referencia() const { return RefEn(m_actual); }
    QString Texto() const { return TextoEn(m_actual); }
    QByteArrayView TextoUtf8() const { return TextoUtf8En(m_actual); }
    // BOOK, CHAPTER, VERSE o TEXT, sin distinguir mayúsculas; QVariant nulo si el nombre no existe.
    QVariant FieldByName(QStringView nombre) const;
    int AsInteger(QStringView nombre) const { return FieldByName(nombre).toInt(); }
    QString AsString(QStringView nombre) const { return FieldByName(nombre).toString(); }

    // Acceso por índice (desde 0) que no mueve el cursor, para recorridos rápidos.
    // `IndiceDe` halla la misma fila que `Locate`, o -1; el cursor y sus banderas quedan como estaban.
    int IndiceDe(const VerseRef &ref) const { return m_indice.value(ref, -1); }
    VerseRef RefEn(int indice) const;
    QString TextoEn(int indice) const { return QString::fromUtf8(TextoUtf8En(indice)); }
    QByteArrayView TextoUtf8En(int indice) const;

    // Todos los textos seguidos, en el orden de la tabla; compartirlo no copia nada.
    const QByteArray &BloqueUtf8() const { return m_textos; }

    // Bytes ocupados (filas, textos e índice), para medir la memoria.
    qsizetype BytesOcupados() const;

    // Lo que se deriva de los textos (el texto plegado de la búsqueda) es parte de la tabla: se arma la primera
    // vez que se pide, uno por tipo, y se libera con ella o cuando se vuelve a cargar. Quien retiene el puntero
    // lo conserva aunque la tabla ya no exista.
    template <typename T, typename Arma>
    std::shared_ptr<const T> Derivado(Arma &&arma) const
    {
        const std::lock_guard bloqueo(m_mutexDerivados);
        std::shared_ptr<const void> &hecho = m_derivados[std::type_index(typeid(T))];
        if (!hecho)
            hecho = std::shared_ptr<const T>(arma(*this));
        return std::static_pointer_cast<const T>(hecho);
    }

private:
    struct FilaVerso
    {
        qint32 libro = 0;
        qint32 capitulo = 0;
        qint32 versiculo = 0;
        quint32 inicio = 0;
        quint32 largo = 0;
    };
    const FilaVerso &Fila(int indice) const;
    int Columna(QStringView nombre) const;
    // Cambiar las filas deja viejo todo lo derivado.
    void OlvidaDerivados();

    QVector<FilaVerso> m_filas;
    QByteArray m_textos;
    QHash<VerseRef, int> m_indice;
    mutable std::mutex m_mutexDerivados;
    mutable std::unordered_map<std::type_index, std::shared_ptr<const void>> m_derivados;
    int m_actual = -1;
    bool m_bof = true;
    bool m_eof = true;
};
