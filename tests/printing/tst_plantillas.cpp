/*
 * Checks the reader of the text template format and the evaluator of band conditions.
 * LeerPlantilla parses a template's text, CargarPlantilla reads one from a file, and both report
 * problems by throwing ErrorImpresion with a code, a message and a detail. completa parses one
 * template that uses every kind of line and checks the resulting Plantilla. condiciones runs
 * Condicion::leer and evaluar against a value source in which every reference has one value, and
 * errores pins each parse error to its code, file and line. The last tests cover a missing file, a
 * file that is not UTF-8, and the templates installed with the program.
 */
#include "printing/ErrorImpresion.h"
#include "printing/Expresiones.h"
#include "printing/Plantilla.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The error a template text raises, or the empty text.
QString errorDe(const QString& texto) {
    // The file name is only used in messages, so an in-memory text can be reported as prueba.rpt.
    try {
        LeerPlantilla(texto, QStringLiteral("prueba.rpt"));
    } catch (const ErrorImpresion& e) {
        // Code and detail joined by a blank, as in "20507 prueba.rpt, línea 1: ..."; errores
        // compares only the start, so the rest of the detail can change without breaking it.
        return QString::number(e.codigo()) + QLatin1Char(' ') + e.detalle();
    }
    // An empty result means the text parsed without error.
    return QString();
}

// Every reference has the same value: the row a condition is tried on.
class ValorUnico : public FuenteValores {
  public:
    // The reference is ignored, so {C01}, {S01} and {@A} in a condition all read this same value.
    explicit ValorUnico(QVariant valor) : valor_(std::move(valor)) {}
    // The text form comes from QVariant::toString, so 4.99 reads as "4.99" and "m" as "m".
    QString texto(const Referencia&) const override { return valor_.toString(); }
    QVariant valor(const Referencia&) const override { return valor_; }

  private:
    QVariant valor_;
};

}  // namespace

class TstPlantillas : public QObject {
    Q_OBJECT
  private slots:
    void completa() {
        // The template text is a raw string literal, so its quotes and braces reach the reader
        // exactly as written.
        const Plantilla p = LeerPlantilla(QStringLiteral(R"(# comentario
pagina A5 horizontal margenes="5 6 7 8"
fuente normal "DejaVu Sans" 9
fuente grande "DejaVu Serif" 12.5 negrita cursiva
formula "NombreRazonSocial "
formula CuitKalp
datos TablaReporte archivo=Nelvar.mdb orden="Clave03 desc S01"
grupo Clave03

[encabezado-grupo alto=6]
texto x=0 y=0 ancho=50 alto=6 fuente=grande alinear=centro "Cuenta {S01}"
[detalle alto=5 cuando="{Clave02} = 1 y {C01} > 0 o {@CuitKalp} <> ''"]
texto x=0 y=0 ancho=50 alto=5 ajustar "{@nombrerazonsocial} {C01:importe}"  # al final
linea x=0 y=5 ancho=100 grosor=0.5 estilo=guiones
caja x=0 y=0 ancho=100 alto=5 relleno=15
barras x=0 y=0 ancho=100 alto=5 modulo=0.25 "{@CuitKalp}"
[pie-informe alto=10 abajo]
texto x=0 y=0 ancho=60 alto=5 "Total {suma(C01)} en {!filas} filas, página {!pagina} de {!paginas}"
)"),
                                          QStringLiteral("prueba.rpt"));
        QCOMPARE(p.orientacion, QPageLayout::Landscape);
        // A5 in landscape is 210 x 148 mm.
        QCOMPARE(p.tamanoPagina().toSize(), QSize(210, 148));
        // The margins "5 6 7 8" are read as top, right, bottom, left: the body starts at x 8, y 5
        // and is 196 x 136 mm.
        QCOMPARE(p.cuerpo(), QRectF(8, 5, 210 - 8 - 6, 148 - 5 - 7));
        QCOMPARE(p.fuentes.size(), 2);
        QCOMPARE(p.fuentes.value(QStringLiteral("grande")).puntos, 12.5);
        QVERIFY(p.fuentes.value(QStringLiteral("grande")).negrita);
        QVERIFY(p.fuentes.value(QStringLiteral("grande")).cursiva);
        // Formula lookup ignores case and the trailing blank: the declared "NombreRazonSocial " is
        // found as "nombrerazonsocial" too.
        QVERIFY(p.declaraFormula(QStringLiteral("NombreRazonSocial ")));
        QVERIFY(p.declaraFormula(QStringLiteral("nombrerazonsocial")));
        QVERIFY(!p.declaraFormula(QStringLiteral("Derecho")));
        QCOMPARE(p.tabla, QStringLiteral("TablaReporte"));
        QCOMPARE(p.archivoDatos, QStringLiteral("Nelvar.mdb"));
        // "Clave03 desc S01" gives two keys: Clave03 descending, then S01 with no suffix,
        // ascending.
        QCOMPARE(p.orden.size(), 2);
        QVERIFY(p.orden[0].descendente);
        QVERIFY(!p.orden[1].descendente);
        QCOMPARE(p.grupo, QStringLiteral("Clave03"));
        // Group header, detail and report footer, in file order.
        QCOMPARE(p.bandas.size(), 3);
        QCOMPARE(p.bandas[1].tipo, BandaPlantilla::Tipo::Detalle);
        // Text, line, box and bars; the "# al final" after the text is a trailing comment and adds
        // no element.
        QCOMPARE(p.bandas[1].elementos.size(), 4);
        const ElementoPlantilla& texto = p.bandas[1].elementos[0];
        QVERIFY(texto.ajustar);
        // No fuente= on the element, so it takes "normal".
        QCOMPARE(texto.fuente, QStringLiteral("normal"));
        // One reference to the formula and one to column C01 with the importe format.
        QCOMPARE(texto.contenido.referencias().size(), 2);
        QCOMPARE(p.bandas[1].elementos[1].estilo, EstiloLinea::Guiones);
        QCOMPARE(p.bandas[1].elementos[2].relleno, 15);
        QCOMPARE(p.bandas[1].elementos[3].modulo, 0.25);
        QVERIFY(p.bandas[2].abajo);
    }

