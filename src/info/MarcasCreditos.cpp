#include "MarcasCreditos.h"

#include "VersionPrograma.h"

#include <QUrl>

namespace {

bool EsLetraAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool EsDigitoAscii(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// El color de "&c" empieza en `desde`. Devuelve dónde sigue el texto; solo tres números de 0 a 255 separados
// por comas y cerrados por ";" cambian el color. Lo que no es dígito ni coma termina la marca: una marca mal
// cerrada no se come el texto que la sigue.
qsizetype LeeColor(QStringView linea, qsizetype desde, std::optional<QColor> &color)
{
    qsizetype fin = desde;
    while (fin < linea.size() && (EsDigitoAscii(linea[fin]) || linea[fin] == u','))
        ++fin;
    if (fin >= linea.size() || linea[fin] != u';')
        return fin;
    const QList<QStringView> partes = linea.mid(desde, fin - desde).split(u',');
    if (partes.size() == 3) {
        int rgb[3] = {};
        bool bien = true;
        for (int i = 0; i < 3 && bien; ++i) {
            // Más de tres cifras ya no es un componente (y así no hay desbordes).
            bien = !partes[i].isEmpty() && partes[i].size() <= 3;
            if (bien)
                rgb[i] = partes[i].toInt(&bien);
            bien = bien && rgb[i] <= 255;
        }
        if (bien)
            color = QColor(rgb[0], rgb[1], rgb[2]);
    }
    return fin + 1;
}

} // namespace

LineaCreditos AnalizaLineaCreditos(QStringView linea)
{
    LineaCreditos r;
    qsizetype i = 0;
    while (i < linea.size()) {
        const QChar c = linea[i];
        // "&" sin una letra detrás ("& ", al final de la línea) es texto.
        if (c != u'&' || i + 1 >= linea.size() || (linea[i + 1] != u'&' && !EsLetraAscii(linea[i + 1]))) {
            r.texto += c;
            ++i;
            continue;
        }
        const char16_t codigo = linea[i + 1].toLower().unicode();
        i += 2;
        switch (codigo) {
        case u'&': r.texto += u'&'; break;
        case u'b': r.negrita = true; break;
        case u'i': r.cursiva = true; break;
        case u'u': r.subrayado = true; break;
        case u'c': i = LeeColor(linea, i, r.color); break;
        default: break;
        }
    }
    return r;
}

QStringList LineasCreditos()
{
    return {
        QStringLiteral("&b&u&c255,0,0;Brovan Orvela ") + Programa::VersionCorta(),
        QStringLiteral("&b&c255,0,0;Biblia Electrónica"),
        QStringLiteral("&c0,0,255;Software libre, GNU GPL 3 o posterior"),
        QStringLiteral("&b&c0,0,255;Brovan"),
        QStringLiteral("&c0,0,255;© 2026"),
        QStringLiteral("&c0,0,255;") + QUrl(Programa::Sitio()).host(),
        QString(),
        QStringLiteral("&c0,0,255;Jefe de desarrollo"),
        QStringLiteral("&b&c0,0,255;El equipo de Orvela"),
        QString(),
        QString(),
        QStringLiteral("Hace uso de diversos componentes"),
        QStringLiteral("desarrollados por:"),
        QString(),
        QStringLiteral("The Qt Company y el Proyecto Qt (Qt 6)"),
        QStringLiteral("D. Richard Hipp y colaboradores (SQLite)"),
        QStringLiteral("The CrossWire Bible Society (SWORD)"),
        QStringLiteral("Los autores de eSpeak NG (voz)"),
        QStringLiteral("La comunidad KDE (iconos Breeze)"),
        QStringLiteral("eBible.org (RV 1909, KJV, WEB)"),
        QString(),
        QStringLiteral("Mis agradecimientos a todos ellos."),
        QString(),
        QString(),
    };
}

int IntervaloCreditos(int posicion)
{
    if (posicion <= 0)
        return 1;
    if (posicion >= 10)
        return 0;
    return 5 * posicion;
}
