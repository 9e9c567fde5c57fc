#include "AlmacenSeparadores.h"
#include "DatosUsuario.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Principal.h"
#include "Separador.h"
#include "SeparadoresVentana.h"
#include "SinPrivilegios.h"
#include "VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>

#include <memory>

using SeparadoresVentana::Lineas;

namespace {

QByteArray Lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

bool Escribe(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

// Lo que dice el archivo guardado: "nombre@libro:capítulo:versículo", registro por registro.
QStringList Registros(const QByteArray &bytes)
{
    QStringList r;
    for (qsizetype i = 0; i + RegistroSeparador::Tamano <= bytes.size(); i += RegistroSeparador::Tamano) {
        const TSeparador s = RegistroSeparador::Decodifica(QByteArrayView(bytes).sliced(i, RegistroSeparador::Tamano));
        r << QStringLiteral("%1@%2:%3:%4").arg(s.NombreTexto()).arg(s.Libro).arg(s.Capitulo).arg(s.Versiculo);
    }
    if (bytes.size() % RegistroSeparador::Tamano != 0)
        r << QStringLiteral("<%1 bytes sueltos>").arg(bytes.size() % RegistroSeparador::Tamano);
    return r;
}

} // namespace

// Lo que la ventana guarda por su cuenta y vuelve al arrancar otra vez: la tabla de separadores (con sus órdenes
// de cambiar nombre, quitar y mover) y las notas que estaban abiertas.
class TestGuardadosPrincipal : public QObject
{
    Q_OBJECT

private:
    BancoVentana m_banco;
    std::unique_ptr<VentanaPrueba> m_v;
    DialogosPrueba *m_dialogos = nullptr;

    QListWidget *Lista() const { return m_v->Control<QListWidget>(u"SeparadoresLB"_qs); }
    QString Guardado() const { return DatosUsuario::Archivo(AlmacenSeparadores::NombreArchivo); }
    const VerseRef &Cita() const { return m_v->Estado().CitaActual(); }
    QTextEdit *Notas() const { return m_v->Control<QTextEdit>(u"ApuntesRE"_qs); }
    QString TituloNotas() const { return m_v->Control<QDockWidget>(u"ApuntesDP"_qs)->windowTitle(); }

    // Cierra la ventana como el usuario y arranca otra con los mismos ajustes y datos.
    void Reinicia()
    {
        m_v->Cierra();
        m_dialogos->Limpia();
        m_v.reset();
        m_v = std::make_unique<VentanaPrueba>(m_banco.Carpeta(u"programa"_qs));
    }

    // Lo que se mostró al arrancar, aparte de la cita del día.
    QStringList MensajesAlArrancar() const { return m_dialogos->Mensajes(); }

    void Asigna(const QString &cita, const QString &nombre) { SeparadoresVentana::Asigna(*m_v, *m_dialogos, cita, nombre); }
    void Tres() { SeparadoresVentana::Tres(*m_v, *m_dialogos); }

