// Invariants of the reference content shipped in the system database.
#include "BaseDePrueba.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "settlement/clsInteres.h"

#include <QDate>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Qualifies a table with the sistema schema, the name passed through BaseDatos::identificador.
QString tabla(const QString& nombre) {
    return QStringLiteral("sistema.") + BaseDatos::identificador(nombre);
}

// Every period a declaration can have, from 12/2009 to 12/2035; month 00 is a year's annual
// declaration.
QVector<long> periodos() {
    // 12/2009 alone, then months 00 to 12 of 2010 to 2035: 1 + 26 × 13 = 339 periods.
    QVector<long> lista{200912};
    for (long anio = 2010; anio <= 2035; ++anio) {
        for (long mes = 0; mes <= 12; ++mes) {
            lista << anio * 100 + mes;
        }
    }
    return lista;
}

QDate primerDiaDelMesSiguiente(long periodo) {
    const int anio = static_cast<int>(periodo / 100);
    const int mes = static_cast<int>(periodo % 100);
    // Months 00 and 12 both lead to January of the next year: 202400 and 202412 give 2025-01-01,
    // while 202403 gives 2024-04-01.
    return mes == 0 || mes == 12 ? QDate(anio + 1, 1, 1) : QDate(anio, mes + 1, 1);
}

}  // namespace

