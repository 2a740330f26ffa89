/*
 * Tests the layer below ClsPrint: LeerPlantilla parses a template text, LeerDatosReporte reads its
 * table's rows and ComponerDocumento places bands on pages with a fixed title and date. The checks
 * look at the resulting traces' texts and boxes. filas inserts TablaReporte rows in one
 * transaction, and componer skips the data read when the template names no table. The cases cover
 * page breaks with page totals, groups that keep headings with rows, a report footer anchored to
 * the page bottom, formula and condition handling, bar code sizing, error details and
 * MostrarValor's formatting per field type.
 */
#include "BaseDePrueba.h"
#include "base/almacen/Transaccion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "printing/Composicion.h"
#include "printing/DatosReporte.h"
#include "printing/ErrorImpresion.h"
#include "printing/Plantilla.h"

#include <QtTest>

namespace {

// Rows of TablaReporte: premises (Clave03), kind (Clave02), a text and an amount.
void filas(BaseDatos& base, const QVector<std::tuple<int, int, QString, QString>>& datos) {
    // All inserts share one transaction, committed by confirmar at the end.
    Transaccion t(base);
    for (const auto& [local, clase, texto, importe] : datos) {
        // Cuit and Clave01 are fixed; the tuple's premises and kind are bound as Clave03 and
        // Clave02. An empty amount is stored as NULL; any other amount is parsed with "." as the
        // decimal point and stored in its storage form.
        base.ejecutar(
            Sentencia("INSERT INTO TablaReporte (Cuit, Clave01, Clave02, Clave03, S01, "
                      "C01) VALUES ('1', 1, ?, ?, ?, ?)",
                      {clase, local, texto,
                       importe.isEmpty() ? QVariant() : Money::desdeTexto(importe)->aAlmacen()}));
    }
    t.confirmar();
}

DocumentoReporte componer(BaseDatos& base, const QString& plantilla,
                          const QHash<QString, QString>& formulas = {}) {
    // The name given here is the one error details report.
    const Plantilla p = LeerPlantilla(plantilla, QStringLiteral("prueba.rpt"));
    // A template with no "datos" line has no table and is composed with null data.
    if (p.tabla.isEmpty()) {
        return ComponerDocumento(p, formulas, nullptr, QStringLiteral("Prueba"),
                                 QDate(2010, 4, 15));
    }
    // datos is passed by address, so it must stay alive through ComponerDocumento.
    const DatosReporte datos = LeerDatosReporte(base, p, false, {});
    return ComponerDocumento(p, formulas, &datos, QStringLiteral("Prueba"), QDate(2010, 4, 15));
}

// Keeps only Text traces, so bar codes and other traces do not enter the comparisons.
QStringList textos(const PaginaReporte& pagina) {
    QStringList t;
    for (const Trazo& z : pagina.trazos) {
        if (z.tipo == ElementoPlantilla::Tipo::Texto) {
            t << z.texto;
        }
    }
    return t;
}

// A4 with 10 mm margins: 277 mm of height, 8 of them for the page footer.
const QString kListado = QStringLiteral(R"(
datos TablaReporte
[encabezado-informe alto=20]
texto x=0 y=0 ancho=100 alto=5 "Listado {!titulo} del {!fecha}"
[encabezado-pagina alto=9]
texto x=0 y=0 ancho=100 alto=9 "Encabezado"
[detalle alto=10]
texto x=0 y=0 ancho=100 alto=10 "{S01}"
texto x=100 y=0 ancho=50 alto=10 "{C01}"
[pie-informe alto=10]
texto x=0 y=0 ancho=100 alto=10 "Total {suma(C01)} en {!filas} filas"
[pie-pagina alto=8]
texto x=0 y=0 ancho=100 alto=8 "Página {!pagina} de {!paginas}"
)");

}  // namespace

class TstComposicion : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void paginas() {
        BaseDePrueba base;
        QVector<std::tuple<int, int, QString, QString>> datos;
        // 60 rows of 0.10 each, all in one premises and kind.
        for (int i = 1; i <= 60; ++i) {
            datos.push_back({1, 1, QStringLiteral("fila %1").arg(i), QStringLiteral("0.10")});
        }
        filas(base.base(), datos);
        const DocumentoReporte doc = componer(base.base(), kListado);

