#include "ColoresSistema.h"
#include "Dialogos.h"
#include "LectorRtf.h"
#include "Principal.h"
#include "VentanaPrueba.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>

#include <memory>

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
    // cambios no se toca ningún archivo. Si el guardado falla la ventana sigue abierta; si se cancela, se cierra.
    void cerrar_data()
    {
        QTest::addColumn<bool>("titulado");
        QTest::addColumn<bool>("cambiado");
        QTest::addColumn<QString>("respuesta"); // la del diálogo de guardar, si se pide
        QTest::addColumn<bool>("pide");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("con nombre y cambios") << true << true << QString() << false << true;
        QTest::newRow("sin nombre, elige archivo") << false << true << u"cierre.rtf"_qs << true << true;
        QTest::newRow("sin nombre, cancela") << false << true << QString() << true << true;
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
            QCOMPARE(m_dialogos->Mensajes(), QStringList{u"No se pudo guardar el archivo"_qs});
            QVERIFY(F().EsApunteModificado());
        }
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
        QTest::newRow("entero") << u"16"_qs << true;
        QTest::newRow("letras") << u"grande"_qs << false;
        QTest::newRow("decimal") << u"10,5"_qs << false;
        QTest::newRow("cero") << u"0"_qs << false;
        QTest::newRow("enorme") << u"2000"_qs << false;
    }
    void letra_y_tamano()
    {
        QFETCH(QString, tamano);
        QFETCH(bool, valido);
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
            QCOMPARE(m_dialogos->Mensajes(), QStringList{u"'%1' no es un valor entero válido"_qs.arg(tamano)});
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
