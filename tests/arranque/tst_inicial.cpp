#include "Carpetas.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Convenciones.h"
#include "startup/Inicial.h"
#include "startup/Mezcla.h"
#include "startup/a_c_w.h"

#include <QtTest>

namespace {

const QString kCuit = QString::fromLatin1(CarpetasDePrueba::kCuit);

// Runs the start-up as the program does, keeping the stages it announced.
bool arrancar(Inicial& inicial, const QString& linea, BaseDatos& base, QStringList* estados) {
    return inicial.Arrancar(linea, base, [estados](const QString& e) { *estados << e; });
}

}  // namespace

class TstInicial : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void arranqueCompletoYCierre() {
        CarpetasDePrueba c;
        c.registrar();
        const QByteArray sistemaPlano = leerTodo(c.sistema());
        // The system database arrives scrambled, as it is delivered.
        Mezcla::alternar(c.sistema());
        {
            MsgBoxGrabador mensajes;
            Inicial inicial(c.programa(), mensajes);
            QVERIFY(inicial.InstanciaUnica());
            BaseDatos base;
            QStringList estados;
            QVERIFY(arrancar(inicial, kCuit, base, &estados));
            QVERIFY2(mensajes.cajas.isEmpty(), qPrintable(mensajes.textos().join('\n')));
            QCOMPARE(estados,
                     (QStringList{"Verificando configuración del sistema...",
                                  "Cargando contribuyente....", "Actualizando base de datos...",
                                  "Creando base de datos...", "Iniciando Aplicación..."}));
            QCOMPARE(inicial.Descripcion(), QStringLiteral("CUIT: 30712345675") +
                                                QString(20, QLatin1Char(' ')) +
                                                QStringLiteral("Hotel del Lago S.A."));
            QVERIFY(base.abierta());
            QCOMPARE(base.ruta(), c.datos());
            QCOMPARE(base.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = "
                                              "21"))
                         .toString(),
                     QStringLiteral("Olvenia"));
            ClsSistema sistema(base, inicial.Kalp().Cuit, mensajes);
            QVERIFY(sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
            sistema.MostrarPantalla(QStringLiteral("PantallaInicio"), false);
            inicial.Cerrar(base);
            QVERIFY(!base.abierta());
        }
        QCOMPARE(Mezcla::estado(c.datos()), Mezcla::Estado::Mezclado);
        QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Mezclado);
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.datos())));

        // The next start finds both files scrambled and the setting kept; nothing else
        // changes in them.
        const QByteArray datosMezclados = leerTodo(c.datos());
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        QVERIFY(inicial.InstanciaUnica());
        BaseDatos base;
        QStringList estados;
        QVERIFY(arrancar(inicial, kCuit, base, &estados));
        QVERIFY(mensajes.cajas.isEmpty());
        ClsSistema sistema(base, inicial.Kalp().Cuit, mensajes);
        QVERIFY(!sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
        QCOMPARE(leerTodo(c.sistema()), sistemaPlano);
        inicial.Cerrar(base);
        QCOMPARE(leerTodo(c.datos()), datosMezclados);
    }

    // A stop before the databases leaves every file as it was and creates none.
    void paradasSinCambios_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("registrado");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin línea")
            << QString() << true
            << QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo KALP");
        QTest::newRow("desconocido")
            << QStringLiteral("20111111112") << true
            << QStringLiteral("Imposible localizar los datos del contribuyente 20111111112");
        QTest::newRow("sin kalp") << kCuit << false
                                  << QStringLiteral("No se pudo abrir la base de datos del Kalp");
    }
    void paradasSinCambios() {
        QFETCH(QString, linea);
        QFETCH(bool, registrado);
        QFETCH(QString, mensaje);
        CarpetasDePrueba c;
        if (registrado) {
            c.registrar();
        }
        Mezcla::alternar(c.sistema());
        const auto antes = huellas(c.programa());
        const auto antesRaiz = huellas(c.archivo(QString()));
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        BaseDatos base;
        QStringList estados;
        QVERIFY(!arrancar(inicial, linea, base, &estados));
        QCOMPARE(mensajes.ultimo(), mensaje);
        QCOMPARE(estados.size(), 2);
        QVERIFY(!base.abierta());
        QCOMPARE(huellas(c.programa()), antes);
        QCOMPARE(huellas(c.archivo(QString())), antesRaiz);
    }

    void segundaInstanciaRechazada() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        auto primera = std::make_unique<Inicial>(c.programa(), mensajes);
        QVERIFY(primera->InstanciaUnica());
        Inicial segunda(c.programa(), mensajes);
        QVERIFY(!segunda.InstanciaUnica());
        QCOMPARE(mensajes.cajas.size(), 1);
        QCOMPARE(mensajes.ultimo(), QString::fromUtf8(Inicial::kMensajeInstancia));
        QCOMPARE(mensajes.cajas.last().icono, clsMsgBox::Icono::Exclamacion);
        primera.reset();
        QVERIFY(segunda.InstanciaUnica());
    }

    // The checks test the conventions the program installed, not fixed texts.
    void configuracionRegional() {
        QVERIFY(a_c_w::ChkNumerosValidos());
        QVERIFY(a_c_w::ChkFechaValida());
        QVERIFY(!a_c_w::ChkNumerosValidos(QLocale::c()));
        QVERIFY(!a_c_w::ChkNumerosValidos(QLocale(QLocale::English, QLocale::UnitedStates)));

        CarpetasDePrueba c;
        c.registrar();
        QLocale::setDefault(QLocale::c());
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        BaseDatos base;
        QStringList estados;
        const bool arranco = arrancar(inicial, kCuit, base, &estados);
        Convenciones::instalar();
        QVERIFY(!arranco);
        QCOMPARE(mensajes.cajas.size(), 1);
        QVERIFY(mensajes.ultimo().startsWith(
            QStringLiteral("ERROR DE CONFIGURACION DE WINDOWS \nPara que el sistema funcione")));
        QVERIFY(mensajes.ultimo().endsWith(
            QStringLiteral("\nPara ello dirigase al Panel de Control --> Configuración Regional o "
                           "Internacional")));
        QVERIFY(!QFile::exists(c.datos()));
    }

    // The shutdown scramble was cut short: the next start repairs and opens the file.
    void cierreInterrumpidoSeRepara() {
        CarpetasDePrueba c;
        c.registrar();
        {
            MsgBoxGrabador mensajes;
            Inicial inicial(c.programa(), mensajes);
            BaseDatos base;
            QStringList estados;
            QVERIFY(arrancar(inicial, kCuit, base, &estados));
            base.cerrar();
        }
        const QByteArray plano = leerTodo(c.datos());
        QByteArray registro("VORT-MEZCLA-1\n");
        registro.append(char(40));
        QByteArray medio = plano;
        for (int i = 0; i < 40; ++i) {
            registro.append(plano[i * 10]);
            if (i < 25) {
                medio[i * 10] = char(quint8(plano[i * 10]) ^ Mezcla::kClave);
            }
        }
        escribirTodo(Mezcla::rutaRespaldo(c.datos()), registro);
        escribirTodo(c.datos(), medio);
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        BaseDatos base;
        QStringList estados;
        QVERIFY(arrancar(inicial, kCuit, base, &estados));
        QVERIFY(mensajes.cajas.isEmpty());
        QVERIFY(base.abierta());
        base.cerrar();
        QCOMPARE(leerTodo(c.datos()), plano);
    }

    void carpetaYLinea() {
        qunsetenv("VORT_CARPETA");
        QCOMPARE(Inicial::CarpetaPrograma(QStringLiteral("/opt/vort/bin")),
                 QStringLiteral("/opt/vort/bin"));
        qputenv("VORT_CARPETA", "/srv/programa/");
        QCOMPARE(Inicial::CarpetaPrograma(QStringLiteral("/opt/vort/bin")),
                 QStringLiteral("/srv/programa"));
        qunsetenv("VORT_CARPETA");
        QCOMPARE(Inicial::LineaComando({QStringLiteral("vort")}), QString());
        QCOMPARE(Inicial::LineaComando({QStringLiteral("vort"), kCuit}), kCuit);
        QCOMPARE(Inicial::Version(), QStringLiteral(VORT_VERSION));
    }
};

QTEST_GUILESS_MAIN(TstInicial)
#include "tst_inicial.moc"
