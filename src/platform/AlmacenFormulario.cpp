/*
 * Keeps one window's settings as closures over an AlmacenAjustes section. Each Propiedad… call
 * stores a pair of closures: one restores the control from the file, and one writes the control's
 * current value back. The design value read through the getter is the fallback for any entry that
 * is missing or unreadable. Restaura applies the placement first, then the properties, then the
 * named values. Guarda collects placement, properties and values into memory and writes the file
 * once at the end.
 */
#include "AlmacenFormulario.h"

#include <exception>

using FormatoAjustes::Fuente;

namespace {

// Un fallo al aplicar una entrada no detiene las demás.
void Protegido(const std::function<void()> &paso)
{
    // Only exceptions derived from std::exception are caught and logged. Any other exception still
    // escapes to the caller.
    try {
        paso();
    } catch (const std::exception &e) {
        qWarning("Ajuste no aplicado: %s", e.what());
    }
}

} // namespace

AlmacenFormulario::AlmacenFormulario(const QString &clave, const QString &seccion)
    : m_ajustes(clave, seccion)
{
}

QString AlmacenFormulario::NombreEntrada(const QString &propiedad)
{
    QString nombre = propiedad;
    // "Form.Caption" becomes "Form_Caption", so the dot never reaches the INI key.
    nombre.replace(u'.', u'_');
    return nombre;
}

QString AlmacenFormulario::Rectangulo(const QRect &r)
{
    // Stored as left, top, right and bottom, with right and bottom exclusive. For example,
    // QRect(10,20,300,200) becomes "10,20,310,220", and LeeRectangulo subtracts to get the size
    // back.
    return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.left() + r.width()).arg(r.top() + r.height());
}

std::optional<QRect> AlmacenFormulario::LeeRectangulo(const QString &texto)
{
    const QStringList partes = texto.split(u',');
    // Exactly four comma-separated parts are required, so "1,2,3" and "1,2,3,4,5" both fail.
    if (partes.size() != 4)
        return std::nullopt;
    qint32 n[4];
    for (int i = 0; i < 4; ++i) {
        const auto v = FormatoAjustes::LeeEntero(partes[i]);
        if (!v)
            return std::nullopt;
        n[i] = *v;
    }
    // Con números extremos el ancho o el alto no cabrían en un entero.
    const qint64 ancho = qint64(n[2]) - n[0];
    const qint64 alto = qint64(n[3]) - n[1];
    // For example, "-2147483648,0,2147483647,10" gives a width of 4294967295 and is rejected.
    // Negative sizes pass here; Restaura filters them out.
    if (ancho > INT32_MAX || alto > INT32_MAX || ancho < INT32_MIN || alto < INT32_MIN)
        return std::nullopt;
    return QRect(n[0], n[1], int(ancho), int(alto));
}

void AlmacenFormulario::PropiedadTexto(const QString &nombre, Lector<QString> lee, Escritor<QString> pone)
{
    const QString entrada = NombreEntrada(nombre);
    // The current value from lee() is the default passed to Lee, so an absent entry restores the
    // control unchanged.
    m_propiedades.push_back({nombre,
                             [this, entrada, lee, pone] { pone(m_ajustes.Lee(entrada, lee())); },
                             [this, entrada, lee] { m_ajustes.Escribe(entrada, lee()); }});
}

void AlmacenFormulario::PropiedadEntero(const QString &nombre, Lector<qint32> lee, Escritor<qint32> pone,
                                        std::function<bool(qint32)> valido)
{
    const QString entrada = NombreEntrada(nombre);
    m_propiedades.push_back({nombre,
                             [this, entrada, lee, pone, valido] {
                                 // The design value is captured before the file is read. It is
                                 // used when the text is not an integer or when valido rejects the
                                 // parsed number.
                                 const qint32 diseno = lee();
                                 auto v = FormatoAjustes::LeeEntero(m_ajustes.Lee(entrada, QString::number(diseno)));
                                 pone(v && (!valido || valido(*v)) ? *v : diseno);
                             },
                             [this, entrada, lee] { m_ajustes.Escribe(entrada, QString::number(lee())); }});
}

