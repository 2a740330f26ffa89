/*
 * Holds the working context of one taxpayer (cuit_) and one declaration (CodDJ), and reads and
 * writes the Config table that stores running numbers and screen settings. UsarDJ sets CodDJ and
 * reloads the period and general-data facts, and SQLFiltro binds the same two values into WHERE
 * clauses. A numerator is a Config row keyed by table name, CUIT and declaration, whose Valor3
 * holds the next number as text; taking numbers reads and advances it inside one transaction.
 */
#include "base/contexto/ClsSistema.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>
#include <QSqlRecord>

ClsSistema::ClsSistema(BaseDatos& base, const QString& cuit, clsMsgBox& mensaje)
    : base_(base), cuit_(cuit), mensaje_(mensaje) {
    mensaje_.TituloError = QStringLiteral("Atención:");
    mensaje_.TituloAcepta = QStringLiteral("Advertencia:");
    mensaje_.TituloInformacion = QStringLiteral("Advertencia:");
}

Sentencia ClsSistema::SQLFiltro() const {
    return Sentencia(QStringLiteral(" CUIT = ? and CodDJ = ? "), {cuit_, qlonglong(CodDJ)});
}

Sentencia ClsSistema::SQLFiltroMenosUno() const {
    return Sentencia(QStringLiteral(" CUIT = ? and CodDJ = -1 "), {cuit_});
}

void ClsSistema::UsarDJ(long codDJ) {
    CodDJ = codDJ;
    CargarDJDesdeCodDJ();
}

void ClsSistema::CargarDJDesdeCodDJ() {
    // With CodDJ 0, or with no DJDatos row for it, the year, month and sequence keep their
    // previous values.
    if (CodDJ != 0) {
        QSqlQuery dj = base_.consultar(Sentencia("SELECT Año, mes, Secuencia FROM DJDatos WHERE ") +
                                       SQLFiltro());
        if (dj.next()) {
            AñoDJ = static_cast<long>(DarGeneric(dj.value(0)).Num_NVL());
            MesDJ = static_cast<long>(DarGeneric(dj.value(1)).Num_NVL());
            SecDJ = static_cast<long>(DarGeneric(dj.value(2)).Num_NVL());
        }
    }
    // The taxpayer's own data (context 0) has its general data too: its checks need its
    // inscription date, never the one of the declaration seen last.
    QSqlQuery gen = base_.consultar(
        Sentencia("SELECT FechaInscripcion, FechaConcurso, FechaQuiebra, MarcaConcursado, "
                  "MarcaFallido, CodCategoria FROM EmpGenerales WHERE ") +
        SQLFiltro());
    // When there is no general data row, each column is read as an empty value.
    const bool hay = gen.next();
    auto valor = [&gen, hay](int columna) {
        return DarGeneric(hay ? gen.value(columna) : QVariant());
    };
    FechaInscripcion = valor(0).Fch_Fecha();
    // The start of activities is set to the inscription date, so FechaMinima gives the inscription
    // date until FechaInicioActs is changed elsewhere.
    FechaInicioActs = FechaInscripcion;
    FechaConcurso = valor(1).Fch_Fecha();
    FechaQuiebra = valor(2).Fch_Fecha();
    EsConcursado = valor(3).Num_NVL() != 0;
    EstaEnQuiebra = valor(4).Num_NVL() != 0;
    EsConvenio = valor(5).Num_NVL() == 2;
    const QVariant centra = base_.leerValor(
        Sentencia(" SELECT COUNT(*) FROM EmpLocales WHERE MarcaCentra <> 0 AND ") + SQLFiltro());
    CentalizaIngresosDJ = DarGeneric(centra).Num_NVL() > 0;
}

QDate ClsSistema::FechaMinima() const {
    return FechaInicioActs < FechaInscripcion ? FechaInicioActs : FechaInscripcion;
}

long ClsSistema::DevolverMaximo(const QString& Tabla, bool Actualizar) {
    return tomarNumeros(Tabla, Actualizar ? 1 : 0);
}

long ClsSistema::ReservarNumeros(const QString& Tabla, long Cantidad) {
    return tomarNumeros(Tabla, Cantidad);
}

