// Each printed document from the fixed scenario: its layout against the golden file, its
// texts painted whole in their boxes, its PDF's text, and the bank bar code read back from the
// printed page by a real decoder.
#include "BaseDePrueba.h"
#include "EscenariosImpresion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "printing/ClsPrint.h"
#include "printing/ErrorImpresion.h"
#include "printing/PintorReporte.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPrograma = QStringLiteral(VORT_PROGRAMA);
const QString kGolden = QStringLiteral(VORT_GOLDEN);

// A text as it reached the device: the run of characters, its baseline's start and extent.
struct TextoPintado {
    QString texto;
    QRectF caja;
};

// Keeps every run of text painted on it, in device dots; draws nothing.
class MotorGrabador : public QPaintEngine {
  public:
    MotorGrabador() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPointF origen = painter()->transform().map(p);
        textos << TextoPintado{item.text(), QRectF(origen.x(), origen.y() - item.ascent(),
                                                   item.width(), item.ascent() + item.descent())};
    }
    Type type() const override { return User; }

    QVector<TextoPintado> textos;
};

// A page of the document's paper at the given resolution, recording what is painted on it.
class HojaGrabadora : public QPaintDevice {
  public:
    HojaGrabadora(QSizeF mm, int dpi) : mm_(mm), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &motor_; }
    MotorGrabador& motor() { return motor_; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return qRound(mm_.width() / 25.4 * dpi_);
            case PdmHeight:
                return qRound(mm_.height() / 25.4 * dpi_);
            case PdmWidthMM:
                return qRound(mm_.width());
            case PdmHeightMM:
                return qRound(mm_.height());
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return dpi_;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }

  private:
    QSizeF mm_;
    int dpi_;
    mutable MotorGrabador motor_;
};

// The runs of text painted for one page of doc at the given resolution.
QVector<TextoPintado> pintar(const DocumentoReporte& doc, int pagina, int dpi) {
    HojaGrabadora hoja(doc.tamanoPagina(), dpi);
    {
        QPainter painter(&hoja);
        PintarPagina(painter, doc, pagina);
    }
    return hoja.motor().textos;
}

QStringList palabras(const QString& texto) {
    QStringList p = texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    p.sort();
    return p;
}

}  // namespace

