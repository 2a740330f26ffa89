/*
 * Lays out a report in two passes. ComponerDocumento first checks that every column the template
 * names exists. Maquetador then walks the bands in order: report and page headers, each group's
 * header, details and footer, the report footers, and finally the page footers. It decides the
 * page and height of each visible band. The second pass sets each placement's context and the
 * final page count in the shared Evaluador, which answers each reference for the band's row range.
 * Every visible element becomes a Trazo, with bar codes encoded and narrowed to fit. MostrarValor
 * formats stored values by format name or field type.
 */
#include "printing/Composicion.h"

#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "printing/CodigoBarras.h"
#include "printing/ErrorImpresion.h"

#include <cmath>

namespace {

// Slack in every fit comparison, so a band that ends at the limit apart from rounding still fits.
constexpr double kTolerancia = 0.001;

// Where a band stands and what it reads: the current row and the rows its sums cover.
struct Contexto {
    // -1 means no current row, so column references read as empty. desde and hasta form the
    // half-open range of rows that sums and row counts cover.
    int fila = -1;
    int desde = 0;
    int hasta = 0;
    int pagina = 1;
};

// One band placed on a page: its top in page coordinates, and the context it is evaluated in
// during the second pass.
struct Colocacion {
    const BandaPlantilla* banda;
    double y;
    Contexto ctx;
};

bool esNumeroEntero(double v) {
    // Values beyond 1e15 count as not whole, so MostrarValor sends them to decimal formatting.
    return std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e15;
}

class Evaluador : public FuenteValores {
  public:
    // The formula hash is held by reference, so it must outlive the evaluator.
    Evaluador(const QHash<QString, QString>& formulas, const DatosReporte* datos,
              const QString& titulo, const QDate& fecha)
        : formulas_(formulas), datos_(datos), titulo_(titulo), fecha_(fecha) {}

    // Must be called before each evaluation. During layout the page count is passed as 0 because
    // the total is not yet known.
    void fijar(const Contexto& ctx, int paginas) {
        ctx_ = ctx;
        paginas_ = paginas;
    }

    QString texto(const Referencia& ref) const override {
        switch (ref.tipo) {
            case Referencia::Tipo::Formula:
                // Both sides go through claveFormula, so the lookup matches how Preparar stored
                // the values; an unknown name gives an empty text.
                return formulas_.value(claveFormula(ref.nombre));
            case Referencia::Tipo::Columna: {
                if (ctx_.fila < 0) {
                    return QString();
                }
                const int c = datos_->columna(ref.nombre);
                return MostrarValor(datos_->filas[ctx_.fila][c], datos_->columnas[c].tipo.tipo,
                                    ref.formato);
            }
            case Referencia::Tipo::Suma: {
                const int c = datos_->columna(ref.nombre);
                const TipoCampo tipo = datos_->columnas[c].tipo.tipo;
                // A sum of any non-money column is shown as Double. Example: a Long column summing
                // to 7 shows "7" through esNumeroEntero.
                return MostrarValor(suma(c), tipo == TipoCampo::Moneda ? tipo : TipoCampo::Double,
                                    ref.formato);
            }
            case Referencia::Tipo::Especial:
                if (ref.nombre == QLatin1String("pagina")) {
                    return QString::number(ctx_.pagina);
                }
                if (ref.nombre == QLatin1String("paginas")) {
                    return QString::number(paginas_);
                }
                if (ref.nombre == QLatin1String("fecha")) {
                    return Convenciones::mostrarFecha(fecha_);
                }
                if (ref.nombre == QLatin1String("titulo")) {
                    return titulo_;
                }
                // Any other special name gives the number of rows in the range. Example: desde 4,
                // hasta 7 gives 3.
                return QString::number(ctx_.hasta - ctx_.desde);
        }
        return QString();
    }

    // Unlike texto, this gives typed values for conditions: money as a double amount, and pagina
    // and filas as integers. Other specials and formulas fall back to their text.
    QVariant valor(const Referencia& ref) const override {
        switch (ref.tipo) {
            case Referencia::Tipo::Columna: {
                if (ctx_.fila < 0) {
                    return QVariant();
                }
                const int c = datos_->columna(ref.nombre);
                const QVariant& v = datos_->filas[ctx_.fila][c];
                if (datos_->columnas[c].tipo.tipo == TipoCampo::Moneda && !v.isNull()) {
                    return Money::desdeAlmacen(v).aDouble();
                }
                return v;
            }
            case Referencia::Tipo::Suma: {
                const int c = datos_->columna(ref.nombre);
                const QVariant s = suma(c);
                return datos_->columnas[c].tipo.tipo == TipoCampo::Moneda
                           ? QVariant(Money::desdeAlmacen(s).aDouble())
                           : s;
            }
            case Referencia::Tipo::Especial:
                if (ref.nombre == QLatin1String("pagina")) {
                    return ctx_.pagina;
                }
                if (ref.nombre == QLatin1String("filas")) {
                    return ctx_.hasta - ctx_.desde;
                }
                return texto(ref);
            case Referencia::Tipo::Formula:
                return texto(ref);
        }
        return QVariant();
    }

