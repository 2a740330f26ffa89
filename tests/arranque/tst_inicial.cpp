/*
 * Checks Inicial, the program's start-up: the lock of a single instance, the start from a command
 * line, and the close that scrambles the databases again. Each test builds fresh folders with
 * CarpetasDePrueba, registers the taxpayer when needed, and often runs a first start through
 * primerArranque before damaging or scrambling files with danar, sobrescribir or Mezcla::alternar.
 * Arrancar reports stages through a callback, which arrancar collects, and shows failures through
 * MsgBoxGrabador, which the tests read back. huellas fingerprints of a folder taken before a
 * failing start must match afterwards, proving the failure wrote nothing. initTestCase installs
 * the program's regional conventions, which start-up checks.
 */
#include "Carpetas.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Convenciones.h"
#include "startup/Inicial.h"
#include "startup/Mezcla.h"
#include "startup/a_c_w.h"

#include <QSysInfo>
#include <QtTest>

namespace {

const QString kCuit = QString::fromLatin1(CarpetasDePrueba::kCuit);

// Runs the start-up as the program does, keeping the stages it announced.
bool arrancar(Inicial& inicial, const QString& linea, BaseDatos& base, QStringList* estados) {
    // Each stage text Arrancar announces is appended to estados in the order given.
    return inicial.Arrancar(linea, base, [estados](const QString& e) { *estados << e; });
}

// Ways a data database can be damaged inside while its header stays intact.
enum Dano { PaginaTabla, PaginaIndice, IndiceDesparejo, Esquema, Cortado };

// The page where a table or index of the file starts, and the page size.
QPair<int, int> paginaDe(const QString& ruta, const QString& nombre) {
    // rootpage is the 1-based number of the page where the table or index starts; the file offset
    // of that page is (rootpage - 1) * page_size.
    BaseDatos b;
    b.abrir(ruta, BaseDatos::Modo::SoloLectura);
    return {b.leerValor(Sentencia("SELECT rootpage FROM sqlite_master WHERE name = ?", {nombre}))
                .toInt(),
            b.leerValor(Sentencia("PRAGMA page_size")).toInt()};
}

// Overwrites largo bytes from offset desde with a pattern that changes with the offset, stopping
// at the end of the file; for example desde 8 and largo 4088 on a 4096-byte page change bytes 8 to
// 4095.
void sobrescribir(const QString& ruta, qint64 desde, qint64 largo) {
    QByteArray bytes = leerTodo(ruta);
    for (qint64 i = desde; i < desde + largo && i < bytes.size(); ++i) {
        bytes[i] = char(0xA5 ^ (i & 0x3F));
    }
    escribirTodo(ruta, bytes);
}

// A data database made by a first start, with rows in Config, then damaged.
void danar(const QString& ruta, Dano dano) {
    // The index over Config that the index cases damage.
    const QString indice = QStringLiteral("Config.i_Config");
    {
        BaseDatos b;
        b.abrir(ruta);
        // Forty rows in one transaction grow Config and its index so the damaged pages hold real
        // rows.
        Transaccion filas(b);
        for (int i = 0; i < 40; ++i) {
            b.ejecutar(
                Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES "
                          "('Prueba', ?, '0', '1')",
                          {QString::number(i)}));
        }
        filas.confirmar();
    }
    switch (dano) {
        case PaginaTabla: {
            const auto [pagina, tamano] = paginaDe(ruta, QStringLiteral("Config"));
            // Keeps the first 8 bytes of the table's first page and overwrites the rest of it;
            // with rootpage 3 and pages of 4096 bytes that is offsets 8200 to 12287.
            sobrescribir(ruta, qint64(pagina - 1) * tamano + 8, tamano - 8);
            break;
        }
        case PaginaIndice: {
            const auto [pagina, tamano] = paginaDe(ruta, indice);
            // Only the first 40 bytes of the index's first page are overwritten, leaving the table
            // itself readable.
            sobrescribir(ruta, qint64(pagina - 1) * tamano, 40);
            break;
        }
        case IndiceDesparejo: {
            // A row written while the index was out of the schema: the index lacks it.
            BaseDatos b;
            b.abrir(ruta);
            // The index's definition and root page are kept so its schema row can be put back
            // unchanged.
            const QVariant sql =
                b.leerValor(Sentencia("SELECT sql FROM sqlite_master WHERE name = ?", {indice}));
            const QVariant raiz = b.leerValor(
                Sentencia("SELECT rootpage FROM sqlite_master WHERE name = ?", {indice}));
            b.ejecutar(Sentencia("PRAGMA writable_schema = ON"));
            b.ejecutar(Sentencia("DELETE FROM sqlite_master WHERE name = ?", {indice}));
            // Reopening makes the connection read the schema without the index, so the insert
            // below updates only the table.
            b.abrir(ruta);
            b.ejecutar(
                Sentencia("INSERT INTO Config (CodConfig, Valor1, Valor2, Valor3) VALUES "
                          "('Otra', 'x', '0', '1')"));
            b.ejecutar(Sentencia("PRAGMA writable_schema = ON"));
            // The index row goes back with its old root page, so the schema lists an index whose
            // pages lack the row just inserted.
            b.ejecutar(Sentencia("INSERT INTO sqlite_master VALUES ('index', ?, 'Config', ?, ?)",
                                 {indice, raiz, sql}));
            break;
        }
        case Esquema:
            // The first 100 bytes, the SQLite file header, stay intact; the overwrite falls on the
            // first page, where the schema is stored.
            sobrescribir(ruta, 100, 400);
            break;
        case Cortado: {
            const QByteArray bytes = leerTodo(ruta);
            // Keeps only the first half of the file, so pages the schema points to are missing.
            escribirTodo(ruta, bytes.left(bytes.size() / 2));
            break;
        }
    }
}

}  // namespace

