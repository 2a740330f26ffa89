#include "Carpetas.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"
#include "startup/Mezcla.h"

#include <QtTest>

namespace {

// What a power cut does: the toggle stops where it is and nothing of the program runs after.
struct Corte {};

// The file with the scramble applied to its first bytes only.
QByteArray mezclarHasta(QByteArray bytes, int posiciones) {
    for (int i = 0; i < posiciones && i * 10 < bytes.size(); ++i) {
        bytes[i * 10] = char(quint8(bytes[i * 10]) ^ Mezcla::kClave);
    }
    return bytes;
}

}  // namespace

class TstMezcla : public QObject {
    Q_OBJECT
  private slots:
    void alternaSoloLasCuarentaPosiciones() {
        CarpetasDePrueba c;
        const QByteArray antes = leerTodo(c.sistema());
        Mezcla::alternar(c.sistema());
        const QByteArray despues = leerTodo(c.sistema());
        QCOMPARE(despues.size(), antes.size());
        int cambiados = 0;
        for (int i = 0; i < antes.size(); ++i) {
            const bool posicion = i % 10 == 0 && i <= 390;
            QCOMPARE(quint8(despues[i]),
                     posicion ? quint8(antes[i] ^ Mezcla::kClave) : quint8(antes[i]));
            cambiados += antes[i] != despues[i] ? 1 : 0;
        }
        QVERIFY(cambiados > 30);
        QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Mezclado);
        // Scrambled with another key it is no file of this program.
        escribirTodo(c.datos(), mezclarHasta(antes, 40));
        for (int i = 0; i <= 390; i += 10) {
            QByteArray otra = leerTodo(c.datos());
            otra[i] = char(quint8(antes[i]) ^ 0x33);
            escribirTodo(c.datos(), otra);
        }
        QCOMPARE(Mezcla::estado(c.datos()), Mezcla::Estado::Danado);
        Mezcla::alternar(c.sistema());
        QCOMPARE(leerTodo(c.sistema()), antes);
        QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Plano);
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.sistema())));
    }

    // A toggle cut short after its record was written, with only some bytes changed: the
    // next opening puts every byte back as it was before the toggle.
    void toggleInterrumpidoSeRepara() {
        CarpetasDePrueba c;
        const QByteArray antes = leerTodo(c.sistema());
        Mezcla::alternar(c.sistema());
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
        QCOMPARE(int(Mezcla::estado(c.datos())), esperado);
        QCOMPARE(int(Mezcla::estado(c.archivo(QStringLiteral("no.mdb")))),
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

    // The key byte is one constant of the program: no setting changes what a file written by
    // an earlier run looks like.
    void claveFija() {
        CarpetasDePrueba c;
        const QByteArray antes = leerTodo(c.sistema());
        Mezcla::alternar(c.sistema());
        escribirTodo(c.programa() + QStringLiteral("/VoRT.ini"),
                     "[Kalp]\nClaveMezcla=17\nClave=otra\n");
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        QCOMPARE(kalp.DarPWD(), QStringLiteral(";PWD=otra"));
        BaseDatos base;
        QVERIFY2(kalp.AbrirBaseMdb(c.sistema(), base), qPrintable(mensajes.ultimo()));
        base.cerrar();
        QCOMPARE(leerTodo(c.sistema()), antes);
        QVERIFY(kalp.Mezclar(c.sistema()));
        QCOMPARE(quint8(leerTodo(c.sistema())[0]), quint8(antes[0] ^ Mezcla::kClave));
        // Scrambling a scrambled file does nothing.
        QVERIFY(kalp.Mezclar(c.sistema()));
        QCOMPARE(leerTodo(c.sistema()), mezclarHasta(antes, 40));
    }

    // The record holds the mark, the count and the 40 bytes as they were before the toggle,
    // and it is on disk before the file changes.
    void registroDelToggle() {
        CarpetasDePrueba c;
        const QByteArray antes = leerTodo(c.sistema());
        QByteArray registro;
        QByteArray archivoEntonces;
        Mezcla::alternar(c.sistema(), [&](QFile&) {
            registro = leerTodo(Mezcla::rutaRespaldo(c.sistema()));
            archivoEntonces = leerTodo(c.sistema());
        });
        QByteArray esperado("VORT-MEZCLA-1\n");
        esperado.append(char(40));
        for (int i = 0; i < 40; ++i) {
            esperado.append(antes[i * 10]);
        }
        QCOMPARE(registro, esperado);
        QCOMPARE(archivoEntonces, antes);
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.sistema())));
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.sistema()) + QStringLiteral(".tmp")));
    }

    // The toggle fails once its record is written and some bytes are changed: a write error
    // is undone at once; a cut leaves the record, and the next opening repairs from it.
    // Either way the file opens as the plain database it was.
    void toggleFallidoSeRepara_data() {
        QTest::addColumn<bool>("corte");
        QTest::addColumn<bool>("desdeMezclado");
        QTest::newRow("error al cerrar") << false << false;
        QTest::newRow("error al abrir") << false << true;
        QTest::newRow("corte al cerrar") << true << false;
        QTest::newRow("corte al abrir") << true << true;
    }
    void toggleFallidoSeRepara() {
        QFETCH(bool, corte);
        QFETCH(bool, desdeMezclado);
        CarpetasDePrueba c;
        const QByteArray plano = leerTodo(c.sistema());
        if (desdeMezclado) {
            Mezcla::alternar(c.sistema());
        }
        const QByteArray antes = leerTodo(c.sistema());
        const auto cortar = [&](QFile& archivo) {
            // Half the positions written, then the failure.
            const QByteArray medio = mezclarHasta(antes, 20);
            archivo.seek(0);
            archivo.write(medio.left(400));
            archivo.flush();
            if (corte) {
                throw Corte{};
            }
            throw ErrorBase(QStringLiteral("disco lleno"));
        };
        if (corte) {
            QVERIFY_THROWS_EXCEPTION(Corte, Mezcla::alternar(c.sistema(), cortar));
            QVERIFY(QFile::exists(Mezcla::rutaRespaldo(c.sistema())));
            QCOMPARE(leerTodo(c.sistema()), mezclarHasta(antes, 20));
        } else {
            QVERIFY_THROWS_EXCEPTION(ErrorBase, Mezcla::alternar(c.sistema(), cortar));
            QCOMPARE(leerTodo(c.sistema()), antes);
            QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.sistema())));
        }
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        BaseDatos base;
        QVERIFY2(kalp.AbrirBaseMdb(c.sistema(), base), qPrintable(mensajes.ultimo()));
        QVERIFY(base.leerValor(Sentencia("SELECT count(*) FROM Provincias")).toInt() > 0);
        base.cerrar();
        QCOMPARE(leerTodo(c.sistema()), plano);
        QVERIFY(!QFile::exists(Mezcla::rutaRespaldo(c.sistema())));
    }

    void errorDeMezclaSeInforma() {
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes);
        QVERIFY(!kalp.encriptoDesencripto(QStringLiteral("/no/existe/Nelvar.mdb")));
        QVERIFY(mensajes.ultimo().startsWith(
            QStringLiteral("Ha ocurrido un error al desencriptar la base de datos\n")));
        QVERIFY(mensajes.ultimo().contains(QStringLiteral("«/no/existe/Nelvar.mdb»")));
    }
};

QTEST_GUILESS_MAIN(TstMezcla)
#include "tst_mezcla.moc"