  private:
    // Amounts add up exactly in ten-thousandths; other numbers in double.
    QVariant suma(int c) const {
        // An empty range gives zero, of the column's kind.
        const bool moneda = datos_->columnas[c].tipo.tipo == TipoCampo::Moneda;
        Money total;
        double real = 0;
        for (int f = ctx_.desde; f < ctx_.hasta; ++f) {
            const QVariant& v = datos_->filas[f][c];
            if (moneda) {
                total += Money::desdeAlmacen(v);
            } else {
                real += v.toDouble();
            }
        }
        return moneda ? total.aAlmacen() : QVariant(real);
    }

    const QHash<QString, QString>& formulas_;
    const DatosReporte* datos_;
    QString titulo_;
    QDate fecha_;
    Contexto ctx_;
    int paginas_ = 0;
};

class Maquetador {
  public:
    // Places bands top to bottom in the body rectangle and starts a page when a band would pass
    // limite_, the body bottom minus the height of all page footers. Each new page repeats the
    // page headers.
    Maquetador(const Plantilla& plantilla, const DatosReporte* datos, Evaluador& evaluador)
        : p_(plantilla), datos_(datos), eval_(evaluador), cuerpo_(plantilla.cuerpo()) {
        double pie = 0;
        // Room is kept for every page footer whether or not it turns out visible on a page.
        // Example: body 20..280 with two 10-high footers gives limite_ 260.
        for (const BandaPlantilla& b : p_.bandas) {
            if (b.tipo == BandaPlantilla::Tipo::PiePagina) {
                pie += b.alto;
            }
        }
        limite_ = cuerpo_.bottom() - pie;
        if (limite_ <= cuerpo_.top()) {
            throw ErrorImpresion(p_.archivo +
                                 QStringLiteral(": los pies de página no dejan lugar en la hoja."));
        }
    }