void AlmacenFormulario::PropiedadBooleano(const QString &nombre, Lector<bool> lee, Escritor<bool> pone)
{
    const QString entrada = NombreEntrada(nombre);
    m_propiedades.push_back(
        {nombre,
         [this, entrada, lee, pone] {
             const bool diseno = lee();
             // Text that LeeBooleano cannot parse leaves the design value.
             pone(FormatoAjustes::LeeBooleano(m_ajustes.Lee(entrada, FormatoAjustes::Booleano(diseno))).value_or(diseno));
         },
         [this, entrada, lee] { m_ajustes.Escribe(entrada, FormatoAjustes::Booleano(lee())); }});
}

void AlmacenFormulario::PropiedadFuente(const QString &nombre, Lector<Fuente> lee, Escritor<Fuente> pone)
{
    const QString base = NombreEntrada(nombre);
    // Each attribute falls back on its own, so one bad entry, such as Charset=300, keeps only that
    // field's design value.
    auto restaura = [this, base, lee, pone] {
        const Fuente diseno = lee();
        Fuente f = diseno;
        auto entero = [&](const char *atributo, qint32 &campo, qint32 minimo, qint32 maximo) {
            const auto v = FormatoAjustes::LeeEntero(m_ajustes.Lee(base + QLatin1String(atributo), QString::number(campo)));
            if (v && *v >= minimo && *v <= maximo)
                campo = *v;
        };
        entero("Charset", f.Charset, 0, 255);
        entero("Color", f.Color, INT32_MIN, INT32_MAX);
        entero("Height", f.Height, -FormatoAjustes::TamanoMaximo * 2, FormatoAjustes::TamanoMaximo * 2);
        entero("Size", f.Size, -FormatoAjustes::TamanoMaximo, FormatoAjustes::TamanoMaximo);
        // A blank or whitespace-only name keeps the design font name; a valid name is stored
        // trimmed.
        const QString nombreFuente = m_ajustes.Lee(base + QLatin1String("Name"), f.Name).trimmed();
        if (!nombreFuente.isEmpty())
            f.Name = nombreFuente;
        const QString paso = m_ajustes.Lee(base + QLatin1String("Pitch"), f.Pitch);
        if (FormatoAjustes::EsPaso(paso))
            f.Pitch = paso;
        // LeeEstilo writes the style flags straight into f. When the entry is absent, the default
        // is f's own current style.
        FormatoAjustes::LeeEstilo(m_ajustes.Lee(base + QLatin1String("Style"), FormatoAjustes::Estilo(f)), f);
        pone(f);
    };
    // Writes seven entries named base plus attribute, for example "Editor_FontCharset".
    auto guarda = [this, base, lee] {
        const Fuente f = lee();
        m_ajustes.Escribe(base + QLatin1String("Charset"), QString::number(f.Charset));
        m_ajustes.Escribe(base + QLatin1String("Color"), QString::number(f.Color));
        m_ajustes.Escribe(base + QLatin1String("Height"), QString::number(f.Height));
        m_ajustes.Escribe(base + QLatin1String("Name"), f.Name);
        m_ajustes.Escribe(base + QLatin1String("Pitch"), f.Pitch);
        m_ajustes.Escribe(base + QLatin1String("Size"), QString::number(f.Size));
        m_ajustes.Escribe(base + QLatin1String("Style"), FormatoAjustes::Estilo(f));
    };
    m_propiedades.push_back({nombre, restaura, guarda});
}

void AlmacenFormulario::ValorGuardado(const QString &nombre, const QString &porDefecto)
{
    // Both the default and the current value start as porDefecto until Restaura reads the file.
    m_valores.push_back({nombre, porDefecto, porDefecto});
}

