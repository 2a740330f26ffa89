#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/ErrorImporte.h"
#include "settlement/clsInteres.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Monthly factors of the fixture: a distinct value per month of payment and month of due
// date, so that a wrong row or a wrong column shows.
int indiceMes(const QDate& f) {
    return (f.year() - 2004) * 12 + f.month() - 1;
}
double factorMax(const QDate& pago, const QDate& vto) {
    return 1.0 + (indiceMes(pago) * 50 + indiceMes(vto)) / 100000.0;
}
double factorMin(const QDate& pago, const QDate& vto) {
    return factorMax(pago, vto) + 0.5;
}

// The 30-day count written as the loop it is defined by, to check the class against.
QDate pasoLiteral(const QDate& a, int k) {
    const QDate destino = QDate(a.year(), a.month(), 1).addMonths(k);
    if (a.day() == a.daysInMonth() || (destino.month() == 2 && a.day() > 28)) {
        return QDate(destino.year(), destino.month(), destino.daysInMonth());
    }
    return QDate(destino.year(), destino.month(), a.day());
}
int diasLiteral(const QDate& a, const QDate& b) {
    int cuenta = 0;
    for (QDate actual = a; actual <= b; actual = pasoLiteral(a, cuenta)) {
        ++cuenta;
    }
    const int m = cuenta - 1;
    const QDate c = pasoLiteral(a, m);
    if (c.year() == b.year() && c.month() == b.month()) {
        return m * 30 + b.day() - c.day();
    }
    const int diasMes = c.month() == 2 ? (c.year() % 4 == 0 ? 29 : 28) : c.daysInMonth();
    return m * 30 + diasMes - c.day() + b.day();
}

}  // namespace