    QVector<QVector<Colocacion>> maquetar() {
        // Without data there are no rows, yet headers and footers are still placed.
        const int n = datos_ ? datos_->filas.size() : 0;
        paginas_.push_back({});
        y_ = cuerpo_.top();
        // Headers read the first row's columns; with no rows fila is -1 and they read empty.
        const Contexto todo{n > 0 ? 0 : -1, 0, n, 1};
        colocarTipo(BandaPlantilla::Tipo::EncabezadoInforme, todo);
        colocarTipo(BandaPlantilla::Tipo::EncabezadoPagina, todo);

        // verificarColumnas has already made sure the group column exists, so grupo is -1 only
        // when there is no grouping.
        const int grupo = (datos_ && !p_.grupo.isEmpty()) ? datos_->columna(p_.grupo) : -1;
        int i = 0;
        while (i < n) {
            int j = i + 1;
            if (grupo >= 0) {
                // A group is a run of equal consecutive values. Example: A, A, B, A makes three
                // groups, so rows must arrive sorted by that column to get one group per value.
                while (j < n && datos_->filas[j][grupo] == datos_->filas[i][grupo]) {
                    ++j;
                }
            } else {
                j = n;
            }
            if (grupo >= 0) {
                // A group's heading never stays alone at the foot of a page.
                const Contexto cabeza{i, i, j, pagina()};
                // The headers plus the first row's detail bands must fit together; otherwise the
                // group starts on a new page.
                const double alto = altoVisible(BandaPlantilla::Tipo::EncabezadoGrupo, cabeza) +
                                    altoVisible(BandaPlantilla::Tipo::Detalle, cabeza);
                if (y_ + alto > limite_ + kTolerancia) {
                    nuevaPagina(i, n);
                }
                colocarTipo(BandaPlantilla::Tipo::EncabezadoGrupo, {i, i, j, pagina()});
            }
            for (int f = i; f < j; ++f) {
                // Details sum over their group when grouped, otherwise over all rows.
                colocarTipo(BandaPlantilla::Tipo::Detalle,
                            {f, grupo >= 0 ? i : 0, grupo >= 0 ? j : n, pagina()});
            }
            if (grupo >= 0) {
                // The group footer sees the group's last row and sums over the whole group.
                colocarTipo(BandaPlantilla::Tipo::PieGrupo, {j - 1, i, j, pagina()});
            }
            i = j;
        }

        const Contexto fin{n - 1, 0, n, pagina()};
        QVector<const BandaPlantilla*> abajo;
        double altoAbajo = 0;
        for (const BandaPlantilla& b : p_.bandas) {
            if (b.tipo != BandaPlantilla::Tipo::PieInforme) {
                continue;
            }
            // Bands marked abajo are gathered and pinned to the bottom of the last page; the
            // others follow the last content.
            if (b.abajo) {
                if (visible(b, fin)) {
                    abajo.push_back(&b);
                    altoAbajo += b.alto;
                }
            } else {
                colocar(b, {n - 1, 0, n, pagina()});
            }
        }
        if (!abajo.isEmpty()) {
            if (y_ + altoAbajo > limite_ + kTolerancia) {
                nuevaPagina(n - 1, n);
            }
            // Still too tall after a fresh page means the bottom bands cannot fit on any page.
            if (y_ + altoAbajo > limite_ + kTolerancia) {
                throw ErrorImpresion(p_.archivo + QStringLiteral(", línea ") +
                                     QString::number(abajo.first()->linea) +
                                     QStringLiteral(": el pie del informe no cabe en una página."));
            }
            // The last pinned band ends at limite_. Example: limite_ 260 and pinned bands 30 high
            // start at 230.
            y_ = limite_ - altoAbajo;
            for (const BandaPlantilla* b : abajo) {
                paginas_.last().push_back({b, y_, {n - 1, 0, n, pagina()}});
                y_ += b->alto;
            }
        }

        // Page footers, in the space kept for them on every page.
        for (int p = 0; p < paginas_.size(); ++p) {
            // Footers stack down from limite_ on every page. An invisible footer still uses its
            // height, so the footers after it keep their places.
            double y = limite_;
            // A footer reads the first detail row of its page; a page without details reads the
            // last row, or none.
            const int fila = primeraFila_.value(p, n > 0 ? n - 1 : -1);
            for (const BandaPlantilla& b : p_.bandas) {
                if (b.tipo == BandaPlantilla::Tipo::PiePagina) {
                    const Contexto ctx{fila, 0, n, p + 1};
                    if (visible(b, ctx)) {
                        paginas_[p].push_back({&b, y, ctx});
                    }
                    y += b.alto;
                }
            }
        }
        return paginas_;
    }

  private:
    // The current page's 1-based number, since paginas_ holds one entry per page begun.
    int pagina() const { return paginas_.size(); }

    bool visible(const BandaPlantilla& b, const Contexto& ctx) {
        // Page count 0: the total is not yet known during layout.
        eval_.fijar(ctx, 0);
        return b.cuando.evaluar(eval_);
    }

    double altoVisible(BandaPlantilla::Tipo tipo, const Contexto& ctx) {
        double alto = 0;
        for (const BandaPlantilla& b : p_.bandas) {
            if (b.tipo == tipo && visible(b, ctx)) {
                alto += b.alto;
            }
        }
        return alto;
    }

    void colocarTipo(BandaPlantilla::Tipo tipo, const Contexto& ctx) {
        for (const BandaPlantilla& b : p_.bandas) {
            if (b.tipo == tipo) {
                colocar(b, ctx);
            }
        }
    }

    // ctx is taken by value so its page number can be updated after a page break.
    void colocar(const BandaPlantilla& b, Contexto ctx) {
        if (!visible(b, ctx)) {
            return;
        }
        if (y_ + b.alto > limite_ + kTolerancia) {
            // After the break the band is checked again; if it still does not fit below the page
            // headers, no page can hold it.
            nuevaPagina(ctx.fila, ctx.hasta);
            ctx.pagina = pagina();
            if (y_ + b.alto > limite_ + kTolerancia) {
                throw ErrorImpresion(p_.archivo + QStringLiteral(", línea ") +
                                     QString::number(b.linea) +
                                     QStringLiteral(": la sección no cabe en una página junto con "
                                                    "los encabezados y pies de página."));
            }
        }
        // Only the first detail band placed on each page is recorded, for that page's footers.
        if (b.tipo == BandaPlantilla::Tipo::Detalle && !primeraFila_.contains(pagina() - 1)) {
            primeraFila_.insert(pagina() - 1, ctx.fila);
        }
        paginas_.last().push_back({&b, y_, ctx});
        y_ += b.alto;
    }

