#pragma once

#include "EstilosTexto.h"
#include "TablaTemas.h"

#include <QFlags>
#include <QString>

#include <functional>

class Catalogo;

// Los cambios pendientes del diálogo de opciones: "Aceptar" aplica los marcados, en su orden.
enum Cambio : quint16 {
    caTema = 1 << 0,
    caTexto = 1 << 1,
    caNumeracion = 1 << 2,
    caVerso = 1 << 3,
    caFondoTexto = 1 << 4,
    caIconos = 1 << 5,
    caLibro = 1 << 6,
    caFondoLibro = 1 << 7,
    caFondoCampos = 1 << 8,
    caBiblias = 1 << 9,
    caVoz = 1 << 10,
    caVelocidad = 1 << 11,
    caVolumen = 1 << 12,
};
Q_DECLARE_FLAGS(Cambios, Cambio)
Q_DECLARE_OPERATORS_FOR_FLAGS(Cambios)

// Las seis marcas de los estilos de la página, las que pone cada esquema.
constexpr Cambios MarcasEstilo = Cambios(caTexto | caNumeracion | caVerso | caFondoTexto | caLibro | caFondoLibro);

// Lo que el diálogo tiene elegido al aceptar.
struct EleccionOpciones
{
    QString temaInterfaz;
    int iconos = 0;
    QString fuenteTexto;
    QString fuenteNumero;
    QString fuenteVerso;
    QString fuenteLibro;
    ColoresEsquema colores;
    QString textoEsquema;
    int voz = -1;
    int velocidad = 0;
    int volumen = 100;
};

// Lo que "Aceptar" cambia en la ventana principal, paso por paso.
class DestinoOpciones
{
public:
    virtual ~DestinoOpciones() = default;
    virtual void PonTemaInterfaz(const QString &nombre) = 0;
    virtual EstilosTexto &Estilos() = 0;
    virtual void AplicaEstilos() = 0;
    // Vuelve a construir la página actual (y con ella aplica los estilos).
    virtual void MuestraPagina() = 0;
    // El valor guardado "SizeIcons" y los iconos de la barra principal.
    virtual void PonIconos(int indice) = 0;
    virtual void VerificaBiblias() = 0;
    // La voz de esa entrada de la lista, el valor "Voz" y el panel de la voz.
    virtual void PonVoz(int indice) = 0;
    // "Detener voz".
    virtual void DetenVoz() = 0;
    virtual void PonVelocidad(int velocidad) = 0;
    virtual void PonVolumen(int volumen) = 0;
    // El nombre del esquema: panel de estado, el de la ventana y el valor "Tema".
    virtual void PonEsquema(const QString &nombre) = 0;
    virtual void ConfirmaCatalogo() = 0;
};

// "Aceptar": sin cambios no hace nada (la transacción se deshace al cerrar).
void Acepta(Cambios cambios, const EleccionOpciones &eleccion, DestinoOpciones &destino);

// Lo que la ventana principal tenía al abrir el diálogo; "Cancelar" lo vuelve a poner.
struct EstadoInicial
{
    QString tema;
    int iconos = 0;
    int esquema = -1;
    EstilosTexto estilos;

    static EstadoInicial Toma(const QString &tema, int iconos, int esquema, const EstilosTexto &estilos);
    void RestauraEstilos(EstilosTexto &destino) const;
};

// "Reiniciar": los estilos de fábrica. Los tamaños de las letras de la página son tamaños HTML (1 a 7).
void Reinicia(EstilosTexto &estilos);
struct SelectoresTexto
{
    QString fuenteTexto;
    QString fuenteNumero;
    QString fuenteVerso;
    QString fuenteLibro;
    ColoresEsquema colores;
};
// Los selectores que corresponden a esos estilos de fábrica.
SelectoresTexto SelectoresReiniciados();

// Los colores que pone el esquema `indice`: los de la tabla, los personales para "Personalizado"; ninguno
// para un texto escrito que no es un esquema.
std::optional<ColoresEsquema> ColoresDeEsquema(int indice, const ColoresEsquema &personales);

namespace Versiones {

// Pone `Show` en la fila de ese rowid; false si no hay tal fila. Lanza ErrorBaseDatos.
bool Alterna(Catalogo &catalogo, qint64 rowid, bool mostrar);
// Si ninguna fila queda a la vista, muestra la primera y devuelve true. Lanza ErrorBaseDatos.
bool VerificaBiblias(Catalogo &catalogo);
// Deja que `reemplaza` ponga otro archivo de catálogo (el importador lo hace) mientras el diálogo tiene su
// transacción abierta, que confirmada sobre el archivo viejo se perdería: la deshace, corre `reemplaza`, vuelve a
// abrir el catálogo y, si había transacción, abre otra y pone de nuevo las marcas pendientes (por rowid). Si
// `reemplaza` lanza, hace lo mismo y deja pasar la excepción. Lanza ErrorBaseDatos.
void ReemplazaConMarcas(Catalogo &catalogo, const std::function<void()> &reemplaza);
inline const QString MensajeNinguna = QStringLiteral(
    "¡No se pueden desactivar todos los textos bíblicos!\r\n\r\n  Se ha seleccionado el primer texto de la lista.");

} // namespace Versiones
