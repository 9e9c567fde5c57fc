#include "Apunte.h"
#include "ArchivoAtomico.h"
#include "ColoresSistema.h"
#include "ColoresTexto.h"
#include "Dialogos.h"
#include "EstilosTexto.h"
#include "LectorRtf.h"
#include "LecturaArchivo.h"
#include "OficinaRtf.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using Tipo = DialogosPrueba::Tipo;

namespace {

QByteArray Lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

bool Escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// El texto de un archivo RTF guardado.
QString TextoRtf(const QString &ruta)
{
    QTextDocument doc;
    LeeRtf(Lee(ruta), &doc);
    return doc.toPlainText();
}

QTextCharFormat FormatoDe(QTextDocument *doc, const QString &palabra)
{
    QTextCursor c = doc->find(palabra);
    if (c.isNull())
        return {};
    c.setPosition(c.selectionStart() + 1);
    return c.charFormat();
}

QTextBlock BloqueDe(QTextDocument *doc, const QString &palabra)
{
    return doc->find(palabra).block();
}

// Recibe lo que el escritorio abriría.
class Receptor : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> abiertas;

public Q_SLOTS:
    void Abre(const QUrl &url) { abiertas.append(url); }
};

} // namespace

// Las notas personales en la ventana: nuevo, abrir, guardar y cerrar con sus preguntas; el formato y la barra
// que lo refleja.
class TestApuntesPrincipal : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;
    DialogosPrueba *m_dialogos = nullptr;
    QString m_dir; // archivos de cada caso

    QTextEdit *Notas() const { return m_v->Control<QTextEdit>(u"ApuntesRE"_qs); }
    QString Titulo() const { return m_v->Control<QDockWidget>(u"ApuntesDP"_qs)->windowTitle(); }
    TOrvelaForm &F() const { return m_v->Ventana(); }
    bool GuardarHabilitado() const { return m_v->Accion(u"ArchivoGuardar"_qs)->isEnabled(); }
    QString Ruta(const QString &nombre) const { return QDir(m_dir).filePath(nombre); }
    QList<Tipo> Pedidos() const
    {
        QList<Tipo> tipos;
        for (const auto &p : m_dialogos->Pedidos())
            tipos << p.tipo;
        return tipos;
    }
    // Escribe en las notas como el usuario.
    void Teclea(const QString &texto)
    {
        Notas()->setFocus();
        QTest::keyClicks(Notas(), texto);
    }
    // Abre `ruta` por la acción, contestando el diálogo.
    void Abre(const QString &ruta)
    {
        m_dialogos->SiguienteRespuesta(ruta);
        m_v->Dispara(u"ArchivoAbrir"_qs);
    }
    void MuestraPanel()
    {
        // La marca de "Apuntes" puede estar puesta con el panel oculto: una vez la quita, otra lo muestra.
        for (int i = 0; i < 2 && m_v->Control<QDockWidget>(u"ApuntesDP"_qs)->isHidden(); ++i)
            m_v->Dispara(u"VerApuntes"_qs);
        QVERIFY(!m_v->Control<QDockWidget>(u"ApuntesDP"_qs)->isHidden());
    }
    void SeleccionaTodo()
    {
        QTextCursor c = Notas()->textCursor();
        c.select(QTextCursor::Document);
        Notas()->setTextCursor(c);
    }
    void Selecciona(const QString &palabra) { Notas()->setTextCursor(Notas()->document()->find(palabra)); }
    void EscribeEnCaja(const QString &caja, const QString &texto, bool intro)
    {
        auto *combo = m_v->Control<QComboBox>(caja);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), texto);
        if (intro)
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    }
    // Un nombre de 255 caracteres: el archivo existe, pero el temporal del guardado (su nombre y un sufijo)
    // no puede crearse, así que escribir en él falla también para root.
    QString RutaQueNoSeGuarda() const
    {
        const QString nombre = QString(251, u'n') + u".rtf"_qs;
        return Ruta(nombre);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_banco.Prepara());
        m_dialogos = &m_banco.Dialogos();
    }

    void init()
    {
        m_v = m_banco.Nueva();
        m_dir = m_banco.Carpeta(QString::fromLatin1(QTest::currentTestFunction()) + u'-' +
                                QString::number(qHash(QString::fromUtf8(QTest::currentDataTag()))));
        QVERIFY(QDir().mkpath(m_dir));
    }

    void cleanup() { m_v.reset(); }

    // Al empezar: sin nombre propio, nuevo, sin cambios.
    void al_empezar()
    {
        QCOMPARE(Titulo(), u"Apuntes - Nota.rtf"_qs);
        QCOMPARE(F().Apunte(), u"Nota.rtf"_qs);
        QVERIFY(F().EsApunteNuevo());
        QVERIFY(!F().EsApunteModificado());
        QVERIFY(Notas()->toPlainText().isEmpty());
    }

    // "Nuevo" y "Abrir" con el texto cambiado o no, cada respuesta a la pregunta y cada final del guardado que
    // pide "Sí". Un guardado que no se completó detiene la orden y conserva texto, nombre y marcas.
    void nuevo_y_abrir_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("cambiado");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("guardado"); // "bien", "cancela", "falla"; vacío si no se guarda
        QTest::addColumn<bool>("sigue");
        for (const QString &orden : {u"ArchivoNuevo"_qs, u"ArchivoAbrir"_qs}) {
            const QByteArray o = orden.toUtf8();
            QTest::addRow("%s sin cambios", o.data()) << orden << false << 0 << QString() << true;
            QTest::addRow("%s, Cancelar", o.data()) << orden << true << int(QMessageBox::Cancel) << QString() << false;
            QTest::addRow("%s, No", o.data()) << orden << true << int(QMessageBox::No) << QString() << true;
            QTest::addRow("%s, Sí y guarda", o.data()) << orden << true << int(QMessageBox::Yes) << u"bien"_qs << true;
            QTest::addRow("%s, Sí y cancela el diálogo", o.data())
                << orden << true << int(QMessageBox::Yes) << u"cancela"_qs << false;
            QTest::addRow("%s, Sí y falla la escritura", o.data())
                << orden << true << int(QMessageBox::Yes) << u"falla"_qs << false;
        }
    }
    void nuevo_y_abrir()
    {
        QFETCH(QString, orden);
        QFETCH(bool, cambiado);
        QFETCH(int, respuesta);
        QFETCH(QString, guardado);
        QFETCH(bool, sigue);
        const bool abrir = orden == u"ArchivoAbrir";
        const QString abierto = Ruta(u"abierto.rtf"_qs);
        QVERIFY(Escribe(abierto, "{\\rtf1\\ansi Texto {\\b abierto}\\par}"));
        const QString guardarEn = Ruta(u"guardado.rtf"_qs);
        const QString ocupado = Ruta(u"ocupado.rtf"_qs);
        QVERIFY(QDir().mkpath(ocupado)); // una carpeta en su lugar: escribir falla

        if (cambiado)
            Teclea(u"Mis notas"_qs);
        QCOMPARE(F().EsApunteModificado(), cambiado);
        m_dialogos->Limpia();
        if (cambiado)
            m_dialogos->SiguienteRespuesta(QMessageBox::StandardButton(respuesta));
        if (guardado == u"bien")
            m_dialogos->SiguienteRespuesta(guardarEn);
        else if (guardado == u"falla")
            m_dialogos->SiguienteRespuesta(ocupado);
        else if (guardado == u"cancela")
            m_dialogos->SiguienteRespuesta(QString());
        if (abrir && sigue)
            m_dialogos->SiguienteRespuesta(abierto);
        m_v->Control<QDockWidget>(u"ApuntesDP"_qs)->hide();
        m_v->Dispara(orden);

        // Lo que se pidió, en orden.
        QList<Tipo> esperado;
        if (cambiado)
            esperado << Tipo::Pregunta;
        if (!guardado.isEmpty())
            esperado << Tipo::GuardarArchivo;
        if (guardado == u"falla")
            esperado << Tipo::Error;
        if (abrir && sigue)
            esperado << Tipo::AbrirArchivo;
        QCOMPARE(Pedidos(), esperado);
        if (cambiado) {
            const auto &pregunta = m_dialogos->Pedidos().constFirst();
            QCOMPARE(pregunta.texto,
                     u"El texto ha cambiado\n"_qs +
                         (abrir ? u"¿Desea guardar los cambios antes de abrir uno nuevo?"_qs
                                : u"¿Desea guardar los cambios antes de crear uno nuevo?"_qs));
            QCOMPARE(pregunta.icono, QMessageBox::Warning);
        }
        if (guardado == u"falla")
            QCOMPARE(m_dialogos->Mensajes(), QStringList{u"No se pudo guardar el archivo"_qs});
        QCOMPARE(QFile::exists(guardarEn), guardado == u"bien");
        if (guardado == u"bien")
            QCOMPARE(TextoRtf(guardarEn), u"Mis notas"_qs);

        if (!sigue) {
            QCOMPARE(Notas()->toPlainText(), u"Mis notas"_qs);
            QCOMPARE(F().Apunte(), u"Nota.rtf"_qs);
            QCOMPARE(Titulo(), u"Apuntes - Nota.rtf"_qs);
            QVERIFY(F().EsApunteModificado());
            QVERIFY(F().EsApunteNuevo());
            return;
        }
        // Ambas terminan mostrando las notas con el foco en el editor.
        QVERIFY(m_v->Accion(u"VerApuntes"_qs)->isChecked());
        QVERIFY(!m_v->Control<QDockWidget>(u"ApuntesDP"_qs)->isHidden());
        QVERIFY(!F().EsApunteModificado());
        if (abrir) {
            QCOMPARE(Notas()->toPlainText(), u"Texto abierto"_qs);
            QVERIFY(FormatoDe(Notas()->document(), u"abierto"_qs).fontWeight() == QFont::Bold);
            QCOMPARE(F().Apunte(), abierto);
            QCOMPARE(Titulo(), u"Apuntes - abierto.rtf"_qs);
            QVERIFY(!F().EsApunteNuevo());
            QVERIFY(!GuardarHabilitado());
        } else {
            QVERIFY(Notas()->toPlainText().isEmpty());
            QCOMPARE(F().Apunte(), u"Nota.rtf"_qs);
            QCOMPARE(Titulo(), u"Apuntes - Nota.rtf"_qs);
            QVERIFY(F().EsApunteNuevo());
            QVERIFY(GuardarHabilitado());
        }
    }

    // Abrir cancelado o un archivo que no se puede leer: nada cambia, ni las marcas; lo ilegible lo dice.
    void abrir_cancelado_o_fallido_no_cambia_nada_data()
    {
        QTest::addColumn<QString>("elegido"); // vacío: cancela
        QTest::addColumn<QString>("motivo");
        QTest::newRow("cancelado") << QString() << QString();
        QTest::newRow("no existe") << u"falta.rtf"_qs << u"El archivo no existe."_qs;
        QTest::newRow("carpeta") << u"carpeta.rtf"_qs << u"Es una carpeta, no un archivo."_qs;
    }
    void abrir_cancelado_o_fallido_no_cambia_nada()
    {
        QFETCH(QString, elegido);
        QFETCH(QString, motivo);
        QVERIFY(QDir().mkpath(Ruta(u"carpeta.rtf"_qs)));
        const QString previo = Ruta(u"previo.rtf"_qs);
        QVERIFY(Escribe(previo, "{\\rtf1 Previo\\par}"));
        Abre(previo);
        const bool habilitado = GuardarHabilitado();
        m_dialogos->Limpia();
        Abre(elegido.isEmpty() ? QString() : Ruta(elegido));
        QCOMPARE(Notas()->toPlainText(), u"Previo"_qs);
        QCOMPARE(F().Apunte(), previo);
        QCOMPARE(Titulo(), u"Apuntes - previo.rtf"_qs);
        QVERIFY(!F().EsApunteModificado());
        QVERIFY(!F().EsApunteNuevo());
        QCOMPARE(GuardarHabilitado(), habilitado);
        if (motivo.isEmpty()) {
            QCOMPARE(m_dialogos->Mensajes(), QStringList{});
        } else {
            QCOMPARE(m_dialogos->Mensajes(),
                     QStringList{u"No se pudo abrir el archivo \"%1\".\n%2"_qs.arg(Ruta(elegido), motivo)});
        }
    }

    // "Guardar": el documento nuevo sin tocar pide nombre; el abierto sin tocar no hace nada; el nombre
    // "Nota.rtf" (con esas mayúsculas) también pide uno, "nota.rtf" se guarda directo.
    void guardar_data()
    {
        QTest::addColumn<QString>("abierto"); // vacío: el nuevo del arranque
        QTest::addColumn<bool>("cambiado");
        QTest::addColumn<bool>("pide");
        QTest::addColumn<bool>("escribeAbierto");
        QTest::newRow("nuevo sin tocar") << QString() << false << true << false;
        QTest::newRow("abierto sin tocar") << u"otro.rtf"_qs << false << false << false;
        QTest::newRow("abierto de Nota.rtf") << u"Nota.rtf"_qs << true << true << false;
        QTest::newRow("abierto de nota.rtf") << u"nota.rtf"_qs << true << false << true;
    }
    void guardar()
    {
        QFETCH(QString, abierto);
        QFETCH(bool, cambiado);
        QFETCH(bool, pide);
        QFETCH(bool, escribeAbierto);
        const QByteArray original = "{\\rtf1 Original\\par}";
        MuestraPanel();
        if (!abierto.isEmpty()) {
            QVERIFY(Escribe(Ruta(abierto), original));
            Abre(Ruta(abierto));
        }
        if (cambiado)
            Teclea(u"Mas "_qs);
        m_dialogos->Limpia();
        const QString elegido = Ruta(u"elegido.rtf"_qs);
        m_dialogos->SiguienteRespuesta(elegido);
        // Sin nada que guardar la orden está deshabilitada: ni el menú ni Ctrl+G la alcanzan.
        QCOMPARE(GuardarHabilitado(), abierto.isEmpty() || cambiado);
        QTest::keyClick(Notas(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(Pedidos(), pide ? QList<Tipo>{Tipo::GuardarArchivo} : QList<Tipo>{});
        if (pide) {
            const auto &p = m_dialogos->Pedidos().constFirst();
            QCOMPARE(p.propuesto, u"Nota.rtf"_qs);
            QCOMPARE(p.sufijo, u"rtf"_qs);
            QCOMPARE(p.filtro,
                     u"Archivos de texto enriquecido (*.rtf);;Archivos de texto (*.txt);;Todos los archivos (*)"_qs);
            QVERIFY(QFile::exists(elegido));
            QCOMPARE(F().Apunte(), elegido);
            QCOMPARE(Titulo(), u"Apuntes - elegido.rtf"_qs);
        }
        if (!abierto.isEmpty())
            QCOMPARE(Lee(Ruta(abierto)) == original, !escribeAbierto);
        if (escribeAbierto)
            QCOMPARE(TextoRtf(Ruta(abierto)), u"Mas Original"_qs);
        QVERIFY(!F().EsApunteModificado());
        QVERIFY(!F().EsApunteNuevo());
        QVERIFY(!GuardarHabilitado());
        // El diálogo propone después el último archivo elegido en él.
        m_dialogos->Limpia();
        m_v->Dispara(u"ArchivoGuardarComo"_qs);
        QCOMPARE(Pedidos(), QList<Tipo>{Tipo::GuardarArchivo});
        QCOMPARE(m_dialogos->Pedidos().constFirst().propuesto, pide ? elegido : u"Nota.rtf"_qs);
    }

    // Una escritura que falla deja el archivo anterior como estaba: "Guardar" pasa en silencio al diálogo,
    // "Guardar como" lo dice y no cambia nada.
    void escritura_fallida_conserva_el_archivo()
    {
        // Sin temporal posible se escribiría en su lugar tras guardar una copia; sin dónde guardarla, no se
        // escribe: un archivo donde iría la carpeta de las copias.
        QVERIFY(QDir(CarpetaCopiasSeguridad()).removeRecursively());
        QVERIFY(QDir().mkpath(QFileInfo(CarpetaCopiasSeguridad()).path()));
        QVERIFY(Escribe(CarpetaCopiasSeguridad(), "tapa"));
        const auto destapa = qScopeGuard([] { QFile::remove(CarpetaCopiasSeguridad()); });
        const QString ruta = RutaQueNoSeGuarda();
        const QByteArray original = "{\\rtf1 Original\\par}";
        QVERIFY(Escribe(ruta, original));
        Abre(ruta);
        Teclea(u"Cambio "_qs);
        m_dialogos->Limpia();
        m_v->Dispara(u"ArchivoGuardar"_qs);
        QCOMPARE(Pedidos(), QList<Tipo>{Tipo::GuardarArchivo});
        QCOMPARE(Lee(ruta), original);
        QVERIFY(F().EsApunteModificado());

        m_dialogos->Limpia();
        m_dialogos->SiguienteRespuesta(ruta);
        m_v->Dispara(u"ArchivoGuardarComo"_qs);
        QCOMPARE(m_dialogos->Mensajes(), QStringList{u"No se pudo guardar el archivo"_qs});
        QCOMPARE(Lee(ruta), original);
        QCOMPARE(F().Apunte(), ruta);
        QVERIFY(F().EsApunteModificado());
        QVERIFY(GuardarHabilitado());
        QDir dir(m_dir);
        QCOMPARE(dir.entryList(QDir::Files).size(), 1); // ni un temporal olvidado
    }

    // Ocultar el panel deshabilita guardar; mostrarlo habilita, aunque nada cambió. El "Sí" de la pregunta
    // guarda igual con el panel oculto.
    void panel_oculto()
    {
        auto *panel = m_v->Control<QDockWidget>(u"ApuntesDP"_qs);
        MuestraPanel();
        Teclea(u"Oculto"_qs);
        m_v->Dispara(u"VerApuntes"_qs);
        QVERIFY(panel->isHidden());
        QVERIFY(!GuardarHabilitado());
        QVERIFY(!m_v->Accion(u"ArchivoGuardarComo"_qs)->isEnabled());

        const QString elegido = Ruta(u"oculto.rtf"_qs);
        m_dialogos->SiguienteRespuesta(QMessageBox::Yes);
        m_dialogos->SiguienteRespuesta(elegido);
        m_v->Dispara(u"ArchivoNuevo"_qs);
        QCOMPARE(TextoRtf(elegido), u"Oculto"_qs);

        m_v->Dispara(u"VerApuntes"_qs);
        QVERIFY(panel->isHidden());
        const QString abierto = Ruta(u"a.rtf"_qs);
        QVERIFY(Escribe(abierto, "{\\rtf1 a\\par}"));
        Abre(abierto);
        QVERIFY(!GuardarHabilitado());
        m_v->Dispara(u"VerApuntes"_qs);
        m_v->Dispara(u"VerApuntes"_qs);
        QVERIFY(GuardarHabilitado());
        QVERIFY(m_v->Accion(u"ArchivoGuardarComo"_qs)->isEnabled());
    }

    // Se escribe siempre RTF, también con ".txt"; un archivo que no es RTF se lee como texto llano, en UTF-8 o
    // en Windows-1252.
    void formatos_de_archivo_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("texto");
        QTest::newRow("UTF-8") << QByteArray("Año {\\b niño}\nSí") << u"Año {\\b niño}\nSí"_qs;
        QTest::newRow("1252") << QByteArray("A\xf1o ni\xf1o \x80") << u"Año niño €"_qs;
    }
    void formatos_de_archivo()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, texto);
        const QString llano = Ruta(u"llano.txt"_qs);
        QVERIFY(Escribe(llano, contenido));
        Abre(llano);
        QCOMPARE(Notas()->toPlainText(), texto);
        QCOMPARE(FormatoDe(Notas()->document(), u"ni"_qs).fontWeight(), int(QFont::Normal));
        Teclea(u"+"_qs);
        m_v->Dispara(u"ArchivoGuardar"_qs);
        QVERIFY(Lee(llano).startsWith("{\\rtf1"));
        QCOMPARE(TextoRtf(llano), u"+"_qs + texto);
    }

    // Un documento escrito por LibreOffice conserva su formato al abrirlo, guardarlo y volver a abrirlo.
    void formato_de_libreoffice_ida_y_vuelta()
    {
        const QString fuente = QStringLiteral(ORVELA_DATOS_PRUEBA "/lo_notas.rtf");
        const QString copia = Ruta(u"copia.rtf"_qs);
        for (const QString &ruta : {fuente, copia}) {
            Abre(ruta);
            QTextDocument *doc = Notas()->document();
            QVERIFY2(doc->toPlainText().contains(u"Primera viñeta"_qs), qPrintable(ruta));
            QCOMPARE(FormatoDe(doc, u"principio"_qs).fontWeight(), int(QFont::Bold));
            QVERIFY(FormatoDe(doc, u"Dios"_qs).fontItalic());
            QVERIFY(FormatoDe(doc, u"cielos"_qs).fontUnderline());
            QCOMPARE(FormatoDe(doc, u"tierra"_qs).foreground().color(), QColor(0xff, 0, 0));
            QVERIFY(BloqueDe(doc, u"Génesis"_qs).blockFormat().alignment() & Qt::AlignHCenter);
            QVERIFY(BloqueDe(doc, u"comillas"_qs).blockFormat().alignment() & Qt::AlignRight);
            const QTextList *vinetas = BloqueDe(doc, u"Primera viñeta"_qs).textList();
            QVERIFY(vinetas && vinetas->format().style() == QTextListFormat::ListDisc);
            const QTextList *numeros = BloqueDe(doc, u"Dos"_qs).textList();
            QVERIFY(numeros && numeros->format().style() == QTextListFormat::ListDecimal);
            if (ruta == fuente) {
                m_dialogos->SiguienteRespuesta(copia);
                m_v->Dispara(u"ArchivoGuardarComo"_qs);
                m_v->Dispara(u"ArchivoNuevo"_qs);
                QVERIFY(Notas()->toPlainText().isEmpty());
            }
        }
    }

    // Cerrar guarda sin preguntar las notas cambiadas: con nombre, directo; sin él, el diálogo una vez. Sin
    // cambios no se toca ningún archivo. Si el guardado falla o se cancela el diálogo, la ventana sigue abierta con
    // las notas como estaban.
    void cerrar_data()
    {
        QTest::addColumn<bool>("titulado");
        QTest::addColumn<bool>("cambiado");
        QTest::addColumn<QString>("respuesta"); // la del diálogo de guardar, si se pide
        QTest::addColumn<bool>("pide");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("con nombre y cambios") << true << true << QString() << false << true;
        QTest::newRow("sin nombre, elige archivo") << false << true << u"cierre.rtf"_qs << true << true;
        QTest::newRow("sin nombre, cancela") << false << true << QString() << true << false;
        QTest::newRow("sin nombre, falla") << false << true << u"carpeta.rtf"_qs << true << false;
        QTest::newRow("sin cambios") << true << false << QString() << false << true;
        QTest::newRow("nuevo sin cambios") << false << false << QString() << false << true;
    }
    void cerrar()
    {
        QFETCH(bool, titulado);
        QFETCH(bool, cambiado);
        QFETCH(QString, respuesta);
        QFETCH(bool, pide);
        QFETCH(bool, cierra);
        QVERIFY(QDir().mkpath(Ruta(u"carpeta.rtf"_qs)));
        const QString propio = Ruta(u"propio.rtf"_qs);
        const QByteArray original = "{\\rtf1 Propio\\par}";
        QVERIFY(Escribe(propio, original));
        if (titulado)
            Abre(propio);
        if (cambiado)
            Teclea(u"Fin "_qs);
        m_dialogos->Limpia();
        if (!respuesta.isEmpty())
            m_dialogos->SiguienteRespuesta(Ruta(respuesta));
        QCOMPARE(F().close(), cierra);
        QCOMPARE(Pedidos().contains(Tipo::GuardarArchivo), pide);
        QCOMPARE(Pedidos().count(Tipo::GuardarArchivo), pide ? 1 : 0);
        QCOMPARE(Lee(propio) == original, !(titulado && cambiado));
        if (titulado && cambiado)
            QCOMPARE(TextoRtf(propio), u"Fin Propio"_qs);
        if (respuesta == u"cierre.rtf")
            QCOMPARE(TextoRtf(Ruta(respuesta)), u"Fin "_qs);
        if (!cierra) {
            QCOMPARE(m_dialogos->Mensajes(), respuesta.isEmpty() ? QStringList{} : QStringList{u"No se pudo guardar el archivo"_qs});
            QVERIFY(F().isVisible());
            QVERIFY(F().EsApunteModificado());
            QCOMPARE(Notas()->toPlainText(), titulado ? u"Fin Propio"_qs : u"Fin "_qs);
        }
    }

    // Un archivo con lo que el documento no guarda: al abrirlo lo dice una vez; al cerrar con cambios pregunta
    // antes de escribir sobre él. Sí guarda (y lo perdido ya no está), No cierra sin guardar, Cancelar no cierra.
    void lo_que_no_se_conserva_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("aviso"); // vacío: nada que avisar
        QTest::addColumn<int>("respuesta");
        const auto aviso = [](const char *cosas) {
            return u"Este archivo tiene "_qs + QString::fromUtf8(cosas)
                   + u" que Orvela no puede conservar; si lo guarda, se perderán."_qs;
        };
        QTest::newRow("WMF y nota al pie, Sí")
            << QByteArray("{\\rtf1 Texto{\\pict\\wmetafile8 0102}{\\*\\footnote nota}\\par}")
            << aviso("imágenes WMF y notas al pie") << int(QMessageBox::Yes);
        QTest::newRow("objeto, No") << QByteArray("{\\rtf1 Texto{\\object{\\*\\objdata 01}}\\par}")
                                    << aviso("objetos incrustados") << int(QMessageBox::No);
        QTest::newRow("EMF, Cancelar") << QByteArray("{\\rtf1 Texto{\\pict\\emfblip 01}\\par}")
                                       << aviso("imágenes EMF") << int(QMessageBox::Cancel);
        QTest::newRow("encabezado, Sí") << QByteArray("{\\rtf1{\\header\\pard Cabecera\\par}Texto\\par}")
                                        << aviso("encabezados o pies de página") << int(QMessageBox::Yes);
        QTest::newRow("campo y comentario, No")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}{\\*\\annotation c}Texto\\par}")
            << aviso("comentarios y campos") << int(QMessageBox::No);
        QTest::newRow("dibujo, tabla anidada y otra imagen, Cancelar")
            << QByteArray("{\\rtf1{\\shp{\\*\\shpinst}}{\\pict\\wbitmap0 01}\\intbl\\itap2 x\\nestcell\\cell\\row"
                          "\\pard Texto\\par}")
            << aviso("imágenes en otros formatos, dibujos o cuadros de texto y tablas dentro de tablas")
            << int(QMessageBox::Cancel);
        QTest::newRow("nada que perder") << QByteArray("{\\rtf1 Texto\\par}") << QString() << 0;
    }
    void lo_que_no_se_conserva()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, aviso);
        QFETCH(int, respuesta);
        const QString ruta = Ruta(u"perdidas.rtf"_qs);
        QVERIFY(Escribe(ruta, contenido));
        m_dialogos->Limpia();
        Abre(ruta);
        QVERIFY(Notas()->toPlainText().contains(u"Texto"_qs));
        const QList<DialogosPrueba::Pedido> pedidos = m_dialogos->Pedidos();
        QCOMPARE(pedidos.size(), aviso.isEmpty() ? 1 : 2);
        if (!aviso.isEmpty()) {
            QCOMPARE(pedidos[1].tipo, Tipo::Pregunta);
            QCOMPARE(pedidos[1].texto, aviso);
            QCOMPARE(pedidos[1].icono, QMessageBox::Warning);
        }
        Teclea(u"Nuevo "_qs);
        m_dialogos->Limpia();
        if (respuesta != 0)
            m_dialogos->SiguienteRespuesta(QMessageBox::StandardButton(respuesta));
        const bool cierra = F().close();
        if (aviso.isEmpty()) {
            // Sin nada que perder se guarda sin preguntar, como siempre.
            QCOMPARE(Pedidos(), QList<Tipo>{});
            QVERIFY(cierra);
            QCOMPARE(TextoRtf(ruta), u"Nuevo Texto"_qs);
            return;
        }
        QCOMPARE(Pedidos(), QList<Tipo>{Tipo::Pregunta});
        const QString pregunta = m_dialogos->Pedidos()[0].texto;
        QVERIFY2(pregunta.contains(u"\"perdidas.rtf\""_qs), qPrintable(pregunta));
        QVERIFY2(pregunta.contains(aviso.section(u"tiene "_qs, 1).section(u" que Orvela"_qs, 0, 0)), qPrintable(pregunta));
        QCOMPARE(m_dialogos->Pedidos()[0].icono, QMessageBox::Warning);
        QCOMPARE(cierra, respuesta != QMessageBox::Cancel);
        if (respuesta == QMessageBox::Yes) {
            QCOMPARE(TextoRtf(ruta), u"Nuevo Texto"_qs);
            QTextDocument releido;
            QCOMPARE(LeeRtf(Lee(ruta), &releido), Perdidas());
        } else {
            QCOMPARE(Lee(ruta), contenido);
        }
        if (!cierra)
            QVERIFY(F().EsApunteModificado());
    }

    // Un archivo que el editor no podría mostrar con fluidez, o que no es un archivo, no se abre: se dice por
    // qué y nada cambia.
    void abrir_lo_que_no_se_puede_mostrar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("dispositivo") << u"/dev/zero"_qs << MotivoNoEsArchivo;
        QTest::newRow("tubería") << u"tuberia.rtf"_qs << MotivoNoEsArchivo;
        QTest::newRow("demasiado grande")
            << u"grande.rtf"_qs << u"El archivo pasa de 16 MB: es demasiado grande para abrirlo como apunte."_qs;
        QTest::newRow("demasiados párrafos")
            << u"parrafos.rtf"_qs << u"El archivo tiene 100.001 párrafos; el editor de notas admite hasta 100.000."_qs;
        QTest::newRow("demasiadas líneas de texto")
            << u"lineas.txt"_qs << u"El archivo tiene 100.001 párrafos; el editor de notas admite hasta 100.000."_qs;
        QTest::newRow("párrafo enorme") << u"largo.txt"_qs
                                        << u"El archivo tiene un párrafo de 100.001 caracteres; el editor de notas "
                                           "admite hasta 100.000 por párrafo."_qs;
        QTest::newRow("demasiados formatos en un párrafo")
            << u"tramos.rtf"_qs
            << u"El archivo tiene un párrafo con 1002 cambios de formato; el editor de notas admite hasta 1000 "
               "por párrafo."_qs;
        QTest::newRow("demasiados caracteres") << u"caracteres.txt"_qs
                                               << u"El archivo tiene 8.000.001 caracteres; el editor de notas admite "
                                                  "hasta 8.000.000."_qs;
        // Cien mil tramos de una letra: muchos más que uno cada cinco caracteres.
        QTest::newRow("formato muy denso")
            << u"denso.rtf"_qs
            << u"El archivo tiene 100.000 cambios de formato en 100.000 caracteres; el editor de notas admite hasta "
               "40.000."_qs;
        // Once párrafos de mil tramos de cinco letras: cada uno pasa, juntos el editor tardaría en dibujarlos.
        QTest::newRow("párrafos largos con mucho formato")
            << u"pesado.rtf"_qs
            << u"El archivo tiene párrafos largos con muchos cambios de formato; el editor de notas no podría "
               "mostrarlos con fluidez."_qs;
    }
    void abrir_lo_que_no_se_puede_mostrar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        const QString ruta = caso.startsWith(u'/') ? caso : Ruta(caso);
        if (caso == u"tuberia.rtf") {
            QCOMPARE(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        } else if (caso == u"grande.rtf") {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(Apunte::TamanoMaximo + 1));
        } else if (caso == u"parrafos.rtf") {
            QVERIFY(Escribe(ruta, "{\\rtf1 " + QByteArray("x\\par ").repeated(Apunte::ParrafosMaximos) + "y}"));
        } else if (caso == u"lineas.txt") {
            QVERIFY(Escribe(ruta, QByteArray("x\n").repeated(Apunte::ParrafosMaximos) + "y"));
        } else if (caso == u"largo.txt") {
            QVERIFY(Escribe(ruta, QByteArray(Apunte::CaracteresPorParrafoMaximos + 1, 'x')));
        } else if (caso == u"caracteres.txt") {
            QVERIFY(Escribe(ruta, QByteArray(Apunte::CaracteresPorParrafoMaximos, 'x').append('\n').repeated(80) + "x"));
        } else if (caso == u"denso.rtf") {
            QVERIFY(Escribe(ruta, "{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(500).append("\\par ").repeated(100)
                                      + "}"));
        } else if (caso == u"pesado.rtf") {
            QVERIFY(Escribe(ruta, "{\\rtf1 " + QByteArray("{\\b abcde}{\\i fghij}").repeated(500).append("\\par ").repeated(11)
                                      + "}"));
        } else if (caso == u"tramos.rtf") {
            QVERIFY(Escribe(ruta, "{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(Apunte::TramosPorParrafoMaximos / 2 + 1) + "}"));
        }
        const QString previo = Ruta(u"previo.rtf"_qs);
        QVERIFY(Escribe(previo, "{\\rtf1 Previo\\par}"));
        Abre(previo);
        m_dialogos->Limpia();
        QElapsedTimer reloj;
        reloj.start();
        Abre(ruta);
        QVERIFY2(reloj.elapsed() < 10000, "abrir no puede quedarse esperando");
        QCOMPARE(m_dialogos->Mensajes(), QStringList{u"No se pudo abrir el archivo \"%1\".\n%2"_qs.arg(ruta, motivo)});
        QCOMPARE(Notas()->toPlainText(), u"Previo"_qs);
        QCOMPARE(F().Apunte(), previo);
        QVERIFY(!F().EsApunteModificado());
    }

    // "Guardar" sobre un archivo que no se puede reemplazar de una vez (otro nombre del mismo archivo, o un nombre
    // sin sitio para el temporal) escribe en él, sin pedir otro nombre; el otro nombre ve lo guardado.
    void guardar_en_su_lugar_data()
    {
        QTest::addColumn<bool>("enlaceDuro");
        QTest::newRow("con otro nombre") << true;
        QTest::newRow("sin sitio para el temporal") << false;
    }
    void guardar_en_su_lugar()
    {
        QFETCH(bool, enlaceDuro);
        const QString ruta = enlaceDuro ? Ruta(u"notas.rtf"_qs) : RutaQueNoSeGuarda();
        QVERIFY(Escribe(ruta, "{\\rtf1 Original\\par}"));
        const QString otro = Ruta(u"otro-nombre.rtf"_qs);
        if (enlaceDuro)
            QCOMPARE(link(QFile::encodeName(ruta).constData(), QFile::encodeName(otro).constData()), 0);
        Abre(ruta);
        Teclea(u"Cambio "_qs);
        m_dialogos->Limpia();
        m_v->Dispara(u"ArchivoGuardar"_qs);
        QCOMPARE(Pedidos(), QList<Tipo>{});
        QVERIFY(!F().EsApunteModificado());
        QCOMPARE(TextoRtf(ruta), u"Cambio Original"_qs);
        if (enlaceDuro)
            QCOMPARE(Lee(otro), Lee(ruta));
    }

    // Lo que guardamos de un archivo de LibreOffice, abierto otra vez por LibreOffice: la tabla con sus celdas, las
    // imágenes con su tamaño, los enlaces y las sangrías siguen ahí.
    void libreoffice_lee_lo_guardado()
    {
        if (!Oficina::Disponible())
            QSKIP("soffice no está instalado");
        Abre(QStringLiteral(ORVELA_DATOS_PRUEBA "/lo_rico.rtf"));
        QCOMPARE(m_dialogos->Mensajes(), QStringList{});
        Teclea(u"X"_qs);
        const QString copia = Ruta(u"copia.rtf"_qs);
        m_dialogos->SiguienteRespuesta(copia);
        m_v->Dispara(u"ArchivoGuardarComo"_qs);
        QVERIFY(!F().EsApunteModificado());
        QString error;
        const QString html = QString::fromUtf8(Oficina::Convierte(Lee(copia), u"rtf"_qs, u"html"_qs, &error));
        QVERIFY2(!html.isEmpty(), qPrintable(error));
        const Oficina::Estructura e = Oficina::EstructuraHtml(html);
        QCOMPARE(e.tablas, QStringList{u"2x2 0,0=Libro 0,1=Capítulo 1,0=Éxodo 1,1=20 y 21"_qs});
        QCOMPARE(e.imagenes, QStringList({u"80x60"_qs, u"64x48"_qs}));
        QCOMPARE(e.enlaces, QStringList({u"https://example.org/ruta?x=1"_qs, u"mailto:alguien@example.org"_qs}));
        QCOMPARE(e.sangrias, QStringList{u"Párrafo con sangría y espacio.: 96 48 -24 16 8 150"_qs});
        QString texto = html;
        texto.remove(QRegularExpression(u"<[^>]*>"_qs));
        QVERIFY2(texto.simplified().contains(u"XAntes de la tabla"_qs), qPrintable(texto));
    }

    // Ctrl+clic (o Ctrl+Intro) sobre un enlace lo abre con el programa del sistema, solo si es http, https o
    // mailto; un clic sin Ctrl solo pone el cursor.
    void enlaces_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<bool>("abre");
        QTest::newRow("https") << u"https://example.org/a?b=1"_qs << true;
        QTest::newRow("http") << u"http://example.org/"_qs << true;
        QTest::newRow("mailto") << u"mailto:alguien@example.org"_qs << true;
        QTest::newRow("archivo") << u"file:///etc/passwd"_qs << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_qs << false;
        QTest::newRow("relativo") << u"notas.rtf"_qs << false;
        QTest::newRow("programa") << u"smb://servidor/x"_qs << false;
    }
    void enlaces()
    {
        QFETCH(QString, direccion);
        QFETCH(bool, abre);
        Receptor receptor;
        const QStringList esquemas = {u"https"_qs, u"http"_qs, u"mailto"_qs, u"file"_qs, u"javascript"_qs, u"smb"_qs};
        for (const QString &e : esquemas)
            QDesktopServices::setUrlHandler(e, &receptor, "Abre");
        const auto quita = qScopeGuard([&] {
            for (const QString &e : esquemas)
                QDesktopServices::unsetUrlHandler(e);
        });
        const QString ruta = Ruta(u"enlace.rtf"_qs);
        QVERIFY(Escribe(ruta, "{\\rtf1 Vea {\\field{\\*\\fldinst HYPERLINK \"" + direccion.toUtf8()
                                  + "\"}{\\fldrslt el enlace}} aqu\\'ed.\\par}"));
        Abre(ruta);
        MuestraPanel();
        QTextCursor enlace = Notas()->document()->find(u"enlace"_qs);
        QVERIFY(!enlace.isNull());
        enlace.setPosition(enlace.selectionStart() + 2);
        const QPoint punto = Notas()->cursorRect(enlace).center();
        QCOMPARE(Notas()->anchorAt(punto), direccion);
        QTest::mouseClick(Notas()->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
        QCOMPARE(receptor.abiertas, QList<QUrl>{});
        QTest::mouseClick(Notas()->viewport(), Qt::LeftButton, Qt::ControlModifier, punto);
        QCOMPARE(receptor.abiertas, abre ? QList<QUrl>{QUrl(direccion)} : QList<QUrl>{});
        receptor.abiertas.clear();
        Notas()->setTextCursor(enlace);
        QTest::keyClick(Notas(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(receptor.abiertas, abre ? QList<QUrl>{QUrl(direccion)} : QList<QUrl>{});
        // Nada de eso cambió el texto.
        QVERIFY(!F().EsApunteModificado());
    }

    // Lo copiado del texto bíblico con un esquema de fondo oscuro ("Ónice": texto amarillo, números celestes,
    // versículo actual blanco) se pega
    // en la página clara de las notas con los colores de la impresión; los números siguen en negrita y elevados,
    // con sus tamaños en puntos. Se ve en los píxeles del editor.
    void pegar_del_texto_biblico()
    {
        m_dialogos->SiguienteDialogo([](QDialog &d) {
            auto *textos = d.findChild<QComboBox *>(u"TextosCB"_qs);
            auto *aceptar = d.findChild<QPushButton *>(u"AceptarBtn"_qs);
            QVERIFY(textos && aceptar);
            textos->lineEdit()->selectAll();
            textos->lineEdit()->del();
            QTest::keyClicks(textos->lineEdit(), u"Ónice"_qs);
            aceptar->click();
        });
        QTest::keyClick(&F(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(ColorQt(F().EstilosPagina().FontText.Color), QColor(Qt::yellow));
        auto *visor = m_v->Control<QTextBrowser>(u"Visor"_qs);
        visor->selectAll();
        visor->copy();
        MuestraPanel();
        Notas()->setFocus();
        QTest::keyClick(Notas(), Qt::Key_V, Qt::ControlModifier);
        QTextDocument *doc = Notas()->document();
        QVERIFY(doc->characterCount() > 20);
        QSet<QString> colores;
        bool numero = false;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (it.fragment().text().trimmed().isEmpty())
                    continue;
                QVERIFY2(f.fontPointSize() > 0, qPrintable(it.fragment().text()));
                colores.insert(f.foreground().color().name());
                if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
                    numero = true;
                    QVERIFY(f.fontWeight() >= QFont::Bold);
                    QCOMPARE(f.foreground().color(), QColor(0x80, 0, 0));
                }
            }
        }
        QVERIFY(numero);
        QCOMPARE(colores, (QSet<QString>{u"#800000"_qs, u"#008080"_qs, u"#000000"_qs}));
        // En pantalla: nada del amarillo, celeste o blanco del esquema sobre el blanco de la página; sí texto oscuro.
        const QImage imagen = Notas()->viewport()->grab().toImage();
        int claros = 0;
        int oscuros = 0;
        for (int y = 0; y < imagen.height(); ++y) {
            for (int x = 0; x < imagen.width(); ++x) {
                const QColor c = imagen.pixelColor(x, y);
                if (c.blue() < 90 && c.red() > 200 && c.green() > 200)
                    ++claros; // amarillo
                if (c.red() < 90 && c.green() > 200 && c.blue() > 200)
                    ++claros; // celeste
                if (c.lightness() < 100)
                    ++oscuros;
            }
        }
        QCOMPARE(claros, 0);
        QVERIFY(oscuros > 50);
    }

    // Guardar desde la pregunta de "Abrir" y después cancelar el archivo a abrir: lo guardado ya no tiene cambios,
    // así que "Guardar" queda apagado.
    void guardado_desde_la_pregunta_apaga_guardar()
    {
        Teclea(u"Mis notas"_qs);
        QVERIFY(GuardarHabilitado());
        m_dialogos->SiguienteRespuesta(QMessageBox::Yes);
        m_dialogos->SiguienteRespuesta(Ruta(u"desde-la-pregunta.rtf"_qs));
        m_dialogos->SiguienteRespuesta(QString());
        m_v->Dispara(u"ArchivoAbrir"_qs);
        QCOMPARE(Pedidos(), (QList<Tipo>{Tipo::Pregunta, Tipo::GuardarArchivo, Tipo::AbrirArchivo}));
        QCOMPARE(TextoRtf(Ruta(u"desde-la-pregunta.rtf"_qs)), u"Mis notas"_qs);
        QVERIFY(!F().EsApunteModificado());
        QVERIFY(!GuardarHabilitado());
        // Escribir de nuevo lo vuelve a encender.
        Teclea(u"!"_qs);
        QVERIFY(GuardarHabilitado());
    }

    // Los colores: la paleta aplica el suyo y marca "Automático" solo sin color; "Automático" pone el del texto
    // del sistema y queda marcado; "Más colores..." parte del color de la paleta. La barra del icono lo muestra.
    void colores()
    {
        auto *colores = m_v->Control<QToolButton>(u"Colores"_qs);
        auto *automatico = colores->menu()->findChild<QAction *>(u"ClrDefault"_qs);
        auto *mas = colores->menu()->findChild<QAction *>(u"MoreColors"_qs);
        QVERIFY(automatico && mas);
        const auto barra = [colores](QIcon::Mode modo) {
            return colores->icon().pixmap(QSize(16, 16), modo).toImage().pixelColor(8, 14);
        };
        QVERIFY(!automatico->isChecked());
        QCOMPARE(barra(QIcon::Normal), QColor(Qt::black));

        Teclea(u"rojo azul gris"_qs);
        Selecciona(u"rojo"_qs);
        auto *muestraRoja = colores->menu()->findChild<QToolButton *>(u"Muestra16"_qs);
        QCOMPARE(muestraRoja->toolTip(), u"Rojo"_qs);
        muestraRoja->click();
        QCOMPARE(FormatoDe(Notas()->document(), u"rojo"_qs).foreground().color(), QColor(Qt::red));
        QVERIFY(!automatico->isChecked());
        QCOMPARE(barra(QIcon::Normal), QColor(Qt::red));
        QVERIFY(barra(QIcon::Disabled) != QColor(Qt::red));

        // La parte principal del botón aplica el color de la paleta a otra selección.
        Selecciona(u"gris"_qs);
        colores->click();
        QCOMPARE(FormatoDe(Notas()->document(), u"gris"_qs).foreground().color(), QColor(Qt::red));

        Selecciona(u"azul"_qs);
        m_dialogos->SiguienteRespuesta(QColor(0x12, 0x34, 0x56));
        mas->trigger();
        QCOMPARE(m_dialogos->Pedidos().constLast().texto, QColor(Qt::red).name());
        QCOMPARE(FormatoDe(Notas()->document(), u"azul"_qs).foreground().color(), QColor(0x12, 0x34, 0x56));
        // Cancelado, nada cambia.
        mas->trigger();
        QCOMPARE(FormatoDe(Notas()->document(), u"azul"_qs).foreground().color(), QColor(0x12, 0x34, 0x56));

        Selecciona(u"rojo"_qs);
        automatico->trigger();
        QVERIFY(automatico->isChecked());
        const QColor sistema = ColoresSistema::ColorActual(ColoresSistema::COLOR_WINDOWTEXT);
        QCOMPARE(FormatoDe(Notas()->document(), u"rojo"_qs).foreground().color(), sistema);
        QCOMPARE(barra(QIcon::Normal), sistema);
    }

    // Reflejar la selección nunca escribe: una selección de letras y tamaños mezclados sigue así aunque la
    // barra muestre los del primer carácter, y aunque el foco pase por sus cajas.
    void seleccion_mezclada_no_se_aplana()
    {
        Teclea(u"uno dos"_qs);
        Selecciona(u"dos"_qs);
        EscribeEnCaja(u"TipoLetra"_qs, u"Courier New"_qs, true);
        EscribeEnCaja(u"Tamano"_qs, u"14"_qs, true);
        QCOMPARE(FormatoDe(Notas()->document(), u"dos"_qs).font().family(), u"Courier New"_qs);
        QCOMPARE(FormatoDe(Notas()->document(), u"dos"_qs).fontPointSize(), 14.0);
        const QString antes = Notas()->toHtml();
        SeleccionaTodo();
        QCOMPARE(m_v->Control<QComboBox>(u"TipoLetra"_qs)->currentText(), u"Arial"_qs);
        QCOMPARE(m_v->Control<QComboBox>(u"Tamano"_qs)->currentText(), u"10"_qs);
        for (const QString &caja : {u"TipoLetra"_qs, u"Tamano"_qs}) {
            m_v->Control<QComboBox>(caja)->setFocus();
            Notas()->setFocus();
        }
        QCOMPARE(Notas()->toHtml(), antes);
        Selecciona(u"dos"_qs);
        QCOMPARE(m_v->Control<QComboBox>(u"TipoLetra"_qs)->currentText(), u"Courier New"_qs);
        QCOMPARE(m_v->Control<QComboBox>(u"Tamano"_qs)->currentText(), u"14"_qs);
    }

    // La letra se aplica al confirmarla, no a cada tecla; el tamaño ha de ser un entero de 1 a 1638.
    void letra_y_tamano_data()
    {
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("mensaje");
        const QString noEsEntero = u"'%1' no es un valor entero válido"_qs;
        const QString fueraDeRango = u"'%1' no es un tamaño de letra válido: ha de ser un número entero del 1 al 1638"_qs;
        QTest::newRow("entero") << u"16"_qs << true << QString();
        QTest::newRow("el mayor") << u"1638"_qs << true << QString();
        QTest::newRow("letras") << u"grande"_qs << false << noEsEntero;
        QTest::newRow("decimal") << u"10,5"_qs << false << noEsEntero;
        QTest::newRow("cero") << u"0"_qs << false << fueraDeRango;
        QTest::newRow("enorme") << u"2000"_qs << false << fueraDeRango;
    }
    void letra_y_tamano()
    {
        QFETCH(QString, tamano);
        QFETCH(bool, valido);
        QFETCH(QString, mensaje);
        Teclea(u"palabra"_qs);
        SeleccionaTodo();
        EscribeEnCaja(u"TipoLetra"_qs, u"Times New Roman"_qs, false);
        QVERIFY(FormatoDe(Notas()->document(), u"palabra"_qs).font().family() != u"Times New Roman"_qs);
        QTest::keyClick(m_v->Control<QComboBox>(u"TipoLetra"_qs)->lineEdit(), Qt::Key_Return);
        QCOMPARE(FormatoDe(Notas()->document(), u"palabra"_qs).font().family(), u"Times New Roman"_qs);

        m_dialogos->Limpia();
        EscribeEnCaja(u"Tamano"_qs, tamano, true);
        const QTextCharFormat f = FormatoDe(Notas()->document(), u"palabra"_qs);
        if (valido) {
            QCOMPARE(f.fontPointSize(), tamano.toDouble());
            QCOMPARE(m_dialogos->Mensajes(), QStringList{});
        } else {
            QCOMPARE(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : 10.0, 10.0);
            QCOMPARE(m_dialogos->Mensajes(), QStringList{mensaje.arg(tamano)});
            QCOMPARE(m_v->Control<QComboBox>(u"Tamano"_qs)->currentText(), u"10"_qs);
        }
    }

    // Las marcas de formato siguen al texto tras cada orden: una alineación ya puesta sigue marcada al volver a
    // elegirla, y alternar negrita dos veces deja la marca como el texto.
    void marcas_siguen_al_texto()
    {
        Teclea(u"texto"_qs);
        QAction *izquierda = m_v->Accion(u"FormatoIzquierda"_qs);
        QAction *centrado = m_v->Accion(u"FormatoCentrado"_qs);
        QAction *negrita = m_v->Accion(u"FormatoNegrita"_qs);
        QAction *vinetas = m_v->Accion(u"FormatoVinetas"_qs);
        QVERIFY(izquierda->isChecked());
        izquierda->trigger();
        QVERIFY(izquierda->isChecked());
        centrado->trigger();
        QVERIFY(centrado->isChecked());
        QVERIFY(!izquierda->isChecked());
        QVERIFY(BloqueDe(Notas()->document(), u"texto"_qs).blockFormat().alignment() & Qt::AlignHCenter);
        SeleccionaTodo();
        negrita->trigger();
        QVERIFY(negrita->isChecked());
        QCOMPARE(FormatoDe(Notas()->document(), u"texto"_qs).fontWeight(), int(QFont::Bold));
        negrita->trigger();
        QVERIFY(!negrita->isChecked());
        vinetas->trigger();
        QVERIFY(vinetas->isChecked());
        QVERIFY(BloqueDe(Notas()->document(), u"texto"_qs).textList());
        // Ctrl+B en las notas es la negrita de las notas.
        QTest::keyClick(Notas(), Qt::Key_B, Qt::ControlModifier);
        QVERIFY(negrita->isChecked());
        QCOMPARE(FormatoDe(Notas()->document(), u"texto"_qs).fontWeight(), int(QFont::Bold));
    }

    // Las cajas de Qt hablan español: la pregunta lleva "Sí", "No" y "Cancelar" y el icono pedido.
    void pregunta_en_espanol()
    {
        QStringList botones;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caja)
                return;
            icono = caja->icon();
            for (QAbstractButton *b : caja->buttons())
                botones << b->text().remove(u'&');
            caja->button(QMessageBox::Cancel)->click();
        });
        DialogosQt reales;
        const auto r = reales.Pregunta(&F(), u"¿Seguro?"_qs, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                       QMessageBox::Warning);
        QCOMPARE(r, QMessageBox::Cancel);
        botones.sort();
        QCOMPARE(botones, (QStringList{u"Cancelar"_qs, u"No"_qs, u"Sí"_qs}));
        QCOMPARE(icono, QMessageBox::Warning);
    }
};

QTEST_MAIN(TestApuntesPrincipal)
#include "TestApuntesPrincipal.moc"