class TstReferencia : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDePrueba> prueba_;

    BaseDatos& base() { return prueba_->base(); }
    // First column of the first row as a number, as the count queries return it.
    long contar(const Sentencia& s) { return base().leerValor(s).toLongLong(); }

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // One test database for the whole case; every test here only reads, so sharing it is
        // enough.
        prueba_ = std::make_unique<BaseDePrueba>();
    }

    // Rows that describe the same thing (same group columns) never hold for the same period
    // with overlapping ranges of units, employees or zones; every range is well formed.
    void rangosSinSolapamiento_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("grupo");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        // Most tables identify a row by Codigo alone; empty desde and hasta mean the table has no
        // second range to check.
        const QStringList codigo{QStringLiteral("Codigo")};
        QTest::newRow("Actividades") << "Actividades" << QStringList{"CodActividad"} << ""
                                     << "";
        QTest::newRow("ActAlicuota") << "ActAlicuota" << codigo << ""
                                     << "";
        QTest::newRow("ActMinTipo") << "ActMinTipo" << codigo << ""
                                    << "";
        QTest::newRow("ActMinimo") << "ActMinimo" << QStringList{"Tipo"} << "Desde"
                                   << "Hasta";
        QTest::newRow("ActMinPorUnidad") << "ActMinPorUnidad" << QStringList{"Tipo", "Codigo"} << ""
                                         << "";
        // No group columns, so any two rows of the table whose periods overlap must have disjoint
        // employee ranges.
        QTest::newRow("ActMinGeneral") << "ActMinGeneral" << QStringList{} << "CantEmpleadosDesde"
                                       << "CantEmpleadosHasta";
        QTest::newRow("ActSELA") << "ActSELA" << codigo << "RadioDesde"
                                 << "RadioHasta";
        QTest::newRow("LocalPublicidad") << "LocalPublicidad" << codigo << ""
                                         << "";
        QTest::newRow("LocalMesasYSillas") << "LocalMesasYSillas" << codigo << ""
                                           << "";
        QTest::newRow("Rubros") << "Rubros" << codigo << ""
                                << "";
        QTest::newRow("FirCaracter") << "FirCaracter" << codigo << ""
                                     << "";
        QTest::newRow("FirTipoDocum") << "FirTipoDocum" << codigo << ""
                                      << "";
        QTest::newRow("PagoTipo") << "PagoTipo" << codigo << ""
                                  << "";
    }

    void rangosSinSolapamiento() {
        QFETCH(QString, nombre);
        QFETCH(QStringList, grupo);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        // a.rowid < b.rowid takes each pair once and keeps a row from matching itself; both period
        // ranges are inclusive, so sharing one month counts as overlap.
        QString igual = QStringLiteral(
            "a.rowid < b.rowid AND a.PeriodoDesde <= b.PeriodoHasta AND "
            "b.PeriodoDesde <= a.PeriodoHasta");
        for (const QString& c : grupo) {
            igual += QStringLiteral(" AND a.%1 = b.%1").arg(BaseDatos::identificador(c));
        }
        // Catches a reversed range, a start before 12/2009 and a month over 12, such as 202413.
        QString malFormado = QStringLiteral(
            "PeriodoDesde > PeriodoHasta OR PeriodoDesde < 200912 OR PeriodoDesde % 100 > 12 OR "
            "PeriodoHasta % 100 > 12");
        if (!desde.isEmpty()) {
            const QString d = BaseDatos::identificador(desde), h = BaseDatos::identificador(hasta);
            // The second range uses the same inclusive overlap, and its reversal is flagged like
            // the period's.
            igual += QStringLiteral(" AND a.%1 <= b.%2 AND b.%1 <= a.%2").arg(d, h);
            malFormado += QStringLiteral(" OR %1 > %2").arg(d, h);
        }
        // The table must have rows, or the two zero counts below would pass on an empty table.
        QVERIFY(contar(Sentencia(QStringLiteral("SELECT count(*) FROM %1").arg(tabla(nombre)))) >
                0);
        QCOMPARE(contar(Sentencia(QStringLiteral("SELECT count(*) FROM %1 a JOIN %1 b ON %2")
                                      .arg(tabla(nombre), igual))),
                 0L);
        QCOMPARE(
            contar(Sentencia(
                QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabla(nombre), malFormado))),
            0L);
    }

    // Whatever the period, a declaration finds everything the determination, the taxpayer
    // screens and the settlement rely on.
    void cadaPeriodoTieneSusTablas() {
        // Counts the rows of a table valid in period p; resto starts with AND and is appended
        // after the base text's trailing blank.
        auto vigentes = [this](const char* desde, long p, const Sentencia& resto = Sentencia()) {
            return contar(
                Sentencia(QStringLiteral("SELECT count(*) FROM %1 WHERE PeriodoDesde <= ? AND "
                                         "PeriodoHasta >= ? ")
                              .arg(tabla(QString::fromLatin1(desde))),
                          {qlonglong(p), qlonglong(p)}) +
                resto);
        };
        for (const long p : periodos()) {
            const QByteArray en = QByteArray::number(qlonglong(p));
            // Minimum numbers of activity and category rows every period must have.
            QVERIFY2(vigentes("Actividades", p) >= 300, en);
            QVERIFY2(vigentes("Rubros", p) >= 100, en);
            QVERIFY2(vigentes("ActAlicuota", p) >= 8, en);
            // Exactly one row for each minimum type 1 to 5.
            QVERIFY2(vigentes("ActMinTipo", p, Sentencia("AND Codigo BETWEEN 1 AND 5")) == 5, en);
            QVERIFY2(
                vigentes("ActMinPorUnidad", p, Sentencia("AND Tipo = 3 AND Codigo IN (7, 8)")) == 2,
                en);
            // Minimum types 1, 2, 4 and 5 each need exactly one band starting at 1.
            for (const int tipo : {1, 2, 4, 5}) {
                QVERIFY2(
                    vigentes("ActMinimo", p, Sentencia("AND Tipo = ? AND Desde = 1", {tipo})) == 1,
                    en);
            }
            QVERIFY2(vigentes("LocalPublicidad", p, Sentencia("AND Codigo = 1 AND Monto = 0")) == 1,
                     en);
            QVERIFY2(vigentes("LocalPublicidad", p, Sentencia("AND Codigo = 3 AND Monto = 8")) == 1,
                     en);
            QVERIFY2(
                vigentes("LocalMesasYSillas", p, Sentencia("AND Codigo = 1 AND Monto = 0")) == 1,
                en);
            QVERIFY2(vigentes("PagoTipo", p, Sentencia("AND Codigo BETWEEN 1 AND 4")) == 4, en);
            QVERIFY2(vigentes("FirCaracter", p, Sentencia("AND Codigo = 6")) == 1, en);
            QVERIFY2(vigentes("FirTipoDocum", p, Sentencia("AND Codigo = 1")) == 1, en);

            // The employee bands start at 0 and follow one another without a gap.
            QSqlQuery bandas = base().consultar(
                Sentencia(QStringLiteral(
                              "SELECT CantEmpleadosDesde, CantEmpleadosHasta FROM %1 WHERE "
                              "PeriodoDesde <= ? AND PeriodoHasta >= ? ORDER BY CantEmpleadosDesde")
                              .arg(tabla(QStringLiteral("ActMinGeneral"))),
                          {qlonglong(p), qlonglong(p)}));
            qlonglong siguiente = 0;
            while (bandas.next()) {
                // Each band must start right after the previous one ends: with 0–10 the next must
                // start at 11.
                QVERIFY2(bandas.value(0).toLongLong() == siguiente, en);
                siguiente = bandas.value(1).toLongLong() + 1;
            }
            // The last band has to reach past 10000 employees.
            QVERIFY2(siguiente > 10000, en);

            // Each tourism scope of the period covers the five zones.
            QSqlQuery alcances = base().consultar(Sentencia(
                QStringLiteral(
                    "SELECT Codigo, min(RadioDesde), max(RadioHasta), sum(RadioHasta - RadioDesde "
                    "+ 1) "
                    "FROM %1 WHERE PeriodoDesde <= ? AND PeriodoHasta >= ? GROUP BY Codigo")
                    .arg(tabla(QStringLiteral("ActSELA"))),
                {qlonglong(p), qlonglong(p)}));
            int cantidad = 0;
            while (alcances.next()) {
                ++cantidad;
                // Starting at 1, ending at 5 and summing to 5, with no overlaps (checked above),
                // means zones 1 to 5 each appear exactly once.
                QVERIFY2(alcances.value(1).toInt() == 1 && alcances.value(2).toInt() == 5 &&
                             alcances.value(3).toInt() == 5,
                         en + " alcance " + alcances.value(0).toByteArray());
            }
            // At least five scopes in every period.
            QVERIFY2(cantidad >= 5, en);
        }
    }

    // Amounts are positive, and a larger band never has a smaller minimum.
    void montos() {
        for (const char* consulta :
             {"SELECT count(*) FROM sistema.ActMinimo WHERE NOT Monto > 0",
              "SELECT count(*) FROM sistema.ActMinPorUnidad WHERE NOT Monto > 0",
              "SELECT count(*) FROM sistema.ActMinGeneral WHERE NOT Monto > 0",
              "SELECT count(*) FROM sistema.ActSELA WHERE NOT Minimo > 0 OR NOT Alicuota > 0",
              "SELECT count(*) FROM sistema.ActAlicuota WHERE NOT Alicuota > 0",
              "SELECT count(*) FROM sistema.ActMinGeneral a JOIN sistema.ActMinGeneral b ON "
              "a.PeriodoDesde = b.PeriodoDesde AND a.CantEmpleadosDesde < b.CantEmpleadosDesde AND "
              "a.Monto > b.Monto",
              "SELECT count(*) FROM sistema.ActMinimo a JOIN sistema.ActMinimo b ON a.Tipo = "
              "b.Tipo AND "
              "a.PeriodoDesde = b.PeriodoDesde AND a.Desde < b.Desde AND a.Monto > b.Monto"}) {
            QVERIFY2(contar(Sentencia(consulta)) == 0, consulta);
        }
        // The edge case of the general minimum: one employee in 12/2009.
        QCOMPARE(
            Money::desdeAlmacen(base().leerValor(Sentencia(
                "SELECT Monto FROM sistema.ActMinGeneral WHERE PeriodoDesde <= 200912 AND "
                "PeriodoHasta >= 200912 AND CantEmpleadosDesde <= 1 AND CantEmpleadosHasta >= 1"))),
            Money::desdeEntero(90));
    }

    // Every period has its due dates, on a working day of the month after the period.
    void vencimientos() {
        for (const long p : periodos()) {
            QSqlQuery q = base().consultar(Sentencia(
                "SELECT VtoCM, VtoContrib FROM sistema.FechaVencimiento WHERE Periodo = ?",
                {qlonglong(p)}));
            // A missing period fails with its number as the message.
            QVERIFY2(q.next(), QByteArray::number(qlonglong(p)));
            const QDate mes = primerDiaDelMesSiguiente(p);
            // Both due dates, VtoCM and VtoContrib.
            for (int i = 0; i < 2; ++i) {
                const QDate vto = QDate::fromString(q.value(i).toString(), Qt::ISODate);
                // The date must fall in the month after the period and on Monday to Friday (Qt
                // numbers the days 1 to 7 from Monday); holidays are not checked.
                QVERIFY2(vto.isValid() && vto.year() == mes.year() && vto.month() == mes.month() &&
                             vto.dayOfWeek() <= 5,
                         QByteArray::number(qlonglong(p)) + " " + q.value(i).toByteArray());
            }
        }
    }

    // The daily-interest periods run from 01/01/2008 one after the other, day after day.
    void interesDiarioConsecutivo() {
        QSqlQuery q =
            base().consultar(Sentencia("SELECT fecha_desde, fecha_hasta, Indice FROM "
                                       "sistema.InteresDiario ORDER BY fecha_desde"));
        // Each range must start the day after the previous one ends, beginning on 01/01/2008.
        QDate siguiente(2008, 1, 1);
        while (q.next()) {
            const QDate desde = QDate::fromString(q.value(0).toString(), Qt::ISODate);
            const QDate hasta = QDate::fromString(q.value(1).toString(), Qt::ISODate);
            QCOMPARE(desde, siguiente);
            QVERIFY(hasta >= desde);
            // Each daily index must lie between 0 and 0.2, both excluded.
            QVERIFY(q.value(2).toDouble() > 0 && q.value(2).toDouble() < 0.2);
            siguiente = hasta.addDays(1);
        }
        // The last range has to end on or after 31/12/2035, so every declared period is covered.
        QVERIFY(siguiente > QDate(2035, 12, 31));
    }

    // One factor per due month 01/1991-12/2007 and payment month from it to 12/2007; the
    // maximum of one payment month is the minimum of the next (a started month counts whole).
    void interesMensualCompleto() {
        // 17 years × 12 = 204 due months; each pairs with itself and every later month up to
        // 12/2007, so 204 × 205 / 2 = 20910 rows.
        const long meses = 17 * 12;
        QCOMPARE(contar(Sentencia("SELECT count(*) FROM sistema.InteresMensual")),
                 meses * (meses + 1) / 2);
        // Months are compared as year × 12 + month; a payment before the due month, a date out of
        // range or a maximum not above the minimum counts as a fault.
        QCOMPARE(
            contar(Sentencia(
                "SELECT count(*) FROM sistema.InteresMensual WHERE AnioPago * 12 + MesPago < "
                "AnioVto * 12 + MesVto OR AnioVto < 1991 OR AnioPago > 2007 OR MesVto NOT "
                "BETWEEN 1 AND 12 OR MesPago NOT BETWEEN 1 AND 12 OR NOT indice_max > indice_min")),
            0L);
        // Paid in the due month, the factor starts at 1.
        QCOMPARE(contar(Sentencia(
                     "SELECT count(*) FROM sistema.InteresMensual WHERE AnioPago = AnioVto AND "
                     "MesPago = MesVto AND indice_min <> 1")),
                 0L);
        // Consecutive payment months of one due month must join within 1e-9.
        QCOMPARE(
            contar(Sentencia(
                "SELECT count(*) FROM sistema.InteresMensual a JOIN sistema.InteresMensual b ON "
                "a.AnioVto = b.AnioVto AND a.MesVto = b.MesVto AND b.AnioPago * 12 + b.MesPago = "
                "a.AnioPago * 12 + a.MesPago + 1 WHERE abs(a.indice_max - b.indice_min) > 1e-9")),
            0L);
    }

    // The shipped interest tables as the settlement reads them: before the cut-over a started
    // month counts whole; after it the rate of the period applies per day (rate / 30, cut to
    // seven decimals); a debt across the cut-over takes both.
    void interesConLasTablas_data() {
        QTest::addColumn<QDate>("vencimiento");
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<int>("dias");
        QTest::addColumn<double>("coeficiente");
        QTest::newRow("mensual, tres meses al 2 %")
            << QDate(2005, 3, 15) << QDate(2005, 5, 20) << 0 << 0.06;
        // The debt runs across the cut-over: the monthly and the daily parts add up, and 30 days
        // are counted.
        QTest::newRow("a través del corte")
            << QDate(2007, 11, 15) << QDate(2008, 2, 15) << 30 << 0.059998;
        // 4 % / 30 cut to 0.0013333, times 360 days, gives 0.479988; the expected count is 360,
        // not the 365 calendar days between the dates.
        QTest::newRow("diario, un año al 4 %")
            << QDate(2030, 1, 10) << QDate(2031, 1, 10) << 360 << 0.479988;
        QTest::newRow("pagado al vencimiento")
            << QDate(2016, 2, 10) << QDate(2016, 2, 10) << 0 << 0.0;
    }

    void interesConLasTablas() {
        QFETCH(QDate, vencimiento);
        QFETCH(QDate, pago);
        QFETCH(int, dias);
        QFETCH(double, coeficiente);
        const clsInteres interes(base());
        // Set to -1 so the test fails if calcularCoef leaves them unwritten.
        int cantDias = -1;
        double coef = -1;
        // The payment date comes first, then the due date.
        interes.calcularCoef(pago, vencimiento, cantDias, coef);
        QCOMPARE(cantDias, dias);
        // Tolerance 1e-9; on failure the coefficient is shown with nine decimals.
        QVERIFY2(qAbs(coef - coeficiente) < 1e-9, QByteArray::number(coef, 'f', 9));
    }

    // Codes the program refers to by number.
    void codigosConocidos() {
        QCOMPARE(base()
                     .leerValor(
                         Sentencia("SELECT Descripcion FROM sistema.Provincias WHERE Codigo = 21"))
                     .toString(),
                 QStringLiteral("Olvenia"));
        // Jurisdictions 901 to 924 exist, and the total of 24 shows there are no others.
        QCOMPARE(
            contar(Sentencia(
                "SELECT count(*) FROM sistema.Jurisdicciones WHERE Codigo BETWEEN 901 AND 924")),
            24L);
        QCOMPARE(contar(Sentencia("SELECT count(*) FROM sistema.Jurisdicciones")), 24L);
        // Jurisdiction 921 has the same name as province 21.
        QCOMPARE(base()
                     .leerValor(Sentencia(
                         "SELECT descripcion FROM sistema.Jurisdicciones WHERE Codigo = 921"))
                     .toString(),
                 QStringLiteral("Olvenia"));
        QCOMPARE(contar(Sentencia(
                     "SELECT count(*) FROM sistema.FirTipoDocum WHERE Codigo NOT BETWEEN 1 AND 9")),
                 0L);
        // Every activity code has six digits, the first not 0.
        QCOMPARE(
            contar(Sentencia("SELECT count(*) FROM sistema.Actividades WHERE CodActividad NOT GLOB "
                             "'[1-9][0-9][0-9][0-9][0-9][0-9]'")),
            0L);
        // ActMinPorUnidad holds only type 3 rows.
        QCOMPARE(contar(Sentencia("SELECT count(*) FROM sistema.ActMinPorUnidad WHERE Tipo <> 3")),
                 0L);
        // The catalogue search of the activities screen finds beef by two words.
        QVERIFY(contar(Sentencia(
                    "SELECT count(*) FROM sistema.Actividades WHERE Descripcion LIKE '%carne%' AND "
                    "Descripcion LIKE '%vacuna%'")) > 0);
    }
};

QTEST_GUILESS_MAIN(TstReferencia)
#include "tst_referencia.moc"
