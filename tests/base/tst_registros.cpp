/*
 * Tests Registros and CopiaEdicion. Registros adds, changes, lists and deletes a table's rows
 * within one context, the taxpayer of sistema() and the declaration's CodDJ. CopiaEdicion copies
 * rows under CodDJ -1 for editing and then settles them into an owner or drops them. init gives
 * each test a fresh BaseDePrueba with declaration 3, so codes start at 1 every time. A
 * DescripcionTabla tells Registros the table, its code column, list columns, dependent tables and
 * an optional occurrence column. Checks read the tables back with plain SQL, and p_->contenido()
 * taken before a refused call must be unchanged after it.
 */
#include "BaseDePrueba.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"

#include <QtTest>

namespace {

// The two list columns show Importe and Fecha. The fourth member names the field a column reads,
// and the fifth, empty here, can give the column a text of its own from the row.
DescripcionTabla retenciones() {
    DescripcionTabla d;
    d.tabla = QStringLiteral("DedRetenciones");
    d.columnaCodigo = QStringLiteral("CodRetencion");
    d.columnas = {{QStringLiteral("Importe"), 900, Qt::AlignRight, QStringLiteral("Importe"), {}},
                  {QStringLiteral("Fecha"), 900, Qt::AlignLeft, QStringLiteral("Fecha"), {}}};
    return d;
}

}  // namespace

// init rebuilds p_ before every test, so no test sees another's rows.
class TstRegistros : public QObject {
    Q_OBJECT
    std::unique_ptr<BaseDePrueba> p_;

    // Reads the first value a query gives as a whole number; a null reads as 0.
    long contar(const char* sql) {
        return static_cast<long>(p_->base().leerValor(Sentencia(sql)).toLongLong());
    }

    // Seeds a row of EmpLocalHabilitacion for the test taxpayer. A codDJ of -1 puts it among the
    // rows the editing copies keep.
    void habilitacion(long codDJ, long local, long codigo, long rubro) {
        p_->base().ejecutar(
            Sentencia("INSERT INTO EmpLocalHabilitacion (CUIT, CodDJ, CodLocal, CodHabilitacion, "
                      "CodRubro) VALUES (?, ?, ?, ?, ?)",
                      {p_->sistema().Cuit(), qlonglong(codDJ), qlonglong(local), qlonglong(codigo),
                       qlonglong(rubro)}));
    }

  private slots:
    void initTestCase() { Convenciones::instalar(); }
    void init() {
        p_ = std::make_unique<BaseDePrueba>();
        // Declaration 3 is the context, and rows added through Registros carry CodDJ 3.
        p_->crearDeclaracion(3, 2026, 10);
    }

    // Each value reaches its column in the column's own form and comes back as the row holds
    // it: an amount exact in ten-thousandths, an amount in a whole-number column rounded half
    // away from zero (never cut, never 10,000 times too large), an empty date the zero date.
    void valoresPorTipoDeColumna_data() {
        QTest::addColumn<qint64>("tipo");  // ten-thousandths typed into the whole-number column
        QTest::addColumn<qlonglong>("guardado");
        // Each value goes into Tipo, a whole-number column, rounded half away from zero: 2.9999
        // gives 3, 2.5 gives 3, 2.4999 gives 2 and -2.5 gives -3.
        QTest::newRow("entero") << qint64(20000) << 2LL;
        QTest::newRow("casi tres sube") << qint64(29999) << 3LL;
        QTest::newRow("la mitad sube") << qint64(25000) << 3LL;
        QTest::newRow("bajo la mitad baja") << qint64(24999) << 2LL;
        QTest::newRow("negativo lejos de cero") << qint64(-25000) << -3LL;
    }
    void valoresPorTipoDeColumna() {
        QFETCH(qint64, tipo);
        QFETCH(qlonglong, guardado);
        Registros r(p_->sistema(), retenciones());
        // Tipo is given as an amount to check its conversion, and Fecha as an explicit null to
        // check the zero date. The code comes back as 1, the first of the declaration.
        const long codigo = r.agregar(
            {{QStringLiteral("Importe"), QVariant::fromValue(Money::desdeDiezmilesimos(12345678))},
             {QStringLiteral("Tipo"), QVariant::fromValue(Money::desdeDiezmilesimos(tipo))},
             {QStringLiteral("AgenteCuit"), QStringLiteral("30712345675")},
             {QStringLiteral("Fecha"), QVariant()}});
        QCOMPARE(codigo, 1L);
        QSqlQuery q = p_->base().consultar(
            Sentencia("SELECT Importe, Tipo, Fecha, CodDJ FROM DedRetenciones"));
        QVERIFY(q.next());
        // 12345678 is 1234.5678, kept whole in ten-thousandths.
        QCOMPARE(q.value(0).toLongLong(), 12345678LL);
        QCOMPARE(q.value(1).toLongLong(), guardado);
        QCOMPARE(q.value(2).toString(), QStringLiteral("1899-12-30"));
        // CodDJ was never given; it comes from the context.
        QCOMPARE(q.value(3).toLongLong(), 3LL);

        const Fila f = *r.fila(codigo);
        QCOMPARE(f.value(QStringLiteral("Importe")).value<Money>(),
                 Money::desdeDiezmilesimos(12345678));
        QCOMPARE(f.value(QStringLiteral("Fecha")).toDate(), QDate(1899, 12, 30));
        // The list shows the amount rounded to two decimals, 1234.5678 as 1.234,57, and the zero
        // date as an empty text.
        QCOMPARE(r.textosLista(f), (QStringList{QStringLiteral("1.234,57"), QString()}));
        // An empty row is still saved and numbered, next after 1.
        QCOMPARE(r.agregar({}), 2L);
        // clave and codigoDeClave undo each other for a plain code.
        QCOMPARE(Registros::codigoDeClave(Registros::clave(2)), 2L);
    }