long ClsSistema::tomarNumeros(const QString& Tabla, long Cantidad) {
    // DJDatos numbers are kept per taxpayer under Valor2 "0"; every other table's numbers are kept
    // per declaration, under the current CodDJ as text.
    const QString valor2 =
        Tabla == QLatin1String("DJDatos") ? QStringLiteral("0") : QString::number(CodDJ);
    const Sentencia filtro(" WHERE CodConfig = ? AND Valor1 = ? AND Valor2 = ? ",
                           {Tabla, cuit_, valor2});
    Transaccion transaccion(base_);
    QSqlQuery fila = base_.consultar(Sentencia("SELECT Valor3, rowid FROM Config") + filtro);
    // A missing numerator gives 1. When numbers are consumed, it is created holding 1 + Cantidad:
    // Cantidad 3 returns 1 and stores 4, so 1, 2 and 3 are taken.
    if (!fila.next()) {
        if (Cantidad > 0) {
            base_.ejecutar(Sentencia(
                "INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES (?, ?, ?, ?)",
                {Tabla, cuit_, QString::number(CodDJ), QString::number(1 + Cantidad)}));
        }
        transaccion.confirmar();
        return 1;
    }
    const long numero = static_cast<long>(DarGeneric(fila.value(0)).Num_NVL());
    if (Cantidad > 0) {
        const QVariant rowid = fila.value(1);
        // The reading query is released before the UPDATE, so no statement on Config is left open
        // while the row is written.
        fila = QSqlQuery();
        // Example: Valor3 "7" with Cantidad 3 returns 7 and stores 10. Cantidad 0 returns 7 and
        // writes nothing.
        base_.ejecutar(Sentencia("UPDATE Config SET Valor3 = ? WHERE rowid = ?",
                                 {QString::number(numero + Cantidad), rowid}));
    }
    transaccion.confirmar();
    return numero;
}

bool ClsSistema::ExisteNumerador(const QString& pCuit) const {
    return base_
        .consultar(Sentencia(" SELECT 1 FROM Config WHERE CodConfig = 'DJDatos' AND Valor1 = ? "
                             "AND Valor2 = '0' LIMIT 1",
                             {pCuit}))
        .next();
}

void ClsSistema::ActualizaNumerador() {
    QStringList cuits;
    QSqlQuery valores = base_.consultar(Sentencia("SELECT Valor1 FROM Config GROUP BY Valor1"));
    while (valores.next()) {
        cuits << valores.value(0).toString();
    }
    valores = QSqlQuery();
    Transaccion transaccion(base_);
    for (const QString& cuit : cuits) {
        // Only a CUIT longer than 10 characters with no DJDatos numerator under Valor2 "0" is
        // rebuilt. Its other DJDatos rows are deleted first, so only the new row remains.
        if (cuit.size() <= 10 || ExisteNumerador(cuit)) {
            continue;
        }
        base_.ejecutar(
            Sentencia("DELETE FROM Config WHERE CodConfig = 'DJDatos' AND Valor1 = ? ", {cuit}));
        const QVariant maximo =
            base_.leerValor(Sentencia(" SELECT max(CodDJ) FROM DJDatos WHERE CUIT = ? ", {cuit}));
        // The next number follows the highest CodDJ stored for the CUIT: a maximum of 12 stores
        // 13.
        const long siguiente = static_cast<long>(DarGeneric(maximo).Num_NVL()) + 1;
        base_.ejecutar(Sentencia(
            "INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES ('DJDatos', ?, '0', ?)",
            {cuit, QString::number(siguiente)}));
    }
    transaccion.confirmar();
}

void ClsSistema::CopiarMaximo(long DJDesde, long DJHasta) {
    QStringList columnas;
    // Every Config column except Valor2 is copied as it stands, quoted by
    // BaseDatos::identificador. Valor2 gets DJHasta, so each numerator of DJDesde is duplicated
    // for the new declaration with its current value.
    for (const ColumnaTabla& c : base_.columnas(QStringLiteral("Config"))) {
        if (c.nombre.compare(QLatin1String("Valor2"), Qt::CaseInsensitive) != 0) {
            columnas << BaseDatos::identificador(c.nombre);
        }
    }
    const QString lista = columnas.join(QStringLiteral(", "));
    base_.ejecutar(Sentencia(QStringLiteral("INSERT INTO Config (%1, Valor2) SELECT %1, ? FROM "
                                            "Config WHERE Valor1 = ? AND Valor2 = ?")
                                 .arg(lista),
                             {QString::number(DJHasta), cuit_, QString::number(DJDesde)}));
}

bool ClsSistema::MostrarPantalla(const QString& NombrePantalla) const {
    QSqlQuery q = base_.consultar(
        Sentencia("SELECT Valor1 FROM Config WHERE CodConfig = ? LIMIT 1", {NombrePantalla}));
    return !q.next() || q.value(0).toString() != QLatin1String("0");
}

void ClsSistema::MostrarPantalla(const QString& NombrePantalla, bool Valor) {
    const QString texto = Valor ? QStringLiteral("1") : QStringLiteral("0");
    Transaccion transaccion(base_);
    // Updates the first row of the setting. When no row changed, a new one is inserted, so the
    // setting then reads back as stored.
    if (base_.ejecutar(Sentencia("UPDATE Config SET Valor1 = ? WHERE rowid = (SELECT rowid FROM "
                                 "Config WHERE CodConfig = ? LIMIT 1)",
                                 {texto, NombrePantalla})) == 0) {
        base_.ejecutar(Sentencia("INSERT INTO Config (CodConfig, Valor1) VALUES (?, ?)",
                                 {NombrePantalla, texto}));
    }
    transaccion.confirmar();
}
