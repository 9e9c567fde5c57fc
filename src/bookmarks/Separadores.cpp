/*
 * Keeps the ordered table of bookmarks in memory, converts names into the stored Windows-1252
 * bytes, and reads or writes whole files of fixed-size records. Each change that alters the list
 * (Agrega, CambiaNombre when the bytes differ, Quita, Mueve, Abre) emits Cambiados once `m_lista`
 * already holds the new state, so listeners can rebuild from Lineas. Names go through Guardable,
 * which cuts them and encodes them. Aviso turns a lossy encoding into a success with a warning.
 * Abre checks the entire file into a local list before it replaces the table, and Guarda passes
 * the encoded list to EscribeArchivoAtomico.
 */
#include "Separadores.h"

#include "ArchivoAtomico.h"
#include "BookTables.h"
#include "CodePage1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString NombreArchivo(const QString &ruta)
{
    // Messages show only the last path component, so the user sees the file name and not the
    // folder.
    return QFileInfo(ruta).fileName();
}

} // namespace

// Each entry's stored name is decoded back to text in table order, so line i of any list built
// from this is entry i. A name that lost characters appears in its saved form, not as it was
// typed.
QStringList Separadores::Lineas() const
{
    QStringList lineas;
    lineas.reserve(m_lista.size());
    for (const TSeparador &s : m_lista)
        lineas << s.NombreTexto();
    return lineas;
}

QString Separadores::NombrePropuesto(const VerseRef &cita)
{
    return TextoCita(cita);
}

namespace {

// El nombre como se guarda: sus primeros 255 caracteres en Windows-1252; `todos` dice si ninguno se perdió.
struct NombreGuardable
{
    QByteArray bytes;
    // This stays true unless a character that survived the cut cannot be represented. Characters
    // removed by the cut do not make it false.
    bool todos = true;
};

NombreGuardable Guardable(const QString &nombre)
{
    // Por caracteres y no por unidades de 16 bits: un carácter fuera del plano básico no se parte en el corte.
    QList<uint> caracteres = nombre.toUcs4();
    // The list only ever shrinks here. A name longer than LargoNombre code points keeps its first
    // LargoNombre, and a shorter name stays whole.
    caracteres.resize(std::min<qsizetype>(caracteres.size(), RegistroSeparador::LargoNombre));
    // The cut string is rebuilt from whole code points, so a surrogate pair is never split at the
    // boundary.
    const QString cortado = QString::fromUcs4(reinterpret_cast<const char32_t *>(caracteres.constData()),
                                              caracteres.size());
    // Only the kept characters are checked, so a name that is just too long gets no warning.
    const bool todos = std::all_of(caracteres.cbegin(), caracteres.cend(),
                                   [](uint c) { return Cp1252::Representable(char32_t(c)); });
    return {Cp1252::Codifica(cortado), todos};
}

// Aviso always reports success. The warning quotes the name read back from the stored entry, so
// the user sees exactly what was saved.
Separadores::Resultado Aviso(bool todos, const TSeparador &guardado)
{
    if (todos)
        return {true, {}};
    return {true,
            QStringLiteral("El nombre lleva caracteres que los archivos de separadores no pueden guardar; "
                           "se guardó como «%1».")
                .arg(guardado.NombreTexto())};
}

} // namespace

Separadores::Resultado Separadores::Agrega(const VerseRef &cita, const QString &nombre)
{
    // An empty name returns the default Resultado: not done and no message, so a caller that skips
    // empty messages shows nothing.
    if (nombre.isEmpty())
        return {};
    // The limit is checked before any encoding. With Maximo entries already present, the next one
    // is refused and the list is left unchanged.
    if (m_lista.size() >= Maximo)
        return {false, QStringLiteral("No se asignó el separador: ya hay %1, que es el máximo.").arg(Maximo)};

    const NombreGuardable guardable = Guardable(nombre);
    // The entry is built by aggregate order: book, chapter, verse, then the encoded name.
    m_lista.append({cita.book, cita.chapter, cita.verse, guardable.bytes});
    Q_EMIT Cambiados();
    return Aviso(guardable.todos, m_lista.constLast());
}

Separadores::Resultado Separadores::CambiaNombre(int indice, const QString &nombre)
{
    // An invalid index or an empty name changes nothing and returns no message.
    if (indice < 0 || indice >= m_lista.size() || nombre.isEmpty())
        return {};
    const NombreGuardable guardable = Guardable(nombre);
    TSeparador &entrada = m_lista[indice];
    // The comparison uses bytes. A new name that encodes to the same bytes, for example one that
    // differs only past the cut, emits no signal but still returns any warning.
    if (entrada.Nombre != guardable.bytes) {
        entrada.Nombre = guardable.bytes;
        Q_EMIT Cambiados();
    }
    return Aviso(guardable.todos, entrada);
}

