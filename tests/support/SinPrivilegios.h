#pragma once

// Las pruebas corren como root, que lee y entra en cualquier carpeta aunque sus permisos digan que no: una prueba
// de "sin permiso" no probaría nada. Mientras vive, este hilo pierde ese privilegio y los permisos valen para él
// como para cualquier usuario. Sin root no hace nada: los permisos ya valen.
class SinPrivilegiosDeLectura
{
public:
    SinPrivilegiosDeLectura();
    ~SinPrivilegiosDeLectura();
    SinPrivilegiosDeLectura(const SinPrivilegiosDeLectura &) = delete;
    SinPrivilegiosDeLectura &operator=(const SinPrivilegiosDeLectura &) = delete;

    // false si no se pudo (el sistema no deja cambiar las capacidades).
    bool Vale() const { return m_vale; }

private:
    bool m_vale = false;
};

// Para un proceso hijo, entre fork y exec (QProcess::setChildProcessModifier): el programa que arranca, aunque sea
// de root, no tendrá ese privilegio. Solo usa llamadas al sistema, seguras tras fork.
void QuitaPrivilegiosDeLecturaAlHijo();