    void nuevaPagina(int fila, int hasta) {
        paginas_.push_back({});
        y_ = cuerpo_.top();
        const int n = datos_ ? datos_->filas.size() : 0;
        // Page headers on a new page cover every row: desde is 0 and hasta is at least n.
        const Contexto ctx{fila, 0, std::max(hasta, n), pagina()};
        for (const BandaPlantilla& b : p_.bandas) {
            if (b.tipo == BandaPlantilla::Tipo::EncabezadoPagina && visible(b, ctx)) {
                paginas_.last().push_back({&b, y_, ctx});
                y_ += b.alto;
            }
        }
    }

    const Plantilla& p_;
    const DatosReporte* datos_;
    Evaluador& eval_;
    QRectF cuerpo_;
    double limite_ = 0;
    double y_ = 0;
    QVector<QVector<Colocacion>> paginas_;
    QHash<int, int> primeraFila_;
};

// Every column a template names must be in its table.
void verificarColumnas(const Plantilla& p, const DatosReporte* datos) {
    if (!datos) {
        return;
    }
    // Only column and sum references are checked. A table prefix must name the template's table,
    // case ignored.
    const auto verificar = [&](const QVector<Referencia>& refs, int linea) {
        for (const Referencia& r : refs) {
            const bool columna =
                r.tipo == Referencia::Tipo::Columna || r.tipo == Referencia::Tipo::Suma;
            if (!columna) {
                continue;
            }
            QString falta;
            if (!r.tabla.isEmpty() && r.tabla.compare(datos->tabla, Qt::CaseInsensitive) != 0) {
                falta = r.textoOriginal + QStringLiteral(" nombra la tabla ") + r.tabla +
                        QStringLiteral(", pero la plantilla lee ") + datos->tabla;
            } else if (datos->columna(r.nombre) < 0) {
                falta = QStringLiteral("la tabla ") + datos->tabla +
                        QStringLiteral(" no tiene la columna ") + r.nombre;
            }
            if (!falta.isEmpty()) {
                throw ErrorImpresion(CodigoMotor::kArchivoIncorrecto,
                                     p.archivo + QStringLiteral(", línea ") +
                                         QString::number(linea) + QStringLiteral(": ") + falta);
            }
        }
    };
    if (!p.grupo.isEmpty() && datos->columna(p.grupo) < 0) {
        throw ErrorImpresion(CodigoMotor::kArchivoIncorrecto,
                             p.archivo + QStringLiteral(": la tabla ") + datos->tabla +
                                 QStringLiteral(" no tiene la columna de grupo ") + p.grupo);
    }
    // Band conditions, element contents and element conditions are all checked, so a missing
    // column fails before any layout.
    for (const BandaPlantilla& b : p.bandas) {
        verificar(b.cuando.referencias(), b.linea);
        for (const ElementoPlantilla& e : b.elementos) {
            verificar(e.contenido.referencias(), e.linea);
            verificar(e.cuando.referencias(), e.linea);
        }
    }
}

// A bar code wider than its box at the template's module is drawn narrower, never below the
// module a bank's reader still reads.
void ajustarBarras(Trazo& t, const QString& archivo, int linea) {
    t.barras = CodificarBarras(t.texto);
    // Example: a 100-module symbol needs 120 modules with its quiet zones. At 0.33 that is 39.6
    // mm; a 30 mm box narrows the module to 0.25, which still passes, while a 20 mm box gives
    // about 0.167 and the job fails.
    const int modulos = t.barras.modulos + 2 * kZonaSilencio;
    if (modulos * t.modulo > t.caja.width() + kTolerancia) {
        t.modulo = t.caja.width() / modulos;
        if (t.modulo < kModuloMinimoBarras) {
            throw ErrorImpresion(
                archivo + QStringLiteral(", línea ") + QString::number(linea) +
                QStringLiteral(": el código de barras de %1 dígitos necesita %2 mm de ancho; la "
                               "caja tiene %3 mm.")
                    .arg(t.texto.size())
                    .arg(QString::number(modulos * kModuloMinimoBarras, 'f', 1),
                         QString::number(t.caja.width(), 'f', 1)));
        }
    }
}

}  // namespace

