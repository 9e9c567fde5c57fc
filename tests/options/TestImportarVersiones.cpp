#include "BaseDatos.h"
#include "Catalogo.h"
#include "ControlesDialogo.h"
#include "DialogosDePrueba.h"
#include "EstadoLectura.h"
#include "FixturaTextos.h"
#include "ImportaModulos.h"
#include "Opciones.h"
#include "VentanaPrueba.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMap>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

QProgressDialog *AvanceVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *avance = qobject_cast<QProgressDialog *>(w); avance && avance->isVisible())
            return avance;
    }
    return nullptr;
}

} // namespace

// "Importar versiones..." en la página "Varios" de las opciones, con los módulos de SWORD instalados de verdad.
class TestImportarVersiones : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;
    QString m_textos;

    DialogosPrueba &Dialogos() const { return m_banco.Dialogos(); }

    // Abre "Opciones" en la página "Varios" y deja que `usuario` lo maneje.
    void Abre(const std::function<void(TOpcionesForm &)> &usuario)
    {
        bool abierto = false;
        Dialogos().SiguienteDialogo([&](QDialog &d) {
            abierto = true;
            En<QTabWidget>(d, u"PaginasPC"_qs)->setCurrentIndex(1);
            usuario(static_cast<TOpcionesForm &>(d));
        });
        m_v->Dispara(u"HerramOpciones"_qs);
        QVERIFY(abierto);
    }

    // Marca en la lista de la elección los módulos con esos nombres y pulsa "Importar".
    void EligeAlAbrir(const QStringList &modulos)
    {
        Dialogos().SiguienteDialogo([modulos](QDialog &d) {
            auto *lista = En<QTreeWidget>(d, u"ModulosLV"_qs);
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                if (modulos.contains(lista->topLevelItem(i)->text(0)))
                    lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
            }
            Pulsa(d, "ImportarBtn");
        });
    }

    // Todo lo de la carpeta de versiones, ocultos incluidos, con su contenido. El diario de SQLite es de la
    // transacción abierta del diálogo, no un archivo de versiones.
    QMap<QString, QByteArray> Archivos() const
    {
        QMap<QString, QByteArray> archivos;
        for (const QFileInfo &i : QDir(m_textos).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (i.fileName().endsWith(u"-journal"))
                continue;
            QFile f(i.filePath());
            archivos.insert(i.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("ilegible"));
        }
        return archivos;
    }

    QVariant EnDisco(int fila, const char16_t *columna) const
    {
        Catalogo c;
        c.Abre(m_textos);
        return c.Valor(fila, columna);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_banco.Prepara(1));
        m_textos = m_banco.Carpeta(u"programa/Textos"_qs);
    }

    // El catálogo de cada caso: la versión que carga la ventana, una sin mostrar y la KJV ya en la lista (escrita
    // como a mano, con otras mayúsculas y blancos); solo la primera tiene archivo.
    void init()
    {
        for (const QString &archivo : QDir(m_textos).entryList(QDir::Files | QDir::Hidden)) {
            if (archivo != u"RV.bbl")
                QVERIFY(QFile::remove(m_textos + u'/' + archivo));
        }
        FixturaTextos(m_textos).Catalogo({{u"RV.bbl"_qs, 1, u"RV"_qs, u"Reina-Valera"_qs},
                                          {u"Otra.bbl"_qs, 0, u"Otra"_qs},
                                          {u" kjv.BBL "_qs, 0, u"KJV"_qs}});
        m_v = m_banco.Nueva();
    }
    void cleanup() { m_v.reset(); }

    // La elección ofrece las Biblias instaladas que faltan, la española primero, sin ninguna marcada; lo importado
    // se agrega a la lista, marcado, y la marca pendiente de antes sigue pendiente hasta el cierre.
    void importa_y_conserva_las_marcas_data()
    {
        QTest::addColumn<QString>("cierre");
        QTest::newRow("Aceptar") << u"AceptarBtn"_qs;
        QTest::newRow("Cancelar") << u"CancelarBtn"_qs;
    }
    void importa_y_conserva_las_marcas()
    {
        QFETCH(QString, cierre);
        const qsizetype instalados = ModulosInstalados().size();
        QStringList ofrecidos;
        QString rv;
        bool importarSinMarcas = true;
        QStringList rotulos;
        QTimer reloj;
        connect(&reloj, &QTimer::timeout, this, [&] {
            if (QProgressDialog *avance = AvanceVisible()) {
                if (QApplication::activeModalWidget() == avance && !rotulos.contains(avance->labelText()))
                    rotulos << avance->labelText();
            }
        });
        reloj.start(20);
        Abre([&](TOpcionesForm &d) {
            auto *biblias = En<QListWidget>(d, u"BibliasCLB"_qs);
            biblias->item(1)->setCheckState(Qt::Checked);
            Dialogos().SiguienteDialogo([&](QDialog &e) {
                QCOMPARE(e.windowTitle(), u"Importar versiones"_qs);
                auto *lista = En<QTreeWidget>(e, u"ModulosLV"_qs);
                for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem *fila = lista->topLevelItem(i);
                    ofrecidos << fila->text(0);
                    if (fila->text(0) == u"spaRV1909eb")
                        rv = fila->text(1) + u'|' + fila->text(2);
                    QCOMPARE(fila->checkState(0), Qt::Unchecked);
                }
                importarSinMarcas = En<QPushButton>(e, u"ImportarBtn"_qs)->isEnabled();
                lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
                QVERIFY(En<QPushButton>(e, u"ImportarBtn"_qs)->isEnabled());
                Pulsa(e, "ImportarBtn");
            });
            Pulsa(d, "ImportarVersionesBtn");

            QCOMPARE(biblias->count(), 4);
            QCOMPARE(biblias->item(3)->text(), u"RV1909"_qs);
            QCOMPARE(biblias->item(3)->checkState(), Qt::Checked);
            QCOMPARE(biblias->currentRow(), 3);
            QCOMPARE(biblias->item(1)->checkState(), Qt::Checked);
            QVERIFY(d.CambiosPendientes() & caBiblias);
            QVERIFY(m_v->Estado().Catalogo()->EnTransaccion());
            QCOMPARE(EnDisco(1, u"Show").toInt(), 0);
            Pulsa(d, cierre.toLatin1().constData());
        });
        QCOMPARE(ofrecidos.size(), instalados - 1);
        QCOMPARE(ofrecidos.value(0), u"spaRV1909eb"_qs);
        QVERIFY(!ofrecidos.contains(u"engKJV2006eb"_qs));
        QVERIFY2(rv.startsWith(u"Español|Reina Valera 1909"_qs), qPrintable(rv));
        QVERIFY(!importarSinMarcas);
        QVERIFY2(rotulos.contains(u"Importando: Reina Valera 1909"_qs), qPrintable(rotulos.join(u" / ")));
        QCOMPARE(Dialogos().Mensajes(), QStringList{});

        // Lo importado queda con cualquier cierre; la marca pendiente, solo con "Aceptar", en el catálogo nuevo.
        QCOMPARE(EnDisco(3, u"FileName").toString(), u"RV1909.bbl"_qs);
        QCOMPARE(EnDisco(3, u"Show").toInt(), 1);
        QVERIFY(QFileInfo(m_textos + u"/RV1909.bbl"_qs).size() > 1000000);
        QCOMPARE(EnDisco(1, u"Show").toInt(), cierre == u"AceptarBtn" ? 1 : 0);
        QVERIFY(!m_v->Estado().Catalogo()->EnTransaccion());
    }

    // Cancelada a mitad o fallida al dar de alta: ni el catálogo ni ningún archivo de versión cambia, nada queda a
    // medias y la marca pendiente sigue; "Aceptar" la guarda en el catálogo de siempre.
    void cancelada_o_fallida_no_cambia_nada_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("cancelada") << false;
        QTest::newRow("fallida") << true;
    }
    void cancelada_o_fallida_no_cambia_nada()
    {
        QFETCH(bool, falla);
        if (falla) {
            // Un catálogo que no admite filas nuevas: falla el último paso, con las versiones ya escritas.
            BaseDatos db;
            db.Abre(m_textos, Catalogo::NombreArchivo);
            db.Ejecuta("create trigger sin_altas before insert on Scriptures "
                       "begin select raise(abort, 'el catálogo no admite altas'); end");
        }
        const QMap<QString, QByteArray> antes = Archivos();
        bool cancelada = false;
        QTimer reloj;
        connect(&reloj, &QTimer::timeout, this, [&] {
            if (QProgressDialog *avance = AvanceVisible(); avance && !falla && !cancelada) {
                cancelada = true;
                avance->cancel();
            }
        });
        reloj.start(50);
        Abre([&](TOpcionesForm &d) {
            auto *biblias = En<QListWidget>(d, u"BibliasCLB"_qs);
            biblias->item(1)->setCheckState(Qt::Checked);
            EligeAlAbrir({u"spaRV1909eb"_qs, u"engWEB2015eb"_qs});
            Pulsa(d, "ImportarVersionesBtn");

            QCOMPARE(Archivos(), antes);
            QCOMPARE(biblias->count(), 3);
            QCOMPARE(biblias->item(1)->checkState(), Qt::Checked);
            QVERIFY(m_v->Estado().Catalogo()->EnTransaccion());
            QCOMPARE(m_v->Estado().Catalogo()->Valor(1, u"Show").toInt(), 1);
            Pulsa(d, "AceptarBtn");
        });
        QCOMPARE(cancelada, !falla);
        if (falla) {
            QCOMPARE(Dialogos().Mensajes().size(), 1);
            QVERIFY2(Dialogos().Mensajes().constFirst().startsWith(u"No se pudieron importar las Biblias:"_qs) &&
                         Dialogos().Mensajes().constFirst().contains(u"el catálogo no admite altas"_qs),
                     qPrintable(Dialogos().Mensajes().constFirst()));
        } else {
            QCOMPARE(Dialogos().Mensajes(), QStringList{});
        }
        QCOMPARE(EnDisco(1, u"Show").toInt(), 1);
        QCOMPARE(EnDisco(3, u"FileName"), QVariant());
    }

    // Con todas las Biblias instaladas ya en la lista no hay nada que elegir: lo dice y no abre la elección.
    void todas_importadas()
    {
        QList<FilaCatalogo> filas{{u"RV.bbl"_qs, 1, u"RV"_qs}};
        for (const ModuloInstalado &m : ModulosInstalados())
            filas.append({m.archivo.toUpper(), 0, m.nombre});
        m_v.reset();
        FixturaTextos(m_textos).Catalogo(filas);
        m_v = m_banco.Nueva();
        Abre([&](TOpcionesForm &d) { Pulsa(d, "ImportarVersionesBtn"); });
        QCOMPARE(Dialogos().Mensajes().size(), 1);
        QVERIFY(
            Dialogos().Mensajes().constFirst().startsWith(u"Todas las Biblias instaladas en el sistema ya están"_qs));
        QVERIFY(Dialogos().Mensajes().constFirst().contains(u"apt install sword-text-sparv"_qs));
        QCOMPARE(Dialogos().Pedidos().size(), 2);
        QCOMPARE(Dialogos().Pedidos().constFirst().texto, u"Opciones"_qs);
    }
};

QTEST_MAIN(TestImportarVersiones)
#include "TestImportarVersiones.moc"
