#pragma once

#include <QStyle>

#include <span>

// Una acción de la ventana principal: todo lo que la describe, como datos.
struct FilaAccion
{
    enum class Marca { Ninguna, Alterna, AlternaMarcada };

    const char16_t *nombre;
    const char16_t *categoria;
    const char16_t *titulo;
    // Consejo y texto de la barra de estado separados por '|'.
    const char16_t *indicacion;
    const char16_t *atajo;
    Marca marca;
    // Icono del tema y, si el tema no lo tiene, uno estándar de Qt (-1: sin icono).
    const char *icono;
    int iconoEstandar;
};

// Las acciones en su orden.
std::span<const FilaAccion> TablaAcciones();

// Dónde va cada acción. Cada lista es una secuencia de nombres con estas marcas:
//   "-"       separador
//   "~X"      X oculto (acción o separador "~-")
//   "+X"      botón con imagen y texto
//   "[Título" abre un submenú, o el desplegable del botón anterior si no lleva título; "]" lo cierra
struct Colocacion
{
    const char16_t *titulo;
    std::span<const char16_t *const> elementos;
};

std::span<const Colocacion> MenusPrincipales();
std::span<const char16_t *const> BarraPrincipal();
std::span<const char16_t *const> BarraCabecera();
std::span<const char16_t *const> MenuContextualVisor();
