#include "submission/DisenoRegistros.h"

namespace {

CampoRegistro campo(int posicion, const char* nombre, FormaCampo forma, int ancho,
                    int decimales = 0) {
    CampoRegistro c;
    c.nombre = QString::fromUtf8(nombre);
    c.posicion = posicion;
    c.forma = forma;
    c.ancho = ancho;
    c.decimales = decimales;
    // origen is the lower-case field name, set here before any helper renames the field.
    c.origen = c.nombre.toLower();
    return c;
}

// The shapes as the layouts below write them.
CampoRegistro K(int posicion, const char* literal, const char* nombre) {
    // The width is the literal's length, so K(3, "896", ...) spans positions 3 to 5.
    CampoRegistro c =
        campo(posicion, nombre, FormaCampo::Constante, static_cast<int>(qstrlen(literal)));
    c.constante = QString::fromLatin1(literal);
    return c;
}
CampoRegistro Tipo(const char* tipo) {
    // Every layout starts with its two-character type at position 1.
    return K(1, tipo, "Registro");
}
CampoRegistro N(int posicion, const char* nombre, int ancho, int decimales = 0) {
    return campo(posicion, nombre, FormaCampo::Numero, ancho, decimales);
}
CampoRegistro T(int posicion, const char* nombre, int ancho) {
    return campo(posicion, nombre, FormaCampo::Texto, ancho);
}
CampoRegistro D(int posicion, const char* nombre) {
    // Dates always take 8 characters, marks 1 and CUIT fields 11.
    return campo(posicion, nombre, FormaCampo::Fecha, 8);
}
CampoRegistro F(int posicion, const char* nombre) {
    return campo(posicion, nombre, FormaCampo::Marca, 1);
}
CampoRegistro C(int posicion, const char* nombre) {
    return campo(posicion, nombre, FormaCampo::Cuit, 11);
}
// The sign of the amount field named importe.
CampoRegistro S(int posicion, const char* importe) {
    CampoRegistro c = campo(posicion, importe, FormaCampo::Signo, 1);
    // Only the name gets the prefix; origen stays the amount's lower-case name, so S(49,
    // "AjusteBase") is named SignoAjusteBase with origen "ajustebase", the same as the amount
    // beside it.
    c.nombre = QStringLiteral("Signo") + c.nombre;
    return c;
}
// An amount with two decimals.
CampoRegistro I(int posicion, const char* nombre) {
    // Every amount is 15 characters wide with 2 decimals.
    return N(posicion, nombre, 15, 2);
}

DisenoRegistro diseno(const char* nombre, const char* descripcion, long longitud, long minima,
                      long maxima, QVector<CampoRegistro> campos) {
    DisenoRegistro d;
    d.nombre = QString::fromLatin1(nombre);
    // The type is the first two characters of the name, so "02 pago" shares type "02" with "02",
    // and "03 multa" shares "03" with "03"; only the name tells them apart.
    d.tipo = d.nombre.left(2);
    d.descripcion = QString::fromUtf8(descripcion);
    d.longitud = longitud;
    d.cantMinima = minima;
    d.cantMaxima = maxima;
    d.campos = std::move(campos);
    return d;
}

// Records 02 of a payment and 96: a premises' amount under a levy or interest code.
QVector<CampoRegistro> importeLocal(const char* tipo) {
    // Fields span positions 1 to 30, the length both uses declare.
    return {Tipo(tipo), N(3, "NroCuenta", 9), T(12, "CodImpuesto", 4), I(16, "Importe")};
}

QVector<DisenoRegistro> declarar() {
    QVector<CampoRegistro> ajustes{Tipo("14"), N(3, "NroCuenta", 9), N(12, "CodActividad", 7)};
    for (int mes = 1; mes <= 12; ++mes) {
        // Month 1 starts at 19 and month 12 at 19 + 15 * 11 = 184, ending at 198, the record's
        // declared length. The names run DifBase01 to DifBase12.
        ajustes.append(I(
            19 + 15 * (mes - 1),
            QStringLiteral("DifBase%1").arg(mes, 2, 10, QLatin1Char('0')).toLatin1().constData()));
    }
    QVector<CampoRegistro> convenio{Tipo("03"), F(3, "MarcaRegimenGral"), N(4, "CoefOlvenia", 5, 4),
                                    F(9, "MarcaRegimenEsp")};
    for (int art = 6; art <= 13; ++art) {
        // Article 6 lands at position 10 and article 13 at 17, filling the gap before the mark at
        // 18.
        convenio.append(F(4 + art, QStringLiteral("MarcaArt%1").arg(art).toLatin1().constData()));
    }
    // The last date ends at 33 + 8 - 1 = 40, the declared length of this layout.
    convenio << F(18, "MarcaOtrosLocalesOlvenia") << N(19, "CoefVelmora", 5, 4)
             << F(24, "MarcaOtrosLocalesPais") << D(25, "FechaAltaCM") << D(33, "FechaBajaCM");

    // diseno(Id) indexes this list, so its order is what each Id value selects; inserting or
    // moving a layout changes what every later Id means.
    return {
        diseno("01", "Encabezado", 83, 1, 1,
               {Tipo("01"), K(3, "896", "Prefijo"), T(6, "NroFormulario", 4),
                T(10, "CodImpuesto", 4), K(14, "019", "Organismo"), C(17, "Cuit"),
                T(28, "NroCM", 10), N(38, "Periodo", 6), K(44, "000", "Relleno"), N(47, "SecDJ", 2),
                N(49, "HoraCreacion", 6), K(55, "00200", "Sistema"), N(60, "Revision", 3),
                N(63, "VersionMayor", 2), N(65, "VersionMenor", 2), N(67, "RevisionRepetida", 3),
                T(70, "NroMagico", 6), D(76, "FechaPago")}),
        diseno("02", "Datos generales", 114, 1, 1,
               {Tipo("02"), N(3, "CodTipoOrganizacion", 1), N(4, "CodCategoria", 1),
                T(5, "NroCM", 10), D(15, "FechaInscripcion"), D(23, "FechaBaja"),
                T(31, "NroTelefono", 15), T(46, "DirCorreoElectronico", 50),
                F(96, "MarcaOtrosLocalesOlvenia"), F(97, "MarcaConcursado"), D(98, "FechaConcurso"),
                F(106, "MarcaFallido"), D(107, "FechaQuiebra")}),
        diseno("02 pago", "Pago de un local", 30, 1, -1, importeLocal("02")),
        diseno("03", "Convenio multilateral", 40, 0, 1, convenio),
        diseno("03 multa", "Multa", 76, 1, 1,
               {Tipo("03"), N(3, "NroCuenta", 9), N(12, "CodTipoMulta", 1), K(13, "1", "Fijo"),
                N(14, "Referencia", 9), D(23, "FechaPago"), N(31, "ConInteres", 1), I(32, "Monto"),
                I(47, "Interes"), I(62, "Total")}),
        diseno("04", "Socio", 146, 0, -1,
               {Tipo("04"), T(3, "Apellido", 35), T(38, "ApellidoMat", 35), T(73, "Nombre", 40),
                N(113, "CaracterDe", 2), N(115, "TipoDocumento", 1), T(116, "NroDocumento", 20),
                C(136, "CuitSocio")}),
        diseno("05", "Firmante", 111, 1, -1,
               {Tipo("05"), T(3, "Apellido", 35), T(38, "Nombre", 40), N(78, "CaracterDe", 2),
                N(80, "TipoDocumento", 1), T(81, "NroDocumento", 20), C(101, "CuitFir")}),
        diseno("06", "Local", 85, 1, -1,
               {Tipo("06"), N(3, "NroCuenta", 9), N(12, "CantEmpleados", 5), D(17, "FechaAlta"),
                D(25, "FechaBaja"), T(33, "NombreFantasia", 50), F(83, "MarcaCentra"),
                F(84, "MarcaSELA"), F(85, "Radio")}),
        diseno("07", "Rubro habilitado", 26, 1, -1,
               {Tipo("07"), N(3, "NroCuenta", 9), N(12, "CodRubro", 7), D(19, "Fecha")}),
        diseno("08", "Actividad de un local", 28, 1, -1,
               {Tipo("08"), N(3, "NroCuenta", 9), N(12, "CodActividad", 7), D(19, "FechaInicio"),
                F(27, "MarcaPrincipal"), N(28, "Tratamiento", 1)}),
        diseno(
            "09", "Exención de una actividad", 47, 0, -1,
            {Tipo("09"), N(3, "NroCuenta", 9), N(12, "CodActividad", 7), T(19, "NroResolucion", 5),
             D(24, "FechaDesde"), D(32, "FechaHasta"), D(40, "FechaEmision")}),
        diseno(
            "10", "Otro pago a cuenta", 65, 0, -1,
            {Tipo("10"), N(3, "NroCuenta", 9), N(12, "TipoPago", 1), D(13, "FechaPago"),
             N(21, "Periodo", 6), T(27, "NroComprobante", 20), N(47, "ano", 4), I(51, "Impuesto")}),
        diseno(
            "11", "Determinación de una actividad", 158, 1, -1,
            {Tipo("11"), N(3, "NroCuenta", 9), N(12, "CodActividad", 7), I(19, "IngresoExento"),
             I(34, "Ingreso"), S(49, "AjusteBase"), I(50, "AjusteBase"), S(65, "BaseAjustada"),
             I(66, "BaseAjustada"), N(81, "Alicuota", 4, 2), S(85, "DerechoCalculado"),
             I(86, "DerechoCalculado"), N(101, "CantUnidades", 12, 2), N(113, "CodMinTipo", 1),
             N(114, "CodMinPorUni", 2), N(116, "MinimoPorUnidad", 12, 2), I(128, "MinimoCalculado"),
             S(143, "DerechoDeterminado"), I(144, "DerechoDeterminado")}),
        diseno("12", "Determinación de un local", 176, 1, -1,
               {Tipo("12"),
                N(3, "NroCuenta", 9),
                F(12, "PagaMinimo"),
                F(13, "LocalCentraliza"),
                S(14, "TotalDeterminado"),
                I(15, "TotalDeterminado"),
                I(30, "MinimoGeneral"),
                S(45, "DerechoCalculadoTotal"),
                I(46, "DerechoCalculadoTotal"),
                N(61, "PorcPublicidad", 4, 2),
                I(65, "Publicidad"),
                N(80, "PorcMesasYSillas", 4, 2),
                I(84, "MesasYSillas"),
                S(99, "Subtotal1"),
                I(100, "Subtotal1"),
                I(115, "OtrosPagos"),
                I(130, "Computado"),
                I(145, "Resto"),
                S(160, "DerechoTotal"),
                I(161, "DerechoTotal"),
                F(176, "Paga")}),
        diseno("13", "Retención o percepción", 97, 0, -1,
               {Tipo("13"), N(3, "Tipo", 1), C(4, "AgenteCuit"), T(15, "AgenteDenom", 40),
                D(55, "Fecha"), T(63, "NroConstancia", 20), I(83, "Importe")}),
        diseno("14", "Ajustes mensuales de la base", 198, 0, -1, ajustes),
        diseno("15", "Totales de la liquidación", 138, 1, 1,
               {Tipo("15"), I(3, "ImpuestoDeterminado"), I(18, "Retenciones"),
                F(33, "ConPeriodoAnterior"), T(34, "PeriodoAnterior", 6), N(40, "RetSecuencia", 2),
                I(42, "RetPeriodoAnt"), I(57, "TotalFavorContribuyente"), I(72, "TotalFavorRentas"),
                D(87, "FechaVencimiento"), D(95, "FechaPresentacion"), N(103, "InteresTasa", 6, 3),
                I(109, "InteresMonto"), I(124, "TotalAdeudado")}),
        diseno("16", "Determinación de una actividad SeLA", 84, 0, -1,
               {Tipo("16"), N(3, "NroCuenta", 9), N(12, "CodActividad", 7),
                N(19, "CodAlcanceSELA", 2), I(21, "Ingreso"), N(36, "Alicuota", 4, 2),
                I(40, "ContribucionCalculada"), I(55, "Minimo"), I(70, "ContribucionDeterminada")}),
        diseno("17", "Determinación de un local SeLA", 27, 0, -1,
               {Tipo("17"), N(3, "NroCuenta", 9), I(12, "SaldoLocal"), F(27, "Paga")}),
        diseno("18", "Totales de la liquidación SeLA", 69, 0, 1,
               {Tipo("18"), I(3, "ImpuestoDeterminado"), D(18, "FechaVencimiento"),
                D(26, "FechaPresentacion"), N(34, "InteresTasa", 6, 3), I(40, "InteresMonto"),
                I(55, "TotalAdeudado")}),
        diseno("20", "Domicilio", 198, 1, -1,
               {Tipo("20"), N(3, "CodDueño", 1), N(4, "CodReferencia", 5), T(9, "Calle", 50),
                N(59, "Numero", 5), T(64, "Adicional", 5), T(69, "Torre", 4), T(73, "Piso", 3),
                T(76, "DeptoOficina", 8), T(84, "Sector", 5), T(89, "Barrio", 50),
                T(139, "Localidad", 50), T(189, "CodPostal", 8), N(197, "CodProvincia", 2)}),
        diseno("96", "Impuesto e interés de un local", 30, 1, -1, importeLocal("96")),
        diseno("98", "Total a pagar", 24, 1, 2,
               {Tipo("98"), T(3, "CodImpuesto", 4), K(7, "019", "Organismo"), I(10, "Importe")}),
    };
}

}  // namespace

