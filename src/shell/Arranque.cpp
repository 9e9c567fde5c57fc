#include "Arranque.h"

#include "Accesibilidad.h"
#include "AjustesPrincipal.h"
#include "AlmacenAjustes.h"
#include "Catalogo.h"
#include "Dialogos.h"
#include "EstadoLectura.h"
#include "Inicia.h"
#include "Principal.h"
#include "Temas.h"
#include "UbicacionTextos.h"

#ifdef ORVELA_IMPORTA_AL_ARRANCAR
#include "PrimerArranque.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <ctime>

namespace {

// Tras este tiempo cargando sin ventana, se muestra la de inicio.
constexpr qint64 EsperaInicioMs = 150;

} // namespace

qint64 AhoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void PreparaAplicacion()
{
    // El nombre de la aplicación, no el de presentación: este se añadiría al título de cada ventana.
    QApplication::setApplicationName(TOrvelaForm::TituloAplicacion);
    QApplication::setOrganizationName(QStringLiteral("Brovan"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvela"));
    // Los textos propios de Qt (botones "Sí", "Cancelar", los diálogos de archivo) en español, una sola vez.
    static QPointer<QTranslator> traduccionQt;
    if (!traduccionQt) {
        traduccionQt = new QTranslator(qApp);
        if (traduccionQt->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(traduccionQt);
    }
    // Las letras de diseño que Debian no trae, por sus equivalentes de igual medida.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
    // Sin escritorio no hay tema de iconos: breeze viene con el programa.
    SoloElEnfocadoAnunciaFoco();
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor")
        QIcon::setThemeName(QStringLiteral("breeze"));
}

int EjecutaOrvela(const QString &dirPrograma,
                  const std::function<void(TOrvelaForm &, const MarcasArranque &)> &trasCargar,
                  const std::function<void(TOrvelaForm &)> &alPintar)
{
    MarcasArranque marcas;
    marcas.inicio = AhoraNs();
    PreparaAplicacion();
    // La ventana de inicio aparece solo si la carga se alarga: mostrarla cuesta más que una carga corta.
    std::unique_ptr<TIniciaForm> inicio;
    QElapsedTimer reloj;
    reloj.start();
    const auto mientrasCarga = [&inicio, &reloj] {
        if (!inicio && reloj.elapsed() >= EsperaInicioMs) {
            inicio = std::make_unique<TIniciaForm>();
            inicio->show();
            inicio->repaint();
        }
        if (inicio)
            QCoreApplication::processEvents();
    };

    // El tema guardado antes que los widgets: aplicarlo después los repuliría todos.
    Temas::AplicaAntesDeCrear(
        AlmacenAjustes(AjustesPrincipal::Clave, AjustesPrincipal::Seccion).Lee(QStringLiteral("Temas_Theme")));
    marcas.tema = AhoraNs();

#ifdef ORVELA_IMPORTA_AL_ARRANCAR
    // Sin catálogo en ninguna parte (el primer arranque del programa instalado): las Biblias del sistema.
    const QString dirTextos = UbicacionTextos(dirPrograma.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                    : dirPrograma);
    // Una carpeta que no se puede leer no es un primer arranque: la creación dirá por qué.
    if (Catalogo::Comprueba(dirTextos) == Catalogo::Acceso::Ausente)
        OfreceImportarBiblias(dirTextos);
#endif

    // Los datos nacen antes que la ventana y mueren después: la ventana solo los muestra.
    EstadoLectura estado;
    auto principal = std::make_unique<TOrvelaForm>(estado, dirPrograma);
    marcas.ventana = AhoraNs();
    try {
        principal->FormCreate([] { QCoreApplication::processEvents(); }, mientrasCarga);
    } catch (const ErrorArranque &e) {
        Dialogos::Actual().Error(inicio.get(), e.Mensaje());
        return e.Codigo();
    } catch (const std::exception &e) {
        Dialogos::Actual().Error(
            inicio.get(), QStringLiteral("No se pudo iniciar el programa:\r%1").arg(QString::fromLocal8Bit(e.what())));
        return TOrvelaForm::SalidaFallo;
    }
    marcas.carga = AhoraNs();
    inicio.reset();
    if (trasCargar) {
        TOrvelaForm *ventana = principal.get();
        QObject::connect(ventana, &TOrvelaForm::PrimeraPaginaPintada, ventana,
                         [&marcas] { marcas.pintada = AhoraNs(); });
        // En cola: corre cuando las versiones diferidas ya se cargaron.
        QObject::connect(
            ventana, &TOrvelaForm::PrimeraPaginaPintada, ventana,
            [ventana, &marcas, trasCargar] {
                marcas.completa = AhoraNs();
                trasCargar(*ventana, marcas);
            },
            Qt::QueuedConnection);
    }
    if (alPintar) {
        TOrvelaForm *ventana = principal.get();
        QObject::connect(ventana, &TOrvelaForm::PrimeraPaginaPintada, ventana, [ventana, alPintar] { alPintar(*ventana); });
    }
    // El proceso termina con la ventana principal, aunque quede otra abierta (la ayuda, un mensaje).
    QObject::connect(principal.get(), &TOrvelaForm::Cerrando, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    principal->show();
    return QApplication::exec();
}
