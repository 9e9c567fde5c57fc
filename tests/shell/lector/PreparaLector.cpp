#include "FixturaTextos.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <map>

// Arma la carpeta de programa que recorre la prueba del lector de pantalla: dos versiones con los pasajes que
// lee y busca, y su "Citas.ini". Uso: prepara_lector_pantalla CARPETA
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "Uso: prepara_lector_pantalla CARPETA\n";
        return 2;
    }
    const QString dir = args.at(1);
    if (!QDir().mkpath(dir + u"/Textos"_qs))
        return 1;
    // Capítulos enteros, como en una versión de verdad; "amor" en cinco versículos de tres libros: el tercer
    // hallazgo es 1 Juan 4.7.
    const auto versos = [](const QString &marca) {
        const std::map<std::pair<int, int>, QString> propios{
            {{43, 16}, u"Porque de tal manera amó Dios al mundo, por amor dio a su Hijo."_qs},
            {{46, 4}, u"El amor es sufrido, es benigno."_qs},
            {{62, 7}, u"Amados, amémonos unos a otros; porque el amor es de Dios."_qs},
            {{62, 8}, u"El que no ama, no conoce a Dios; porque Dios es amor."_qs},
            {{62, 9}, u"En esto se mostró el amor de Dios para con nosotros."_qs}};
        const struct { int libro, capitulo, versiculos; } capitulos[] = {
            {1, 1, 31}, {19, 23, 6}, {43, 3, 36}, {46, 13, 13}, {62, 4, 21}};
        QList<VersoFixtura> v;
        for (const auto &c : capitulos) {
            for (int n = 1; n <= c.versiculos; ++n) {
                const auto propio = propios.find({c.libro, n});
                const QString texto = propio != propios.end() && (c.libro != 43 || c.capitulo == 3)
                                          ? propio->second
                                          : u"Libro %1, capítulo %2, versículo %3."_qs.arg(c.libro).arg(c.capitulo).arg(n);
                v.append({c.libro, c.capitulo, n, marca + u' ' + texto});
            }
        }
        return v;
    };
    FixturaTextos f(dir + u"/Textos"_qs);
    f.Version(u"RV.bbl"_qs, versos(u"RV"_qs));
    f.Version(u"KJV.bbl"_qs, versos(u"KJV"_qs));
    f.Catalogo({{u"RV.bbl"_qs, 1, u"RV1909"_qs, u"Reina-Valera 1909"_qs},
                {u"KJV.bbl"_qs, 1, u"KJV"_qs, u"King James Version"_qs}});
    return FixturaTextos::Citas(dir, QByteArrayLiteral("Jn 3.16\r\n")) ? 0 : 1;
}
