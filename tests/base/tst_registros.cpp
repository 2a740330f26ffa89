#include "BaseDePrueba.h"
#include "base/almacen/ErrorBase.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"

#include <QtTest>

namespace {

DescripcionTabla retenciones() {
    DescripcionTabla d;
    d.tabla = QStringLiteral("DedRetenciones");
    d.columnaCodigo = QStringLiteral("CodRetencion");
    d.columnas = {{QStringLiteral("Importe"), 900, Qt::AlignRight, QStringLiteral("Importe"), {}},
                  {QStringLiteral("Fecha"), 900, Qt::AlignLeft, QStringLiteral("Fecha"), {}}};
    return d;
}

}  // namespace

class TstRegistros : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;

    long contar(const char* sql) {
        return static_cast<long>(p_->base().leerValor(Sentencia(sql)).toLongLong());
    }

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void init() {
        p_ = std::make_unique<BaseDePrueba>();
        p_->crearDeclaracion(3, 2026, 10);
    }

    // Each value reaches its column in the column's own form and comes back as the row holds
    // it: an amount exact in ten-thousandths, a whole-number column never 10,000 times too
    // large, an empty date the zero date.
    void valoresPorTipoDeColumna() {
        Registros r(p_->sistema(), retenciones());
        const long codigo = r.agregar(
            {{QStringLiteral("Importe"), QVariant::fromValue(Money::desdeDiezmilesimos(12345678))},
             {QStringLiteral("Tipo"), QVariant::fromValue(Money::desdeEntero(2))},
             {QStringLiteral("AgenteCuit"), QStringLiteral("30712345675")},
             {QStringLiteral("Fecha"), QVariant()},
             {QStringLiteral("Desconocida"), 1}});
        QCOMPARE(codigo, 1L);
        QSqlQuery q = p_->base().consultar(
            Sentencia("SELECT Importe, Tipo, Fecha, CodDJ FROM DedRetenciones"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 12345678LL);
        QCOMPARE(q.value(1).toLongLong(), 2LL);
        QCOMPARE(q.value(2).toString(), QStringLiteral("1899-12-30"));
        QCOMPARE(q.value(3).toLongLong(), 3LL);

        const Fila f = *r.fila(codigo);
        QCOMPARE(f.value(QStringLiteral("Importe")).value<Money>(),
                 Money::desdeDiezmilesimos(12345678));
        QCOMPARE(f.value(QStringLiteral("Fecha")).toDate(), QDate(1899, 12, 30));
        QCOMPARE(r.textosLista(f), (QStringList{QStringLiteral("1.234,57"), QString()}));
        QCOMPARE(r.agregar({}), 2L);
        QCOMPARE(Registros::codigoDeClave(Registros::clave(2)), 2L);
    }

    // Rows of another context or another taxpayer are never read, changed or deleted.
    void soloElContexto() {
        Registros r(p_->sistema(), retenciones());
        r.agregar({{QStringLiteral("NroConstancia"), QStringLiteral("a")}});
        p_->base().ejecutar(Sentencia(
            "INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, NroConstancia) VALUES "
            "(?, 0, 1, 'fuera'), ('20111111112', 3, 1, 'otro')",
            {p_->sistema().Cuit()}));
        QCOMPARE(r.filas().size(), 1);
        r.cambiar(1, {{QStringLiteral("NroConstancia"), QStringLiteral("b")}});
        r.eliminarTodos();
        QCOMPARE(contar("SELECT group_concat(NroConstancia) FROM DedRetenciones"), 0L);
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT group_concat(NroConstancia, ',') FROM "
                                          "(SELECT NroConstancia FROM DedRetenciones ORDER BY 1)"))
                     .toString(),
                 QStringLiteral("fuera,otro"));
    }

    // A failure inside the save undoes the row and the running number together.
    void agregarFallidoNoConsumeNada() {
        Registros r(p_->sistema(), retenciones());
        r.agregar({});
        const QString antes = p_->contenido();
        const Registros::Ademas falla = [this](long) {
            p_->base().ejecutar(Sentencia("INSERT INTO TablaQueNoExiste VALUES (1)"));
        };
        QVERIFY_THROWS_EXCEPTION(ErrorBase, r.agregar({}, falla));
        QCOMPARE(p_->contenido(), antes);
        QCOMPARE(r.agregar({}), 2L);
    }

    // A batch is numbered after the rows already there, writes each value in its column's
    // form, and stands or falls as a whole, its running numbers included.
    void agregarTodasEnUnaTransaccion() {
        Registros r(p_->sistema(), retenciones());
        r.agregar({{QStringLiteral("NroConstancia"), QStringLiteral("antes")}});
        const QVector<Fila> filas{
            {{QStringLiteral("NroConstancia"), QStringLiteral("a")},
             {QStringLiteral("Importe"), QVariant::fromValue(Money::desdeDiezmilesimos(15000))},
             {QStringLiteral("fecha"), QDate(2026, 10, 5)}},
            {{QStringLiteral("NroConstancia"), QStringLiteral("b")},
             {QStringLiteral("CodRetencion"), 99},
             {QStringLiteral("CodDJ"), 7}}};
        QCOMPARE(r.agregarTodas(filas), 2L);
        const QStringList filasLeidas =
            p_->filas(Sentencia("SELECT CodRetencion, NroConstancia, Importe, Fecha, CodDJ FROM "
                                "DedRetenciones ORDER BY CodRetencion"));
        QCOMPARE(filasLeidas,
                 (QStringList{"1|antes|null|null|3", "2|a|15000|2026-10-05|3", "3|b|null|null|3"}));
        QCOMPARE(r.agregar({}), 4L);

        p_->base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER falla BEFORE INSERT ON DedRetenciones WHEN "
                      "NEW.NroConstancia = 'falla' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const QString antes = p_->contenido();
        QVERIFY_THROWS_EXCEPTION(
            ErrorBase,
            r.agregarTodas({{{QStringLiteral("NroConstancia"), QStringLiteral("c")}},
                            {{QStringLiteral("NroConstancia"), QStringLiteral("falla")}}}));
        QCOMPARE(p_->contenido(), antes);
        QCOMPARE(r.agregar({}), 5L);
    }

    void eliminarConDependientes() {
        DescripcionTabla d;
        d.tabla = QStringLiteral("EmpLocales");
        d.columnaCodigo = QStringLiteral("CodLocal");
        d.dependientes = {{QStringLiteral("EmpLocalHabilitacion"), QStringLiteral("CodLocal"), {}},
                          {QStringLiteral("Domicilios"), QStringLiteral("CodReferencia"),
                           Sentencia(" AND CodDueño = ? ", {4})}};
        Registros r(p_->sistema(), d);
        const long uno = r.agregar({});
        const long dos = r.agregar({});
        for (long local : {uno, dos}) {
            p_->base().ejecutar(Sentencia(
                "INSERT INTO EmpLocalHabilitacion (CUIT, CodDJ, CodLocal, CodHabilitacion) "
                "VALUES (?, 3, ?, ?)",
                {p_->sistema().Cuit(), qlonglong(local), qlonglong(local)}));
            for (int dueño : {4, 5}) {
                p_->base().ejecutar(
                    Sentencia("INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, "
                              "CodDomicilio) VALUES (?, 3, ?, ?, ?)",
                              {p_->sistema().Cuit(), dueño, qlonglong(local),
                               qlonglong(local * 10 + dueño)}));
            }
        }
        r.eliminar(uno);
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodLocal = 1"), 0L);
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodLocal = 2"), 1L);
        // A partner's address with the same reference is not the premises'.
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodReferencia = 1"), 1L);
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodReferencia = 2"), 2L);
        r.eliminarTodos();
        QCOMPARE(contar("SELECT count(*) FROM EmpLocales"), 0L);
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodDueño = 4"), 0L);
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodDueño = 5"), 2L);
    }

    void copiaDeEdicion_data() {
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QStringList>("contexto");
        QTest::newRow("asentar") << "asentar" << QStringList{"1:30", "2:40"};
        QTest::newRow("descartar") << "descartar" << QStringList{"1:10", "2:20"};
        QTest::newRow("sin terminar") << "nada" << QStringList{"1:10", "2:20"};
    }
    void copiaDeEdicion() {
        QFETCH(QString, fin);
        QFETCH(QStringList, contexto);
        auto habilitacion = [this](long codDJ, long local, long codigo, long rubro) {
            p_->base().ejecutar(Sentencia(
                "INSERT INTO EmpLocalHabilitacion (CUIT, CodDJ, CodLocal, CodHabilitacion, "
                "CodRubro) VALUES (?, ?, ?, ?, ?)",
                {p_->sistema().Cuit(), qlonglong(codDJ), qlonglong(local), qlonglong(codigo),
                 qlonglong(rubro)}));
        };
        habilitacion(3, 1, 1, 10);
        habilitacion(3, 1, 2, 20);
        habilitacion(3, 2, 3, 99);
        const Sentencia delLocal(" AND CodLocal = ? ", {1});
        {
            CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpLocalHabilitacion"), delLocal);
            QVERIFY(copia.hayFilas());
            QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1"), 2L);
            p_->base().ejecutar(
                Sentencia("UPDATE EmpLocalHabilitacion SET CodRubro = CodRubro * "
                          "3 WHERE CodDJ = -1"));
            p_->base().ejecutar(
                Sentencia("UPDATE EmpLocalHabilitacion SET CodRubro = 40 WHERE CodDJ = -1 AND "
                          "CodHabilitacion = 2"));
            if (fin == QLatin1String("asentar")) {
                copia.asentar();
            } else if (fin == QLatin1String("descartar")) {
                copia.descartar();
            }
        }
        QSqlQuery q = p_->base().consultar(
            Sentencia("SELECT CodHabilitacion || ':' || CodRubro FROM EmpLocalHabilitacion "
                      "WHERE CodDJ = 3 AND CodLocal = 1 ORDER BY CodRubro"));
        QStringList filas;
        while (q.next()) {
            filas << q.value(0).toString();
        }
        QCOMPARE(filas, contexto);
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1"), 0L);
        QCOMPARE(contar("SELECT CodRubro FROM EmpLocalHabilitacion WHERE CodLocal = 2"), 99L);
    }

    // A premises' rows edited under an owner of their own in the copy: only that premises'
    // rows are copied, the copy's rows carry the copy's owner, the screen adds rows there,
    // and settling gives them back to the premises alone.
    void copiaBajoOtroDueno_data() {
        QTest::addColumn<bool>("asentar");
        QTest::addColumn<QString>("local1");
        QTest::newRow("asentar") << true << "1:15,5:99";
        QTest::newRow("descartar") << false << "1:10,2:20";
    }
    void copiaBajoOtroDueno() {
        QFETCH(bool, asentar);
        QFETCH(QString, local1);
        auto pago = [this](long codDJ, long codigo, long local, int importe) {
            p_->base().ejecutar(Sentencia(
                "INSERT INTO DedOtrosPagos (CUIT, CodDJ, CodOtroPago, CodLocal, Impuesto) "
                "VALUES (?, ?, ?, ?, ?)",
                {p_->sistema().Cuit(), qlonglong(codDJ), qlonglong(codigo), qlonglong(local),
                 QVariant::fromValue(Money::desdeEntero(importe))}));
        };
        pago(3, 1, 1, 10);
        pago(3, 2, 1, 20);
        pago(3, 4, 2, 40);
        pago(-1, 9, 5, 90);  // left by another edit, under another owner
        p_->base().ejecutar(
            Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) "
                      "VALUES ('DedOtrosPagos', ?, '3', '5')",
                      {p_->sistema().Cuit()}));
        auto pagos = [this](const char* donde) {
            QSqlQuery q = p_->base().consultar(
                Sentencia(QStringLiteral("SELECT CodOtroPago || ':' || (Impuesto / 10000) FROM "
                                         "DedOtrosPagos WHERE %1 ORDER BY CodOtroPago")
                              .arg(QLatin1String(donde))));
            QStringList filas;
            while (q.next()) {
                filas << q.value(0).toString();
            }
            return filas.join(QLatin1Char(','));
        };
        {
            CopiaEdicion copia(p_->sistema(), QStringLiteral("DedOtrosPagos"),
                               CopiaEdicion::Dueño{QStringLiteral("CodLocal"), 1, 0});
            QCOMPARE(pagos("CodDJ = -1 AND CodLocal = 0"), QStringLiteral("1:10,2:20"));
            DescripcionTabla d;
            d.tabla = QStringLiteral("DedOtrosPagos");
            d.columnaCodigo = QStringLiteral("CodOtroPago");
            Registros r(p_->sistema(), d, &copia);
            QCOMPARE(r.filas().size(), 2);
            r.cambiar(1,
                      {{QStringLiteral("Impuesto"), QVariant::fromValue(Money::desdeEntero(15))}});
            r.eliminar(2);
            QCOMPARE(r.agregar({{QStringLiteral("Impuesto"),
                                 QVariant::fromValue(Money::desdeEntero(99))}}),
                     5L);
            // Numbered in the declaration: no row of it can have the same code.
            QCOMPARE(pagos("CodDJ = -1 AND CodLocal = 0"), QStringLiteral("1:15,5:99"));
            if (asentar) {
                copia.asentar();
            }
        }
        QCOMPARE(pagos("CodDJ = 3 AND CodLocal = 1"), local1);
        QCOMPARE(pagos("CodDJ = 3 AND CodLocal = 2"), QStringLiteral("4:40"));
        QCOMPARE(pagos("CodDJ = -1"), QStringLiteral("9:90"));
    }

    void copiaSobrante() {
        p_->base().ejecutar(Sentencia(
            "INSERT INTO EmpGeneralCM (CUIT, CodDJ, CoefOlvenia) VALUES (?, 3, 0.5), (?, -1, 0.7)",
            {p_->sistema().Cuit(), p_->sistema().Cuit()}));
        {
            CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpGeneralCM"), {},
                               CopiaEdicion::Sobrante::Conservar);
            QCOMPARE(
                p_->base()
                    .leerValor(Sentencia("SELECT CoefOlvenia FROM EmpGeneralCM WHERE CodDJ = -1"))
                    .toDouble(),
                0.7);
            copia.asentar();
        }
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT group_concat(CodDJ || '=' || CoefOlvenia) "
                                          "FROM EmpGeneralCM"))
                     .toString(),
                 QStringLiteral("3=0.7"));
        p_->base().ejecutar(
            Sentencia("INSERT INTO EmpGeneralCM (CUIT, CodDJ, CoefOlvenia) VALUES (?, -1, 0.9)",
                      {p_->sistema().Cuit()}));
        CopiaEdicion nueva(p_->sistema(), QStringLiteral("EmpGeneralCM"));
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT CoefOlvenia FROM EmpGeneralCM WHERE CodDJ = -1"))
                     .toDouble(),
                 0.7);
    }
};

QTEST_MAIN(TstRegistros)
#include "tst_registros.moc"
