#include "BaseDePrueba.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/TipoCampo.h"
#include "base/valores/Convenciones.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

// Coherence of the description of the data database that the system database carries: the
// start-up migration builds every table, column and index from it, so a gap here is a table
// that cannot be created, a column that is missing or a key that lets duplicate rows in.
namespace {

struct Indice {
    long codigo = 0;
    QString nombre;
    bool pk = false;
    QStringList columnas;
};

struct Tabla {
    long codigo = 0;
    QString nombre;
    long hereda = -1;
    QStringList columnas;  // inherited first, then its own, as the migration orders them
    QVector<Indice> indices;

    bool tieneColumna(const QString& c) const { return columnas.contains(c, Qt::CaseInsensitive); }
};

// Tables kept without a primary key: configuration rows (settings and running numbers share
// the table, and a numerator taken inside a declaration may be written twice) and the report
// scratch table (a printed form holds several rows with the same keys).
const QStringList kSinClavePrimaria = {QStringLiteral("Config"), QStringLiteral("TablaReporte")};

// Every table of the data database the program reads or writes.
const QStringList kTablasDelPrograma = {"Config",
                                        "DJDatos",
                                        "EmpGenerales",
                                        "EmpGeneralCM",
                                        "EmpSocios",
                                        "EmpFirmante",
                                        "EmpLocales",
                                        "EmpLocalHabilitacion",
                                        "Domicilios",
                                        "EmpActividades",
                                        "EmpActExenciones",
                                        "DJDeclaracionAct",
                                        "DJDeclaracionLocal",
                                        "DJDeclaracionActSELA",
                                        "DJDeclaracionLocalSELA",
                                        "DedRetenciones",
                                        "DedPercepciones",
                                        "DedOtrosPagos",
                                        "DedOtrosCreditos",
                                        "DJLiquidacion",
                                        "DJLiqLocal",
                                        "DJLiquidacionSELA",
                                        "DJLiqLocalSELA",
                                        "DJLiqAnual",
                                        "VolMultas",
                                        "VolIntereses",
                                        "VolPagoPrevio",
                                        "TablaReporte"};

// Reference tables live in the system database and must not be described as data tables.
const QStringList kTablasDeReferencia = {"ActAlicuota",    "ActSELA",           "Actividades",
                                         "ActMinGeneral",  "ActMinimo",         "ActMinPorUnidad",
                                         "ActMinTipo",     "FechaVencimiento",  "FirCaracter",
                                         "FirTipoDocum",   "InteresDiario",     "InteresMensual",
                                         "Jurisdicciones", "LocalMesasYSillas", "LocalPublicidad",
                                         "PagoTipo",       "Provincias",        "Rubros"};

QStringList repetidos(const QStringList& nombres) {
    QStringList vistos, res;
    for (const QString& n : nombres) {
        if (vistos.contains(n, Qt::CaseInsensitive)) {
            res << n;
        }
        vistos << n;
    }
    return res;
}

}  // namespace

class TstEsquema : public QObject {
    Q_OBJECT

    BaseDatos sistema_;         // the built system database, read directly so that a description
                                // the fixture cannot create still gets its own message here
    QMap<long, Tabla> tablas_;  // by CodTabla

