/*
 * Reads a template text into a Plantilla. Lector takes one line at a time, splitting it into words
 * (Ficha), and sorts each line's attributes with Atributos. Keyword lines before the first
 * [section] set the page, fonts, formulas, data table and group. Each section line opens a band,
 * and the element lines after it go into that band. Each line's ErrorSintaxis becomes an
 * ErrorImpresion carrying the file name and line number. After the last line, verificar applies
 * the rules that need the whole file and fills in defaults. CargarPlantilla adds file access and
 * UTF-8 decoding in front of LeerPlantilla.
 */
#include "printing/CodigoBarras.h"
#include "printing/ErrorImpresion.h"
#include "printing/Plantilla.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <optional>

namespace {

// Slack in millimetres for the fit check in verificar. An element ending exactly at the edge of
// its section still fits despite decimal rounding.
constexpr double kTolerancia = 0.01;

// One word of a line: a bare word, a quoted text, or clave=valor.
struct Ficha {
    // Lower-cased, so "Alto=" and "alto=" name the same attribute.
    QString clave;
    QString valor;
    bool conClave = false;
    // True for a quoted value. A quoted word with no key is a text, not a bare word.
    bool comillas = false;
};

// i points at the opening quote and on return points just past the closing one. A doubled quote
// stands for one quote, so "di ""hola""" reads as di "hola".
QString leerComillas(const QString& linea, int& i) {
    QString texto;
    for (int j = i + 1; j < linea.size(); ++j) {
        if (linea.at(j) == QLatin1Char('"')) {
            if (j + 1 < linea.size() && linea.at(j + 1) == QLatin1Char('"')) {
                texto += QLatin1Char('"');
                ++j;
                continue;
            }
            i = j + 1;
            return texto;
        }
        texto += linea.at(j);
    }
    throw ErrorSintaxis(QStringLiteral("falta la comilla de cierre"));
}

// A '#' starts a comment only where a new word would begin; inside a bare word or quotes it is
// kept. A word followed by '=' becomes a key. An unquoted value then runs to the next blank, so
// x=10 gives clave "x" and valor "10".
QVector<Ficha> fichasDe(const QString& linea) {
    QVector<Ficha> fichas;
    int i = 0;
    while (i < linea.size()) {
        const QChar c = linea.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('#')) {
            break;
        }
        Ficha f;
        if (c == QLatin1Char('"')) {
            f.valor = leerComillas(linea, i);
            f.comillas = true;
        } else {
            int j = i;
            while (j < linea.size() && !linea.at(j).isSpace() && linea.at(j) != QLatin1Char('=')) {
                ++j;
            }
            f.valor = linea.mid(i, j - i);
            i = j;
            if (i < linea.size() && linea.at(i) == QLatin1Char('=')) {
                f.conClave = true;
                f.clave = f.valor.toLower();
                ++i;
                if (i < linea.size() && linea.at(i) == QLatin1Char('"')) {
                    f.valor = leerComillas(linea, i);
                    f.comillas = true;
                } else {
                    int k = i;
                    while (k < linea.size() && !linea.at(k).isSpace()) {
                        ++k;
                    }
                    f.valor = linea.mid(i, k - i);
                    i = k;
                }
            }
        }
        fichas.push_back(f);
    }
    return fichas;
}

// A comma is accepted as the decimal mark ("2,5" is 2.5). Negative values are rejected. que names
// the attribute in the message.
double numero(const QString& texto, const QString& que) {
    QString t = texto;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0) {
        throw ErrorSintaxis(que + QStringLiteral(" debe ser un número de milímetros, no \"") +
                            texto + QLatin1Char('"'));
    }
    return v;
}

// The words of a line after its keyword, sorted into attributes, bare words and texts.
class Atributos {
  public:
    // A key given twice on one line is an error. Bare words and texts keep their order of
    // appearance.
    Atributos(const QVector<Ficha>& fichas, int desde) {
        for (int i = desde; i < fichas.size(); ++i) {
            const Ficha& f = fichas[i];
            if (f.conClave) {
                if (claves_.contains(f.clave)) {
                    throw ErrorSintaxis(QStringLiteral("\"") + f.clave +
                                        QStringLiteral("\" aparece dos veces"));
                }
                claves_.insert(f.clave, f.valor);
            } else if (f.comillas) {
                textos_ << f.valor;
            } else {
                palabras_ << f.valor;
            }
        }
    }