    // A name the validation reads but that is stored nowhere must be declared so; any other
    // name that is no column is refused, and nothing of the row is written.
    void nombreQueNoEsColumna_data() {
        // declarado puts "Domicilio" among the names the validation reads. variasFilas sends the
        // row twice through agregarTodas instead of once through agregar.
        QTest::addColumn<bool>("declarado");
        QTest::addColumn<bool>("variasFilas");
        QTest::newRow("sin declarar") << false << false;
        QTest::newRow("sin declarar, varias filas") << false << true;
        QTest::newRow("de la validación") << true << false;
        QTest::newRow("de la validación, varias filas") << true << true;
    }
    void nombreQueNoEsColumna() {
        QFETCH(bool, declarado);
        QFETCH(bool, variasFilas);
        DescripcionTabla d = retenciones();
        if (declarado) {
            // Declared as "Domicilio" while the row says "domicilio", so the names match
            // regardless of case.
            d.camposValidacion = {QStringLiteral("Domicilio")};
        }
        Registros r(p_->sistema(), d);
        const Fila fila{{QStringLiteral("NroConstancia"), QStringLiteral("a")},
                        {QStringLiteral("domicilio"), QStringLiteral("San Martín 120")}};
        // A snapshot of the whole database to compare against once the call is refused.
        const QString antes = p_->contenido();
        auto agregar = [&] { return variasFilas ? r.agregarTodas({fila, fila}) : r.agregar(fila); };
        if (!declarado) {
            QVERIFY_THROWS_EXCEPTION(ErrorBase, agregar());
            QCOMPARE(p_->contenido(), antes);
            // asignaciones, given the table's columns and the same row, refuses the name in the
            // same way.
            QVERIFY_THROWS_EXCEPTION(
                ErrorBase, Registros::asignaciones(
                               p_->base().columnas(QStringLiteral("DedRetenciones")), fila, {}));
            return;
        }
        // Once declared, the name is dropped and the row saved. agregarTodas answers with its
        // first row's code, 1 here.
        QCOMPARE(agregar(), 1L);
        // The batch holds two copies of the row, so two are written.
        QCOMPARE(contar("SELECT count(*) FROM DedRetenciones WHERE NroConstancia = 'a'"),
                 variasFilas ? 2L : 1L);
    }