    QSqlQuery leer(const char* sql) const { return sistema_.consultar(Sentencia(sql)); }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        sistema_.abrir(QStringLiteral(VORT_SISTEMA_MDB), BaseDatos::Modo::SoloLectura);
        QSqlQuery t = leer("SELECT CodTabla, Nombre, Hereda FROM DBTablas");
        while (t.next()) {
            Tabla tabla;
            tabla.codigo = t.value(0).toLongLong();
            tabla.nombre = t.value(1).toString();
            tabla.hereda = t.value(2).toLongLong();
            tablas_.insert(tabla.codigo, tabla);
        }
        for (Tabla& tabla : tablas_) {
            QSqlQuery c = sistema_.consultar(
                Sentencia("SELECT NombreCampo FROM DBColumnas WHERE CodTabla = ? OR "
                          "CodTabla = ? ORDER BY CodTabla, Orden",
                          {qlonglong(tabla.codigo), qlonglong(tabla.hereda)}));
            while (c.next()) {
                tabla.columnas << c.value(0).toString();
            }
        }
        QSqlQuery i = leer("SELECT CodIndice, CodTabla, NombreIndice, PK FROM DBIndices");
        while (i.next()) {
            Indice indice{i.value(0).toLongLong(), i.value(2).toString(), i.value(3).toBool(), {}};
            QSqlQuery c = sistema_.consultar(
                Sentencia("SELECT NombreCampo FROM DBColIndices WHERE CodIndice = ? "
                          "ORDER BY Orden",
                          {qlonglong(indice.codigo)}));
            while (c.next()) {
                indice.columnas << c.value(0).toString();
            }
            const long codTabla = i.value(1).toLongLong();
            QVERIFY2(tablas_.contains(codTabla),
                     qPrintable(
                         QStringLiteral("índice %1 de una tabla no descrita").arg(indice.codigo)));
            tablas_[codTabla].indices << indice;
        }
        QVERIFY(!tablas_.isEmpty());
    }

    void tiposDeLasColumnas() {
        QMap<QString, DefinicionTipo> tipos;
        QSqlQuery t = leer("SELECT TypeName, Type, Size FROM DBTipos");
        while (t.next()) {
            const DefinicionTipo def{tipoDesdeNombre(t.value(1).toString()), t.value(2).toInt()};
            QVERIFY2(def.tipo != TipoCampo::Desconocido,
                     qPrintable(t.value(0).toString() + " tiene el tipo " + t.value(1).toString()));
            if (def.tipo == TipoCampo::Texto) {
                QVERIFY2(def.largo >= 1 && def.largo <= 255, qPrintable(t.value(0).toString()));
            }
            tipos.insert(t.value(0).toString(), def);
        }
        QSqlQuery c = leer("SELECT CodTabla, NombreCampo, TipoDatos FROM DBColumnas");
        while (c.next()) {
            QVERIFY2(tipos.contains(c.value(2).toString()),
                     qPrintable(QStringLiteral("%1.%2: tipo «%3» sin fila en DBTipos")
                                    .arg(c.value(0).toString(), c.value(1).toString(),
                                         c.value(2).toString())));
        }
    }

    void codigosYOrdenUnicos() {
        // The built file keeps these unique through its keys; the checks guard the description
        // itself should those keys change.
        QStringList nombres;
        for (const Tabla& t : tablas_) {
            nombres << t.nombre;
        }
        QCOMPARE(repetidos(nombres), QStringList());
        const char* duplicados[] = {
            "SELECT CodTabla FROM DBTablas GROUP BY CodTabla HAVING count(*) > 1",
            "SELECT CodIndice FROM DBIndices GROUP BY CodIndice HAVING count(*) > 1",
            "SELECT CodTabla FROM DBColumnas GROUP BY CodTabla, Orden HAVING count(*) > 1",
            "SELECT CodIndice FROM DBColIndices GROUP BY CodIndice, Orden "
            "HAVING count(*) > 1",
            "SELECT CodIndice FROM DBColIndices GROUP BY CodIndice, NombreCampo "
            "HAVING count(*) > 1",
            "SELECT TypeName FROM DBTipos GROUP BY TypeName HAVING count(*) > 1"};
        for (const char* sql : duplicados) {
            QSqlQuery q = leer(sql);
            if (q.next()) {
                QFAIL(qPrintable(QStringLiteral("%1 → %2").arg(sql, q.value(0).toString())));
            }
        }
        // Every column row belongs to a table or to a code that tables inherit, and an
        // inherited code has columns.
        QSet<long> duenos;
        for (const Tabla& t : tablas_) {
            duenos << t.codigo;
            if (t.hereda != -1) {
                duenos << t.hereda;
                QVERIFY2(sistema_.leerValor(Sentencia("SELECT count(*) FROM DBColumnas "
                                                      "WHERE CodTabla = ?",
                                                      {qlonglong(t.hereda)}))
                                 .toInt() > 0,
                         qPrintable(t.nombre + " hereda un código sin columnas"));
            }
        }
        QSqlQuery c = leer("SELECT DISTINCT CodTabla FROM DBColumnas");
        while (c.next()) {
            QVERIFY2(duenos.contains(c.value(0).toLongLong()),
                     qPrintable("columnas de un código sin tabla: " + c.value(0).toString()));
        }
        QSqlQuery i = leer(
            "SELECT DISTINCT CodIndice FROM DBColIndices WHERE CodIndice "
            "NOT IN (SELECT CodIndice FROM DBIndices)");
        if (i.next()) {
            QFAIL(qPrintable("columnas de un índice no descrito: " + i.value(0).toString()));
        }
    }

    void columnasSinRepetir() {
        for (const Tabla& t : tablas_) {
            QVERIFY2(!t.columnas.isEmpty(), qPrintable(t.nombre));
            QVERIFY2(repetidos(t.columnas).isEmpty(),
                     qPrintable(t.nombre + ": " + repetidos(t.columnas).join(", ")));
        }
    }

    void indicesYClaves() {
        for (const Tabla& t : tablas_) {
            QStringList nombresIndice;
            int primarias = 0;
            for (const Indice& i : t.indices) {
                nombresIndice << i.nombre;
                QVERIFY2(!i.columnas.isEmpty(), qPrintable(t.nombre + "." + i.nombre));
                for (const QString& c : i.columnas) {
                    // Spelled exactly as the column, accents and case included.
                    QVERIFY2(t.columnas.contains(c),
                             qPrintable(QStringLiteral("%1.%2: la columna %3 no existe")
                                            .arg(t.nombre, i.nombre, c)));
                }
                if (i.pk) {
                    ++primarias;
                    // Each declaration keeps its own copy of the taxpayer's rows, so a key of a
                    // table that carries the declaration must include it and the taxpayer.
                    if (t.tieneColumna(QStringLiteral("CodDJ"))) {
                        QVERIFY2(
                            i.columnas.contains(QStringLiteral("CodDJ"), Qt::CaseInsensitive) &&
                                i.columnas.contains(QStringLiteral("CUIT"), Qt::CaseInsensitive),
                            qPrintable(t.nombre + "." + i.nombre));
                    }
                }
            }
            QCOMPARE(repetidos(nombresIndice), QStringList());
            QVERIFY2(
                primarias == (kSinClavePrimaria.contains(t.nombre) ? 0 : 1),
                qPrintable(
                    QStringLiteral("%1 tiene %2 claves primarias").arg(t.nombre).arg(primarias)));
        }
    }

    void tablasQueElProgramaNombra() {
        QStringList descritas;
        for (const Tabla& t : tablas_) {
            descritas << t.nombre;
        }
        for (const QString& nombre : kTablasDelPrograma) {
            QVERIFY2(descritas.contains(nombre), qPrintable(nombre + " no está descrita"));
        }
        for (const QString& nombre : kTablasDeReferencia) {
            QVERIFY2(!descritas.contains(nombre, Qt::CaseInsensitive),
                     qPrintable(nombre + " es una tabla de referencia"));
        }
        // Rows of a taxpayer are selected by the context filter, which names both columns.
        for (const Tabla& t : tablas_) {
            if (t.nombre == QLatin1String("Config")) {
                continue;
            }
            QVERIFY2(t.tieneColumna(QStringLiteral("CUIT")), qPrintable(t.nombre));
            QVERIFY2(t.tieneColumna(QStringLiteral("CodDJ")) !=
                         (t.nombre == QLatin1String("TablaReporte")),
                     qPrintable(t.nombre));
        }
    }

    // The tables exist as the first start creates them, and their keys behave as the screens
    // need them.
    void clavesEnLaBaseCreada() {
        BaseDePrueba p;
        BaseDatos& b = p.base();
        for (const Tabla& t : tablas_) {
            QVERIFY2(b.existeTablaLocal(t.nombre), qPrintable(t.nombre));
        }
        const QString cuit = p.sistema().Cuit();
        const char* actividad =
            "INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2) "
            "VALUES (?, 1, 3, '611010', ?)";
        b.ejecutar(Sentencia(actividad, {cuit, 1}));
        b.ejecutar(Sentencia(actividad, {cuit, 2}));  // the same activity again in the premises
        QVERIFY_EXCEPTION_THROWN(b.ejecutar(Sentencia(actividad, {cuit, 2})), ErrorBase);

        // Several exemptions of one activity, told apart by their own code.
        const char* exencion =
            "INSERT INTO EmpActExenciones (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2, "
            "CodExencion) VALUES (?, 1, 3, '611010', 1, ?)";
        b.ejecutar(Sentencia(exencion, {cuit, 1}));
        b.ejecutar(Sentencia(exencion, {cuit, 2}));
        QVERIFY_EXCEPTION_THROWN(b.ejecutar(Sentencia(exencion, {cuit, 2})), ErrorBase);

        // A printed form holds one row per activity of a premises under the same keys.
        const char* fila =
            "INSERT INTO TablaReporte (Cuit, Clave01, Clave02, Clave03, S02) VALUES (?, 1, 1, 3, "
            "?)";
        b.ejecutar(Sentencia(fila, {cuit, QStringLiteral("611010")}));
        b.ejecutar(Sentencia(fila, {cuit, QStringLiteral("611020")}));
        QCOMPARE(b.leerValor(Sentencia("SELECT count(*) FROM TablaReporte")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
