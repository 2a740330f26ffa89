// A fine's checks in the order the screen shows them, its interest, its form number and
// codes, and what it hands to the slip and the submission file.
#include "BaseDePrueba.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "settlement/EdicionLiquidacion.h"
#include "settlement/clsInteres.h"
#include "slips/ClsMagico.h"
#include "slips/Multa.h"
#include "slips/ReglasMultas.h"

#include <QtTest>

namespace {

QDate d(int anio, int mes, int dia) {
    return QDate(anio, mes, dia);
}

// A fine that passes every check with today on 01/03/2010 and the registration on
// 01/01/2010: account 3000001/07, general levy, omission, reference 12345.
Fila valida() {
    // Tests overlay their changes on this row key by key, so each case states only what differs
    // from a valid fine.
    return Fila{{"NroCuenta", "300000107"},
                {"TipoImpuesto", qlonglong(1)},
                {"TipoMulta", qlonglong(2)},
                {"Periodo", "201002"},
                {"Referencia", "12345"},
                {"FechaVencimiento", d(2010, 2, 10)},
                {"FechaPago", d(2010, 3, 10)},
                {"MontoIngresar", QVariant::fromValue(*Money::desdeTexto("1500"))}};
}

}  // namespace

class TstMultas : public QObject {
    Q_OBJECT

    std::unique_ptr<BaseDePrueba> p_;

  private slots:
    void initTestCase() {
        Convenciones::instalar();
        // Every date check compares against today, so the clock is held at 01/03/2010 for the
        // whole run and released in cleanupTestCase.
        Reloj::fijar(QDateTime(d(2010, 3, 1), QTime(10, 0)));
    }
    void cleanupTestCase() { Reloj::liberar(); }
    void init() {
        // Each test gets a fresh test database with its declaration, so one row's registration and
        // data do not carry into the next.
        p_ = std::make_unique<BaseDePrueba>();
        p_->crearDeclaracion(1, 2010, 2);
    }
    void cleanup() { p_.reset(); }

