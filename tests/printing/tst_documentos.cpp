// Each printed document from the fixed scenario: its layout against the golden file, its
// PDF's text, and the bank bar code read back from the printed page by a real decoder.
#include "BaseDePrueba.h"
#include "EscenariosImpresion.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Reloj.h"
#include "printing/ClsPrint.h"
#include "printing/ErrorImpresion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPrograma = QStringLiteral(VORT_PROGRAMA);
const QString kGolden = QStringLiteral(VORT_GOLDEN);

}  // namespace

class TstDocumentos : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        Convenciones::instalar();
        Reloj::fijar(QDateTime(QDate(2010, 4, 15), QTime(10, 0)));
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
