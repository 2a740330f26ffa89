#include "Carpetas.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"
#include "startup/Mezcla.h"

#include <QtTest>

class TstMezcla : public QObject {
    Q_OBJECT
  private slots:
    void alternaSoloLasCuarentaPosiciones() {
        CarpetasDePrueba c;
        const QByteArray antes = leerTodo(c.sistema());
        Mezcla::alternar(c.sistema(), 0x5A);
        const QByteArray despues = leerTodo(c.sistema());
        QCOMPARE(despues.size(), antes.size());
        int cambiados = 0;
        for (int i = 0; i < antes.size(); ++i) {
            const bool posicion = i % 10 == 0 && i <= 390;
            QCOMPARE(quint8(despues[i]), posicion ? quint8(antes[i] ^ 0x5A) : quint8(antes[i]));
            cambiados += antes[i] != despues[i] ? 1 : 0;
        }
        QVERIFY(cambiados > 30);
        QCOMPARE(Mezcla::estado(c.sistema(), 0x5A), Mezcla::Estado::Mezclado);
        QCOMPARE(Mezcla::estado(c.sistema(), 0x33), Mezcla::Estado::Danado);
        Mezcla::alternar(c.sistema(), 0x5A);
        QCOMPARE(leerTodo(c.sistema()), antes);
        QCOMPARE(Mezcla::estado(c.sistema(), 0x5A), Mezcla::Estado::Plano);
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.sistema())));
    }

    // A toggle cut short after its record was written, with only some bytes changed: the
    // next opening puts every byte back as it was before the toggle.
    void toggleInterrumpidoSeRepara() {
        CarpetasDePrueba c;
        const QByteArray antes = leerTodo(c.sistema());
        Mezcla::alternar(c.sistema(), 0x5A);
        const QByteArray mezclado = leerTodo(c.sistema());
        // Simulate the unscramble at opening killed half-way.
        QByteArray registro("VORT-MEZCLA-1\n");
        registro.append(char(40));
        for (int i = 0; i < 40; ++i) {
            registro.append(mezclado[i * 10]);
        }
        escribirTodo(Mezcla::rutaRespaldo(c.sistema()), registro);
        QByteArray medio = mezclado;
        for (int i = 0; i < 17; ++i) {
            medio[i * 10] = antes[i * 10];
        }
        escribirTodo(c.sistema(), medio);

        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        BaseDatos base;
        QVERIFY(kalp.AbrirBaseMdb(c.sistema(), base));
        QVERIFY(mensajes.cajas.isEmpty());
        base.cerrar();
        QCOMPARE(leerTodo(c.sistema()), antes);
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.sistema())));
    }

    void estados_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("esperado");
        QTest::newRow("vacío") << QByteArray() << int(Mezcla::Estado::Danado);
        QTest::newRow("texto") << QByteArray(4096, 'x') << int(Mezcla::Estado::Danado);
        QTest::newRow("cortado") << leerTodo(QStringLiteral(VORT_SISTEMA_MDB)).left(1500)
                                 << int(Mezcla::Estado::Danado);
        QTest::newRow("plano") << leerTodo(QStringLiteral(VORT_SISTEMA_MDB))
                               << int(Mezcla::Estado::Plano);
    }
    void estados() {
        QFETCH(QByteArray, contenido);
        QFETCH(int, esperado);
        CarpetasDePrueba c;
        escribirTodo(c.datos(), contenido);
        QCOMPARE(int(Mezcla::estado(c.datos(), 0x5A)), esperado);
        QCOMPARE(int(Mezcla::estado(c.archivo(QStringLiteral("no.mdb")), 0x5A)),
                 int(Mezcla::Estado::Falta));
    }

    // A damaged file is named in the message and left exactly as it was: a file that does
    // not start like a database is not taken for a scrambled one.
    void archivoDanadoNoSeToca_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("vacío") << QByteArray();
        QTest::newRow("texto") << QByteArray(4096, 'x');
        QTest::newRow("cortado") << leerTodo(QStringLiteral(VORT_SISTEMA_MDB)).left(1500);
    }
    void archivoDanadoNoSeToca() {
        QFETCH(QByteArray, contenido);
        CarpetasDePrueba c;
        escribirTodo(c.datos(), contenido);
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        BaseDatos base;
        QVERIFY(!kalp.AbrirBaseMdb(c.datos(), base));
        QVERIFY(mensajes.ultimo().contains(c.datos()));
        QCOMPARE(leerTodo(c.datos()), contenido);
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.datos())));
    }

    // The key byte is a setting of the program folder.
    void claveDesdeAjustes() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        QCOMPARE(int(kalp.ClaveMezcla()), ClsKalp::kClaveMezclaPorDefecto);
        QCOMPARE(kalp.DarPWD(), QStringLiteral(";PWD=vUhoLetMizaS"));
        escribirTodo(c.programa() + QStringLiteral("/VoRT.ini"),
                     "[Kalp]\nClaveMezcla=17\nClave=otra\n");
        QCOMPARE(int(kalp.ClaveMezcla()), 17);
        QCOMPARE(kalp.DarPWD(), QStringLiteral(";PWD=otra"));
        const QByteArray antes = leerTodo(c.sistema());
        QVERIFY(kalp.Mezclar(c.sistema()));
        QCOMPARE(quint8(leerTodo(c.sistema())[0]), quint8(antes[0] ^ 17));
        // Scrambling a scrambled file does nothing.
        QVERIFY(kalp.Mezclar(c.sistema()));
        QCOMPARE(quint8(leerTodo(c.sistema())[0]), quint8(antes[0] ^ 17));
        BaseDatos base;
        QVERIFY(kalp.AbrirBaseMdb(c.sistema(), base));
        base.cerrar();
        QCOMPARE(leerTodo(c.sistema()), antes);
    }

    void errorDeMezclaSeInforma() {
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes);
        QVERIFY(!kalp.encriptoDesencripto(QStringLiteral("/no/existe/Nelvar.mdb")));
        QCOMPARE(mensajes.ultimo(),
                 QStringLiteral("Ha ocurrido un error al desencriptar la base de datos"));
    }
};

QTEST_GUILESS_MAIN(TstMezcla)
#include "tst_mezcla.moc"