        // 269 mm for bands: page 1 holds 20 + 9 + 24 rows; the others 9 + 26 rows.
        QCOMPARE(doc.paginas.size(), 3);
        // Worked out: 24 + 26 = 50 rows on pages 1 and 2; page 3 takes the last 10 rows (100 mm)
        // and the 10 mm report footer.
        QStringList todas;
        for (int p = 0; p < doc.paginas.size(); ++p) {
            const QStringList t = textos(doc.paginas[p]);
            QCOMPARE(t.contains(QStringLiteral("Encabezado")), true);
            // The page footer is each page's last text, and it already knows the total of 3 pages.
            QCOMPARE(t.last(), QStringLiteral("Página %1 de 3").arg(p + 1));
            todas += t;
        }
        // The report header appears only on page 1, with componer's title and the date as
        // dd/MM/yyyy.
        QCOMPARE(textos(doc.paginas[0]).first(), QStringLiteral("Listado Prueba del 15/04/2010"));
        QStringList filasImpresas = todas.filter(QRegularExpression(QStringLiteral("^fila ")));
        QCOMPARE(filasImpresas.size(), 60);
        QCOMPARE(filasImpresas.first(), QStringLiteral("fila 1"));
        QCOMPARE(filasImpresas.last(), QStringLiteral("fila 60"));
        // Matches the 24 rows worked out above: 269 - 20 - 9 = 240 mm.
        QCOMPARE(textos(doc.paginas[0]).filter(QStringLiteral("fila ")).size(), 24);
        // Sixty times 0,10 adds up exactly.
        QVERIFY(todas.contains(QStringLiteral("Total 6,00 en 60 filas")));
        // The footer sits at the bottom of the body: 297 - 10 - 8.
        QCOMPARE(doc.paginas[1].trazos.last().caja.top(), 279.0);
    }

    // With no rows there is still one page, and the report footer shows a zero sum and a zero
    // count.
    void sinFilas() {
        BaseDePrueba base;
        const DocumentoReporte doc = componer(base.base(), kListado);
        QCOMPARE(doc.paginas.size(), 1);
        QVERIFY(textos(doc.paginas[0]).contains(QStringLiteral("Total 0,00 en 0 filas")));
    }

    // Group headings never stay alone at the foot of a page; group footers sum their group.
    void grupos() {
        BaseDePrueba base;
        QVector<std::tuple<int, int, QString, QString>> datos;
        // The first group leaves 17 mm on page 1: room for the next heading, not for a row.
        for (int i = 0; i < 24; ++i) {
            datos.push_back({1, 1, QStringLiteral("act 1.%1").arg(i), QStringLiteral("1.1111")});
        }
        // Three paying rows for premises 2; the next row is of kind 3.
        for (int i = 0; i < 3; ++i) {
            datos.push_back({2, 1, QStringLiteral("act 2.%1").arg(i), QStringLiteral("1.1111")});
        }
        // The NULL amount counts as a row in {!filas} but adds nothing to the sum.
        datos.push_back({2, 3, QStringLiteral("total"), QString()});
        filas(base.base(), datos);
        const DocumentoReporte doc = componer(base.base(), QStringLiteral(R"(
datos TablaReporte
grupo Clave03
[encabezado-grupo alto=10]
texto x=0 y=0 ancho=100 alto=10 "Local {Clave03}"
[detalle alto=10 cuando="{Clave02} = 1"]
texto x=0 y=0 ancho=100 alto=10 "{S01}"
[detalle alto=10 cuando="{Clave02} >= 2"]
texto x=0 y=0 ancho=100 alto=10 cuando="{Clave02} = 2" "paga"
texto x=0 y=0 ancho=100 alto=10 cuando="{Clave02} = 3" "no paga"
[pie-grupo alto=10]
texto x=0 y=0 ancho=100 alto=10 "Suma {suma(C01)} de {!filas}"
)"));
        // Group 1 takes 10 + 240 + 10 = 260 mm, leaving 17: a heading fits but a heading plus a
        // row needs 20, so the heading moves to page 2.
        QCOMPARE(doc.paginas.size(), 2);
        const QStringList primera = textos(doc.paginas[0]);
        const QStringList segunda = textos(doc.paginas[1]);
        // 24 × 1.1111 = 26.6664, shown rounded to two decimals.
        QCOMPARE(primera.last(), QStringLiteral("Suma 26,67 de 24"));
        // The kind-3 row shows only "no paga": each text's own condition is applied inside the
        // band the row chose. 3 × 1.1111 gives 3,33, over 4 rows.
        QCOMPARE(segunda, QStringList({"Local 2", "act 2.0", "act 2.1", "act 2.2", "no paga",
                                       "Suma 3,33 de 4"}));
    }

    // The slip's stub goes to the bottom of the last page, or to a page of its own.
    void pieAbajo_data() {
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<int>("paginas");
        // 5 rows take 50 mm; with the 60 mm stub that is 110 of the 270 mm above the page footer.
        QTest::newRow("cabe") << 5 << 1;
        // 22 rows take 220 mm; 220 + 60 > 270, so the stub goes to a page of its own.
        QTest::newRow("no cabe") << 22 << 2;
    }
    void pieAbajo() {
        QFETCH(int, cantidad);
        QFETCH(int, paginas);
        BaseDePrueba base;
        QVector<std::tuple<int, int, QString, QString>> datos;
        for (int i = 0; i < cantidad; ++i) {
            datos.push_back({1, 1, QStringLiteral("fila"), QStringLiteral("1")});
        }
        filas(base.base(), datos);
        const DocumentoReporte doc = componer(base.base(), QStringLiteral(R"(
datos TablaReporte
[detalle alto=10]
texto x=0 y=0 ancho=100 alto=10 "{S01}"
[pie-informe alto=60 abajo]
texto x=0 y=0 ancho=100 alto=10 "Talón"
[pie-pagina alto=7]
texto x=0 y=0 ancho=100 alto=7 "pie"
)"));
        QCOMPARE(doc.paginas.size(), paginas);
        const QVector<Trazo>& ultima = doc.paginas.last().trazos;
        // Looked up by text, because the stub's place in the trace list is not fixed.
        const auto talon = std::find_if(ultima.begin(), ultima.end(), [](const Trazo& t) {
            return t.texto == QStringLiteral("Talón");
        });
        QVERIFY(talon != ultima.end());
        // 297 - 10 (margin) - 7 (page footer) - 60 (stub).
        QCOMPARE(talon->caja.top(), 220.0);
    }

    void formulasYCondiciones() {
        BaseDePrueba base;
        // The first formula's name keeps a trailing blank inside its quotes.
        const QString plantilla = QStringLiteral(R"(
formula "NombreRazonSocial "
formula RetPeriodo
formula Vacia
[encabezado-informe alto=30]
texto x=0 y=0 ancho=100 alto=5 "Nombre: {@NombreRazonSocial}"
texto x=0 y=5 ancho=100 alto=5 cuando="{@RetPeriodo} <> ''" "Período {@RetPeriodo}"
texto x=0 y=10 ancho=100 alto=5 "[{@Vacia}]"
texto x=0 y=15 ancho=100 alto=5 "{{literal}}"
)");
        QHash<QString, QString> formulas;
        // claveFormula builds the key from the same spelled name, so the template's name and the
        // caller's key meet.
        formulas.insert(claveFormula(QStringLiteral("NombreRazonSocial ")),
                        QStringLiteral("Pérez"));
        QStringList t = textos(componer(base.base(), plantilla, formulas).paginas[0]);
        // RetPeriodo is unset, so its condition fails and the text is dropped; Vacia is unset and
        // gives an empty text; doubled braces print as single braces.
        QCOMPARE(t, QStringList({"Nombre: Pérez", "[]", "{literal}"}));
        // Once RetPeriodo is set, its condition holds and the period text appears.
        formulas.insert(claveFormula(QStringLiteral("RetPeriodo")), QStringLiteral("2010/02"));
        t = textos(componer(base.base(), plantilla, formulas).paginas[0]);
        QVERIFY(t.contains(QStringLiteral("Período 2010/02")));
    }

    void columnaInexistente() {
        BaseDePrueba base;
        try {
            componer(base.base(), QStringLiteral("datos TablaReporte\n[detalle alto=5]\n"
                                                 "texto x=0 y=0 ancho=10 alto=5 \"{S99}\"\n"));
            QFAIL("se esperaba un error");
        } catch (const ErrorImpresion& e) {
            QCOMPARE(e.codigo(), 20507);
            // The detail names the template given to componer and the line, counting the
            // template's first line as 1.
            QCOMPARE(e.detalle(), QStringLiteral("prueba.rpt, línea 3: la tabla TablaReporte no "
                                                 "tiene la columna S99"));
        }
    }

    void barrasQueNoCaben() {
        BaseDePrueba base;
        const QString plantilla = QStringLiteral(
            "formula Barras\n[encabezado-informe alto=20]\n"
            "barras x=0 y=0 ancho=%1 alto=15 modulo=0.33 \"{@Barras}\"\n");
        QHash<QString, QString> formulas;
        // Fifty digits, given directly under the lowercase key "barras".
        formulas.insert(QStringLiteral("barras"), QString(50, QLatin1Char('1')));
        // 459 modules and 20 of quiet zone: 158 mm at 0.33, 91 mm at the narrowest.
        const DocumentoReporte doc = componer(base.base(), plantilla.arg(120), formulas);
        const Trazo& barras = doc.paginas[0].trazos[0];
        QCOMPARE(barras.tipo, ElementoPlantilla::Tipo::Barras);
        // With 459 modules plus 20 of quiet zone, that is 479: at 0.33 this needs 158 mm, so in
        // 120 mm the module shrinks to 120 / 479, about 0.25.
        QCOMPARE(barras.barras.modulos, 459);
        QVERIFY(barras.modulo < 0.33 && barras.modulo >= 0.19);
        try {
            // 80 mm is below the 91 mm minimum (479 × 0.19), so composition throws.
            componer(base.base(), plantilla.arg(80), formulas);
            QFAIL("se esperaba un error");
        } catch (const ErrorImpresion& e) {
            // The width may be written with either decimal separator.
            QVERIFY2(e.mensaje().contains(QStringLiteral("necesita 91,0 mm")) ||
                         e.mensaje().contains(QStringLiteral("necesita 91.0 mm")),
                     qPrintable(e.mensaje()));
        }
        // A value that is not digits is rejected even in a box wide enough.
        formulas.insert(QStringLiteral("barras"), QStringLiteral("no es un número"));
        QVERIFY_THROWS_EXCEPTION(ErrorImpresion,
                                 componer(base.base(), plantilla.arg(180), formulas));
        // No value, no bar code.
        formulas.insert(QStringLiteral("barras"), QString());
        // An empty value yields no trace at all, not an empty bar code.
        QVERIFY(componer(base.base(), plantilla.arg(180), formulas).paginas[0].trazos.isEmpty());
    }

    void mostrarValor_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        const int moneda = int(TipoCampo::Moneda);
        const int real = int(TipoCampo::Double);
        // Currency is stored scaled by 10000: 12345000 is 1234.5 and is shown with two decimals
        // and grouping.
        QTest::newRow("importe") << QVariant(qlonglong(12345000)) << moneda << ""
                                 << "1.234,50";
        QTest::newRow("importe negativo") << QVariant(qlonglong(-5000000)) << moneda << ""
                                          << "-500,00";
        QTest::newRow("importe nulo") << QVariant() << moneda << ""
                                      << "";
        // The "alicuota" format gives four decimals.
        QTest::newRow("alicuota") << QVariant(25.0) << real << "alicuota"
                                  << "25,0000";
        // A whole double prints with no decimals; a fraction keeps only the digits it needs.
        QTest::newRow("clave entera") << QVariant(55210001.0) << real << ""
                                      << "55210001";
        QTest::newRow("fraccion") << QVariant(2.5) << real << ""
                                  << "2,5";
        // The "entero" format shows 20000 as the whole units it stands for: 2.
        QTest::newRow("unidades") << QVariant(qlonglong(20000)) << moneda << "entero"
                                  << "2";
        QTest::newRow("fecha") << QVariant(QStringLiteral("2010-03-05")) << int(TipoCampo::Fecha)
                               << ""
                               << "05/03/2010";
        // This stored date is treated as having no date and shows empty.
        QTest::newRow("sin fecha")
            << QVariant(QStringLiteral("1899-12-30")) << int(TipoCampo::Fecha) << ""
            << "";
        // A true value is shown as "Sí".
        QTest::newRow("si") << QVariant(1) << int(TipoCampo::SiNo) << ""
                            << "Sí";
        QTest::newRow("texto") << QVariant(QStringLiteral("abc")) << int(TipoCampo::Texto) << ""
                               << "abc";
    }
    void mostrarValor() {
        QFETCH(QVariant, valor);
        QFETCH(int, tipo);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        // The field type travels as int in the data table and is cast back to TipoCampo here.
        QCOMPARE(MostrarValor(valor, TipoCampo(tipo), formato), texto);
    }
};

// Provides main; the moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TstComposicion)
#include "tst_composicion.moc"