class TstDocumentos : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 4, 15), QTime(10, 0)));
    }

    // Every text of every page is painted whole inside its box, at the preview's resolution
    // and at the PDF's: no word dropped or cut with an ellipsis, no run past the box's edges.
    void textosEnteros_data() {
        QTest::addColumn<QString>("plantilla");
        QTest::addColumn<int>("dpi");
        for (const QString& p : EscenariosImpresion::Plantillas()) {
            for (int dpi : {96, 1200}) {
                QTest::newRow(qPrintable(EscenariosImpresion::Nombre(p) + QLatin1Char(' ') +
                                         QString::number(dpi)))
                    << p << dpi;
            }
        }
    }
    void textosEnteros() {
        QFETCH(QString, plantilla);
        QFETCH(int, dpi);
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        EscenariosImpresion::Preparar(base, print, plantilla, kPrograma, ClsPrint::kDestinoArchivo);
        const DocumentoReporte doc = print.Preparar();
        const double escala = dpi / 25.4;
        for (int i = 0; i < doc.paginas.size(); ++i) {
            QStringList esperadas;
            QVector<QRectF> cajas;
            for (const Trazo& t : doc.paginas[i].trazos) {
                if (t.tipo == ElementoPlantilla::Tipo::Texto && !t.texto.isEmpty()) {
                    esperadas += palabras(t.texto);
                    cajas << QRectF(t.caja.x() * escala, t.caja.y() * escala,
                                    t.caja.width() * escala, t.caja.height() * escala);
                }
            }
            QStringList pintadas;
            for (const TextoPintado& p : pintar(doc, i, dpi)) {
                pintadas += palabras(p.texto);
                // Half a dot of rounding either way.
                const QRectF pintada = p.caja.adjusted(0.5, 0.5, -0.5, -0.5);
                const bool dentro = std::any_of(cajas.cbegin(), cajas.cend(), [&](const QRectF& c) {
                    return c.contains(pintada);
                });
                QVERIFY2(dentro,
                         qPrintable(QStringLiteral("«%1» se sale de su caja en la página %2")
                                        .arg(p.texto)
                                        .arg(i + 1)));
            }
            esperadas.sort();
            pintadas.sort();
            QCOMPARE(pintadas, esperadas);
        }
    }

    // One text alone in a box of 8 points: a figure stays on one line, set smaller; words
    // wrap where the box is tall enough, or are set smaller on one line; what fits in no way
    // is cut with an ellipsis.
    void ajusteDeUnTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("alto");
        QTest::addColumn<int>("lineas");
        QTest::addColumn<bool>("entero");
        QTest::addColumn<bool>("menor");
        const QString importe = QStringLiteral("1.234.567,89");
        const QString descripcion = QStringLiteral("Servicios de alojamiento en hoteles");
        QTest::newRow("importe que cabe") << importe << 30.0 << 4.0 << 1 << true << false;
        QTest::newRow("importe angosto en caja alta")
            << importe << 16.0 << 10.0 << 1 << true << true;
        QTest::newRow("porcentaje angosto en caja alta")
            << QStringLiteral("1.234.567,89 %") << 19.0 << 10.0 << 1 << true << true;
        QTest::newRow("importe que no cabe") << importe << 9.0 << 10.0 << 1 << false << true;
        QTest::newRow("palabras que caben") << descripcion << 70.0 << 4.0 << 1 << true << false;
        QTest::newRow("palabras en dos renglones")
            << descripcion << 40.0 << 8.0 << 2 << true << false;
        QTest::newRow("palabras más chicas en un renglón")
            << descripcion << 44.0 << 4.0 << 1 << true << true;
        QTest::newRow("palabras en dos renglones más chicos")
            << descripcion << 30.0 << 5.5 << 2 << true << true;
        QTest::newRow("palabras que no caben") << descripcion << 20.0 << 4.0 << 1 << false << true;
    }
    void ajusteDeUnTexto() {
        QFETCH(QString, texto);
        QFETCH(double, ancho);
        QFETCH(double, alto);
        QFETCH(int, lineas);
        QFETCH(bool, entero);
        QFETCH(bool, menor);
        DocumentoReporte doc;
        doc.fuentes.insert(QStringLiteral("normal"),
                           FuentePlantilla{QStringLiteral("DejaVu Sans"), 8, false, false});
        Trazo t;
        t.caja = QRectF(10, 10, ancho, alto);
        t.texto = texto;
        t.fuente = QStringLiteral("normal");
        doc.paginas << PaginaReporte{{t}};
        const int dpi = 1200;
        const QVector<TextoPintado> pintados = pintar(doc, 0, dpi);
        QCOMPARE(pintados.size(), lineas);
        QStringList partes;
        for (const TextoPintado& p : pintados) {
            partes << p.texto;
        }
        QCOMPARE(partes.join(QLatin1Char(' ')) == texto, entero);
        // The height of the first run against the font's own at the full size.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8);
        HojaGrabadora hoja(doc.tamanoPagina(), dpi);
        const double llena = QFontMetricsF(f, &hoja).height();
        QCOMPARE(pintados.first().caja.height() < llena * 0.97, menor);
    }

    void documento_data() {
        QTest::addColumn<QString>("plantilla");
        for (const QString& p : EscenariosImpresion::Plantillas()) {
            QTest::newRow(qPrintable(EscenariosImpresion::Nombre(p))) << p;
        }
    }
    void documento() {
        QFETCH(QString, plantilla);
        BaseDePrueba base;
        ClsPrint print(base.base(), base.mensajes());
        EscenariosImpresion::Preparar(base, print, plantilla, kPrograma, ClsPrint::kDestinoArchivo);

        // The layout: every element with its place and text.
        QString volcado;
        try {
            volcado = print.Preparar().volcado();
        } catch (const ErrorImpresion& e) {
            QFAIL(qPrintable(e.mensaje()));
        }
        const QString nombre = EscenariosImpresion::Nombre(plantilla);
        QFile golden(
            QDir(kGolden).filePath(QFileInfo(nombre).completeBaseName() + QStringLiteral(".txt")));
        if (qEnvironmentVariableIsSet("VORT_REGENERAR_GOLDEN")) {
            QVERIFY(golden.open(QIODevice::WriteOnly));
            golden.write(volcado.toUtf8());
            golden.close();
        }
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        QCOMPARE(volcado, QString::fromUtf8(golden.readAll()));

        // The PDF: its text as a reader extracts it.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("documento.pdf"));
        print.ArchivoDestino(pdf);
        QVERIFY2(print.Imprimir(), qPrintable(base.mensajes().ultimo()));
        // Runs of blanks come out as one.
        const QString texto = EscenariosImpresion::TextoPdf(pdf);
        for (const QString& esperado : EscenariosImpresion::TextosEsperados(base, plantilla)) {
            QVERIFY2(texto.contains(esperado.simplified()),
                     qPrintable(esperado + QStringLiteral(" en\n") + texto));
        }

        // The bank slips: the bar code read from the page rasterised at 300 dpi.
        const QString digitos = EscenariosImpresion::DigitosBarras(base, plantilla);
        if (digitos.isEmpty()) {
            return;
        }
        const QString leido = EscenariosImpresion::BarrasPdf(pdf);
        QCOMPARE(leido, digitos);
    }
};

QTEST_MAIN(TstDocumentos)
#include "tst_documentos.moc"
