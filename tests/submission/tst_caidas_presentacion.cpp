// A destination file killed half-way: the folder holds the file it held before or the whole
// new one, never a part of it.
#include "Presentaciones.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "submission/CifradoCD.h"
#include "submission/ClsFileDisk.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>

namespace {

// Environment variables through which the parent tells the child process its folder, kill block
// and medium.
const char* kCarpeta = "VORT_CAIDA_CARPETA";
const char* kPunto = "VORT_CAIDA_PUNTO";
const char* kMedio = "VORT_CAIDA_MEDIO";
// The destination's name; the final check expects it to be the only file left in the folder.
const QString kNombre = QStringLiteral("123456F6052.dat");

// The child: writes the destination and kills itself at the chosen block of the copy (0: never;
// one past the last block: once the copy has ended). Prints the number of blocks.
void atenderHija(int argc, char** argv) {
    const QByteArray carpeta = qgetenv(kCarpeta);
    // Without the folder variable this is the parent run, and main goes on to the tests.
    if (carpeta.isEmpty()) {
        return;
    }
    QCoreApplication app(argc, argv);
    // A missing or zero value never matches the block count, so the child is not killed.
    const long punto = qgetenv(kPunto).toLong();
    QTemporaryDir temp;
    MsgBoxGrabador m;
    m.respuestas = {true};
    GeneradorPrueba g;
    // 4000 valid records make the copy span many blocks; the test needs more than 20.
    g.registros = GeneradorPrueba::validos(4000);
    ClsFileDisk disco(m);
    disco.DirTemp = temp.path();
    disco.InicializarNombreArchivos(g.NombreFormulario(), g.NroMagico());
    VentanaPrueba ventana;
    // The distinct exit codes 3 and 4 make a failed run register as non-zero, so correr returns
    // false.
    if (!disco.GenerarDiskette(g, ventana)) {
        std::exit(3);
    }
    long bloques = 0;
    const auto progreso = [&](int) {
        // SIGKILL ends the process at once, without any cleanup, in the middle of the copy.
        if (++bloques == punto) {
            ::kill(::getpid(), SIGKILL);
        }
    };
    const bool cd = qgetenv(kMedio) == "CD";
    const bool escrito = cd ? disco.GenerarCD(QString::fromLocal8Bit(carpeta),
                                              {QStringLiteral(VORT_LUDRO),
                                               qEnvironmentVariable("LUDRO_CLAVE_PUBLICA")},
                                              progreso)
                            : disco.GenerarInternet(QString::fromLocal8Bit(carpeta), progreso);
    if (!escrito) {
        std::exit(4);
    }
    // A kill point one past the last block fires only after the copy has returned successfully.
    if (bloques + 1 == punto) {
        ::kill(::getpid(), SIGKILL);
    }
    // The block count is flushed before exit so the parent can read it from standard output.
    std::printf("%ld\n", bloques);
    std::fflush(stdout);
    std::exit(0);
}

}  // namespace

class TstCaidasPresentacion : public QObject {
    Q_OBJECT

    QTemporaryDir claves_;

    // Runs this same executable as the child; a run taking over 60 seconds is killed and counted
    // as a failure, and success needs a normal exit with code 0.
    bool correr(const QString& medio, const QString& carpeta, long punto, QByteArray* salida) {
        QProcess hija;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QString::fromLatin1(kCarpeta), carpeta);
        e.insert(QString::fromLatin1(kPunto), QString::number(punto));
        e.insert(QString::fromLatin1(kMedio), medio);
        // Points the child at the public key generated in initTestCase.
        e.insert(QString::fromLatin1(CifradoCD::kVariableClave),
                 claves_.filePath(QStringLiteral("ludro.pub")));
        hija.setProcessEnvironment(e);
        hija.start(QCoreApplication::applicationFilePath(), {});
        if (!hija.waitForFinished(60000)) {
            hija.kill();
            hija.waitForFinished();
            return false;
        }
        *salida = hija.readAllStandardOutput();
        return hija.exitStatus() == QProcess::NormalExit && hija.exitCode() == 0;
    }

  private slots:
    void initTestCase() {
        QVERIFY(generarClaves(claves_.filePath(QStringLiteral("ludro.pub")),
                              claves_.filePath(QStringLiteral("ludro.sec"))));
    }

    void matarAlEscribir_data() {
        QTest::addColumn<QString>("medio");
        QTest::addColumn<bool>("anterior");
        QTest::newRow("internet, archivo nuevo") << "B64" << false;
        QTest::newRow("internet, reemplazo") << "B64" << true;
        QTest::newRow("CD, archivo nuevo") << "CD" << false;
        QTest::newRow("CD, reemplazo") << "CD" << true;
    }
    void matarAlEscribir() {
        QFETCH(QString, medio);
        QFETCH(bool, anterior);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(kNombre);
        const QByteArray previo = "ARCHIVO ANTERIOR\n";
        const auto preparar = [&] {
            QFile::remove(destino);
            if (anterior) {
                QFile f(destino);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(previo);
            }
        };
        preparar();
        QByteArray salida;
        // An unkilled run measures the block count, the file's size and its first 20 bytes.
        QVERIFY(correr(medio, carpeta.path(), 0, &salida));
        const long bloques = salida.trimmed().toLong();
        QVERIFY(bloques > 20);
        const qint64 completo = QFileInfo(destino).size();
        const QByteArray encabezado = contenido(destino).left(20);

        // The seed goes into every failure message so that a failing set of kill points can be
        // repeated.
        const quint32 semilla = QRandomGenerator::global()->generate();
        QRandomGenerator azar(semilla);
        constexpr int kPuntos = 12;
        for (int i = 0; i < kPuntos; ++i) {
            // A block drawn inside each stretch of the copy; the last kill comes after it.
            const long punto =
                i + 1 == kPuntos
                    ? bloques + 1
                    : 1 + long((double(bloques) * i + azar.generateDouble() * bloques) / kPuntos);
            preparar();
            QVERIFY(!correr(medio, carpeta.path(), punto, &salida));
            const QString donde =
                QStringLiteral("bloque %1 de %2 (semilla %3)").arg(punto).arg(bloques).arg(semilla);
            const QByteArray quedo = contenido(destino);
            // Killed during the copy, the folder holds the earlier file untouched, or nothing at
            // all.
            if (punto <= bloques) {
                QVERIFY2(anterior ? quedo == previo : !QFileInfo::exists(destino),
                         qPrintable(donde));
            } else {
                QVERIFY2(quedo.size() == completo && quedo.startsWith(encabezado),
                         qPrintable(donde));
            }
        }
        // A whole write afterwards sweeps what the killed ones left beside the file.
        QVERIFY(correr(medio, carpeta.path(), 0, &salida));
        // Hidden files are listed too, so leftovers from the killed runs would show up here.
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kNombre});
        QCOMPARE(QFileInfo(destino).size(), completo);
    }
};

int main(int argc, char** argv) {
    // In the child this call exits and never returns.
    atenderHija(argc, argv);
    QCoreApplication app(argc, argv);
    TstCaidasPresentacion t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_caidas_presentacion.moc"
