#include "SinPrivilegios.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kCapacidades[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// Pone o quita las dos capacidades del conjunto efectivo de este hilo (volver a ponerlas exige tenerlas permitidas).
bool Efectivas(bool poner)
{
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2] = {};
    if (::syscall(SYS_capget, &cabecera, datos) != 0)
        return false;
    for (const int cap : kCapacidades) {
        const unsigned bit = 1u << (cap % 32);
        __user_cap_data_struct &d = datos[cap / 32];
        if (poner)
            d.effective |= d.permitted & bit;
        else
            d.effective &= ~bit;
    }
    return ::syscall(SYS_capset, &cabecera, datos) == 0;
}

} // namespace

SinPrivilegiosDeLectura::SinPrivilegiosDeLectura()
{
    m_vale = ::geteuid() != 0 || Efectivas(false);
}

SinPrivilegiosDeLectura::~SinPrivilegiosDeLectura()
{
    if (::geteuid() == 0)
        Efectivas(true);
}

void QuitaPrivilegiosDeLecturaAlHijo()
{
    if (::geteuid() != 0)
        return;
    // Fuera del límite, exec no las devuelve; fuera de las heredables y efectivas, tampoco las tiene ya.
    for (const int cap : kCapacidades)
        ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2] = {};
    if (::syscall(SYS_capget, &cabecera, datos) != 0)
        return;
    for (const int cap : kCapacidades) {
        const unsigned bit = 1u << (cap % 32);
        datos[cap / 32].effective &= ~bit;
        datos[cap / 32].inheritable &= ~bit;
    }
    ::syscall(SYS_capset, &cabecera, datos);
}
