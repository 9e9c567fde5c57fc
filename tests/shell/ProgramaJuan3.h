#pragma once

#include "ControlesDialogo.h"
#include "DialogosDePrueba.h"
#include "FixturaTextos.h"
#include "VentanaPrueba.h"

#include <QComboBox>
#include <QTest>

// Un programa de dos versiones para lo que se busca, se resalta y se copia en la página: RV1909 con Juan 3
// entero hasta el 18 (la página del capítulo empieza en el versículo 1) y unas palabras con y sin acento, y KJV.
inline bool ArmaJuan3(const QString &programa)
{
    FixturaTextos f(programa + QStringLiteral("/Textos"));
    QList<VersoFixtura> rv = {{1, 1, 1, u"En el principio creó Dios los cielos y la tierra"_qs},
                              {2, 20, 1, u"Texto"_qs},
                              {2, 20, 2, u"Yo soy Jehova tu Dios"_qs},
                              {19, 23, 1, u"Jehová es mi pastor; nada me faltará"_qs}};
    for (int v = 1; v <= 13; ++v)
        rv.append({43, 3, v, QStringLiteral("Texto %1").arg(v)});
    rv += QList<VersoFixtura>{{43, 3, 14, u"Y como Moisés levantó la serpiente en el desierto"_qs},
                              {43, 3, 15, u"Para que todo aquel que en él creyere, no se pierda"_qs},
                              {43, 3, 16, u"Porque de tal manera amó Dios al mundo"_qs},
                              {43, 3, 17, u"Porque no envió Dios á su Hijo al mundo para que condene al mundo"_qs},
                              {43, 3, 18, u"El que en él cree, no es condenado"_qs}};
    f.Version(QStringLiteral("RV.bbl"), rv);
    f.Version(QStringLiteral("KJV.bbl"), {{1, 1, 1, u"In the beginning God created the heaven"_qs},
                                          {43, 3, 1, u"Text"_qs},
                                          {43, 3, 16, u"For God so loved the world"_qs},
                                          {43, 3, 17, u"For God sent not his Son into the world"_qs}});
    if (!FixturaTextos::Citas(programa))
        return false;
    f.Catalogo({{QStringLiteral("RV.bbl"), 1, QStringLiteral("RV1909"), QStringLiteral("Reina-Valera 1909")},
                {QStringLiteral("KJV.bbl"), 1, QStringLiteral("KJV"), QStringLiteral("King James Version")}});
    return true;
}

// Elige el esquema de colores en las opciones y las acepta, como el usuario.
inline void EligeEsquema(VentanaPrueba &v, DialogosPrueba &dialogos, const QString &esquema)
{
    bool abierto = false;
    dialogos.SiguienteDialogo([&](QDialog &d) {
        abierto = true;
        Elige(En<QComboBox>(d, u"TextosCB"_qs), esquema);
        Pulsa(d, "AceptarBtn");
    });
    v.Dispara(u"HerramOpciones"_qs);
    QVERIFY(abierto);
}