    // Each comparison below, at and above its bound, with numbers and with texts.
    void condiciones_data() {
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("cumple");
        const struct {
            // For each operator, whether it holds when the value is below, equal to or above the
            // bound.
            const char* operador;
            bool debajo, igual, encima;
        } casos[] = {{"=", false, true, false}, {"<>", true, false, true},
                     {"<", true, false, false}, {"<=", true, true, false},
                     {">", false, false, true}, {">=", false, true, true}};
        for (const auto& c : casos) {
            // The same operator tried on a number column against 5 and on a text column against
            // 'm'.
            const QString numero = QStringLiteral("{C01} %1 5").arg(QLatin1String(c.operador));
            const QString texto = QStringLiteral("{S01} %1 'm'").arg(QLatin1String(c.operador));
            // 4.99, 5 and 5.01 sit just under, at and just over the bound; l, m and n do the same
            // in text order.
            QTest::addRow("%s debajo", c.operador) << numero << QVariant(4.99) << c.debajo;
            QTest::addRow("%s igual", c.operador) << numero << QVariant(5) << c.igual;
            QTest::addRow("%s encima", c.operador) << numero << QVariant(5.01) << c.encima;
            QTest::addRow("%s texto debajo", c.operador) << texto << QVariant("l") << c.debajo;
            QTest::addRow("%s texto igual", c.operador) << texto << QVariant("m") << c.igual;
            QTest::addRow("%s texto encima", c.operador) << texto << QVariant("n") << c.encima;
        }
        // With the value 1 this holds only if y binds tighter: 1=1 o (1=2 y 1=3) is true, while
        // (1=1 o 1=2) y 1=3 would be false.
        QTest::newRow("y antes que o")
            << "{C01} = 1 o {C01} = 2 y {C01} = 3" << QVariant(1) << true;
        QTest::newRow("y con una falsa") << "{C01} >= 1 y {C01} < 1" << QVariant(1) << false;
        // An empty condition always holds.
        QTest::newRow("vacia") << "" << QVariant(1) << true;
    }
    void condiciones() {
        QFETCH(QString, condicion);
        QFETCH(QVariant, valor);
        QFETCH(bool, cumple);
        QCOMPARE(Condicion::leer(condicion).evaluar(ValorUnico(valor)), cumple);
    }