    // The list's rows as values give the same codes, order, texts and sort values as the
    // rows read whole, a column with a text of its own included (it sees the code and the
    // list's columns).
    void filasDeListaComoValores() {
        // Sorting by Importe lists the amounts 7, 12 and 30 in that order, which are the codes 2,
        // 3 and 1.
        DescripcionTabla d = retenciones();
        d.orden = {QStringLiteral("Importe")};
        // The appended column, at index 2, builds its text from the code, AgenteDenom and the
        // amount. Reading the list as values must therefore still supply all three.
        d.columnas.append({QStringLiteral("Agente"), 900, Qt::AlignLeft,
                           QStringLiteral("AgenteDenom"), [](const Fila& f) {
                               return f.value(QStringLiteral("CodRetencion")).toString() + '-' +
                                      f.value(QStringLiteral("AgenteDenom")).toString() + '-' +
                                      f.value(QStringLiteral("Importe")).value<Money>().mostrar();
                           }});
        Registros r(p_->sistema(), d);
        r.agregar({{QStringLiteral("Importe"), QVariant::fromValue(Money::desdeEntero(30))},
                   {QStringLiteral("AgenteDenom"), QStringLiteral("Uno")},
                   {QStringLiteral("Fecha"), QDate(2026, 10, 5)}});
        r.agregar({{QStringLiteral("Importe"), QVariant::fromValue(Money::desdeEntero(7))}});
        r.agregar({{QStringLiteral("Importe"), QVariant::fromValue(Money::desdeEntero(12))},
                   {QStringLiteral("AgenteDenom"), QStringLiteral("Tres")}});
        const QVector<Fila> enteras = r.filasDeLista();
        QVector<Registros::FilaLista> valores;
        // leerLista hands each row to the callback as an rvalue, which is moved into the vector.
        r.leerLista([&valores](Registros::FilaLista&& f) { valores.append(std::move(f)); });
        QCOMPARE(valores.size(), 3);
        // The first listed row has the smallest amount, 7, and was added second.
        QCOMPARE(valores[0].codigo, 2L);
        for (int i = 0; i < enteras.size(); ++i) {
            QCOMPARE(valores[i].codigo, r.codigoDe(enteras[i]));
            QStringList textos;
            for (int c = 0; c < d.columnas.size(); ++c) {
                textos << r.textoLista(valores[i], c);
            }
            QCOMPARE(textos, r.textosLista(enteras[i]));
            // valoresLista gives the sort values, and both ways of reading must agree on them too.
            QCOMPARE(r.valoresLista(valores[i]), r.valoresLista(enteras[i]));
        }
        // The third listed row is code 1, with 30,00 and agent "Uno".
        QCOMPARE(r.textoLista(valores[2], 2), QStringLiteral("1-Uno-30,00"));
    }