    // Removes the key, so that terminar can tell which attributes were used.
    std::optional<QString> tomar(const QString& clave) {
        if (!claves_.contains(clave)) {
            return std::nullopt;
        }
        return claves_.take(clave);
    }
    double medida(const QString& clave, double porDefecto) {
        const std::optional<QString> v = tomar(clave);
        return v ? numero(*v, clave) : porDefecto;
    }
    double medidaObligada(const QString& clave) {
        const std::optional<QString> v = tomar(clave);
        if (!v) {
            throw ErrorSintaxis(QStringLiteral("falta ") + clave + QStringLiteral("="));
        }
        return numero(*v, clave);
    }
    // Takes a bare word, written in any case.
    bool palabra(const QString& p) {
        bool habia = false;
        // Removes every occurrence and returns true if there was at least one.
        for (int i = palabras_.size() - 1; i >= 0; --i) {
            if (palabras_[i].compare(p, Qt::CaseInsensitive) == 0) {
                palabras_.removeAt(i);
                habia = true;
            }
        }
        return habia;
    }
    QStringList& palabras() { return palabras_; }
    QStringList& textos() { return textos_; }

    // Nothing may be left over: an unknown word is a mistake the clerk should see.
    void terminar() const {
        // Leftovers are reported with keys first, then bare words, then texts. Because claves_ is
        // a QMap, the reported key is the alphabetically first one left.
        if (!claves_.isEmpty()) {
            throw ErrorSintaxis(QStringLiteral("no se reconoce \"") + claves_.firstKey() +
                                QStringLiteral("=\""));
        }
        if (!palabras_.isEmpty()) {
            throw ErrorSintaxis(QStringLiteral("no se reconoce \"") + palabras_.first() +
                                QLatin1Char('"'));
        }
        if (!textos_.isEmpty()) {
            throw ErrorSintaxis(QStringLiteral("sobra el texto \"") + textos_.first() +
                                QLatin1Char('"'));
        }
    }

  private:
    QMap<QString, QString> claves_;
    QStringList palabras_;
    QStringList textos_;
};

// One of the words an attribute accepts, in any case.
template <typename T>
T opcion(const QString& texto, const QString& clave,
         std::initializer_list<std::pair<const char*, T>> opciones) {
    // An unknown word produces a message listing every option, such as "alinear es izquierda,
    // centro o derecha".
    QStringList palabras;
    for (const auto& [palabra, valor] : opciones) {
        if (texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0) {
            return valor;
        }
        palabras << QLatin1String(palabra);
    }
    throw ErrorSintaxis(clave + QStringLiteral(" es ") +
                        palabras.mid(0, palabras.size() - 1).join(QStringLiteral(", ")) +
                        QStringLiteral(" o ") + palabras.last());
}

// Expects the name already lower-cased. Oficio has no QPageSize constant, so it is built as 216 ×
// 340 mm.
std::optional<QPageSize> tamanoDe(const QString& nombre) {
    if (nombre == QLatin1String("a4")) {
        return QPageSize(QPageSize::A4);
    }
    if (nombre == QLatin1String("a5")) {
        return QPageSize(QPageSize::A5);
    }
    if (nombre == QLatin1String("carta")) {
        return QPageSize(QPageSize::Letter);
    }
    if (nombre == QLatin1String("oficio")) {
        return QPageSize(QSizeF(216, 340), QPageSize::Millimeter, QStringLiteral("Oficio"));
    }
    return std::nullopt;
}

// Section names as written between brackets, in lower case. The table is built once on first use.
const QHash<QString, BandaPlantilla::Tipo>& tiposBanda() {
    static const QHash<QString, BandaPlantilla::Tipo> tipos = {
        {QStringLiteral("encabezado-informe"), BandaPlantilla::Tipo::EncabezadoInforme},
        {QStringLiteral("encabezado-pagina"), BandaPlantilla::Tipo::EncabezadoPagina},
        {QStringLiteral("encabezado-grupo"), BandaPlantilla::Tipo::EncabezadoGrupo},
        {QStringLiteral("detalle"), BandaPlantilla::Tipo::Detalle},
        {QStringLiteral("pie-grupo"), BandaPlantilla::Tipo::PieGrupo},
        {QStringLiteral("pie-informe"), BandaPlantilla::Tipo::PieInforme},
        {QStringLiteral("pie-pagina"), BandaPlantilla::Tipo::PiePagina}};
    return tipos;
}

