#include "Arranque.h"

#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Inicia.h"
#include "Principal.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTimer>

void PreparaAplicacion()
{
    // El nombre de la aplicación, no el de presentación: este se añadiría al título de cada ventana.
    QApplication::setApplicationName(TOrvelaForm::TituloAplicacion);
    QApplication::setOrganizationName(QStringLiteral("Brovan"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvela"));
    // Las letras de diseño que Debian no trae, por sus equivalentes de igual medida.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    // Sin escritorio no hay tema de iconos: breeze viene con el programa.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor")
        QIcon::setThemeName(QStringLiteral("breeze"));
}

int EjecutaOrvela(const QString &dirPrograma, const std::function<void(TOrvelaForm &)> &trasMostrar)
{
    auto inicio = std::make_unique<TIniciaForm>();
    inicio->show();
    inicio->repaint();
    QCoreApplication::processEvents();
    PreparaAplicacion();

    // Los datos nacen antes que la ventana y mueren después: la ventana solo los muestra.
    EstadoLectura estado;
    auto principal = std::make_unique<TOrvelaForm>(estado, dirPrograma);
    try {
        principal->FormCreate([] { QCoreApplication::processEvents(); });
    } catch (const ErrorArranque &e) {
        Dialogos::Actual().Error(inicio.get(), e.Mensaje());
        return e.Codigo();
    } catch (const std::exception &e) {
        Dialogos::Actual().Error(inicio.get(), QStringLiteral("No se pudo iniciar el programa:\r%1")
                                                   .arg(QString::fromLocal8Bit(e.what())));
        return TOrvelaForm::SalidaFallo;
    }
    inicio->hide();
    inicio.reset();
    principal->show();
    if (trasMostrar) {
        TOrvelaForm *ventana = principal.get();
        QTimer::singleShot(0, ventana, [ventana, trasMostrar] { trasMostrar(*ventana); });
    }
    return QApplication::exec();
}