    // Rows of another context or another taxpayer are never read, changed or deleted.
    void soloElContexto() {
        Registros r(p_->sistema(), retenciones());
        r.agregar({{QStringLiteral("NroConstancia"), QStringLiteral("a")}});
        // Two rows share code 1 with the context's row: one of the same taxpayer under CodDJ 0,
        // and one of another taxpayer under CodDJ 3.
        p_->base().ejecutar(Sentencia(
            "INSERT INTO DedRetenciones (CUIT, CodDJ, CodRetencion, NroConstancia) VALUES "
            "(?, 0, 1, 'fuera'), ('20111111112', 3, 1, 'otro')",
            {p_->sistema().Cuit()}));
        // Only the context's row is listed.
        QCOMPARE(r.filas().size(), 1);
        r.cambiar(1, {{QStringLiteral("NroConstancia"), QStringLiteral("b")}});
        r.eliminarTodos();
        QCOMPARE(contar("SELECT group_concat(NroConstancia) FROM DedRetenciones"), 0L);
        // Both outside rows keep their own texts, so neither the change to "b" nor the deletion
        // reached them.
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT group_concat(NroConstancia, ',') FROM "
                                          "(SELECT NroConstancia FROM DedRetenciones ORDER BY 1)"))
                     .toString(),
                 QStringLiteral("fuera,otro"));
    }

    // A failure inside the save undoes the row and the running number together.
    void agregarFallidoNoConsumeNada() {
        Registros r(p_->sistema(), retenciones());
        // Takes code 1, so the failed add below would have been 2.
        r.agregar({});
        const QString antes = p_->contenido();
        // Ademas runs inside the save. This one throws ErrorBase because its table does not exist.
        const Registros::Ademas falla = [this](long) {
            p_->base().ejecutar(Sentencia("INSERT INTO TablaQueNoExiste VALUES (1)"));
        };
        QVERIFY_THROWS_EXCEPTION(ErrorBase, r.agregar({}, falla));
        QCOMPARE(p_->contenido(), antes);
        // Code 2 is still free: the failure gave the running number back with the row.
        QCOMPARE(r.agregar({}), 2L);
    }

    // A batch is numbered after the rows already there, writes each value in its column's
    // form, and stands or falls as a whole, its running numbers included.
    void agregarTodasEnUnaTransaccion() {
        Registros r(p_->sistema(), retenciones());
        // Code 1, taken before the batch.
        r.agregar({{QStringLiteral("NroConstancia"), QStringLiteral("antes")}});
        // "fecha" in lower case still reaches Fecha. The second row's own CodRetencion 99 and
        // CodDJ 7 are replaced: the batch numbers it 3 and puts it under CodDJ 3.
        const QVector<Fila> filas{
            {{QStringLiteral("NroConstancia"), QStringLiteral("a")},
             {QStringLiteral("Importe"), QVariant::fromValue(Money::desdeDiezmilesimos(15000))},
             {QStringLiteral("fecha"), QDate(2026, 10, 5)}},
            {{QStringLiteral("NroConstancia"), QStringLiteral("b")},
             {QStringLiteral("CodRetencion"), 99},
             {QStringLiteral("CodDJ"), 7}}};
        // The batch answers with its first row's code.
        QCOMPARE(r.agregarTodas(filas), 2L);
        const QStringList filasLeidas =
            p_->filas(Sentencia("SELECT CodRetencion, NroConstancia, Importe, Fecha, CodDJ FROM "
                                "DedRetenciones ORDER BY CodRetencion"));
        // A column a row does not name stays null, shown as "null". That differs from a Fecha
        // given as null, which becomes the zero date.
        QCOMPARE(filasLeidas,
                 (QStringList{"1|antes|null|null|3", "2|a|15000|2026-10-05|3", "3|b|null|null|3"}));
        // The running number moved past the whole batch.
        QCOMPARE(r.agregar({}), 4L);

        // A temporary trigger aborts any insert of "falla", so the next batch fails on its second
        // row after its first was written.
        p_->base().ejecutar(
            Sentencia("CREATE TEMP TRIGGER falla BEFORE INSERT ON DedRetenciones WHEN "
                      "NEW.NroConstancia = 'falla' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        const QString antes = p_->contenido();
        QVERIFY_THROWS_EXCEPTION(
            ErrorBase,
            r.agregarTodas({{{QStringLiteral("NroConstancia"), QStringLiteral("c")}},
                            {{QStringLiteral("NroConstancia"), QStringLiteral("falla")}}}));
        // The first row, "c", was undone together with the failing one.
        QCOMPARE(p_->contenido(), antes);
        // Neither row of the failed batch used a number, so the next is 5.
        QCOMPARE(r.agregar({}), 5L);
    }

    void eliminarConDependientes() {
        DescripcionTabla d;
        d.tabla = QStringLiteral("EmpLocales");
        d.columnaCodigo = QStringLiteral("CodLocal");
        // Domicilios rows depend by CodReferencia, but only those that also meet the bound
        // condition CodDueño = 4.
        d.dependientes = {{QStringLiteral("EmpLocalHabilitacion"), QStringLiteral("CodLocal"), {}},
                          {QStringLiteral("Domicilios"), QStringLiteral("CodReferencia"),
                           Sentencia(" AND CodDueño = ? ", {4})}};
        Registros r(p_->sistema(), d);
        const long uno = r.agregar({});
        const long dos = r.agregar({});
        // Each premises gets one habilitation and two addresses, of owners 4 and 5, with
        // CodDomicilio 14, 15, 24 and 25.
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
        // Only premises 1's dependents are deleted.
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodLocal = 1"), 0L);
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodLocal = 2"), 1L);
        // A partner's address with the same reference is not the premises'.
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodReferencia = 1"), 1L);
        // Premises 2's two addresses stay until eliminarTodos.
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodReferencia = 2"), 2L);
        r.eliminarTodos();
        QCOMPARE(contar("SELECT count(*) FROM EmpLocales"), 0L);
        // eliminarTodos removes every owner-4 address along with its premises, while owner-5
        // addresses are left alone.
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodDueño = 4"), 0L);
        QCOMPARE(contar("SELECT count(*) FROM Domicilios WHERE CodDueño = 5"), 2L);
    }

    void copiaDeEdicion_data() {
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QStringList>("contexto");
        // The edit triples the copied rubros, 10 and 20, to 30 and 60, then sets code 2 to 40.
        // Settling leaves 1:30 and 2:40; any other ending leaves the original 10 and 20.
        QTest::newRow("asentar") << "asentar" << QStringList{"1:30", "2:40"};
        QTest::newRow("descartar") << "descartar" << QStringList{"1:10", "2:20"};
        QTest::newRow("sin terminar") << "nada" << QStringList{"1:10", "2:20"};
        // Settled inside a transaction that is then undone: the copy is still the edit's, and
        // leaving drops it.
        QTest::newRow("asentar deshecho") << "deshecho" << QStringList{"1:10", "2:20"};
    }
    void copiaDeEdicion() {
        QFETCH(QString, fin);
        QFETCH(QStringList, contexto);
        habilitacion(3, 1, 1, 10);
        habilitacion(3, 1, 2, 20);
        habilitacion(3, 2, 3, 99);
        const Sentencia delLocal(" AND CodLocal = ? ", {1});
        {
            // The copy is made and destroyed within this block, so its end runs before the checks
            // below. Only premises 1's two rows are copied under CodDJ -1.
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
            } else if (fin == QLatin1String("deshecho")) {
                // afuera ends with its branch without being committed, and the expected rows show
                // that its end undoes the settle.
                Transaccion afuera(p_->base());
                copia.asentar();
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
        // Whatever the ending, no copied row remains once the copy is gone.
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1"), 0L);
        // The updates selected rows by CodDJ -1, so premises 2's original row kept 99.
        QCOMPARE(contar("SELECT CodRubro FROM EmpLocalHabilitacion WHERE CodLocal = 2"), 99L);
    }

    // A table numbered within each code, listed for one premises: each code counts its own
    // occurrences there; the key is the code followed by the occurrence in two digits; the
    // rows that go with a row are found by code, occurrence and premises.
    void ocurrenciasDentroDelAmbito() {
        DescripcionTabla d;
        d.tabla = QStringLiteral("EmpActividades");
        d.columnaCodigo = QStringLiteral("CodActividad");
        // CodActividad2 holds the occurrence, counted separately for each activity and premises.
        d.columnaOcurrencia = QStringLiteral("CodActividad2");
        d.dependientes = {{QStringLiteral("DJDeclaracionAct"), QStringLiteral("CodActividad"), {}}};
        Registros r(p_->sistema(), d);
        auto actividad = [](const char* codigo) {
            return Fila{{QStringLiteral("CodActividad"), QString::fromLatin1(codigo)},
                        {QStringLiteral("Tratamiento"), 1}};
        };
        // setFijos gives each row added premises 7.
        r.setFijos({{QStringLiteral("CodLocal"), 7}});
        // The code joins activity and occurrence: 472100 * 100 + 1 is 47210001.
        QCOMPARE(r.agregar(actividad("472100")), 47210001L);
        // The second occurrence of the same activity, which clave writes as "A47210002".
        QCOMPARE(Registros::clave(r.agregar(actividad("472100"))), QStringLiteral("A47210002"));
        QCOMPARE(r.agregar(actividad("101010")), 10101001L);
        r.setFijos({{QStringLiteral("CodLocal"), 8}});
        // Premises 8 counts its own occurrences, starting again at 1.
        QCOMPARE(r.agregar(actividad("472100")), 47210001L);
        QCOMPARE(contar("SELECT count(*) FROM EmpActividades WHERE CodDJ = 3 AND CodLocal = 7 "
                        "AND Tratamiento = 1"),
                 3L);

        // Each premises gets dependent rows for occurrences 1 and 2 of 472100.
        for (int local : {7, 8}) {
            p_->base().ejecutar(
                Sentencia("INSERT INTO DJDeclaracionAct (CUIT, CodDJ, CodLocal, CodActividad, "
                          "CodActividad2) VALUES (?, 3, ?, '472100', 1), (?, 3, ?, '472100', 2)",
                          {p_->sistema().Cuit(), local, p_->sistema().Cuit(), local}));
        }
        r.setFijos({{QStringLiteral("CodLocal"), 7}});
        // columnasClave turns the code back into the fixed value, the activity and the occurrence.
        QCOMPARE(r.columnasClave(47210002),
                 (Fila{{QStringLiteral("CodLocal"), 7},
                       {QStringLiteral("CodActividad"), QStringLiteral("472100")},
                       {QStringLiteral("CodActividad2"), qlonglong(2)}}));
        QCOMPARE(r.codigoDe(*r.fila(47210002)), 47210002L);
        // Only Tratamiento changes. CodLocal and CodActividad, which are part of the row's key,
        // keep their old values.
        r.cambiar(47210002, {{QStringLiteral("Tratamiento"), 3},
                             {QStringLiteral("CodLocal"), 99},
                             {QStringLiteral("CodActividad"), QStringLiteral("999999")}});
        QCOMPARE(contar("SELECT count(*) FROM EmpActividades WHERE CodLocal = 7 AND "
                        "CodActividad = '472100' AND CodActividad2 = 2 AND Tratamiento = 3"),
                 1L);
        // Deletes premises 7's occurrence 1 and the one dependent row with the same code,
        // occurrence and premises. Premises 8's pair stays.
        r.eliminar(47210001);
        QCOMPARE(contar("SELECT count(*) FROM DJDeclaracionAct WHERE CodLocal = 7"), 1L);
        QCOMPARE(contar("SELECT count(*) FROM DJDeclaracionAct WHERE CodLocal = 8"), 2L);
        // After the first occurrence is gone, numbering goes on from the highest.
        QCOMPARE(r.agregar(actividad("472100")), 47210003L);
        // Only premises 7 is cleared, dependents included.
        r.eliminarTodos();
        QCOMPARE(contar("SELECT count(*) FROM EmpActividades WHERE CodLocal = 7"), 0L);
        QCOMPARE(contar("SELECT count(*) FROM DJDeclaracionAct WHERE CodLocal = 7"), 0L);
        QCOMPARE(contar("SELECT count(*) FROM EmpActividades WHERE CodLocal = 8"), 1L);
        QCOMPARE(contar("SELECT count(*) FROM DJDeclaracionAct WHERE CodLocal = 8"), 2L);
    }

    // The 99th occurrence is the last one a key can hold; the next is refused and nothing
    // of it is written.
    void ocurrenciaMaxima() {
        DescripcionTabla d;
        d.tabla = QStringLiteral("EmpActividades");
        d.columnaCodigo = QStringLiteral("CodActividad");
        d.columnaOcurrencia = QStringLiteral("CodActividad2");
        Registros r(p_->sistema(), d);
        // Occurrence 98 is already taken, so the next add gets 99.
        p_->base().ejecutar(Sentencia(
            "INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, CodActividad2) "
            "VALUES (?, 3, 0, '472100', 98)",
            {p_->sistema().Cuit()}));
        const Fila fila{{QStringLiteral("CodActividad"), QStringLiteral("472100")}};
        QCOMPARE(r.agregar(fila), 47210099L);
        // The refused add writes nothing, which leaves only the seeded row and the 99th.
        QVERIFY_THROWS_EXCEPTION(ErrorBase, r.agregar(fila));
        QCOMPARE(contar("SELECT count(*) FROM EmpActividades"), 2L);
    }

    // A batch keeps to the records' scope as single rows do: each row gets the fixed values
    // and, by occurrence, the next of its code, counting the rows of the batch before it.
    void agregarTodasDentroDelAmbito() {
        DescripcionTabla d;
        d.tabla = QStringLiteral("EmpActividades");
        d.columnaCodigo = QStringLiteral("CodActividad");
        d.columnaOcurrencia = QStringLiteral("CodActividad2");
        Registros r(p_->sistema(), d);
        r.setFijos({{QStringLiteral("CodLocal"), 7}});
        // Occurrence 1 of 472100 at premises 7, added before the batch.
        r.agregar({{QStringLiteral("CodActividad"), QStringLiteral("472100")}});
        auto actividad = [](const char* codigo) {
            return Fila{{QStringLiteral("CodActividad"), QString::fromLatin1(codigo)},
                        {QStringLiteral("CodLocal"), 99},
                        {QStringLiteral("Tratamiento"), 2}};
        };
        // The two 472100 rows take occurrences 2 and 3, each counting the rows before it, and
        // 101010 takes 1. Each row's CodLocal 99 gives way to the fixed 7, and the answer is the
        // first row's code.
        QCOMPARE(r.agregarTodas({actividad("472100"), actividad("101010"), actividad("472100")}),
                 47210002L);
        // The row added alone named no Tratamiento, so it shows null.
        QCOMPARE(p_->filas(Sentencia("SELECT CodLocal, CodActividad, CodActividad2, Tratamiento "
                                     "FROM EmpActividades ORDER BY CodActividad, CodActividad2")),
                 (QStringList{"7|101010|1|2", "7|472100|1|null", "7|472100|2|2", "7|472100|3|2"}));
    }

    // Rows kept in the editing copy of a new owner, under its marker: listed, numbered from
    // the context's running number and written under CodDJ -1 with the marker, which a row's
    // values never change.
    void registrosDeLaCopiaConMarcador() {
        DescripcionTabla d;
        d.tabla = QStringLiteral("EmpLocalHabilitacion");
        d.columnaCodigo = QStringLiteral("CodHabilitacion");
        // A row of the context, code 1, added without a copy.
        Registros(p_->sistema(), d).agregar({{QStringLiteral("CodRubro"), 1}});
        // With nullopt no owner's rows are copied, so the copy starts empty under the marker
        // CodLocal 0.
        CopiaEdicion copia(p_->sistema(), d.tabla, {{QStringLiteral("CodLocal"), 0}}, std::nullopt);
        // Given the copy, Registros reads and writes the copy's rows.
        Registros r(p_->sistema(), d, &copia);
        // Numbered after the context's code 1. The CodLocal 5 among the values gives way to the
        // marker's 0.
        QCOMPARE(r.agregar({{QStringLiteral("CodRubro"), 2}, {QStringLiteral("CodLocal"), 5}}), 2L);
        // Only the copy's row is listed, not the context's.
        QCOMPARE(r.filas().size(), 1);
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT CodDJ || '/' || CodLocal || '/' || CodRubro "
                                          "FROM EmpLocalHabilitacion WHERE CodHabilitacion = 2"))
                     .toString(),
                 QStringLiteral("-1/0/2"));
        // Deleting everything in the copy leaves the context's row.
        r.eliminarTodos();
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = 3"), 1L);
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1"), 0L);
    }

    // The copy of one owner's rows waits under a marker; settled, it replaces that owner's
    // rows under the owner's code; other owners and other copies are untouched.
    void copiaConMarcador_data() {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<bool>("vaciar");
        QTest::addColumn<QString>("resultado");
        // For an existing owner, premises 1's rows 1 and 2 are copied, 9 is added and all are
        // settled. For a new owner nothing is copied, so only 9 arrives. When emptied, vaciar
        // drops every row before settling, so premises 1 ends with none.
        QTest::newRow("dueño existente") << false << false << "1:10,2:20,9:90";
        QTest::newRow("dueño nuevo") << true << false << "9:90";
        QTest::newRow("vaciada") << false << true << "";
    }
    void copiaConMarcador() {
        QFETCH(bool, nuevo);
        QFETCH(bool, vaciar);
        QFETCH(QString, resultado);
        habilitacion(3, 1, 1, 10);
        habilitacion(3, 1, 2, 20);
        habilitacion(3, 2, 3, 30);
        // Left by an interrupted edit: replaced, never mixed in.
        habilitacion(-1, 0, 8, 80);
        const Fila marcador{{QStringLiteral("CodLocal"), 0}};
        const Fila local1{{QStringLiteral("CodLocal"), 1}};
        // nullopt stands for a new owner with nothing to copy; otherwise premises 1's two rows are
        // copied.
        CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpLocalHabilitacion"), marcador,
                           nuevo ? std::nullopt : std::optional<Fila>(local1));
        QCOMPARE(copia.cantidad(), nuevo ? 0L : 2L);
        // The copied rows carry the marker's CodLocal 0, not premises 1's.
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1 AND "
                        "CodLocal <> 0"),
                 0L);
        // A row added straight to the copy, under the marker.
        habilitacion(-1, 0, 9, 90);
        if (vaciar) {
            copia.vaciar();
        }
        // Settling into premises 1 replaces its rows with the copy's, and the leftover 8:80 shows
        // up in none of the expected results.
        copia.asentar(local1);
        QSqlQuery q = p_->base().consultar(
            Sentencia("SELECT group_concat(CodHabilitacion || ':' || CodRubro) FROM (SELECT * "
                      "FROM EmpLocalHabilitacion WHERE CodDJ = 3 AND CodLocal = 1 ORDER BY "
                      "CodHabilitacion)"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), resultado);
        // Premises 2 is another owner and keeps rubro 30.
        QCOMPARE(contar("SELECT CodRubro FROM EmpLocalHabilitacion WHERE CodLocal = 2"), 30L);
        QCOMPARE(contar("SELECT count(*) FROM EmpLocalHabilitacion WHERE CodDJ = -1"), 0L);
        // filasDe counts the rows premises 1 now has: the number of entries in the expected text,
        // that is 3, 1 or 0.
        QCOMPARE(
            CopiaEdicion::filasDe(p_->sistema(), QStringLiteral("EmpLocalHabilitacion"), local1),
            long(resultado.isEmpty() ? 0 : resultado.count(QLatin1Char(',')) + 1));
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
        // Impuesto is an amount stored in ten-thousandths, which the pagos query divides by 10000
        // to show units.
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
            // The marker is CodLocal 0 and the source owner premises 1, so premises 2's row 4 is
            // not copied.
            CopiaEdicion copia(p_->sistema(), QStringLiteral("DedOtrosPagos"),
                               Fila{{QStringLiteral("CodLocal"), 0}},
                               Fila{{QStringLiteral("CodLocal"), 1}});
            QCOMPARE(pagos("CodDJ = -1 AND CodLocal = 0"), QStringLiteral("1:10,2:20"));
            DescripcionTabla d;
            d.tabla = QStringLiteral("DedOtrosPagos");
            d.columnaCodigo = QStringLiteral("CodOtroPago");
            Registros r(p_->sistema(), d, &copia);
            // The Registros over the copy sees only the two copied rows.
            QCOMPARE(r.filas().size(), 2);
            r.cambiar(1,
                      {{QStringLiteral("Impuesto"), QVariant::fromValue(Money::desdeEntero(15))}});
            // Deletes the copy's row 2. The declaration's row 2 stays unless the copy is settled.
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
        // Settled, premises 1 takes the copy's rows; otherwise its rows are as before.
        QCOMPARE(pagos("CodDJ = 3 AND CodLocal = 1"), local1);
        QCOMPARE(pagos("CodDJ = 3 AND CodLocal = 2"), QStringLiteral("4:40"));
        // Only the other edit's row remains under CodDJ -1.
        QCOMPARE(pagos("CodDJ = -1"), QStringLiteral("9:90"));
    }

    void copiaSobrante() {
        // A row of the declaration and a leftover copy row with a different coefficient.
        p_->base().ejecutar(Sentencia(
            "INSERT INTO EmpGeneralCM (CUIT, CodDJ, CoefOlvenia) VALUES (?, 3, 0.5), (?, -1, 0.7)",
            {p_->sistema().Cuit(), p_->sistema().Cuit()}));
        {
            // With Sobrante::Conservar the leftover copy row stays instead of a fresh copy from
            // the declaration, so the copy still reads 0.7.
            CopiaEdicion copia(p_->sistema(), QStringLiteral("EmpGeneralCM"), {},
                               CopiaEdicion::Sobrante::Conservar);
            QCOMPARE(
                p_->base()
                    .leerValor(Sentencia("SELECT CoefOlvenia FROM EmpGeneralCM WHERE CodDJ = -1"))
                    .toDouble(),
                0.7);
            copia.asentar();
        }
        // Settling replaced the declaration's single row with the copy's value and left no CodDJ
        // -1 row.
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT group_concat(CodDJ || '=' || CoefOlvenia) "
                                          "FROM EmpGeneralCM"))
                     .toString(),
                 QStringLiteral("3=0.7"));
        // A new leftover row.
        p_->base().ejecutar(
            Sentencia("INSERT INTO EmpGeneralCM (CUIT, CodDJ, CoefOlvenia) VALUES (?, -1, 0.9)",
                      {p_->sistema().Cuit()}));
        // Without Conservar the leftover gives way to a copy of the declaration's row, so it reads
        // 0.7, not 0.9.
        CopiaEdicion nueva(p_->sistema(), QStringLiteral("EmpGeneralCM"));
        QCOMPARE(p_->base()
                     .leerValor(Sentencia("SELECT CoefOlvenia FROM EmpGeneralCM WHERE CodDJ = -1"))
                     .toDouble(),
                 0.7);
    }
};

QTEST_MAIN(TstRegistros)
#include "tst_registros.moc"