const QHash<QString, ElementoPlantilla::Tipo>& tiposElemento() {
    static const QHash<QString, ElementoPlantilla::Tipo> tipos = {
        {QStringLiteral("texto"), ElementoPlantilla::Tipo::Texto},
        {QStringLiteral("linea"), ElementoPlantilla::Tipo::Linea},
        {QStringLiteral("caja"), ElementoPlantilla::Tipo::Caja},
        {QStringLiteral("barras"), ElementoPlantilla::Tipo::Barras}};
    return tipos;
}

// Holds the template being built. banda_ is the index of the section that element lines go into,
// and -1 means no section has been seen yet.
class Lector {
  public:
    explicit Lector(const QString& archivo) { p_.archivo = archivo; }

    // Only ErrorSintaxis is caught, so the ErrorImpresion from fallar leaves at once. Line numbers
    // count from 1. A '\r' left by a Windows line ending goes with the trimming in leerLinea.
    Plantilla leer(const QString& texto) {
        const QStringList lineas = texto.split(QLatin1Char('\n'));
        for (int i = 0; i < lineas.size(); ++i) {
            numeroLinea_ = i + 1;
            try {
                leerLinea(lineas[i]);
            } catch (const ErrorSintaxis& e) {
                fallar(numeroLinea_, e.detalle());
            }
        }
        verificar();
        return p_;
    }

  private:
    [[noreturn]] void fallar(int linea, const QString& detalle) const {
        throw ErrorImpresion(CodigoMotor::kArchivoIncorrecto,
                             p_.archivo + QStringLiteral(", línea ") + QString::number(linea) +
                                 QStringLiteral(": ") + detalle);
    }