QString CampoRegistro::formato() const {
    switch (forma) {
        case FormaCampo::Numero:
            return decimales > 0 ? QStringLiteral("N%1.%2").arg(ancho).arg(decimales)
                                 : QStringLiteral("N%1").arg(ancho);
        case FormaCampo::Texto:
            return QStringLiteral("T%1").arg(ancho);
        case FormaCampo::Fecha:
            return QStringLiteral("D8");
        case FormaCampo::Marca:
            return QStringLiteral("F");
        case FormaCampo::Signo:
            return QStringLiteral("S");
        case FormaCampo::Cuit:
            return QStringLiteral("C");
        case FormaCampo::Constante:
            break;
    }
    // Only constants reach this line, giving the literal in single quotes, for example "'896'".
    return QLatin1Char('\'') + constante + QLatin1Char('\'');
}

const CampoRegistro* DisenoRegistro::campo(const QString& buscado) const {
    for (const CampoRegistro& c : campos) {
        // The first field matching without regard to case is returned; a sign field's "Signo"
        // prefix keeps it from matching its amount's name.
        if (c.nombre.compare(buscado, Qt::CaseInsensitive) == 0) {
            return &c;
        }
    }
    return nullptr;
}

namespace DisenosRegistro {

const QVector<DisenoRegistro>& todos() {
    // Built on the first call only, with thread-safe initialization as for any function-local
    // static; every later call returns the same list.
    static const QVector<DisenoRegistro> disenos = declarar();
    return disenos;
}

const DisenoRegistro& diseno(Id id) {
    return todos()[id];
}

QVector<Id> deArchivo(Clase clase) {
    switch (clase) {
        case Clase::Pago:
            // Payments and fines hold just a header, their own records and the total to pay.
            return {Encabezado01, PagoLocal02, TotalPagar98};
        case Clase::Multa:
            return {Encabezado01, Multa03, TotalPagar98};
        case Clase::DeclaracionVoRT:
        case Clase::DeclaracionSELA:
            break;
    }
    // Both declaration classes share this opening run of layouts and differ only in the
    // determination and totals records.
    QVector<Id> ids{Encabezado01, Generales02,    Convenio03,  Socio04,   Firmante05,
                    Local06,      Habilitacion07, Actividad08, Exencion09};
    if (clase == Clase::DeclaracionVoRT) {
        ids << OtroPago10 << DeterminacionActividad11 << DeterminacionLocal12 << Retencion13
            << AjustesBase14 << TotalesLiquidacion15;
    } else {
        ids << ActividadSELA16 << LocalSELA17 << TotalesSELA18;
    }
    // Every declaration ends with addresses, per-premises levy and interest, and the total to pay.
    return ids << Domicilio20 << ImpuestoLocal96 << TotalPagar98;
}

}  // namespace DisenosRegistro

QStringList PartirRegistro(const DisenoRegistro& diseno, const QString& linea) {
    QStringList partes;
    for (const CampoRegistro& c : diseno.campos) {
        // One part per field, in layout order. Positions are 1-based, so the field at position 3
        // starts at index 2, and a line too short for a field gives a shorter or empty part.
        partes << linea.mid(c.posicion - 1, c.ancho);
    }
    return partes;
}
