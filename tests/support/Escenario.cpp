#include "Escenario.h"

#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "base/valores/Reloj.h"

#include <QSqlQuery>

namespace {

QVariant almacenado(const char* texto) {
    return QVariant::fromValue(Escenario::importe(QString::fromLatin1(texto)));
}

QDate sinFecha() {
    return Convenciones::fechaCero();
}

}  // namespace

Money Escenario::importe(const QString& texto) {
    const auto m = Money::desdeTexto(texto);
    if (!m) {
        throw ErrorBase(QStringLiteral("Importe de escenario inválido: %1").arg(texto));
    }
    return *m;
}

Escenario::Escenario() {
    BaseDatos& b = base();
    Transaccion t(b);
    sistema().CodDJ = 0;
    escribirContribuyente();
    escribirLocales();
    escribirActividades();
    crearDeclaracionMensual(CodDJDeterminada(), 2024, 3);
    crearDeclaracionMensual(CodDJSinDeterminar(), 2024, 4);
    escribirDeterminacionMarzo();
    t.confirmar();
    usarDeclaracion(CodDJDeterminada());
}

void Escenario::usarDeclaracion(long codDJ) {
    sistema().CodDJ = codDJ;
    sistema().CargarDJDesdeCodDJ();
}

Escenario::DatosLocal Escenario::local(long codLocal) {
    QSqlQuery q = base().consultar(
        Sentencia("SELECT CantEmpleados, MarcaCentra, MarcaSELA, Radio FROM EmpLocales WHERE ") +
        sistema().SQLFiltro() + Sentencia(" AND CodLocal = ?", {qlonglong(codLocal)}));
    if (!q.next()) {
        throw ErrorBase(QStringLiteral("El escenario no tiene el local %1.").arg(codLocal));
    }
    return {q.value(0).toLongLong(), q.value(1).toBool(), q.value(2).toBool(),
            q.value(3).toLongLong()};
}

void Escenario::escribirContribuyente() {
    BaseDatos& b = base();
    const QString cuit = sistema().Cuit();
    b.ejecutar(Sentencia(
        "INSERT INTO EmpGenerales (CUIT, CodDJ, Descripcion, FechaInscripcion, CodCategoria, "
        "MarcaConcursado, FechaConcurso, MarcaFallido, FechaQuiebra, CodTipoOrganizacion, NroCM, "
        "MarcaOtrosLocalesOlvenia, FechaBaja, NroTelefono, DirCorreoElectronico) "
        "VALUES (?, 0, ?, ?, 1, 0, ?, 0, ?, 2, '', 0, ?, ?, ?)",
        {cuit, QStringLiteral("Costanera Servicios Turísticos S.R.L."), QDate(2015, 6, 1),
         sinFecha(), sinFecha(), sinFecha(), QStringLiteral("0387-4211234"),
         QStringLiteral("administracion@costanera.example")}));
    b.ejecutar(Sentencia(
        "INSERT INTO EmpFirmante (CUIT, CodDJ, CodFirmante, Apellido, Nombre, CaracterDe, "
        "TipoDocumento, NroDocumento, CuitFir, MarcaPrincipal) "
        "VALUES (?, 0, 1, 'Quiroga', 'Elena Beatriz', 4, 1, 23456789, '27234567891', 1)",
        {cuit}));
    struct Domicilio {
        int dueño;  // 1 the fiscal address, 3 the signatory, 4 a premises
        long referencia;
        int codigo;
        int tipo;  // 1 fiscal, 0 other
        const char* calle;
        const char* numero;
        const char* barrio;
    };
    const Domicilio domicilios[] = {
        {1, 0, 1, 1, "Avenida del Lago", "1450", "Costanera"},
        {3, 1, 2, 0, "Belgrano", "233", "Centro"},
        {4, kLocalHotel, 3, 0, "Avenida del Lago", "1450", "Costanera"},
        {4, kLocalFerreteria, 4, 0, "Doctor Arenales", "2870", "Barrio Norte"},
        {4, kLocalPlaya, 5, 0, "Camino a la Presa", "415", "Villa Sur"},
    };
    for (const Domicilio& d : domicilios) {
        b.ejecutar(Sentencia(
            "INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, "
            "CodTipoDomicilio, Calle, Numero, Barrio, Localidad, CodPostal, CodProvincia) "
            "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, 'Velmora', '4650', 21)",
            {cuit, d.dueño, qlonglong(d.referencia), d.codigo, d.tipo, d.calle, d.numero,
             d.barrio}));
    }
    // The running numbers the screens would have left.
    const std::pair<const char*, const char*> numeradores[] = {{"DJDatos", "3"},
                                                               {"EmpLocales", "4"},
                                                               {"EmpFirmante", "2"},
                                                               {"EmpActExenciones", "3"},
                                                               {"Domicilios", "6"}};
    for (const auto& [tabla, siguiente] : numeradores) {
        b.ejecutar(Sentencia(
            "INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES (?, ?, '0', ?)",
            {tabla, cuit, siguiente}));
    }
}

