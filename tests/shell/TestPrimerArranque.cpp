#include "BaseDatos.h"
#include "Biblias.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "PrimerArranque.h"
#include "Principal.h"
#include "UbicacionTextos.h"
#include "VentanaPrueba.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QStringList ArchivosDelCatalogo(const QString &dirTextos)
{
    QStringList archivos;
    BaseDatos db;
    db.Abre(dirTextos, u"Textos.stb"_qs);
    Sentencia filas = db.Prepara("select FileName from Scriptures order by rowid");
    while (filas.Paso())
        archivos << filas.Texto(0);
    return archivos;
}

} // namespace

// El primer arranque sin ninguna versión: la oferta de importar las Biblias del sistema.
class TestPrimerArranque : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    DialogosPrueba *m_dialogos = nullptr;

    QString Carpeta() const
    {
        return m_banco.Carpeta(QString::fromLatin1(QTest::currentTestFunction())) + u"/Textos/"_qs;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_banco.Prepara());
        m_dialogos = &m_banco.Dialogos();
    }

    void init() { m_dialogos->Limpia(); }

    // "No": nada se crea y el programa sigue al mensaje del catálogo vacío.
    void rechazada_no_crea_nada()
    {
        m_dialogos->SiguienteRespuesta(QMessageBox::No);
        QVERIFY(!OfreceImportarBiblias(Carpeta()));
        QCOMPARE(m_dialogos->Pedidos().size(), 1);
        QVERIFY(m_dialogos->Pedidos().constFirst().texto.contains(u"Reina Valera 1909"_qs));
        QVERIFY(!QFileInfo::exists(Carpeta()));
    }

    // Cancelar a mitad deja la carpeta sin catálogo ni archivos a medias.
    void cancelada_no_deja_nada()
    {
        m_dialogos->SiguienteRespuesta(QMessageBox::Yes);
        QTimer reloj;
        bool cancelada = false;
        connect(&reloj, &QTimer::timeout, this, [&] {
            auto *avance = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (!avance)
                    avance = qobject_cast<QProgressDialog *>(w);
            }
            if (avance && avance->isVisible() && !cancelada) {
                cancelada = true;
                avance->cancel();
            }
        });
        reloj.start(50);
        QVERIFY(!OfreceImportarBiblias(Carpeta()));
        QVERIFY(cancelada);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{});
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // "Sí": las Biblias instaladas, la española primero, y la ventana abre en ella tomando las versiones de la
    // carpeta de datos del usuario.
    void aceptada_importa_y_la_ventana_abre_en_espanol()
    {
        m_dialogos->SiguienteRespuesta(QMessageBox::Yes);
        const QString textos = TextosDelUsuario();
        QVERIFY(OfreceImportarBiblias(textos));
        const QStringList archivos = ArchivosDelCatalogo(textos);
        QVERIFY(archivos.size() >= 1);
        QCOMPARE(archivos.constFirst(), u"RV1909.bbl"_qs);

        // Un programa instalado: su carpeta sin "Textos".
        const QString programa = m_banco.Carpeta(u"instalado"_qs);
        QVERIFY(QDir().mkpath(programa));
        QVERIFY(FixturaTextos::Citas(programa));
        VentanaPrueba v(programa);
        QCOMPARE(v.Ventana().DirTextos(), textos);
        QCOMPARE(v.Estado().Biblia(1).Abbreviation, u"RV1909"_qs);
    }
};

QTEST_MAIN(TestPrimerArranque)
#include "TestPrimerArranque.moc"