QString MostrarValor(const QVariant& valor, TipoCampo tipo, const QString& formato) {
    // A null value always shows empty. A named format is checked before the field type, and
    // "texto" comes first of all.
    if (valor.isNull()) {
        return QString();
    }
    const QString f = formato.isEmpty() ? QString() : formato;
    const auto numero = [&]() {
        return tipo == TipoCampo::Moneda ? Money::desdeAlmacen(valor).aDouble() : valor.toDouble();
    };
    if (f == QLatin1String("texto")) {
        return valor.toString();
    }
    // Money with no format shows through Money::mostrar; "importe" on a non-money field uses plain
    // number display.
    if (f == QLatin1String("importe") || (f.isEmpty() && tipo == TipoCampo::Moneda)) {
        return tipo == TipoCampo::Moneda ? Money::desdeAlmacen(valor).mostrar()
                                         : Convenciones::mostrarNumero(valor.toDouble());
    }
    if (f == QLatin1String("alicuota")) {
        return Convenciones::agruparDecimal(Convenciones::redondearEscalado(numero(), 4), 4);
    }
    if (f == QLatin1String("entero") ||
        (f.isEmpty() && (tipo == TipoCampo::Long || tipo == TipoCampo::Integer))) {
        // Integer display rounds half away from zero: 2.5 shows 3.
        return QString::number(std::llround(numero()));
    }
    if (f == QLatin1String("fecha") || (f.isEmpty() && tipo == TipoCampo::Fecha)) {
        const std::optional<QDate> d = Convenciones::leerFecha(valor.toString());
        // Dates are parsed from text; a value that cannot be parsed, or the no-date value, shows
        // empty.
        return d && !Convenciones::esSinFecha(*d) ? Convenciones::mostrarFecha(*d) : QString();
    }
    if (tipo == TipoCampo::SiNo) {
        return valor.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    }
    if (tipo == TipoCampo::Double) {
        const double v = valor.toDouble();
        // Example: 3.0 shows "3". Other values are rounded to four decimals and then lose their
        // trailing zeros.
        if (esNumeroEntero(v)) {
            return QString::number(std::llround(v));
        }
        QString t = Convenciones::agruparDecimal(Convenciones::redondearEscalado(v, 4), 4);
        while (t.endsWith(QLatin1Char('0'))) {
            t.chop(1);
        }
        return t;
    }
    return valor.toString();
}

DocumentoReporte ComponerDocumento(const Plantilla& plantilla,
                                   const QHash<QString, QString>& formulas,
                                   const DatosReporte* datos, const QString& titulo,
                                   const QDate& fecha) {
    verificarColumnas(plantilla, datos);
    Evaluador eval(formulas, datos, titulo, fecha);
    const QVector<QVector<Colocacion>> paginas = Maquetador(plantilla, datos, eval).maquetar();

    DocumentoReporte doc;
    doc.titulo = titulo;
    doc.plantilla = plantilla.archivo;
    doc.tamano = plantilla.tamano;
    doc.orientacion = plantilla.orientacion;
    doc.fuentes = plantilla.fuentes;
    // Element boxes are relative to their band; shifting by the body's left edge and the band's y
    // gives page positions.
    const double x0 = plantilla.cuerpo().left();
    for (const QVector<Colocacion>& colocaciones : paginas) {
        PaginaReporte pagina;
        for (const Colocacion& c : colocaciones) {
            // The page count is now known, so "paginas" reads the real total.
            eval.fijar(c.ctx, paginas.size());
            for (const ElementoPlantilla& e : c.banda->elementos) {
                if (!e.cuando.evaluar(eval)) {
                    continue;
                }
                Trazo t;
                t.tipo = e.tipo;
                t.caja = e.caja.translated(x0, c.y);
                t.texto = e.contenido.evaluar(eval);
                t.fuente = e.fuente;
                t.alineacion = e.alineacion;
                t.ajustar = e.ajustar;
                t.grosor = e.grosor;
                t.estilo = e.estilo;
                t.relleno = e.relleno;
                t.modulo = e.modulo;
                if (t.tipo == ElementoPlantilla::Tipo::Barras) {
                    const std::optional<QString> digitos = DigitosDeBarras(t.texto);
                    if (!digitos) {
                        throw ErrorImpresion(
                            plantilla.archivo + QStringLiteral(", línea ") +
                            QString::number(e.linea) +
                            QStringLiteral(": el valor del código de barras no es una serie de "
                                           "dígitos."));
                    }
                    t.texto = *digitos;
                    // A bar code with no digits draws nothing and raises no error.
                    if (t.texto.isEmpty()) {
                        continue;
                    }
                    ajustarBarras(t, plantilla.archivo, e.linea);
                }
                pagina.trazos.push_back(t);
            }
        }
        doc.paginas.push_back(pagina);
    }
    return doc;
}