    void validar_data() {
        QTest::addColumn<QDate>("inscripcion");
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        // A null QVariant models a field left blank and a zero Money an amount of 0; the cases
        // below show both are refused with the same message.
        const QVariant sinValor;
        const QVariant cero = QVariant::fromValue(Money());
        const QDate inscripcion = d(2010, 1, 1);
        QTest::newRow("válida") << inscripcion << QVariantMap{} << QString() << QString();
        // Check digit 8 instead of 7 is reported even though the levy is also blank, so the
        // account is checked before the levy.
        QTest::newRow("cuenta de control errado")
            << inscripcion << QVariantMap{{"NroCuenta", "300000108"}, {"TipoImpuesto", sinValor}}
            << "Número de Cuenta Contributiva inválido."
            << "NroCuenta";
        // Seven characters get the length message, not the check-digit one.
        QTest::newRow("cuenta corta: 0000123 sin control")
            << inscripcion << QVariantMap{{"NroCuenta", "0000123"}}
            << "Longitud diferente a 9 caracteres."
            << "NroCuenta";
        // The first five checks stop: the later faults are not reported.
        QTest::newRow("sin tributo") << inscripcion
                                     << QVariantMap{{"TipoImpuesto", sinValor},
                                                    {"TipoMulta", sinValor},
                                                    {"MontoIngresar", cero}}
                                     << "Debe ingresar el Impuesto"
                                     << "TipoImpuesto";
        // Each of these rows also breaks a later field. The field reported shows the order of
        // checks: account, levy, type, period, reference.
        QTest::newRow("sin tipo de multa")
            << inscripcion << QVariantMap{{"TipoMulta", sinValor}, {"Periodo", "2010"}}
            << "Debe ingresar el tipo de multa"
            << "TipoMulta";
        // A five-character period such as 20102 is invalid, and it is reported before the blank
        // reference.
        QTest::newRow("período corto")
            << inscripcion << QVariantMap{{"Periodo", "20102"}, {"Referencia", ""}}
            << "El período es inválido"
            << "Periodo";
        QTest::newRow("período vacío")
            << inscripcion << QVariantMap{{"Periodo", sinValor}} << "El período es inválido"
            << "Periodo";
        // A reference of only zeros counts as missing, just like an empty one, and it is reported
        // before the blank payment date.
        QTest::newRow("referencia 0")
            << inscripcion << QVariantMap{{"Referencia", "000"}, {"FechaPago", sinValor}}
            << "Debe ingresar el código de referencia de pago"
            << "Referencia";
        QTest::newRow("referencia vacía") << inscripcion << QVariantMap{{"Referencia", ""}}
                                          << "Debe ingresar el código de referencia de pago"
                                          << "Referencia";
        QTest::newRow("sin vencimiento")
            << inscripcion << QVariantMap{{"FechaVencimiento", sinValor}}
            << "Debe ingresar la fecha de Vencimiento"
            << "FechaVencimiento";
        // With both dates blank, the payment-date message is the one shown, since a later date
        // check replaces an earlier one.
        QTest::newRow("sin ninguna fecha: la de pago")
            << inscripcion << QVariantMap{{"FechaVencimiento", sinValor}, {"FechaPago", sinValor}}
            << "Debe ingresar la fecha de Pago"
            << "FechaPago";
        // Registration on 01/04/2010 comes after the payment on 20/03/2010, which is itself after
        // today, so only the registration check fails.
        QTest::newRow("pago antes de la inscripción")
            << d(2010, 4, 1)
            << QVariantMap{{"FechaPago", d(2010, 3, 20)}, {"FechaVencimiento", d(2010, 4, 10)}}
            << "La fecha de pago tiene que ser mayor o igual que la fecha de inscripción"
            << "FechaPago";
        QTest::newRow("pago antes de hoy, vencimiento posterior")
            << inscripcion
            << QVariantMap{{"FechaPago", d(2010, 2, 28)}, {"FechaVencimiento", d(2010, 3, 20)}}
            << "La fecha de pago debe ser mayor a la fecha actual"
            << "FechaPago";
        // Payment on 20/01/2010 is before both the registration and today. The message about today
        // wins because it comes from the later of the two checks.
        QTest::newRow("pago antes de la inscripción y de hoy")
            << d(2010, 2, 1)
            << QVariantMap{{"FechaPago", d(2010, 1, 20)}, {"FechaVencimiento", d(2010, 2, 10)}}
            << "La fecha de pago debe ser mayor a la fecha actual"
            << "FechaPago";
        QTest::newRow("vencimiento antes de la inscripción")
            << d(2010, 1, 15) << QVariantMap{{"FechaVencimiento", d(2010, 1, 10)}}
            << "La fecha de Vencimiento tiene que ser mayor o igual que la fecha de inscripción"
            << "FechaVencimiento";
        // Due 30/11/2009 is refused, but the next row shows 01/12/2009 passing, so the limit is
        // inclusive despite the message saying "mayor".
        QTest::newRow("vencimiento antes de diciembre de 2009")
            << d(2009, 1, 1) << QVariantMap{{"FechaVencimiento", d(2009, 11, 30)}}
            << "La fecha de Vencimiento debe ser mayor al 01/12/2009"
            << "FechaVencimiento";
        QTest::newRow("vencimiento el 01/12/2009")
            << d(2009, 1, 1) << QVariantMap{{"FechaVencimiento", d(2009, 12, 1)}} << QString()
            << QString();
        // Every date check fails: only the last one is shown.
        QTest::newRow("todas las fechas mal: la del vencimiento")
            << inscripcion
            << QVariantMap{{"FechaPago", d(2009, 12, 20)}, {"FechaVencimiento", d(2009, 11, 1)}}
            << "La fecha de Vencimiento debe ser mayor al 01/12/2009"
            << "FechaVencimiento";
        // The amount is checked after all the dates, and its message replaces theirs even when
        // every date is wrong.
        QTest::newRow("fechas mal e importe 0: el importe")
            << inscripcion
            << QVariantMap{{"FechaPago", d(2009, 12, 20)},
                           {"FechaVencimiento", d(2009, 11, 1)},
                           {"MontoIngresar", cero}}
            << "Debe ingresar el monto a ingresar"
            << "MontoIngresar";
        QTest::newRow("sin fechas e importe vacío: el importe")
            << inscripcion << QVariantMap{{"FechaPago", sinValor}, {"MontoIngresar", sinValor}}
            << "Debe ingresar el monto a ingresar"
            << "MontoIngresar";
        QTest::newRow("importe 0") << inscripcion << QVariantMap{{"MontoIngresar", cero}}
                                   << "Debe ingresar el monto a ingresar"
                                   << "MontoIngresar";
    }
    // Registration is set per row, and the changes replace or add keys on the valid fine.
    // completar runs before validar. Only the message and field of the result are compared, and
    // both are empty for a valid fine.
    void validar() {
        QFETCH(QDate, inscripcion);
        QFETCH(QVariantMap, cambios);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        p_->inscribir(inscripcion);
        Fila fila = valida();
        for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
            fila.insert(it.key(), it.value());
        }
        ReglasMultas reglas(p_->sistema());
        reglas.completar(fila);
        const Validacion v = reglas.validar(fila, std::nullopt);
        QCOMPARE(v.mensaje, mensaje);
        QCOMPARE(v.campo, campo);
    }

    // A fine of type MFI is due on the day it is paid, whatever due date was typed.
    void mfi_data() {
        // Per the row names, type 4 is MFI and type 5 is MFA.
        QTest::addColumn<long>("tipo");
        QTest::addColumn<QVariant>("vencimiento");
        QTest::addColumn<QDate>("esperado");
        QTest::newRow("MFI sin vencimiento") << 4L << QVariant() << d(2010, 3, 10);
        QTest::newRow("MFI con otro vencimiento")
            << 4L << QVariant(d(2009, 11, 1)) << d(2010, 3, 10);
        QTest::newRow("MFA conserva el suyo") << 5L << QVariant(d(2010, 2, 15)) << d(2010, 2, 15);
    }
    void mfi() {
        QFETCH(long, tipo);
        QFETCH(QVariant, vencimiento);
        QFETCH(QDate, esperado);
        p_->inscribir(d(2010, 1, 1));
        Fila fila = valida();
        fila.insert("TipoMulta", qlonglong(tipo));
        fila.insert("FechaVencimiento", vencimiento);
        ReglasMultas reglas(p_->sistema());
        reglas.completar(fila);
        // The rule is checked on two paths: ReglasMultas on a row, where completar rewrites
        // FechaVencimiento, and Multa::AplicarMFI on an object built from a fresh valid row. Both
        // must give the payment date 10/03/2010 for MFI and keep the typed date for MFA.
        QVERIFY(reglas.validar(fila, std::nullopt).valida());
        QCOMPARE(fila.value("FechaVencimiento").toDate(), esperado);
        Multa m = Multa::DeFila(valida());
        m.TipoMulta = tipo;
        m.FechaVencimiento =
            vencimiento.isNull() ? std::nullopt : std::optional<QDate>(vencimiento.toDate());
        m.AplicarMFI();
        QCOMPARE(m.FechaVencimiento.value_or(QDate()), esperado);
    }

    void codigos_data() {
        QTest::addColumn<long>("tributo");
        QTest::addColumn<long>("formulario");
        QTest::addColumn<QString>("impuesto");
        QTest::addColumn<QString>("interes");
        // Levy 1 uses form 6053 and levy 2 uses form 6061, each with its own levy and interest
        // codes.
        QTest::newRow("VoRT") << 1L << 6053L << "6052"
                              << "6060";
        QTest::newRow("SeLA") << 2L << 6061L << "6055"
                              << "6061";
    }
    void codigos() {
        QFETCH(long, tributo);
        QFETCH(long, formulario);
        QFETCH(QString, impuesto);
        QFETCH(QString, interes);
        Fila fila = valida();
        fila.insert("TipoImpuesto", qlonglong(tributo));
        // Payment on 05/03/2010 falls after the 10/02/2010 due date and supplies the period 201003
        // used for the code below.
        fila.insert("FechaPago", d(2010, 3, 5));
        const Multa m = Multa::DeFila(fila);
        const Multa::Interes i = m.CalcularInteres(p_->base());
        const DatosMulta datos = m.Datos(p_->sistema(), i);
        QCOMPARE(datos.NroFormulario, formulario);
        QCOMPARE(datos.CodImpuesto, impuesto);
        QCOMPARE(datos.CodInteres, interes);
        QCOMPARE(datos.Cuenta7, QStringLiteral("3000001"));
        QCOMPARE(datos.Cuenta2, QStringLiteral("07"));
        QCOMPARE(datos.CodTipoMulta, 2);
        QCOMPARE(datos.Referencia, QStringLiteral("12345"));
        QCOMPARE(datos.FechaPago, d(2010, 3, 5));
        QCOMPARE(datos.Monto, *Money::desdeTexto("1500"));
        QCOMPARE(datos.Total, datos.Monto + datos.Interes);
        // The code: the amount typed, the payment's year × 100 + month, sequence 0.
        const QString codigo = ClsMagico().Magico_App(p_->sistema().Cuit(), 1500, 201003, 0,
                                                      d(2010, 3, 5), formulario, true);
        QCOMPARE(datos.NroMagico, codigo);
        // The slip is a template name plus name=value formulas. Each expected pair must appear in
        // any order, formatted as shown on screen: account 3000001-07, period 201002 as 02 - 2010,
        // type 2 as Omisión, 1500 as 1.500,00, and the bar-code line built from the same amount
        // and interest.
        const Volante v = m.VolanteMulta(p_->sistema(), i);
        QCOMPARE(v.plantilla, QStringLiteral("\\f_multa.rpt"));
        QStringList valores;
        for (const FormulaVolante& f : v.formulas) {
            valores << f.nombre + QLatin1Char('=') + f.valor;
        }
        for (const QString& esperado :
             {QStringLiteral("NroFormulario=%1").arg(formulario),
              QStringLiteral("NroMagico=") + codigo, QStringLiteral("NroCuenta=3000001-07"),
              QStringLiteral("Periodo=02 - 2010"), QStringLiteral("TipoMulta=Omisión"),
              QStringLiteral("FechaPago=05/03/2010"), QStringLiteral("ImporteMulta=1.500,00"),
              QStringLiteral("nBarras=") + LineaBarrasMulta(formulario, p_->sistema().Cuit(), 2,
                                                            "12345", datos.Monto, datos.Interes,
                                                            d(2010, 3, 5))
                                               .legible}) {
            QVERIFY2(valores.contains(esperado), qPrintable(esperado));
        }
    }

    // The interest of a fine paid after its due date, and how it is shown.
    void interes() {
        Multa m = Multa::DeFila(valida());
        m.FechaVencimiento = d(2010, 2, 10);
        m.FechaPago = d(2010, 3, 10);
        const Multa::Interes i = m.CalcularInteres(p_->base());
        int dias = 0;
        double coeficiente = 0;
        // clsInteres returns the days and the coefficient through out-parameters from the payment
        // and due dates. The fine's result must equal those days, the interest from
        // clsInteres::Monto, and the amount plus that interest.
        clsInteres(p_->base()).calcularCoef(d(2010, 3, 10), d(2010, 2, 10), dias, coeficiente);
        QVERIFY(coeficiente > 0);
        QCOMPARE(i.Dias, dias);
        QCOMPARE(i.Monto, clsInteres::Monto(m.Monto, coeficiente));
        QVERIFY(i.Monto > Money());
        QCOMPARE(i.Total, m.Monto + i.Monto);
        QCOMPARE(i.TextoDias(), QString::number(dias) + QStringLiteral(" días"));

        // Paying on the due date gives zero interest and the no-days text. Without a due date,
        // nothing is calculated at all.
        m.FechaPago = d(2010, 2, 10);
        const Multa::Interes alDia = m.CalcularInteres(p_->base());
        QCOMPARE(alDia.Monto, Money());
        QCOMPARE(alDia.TextoDias(), QStringLiteral("Ningún día."));
        m.FechaVencimiento.reset();
        QVERIFY(!m.CalcularInteres(p_->base()).calculado);
    }

    void textos_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<double>("coeficiente");
        QTest::addColumn<QString>("tiempo");
        QTest::addColumn<QString>("tasa");
        // One day has its own wording, and any other count prints as plain digits without a
        // thousands separator, as 1200 shows. The rate does use thousands separators.
        QTest::newRow("ninguno") << 0 << 0.0 << "Ningún día."
                                 << "0,000000";
        QTest::newRow("uno") << 1 << 0.00049 << "Un día"
                             << "0,000490";
        // Seven decimals rounded, the seventh cut: not rounded to six.
        QTest::newRow("varios") << 15 << 0.01563349 << "15 días"
                                << "0,015633";
        // 0.01234569 rounds at seven decimals to 0.0123457 and then loses its seventh digit,
        // giving 0,012345 rather than 0,012346.
        QTest::newRow("séptimo decimal redondeado") << 40 << 0.01234569 << "40 días"
                                                    << "0,012345";
        QTest::newRow("miles") << 1200 << 1234.5 << "1200 días"
                               << "1.234,500000";
    }
    void textos() {
        QFETCH(int, dias);
        QFETCH(double, coeficiente);
        QFETCH(QString, tiempo);
        QFETCH(QString, tasa);
        QCOMPARE(EdicionLiquidacion::TextoDias(dias), tiempo);
        QCOMPARE(EdicionLiquidacion::TextoTasa(coeficiente), tasa);
    }
};

QTEST_MAIN(TstMultas)
#include "tst_multas.moc"