    // La línea `fila` actual y el foco en la lista, como tras un clic.
    void EnLaLinea(int fila)
    {
        m_v->Ventana().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_v->Ventana()));
        QListWidget *lista = Lista();
        const QRect r = lista->visualItemRect(lista->item(fila));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCOMPARE(lista->currentRow(), fila);
        QCOMPARE(QApplication::focusWidget(), lista);
    }

    // F2, el nombre nuevo en el editor de la línea y la tecla que lo cierra.
    void Renombra(int fila, const QString &nombre, Qt::Key cierre = Qt::Key_Return)
    {
        EnLaLinea(fila);
        QTest::keyClick(Lista(), Qt::Key_F2);
        QLineEdit *editor = nullptr;
        QTRY_VERIFY((editor = Lista()->viewport()->findChild<QLineEdit *>()) && editor->isVisible());
        editor->selectAll();
        // keyClicks no escribe letras acentuadas: se insertan como al pegar.
        editor->insert(nombre);
        QTest::keyClick(editor, cierre);
        QTRY_VERIFY(!Lista()->viewport()->findChild<QLineEdit *>() ||
                    !Lista()->viewport()->findChild<QLineEdit *>()->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_banco.Prepara());
        m_dialogos = &m_banco.Dialogos();
    }

    void init() { m_v = m_banco.Nueva(); }

    void cleanup() { m_v.reset(); }

    // Asignados, con otro nombre, quitados y movidos: cada cambio llega al archivo guardado en el acto, y al arrancar
    // otra vez la lista es la misma y cada línea lleva a su cita.
    void separadores_vuelven_tras_reiniciar()
    {
        QVERIFY(!QFileInfo::exists(Guardado()));
        Tres();
        QCOMPARE(Registros(Lee(Guardado())),
                 (QStringList{u"Nicodemo@43:3:2"_qs, u"Sermón@40:5:1"_qs, u"Reposo@1:2:3"_qs}));

        Renombra(1, u"Bienaventuranzas"_qs);
        QCOMPARE(Lineas(Lista()), (QStringList{u"Nicodemo"_qs, u"Bienaventuranzas"_qs, u"Reposo"_qs}));
        QCOMPARE(Registros(Lee(Guardado())).at(1), u"Bienaventuranzas@40:5:1"_qs);

        // Escape deja el nombre como estaba; un nombre vacío también.
        Renombra(0, u"No vale"_qs, Qt::Key_Escape);
        Renombra(0, QString());
        QCOMPARE(Lineas(Lista()).at(0), u"Nicodemo"_qs);

        EnLaLinea(2);
        QTest::keyClick(Lista(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(Lineas(Lista()), (QStringList{u"Nicodemo"_qs, u"Reposo"_qs, u"Bienaventuranzas"_qs}));
        QCOMPARE(Lista()->currentRow(), 1);
        QCOMPARE(Registros(Lee(Guardado())),
                 (QStringList{u"Nicodemo@43:3:2"_qs, u"Reposo@1:2:3"_qs, u"Bienaventuranzas@40:5:1"_qs}));

        // Quitar pregunta; "No" no quita.
        EnLaLinea(0);
        const VerseRef antes = Cita();
        const qsizetype historia = m_v->Estado().Historia().ListaAtras().size();
        m_dialogos->Limpia();
        m_dialogos->SiguienteRespuesta(QMessageBox::No);
        QTest::keyClick(Lista(), Qt::Key_Delete);
        QCOMPARE(Lista()->count(), 3);
        m_dialogos->SiguienteRespuesta(QMessageBox::Yes);
        QTest::keyClick(Lista(), Qt::Key_Delete);
        QCOMPARE(m_dialogos->Pedidos().size(), 2);
        QCOMPARE(m_dialogos->Pedidos().at(1).texto, u"¿Quitar el separador «Nicodemo»?"_qs);
        QCOMPARE(Lineas(Lista()), (QStringList{u"Reposo"_qs, u"Bienaventuranzas"_qs}));
        // Quitar no lleva a ningún lado.
        QCOMPARE(Cita(), antes);
        QCOMPARE(m_v->Estado().Historia().ListaAtras().size(), historia);
        QCOMPARE(Registros(Lee(Guardado())), (QStringList{u"Reposo@1:2:3"_qs, u"Bienaventuranzas@40:5:1"_qs}));

        Reinicia();
        QCOMPARE(Lineas(Lista()), (QStringList{u"Reposo"_qs, u"Bienaventuranzas"_qs}));
        QVERIFY(MensajesAlArrancar().isEmpty());
        EnLaLinea(1);
        QCOMPARE(Cita(), (VerseRef{40, 5, 1}));
        EnLaLinea(0);
        QCOMPARE(Cita(), (VerseRef{1, 2, 3}));
    }

    // El menú contextual de la lista tiene las cuatro órdenes, habilitadas según la línea actual.
    void ordenes_de_la_lista()
    {
        QStringList nombres;
        for (const QAction *a : Lista()->actions())
            nombres << a->text() + u'=' + a->shortcut().toString(QKeySequence::PortableText);
        QCOMPARE(nombres, (QStringList{u"Cambiar nombre=F2"_qs, u"Quitar=Del"_qs, u"Subir=Ctrl+Up"_qs,
                                       u"Bajar=Ctrl+Down"_qs}));
        QCOMPARE(Lista()->contextMenuPolicy(), Qt::ActionsContextMenu);
        const auto habilitadas = [this] {
            QString s;
            for (const QAction *a : Lista()->actions())
                s += a->isEnabled() ? u'1' : u'0';
            return s;
        };
        QCOMPARE(habilitadas(), u"0000"_qs);
        Tres();
        EnLaLinea(0);
        QCOMPARE(habilitadas(), u"1101"_qs);
        EnLaLinea(1);
        QCOMPARE(habilitadas(), u"1111"_qs);
        EnLaLinea(2);
        QCOMPARE(habilitadas(), u"1110"_qs);
    }

    // Un nombre con caracteres que el archivo no guarda: queda con "?" y se avisa, como al asignar.
    void nombre_que_el_archivo_no_guarda()
    {
        Tres();
        m_dialogos->Limpia();
        Renombra(2, u"Shabat ✡"_qs);
        QCOMPARE(Lineas(Lista()).at(2), u"Shabat ?"_qs);
        QCOMPARE(m_dialogos->Pedidos().size(), 1);
        QCOMPARE(m_dialogos->Pedidos().at(0).tipo, DialogosPrueba::Tipo::Informacion);
        QVERIFY2(m_dialogos->Mensajes().at(0).contains(u"«Shabat ?»"), qPrintable(m_dialogos->Mensajes().at(0)));
        QCOMPARE(Registros(Lee(Guardado())).at(2), u"Shabat ?@1:2:3"_qs);
    }

    // Arrastrar una línea a otro lugar cambia el orden de la tabla guardada. El arrastre es del servidor X (la
    // plataforma "offscreen" no arrastra): un ratón de verdad, movido por xdotool, bajo Xvfb.
    void arrastrar_cambia_el_orden()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("arrastrar necesita un servidor X: lo prueba test_guardados_principal_x11");
        const QString xdotool = QStandardPaths::findExecutable(u"xdotool"_qs);
        QVERIFY2(!xdotool.isEmpty(), "falta xdotool");
        Tres();
        QListWidget *lista = Lista();
        m_v->Ventana().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_v->Ventana()));
        QWidget *vista = lista->viewport();
        const QPoint desde = vista->mapToGlobal(lista->visualItemRect(lista->item(2)).center());
        const QPoint hasta = vista->mapToGlobal(lista->visualItemRect(lista->item(0)).topLeft() + QPoint(8, 2));
        const auto punto = [](const QPoint &p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
        // Las pausas son las de una mano: el arrastre empieza tras moverse con el botón apretado.
        QProcess raton;
        raton.start(xdotool, QStringList{u"mousemove"_qs} + punto(desde)
                                 + QStringList{u"sleep"_qs, u"0.3"_qs, u"mousedown"_qs, u"1"_qs, u"sleep"_qs, u"0.3"_qs,
                                               u"mousemove_relative"_qs, u"--"_qs, u"0"_qs, u"-12"_qs, u"sleep"_qs,
                                               u"0.3"_qs, u"mousemove"_qs}
                                 + punto(hasta)
                                 + QStringList{u"sleep"_qs, u"0.3"_qs, u"mousemove_relative"_qs, u"1"_qs, u"0"_qs,
                                               u"sleep"_qs, u"0.3"_qs, u"mouseup"_qs, u"1"_qs});
        QTRY_VERIFY_WITH_TIMEOUT(raton.state() == QProcess::NotRunning, 20000);
        QCOMPARE(raton.exitCode(), 0);
        QTRY_COMPARE(Lineas(lista), (QStringList{u"Reposo"_qs, u"Nicodemo"_qs, u"Sermón"_qs}));
        QCOMPARE(Registros(Lee(Guardado())),
                 (QStringList{u"Reposo@1:2:3"_qs, u"Nicodemo@43:3:2"_qs, u"Sermón@40:5:1"_qs}));
        // Después de arrastrar, cada línea sigue llevando a su cita.
        EnLaLinea(0);
        QCOMPARE(Cita(), (VerseRef{1, 2, 3}));
    }

    // "Abrir Separadores" reemplaza la tabla y la guardada la sigue; "Guardar Separadores" escribe el archivo
    // elegido y nada más.
    void abrir_y_guardar_otros_archivos()
    {
        Tres();
        const QString otro = m_banco.Carpeta(u"otros.dat"_qs);
        m_dialogos->SiguienteRespuesta(otro);
        m_v->Control<QPushButton>(u"GuardarSeparadorLink"_qs)->click();
        QCOMPARE(Lee(otro), Lee(Guardado()));
        const QString abrir = m_banco.Carpeta(u"uno.dat"_qs);
        QVERIFY(Escribe(abrir, RegistroSeparador::Codifica({19, 23, 1, "Pastor"})));
        m_dialogos->SiguienteRespuesta(abrir);
        m_v->Control<QPushButton>(u"AbrirLink"_qs)->click();
        QCOMPARE(Lineas(Lista()), QStringList{u"Pastor"_qs});
        QCOMPARE(Registros(Lee(Guardado())), QStringList{u"Pastor@19:23:1"_qs});
        Reinicia();
        QCOMPARE(Lineas(Lista()), QStringList{u"Pastor"_qs});
        QCOMPARE(Registros(Lee(otro)).size(), 3);
    }

    // Un archivo guardado roto: el mensaje de siempre al arrancar, la lista vacía, el archivo roto aparte y la
    // ventana sigue; el primer separador nuevo escribe un archivo sano.
    void separadores_guardados_rotos()
    {
        Tres();
        m_v->Cierra();
        m_v.reset();
        const QByteArray roto = Lee(Guardado()).left(600);
        QVERIFY(Escribe(Guardado(), roto));
        m_dialogos->Limpia();
        m_v = std::make_unique<VentanaPrueba>(m_banco.Carpeta(u"programa"_qs));
        const QStringList mensajes = MensajesAlArrancar();
        QCOMPARE(mensajes.size(), 1);
        QVERIFY2(mensajes.at(0).contains(u"«Separadores.dat» no es un archivo de separadores: mide 600 bytes"),
                 qPrintable(mensajes.at(0)));
        QCOMPARE(Lista()->count(), 0);
        QCOMPARE(Lee(Guardado() + AlmacenSeparadores::SufijoDanado), roto);
        Asigna(u"ap 22.3"_qs, u"Fin"_qs);
        QCOMPARE(Registros(Lee(Guardado())), QStringList{u"Fin@66:22:3"_qs});
    }

    // Cuando el cambio no llega al disco se dice, la lista lo conserva y el archivo anterior no se toca.
    void separador_que_no_se_puede_guardar()
    {
        Asigna(u"gn 1.1"_qs, u"Principio"_qs);
        const QByteArray previo = Lee(Guardado());
        // La carpeta de datos pasa a ser un archivo (también para root): nada se puede escribir dentro.
        const QString carpeta = DatosUsuario::Carpeta();
        QVERIFY(QFile::rename(carpeta.chopped(1), carpeta.chopped(1) + u".aparte"_qs));
        QVERIFY(Escribe(carpeta.chopped(1), "no soy una carpeta"));
        m_dialogos->Limpia();
        Asigna(u"jn 3.3"_qs, u"Nicodemo"_qs);
        QCOMPARE(m_dialogos->Mensajes().size(), 1);
        QVERIFY2(m_dialogos->Mensajes().at(0).startsWith(u"No se pudieron guardar los separadores"),
                 qPrintable(m_dialogos->Mensajes().at(0)));
        QCOMPARE(m_dialogos->Pedidos().last().tipo, DialogosPrueba::Tipo::Error);
        QCOMPARE(Lineas(Lista()), (QStringList{u"Principio"_qs, u"Nicodemo"_qs}));
        QCOMPARE(Lee(carpeta.chopped(1) + u".aparte/"_qs + AlmacenSeparadores::NombreArchivo), previo);
        QVERIFY(QFile::remove(carpeta.chopped(1)));
        QVERIFY(QFile::rename(carpeta.chopped(1) + u".aparte"_qs, carpeta.chopped(1)));
    }

    // Las notas que estaban abiertas al cerrar vuelven al arrancar; si su archivo ya no está, empiezan nuevas sin
    // decir nada; si está y no se puede leer, se dice.
    void notas_tras_reiniciar_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("despues"); // qué le pasa al archivo antes de arrancar otra vez
        QTest::addColumn<bool>("vuelven");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("abiertas de un archivo") << u"abrir"_qs << QString() << true << false;
        QTest::newRow("guardadas con un nombre") << u"guardar"_qs << QString() << true << false;
        QTest::newRow("nuevas sin guardar") << u"nuevas"_qs << QString() << false << false;
        QTest::newRow("abiertas y después Nuevo") << u"abrir y nuevo"_qs << QString() << false << false;
        QTest::newRow("el archivo ya no está") << u"abrir"_qs << u"borrar"_qs << false << false;
        QTest::newRow("el archivo ya no se puede leer") << u"abrir"_qs << u"sin permiso"_qs << false << true;
    }

    void notas_tras_reiniciar()
    {
        QFETCH(QString, como);
        QFETCH(QString, despues);
        QFETCH(bool, vuelven);
        QFETCH(bool, aviso);
        const QString ruta = m_banco.Carpeta(u"notas-%1.rtf"_qs.arg(QString::fromUtf8(QTest::currentDataTag()).size()));
        QFile::remove(ruta);
        if (como.startsWith(u"abrir")) {
            QVERIFY(Escribe(ruta, "{\\rtf1\\ansi Lo que {\\b escrib\\'ed} ayer\\par}"));
            m_dialogos->SiguienteRespuesta(ruta);
            m_v->Dispara(u"ArchivoAbrir"_qs);
            if (como.endsWith(u"nuevo"))
                m_v->Dispara(u"ArchivoNuevo"_qs);
        } else if (como == u"guardar") {
            // La marca de "Apuntes" puede estar puesta con el panel oculto: una vez la quita, otra lo muestra.
            for (int i = 0; i < 2 && m_v->Control<QDockWidget>(u"ApuntesDP"_qs)->isHidden(); ++i)
                m_v->Dispara(u"VerApuntes"_qs);
            Notas()->setFocus();
            QTest::keyClicks(Notas(), u"Lo que escribi ayer"_qs);
            m_dialogos->SiguienteRespuesta(ruta);
            m_v->Dispara(u"ArchivoGuardarComo"_qs);
        }
        const QString texto = Notas()->toPlainText();

        m_v->Cierra();
        m_v.reset();
        if (despues == u"borrar")
            QVERIFY(QFile::remove(ruta));
        if (despues == u"sin permiso")
            QVERIFY(QFile::setPermissions(ruta, QFileDevice::WriteOwner));
        m_dialogos->Limpia();
        {
            SinPrivilegiosDeLectura sinPrivilegios;
            QVERIFY(sinPrivilegios.Vale());
            m_v = std::make_unique<VentanaPrueba>(m_banco.Carpeta(u"programa"_qs));
        }
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        TOrvelaForm &f = m_v->Ventana();
        if (vuelven) {
            QVERIFY(!texto.isEmpty());
            QCOMPARE(Notas()->toPlainText(), texto);
            QCOMPARE(f.Apunte(), QFileInfo(ruta).absoluteFilePath());
            QCOMPARE(TituloNotas(), u"Apuntes - "_qs + QFileInfo(ruta).fileName());
            QVERIFY(!f.EsApunteNuevo());
        } else {
            QVERIFY(Notas()->toPlainText().isEmpty());
            QCOMPARE(f.Apunte(), u"Nota.rtf"_qs);
            QCOMPARE(TituloNotas(), u"Apuntes - Nota.rtf"_qs);
            QVERIFY(f.EsApunteNuevo());
        }
        QVERIFY(!f.EsApunteModificado());
        // Recién leídas no tienen nada que guardar (unas nuevas sí se pueden guardar con el panel a la vista).
        if (vuelven)
            QVERIFY(!m_v->Accion(u"ArchivoGuardar"_qs)->isEnabled());
        const QStringList mensajes = MensajesAlArrancar();
        if (aviso) {
            QCOMPARE(mensajes.size(), 1);
            QVERIFY2(mensajes.at(0).startsWith(u"No se pudo abrir el archivo \"%1\""_qs.arg(QDir::toNativeSeparators(ruta))),
                     qPrintable(mensajes.at(0)));
        } else {
            QCOMPARE(mensajes, QStringList());
        }

        // Cerrar sin tocarlas las deja para la próxima vez igual.
        Reinicia();
        QCOMPARE(m_v->Ventana().Apunte(), vuelven ? QFileInfo(ruta).absoluteFilePath() : u"Nota.rtf"_qs);
    }
};

QTEST_MAIN(TestGuardadosPrincipal)
#include "TestGuardadosPrincipal.moc"
