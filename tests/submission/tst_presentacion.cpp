/*
 * Tests, under Qt Test, the path from a record generator through ClsFileDisk's temporary data file
 * to two delivery forms: a base64 "internet" file and a CD file sealed by an external encryption
 * program. initTestCase makes one key pair that all tests share, and init gives each test function
 * and data row fresh temporary and destination folders. Most tests build a writer with generar,
 * then call GenerarInternet or GenerarCD and check the messages MsgBoxGrabador recorded, what
 * reached the destination folder and which temporaries remain. Smaller tests call helpers
 * directly: record text conversion, converted-file checks, copying under a file-size limit, tool
 * lookup from settings and errno-to-message mapping.
 */
#include "Presentaciones.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "submission/CifradoCD.h"
#include "submission/ClsFileDisk.h"
#include "submission/ConversionInternet.h"
#include "submission/CopiaDestino.h"
#include "submission/ErroresUnidad.h"
#include "submission/InspeccionArchivo.h"
#include "submission/TextoRegistro.h"

#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <memory>

namespace {

// File name that every writer built from GeneradorPrueba is expected to report and to leave in the
// destination folder.
const QString kNombre = QStringLiteral("123456F6052.dat");

// Header line that leads each delivered file: the count is zero-padded to six digits, so 4 gives
// "HEAD10 01 01 000004\n", 20 bytes in all.
QByteArray encabezado(int registros) {
    return QStringLiteral("HEAD10 01 01 %1\n").arg(registros, 6, 10, QLatin1Char('0')).toLatin1();
}

// Expected data-file body: each record in Latin-1 followed by a newline, with no header; an empty
// list gives an empty array.
QByteArray lineas(const QStringList& registros) {
    QByteArray b;
    for (const QString& r : registros) {
        b += r.toLatin1() + '\n';
    }
    return b;
}

// QVERIFY inside a void helper returns only from this helper on failure, so the calling test
// carries on and fails later on the missing file.
void escribirArchivo(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Test class; claves_ lives for the whole run, while temp_ and destino_ are replaced before every
// test function.
class TstPresentacion : public QObject {
    Q_OBJECT

    QTemporaryDir claves_;
    // Held by pointer so init can drop the previous folders, deleting them with their contents,
    // and start each test empty.
    std::unique_ptr<QTemporaryDir> temp_;
    std::unique_ptr<QTemporaryDir> destino_;

    // Public half of the pair made in initTestCase; the secret half sits beside it as ludro.sec.
    QString clavePublica() const { return claves_.filePath(QStringLiteral("ludro.pub")); }

    // Builds a writer with all four validations on and runs GenerarDiskette without checking the
    // result; callers read Exito and the recorded messages themselves.
    std::unique_ptr<ClsFileDisk> generar(GeneradorPrueba& g, MsgBoxGrabador& m) {
        auto disco = std::make_unique<ClsFileDisk>(m);
        disco->DirTemp = temp_->path();
        disco->InicializarNombreArchivos(g.NombreFormulario(), g.NroMagico());
        disco->Valid.OpcionVerificarCantRegistros = true;
        disco->Valid.OpcionVerificarLongitudes = true;
        disco->Valid.OpcionVerificarB64DentroArchivo = true;
        disco->Valid.OpcionVerificarHash = true;
        VentanaPrueba ventana;
        disco->GenerarDiskette(g, ventana);
        return disco;
    }
    // Hidden and system entries are included so that dot-named leftovers in the temporary folder
    // are counted too.
    QStringList temporales() const {
        return QDir(temp_->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    // Same listing for the destination folder, so stray partial files there are caught.
    QStringList enDestino() const {
        return QDir(destino_->path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    QString destino() const { return destino_->filePath(kNombre); }
    // Tool path comes from the VORT_LUDRO build macro; the key is the shared public key.
    CifradoCD::Herramienta herramienta() const {
        return {QStringLiteral(VORT_LUDRO), clavePublica()};
    }
    // The tax office's side: the file opened with the secret key.
    QByteArray abrirCD(const QString& archivo) {
        const QString salida = claves_.filePath(QStringLiteral("abierto"));
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("LUDRO_CLAVE_SECRETA"),
                 claves_.filePath(QStringLiteral("ludro.sec")));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(VORT_LUDRO), {QStringLiteral("/D"), archivo, salida});
        // waitForFinished waits up to 30 seconds by default; a timeout or nonzero exit yields an
        // empty array, which then fails the comparison with the expected content.
        if (!p.waitForFinished() || p.exitCode() != 0) {
            return QByteArray();
        }
        return contenido(salida);
    }
    // Trimming drops each line's trailing CR before joining; with AbortOnBase64DecodingErrors any
    // stray character makes the result empty, so a malformed file fails the comparison.
    static QByteArray decodificarInternet(const QByteArray& archivo) {
        QByteArray b64;
        for (const QByteArray& l : archivo.split('\n')) {
            b64 += l.trimmed();
        }
        return QByteArray::fromBase64(b64, QByteArray::AbortOnBase64DecodingErrors);
    }

  private slots:
    // If this fails, Qt Test runs none of the test functions, since every CD test needs these
    // keys.
    void initTestCase() {
        QVERIFY(generarClaves(clavePublica(), claves_.filePath(QStringLiteral("ludro.sec"))));
    }
    // Runs before each test function and before each data row, so rows never see one another's
    // files.
    void init() {
        temp_ = std::make_unique<QTemporaryDir>();
        destino_ = std::make_unique<QTemporaryDir>();
    }

    // Expected conversions: tabs and control characters become spaces (CR and LF each give one,
    // hence two spaces), curly quotes and the euro sign become spaces, accented letters keep their
    // single Windows-1252 byte, and characters outside that page become '?'.
    void textoRegistro_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("tabulador") << QStringLiteral("a\tb") << QByteArray("a b");
        QTest::newRow("salto de línea dentro") << QStringLiteral("a\r\nb") << QByteArray("a  b");
        QTest::newRow("control 133")
            << (QStringLiteral("a") + QChar(0x85) + QStringLiteral("b")) << QByteArray("a b");
        QTest::newRow("comillas, códigos 145 y 146") << QStringLiteral("‘x’") << QByteArray(" x ");
        QTest::newRow("euro, código 128") << QStringLiteral("1€") << QByteArray("1 ");
        QTest::newRow("acentos en Windows-1252") << QStringLiteral("ñandú")
                                                 << QByteArray(
                                                        "\xF1"
                                                        "and\xFA");
        QTest::newRow("fuera de la página") << QStringLiteral("a中b") << QByteArray("a?b");
    }
    void textoRegistro() {
        QFETCH(QString, registro);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TextoRegistro(registro), bytes);
    }

    // The row named "uno" passes 0 records because the writer's count includes the header line.
    void encabezadoYNombre_data() {
        QTest::addColumn<int>("registros");
        QTest::newRow("uno") << 0;
        QTest::newRow("varios") << 3;
        QTest::newRow("tres cifras") << 150;
    }
    // With 3 records the count is 4 and the header ends in 000004; the header is always 20 bytes.
    void encabezadoYNombre() {
        QFETCH(int, registros);
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(registros);
        auto disco = generar(g, m);
        QVERIFY2(disco->Exito, qPrintable(m.textos().join('|')));
        QVERIFY(m.cajas.isEmpty());
        QCOMPARE(disco->NombreArchivo(), kNombre);
        QCOMPARE(disco->DarCantRegistros(1), long(registros + 1));
        QCOMPARE(disco->Encabezado(1), encabezado(registros + 1));
        QCOMPARE(disco->Encabezado(1).size(), 20);
        QCOMPARE(contenido(disco->ArchivoDatos(1)), lineas(g.registros));
        // The data file lives in DirTemp under a name beginning with "$~D".
        QVERIFY(QFileInfo(disco->ArchivoDatos(1)).fileName().startsWith(QStringLiteral("$~D")));
        // Destroying the writer must delete its data file, leaving the temporary folder empty.
        disco.reset();
        QCOMPARE(temporales(), QStringList());
    }

    // An empty message means no box at all; fallas checks for zero boxes in that row.
    void fallas_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cantidad") << "cantidad"
                                  << "La cantidad de registros no coincide";
        QTest::newRow("longitud") << "longitud"
                                  << "En el registro 02 ha ocurrido un error de longitud 7";
        QTest::newRow("falta la cabecera")
            << "cabecera"
            << "El registro requerido 01 debería figurar por lo menos 1 en el diskette";
        QTest::newRow("el generador se detiene") << "generador"
                                                 << "";
        QTest::newRow("cancelado") << "cancelado"
                                   << "Generación cancelada por el usuario";
    }
    // escritor is captured by the callbacks before the writer exists and is set just before
    // GenerarDiskette, the only call during which they run.
    void fallas() {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(4);
        ClsFileDisk* escritor = nullptr;
        VentanaPrueba ventana;
        if (caso == "cantidad") {
            // Something wrote a line around the writer's count.
            ventana.alTerminar = [&escritor] {
                QFile f(escritor->ArchivoDatos(1));
                QVERIFY(f.open(QIODevice::Append));
                f.write("02EXTRA00000\n");
            };
        } else if (caso == "longitud") {
            // Third record replaced by a 7-character one, which the length check reports under
            // record 02.
            g.registros[2] = QStringLiteral("02CORTO");
        } else if (caso == "cabecera") {
            // Dropping the first record is expected to trigger the required-01-record message.
            g.registros.removeFirst();
        } else if (caso == "generador") {
            g.resultado = false;
        } else {
            // Cancels from inside generation once the record at index 1 is done.
            g.despuesDe = [&escritor](int i) {
                if (i == 1) {
                    escritor->Cancelar();
                }
            };
        }
        auto disco = std::make_unique<ClsFileDisk>(m);
        escritor = disco.get();
        disco->DirTemp = temp_->path();
        disco->InicializarNombreArchivos(g.NombreFormulario(), g.NroMagico());
        // Only the count and length checks are on here, unlike in generar.
        disco->Valid.OpcionVerificarCantRegistros = true;
        disco->Valid.OpcionVerificarLongitudes = true;
        QVERIFY(!disco->GenerarDiskette(g, ventana));
        QVERIFY(!disco->Exito);
        QCOMPARE(m.ultimo(), mensaje);
        QCOMPARE(m.cajas.size(), mensaje.isEmpty() ? 0 : 1);
        // Every failure path must still remove its temporary files.
        QCOMPARE(temporales(), QStringList());
        // Nothing to take anywhere.
        QVERIFY(!disco->GenerarInternet(destino_->path(), {}));
        QCOMPARE(enDestino(), QStringList());
    }

    // DirTemp points at a folder that does not exist, so writing fails with error 76 before any
    // progress value is reported.
    void temporalesInaccesibles() {
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(2);
        ClsFileDisk disco(m);
        disco.DirTemp = temp_->filePath(QStringLiteral("no-existe"));
        VentanaPrueba ventana;
        QVERIFY(!disco.GenerarDiskette(g, ventana));
        QVERIFY(!disco.Exito);
        QCOMPARE(m.textos(), QStringList{"76: Error de grabación."});
        QCOMPARE(ventana.valores, QList<int>());
    }

    // 40 records make a header count of 41.
    void internet() {
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(40);
        auto disco = generar(g, m);
        QVERIFY(disco->Exito);
        QList<int> avance;
        QVERIFY(disco->GenerarInternet(destino_->path(), [&](int p) { avance << p; }));
        QCOMPARE(m.textos(), QStringList{"El proceso finalizó correctamente."});
        QCOMPARE(disco->NombreArchKessan, kNombre);
        QCOMPARE(enDestino(), QStringList{kNombre});
        const QByteArray archivo = contenido(destino());
        QVERIFY(ClsFileValid(m).VerificarB64Arch(destino()));
        const QList<QByteArray> partes = archivo.split('\n');
        // The last piece after splitting on LF has no CR and is skipped; every other line must end
        // in CRLF and hold at most kLargoLinea characters.
        for (int i = 0; i + 1 < partes.size(); ++i) {
            QVERIFY(partes[i].endsWith('\r'));
            QVERIFY(partes[i].size() - 1 <= ConversionInternet::kLargoLinea);
        }
        // The first line is filled to exactly kLargoLinea, so the output is longer than one line.
        QCOMPARE(partes.first().size() - 1, ConversionInternet::kLargoLinea);
        QCOMPARE(decodificarInternet(archivo), encabezado(41) + lineas(g.registros));
        QVERIFY(!avance.isEmpty());
        QCOMPARE(avance.last(), 100);
        // Only the data file stays, until the writer goes.
        QCOMPARE(temporales().size(), 1);
        disco.reset();
        QCOMPARE(temporales(), QStringList());
    }

    // With no records only the 20-byte header is converted, which encodes to 28 base64 characters;
    // verificarConvertido shows a 49-byte converted file being rejected.
    void internetDemasiadoCorto() {
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(0);
        auto disco = generar(g, m);
        QVERIFY(disco->Exito);
        QVERIFY(!disco->GenerarInternet(destino_->path(), {}));
        QCOMPARE(m.cajas.size(), 2);
        QCOMPARE(m.cajas[0].icono, clsMsgBox::Icono::Critico);
        QCOMPARE(m.cajas[0].titulo, QStringLiteral("Errores de generación"));
        QCOMPARE(m.cajas[0].texto,
                 QStringLiteral("Se produjo un error durante la generación. (Kessan)"));
        QCOMPARE(m.cajas[1].texto, QStringLiteral("Se ha producido un error al generar!"));
        // The failed conversion leaves no name set and nothing in the destination, while the data
        // file stays for a later attempt.
        QVERIFY(disco->NombreArchKessan.isEmpty());
        QCOMPARE(enDestino(), QStringList());
        QCOMPARE(temporales().size(), 1);
    }

    void sinRegistros_data() {
        QTest::addColumn<bool>("cd");
        QTest::newRow("CD") << true;
        QTest::newRow("internet") << false;
    }
    // Unlike generar, no validations are set and no records given, so the count is 0 rather than
    // 1; both delivery paths then refuse without showing any message.
    void sinRegistros() {
        QFETCH(bool, cd);
        MsgBoxGrabador m;
        GeneradorPrueba g;
        ClsFileDisk disco(m);
        disco.DirTemp = temp_->path();
        disco.InicializarNombreArchivos(g.NombreFormulario(), g.NroMagico());
        VentanaPrueba ventana;
        QVERIFY(disco.GenerarDiskette(g, ventana));
        QCOMPARE(disco.DarCantRegistros(1), 0L);
        QVERIFY(cd ? !disco.GenerarCD(destino_->path(), herramienta(), {})
                   : !disco.GenerarInternet(destino_->path(), {}));
        QCOMPARE(m.textos(), QStringList());
        QCOMPARE(enDestino(), QStringList());
    }

    // 47 letters plus CRLF make 49 bytes and are rejected, 48 plus CRLF make 50 and pass; the
    // 61-byte rows hinge only on the '*' and on the base64 option.
    void verificarConvertido_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opcionB64");
        QTest::addColumn<bool>("valido");
        QTest::newRow("49 bytes") << QByteArray(47, 'A') + "\r\n" << true << false;
        QTest::newRow("50 bytes") << QByteArray(48, 'A') + "\r\n" << true << true;
        QTest::newRow("carácter ajeno")
            << QByteArray(30, 'A') + "*" + QByteArray(30, 'A') << true << false;
        QTest::newRow("carácter ajeno sin la opción")
            << QByteArray(30, 'A') + "*" + QByteArray(30, 'A') << false << true;
    }
    void verificarConvertido() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opcionB64);
        QFETCH(bool, valido);
        const QString ruta = temp_->filePath(QStringLiteral("convertido"));
        escribirArchivo(ruta, bytes);
        MsgBoxGrabador m;
        // A fresh validator whose only setting changed here is the base64 option, so only
        // Verificar's own checks decide the result.
        ClsFileValid v(m);
        v.OpcionVerificarB64DentroArchivo = opcionB64;
        QCOMPARE(ConversionInternet::Verificar(ruta, v), valido);
    }

    void reemplazo_data() {
        QTest::addColumn<bool>("cd");
        QTest::addColumn<bool>("respuesta");
        QTest::newRow("CD, sí") << true << true;
        QTest::newRow("CD, no") << true << false;
        QTest::newRow("internet, sí") << false << true;
        QTest::newRow("internet, no") << false << false;
    }
    // A destination file with known content is placed first; respuestas queues the answer given to
    // the replace question.
    void reemplazo() {
        QFETCH(bool, cd);
        QFETCH(bool, respuesta);
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(5);
        auto disco = generar(g, m);
        escribirArchivo(destino(), "ANTERIOR");
        m.respuestas = {respuesta};
        const bool escrito = cd ? disco->GenerarCD(destino_->path(), herramienta(), {})
                                : disco->GenerarInternet(destino_->path(), {});
        QCOMPARE(escrito, respuesta);
        QCOMPARE(m.cajas.first().icono, clsMsgBox::Icono::Pregunta);
        // The two paths word the question differently, and only the CD path's title is checked.
        QCOMPARE(
            m.cajas.first().texto,
            cd ? QStringLiteral("El archivo ya existe, desea reemplazarlo")
               : QStringLiteral("El archivo ya existe en la unidad destino. Desea reemplazarlo?"));
        if (cd) {
            QCOMPARE(m.cajas.first().titulo, QStringLiteral("Atención"));
        }
        // 5 records give a header count of 6.
        const QByteArray esperado = encabezado(6) + lineas(g.registros);
        if (respuesta) {
            QCOMPARE(m.ultimo(), QStringLiteral("El proceso finalizó correctamente."));
            QCOMPARE(cd ? abrirCD(destino()) : decodificarInternet(contenido(destino())), esperado);
        } else {
            QCOMPARE(contenido(destino()), QByteArray("ANTERIOR"));
            // On refusal the CD path also shows its cancellation message, giving two boxes, while
            // the internet path stops after the question.
            QCOMPARE(m.cajas.size(), cd ? 2 : 1);
            if (cd) {
                QCOMPARE(m.ultimo(), QStringLiteral("Generación cancelada por el usuario"));
            }
        }
        // Either way the destination holds exactly one file and the data file stays.
        QCOMPARE(enDestino(), QStringList{kNombre});
        QCOMPARE(temporales().size(), 1);
    }

    // Three cases for each medium give six rows; the "vacia" case leaves the folder as an empty
    // string.
    void erroresDestino_data() {
        QTest::addColumn<bool>("cd");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        for (const bool cd : {true, false}) {
            const char* medio = cd ? "CD" : "internet";
            QTest::addRow("%s, sin carpeta", medio)
                << cd << "vacia"
                << "No se ha especificado correctamente el destino";
            QTest::addRow("%s, carpeta inexistente", medio) << cd << "inexistente"
                                                            << "76: Error de grabación.";
            QTest::addRow("%s, carpeta de solo lectura", medio)
                << cd << "lectura"
                << "Disquete protegido contra escritura.";
        }
    }
    void erroresDestino() {
        QFETCH(bool, cd);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(5);
        auto disco = generar(g, m);
        // Stays empty for "vacia".
        QString carpeta;
        if (caso == "inexistente") {
            carpeta = destino_->filePath(QStringLiteral("no/existe"));
        } else if (caso == "lectura") {
            // Permissions do not stop the superuser; a system folder does.
            carpeta = destino_->filePath(QStringLiteral("lectura"));
            QVERIFY(QDir().mkdir(carpeta));
            // Read and execute for the owner only, so creating files inside is refused.
            QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner));
            if (::geteuid() == 0) {
                carpeta = QStringLiteral("/sys");
            }
        }
        const bool escrito =
            cd ? disco->GenerarCD(carpeta, herramienta(), {}) : disco->GenerarInternet(carpeta, {});
        QVERIFY(!escrito);
        QCOMPARE(m.textos(), QStringList{mensaje});
        // For the empty path QDir refers to the current directory, so that is where the absent
        // file is checked.
        QVERIFY(!QFileInfo::exists(QDir(carpeta).filePath(kNombre)));
        QCOMPARE(temporales().size(), 1);
        // Write permission is restored so QTemporaryDir can delete the folder afterwards.
        if (caso == "lectura") {
            QFile::setPermissions(destino_->filePath(QStringLiteral("lectura")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    // The system refuses to make the file grow past a limit, as a full disk does.
    void destinoSinEspacio() {
        // A 40000-byte source against a 20000-byte file-size limit.
        const QString origen = temp_->filePath(QStringLiteral("origen"));
        escribirArchivo(origen, QByteArray(40000, 'x'));
        escribirArchivo(destino(), "ANTERIOR");
        rlimit antes{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &antes), 0);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // test process.
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes;
        // Only the soft limit is lowered, so it can be raised back to the saved value.
        limite.rlim_cur = 20000;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
        const CopiaDestino::Resultado r =
            CopiaDestino::Copiar(origen, 0, encabezado(1), destino(), {});
        ::setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
        QVERIFY(!r.exito());
        QCOMPARE(r.bytes, 0);
        QCOMPARE(r.error,
                 QStringLiteral("No hay suficiente espacio disponible en la unidad destino."));
        // The earlier destination file must survive intact, and no partial copy may appear beside
        // it.
        QCOMPARE(contenido(destino()), QByteArray("ANTERIOR"));
        QCOMPARE(enDestino(), QStringList{kNombre});
    }

    void cd() {
        MsgBoxGrabador m;
        GeneradorPrueba g;
        // Set as given; the test only needs it to produce a file that the tool seals and opens
        // back.
        g.tipoForm = 1;
        g.registros = GeneradorPrueba::validos(25);
        auto disco = generar(g, m);
        QList<int> avance;
        QVERIFY(disco->GenerarCD(destino_->path(), herramienta(), [&](int p) { avance << p; }));
        QCOMPARE(m.textos(), QStringList{"El proceso finalizó correctamente."});
        const QByteArray archivo = contenido(destino());
        // 25 records give a header count of 26.
        const QByteArray esperado = encabezado(26) + lineas(g.registros);
        QVERIFY(archivo.startsWith(encabezado(26)));
        // The body is sealed, not copied.
        QVERIFY(!archivo.contains("CABECERA"));
        QCOMPARE(abrirCD(destino()), esperado);
        QCOMPARE(avance.last(), 100);
        QCOMPARE(temporales().size(), 1);
        disco.reset();
        QCOMPARE(temporales(), QStringList());
    }

    // The inspector opens a sealed CD file with the secret key, and says what it lacks
    // without it or with another key.
    void inspeccionarCD() {
        QFile dorado(QStringLiteral(VORT_FUENTE "/tests/submission/golden/pago_vort.dat"));
        QVERIFY(dorado.open(QIODevice::ReadOnly));
        const QByteArray cuerpo = dorado.readAll();
        // The header counts the golden body's lines, one per newline.
        const QByteArray cabecera = QStringLiteral("HEAD10 01 01 %1\n")
                                        .arg(cuerpo.count('\n'), 6, 10, QLatin1Char('0'))
                                        .toLatin1();
        const QString plano = destino_->filePath(QStringLiteral("plano.dat"));
        const QString sellado = destino_->filePath(QStringLiteral("sellado.dat"));
        escribirArchivo(plano, cabecera + cuerpo);
        // Cifrar returns an empty string on success.
        QCOMPARE(CifradoCD::Cifrar(herramienta(), plano, sellado, cabecera), QString());

        const QString secreta = claves_.filePath(QStringLiteral("ludro.sec"));
        const InspeccionArchivo::Resultado r =
            InspeccionArchivo::InspeccionarArchivo(sellado, {QStringLiteral(VORT_LUDRO), secreta});
        QVERIFY2(InspeccionArchivo::Aprobado(r), qPrintable(r.motivo));
        QVERIFY(r.cifrado);

        const InspeccionArchivo::Resultado sinClave =
            InspeccionArchivo::InspeccionarArchivo(sellado);
        QVERIFY(!sinClave.legible);
        QVERIFY2(
            sinClave.motivo.endsWith(QStringLiteral("hace falta la clave secreta para leerlo.")),
            qPrintable(sinClave.motivo));

        // A second, unrelated key pair supplies the wrong secret key.
        QTemporaryDir otra;
        const QString otraSecreta = otra.filePath(QStringLiteral("ludro.sec"));
        QVERIFY(generarClaves(otra.filePath(QStringLiteral("ludro.pub")), otraSecreta));
        const InspeccionArchivo::Resultado ajena = InspeccionArchivo::InspeccionarArchivo(
            sellado, {QStringLiteral(VORT_LUDRO), otraSecreta});
        QVERIFY(!ajena.legible);
        QVERIFY2(ajena.motivo.contains(QStringLiteral("no se pudo abrir con esa clave")),
                 qPrintable(ajena.motivo));
    }

    void cdSinHerramienta_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("comienzo");
        QTest::newRow("sin la herramienta") << "programa"
                                            << "No se encuentra el programa de cifrado";
        QTest::newRow("sin la clave") << "clave"
                                      << "No se encuentra la clave pública de cifrado";
        QTest::newRow("clave ilegible") << "ilegible"
                                        << "El cifrado del archivo para CD no se pudo realizar.";
        QTest::newRow("salida sin el encabezado")
            << "ajena"
            << "El programa de cifrado para CD no generó un archivo válido.";
    }
    // Each row breaks one part of the tool; in all of them a single box is shown, nothing reaches
    // the destination and the data file stays.
    void cdSinHerramienta() {
        QFETCH(QString, caso);
        QFETCH(QString, comienzo);
        MsgBoxGrabador m;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(5);
        auto disco = generar(g, m);
        CifradoCD::Herramienta h = herramienta();
        QTemporaryDir otra;
        if (caso == "programa") {
            h.programa = otra.filePath(QStringLiteral("ludro"));
        } else if (caso == "clave") {
            h.clavePublica = otra.filePath(QStringLiteral("ludro.pub"));
        } else if (caso == "ilegible") {
            h.clavePublica = otra.filePath(QStringLiteral("ludro.pub"));
            escribirArchivo(h.clavePublica, "no es una clave\n");
        } else {
            h.programa = otra.filePath(QStringLiteral("ludro"));
            // A fake tool that writes only a header line into its third argument, the output path,
            // so the sealed file has no valid content.
            escribirArchivo(h.programa, "#!/bin/sh\necho 'HEAD10 01 01 999999' > \"$3\"\n");
            QFile::setPermissions(h.programa, QFile::ReadOwner | QFile::ExeOwner);
        }
        QVERIFY(!disco->GenerarCD(destino_->path(), h, {}));
        QCOMPARE(m.cajas.size(), 1);
        QVERIFY2(m.ultimo().startsWith(comienzo), qPrintable(m.ultimo()));
        QCOMPARE(enDestino(), QStringList());
        QCOMPARE(temporales().size(), 1);
    }

    void herramientaDelPrograma_data() {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("clave");
        QTest::newRow("sin ajuste") << QString() << "ludro.pub";
        QTest::newRow("relativa") << "claves/oficina.pub"
                                  << "claves/oficina.pub";
    }
    void herramientaDelPrograma() {
        QFETCH(QString, ajuste);
        QFETCH(QString, clave);
        QTemporaryDir programa;
        if (!ajuste.isEmpty()) {
            // QSettings writes the value when it is destroyed at the end of this block, before
            // DelPrograma reads it.
            QSettings s(programa.filePath(QStringLiteral("VoRT.ini")), QSettings::IniFormat);
            s.setValue(QStringLiteral("Presentacion/ClavePublicaCD"), ajuste);
        }
        const CifradoCD::Herramienta h =
            CifradoCD::DelPrograma(programa.path(), QStringLiteral("/opt/vort/bin"));
        // The program is always ludro in the given binary folder; a relative key setting is
        // resolved against the program folder, and without one ludro.pub there is used.
        QCOMPARE(h.programa, QStringLiteral("/opt/vort/bin/ludro"));
        QCOMPARE(h.clavePublica, programa.filePath(clave));
    }

    // EROFS and EACCES share the write-protect text; ENOENT gives error 76 and a code with no
    // entry, such as EBADF, gives 75.
    void erroresUnidad_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("disco lleno")
            << ENOSPC << "No hay suficiente espacio disponible en la unidad destino.";
        QTest::newRow("solo lectura") << EROFS << "Disquete protegido contra escritura.";
        QTest::newRow("sin permiso") << EACCES << "Disquete protegido contra escritura.";
        QTest::newRow("carpeta inexistente") << ENOENT << "76: Error de grabación.";
        QTest::newRow("falla del dispositivo") << EIO << "Disquetera en mal funcionamiento.";
        QTest::newRow("sin medio") << ENOMEDIUM << "Disquete no insertado o defectuoso.";
        QTest::newRow("otra") << EBADF << "75: Error de grabación.";
    }
    void erroresUnidad() {
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QCOMPARE(ErroresUnidad::TextoDeErrno(codigo), texto);
    }
};

// Runs the tests under a QCoreApplication with no GUI; the moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstPresentacion)
#include "tst_presentacion.moc"