    void errores_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // A valid section line, used where the error under test has to come after one.
        const QString seccion = QStringLiteral("[encabezado-informe alto=10]\n");
        QTest::newRow("palabra desconocida")
            << "tamaño A4\n" + seccion << "20507 prueba.rpt, línea 1: no se reconoce";
        QTest::newRow("elemento fuera de seccion")
            << "texto x=0 y=0 ancho=5 alto=5 \"a\"\n"
            << "20507 prueba.rpt, línea 1: \"texto\" va dentro de una sección";
        QTest::newRow("directiva despues de seccion")
            << seccion + "fuente otra \"DejaVu Sans\" 9\n"
            << "20507 prueba.rpt, línea 2: \"fuente\" va antes de la primera sección";
        QTest::newRow("seccion desconocida") << "[cabecera alto=5]\n"
                                             << "20507 prueba.rpt, línea 1: no existe la sección";
        QTest::newRow("seccion sin alto") << "\n[detalle]\n"
                                          << "20507 prueba.rpt, línea 2: falta alto=";
        QTest::newRow("detalle sin datos")
            << "[detalle alto=5]\n"
            << "20507 prueba.rpt, línea 1: [detalle] necesita la línea datos";
        QTest::newRow("columna sin datos")
            << seccion + "texto x=0 y=0 ancho=5 alto=5 \"{S01}\"\n"
            << "20507 prueba.rpt, línea 2: {S01} necesita la línea datos";
        QTest::newRow("fuente no definida")
            << seccion + "texto x=0 y=0 ancho=5 alto=5 fuente=gigante \"a\"\n"
            << "20507 prueba.rpt, línea 2: la fuente \"gigante\" no está definida";
        QTest::newRow("formula no declarada")
            << "formula CuitKalp\n" + seccion + "texto x=0 y=0 ancho=5 alto=5 \"{@Cuit}\"\n"
            << "20507 prueba.rpt, línea 3: la fórmula \"Cuit\" no está declarada";
        // The second declaration differs only in case, and it is still a repeat because formula
        // names ignore case.
        QTest::newRow("formula repetida") << "formula CuitKalp\nformula cuitkalp\n" + seccion
                                          << "20507 prueba.rpt, línea 2: la fórmula";
        // y 8 plus alto 5 reaches 13 mm, past the section's 10 mm.
        QTest::newRow("sale de la seccion")
            << seccion + "texto x=0 y=8 ancho=5 alto=5 \"a\"\n"
            << "20507 prueba.rpt, línea 2: el elemento sale de su sección";
        // x 185 plus ancho 10 reaches 195 mm, past the 190 mm usable width named in the message.
        QTest::newRow("sale de la hoja")
            << seccion + "texto x=185 y=0 ancho=10 alto=5 \"a\"\n"
            << "20507 prueba.rpt, línea 2: el elemento sale de su sección (ancho útil 190";
        QTest::newRow("condicion incompleta")
            << "formula A\n[encabezado-informe alto=10 cuando=\"{@A} =\"]\n"
            << "20507 prueba.rpt, línea 2: falta parte de una comparación";
        QTest::newRow("texto sin comillas en la condicion")
            << "formula A\n[encabezado-informe alto=10 cuando=\"{@A} = Si\"]\n"
            << "20507 prueba.rpt, línea 2: no se entiende \"Si\"";
        QTest::newRow("comilla sin cerrar") << seccion + "texto x=0 y=0 ancho=5 alto=5 \"a\n"
                                            << "20507 prueba.rpt, línea 2: falta la comilla";
        QTest::newRow("llave sin cerrar") << seccion + "texto x=0 y=0 ancho=5 alto=5 \"{!pagina\"\n"
                                          << "20507 prueba.rpt, línea 2: falta la llave de cierre";
        QTest::newRow("dato especial desconocido")
            << seccion + "texto x=0 y=0 ancho=5 alto=5 \"{!hoja}\"\n"
            << "20507 prueba.rpt, línea 2: {!hoja} no es un dato especial";
        QTest::newRow("formato desconocido")
            << "datos T\n" + seccion + "texto x=0 y=0 ancho=5 alto=5 \"{C01:moneda}\"\n"
            << "20507 prueba.rpt, línea 3: el formato \"moneda\" no existe";
        QTest::newRow("atributo desconocido")
            << seccion + "texto x=0 y=0 ancho=5 alto=5 color=rojo \"a\"\n"
            << "20507 prueba.rpt, línea 2: no se reconoce \"color=\"";
        QTest::newRow("alineacion desconocida")
            << seccion + "texto x=0 y=0 ancho=5 alto=5 alinear=arriba \"a\"\n"
            << "20507 prueba.rpt, línea 2: alinear es izquierda, centro o derecha";
        QTest::newRow("medida no numerica")
            << seccion + "texto x=cero y=0 ancho=5 alto=5 \"a\"\n"
            << "20507 prueba.rpt, línea 2: x debe ser un número de milímetros";
        // 0.1 mm is under the minimum module; completa shows 0.25 is accepted.
        QTest::newRow("barras demasiado finas")
            << seccion + "barras x=0 y=0 ancho=100 alto=5 modulo=0.1 \"1234\"\n"
            << "20507 prueba.rpt, línea 2: el módulo de las barras no puede ser menor";
        // Directives alone are not a template; at least one section is required.
        QTest::newRow("sin secciones") << "pagina A4\n"
                                       << "20507 prueba.rpt, línea 1: la plantilla no tiene";
        QTest::newRow("abajo fuera del pie") << "[detalle alto=5 abajo]\n"
                                             << "20507 prueba.rpt, línea 1: solo [pie-informe]";
    }
    void errores() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        const QString error = errorDe(texto);
        QVERIFY2(error.startsWith(esperado), qPrintable(error));
    }

    // A file that does not exist has its own code, 20504, and the message ends with the path after
    // a blank line.
    void archivoInexistente() {
        try {
            CargarPlantilla(QStringLiteral("/no/existe/F_VORT.rpt"));
            QFAIL("se esperaba un error");
        } catch (const ErrorImpresion& e) {
            QCOMPARE(e.codigo(), 20504);
            QCOMPARE(e.mensaje(), QStringLiteral("Ha especificado un informe que no existe.\n\n"
                                                 "/no/existe/F_VORT.rpt"));
        }
    }

    void archivoIlegible() {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("vp_ret.rpt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The lone byte after "Retenci" is not valid UTF-8, so the file must be rejected instead
        // of read with a guessed encoding.
        f.write("[encabezado-informe alto=5]\ntexto x=0 y=0 ancho=5 alto=5 \"Retenci\xf3n\"\n");
        f.close();
        try {
            CargarPlantilla(f.fileName());
            QFAIL("se esperaba un error");
        } catch (const ErrorImpresion& e) {
            // Unreadable content uses the same code as a parse error, and the detail says the file
            // must be UTF-8.
            QCOMPARE(e.codigo(), 20507);
            QVERIFY(
                e.mensaje().startsWith(QStringLiteral("El archivo especificado es incorrecto.")));
            QVERIFY(e.detalle().contains(QStringLiteral("UTF-8")));
        }
    }

    // Every template the program installs reads without error.
    void plantillasInstaladas() {
        const QDir carpeta(QStringLiteral(VORT_PROGRAMA "/reports"));
        const QStringList archivos = carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files);
        // The exact number of installed templates; adding or removing a .rpt file means changing
        // this count.
        QCOMPARE(archivos.size(), 9);
        for (const QString& a : archivos) {
            try {
                const Plantilla p = CargarPlantilla(carpeta.filePath(a));
                QVERIFY2(!p.bandas.isEmpty(), qPrintable(a));
            } catch (const ErrorImpresion& e) {
                // The reader's own message becomes the failure text, so the file and line that
                // failed are shown.
                QFAIL(qPrintable(e.mensaje()));
            }
        }
    }
};

QTEST_MAIN(TstPlantillas)
#include "tst_plantillas.moc"