class TstInicial : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { Convenciones::instalar(); }

    void arranqueCompletoYCierre() {
        CarpetasDePrueba c;
        c.registrar();
        // The plain bytes of the system database, to compare with what a later start unscrambles.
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
            // The five stages of a full first start, in this exact order.
            QCOMPARE(estados,
                     (QStringList{"Verificando configuración del sistema...",
                                  "Cargando contribuyente....", "Actualizando base de datos...",
                                  "Creando base de datos...", "Iniciando Aplicación..."}));
            // The description is CUIT: and the number, twenty spaces, then the taxpayer's name.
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
            // The screen shows on the first run; passing false stores that it should not show
            // again, which the second run checks.
            QVERIFY(sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
            sistema.MostrarPantalla(QStringLiteral("PantallaInicio"), false);
            inicial.Cerrar(base);
            QVERIFY(!base.abierta());
        }
        // Closing left both files scrambled and removed the scramble backup file.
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
        // The setting stored in the first run survived the close and the scramble.
        QVERIFY(!sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
        // While running, the system file is the same plain bytes it had before delivery.
        QCOMPARE(leerTodo(c.sistema()), sistemaPlano);
        inicial.Cerrar(base);
        // Scrambling on close brought the data file back to exactly the bytes it had after the
        // first close.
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
        // The system database is scrambled as delivered, so a stop must not unscramble it either.
        Mezcla::alternar(c.sistema());
        const auto antes = huellas(c.programa());
        const auto antesRaiz = huellas(c.archivo(QString()));
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        BaseDatos base;
        QStringList estados;
        QVERIFY(!arrancar(inicial, linea, base, &estados));
        QCOMPARE(mensajes.ultimo(), mensaje);
        // Each of these stops happens after exactly two announced stages.
        QCOMPARE(estados.size(), 2);
        QVERIFY(!base.abierta());
        // Neither the program folder nor the host folder gained, lost or changed a file.
        QCOMPARE(huellas(c.programa()), antes);
        QCOMPARE(huellas(c.archivo(QString())), antesRaiz);
    }

    // Damage in what start-up reads (the schema, the settings, the file's length) stops the
    // start with one message naming the file, before anything writes to it; after a run that
    // did not end (the file left unscrambled) damage anywhere does. Closing leaves both files
    // as they were and releases the lock.
    void baseDanadaDetieneElArranque_data() {
        QTest::addColumn<int>("dano");
        QTest::addColumn<bool>("sinCierre");
        for (const bool sinCierre : {false, true}) {
            const char* fin = sinCierre ? "tras un fin sin cierre" : "tras un cierre";
            QTest::addRow("página de tabla %s", fin) << int(PaginaTabla) << sinCierre;
            QTest::addRow("página de índice %s", fin) << int(PaginaIndice) << sinCierre;
            QTest::addRow("índice desparejo %s", fin) << int(IndiceDesparejo) << sinCierre;
            QTest::addRow("esquema %s", fin) << int(Esquema) << sinCierre;
            QTest::addRow("cortada %s", fin) << int(Cortado) << sinCierre;
        }
    }
    void baseDanadaDetieneElArranque() {
        QFETCH(int, dano);
        QFETCH(bool, sinCierre);
        CarpetasDePrueba c;
        c.registrar();
        // Leaves the data file plain, as a run that ended without closing.
        QVERIFY(primerArranque(c, false));
        danar(c.datos(), Dano(dano));
        // For the closed case the data file is scrambled, as a close leaves it, unless it already
        // is.
        if (!sinCierre && Mezcla::estado(c.datos()) == Mezcla::Estado::Plano) {
            Mezcla::alternar(c.datos());
        }
        Mezcla::alternar(c.sistema());
        const auto antes = huellas(c.programa());
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        QVERIFY(inicial.InstanciaUnica());
        BaseDatos base;
        QStringList estados;
        QVERIFY(!arrancar(inicial, kCuit, base, &estados));
        // Exactly one message, the one BaseDatos gives for a damaged file with its path.
        QCOMPARE(mensajes.textos(), QStringList{BaseDatos::mensajeDanado(c.datos())});
        inicial.Cerrar(base);
        if (sinCierre && Mezcla::estado(c.datos()) == Mezcla::Estado::Mezclado) {
            Mezcla::alternar(c.datos());  // closing scrambles the file; its contents are kept
        }
        // The failed start and its close left every file in the program folder as it was before
        // the start.
        QCOMPARE(huellas(c.programa()), antes);
    }

    // Damage in a table start-up does not read: after a clean end the start does not look for
    // it, and the first statement that meets it stops with the same message, nothing written;
    // after a run that did not end the start finds it.
    void danoFueraDelArranque_data() {
        QTest::addColumn<bool>("sinCierre");
        QTest::newRow("tras un cierre") << false;
        QTest::newRow("tras un fin sin cierre") << true;
    }
    void danoFueraDelArranque() {
        QFETCH(bool, sinCierre);
        CarpetasDePrueba c;
        c.registrar();
        QVERIFY(primerArranque(c, false));
        int tamano = 0;
        {
            BaseDatos b;
            b.abrir(c.datos());
            // A large table of 400 rows of 300 characters, created after the first start, so
            // start-up does not read it.
            b.ejecutar(Sentencia("CREATE TABLE Relleno (Codigo INTEGER, Texto TEXT)"));
            Transaccion filas(b);
            for (int i = 0; i < 400; ++i) {
                b.ejecutar(Sentencia("INSERT INTO Relleno VALUES (?, ?)",
                                     {i, QString(300, QLatin1Char('a' + i % 26))}));
            }
            filas.confirmar();
            tamano = b.leerValor(Sentencia("PRAGMA page_size")).toInt();
        }
        // The last page is one of the new table's leaves.
        sobrescribir(c.datos(), QFileInfo(c.datos()).size() - tamano, tamano);
        if (!sinCierre) {
            Mezcla::alternar(c.datos());
        }
        Mezcla::alternar(c.sistema());
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        QVERIFY(inicial.InstanciaUnica());
        BaseDatos base;
        QStringList estados;
        // The start succeeds only after a clean close; after a run that did not end it must find
        // the damage.
        QCOMPARE(arrancar(inicial, kCuit, base, &estados), !sinCierre);
        if (sinCierre) {
            QCOMPARE(mensajes.textos(), QStringList{BaseDatos::mensajeDanado(c.datos())});
            inicial.Cerrar(base);
            return;
        }
        QVERIFY2(mensajes.cajas.isEmpty(), qPrintable(mensajes.textos().join('\n')));
        const QVariant cuenta = base.leerValor(Sentencia("SELECT count(*) FROM Config"));
        // Inside one transaction the delete comes first and the damaged read second, so the error
        // must undo a write already made.
        try {
            Transaccion cambio(base);
            base.ejecutar(Sentencia("DELETE FROM Config"));
            QSqlQuery q = base.consultar(Sentencia("SELECT Texto FROM Relleno ORDER BY Texto"));
            while (q.next()) {
            }
            // Some read errors surface only after the loop ends, so the query is checked before
            // confirming.
            base.comprobarLectura(q);
            cambio.confirmar();
            QFAIL("the damaged table was read whole");
        } catch (const ErrorBase& e) {
            QCOMPARE(e.descripcion(), BaseDatos::mensajeDanado(c.datos()));
        }
        // The delete did not remain: Config has as many rows as before the failed transaction.
        QCOMPARE(base.leerValor(Sentencia("SELECT count(*) FROM Config")), cuenta);
        inicial.Cerrar(base);
    }

    // Only a lock held by a running instance is another instance; a folder that cannot be
    // written is named with the cause.
    void carpetaSinEscritura_data() {
        QTest::addColumn<bool>("candadoViejo");
        QTest::newRow("carpeta") << false;
        QTest::newRow("carpeta con candado de un proceso terminado") << true;
    }
    void carpetaSinEscritura() {
        QFETCH(bool, candadoViejo);
        CarpetasDePrueba c;
        if (candadoViejo) {
            // A lock file naming a process that is not running, as the row name says, in a folder
            // that also cannot be written.
            escribirTodo(c.programa() + QStringLiteral("/vort.lock"),
                         "2147483000\nvort\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        }
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        {
            // Runs as an ordinary user with the program folder read-only, so the lock cannot be
            // created.
            ComoUsuarioComun comun(c.archivo(QString()), {c.programa()});
            QVERIFY(!inicial.InstanciaUnica());
        }
        // One message, naming the folder and then the cause, whether or not an old lock was there.
        QCOMPARE(mensajes.cajas.size(), 1);
        QVERIFY2(mensajes.ultimo().startsWith(
                     QStringLiteral("No se puede escribir en la carpeta del programa «%1»: ")
                         .arg(c.programa())),
                 qPrintable(mensajes.ultimo()));
    }

    // A database file that cannot be written stops the start with its name and the cause.
    void archivoSinEscritura_data() {
        QTest::addColumn<bool>("sistema");
        QTest::newRow("datos") << false;
        QTest::newRow("sistema") << true;
    }
    void archivoSinEscritura() {
        QFETCH(bool, sistema);
        CarpetasDePrueba c;
        c.registrar();
        // A full first start and close leaves both database files present and scrambled.
        QVERIFY(primerArranque(c, true));
        const QString ruta = sistema ? c.sistema() : c.datos();
        const auto antes = huellas(c.programa());
        MsgBoxGrabador mensajes;
        {
            // Inicial is built inside the scope so the start and its close run as the ordinary
            // user, with the chosen file read-only.
            ComoUsuarioComun comun(c.archivo(QString()), {ruta});
            Inicial inicial(c.programa(), mensajes);
            QVERIFY(inicial.InstanciaUnica());
            BaseDatos base;
            QStringList estados;
            QVERIFY(!arrancar(inicial, kCuit, base, &estados));
            inicial.Cerrar(base);
        }
        QCOMPARE(mensajes.cajas.size(), 1);
        QVERIFY2(mensajes.ultimo().startsWith(
                     QStringLiteral("No se puede escribir en el archivo «%1»: ").arg(ruta)),
                 qPrintable(mensajes.ultimo()));
        // The refused start left every file in the program folder as it was.
        QCOMPARE(huellas(c.programa()), antes);
    }

    void segundaInstanciaRechazada() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        auto primera = std::make_unique<Inicial>(c.programa(), mensajes);
        // The first instance holds the lock while it exists.
        QVERIFY(primera->InstanciaUnica());
        Inicial segunda(c.programa(), mensajes);
        QVERIFY(!segunda.InstanciaUnica());
        QCOMPARE(mensajes.cajas.size(), 1);
        QCOMPARE(mensajes.ultimo(), QString::fromUtf8(Inicial::kMensajeInstancia));
        // The second instance is refused with one message, the fixed instance text, shown with the
        // exclamation icon.
        QCOMPARE(mensajes.cajas.last().icono, clsMsgBox::Icono::Exclamacion);
        // Destroying the first instance releases its lock, so the second can now take it.
        primera.reset();
        QVERIFY(segunda.InstanciaUnica());
    }

    // The checks test the conventions the program installed, not fixed texts.
    void configuracionRegional() {
        // The installed conventions pass both checks; the C locale and United States English fail
        // the number check.
        QVERIFY(a_c_w::ChkNumerosValidos());
        QVERIFY(a_c_w::ChkFechaValida());
        QVERIFY(!a_c_w::ChkNumerosValidos(QLocale::c()));
        QVERIFY(!a_c_w::ChkNumerosValidos(QLocale(QLocale::English, QLocale::UnitedStates)));

        CarpetasDePrueba c;
        c.registrar();
        // With the C locale as default the start must stop at the regional check.
        QLocale::setDefault(QLocale::c());
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        BaseDatos base;
        QStringList estados;
        const bool arranco = arrancar(inicial, kCuit, base, &estados);
        // The conventions are installed again before any check can fail, so later tests do not run
        // under the C locale.
        Convenciones::instalar();
        QVERIFY(!arranco);
        QCOMPARE(mensajes.cajas.size(), 1);
        QVERIFY(mensajes.ultimo().startsWith(
            QStringLiteral("ERROR DE CONFIGURACION DE WINDOWS \nPara que el sistema funcione")));
        QVERIFY(mensajes.ultimo().endsWith(
            QStringLiteral("\nPara ello dirigase al Panel de Control --> Configuración Regional o "
                           "Internacional")));
        // The start stopped before creating the data database.
        QVERIFY(!QFile::exists(c.datos()));
    }

    // The shutdown scramble was cut short: the next start repairs and opens the file.
    void cierreInterrumpidoSeRepara() {
        CarpetasDePrueba c;
        c.registrar();
        QVERIFY(primerArranque(c, false));
        const QByteArray plano = leerTodo(c.datos());
        // The backup holds a header line, a count of 40, then the plain byte found at every tenth
        // offset from 0 to 390.
        QByteArray registro("VORT-MEZCLA-1\n");
        registro.append(char(40));
        QByteArray medio = plano;
        for (int i = 0; i < 40; ++i) {
            registro.append(plano[i * 10]);
            if (i < 25) {
                // Only the first 25 of those 40 bytes are flipped with Mezcla::kClave in the data
                // file, as a scramble stopped part way leaves it.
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
        // The repaired file is the same plain bytes the first start left.
        QCOMPARE(leerTodo(c.datos()), plano);
    }

    void carpetaYLinea() {
        // Without VORT_CARPETA the given folder is used as it is; with it, the variable's folder
        // is used without its trailing slash.
        qunsetenv("VORT_CARPETA");
        QCOMPARE(Inicial::CarpetaPrograma(QStringLiteral("/opt/vort/bin")),
                 QStringLiteral("/opt/vort/bin"));
        qputenv("VORT_CARPETA", "/srv/programa/");
        QCOMPARE(Inicial::CarpetaPrograma(QStringLiteral("/opt/vort/bin")),
                 QStringLiteral("/srv/programa"));
        qunsetenv("VORT_CARPETA");
        // The command line gives the text after the program name, or an empty text when there is
        // none.
        QCOMPARE(Inicial::LineaComando({QStringLiteral("vort")}), QString());
        QCOMPARE(Inicial::LineaComando({QStringLiteral("vort"), kCuit}), kCuit);
        // The version reported is the VORT_VERSION the build defines.
        QCOMPARE(Inicial::Version(), QStringLiteral(VORT_VERSION));
    }
};

QTEST_GUILESS_MAIN(TstInicial)
#include "tst_inicial.moc"