bool Separadores::Quita(int indice)
{
    if (indice < 0 || indice >= m_lista.size())
        return false;
    m_lista.removeAt(indice);
    Q_EMIT Cambiados();
    return true;
}

bool Separadores::Mueve(int desde, int hasta)
{
    // Both indices must be valid and different, so a no-op move emits nothing. QList::move puts
    // the element at `hasta`: for A B C, Mueve(0, 2) gives B C A.
    if (desde < 0 || desde >= m_lista.size() || hasta < 0 || hasta >= m_lista.size() || desde == hasta)
        return false;
    m_lista.move(desde, hasta);
    Q_EMIT Cambiados();
    return true;
}

Separadores::Resultado Separadores::Abre(const QString &ruta)
{
    const QString nombre = NombreArchivo(ruta);
    QFile archivo(ruta);
    const QFileInfo info(ruta);
    // The checks run in this order (folder, missing, unreadable), and each has its own message.
    // The QFile is only opened after both checks pass.
    if (info.isDir())
        return {false, QStringLiteral("No se pudo abrir «%1»: es una carpeta.").arg(nombre)};
    if (!info.exists())
        return {false, QStringLiteral("No se pudo abrir «%1»: el archivo no existe.").arg(nombre)};
    if (!archivo.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("No se pudo abrir el archivo «%1» para leerlo.").arg(nombre)};

    const qint64 tamano = archivo.size();
    // The file must hold a whole number of records. One byte too many or too few rejects it before
    // anything is read.
    if (tamano % RegistroSeparador::Tamano != 0)
        return {false,
                QStringLiteral("«%1» no es un archivo de separadores: mide %2 bytes, que no es un múltiplo "
                               "de %3. No se abrió.")
                    .arg(nombre)
                    .arg(tamano)
                    .arg(RegistroSeparador::Tamano)};

    // Se mira el archivo entero antes de tocar la tabla: uno roto no deja la tabla a medias.
    const qint64 registros = tamano / RegistroSeparador::Tamano;
    QList<TSeparador> leidos;
    for (qint64 i = 0; i < registros; ++i) {
        // A short read rejects the whole file, even after earlier records were good.
        const QByteArray registro = archivo.read(RegistroSeparador::Tamano);
        if (registro.size() != RegistroSeparador::Tamano)
            return {false, QStringLiteral("No se pudo leer el archivo «%1». No se abrió.").arg(nombre)};
        const TSeparador separador = RegistroSeparador::Decodifica(registro);
        // Defecto describes what is wrong with a record and returns empty when the record is
        // valid. The message numbers records from 1.
        const QString defecto = RegistroSeparador::Defecto(separador);
        if (!defecto.isEmpty())
            return {false,
                    QStringLiteral("«%1» no es un archivo de separadores válido: en el separador %2 %3. "
                                   "No se abrió.")
                        .arg(nombre)
                        .arg(i + 1)
                        .arg(defecto)};
        // Records past Maximo are still read and checked but not kept. A file with 45 records
        // keeps the first 30, and a bad record anywhere still rejects the whole file.
        if (leidos.size() < Maximo)
            leidos.append(separador);
    }

    // The table is replaced only once every record has passed.
    m_lista = std::move(leidos);
    Q_EMIT Cambiados();
    if (registros <= Maximo)
        return {true, {}};
    return {true,
            QStringLiteral("«%1» tiene %2 separadores y solo caben %3: se abrieron los %3 primeros.")
                .arg(nombre)
                .arg(registros)
                .arg(Maximo)};
}

Separadores::Resultado Separadores::Guarda(const QString &ruta) const
{
    // The path is inspected before writing, because only its earlier state tells which message
    // fits a failed write.
    const QFileInfo previo(ruta);
    const bool habiaArchivo = previo.isFile();
    const bool habiaCarpeta = previo.isDir();
    // CodificaLista also receives Maximo as its limit.
    if (!EscribeArchivoAtomico(ruta, RegistroSeparador::CodificaLista(m_lista, Maximo))) {
        // Lo que queda en disco depende de lo que había: solo hay un "anterior" si existía el archivo.
        const QString nombre = NombreArchivo(ruta);
        if (habiaCarpeta)
            return {false, QStringLiteral("No se pudo guardar el archivo «%1»: en su lugar hay una carpeta.").arg(nombre)};
        if (habiaArchivo)
            return {false, QStringLiteral("No se pudo guardar el archivo «%1»; el anterior queda como estaba.").arg(nombre)};
        return {false, QStringLiteral("No se pudo guardar el archivo «%1».").arg(nombre)};
    }
    return {true, {}};
}
