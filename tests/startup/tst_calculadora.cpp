#include "startup/Calculadora.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TstCalculadora : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString crear(const QString& nombre, bool ejecutable) {
        const QString ruta = dir_.filePath(nombre);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(ejecutable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    : QFile::ReadOwner | QFile::WriteOwner);
        return ruta;
    }

  private slots:
    // The first installed candidate, by absolute path; a file that cannot run, a missing one
    // or a bare name (which would be looked up on the search path) is passed over.
    void buscar() {
        const QString noEjecutable = crear(QStringLiteral("calc-a"), false);
        const QString primera = crear(QStringLiteral("calc-b"), true);
        const QString segunda = crear(QStringLiteral("calc-c"), true);
        const QString falta = dir_.filePath(QStringLiteral("no-esta"));
        QCOMPARE(Calculadora::buscar({falta, QStringLiteral("sh"), noEjecutable, primera, segunda}),
                 primera);
        QCOMPARE(Calculadora::buscar({segunda, primera}), segunda);
        QVERIFY(Calculadora::buscar({falta, noEjecutable, QStringLiteral("sh")}).isEmpty());
    }

    // The candidates are absolute, and the installation script brings the first one.
    void candidatas() {
        const QStringList rutas = Calculadora::candidatas();
        QVERIFY(!rutas.isEmpty());
        for (const QString& r : rutas) {
            QVERIFY2(QFileInfo(r).isAbsolute(), qPrintable(r));
        }
        QFile script(QStringLiteral(VORT_FUENTE "/scripts/instalar-paquetes.sh"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(script.readAll());
        QVERIFY(texto.contains(QFileInfo(rutas.first()).fileName()));
    }

    void mensaje() {
        QVERIFY(Calculadora::mensajeAusente().startsWith(
            QStringLiteral("La calculadora de Windows no está disponible.")));
        QVERIFY(Calculadora::mensajeAusente().contains(QStringLiteral("ninguna calculadora")));
    }
};

QTEST_MAIN(TstCalculadora)
#include "tst_calculadora.moc"