class TstInteres : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    BaseDatos base_;
    std::unique_ptr<clsInteres> interes_;

    void calcular(const QDate& pago, const QDate& vto, int& dias, double& coef) {
        dias = -99;
        coef = -99;
        interes_->calcularCoef(pago, vto, dias, coef);
    }

  private slots:
    void initTestCase() {
        base_.abrir(dir_.filePath(QStringLiteral("datos.mdb")), BaseDatos::Modo::Crear);
        base_.crearTabla(QStringLiteral("InteresMensual"), {{"AnioPago", {TipoCampo::Long}},
                                                            {"MesPago", {TipoCampo::Long}},
                                                            {"AnioVto", {TipoCampo::Long}},
                                                            {"MesVto", {TipoCampo::Long}},
                                                            {"indice_max", {TipoCampo::Double}},
                                                            {"indice_min", {TipoCampo::Double}}});
        base_.crearTabla(QStringLiteral("InteresDiario"), {{"fecha_desde", {TipoCampo::Fecha}},
                                                           {"fecha_hasta", {TipoCampo::Fecha}},
                                                           {"Indice", {TipoCampo::Double}}});
        Transaccion t(base_);
        // Every month of payment from 2004 to 2007 against every earlier or equal due month,
        // except payments of January 2004 (the missing-row case).
        for (QDate pago(2004, 2, 1); pago.year() <= 2007; pago = pago.addMonths(1)) {
            for (QDate vto(2004, 1, 1); vto <= pago; vto = vto.addMonths(1)) {
                base_.ejecutar(Sentencia("INSERT INTO InteresMensual VALUES (?, ?, ?, ?, ?, ?)",
                                         {pago.year(), pago.month(), vto.year(), vto.month(),
                                          factorMax(pago, vto), factorMin(pago, vto)}));
            }
        }
        // Stored out of order: the walk goes by start date.
        const QVariantList diarias = {"2009-01-01", "2030-12-31", 0.045,        "2008-01-01",
                                      "2008-06-30", 0.03,         "2008-07-01", "2008-12-31",
                                      0.06,         "2031-01-01", "2031-12-31", 0.0037049988,
                                      "2032-01-01", "2032-12-31", 30.03};
        for (int i = 0; i < diarias.size(); i += 3) {
            base_.ejecutar(Sentencia("INSERT INTO InteresDiario VALUES (?, ?, ?)",
                                     {diarias[i], diarias[i + 1], diarias[i + 2]}));
        }
        t.confirmar();
        interes_ = std::make_unique<clsInteres>(base_);
    }

    void sinAtraso_data() {
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<QDate>("vto");
        QTest::newRow("mensual, mismo dia") << QDate(2005, 3, 10) << QDate(2005, 3, 10);
        QTest::newRow("mensual, antes") << QDate(2005, 3, 9) << QDate(2005, 3, 10);
        QTest::newRow("diario, mismo dia") << QDate(2010, 3, 10) << QDate(2010, 3, 10);
        QTest::newRow("diario, antes") << QDate(2009, 1, 1) << QDate(2010, 3, 10);
    }
    void sinAtraso() {
        QFETCH(QDate, pago);
        QFETCH(QDate, vto);
        int dias;
        double coef;
        calcular(pago, vto, dias, coef);
        QCOMPARE(dias, 0);
        QCOMPARE(coef, 0.0);
    }

    // Both dates after the cut-over and inside one period: the days are the 30-day count
    // from due date to payment, each at the period's daily rate.
    void cuentaDe30Dias_data() {
        QTest::addColumn<QDate>("vto");
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<int>("dias");
        QTest::newRow("2 meses y 5 dias") << QDate(2012, 1, 10) << QDate(2012, 3, 15) << 65;
        QTest::newRow("febrero bisiesto") << QDate(2012, 1, 10) << QDate(2012, 3, 5) << 54;
        QTest::newRow("febrero comun") << QDate(2011, 1, 10) << QDate(2011, 3, 5) << 53;
        QTest::newRow("31/01 a 29/02") << QDate(2012, 1, 31) << QDate(2012, 2, 29) << 30;
        QTest::newRow("31/01 a 31/03") << QDate(2012, 1, 31) << QDate(2012, 3, 31) << 60;
        QTest::newRow("31/01 a 30/04") << QDate(2012, 1, 31) << QDate(2012, 4, 30) << 90;
        QTest::newRow("31/01 a 29/04") << QDate(2012, 1, 31) << QDate(2012, 4, 29) << 89;
        QTest::newRow("30/01 a 29/02") << QDate(2012, 1, 30) << QDate(2012, 2, 29) << 30;
        QTest::newRow("30/01 a 30/03") << QDate(2012, 1, 30) << QDate(2012, 3, 30) << 60;
        QTest::newRow("30/01 a 29/03") << QDate(2012, 1, 30) << QDate(2012, 3, 29) << 59;
        QTest::newRow("30/01 a 27/02 comun") << QDate(2011, 1, 30) << QDate(2011, 2, 27) << 28;
        QTest::newRow("29/01 a 28/02 comun") << QDate(2011, 1, 29) << QDate(2011, 2, 28) << 30;
        QTest::newRow("29/01 a 29/03 comun") << QDate(2011, 1, 29) << QDate(2011, 3, 29) << 60;
        QTest::newRow("28/02 comun a 31/03") << QDate(2011, 2, 28) << QDate(2011, 3, 31) << 30;
        QTest::newRow("28/02 bisiesto a 31/03") << QDate(2012, 2, 28) << QDate(2012, 3, 31) << 33;
        QTest::newRow("29/02 a 31/03") << QDate(2012, 2, 29) << QDate(2012, 3, 31) << 30;
        QTest::newRow("15/02 comun a 10/03") << QDate(2011, 2, 15) << QDate(2011, 3, 10) << 23;
        QTest::newRow("15/02 bisiesto a 10/03") << QDate(2012, 2, 15) << QDate(2012, 3, 10) << 24;
        QTest::newRow("mismo mes") << QDate(2012, 5, 3) << QDate(2012, 5, 31) << 28;
    }
    void cuentaDe30Dias() {
        QFETCH(QDate, vto);
        QFETCH(QDate, pago);
        QFETCH(int, dias);
        int cant;
        double coef;
        calcular(pago, vto, cant, coef);
        QCOMPARE(cant, dias);
        QCOMPARE(coef, (1 + 0.0015 * dias) - 1);
    }

    void cuentaIgualALaDefinicion() {
        const int desplazamientos[] = {1, 15, 27, 28, 29, 30, 31, 58, 59, 60, 61, 364, 365, 800};
        for (QDate vto(2009, 1, 1); vto < QDate(2013, 1, 1); vto = vto.addDays(1)) {
            for (int d : desplazamientos) {
                const QDate pago = vto.addDays(d);
                int cant;
                double coef;
                calcular(pago, vto, cant, coef);
                QVERIFY2(cant == diasLiteral(vto, pago),
                         qPrintable(vto.toString() + " " + pago.toString()));
            }
        }
    }

    void tasaDiaria() {
        int dias;
        double coef;
        // 0.03 a month: 0.001 a day; 45 days give 0.045.
        calcular(QDate(2008, 2, 25), QDate(2008, 1, 10), dias, coef);
        QCOMPARE(dias, 45);
        QVERIFY(qAbs(coef - 0.045) < 1e-12);
        // 0.0037049988 / 30 = 0.00012349996: 0.00012350 to 8 decimals, cut to 0.0001235.
        calcular(QDate(2031, 3, 11), QDate(2031, 3, 1), dias, coef);
        QCOMPARE(dias, 10);
        QVERIFY(qAbs(coef - 0.001235) < 1e-12);
        // 30.03 / 30 = 1.001: only the fraction counts.
        calcular(QDate(2032, 3, 11), QDate(2032, 3, 1), dias, coef);
        QVERIFY(qAbs(coef - 0.01) < 1e-12);
    }

    void variosPeriodos_data() {
        QTest::addColumn<QDate>("vto");
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<int>("dias");
        QTest::addColumn<double>("coef");
        QTest::newRow("dos periodos")
            << QDate(2008, 3, 10) << QDate(2008, 8, 10) << 149 << 110 * 0.001 + 39 * 0.002;
        QTest::newRow("tres periodos") << QDate(2008, 3, 10) << QDate(2009, 2, 10) << 329
                                       << 110 * 0.001 + 180 * 0.002 + 39 * 0.0015;
        // Payment on the period's last day: the next period, starting after it, adds nothing.
        QTest::newRow("pago al fin de un periodo")
            << QDate(2008, 3, 10) << QDate(2008, 6, 30) << 110 << 110 * 0.001;
        // Segments run from a period's start: its first day adds nothing.
        QTest::newRow("pago al inicio del siguiente")
            << QDate(2008, 3, 10) << QDate(2008, 7, 1) << 110 << 110 * 0.001;
        QTest::newRow("pago al dia 2 del siguiente")
            << QDate(2008, 3, 10) << QDate(2008, 7, 2) << 111 << 110 * 0.001 + 0.002;
    }
    void variosPeriodos() {
        QFETCH(QDate, vto);
        QFETCH(QDate, pago);
        QFETCH(int, dias);
        QFETCH(double, coef);
        int cant;
        double c;
        calcular(pago, vto, cant, c);
        QCOMPARE(cant, dias);
        QVERIFY2(qAbs(c - coef) < 1e-12, qPrintable(QString::number(c, 'g', 17)));
    }

    // Payment up to the cut-over: the monthly factor, column by the dates' positions.
    void columnaMensual_data() {
        QTest::addColumn<QDate>("vto");
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<bool>("maximo");
        QTest::newRow("mismo mes") << QDate(2005, 1, 15) << QDate(2005, 1, 20) << true;
        QTest::newRow("dentro del mes siguiente")
            << QDate(2005, 1, 15) << QDate(2005, 2, 10) << false;
        // Exactly one calendar month after the due date is still the first month.
        QTest::newRow("un mes justo") << QDate(2005, 1, 15) << QDate(2005, 2, 15) << false;
        QTest::newRow("31/01 a 28/02") << QDate(2005, 1, 31) << QDate(2005, 2, 28) << false;
        QTest::newRow("mes siguiente, pasado el dia")
            << QDate(2005, 1, 15) << QDate(2005, 2, 20) << true;
        QTest::newRow("tercer mes") << QDate(2005, 1, 15) << QDate(2005, 3, 20) << true;
        QTest::newRow("30/04 pagado 31/05") << QDate(2005, 4, 30) << QDate(2005, 5, 31) << false;
        QTest::newRow("15/04 pagado 31/05") << QDate(2005, 4, 15) << QDate(2005, 5, 31) << true;
        QTest::newRow("diciembre a enero") << QDate(2004, 12, 15) << QDate(2005, 1, 20) << true;
        QTest::newRow("fin de mes, lejos") << QDate(2005, 1, 31) << QDate(2005, 4, 20) << false;
        QTest::newRow("28/02 comun, lejos") << QDate(2005, 2, 28) << QDate(2005, 6, 1) << false;
        QTest::newRow("28/02 bisiesto, lejos") << QDate(2004, 2, 28) << QDate(2004, 6, 1) << true;
        QTest::newRow("hasta el corte") << QDate(2007, 10, 31) << QDate(2007, 12, 31) << false;
    }
    void columnaMensual() {
        QFETCH(QDate, vto);
        QFETCH(QDate, pago);
        QFETCH(bool, maximo);
        int dias;
        double coef;
        calcular(pago, vto, dias, coef);
        QCOMPARE(dias, 0);
        QCOMPARE(coef, (maximo ? factorMax(pago, vto) : factorMin(pago, vto)) - 1);
    }

    void sinFilaMensual() {
        int dias;
        double coef;
        // No row for payments of January 2004: factor 0, and nothing is taken off.
        calcular(QDate(2004, 1, 20), QDate(2004, 1, 5), dias, coef);
        QCOMPARE(coef, 0.0);
        QCOMPARE(dias, 0);
    }

    // A debt due before the cut-over and paid after it: the monthly factor up to
    // 31/12/2007, then the daily rates from the start the due date gives.
    void cruceDelCorte_data() {
        QTest::addColumn<QDate>("vto");
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("dias");
        QTest::addColumn<double>("diario");
        const QDate corte(2007, 12, 31);
        // From 15/01/2008, two months after the due date.
        QTest::newRow("15/11") << QDate(2007, 11, 15) << QDate(2008, 3, 20)
                               << factorMax(corte, QDate(2007, 11, 15)) << 65 << 65 * 0.001;
        // A 30th starts at the cut-over: 31/12/2007 to 20/03/2008, by the last-day steps.
        QTest::newRow("30/11") << QDate(2007, 11, 30) << QDate(2008, 3, 20)
                               << factorMin(corte, QDate(2007, 11, 30)) << 80 << 80 * 0.001;
        QTest::newRow("31/10, dos periodos")
            << QDate(2007, 10, 31) << QDate(2008, 8, 10) << factorMin(corte, QDate(2007, 10, 31))
            << 219 << 180 * 0.001 + 39 * 0.002;
        QTest::newRow("15/06, lejos") << QDate(2007, 6, 15) << QDate(2008, 1, 20)
                                      << factorMax(corte, QDate(2007, 6, 15)) << 20 << 20 * 0.001;
        // Due on the cut-over day itself: the monthly factor of December 2007, then daily
        // rates from a month later (31/01/2008 to 20/03/2008, by the last-day steps).
        QTest::newRow("31/12, el corte")
            << corte << QDate(2008, 3, 20) << factorMax(corte, corte) << 50 << 50 * 0.001;
        // Daily part from 10/01/2008, after the payment: the monthly factor alone.
        QTest::newRow("10/12") << QDate(2007, 12, 10) << QDate(2008, 1, 5)
                               << factorMax(corte, QDate(2007, 12, 10)) << 0 << 0.0;
    }
    void cruceDelCorte() {
        QFETCH(QDate, vto);
        QFETCH(QDate, pago);
        QFETCH(double, factor);
        QFETCH(int, dias);
        QFETCH(double, diario);
        int cant;
        double coef;
        calcular(pago, vto, cant, coef);
        QCOMPARE(cant, dias);
        QVERIFY2(qAbs(coef - (factor + diario - 1)) < 1e-12,
                 qPrintable(QString::number(coef, 'g', 17)));
    }

    // The interest on a debt: the product rounded to two decimals, halves up; a product too
    // large for Money is an error, not a wrong amount.
    // One reading of the tables serves every object made on the connection until a
    // statement writes one of them: the objects made after it read the new rows, those made
    // before keep theirs.
    void tablasCambiadas_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("deshacer");
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<QDate>("vto");
        QTest::newRow("mensual") << "UPDATE InteresMensual SET indice_max = indice_max + 1, "
                                    "indice_min = indice_min + 1"
                                 << "UPDATE InteresMensual SET indice_max = indice_max - 1, "
                                    "indice_min = indice_min - 1"
                                 << QDate(2005, 6, 10) << QDate(2005, 3, 10);
        QTest::newRow("diaria") << "UPDATE InteresDiario SET Indice = Indice * 2"
                                << "UPDATE InteresDiario SET Indice = Indice / 2"
                                << QDate(2010, 6, 10) << QDate(2010, 3, 10);
    }
    void tablasCambiadas() {
        QFETCH(QString, cambio);
        QFETCH(QString, deshacer);
        QFETCH(QDate, pago);
        QFETCH(QDate, vto);
        int dias;
        double antes, despues, deshecho, previo;
        clsInteres(base_).calcularCoef(pago, vto, dias, antes);
        base_.ejecutar(Sentencia(cambio));
        clsInteres(base_).calcularCoef(pago, vto, dias, despues);
        calcular(pago, vto, dias, previo);
        base_.ejecutar(Sentencia(deshacer));
        clsInteres(base_).calcularCoef(pago, vto, dias, deshecho);
        QVERIFY(antes > 0);
        QVERIFY2(despues > antes, qPrintable(QString::number(despues)));
        QCOMPARE(previo, antes);
        QCOMPARE(deshecho, antes);
    }

    void monto_data() {
        QTest::addColumn<QString>("deuda");
        QTest::addColumn<double>("coeficiente");
        QTest::addColumn<QString>("interes");
        QTest::newRow("45 días a 0,03") << "1000" << 0.045 << "45";
        QTest::newRow("medio centavo sube") << "0.5" << 0.01 << "0.01";
        QTest::newRow("sin atraso") << "1234.56" << 0.0 << "0";
        QTest::newRow("coeficiente mayor que uno") << "1000000" << 6.5 << "6500000";
    }
    void monto() {
        QFETCH(QString, deuda);
        QFETCH(double, coeficiente);
        QFETCH(QString, interes);
        QCOMPARE(clsInteres::Monto(*Money::desdeTexto(deuda), coeficiente),
                 *Money::desdeTexto(interes));
    }
    void montoFueraDeRango() {
        QVERIFY_THROWS_EXCEPTION(ErrorImporte, clsInteres::Monto(Money::maximo(), 1e6));
    }
};

QTEST_GUILESS_MAIN(TstInteres)
#include "tst_interes.moc"