void AlmacenFormulario::ConColocacion(Lector<Colocacion> lee, Escritor<Colocacion> pone)
{
    m_leeColocacion = std::move(lee);
    m_poneColocacion = std::move(pone);
}

QString AlmacenFormulario::LeeValor(const QString &nombre) const
{
    for (const Valor &v : m_valores) {
        if (v.nombre == nombre)
            return v.actual;
    }
    // An unregistered name yields an empty string.
    return {};
}

void AlmacenFormulario::PonValor(const QString &nombre, const QString &valor)
{
    for (Valor &v : m_valores) {
        if (v.nombre == nombre) {
            v.actual = valor;
            return;
        }
    }
    // An unknown name is added, so Guarda writes it even though it was never registered.
    m_valores.push_back({nombre, valor, valor});
}

void AlmacenFormulario::Restaura()
{
    // Set before anything is applied, so a failing step still counts as restored and
    // AlmacenVentana::Guarda will save.
    m_restaurado = true;
    // Placement is applied only when both callbacks exist and a NormPos entry is present.
    if (m_leeColocacion && m_poneColocacion && m_ajustes.Existe(QStringLiteral("NormPos"))) {
        Protegido([this] {
            Colocacion c = m_leeColocacion();
            auto entero = [this](const char *entrada, qint32 &campo) {
                if (const auto v = FormatoAjustes::LeeEntero(m_ajustes.Lee(QLatin1String(entrada))))
                    campo = *v;
            };
            entero("Flags", c.Flags);
            entero("ShowCmd", c.ShowCmd);
            entero("PixelsPerInch", c.PixelsPerInch);
            const QString minMax = m_ajustes.Lee(QStringLiteral("MinMaxPos"));
            // MinMaxPos is only validated and is kept as text.
            if (LeeRectangulo(minMax))
                c.MinMaxPos = minMax;
            // A rectangle with zero or negative width or height keeps the current normal geometry.
            if (const auto r = LeeRectangulo(m_ajustes.Lee(QStringLiteral("NormPos"))); r && r->width() > 0 && r->height() > 0)
                c.Normal = *r;
            // Any text other than "1", including an absent entry, means not visible.
            c.Visible = m_ajustes.Lee(QStringLiteral("Visible")) == u"1";
            m_poneColocacion(c);
        });
    }
    for (const Propiedad &p : m_propiedades)
        Protegido(p.restaura);
    for (Valor &v : m_valores)
        v.actual = m_ajustes.Lee(v.nombre, v.porDefecto);
}

bool AlmacenFormulario::Guarda()
{
    // FormVersion is always written as "0".
    m_ajustes.Escribe(QStringLiteral("FormVersion"), QStringLiteral("0"));
    if (m_leeColocacion) {
        const Colocacion c = m_leeColocacion();
        m_ajustes.Escribe(QStringLiteral("Flags"), QString::number(c.Flags));
        m_ajustes.Escribe(QStringLiteral("ShowCmd"), QString::number(c.ShowCmd));
        m_ajustes.Escribe(QStringLiteral("PixelsPerInch"), QString::number(c.PixelsPerInch));
        m_ajustes.Escribe(QStringLiteral("MinMaxPos"), c.MinMaxPos);
        m_ajustes.Escribe(QStringLiteral("NormPos"), Rectangulo(c.Normal));
        m_ajustes.Escribe(QStringLiteral("Visible"), c.Visible ? QStringLiteral("1") : QStringLiteral("0"));
    }
    for (const Propiedad &p : m_propiedades)
        Protegido(p.guarda);
    for (const Valor &v : m_valores)
        m_ajustes.Escribe(v.nombre, v.actual);
    // Nothing reaches disk before this line; every Escribe above is held in memory by
    // AlmacenAjustes.
    return m_ajustes.Guarda();
}