    void leerLinea(QString linea) {
        linea = linea.trimmed();
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) {
            return;
        }
        // Lines that are blank or only a comment are skipped before this point, so verificar
        // reports whole-file errors at the last line with content.
        ultimaLinea_ = numeroLinea_;
        if (linea.startsWith(QLatin1Char('['))) {
            leerSeccion(linea);
            return;
        }
        const QVector<Ficha> fichas = fichasDe(linea);
        if (fichas.isEmpty()) {
            return;
        }
        if (fichas[0].conClave || fichas[0].comillas) {
            throw ErrorSintaxis(QStringLiteral("la línea debe empezar con una palabra clave"));
        }
        const QString clave = fichas[0].valor.toLower();
        // Element keywords are checked first, so texto, linea, caja and barras can never be header
        // keywords. Elements are only allowed inside a section, and header keywords only before
        // the first one.
        if (tiposElemento().contains(clave)) {
            if (banda_ < 0) {
                throw ErrorSintaxis(QStringLiteral("\"") + clave +
                                    QStringLiteral("\" va dentro de una sección ([detalle], ...)"));
            }
            leerElemento(tiposElemento().value(clave), Atributos(fichas, 1));
            return;
        }
        if (banda_ >= 0) {
            throw ErrorSintaxis(QStringLiteral("\"") + clave +
                                QStringLiteral("\" va antes de la primera sección"));
        }
        Atributos a(fichas, 1);
        if (clave == QLatin1String("pagina")) {
            leerPagina(a);
        } else if (clave == QLatin1String("fuente")) {
            leerFuente(a);
        } else if (clave == QLatin1String("formula")) {
            leerFormula(a);
        } else if (clave == QLatin1String("datos")) {
            leerDatos(a);
        } else if (clave == QLatin1String("grupo")) {
            // Exactly one bare word. terminar rejects any text or key that follows.
            if (a.palabras().size() != 1) {
                throw ErrorSintaxis(QStringLiteral("grupo lleva el nombre de una columna"));
            }
            p_.grupo = a.palabras().takeFirst();
            a.terminar();
        } else {
            throw ErrorSintaxis(QStringLiteral("no se reconoce \"") + fichas[0].valor +
                                QLatin1Char('"'));
        }
    }

    void leerPagina(Atributos& a) {
        // Iterates over a copy because the list is cleared afterwards. Size and orientation words
        // may come in any order, and a later word of the same kind overrides an earlier one.
        for (const QString& palabra : QStringList(a.palabras())) {
            const QString p = palabra.toLower();
            if (const std::optional<QPageSize> t = tamanoDe(p)) {
                p_.tamano = *t;
            } else if (p == QLatin1String("vertical")) {
                p_.orientacion = QPageLayout::Portrait;
            } else if (p == QLatin1String("horizontal")) {
                p_.orientacion = QPageLayout::Landscape;
            } else {
                throw ErrorSintaxis(QStringLiteral("no se reconoce \"") + palabra +
                                    QStringLiteral("\" (tamaños: A4, A5, Carta, Oficio; "
                                                   "orientación: vertical, horizontal)"));
            }
        }
        a.palabras().clear();
        if (const std::optional<QString> m = a.tomar(QStringLiteral("margen"))) {
            const double v = numero(*m, QStringLiteral("margen"));
            p_.margenes = QMarginsF(v, v, v, v);
        }
        // margenes is read after margen, so it wins when both are given. Its four measures must be
        // quoted to contain blanks, and QMarginsF takes them as left, top, right, bottom:
        // margenes="10 15 20 25" gives top 10, right 15, bottom 20, left 25.
        if (const std::optional<QString> m = a.tomar(QStringLiteral("margenes"))) {
            const QStringList partes = m->simplified().split(QLatin1Char(' '));
            if (partes.size() != 4) {
                throw ErrorSintaxis(
                    QStringLiteral("margenes lleva cuatro medidas: arriba, derecha, abajo, "
                                   "izquierda"));
            }
            const QString que = QStringLiteral("margenes");
            p_.margenes = QMarginsF(numero(partes[3], que), numero(partes[0], que),
                                    numero(partes[1], que), numero(partes[2], que));
        }
        a.terminar();
    }

    void leerFuente(Atributos& a) {
        if (a.palabras().isEmpty() || a.textos().size() != 1) {
            throw ErrorSintaxis(
                QStringLiteral("fuente lleva un nombre, la familia entre comillas y el tamaño: "
                               "fuente normal \"DejaVu Sans\" 9"));
        }
        // The first bare word is the name, kept in its case. After negrita and cursiva are taken
        // from anywhere on the line, exactly one word must remain, the size. For example: fuente
        // titulo "DejaVu Sans" negrita 14.
        const QString nombre = a.palabras().takeFirst();
        FuentePlantilla f;
        f.familia = a.textos().takeFirst();
        f.negrita = a.palabra(QStringLiteral("negrita"));
        f.cursiva = a.palabra(QStringLiteral("cursiva"));
        if (a.palabras().size() != 1) {
            throw ErrorSintaxis(QStringLiteral("falta el tamaño de la fuente en puntos"));
        }
        f.puntos = numero(a.palabras().takeFirst(), QStringLiteral("el tamaño"));
        if (f.puntos < 3 || f.puntos > 72) {
            throw ErrorSintaxis(QStringLiteral("el tamaño de la fuente va de 3 a 72 puntos"));
        }
        if (p_.fuentes.contains(nombre)) {
            throw ErrorSintaxis(QStringLiteral("la fuente \"") + nombre +
                                QStringLiteral("\" ya está definida"));
        }
        p_.fuentes.insert(nombre, f);
        // The first font defined becomes the default for elements that name none.
        if (p_.fuentePorDefecto.isEmpty()) {
            p_.fuentePorDefecto = nombre;
        }
        a.terminar();
    }

    void leerFormula(Atributos& a) {
        // The name may be bare or quoted. A duplicate is found through claveFormula, so " Total"
        // and "total" clash. The name is stored as written.
        const QStringList nombres = a.textos() + a.palabras();
        a.textos().clear();
        a.palabras().clear();
        if (nombres.size() != 1 || nombres[0].trimmed().isEmpty()) {
            throw ErrorSintaxis(QStringLiteral("formula lleva un nombre"));
        }
        if (p_.declaraFormula(nombres[0])) {
            throw ErrorSintaxis(QStringLiteral("la fórmula \"") + nombres[0].trimmed() +
                                QStringLiteral("\" ya está declarada"));
        }
        p_.formulas << nombres[0];
        a.terminar();
    }

    void leerDatos(Atributos& a) {
        const QStringList nombres = a.palabras();
        a.palabras().clear();
        if (nombres.size() != 1) {
            throw ErrorSintaxis(QStringLiteral("datos lleva el nombre de una tabla"));
        }
        p_.tabla = nombres[0];
        // Kept for the caller. Nothing in this reader uses it.
        p_.lineaDatos = numeroLinea_;
        if (const std::optional<QString> archivo = a.tomar(QStringLiteral("archivo"))) {
            p_.archivoDatos = *archivo;
        }
        if (const std::optional<QString> orden = a.tomar(QStringLiteral("orden"))) {
            const QStringList partes =
                orden->simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // asc or desc applies to the column just before it, and a column without one is
            // ascending. orden="fecha desc numero" gives fecha descending and numero ascending.
            for (const QString& parte : partes) {
                const QString minuscula = parte.toLower();
                if (minuscula == QLatin1String("desc") || minuscula == QLatin1String("asc")) {
                    if (p_.orden.isEmpty()) {
                        throw ErrorSintaxis(QStringLiteral("orden empieza con una columna"));
                    }
                    p_.orden.last().descendente = minuscula == QLatin1String("desc");
                } else {
                    p_.orden.push_back({parte, false});
                }
            }
        }
        a.terminar();
    }

    void leerSeccion(const QString& linea) {
        const int cierre = linea.indexOf(QLatin1Char(']'));
        if (cierre < 0) {
            throw ErrorSintaxis(QStringLiteral("falta el corchete de cierre"));
        }
        const QString resto = linea.mid(cierre + 1).trimmed();
        // After the closing bracket only a comment may follow. The name and the attributes go
        // inside the brackets.
        if (!resto.isEmpty() && !resto.startsWith(QLatin1Char('#'))) {
            throw ErrorSintaxis(QStringLiteral("sobra \"") + resto +
                                QStringLiteral("\" después del corchete"));
        }
        const QVector<Ficha> fichas = fichasDe(linea.mid(1, cierre - 1));
        if (fichas.isEmpty() || fichas[0].conClave || fichas[0].comillas) {
            throw ErrorSintaxis(QStringLiteral("la sección lleva un nombre"));
        }
        const QString nombre = fichas[0].valor.toLower();
        if (!tiposBanda().contains(nombre)) {
            throw ErrorSintaxis(QStringLiteral("no existe la sección \"") + fichas[0].valor +
                                QStringLiteral("\"; existen: ") +
                                QStringList(tiposBanda().keys()).join(QStringLiteral(", ")));
        }
        BandaPlantilla b;
        b.tipo = tiposBanda().value(nombre);
        b.linea = numeroLinea_;
        Atributos a(fichas, 1);
        // Every section needs alto=.
        b.alto = a.medidaObligada(QStringLiteral("alto"));
        if (const std::optional<QString> c = a.tomar(QStringLiteral("cuando"))) {
            b.cuando = Condicion::leer(*c);
        }
        b.abajo = a.palabra(QStringLiteral("abajo"));
        if (b.abajo && b.tipo != BandaPlantilla::Tipo::PieInforme) {
            throw ErrorSintaxis(QStringLiteral("solo [pie-informe] puede ir abajo"));
        }
        a.terminar();
        p_.bandas.push_back(b);
        // Later element lines go into this section until the next one opens. Nothing here rejects
        // two sections of the same type.
        banda_ = p_.bandas.size() - 1;
    }

    void leerElemento(ElementoPlantilla::Tipo tipo, Atributos a) {
        ElementoPlantilla e;
        e.tipo = tipo;
        e.linea = numeroLinea_;
        const double x = a.medida(QStringLiteral("x"), 0);
        const double y = a.medida(QStringLiteral("y"), 0);
        const bool esLinea = tipo == ElementoPlantilla::Tipo::Linea;
        const double ancho = esLinea ? a.medida(QStringLiteral("ancho"), 0)
                                     : a.medidaObligada(QStringLiteral("ancho"));
        const double alto = esLinea ? a.medida(QStringLiteral("alto"), 0)
                                    : a.medidaObligada(QStringLiteral("alto"));
        e.caja = QRectF(x, y, ancho, alto);
        if (const std::optional<QString> c = a.tomar(QStringLiteral("cuando"))) {
            e.cuando = Condicion::leer(*c);
        }
        switch (tipo) {
            case ElementoPlantilla::Tipo::Texto:
                // An empty font is replaced with the default in verificar.
                e.fuente = a.tomar(QStringLiteral("fuente")).value_or(QString());
                if (const std::optional<QString> al = a.tomar(QStringLiteral("alinear"))) {
                    e.alineacion = opcion<Alineacion>(*al, QStringLiteral("alinear"),
                                                      {{"izquierda", Alineacion::Izquierda},
                                                       {"centro", Alineacion::Centro},
                                                       {"derecha", Alineacion::Derecha}});
                }
                e.ajustar = a.palabra(QStringLiteral("ajustar"));
                e.contenido = contenido(a, QStringLiteral("texto"));
                break;
            case ElementoPlantilla::Tipo::Linea:
            case ElementoPlantilla::Tipo::Caja:
                e.grosor = a.medida(QStringLiteral("grosor"), e.grosor);
                if (const std::optional<QString> es = a.tomar(QStringLiteral("estilo"))) {
                    e.estilo = opcion<EstiloLinea>(*es, QStringLiteral("estilo"),
                                                   {{"continua", EstiloLinea::Continua},
                                                    {"guiones", EstiloLinea::Guiones},
                                                    {"puntos", EstiloLinea::Puntos}});
                }
                if (tipo == ElementoPlantilla::Tipo::Caja) {
                    // A percentage truncated to a whole number. numero already rejects values
                    // below 0.
                    e.relleno = static_cast<int>(a.medida(QStringLiteral("relleno"), 0));
                    if (e.relleno > 100) {
                        throw ErrorSintaxis(QStringLiteral("relleno va de 0 a 100 (por ciento)"));
                    }
                }
                if (esLinea && ancho > 0 && alto > 0) {
                    throw ErrorSintaxis(QStringLiteral(
                        "una línea es horizontal (ancho=) o vertical (alto=), no ambas"));
                }
                break;
            case ElementoPlantilla::Tipo::Barras:
                e.modulo = a.medida(QStringLiteral("modulo"), e.modulo);
                if (e.modulo < kModuloMinimoBarras) {
                    throw ErrorSintaxis(
                        QStringLiteral("el módulo de las barras no puede ser "
                                       "menor que 0.19 mm"));
                }
                e.contenido = contenido(a, QStringLiteral("barras"));
                break;
        }
        a.terminar();
        p_.bandas[banda_].elementos.push_back(e);
    }

    // The content must be exactly one quoted text, which is then read for its references.
    static TextoCompuesto contenido(Atributos& a, const QString& clave) {
        if (a.textos().size() != 1) {
            throw ErrorSintaxis(clave + QStringLiteral(" lleva su contenido entre comillas"));
        }
        return TextoCompuesto::leer(a.textos().takeFirst());
    }

    // What can only be checked with the whole file read.
    void verificar() {
        // Checks whole-file rules, in order. The template needs a section, and without any fuente
        // line it gets "normal", DejaVu Sans at 9 points. A group needs datos, and the margins
        // must leave room on the page.
        if (p_.bandas.isEmpty()) {
            fallar(ultimaLinea_, QStringLiteral("la plantilla no tiene ninguna sección"));
        }
        if (p_.fuentes.isEmpty()) {
            p_.fuentes.insert(QStringLiteral("normal"), {QStringLiteral("DejaVu Sans"), 9});
            p_.fuentePorDefecto = QStringLiteral("normal");
        }
        if (!p_.grupo.isEmpty() && p_.tabla.isEmpty()) {
            fallar(ultimaLinea_, QStringLiteral("grupo necesita la línea datos"));
        }
        const QSizeF cuerpo = p_.cuerpo().size();
        if (cuerpo.width() <= 0 || cuerpo.height() <= 0) {
            fallar(ultimaLinea_, QStringLiteral("los márgenes no dejan lugar en la página"));
        }
        // Each section is checked against the data and group lines and must fit the body height.
        // Each element gets a defined font and must fit inside its section.
        for (BandaPlantilla& b : p_.bandas) {
            const bool deGrupo = b.tipo == BandaPlantilla::Tipo::EncabezadoGrupo ||
                                 b.tipo == BandaPlantilla::Tipo::PieGrupo;
            if (b.tipo == BandaPlantilla::Tipo::Detalle && p_.tabla.isEmpty()) {
                fallar(b.linea, QStringLiteral("[detalle] necesita la línea datos"));
            }
            if (deGrupo && p_.grupo.isEmpty()) {
                fallar(b.linea, QStringLiteral("las secciones de grupo necesitan la línea grupo"));
            }
            if (b.alto > cuerpo.height()) {
                fallar(b.linea, QStringLiteral("la sección es más alta que la página"));
            }
            verificarReferencias(b.cuando.referencias(), b.linea);
            for (ElementoPlantilla& e : b.elementos) {
                if (e.fuente.isEmpty()) {
                    e.fuente = p_.fuentePorDefecto;
                } else if (!p_.fuentes.contains(e.fuente)) {
                    fallar(e.linea, QStringLiteral("la fuente \"") + e.fuente +
                                        QStringLiteral("\" no está definida"));
                }
                // Element coordinates are measured from the body's left edge and the section's
                // top. With A4 and margen=15 the usable width is 180, so x=100 ancho=80 fits,
                // while ancho=80.02 ends at 180.02, beyond 180.01.
                if (e.caja.right() > cuerpo.width() + kTolerancia ||
                    e.caja.bottom() > b.alto + kTolerancia) {
                    fallar(e.linea, QStringLiteral("el elemento sale de su sección (ancho útil ") +
                                        QString::number(cuerpo.width()) +
                                        QStringLiteral(" mm, alto de la sección ") +
                                        QString::number(b.alto) + QStringLiteral(" mm)"));
                }
                verificarReferencias(e.contenido.referencias(), e.linea);
                verificarReferencias(e.cuando.referencias(), e.linea);
            }
        }
    }

    // A formula reference must name a declared formula. Column references, sums and {!filas} all
    // need a datos line.
    void verificarReferencias(const QVector<Referencia>& refs, int linea) const {
        for (const Referencia& r : refs) {
            if (r.tipo == Referencia::Tipo::Formula && !p_.declaraFormula(r.nombre)) {
                fallar(linea, QStringLiteral("la fórmula \"") + r.nombre +
                                  QStringLiteral("\" no está declarada (línea formula)"));
            }
            const bool deDatos =
                r.tipo == Referencia::Tipo::Columna || r.tipo == Referencia::Tipo::Suma ||
                (r.tipo == Referencia::Tipo::Especial && r.nombre == QLatin1String("filas"));
            if (deDatos && p_.tabla.isEmpty()) {
                fallar(linea, r.textoOriginal + QStringLiteral(" necesita la línea datos"));
            }
        }
    }

    Plantilla p_;
    int banda_ = -1;
    int numeroLinea_ = 0;
    int ultimaLinea_ = 0;  // the last line with something on it
};

}  // namespace

