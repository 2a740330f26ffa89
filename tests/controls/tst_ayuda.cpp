#include "controls/screens/Ayuda.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QString kFuente = QStringLiteral(VORT_FUENTE);

QString leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The help contexts the program's sources name, each with where it was found. A context is
// named by a literal where a screen sets it or hands it to the determination frame; any other
// way of setting one is reported so that it is never left out of the list unseen.
QMultiMap<int, QString> contextosDeFuentes(QStringList& noEntendidos) {
    const QList<QRegularExpression> formas{
        QRegularExpression(QStringLiteral("kContextoAyuda\\w*\\s*=\\s*(\\d+)")),
        QRegularExpression(QStringLiteral("fijarContexto\\(\\s*\\w+\\s*,\\s*(\\d+)\\s*\\)")),
        QRegularExpression(QStringLiteral("FrmDeterminacion\\(\\s*sistema\\s*,\\s*"
                                          "QStringLiteral\\(\"[^\"]*\"\\)\\s*,\\s*(\\d+)"))};
    // A call that passes a name: the constant above, the caller's parameter, or the context of
    // the window itself.
    const QRegularExpression llamada(
        QStringLiteral("Ayuda::(?:fijarContexto|mostrar)\\(([^;]*)\\);"));
    const QRegularExpression conocida(
        QStringLiteral("^\\s*(?:\\w+\\s*,\\s*)?(?:kContextoAyuda\\w*|IdHelp|contextoAyuda|\\d+|"
                       "Ayuda::contextoDe\\(\\w+\\))\\s*(?:,\\s*\\w+\\s*)?$"));
    QMultiMap<int, QString> contextos;
    QDirIterator it(kFuente + QStringLiteral("/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString texto = leer(ruta);
        for (const QRegularExpression& forma : formas) {
            for (const auto& m : forma.globalMatch(texto)) {
                contextos.insert(m.captured(1).toInt(), ruta.mid(kFuente.size() + 1));
            }
        }
        if (ruta.endsWith(QStringLiteral("controls/screens/Ayuda.cpp"))) {
            continue;
        }
        for (const auto& m : llamada.globalMatch(texto)) {
            if (!conocida.match(m.captured(1)).hasMatch()) {
                noEntendidos << ruta + QStringLiteral(": ") + m.captured(0);
            }
        }
    }
    return contextos;
}

}  // namespace

class TstAyuda : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Ayuda::instalar(kFuente + QStringLiteral("/help")); }

    // Every help context a screen names has its page, written for the taxpayer.
    void todaPaginaExiste() {
        QStringList noEntendidos;
        const QMultiMap<int, QString> contextos = contextosDeFuentes(noEntendidos);
        QVERIFY2(noEntendidos.isEmpty(), qPrintable(noEntendidos.join(QLatin1Char('\n'))));
        // The screens known to name one are found, so the search itself works.
        for (int conocido : {4, 14, 21, 22, 23, 24, 28, 29, 33}) {
            QVERIFY2(contextos.contains(conocido), qPrintable(QString::number(conocido)));
        }
        for (int contexto : contextos.uniqueKeys()) {
            const QString ruta = Ayuda::rutaPagina(contexto);
            QVERIFY2(!ruta.isEmpty(), qPrintable(QStringLiteral("sin página de ayuda %1 (%2)")
                                                     .arg(contexto)
                                                     .arg(contextos.values(contexto).join(", "))));
            const QString pagina = leer(ruta);
            QVERIFY2(pagina.contains(QStringLiteral("<html lang=\"es\">")), qPrintable(ruta));
            QVERIFY2(pagina.contains(QStringLiteral("<h1>")), qPrintable(ruta));
            QVERIFY2(pagina.contains(QStringLiteral("<title>")), qPrintable(ruta));
        }
    }

    // F1 in a modal screen opens help above that screen, usable from it, and Escape closes
    // it; the next request from another window moves help above that one.
    void encimaDeQuienLaPide() {
        QMainWindow principal;
        Ayuda::fijarContexto(&principal, 4);
        principal.show();
        QDialog pantalla(&principal);
        Ayuda::fijarContexto(&pantalla, 22);
        auto* caja = new QLineEdit(&pantalla);
        (new QVBoxLayout(&pantalla))->addWidget(caja);
        pantalla.setModal(true);
        pantalla.show();
        QVERIFY(QTest::qWaitForWindowActive(&pantalla));
        caja->setFocus();

        QTest::keyClick(caja, Qt::Key_F1);
        QPointer<QWidget> ayuda = Ayuda::ventana();
        QVERIFY(ayuda);
        QCOMPARE(ayuda->parentWidget(), &pantalla);
        QVERIFY(ayuda->isWindow());
        QVERIFY(ayuda->isVisible());
        auto* texto = ayuda->findChild<QTextBrowser*>();
        QVERIFY(texto != nullptr);
        QVERIFY(texto->source().toLocalFile().endsWith(QStringLiteral("/22.html")));
        QTRY_COMPARE(QApplication::activeWindow(), ayuda.data());
        QVERIFY(texto->hasFocus());

        QTest::keyClick(texto, Qt::Key_Escape);
        QTRY_VERIFY(ayuda.isNull() || !ayuda->isVisible());
        QVERIFY(pantalla.isVisible());

        Ayuda::mostrar(4, &principal);
        QVERIFY(Ayuda::ventana() != nullptr);
        QCOMPARE(Ayuda::ventana()->parentWidget(), &principal);
    }

    // A context without page says so in the help window itself.
    void sinPagina() {
        QWidget ventana;
        Ayuda::mostrar(999, &ventana);
        auto* texto = Ayuda::ventana()->findChild<QTextBrowser*>();
        QVERIFY(texto->toPlainText().contains(QStringLiteral("Ayuda no disponible")));
    }
};

QTEST_MAIN(TstAyuda)
#include "tst_ayuda.moc"