void Escenario::escribirLocales() {
    struct Local {
        long codigo;
        const char* cuenta;
        QDate alta;
        int empleados;
        const char* fantasia;
        int sela;
        int radio;
        const char* descripcion;
    };
    const Local locales[] = {
        {kLocalHotel, "310452708", QDate(2015, 6, 1), 8, "Hotel Costanera", 1, 1,
         "Hotel Costanera"},
        {kLocalFerreteria, "321884004", QDate(2016, 9, 15), 4, "Ferretería y Librería Norte", 0, 0,
         "Ferretería Norte"},
        {kLocalPlaya, "335601209", QDate(2018, 2, 1), 2, "Playa de Estacionamiento Sur", 0, 0,
         "Playa Sur"},
    };
    for (const Local& l : locales) {
        base().ejecutar(Sentencia(
            "INSERT INTO EmpLocales (CUIT, CodDJ, CodLocal, NroCuenta, FechaAlta, FechaBaja, "
            "MarcaCentra, CantEmpleados, NombreFantasia, MarcaSELA, Radio, Descripcion) "
            "VALUES (?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
            {sistema().Cuit(), qlonglong(l.codigo), l.cuenta, l.alta, sinFecha(), l.empleados,
             QString::fromUtf8(l.fantasia), l.sela, l.radio, QString::fromUtf8(l.descripcion)}));
    }
}

void Escenario::escribirActividades() {
    struct Actividad {
        long local;
        const char* codigo;
        int principal;
        int tratamiento;  // 1 not exempt, 2 exempt, 3 double treatment
    };
    const Actividad actividades[] = {
        {kLocalHotel, "551010", 1, 1},      {kLocalHotel, "561060", 0, 1},
        {kLocalFerreteria, "475200", 1, 1}, {kLocalFerreteria, "476100", 0, 2},
        {kLocalPlaya, "522100", 1, 1},      {kLocalPlaya, "476200", 0, 3},
    };
    for (const Actividad& a : actividades) {
        base().ejecutar(Sentencia(
            "INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
            "FechaInicio, MarcaPrincipal, Tratamiento) VALUES (?, 0, ?, ?, 1, ?, ?, ?)",
            {sistema().Cuit(), qlonglong(a.local), a.codigo, QDate(2016, 9, 15), a.principal,
             a.tratamiento}));
    }
    struct Exencion {
        long local;
        const char* codigo;
        int exencion;
        int resolucion;
        QDate emision;
    };
    const Exencion exenciones[] = {
        {kLocalFerreteria, "476100", 1, 1520, QDate(2019, 3, 11)},
        {kLocalPlaya, "476200", 2, 2214, QDate(2021, 7, 2)},
    };
    for (const Exencion& e : exenciones) {
        base().ejecutar(Sentencia(
            "INSERT INTO EmpActExenciones (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
            "CodExencion, NroResolucion, FechaEmision, FechaDesde, FechaHasta) "
            "VALUES (?, 0, ?, ?, 1, ?, ?, ?, ?, ?)",
            {sistema().Cuit(), qlonglong(e.local), e.codigo, e.exencion, e.resolucion, e.emision,
             e.emision.addMonths(1), sinFecha()}));
    }
}

// As a new declaration is made: its DJDatos row, then every row the taxpayer keeps outside
// declarations copied under the new code, in every table that has a CodDJ column, and the
// numerators with them.
void Escenario::crearDeclaracionMensual(long codDJ, int anio, int mes) {
    BaseDatos& b = base();
    const QString cuit = sistema().Cuit();
    b.ejecutar(
        Sentencia("INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, TipoDJ, Secuencia, "
                  "FCreacion) VALUES (?, ?, ?, ?, 1, 0, ?)",
                  {cuit, qlonglong(codDJ), anio, mes, Reloj::ahora()}));
    for (const TablaDefinida& tabla : b.tablas()) {
        if (tabla.vinculada || !b.existeColumna(tabla.nombre, QStringLiteral("CodDJ"))) {
            continue;
        }
        QStringList columnas;
        for (const ColumnaTabla& c : b.columnas(tabla.nombre)) {
            if (c.nombre.compare(QLatin1String("CodDJ"), Qt::CaseInsensitive) != 0) {
                columnas << BaseDatos::identificador(c.nombre);
            }
        }
        const QString lista = columnas.join(QStringLiteral(", "));
        b.ejecutar(Sentencia(QStringLiteral("INSERT INTO %1 (CodDJ, %2) SELECT ?, %2 FROM %1 "
                                            "WHERE CUIT = ? AND CodDJ = 0")
                                 .arg(BaseDatos::identificador(tabla.nombre), lista),
                             {qlonglong(codDJ), cuit}));
    }
    sistema().CopiarMaximo(0, codDJ);
}