// A linear scan that compares names with claveFormula, ignoring case and surrounding blanks.
bool Plantilla::declaraFormula(const QString& nombre) const {
    const QString clave = claveFormula(nombre);
    for (const QString& f : formulas) {
        if (claveFormula(f) == clave) {
            return true;
        }
    }
    return false;
}

QSizeF Plantilla::tamanoPagina() const {
    // In millimetres. Landscape swaps the sides, so A4 210 × 297 becomes 297 × 210.
    const QSizeF t = tamano.size(QPageSize::Millimeter);
    return orientacion == QPageLayout::Landscape ? t.transposed() : t;
}

QRectF Plantilla::cuerpo() const {
    // The printable area inside the margins. Its width or height can be zero or negative, and
    // verificar rejects that.
    const QSizeF t = tamanoPagina();
    return QRectF(margenes.left(), margenes.top(), t.width() - margenes.left() - margenes.right(),
                  t.height() - margenes.top() - margenes.bottom());
}

// archivo appears only in error messages.
Plantilla LeerPlantilla(const QString& texto, const QString& archivo) {
    return Lector(archivo).leer(texto);
}

// A missing file gives kPlantillaInexistente with the full path. An unreadable file or text that
// is not valid UTF-8 gives kArchivoIncorrecto. Errors found while reading the text cite only the
// file name.
Plantilla CargarPlantilla(const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    QFile archivo(ruta);
    if (!archivo.exists()) {
        throw ErrorImpresion(CodigoMotor::kPlantillaInexistente, ruta);
    }
    if (!archivo.open(QIODevice::ReadOnly)) {
        throw ErrorImpresion(CodigoMotor::kArchivoIncorrecto,
                             ruta + QStringLiteral(": ") + archivo.errorString());
    }
    const QByteArray bytes = archivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(bytes);
    if (utf8.hasError()) {
        throw ErrorImpresion(CodigoMotor::kArchivoIncorrecto,
                             nombre + QStringLiteral(": el archivo no está escrito en UTF-8"));
    }
    return LeerPlantilla(texto, nombre);
}