void Escenario::escribirDeterminacionMarzo() {
    BaseDatos& b = base();
    const QString cuit = sistema().Cuit();
    const qlonglong dj = CodDJDeterminada();
    struct Declarada {
        long local;
        const char* codigo;
        const char* ingreso;
        const char* exento;
        const char* ajusteMarzo;
        const char* ajusteMayo;
        int codAlicuota;
        double alicuota;
        int unidades;
        int minTipo;
        int minPorUni;
        int alcanceSELA;
    };
    // Rooms (type 3, unit 1) and parking spaces (type 1) are fixed minimums; sales area
    // (type 3, unit 7) only when above base x rate. Scopes: 1 lodging, 2 food service.
    const Declarada declaradas[] = {
        {kLocalHotel, "551010", "6500000", "0", "25000", "-5000", 4, 7, 40, 3, 1, 1},
        {kLocalHotel, "561060", "1234567.89", "0", "0", "0", 4, 7, 0, 0, 0, 2},
        {kLocalFerreteria, "475200", "1850000", "0", "0", "0", 3, 6, 120, 3, 7, 0},
        {kLocalFerreteria, "476100", "0", "420000", "0", "0", 0, 0, 0, 0, 0, 0},
        {kLocalPlaya, "522100", "900000", "0", "0", "0", 4, 7, 35, 1, 0, 0},
        {kLocalPlaya, "476200", "150000", "80000", "0", "0", 3, 6, 0, 0, 0, 0},
    };
    const QVariant cero = almacenado("0");
    for (const Declarada& d : declaradas) {
        QVariantList ajustes(12, cero);
        ajustes[2] = almacenado(d.ajusteMarzo);
        ajustes[4] = almacenado(d.ajusteMayo);
        b.ejecutar(
            Sentencia("INSERT INTO DJDeclaracionAct (CUIT, CodDJ, CodLocal, CodActividad, "
                      "CodActividad2, Ingreso, IngresoExento, DifBase01, DifBase02, "
                      "DifBase03, DifBase04, DifBase05, DifBase06, DifBase07, DifBase08, "
                      "DifBase09, DifBase10, DifBase11, DifBase12, CodAlicuota, Alicuota, "
                      "CantUnidades, CodMinTipo, CodMinPorUni, CodAlcanceSELA) "
                      "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?)",
                      QVariantList{cuit, dj, qlonglong(d.local), d.codigo, almacenado(d.ingreso),
                                   almacenado(d.exento)} +
                          ajustes +
                          QVariantList{d.codAlicuota, d.alicuota, d.unidades, d.minTipo,
                                       d.minPorUni, d.alcanceSELA}));
    }
    struct DeclaradoLocal {
        long local;
        int publicidad;    // 1 none, 2 signs on the premises (5 %)
        int mesasYSillas;  // 1 none, 3 up to 30 tables (10 %)
    };
    const DeclaradoLocal locales[] = {
        {kLocalHotel, 2, 3}, {kLocalFerreteria, 1, 1}, {kLocalPlaya, 2, 1}};
    for (const DeclaradoLocal& l : locales) {
        b.ejecutar(Sentencia(
            "INSERT INTO DJDeclaracionLocal (CUIT, CodDJ, CodLocal, PagaMinimo, CodPublicidad, "
            "CodMesasYSillas) VALUES (?, ?, ?, 1, ?, ?)",
            {cuit, dj, qlonglong(l.local), l.publicidad, l.mesasYSillas}));
    }
    b.ejecutar(
        Sentencia("INSERT INTO DJDeclaracionLocalSELA (CUIT, CodDJ, CodLocal, "
                  "PagosACuenta) VALUES (?, ?, ?, ?)",
                  {cuit, dj, qlonglong(kLocalHotel), almacenado("5000")}));
    struct OtroPago {
        int codigo;
        long local;
        int tipo;  // 1 on account of a period, 2 by resolution, 4 balance carried
        QDate fecha;
        const char* resolucion;
        int anio;
        int periodo;
        const char* importe;
    };
    const OtroPago pagos[] = {
        {1, kLocalHotel, 1, sinFecha(), "", 0, 202402, "15000"},
        {2, kLocalFerreteria, 4, sinFecha(), "", 0, 202401, "20000"},
        {3, kLocalFerreteria, 2, QDate(2024, 2, 15), "1234/2024", 2024, 0, "12500.50"},
    };
    for (const OtroPago& p : pagos) {
        b.ejecutar(Sentencia(
            "INSERT INTO DedOtrosPagos (CUIT, CodDJ, CodOtroPago, CodLocal, TipoPago, FechaPago, "
            "NroComprobante, ano, Periodo, Impuesto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {cuit, dj, p.codigo, qlonglong(p.local), p.tipo, p.fecha, p.resolucion, p.anio,
             p.periodo, almacenado(p.importe)}));
    }
    b.ejecutar(
        Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) "
                  "VALUES ('DedOtrosPagos', ?, ?, '4')",
                  {cuit, QString::number(dj)}));
}
