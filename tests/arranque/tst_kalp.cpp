/*
 * Checks how ClsKalp loads a taxpayer from the host's database by CUIT. CarpetasDePrueba builds
 * throwaway program and host folders, and MsgBoxGrabador captures the message boxes instead of
 * showing them. Each test registers rows, calls Cargar or another ClsKalp method, and then
 * compares the loaded fields, the recorded boxes and the huellas of the folders before and after.
 * It also checks that the person type written by RegistroKalp reads back the same, finds the host
 * folder through a marker file, and tests ActualizacionTablas::ExisteInList.
 */
#include "Carpetas.h"
#include "base/esquema/ActualizacionTablas.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "startup/ClsKalp.h"

#include <QtTest>

class TstKalp : public QObject {
    Q_OBJECT
  private slots:
    // The registration tool writes the person type as the host keeps it and the general data
    // reads it: 0 a physical, 1 a legal person; a word or the host's number, nothing else.
    void tipoPersonaDelRegistro_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<long>("tipo");  // -1: refused
        QTest::newRow("fisica") << "fisica" << DatosKalp::kFisica;
        // Accents and letter case are ignored: "Física" and "JURÍDICA" are accepted like their
        // plain lower-case forms.
        QTest::newRow("Física") << "Física" << DatosKalp::kFisica;
        // Surrounding spaces are trimmed, so " juridica " still maps to kJuridica.
        QTest::newRow("juridica") << " juridica " << DatosKalp::kJuridica;
        QTest::newRow("JURÍDICA") << "JURÍDICA" << DatosKalp::kJuridica;
        // Digits are taken as the host's own numbers: 0 gives kFisica, 1 gives kJuridica, and any
        // other number such as 2 is refused like an unknown word.
        QTest::newRow("0 del Kalp") << "0" << DatosKalp::kFisica;
        QTest::newRow("1 del Kalp") << "1" << DatosKalp::kJuridica;
        QTest::newRow("2 no es del Kalp") << "2" << -1L;
        QTest::newRow("vacío") << "" << -1L;
        QTest::newRow("otra palabra") << "sociedad" << -1L;
    }
    void tipoPersonaDelRegistro() {
        QFETCH(QString, texto);
        QFETCH(long, tipo);
        // value_or(-1) lets a refusal be compared against the -1 rows of the table.
        const std::optional<long> leido = RegistroKalp::tipoPersona(texto);
        QCOMPARE(leido.value_or(-1), tipo);
        // A refused text has nothing to register, so the round trip below runs only for accepted
        // ones.
        if (!leido) {
            return;
        }
        CarpetasDePrueba c;
        ContribuyenteKalp contribuyente;
        contribuyente.Cuit = QString::fromLatin1(CarpetasDePrueba::kCuit);
        contribuyente.Descrip = QStringLiteral("Pérez Juan");
        contribuyente.TipoPersona = *leido;
        // Round trip: the parsed type is written into the host file c.kalp() through
        // RegistroKalp::registrar and read back by Cargar, so the writer and the reader must agree
        // on the stored number.
        RegistroKalp::registrar(c.kalp(), contribuyente);
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes);
        QVERIFY(kalp.Cargar(contribuyente.Cuit, c.programa()));
        QCOMPARE(kalp.TipoPersona, tipo);
    }

    void cargaElContribuyente() {
        CarpetasDePrueba c;
        // Two taxpayers are registered, so Cargar has to pick the row by CUIT rather than take the
        // first row.
        c.registrar(QString::fromLatin1(CarpetasDePrueba::kCuit),
                    QStringLiteral("D'Angelo\tHermanos S.R.L."));
        c.registrar(QStringLiteral("20123456786"), QStringLiteral("Otro"));
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes);
        QVERIFY(kalp.Cargar(QString::fromLatin1(CarpetasDePrueba::kCuit), c.programa()));
        QVERIFY(mensajes.cajas.isEmpty());
        QCOMPARE(kalp.Cuit, QString::fromLatin1(CarpetasDePrueba::kCuit));
        // The loaded description lacks the apostrophe and the tab of the registered name, while
        // the spaces and dots stay.
        QCOMPARE(kalp.Descripcion, QStringLiteral("DAngeloHermanos S.R.L."));
        QCOMPARE(kalp.nContrib, 1L);
        QCOMPARE(kalp.TipoPersona, DatosKalp::kJuridica);
        QCOMPARE(kalp.FormaJuridica, 3L);
        // Path ends up as the program folder that was passed to Cargar.
        QCOMPARE(kalp.Path, c.programa());
        // The address is assembled from the registered row into a single line; the expected text
        // shows the layout, with the town after a dash and the postal code in parentheses.
        QCOMPARE(kalp.ObtenerDirección(),
                 QStringLiteral("San Martín 120 Piso 2 Dto B Centro - Velmora (4650)"));
    }

    // Every refusal shows its message and leaves every file as it was, creating none.
    void cargaRechazada_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QByteArray>("kalp");  // "registrada", empty: none, else its bytes
        QTest::addColumn<QString>("mensaje");
        const QString noAbre = QStringLiteral("No se pudo abrir la base de datos del Kalp");
        // A null line stands for a start without the host, and the message sends the user to the
        // KALP module.
        QTest::newRow("sin línea") << QString() << QByteArray("registrada")
                                   << QStringLiteral(
                                          "El ingreso al sistema se debe realizar por "
                                          "medio del módulo KALP");
        QTest::newRow("cuit desconocido")
            << QStringLiteral("20999999990") << QByteArray("registrada")
            << QStringLiteral("Imposible localizar los datos del contribuyente 20999999990");
        // A line holding quotes gets the same not-found message as any unknown CUIT, with the text
        // quoted back unchanged.
        QTest::newRow("comillas") << QStringLiteral("x' OR '1'='1") << QByteArray("registrada")
                                  << QStringLiteral(
                                         "Imposible localizar los datos del "
                                         "contribuyente x' OR '1'='1");
        // An empty array leaves the host file absent, 3000 'z' bytes are not a database, and the
        // program's own system database has no Contribs table; all three give the same open
        // failure.
        QTest::newRow("sin base") << QString::fromLatin1(CarpetasDePrueba::kCuit) << QByteArray()
                                  << noAbre;
        QTest::newRow("no es base")
            << QString::fromLatin1(CarpetasDePrueba::kCuit) << QByteArray(3000, 'z') << noAbre;
        QTest::newRow("base sin Contribs") << QString::fromLatin1(CarpetasDePrueba::kCuit)
                                           << leerTodo(QStringLiteral(VORT_SISTEMA_MDB)) << noAbre;
    }
    void cargaRechazada() {
        QFETCH(QString, linea);
        QFETCH(QByteArray, kalp);
        QFETCH(QString, mensaje);
        CarpetasDePrueba c;
        // "registrada" is a marker that registers the default taxpayer; any other non-empty bytes
        // become the host file itself.
        if (kalp == "registrada") {
            c.registrar();
        } else if (!kalp.isEmpty()) {
            escribirTodo(c.kalp(), kalp);
        }
        // Both folders are fingerprinted before Cargar, so the comparisons at the end catch any
        // file that a failed load creates or changes.
        const auto antes = huellas(c.archivo(QString()));
        const auto antesPrograma = huellas(c.programa());
        MsgBoxGrabador mensajes;
        ClsKalp k(mensajes);
        QVERIFY(!k.Cargar(linea, c.programa()));
        QCOMPARE(mensajes.ultimo(), mensaje);
        QCOMPARE(mensajes.cajas.last().icono, clsMsgBox::Icono::Ninguno);
        QCOMPARE(mensajes.cajas.last().titulo, QStringLiteral("VoRT / SeLA"));
        QCOMPARE(huellas(c.archivo(QString())), antes);
        QCOMPARE(huellas(c.programa()), antesPrograma);
    }

    // Reading the host's database creates nothing beside it, also when the file is in WAL
    // mode; a journal its writer left behind is read, not changed.
    void lecturaNoCreaArchivos_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("diarioPendiente");
        QTest::addColumn<QString>("nombre");  // empty: refused
        QTest::newRow("wal") << QString::fromLatin1(CarpetasDePrueba::kCuit) << false
                             << QStringLiteral("Nombre Nuevo");
        QTest::newRow("wal, desconocido") << QStringLiteral("20999999990") << false << QString();
        QTest::newRow("wal con diario pendiente") << QString::fromLatin1(CarpetasDePrueba::kCuit)
                                                  << true << QStringLiteral("Nombre Nuevo");
    }
    void lecturaNoCreaArchivos() {
        QFETCH(QString, linea);
        QFETCH(bool, diarioPendiente);
        QFETCH(QString, nombre);
        CarpetasDePrueba origen;
        origen.registrar();
        CarpetasDePrueba c;
        {
            // The host is switched to WAL with automatic checkpoints off, so the UPDATE stays in
            // the -wal file while the main file still holds the old name.
            BaseDatos host;
            host.abrir(origen.kalp());
            host.ejecutar(Sentencia("PRAGMA journal_mode = WAL"));
            host.ejecutar(Sentencia("PRAGMA wal_autocheckpoint = 0"));
            host.ejecutar(Sentencia("UPDATE Contribs SET Descrip = 'Nombre Nuevo'"));
            // A copy taken while the writer is still at work: the change is only in its WAL.
            for (const QString& sufijo : {QString(), QStringLiteral("-wal")}) {
                // The main file is always copied; the -wal file is copied only when
                // diarioPendiente, which gives a copy whose change lives in a left-behind journal.
                if (diarioPendiente || sufijo.isEmpty()) {
                    QVERIFY(QFile::copy(origen.kalp() + sufijo, c.kalp() + sufijo));
                }
            }
        }
        // Without a pending journal the copy is taken again after the host has closed: closing
        // leaves no -wal file, as checked just below, so the new name is already in the main file.
        if (!diarioPendiente) {
            QFile::remove(c.kalp());
            QVERIFY(QFile::copy(origen.kalp(), c.kalp()));
            QVERIFY(!QFile::exists(origen.kalp() + QStringLiteral("-wal")));
        }
        const auto antes = huellas(c.archivo(QString()));
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes);
        // Cargar must succeed exactly for the known CUIT; in both copies the loaded name is the
        // updated one, so the journal's content is read.
        QCOMPARE(kalp.Cargar(linea, c.programa()), !nombre.isEmpty());
        if (!nombre.isEmpty()) {
            QCOMPARE(kalp.Descripcion, nombre);
            QCOMPARE(kalp.ObtenerDirección(),
                     QStringLiteral("San Martín 120 Piso 2 Dto B Centro - Velmora (4650)"));
        }
        // Only the host folder is compared, so opening the copy must leave no new or changed file
        // beside it.
        QCOMPARE(huellas(c.archivo(QString())), antes);
    }

    void direccionSinFila() {
        CarpetasDePrueba c;
        c.registrar();
        MsgBoxGrabador mensajes;
        // This uses the constructor that takes the program folder and skips Cargar, setting only
        // Cuit; an unknown CUIT yields a single space rather than an empty string.
        ClsKalp kalp(mensajes, c.programa());
        kalp.Cuit = QStringLiteral("20999999990");
        QCOMPARE(kalp.ObtenerDirección(), QStringLiteral(" "));
    }

    void carpetaDelKalp() {
        CarpetasDePrueba c;
        MsgBoxGrabador mensajes;
        ClsKalp kalp(mensajes, c.programa());
        // With no marker file the result is empty; the same object is asked again after each file
        // change, so the path is read on every call.
        QCOMPARE(kalp.DarPathZERT(), QString());
        escribirTodo(c.archivo(QStringLiteral("zertPath.sys")), "/opt/kalp\notra línea\n");
        // Only the marker's first line counts, and a trailing slash is added to it.
        QCOMPARE(kalp.DarPathZERT(), QStringLiteral("/opt/kalp/"));
        // The marker's place is a setting.
        escribirTodo(c.archivo(QStringLiteral("otra.sys")), "/srv/zert/\n");
        // MarcaZert in the [Kalp] section of VoRT.ini points at the other marker, which wins even
        // though zertPath.sys still exists; a path that already ends in a slash is not doubled.
        escribirTodo(c.programa() + QStringLiteral("/VoRT.ini"),
                     "[Kalp]\nMarcaZert=" + c.archivo(QStringLiteral("otra.sys")).toUtf8() + "\n");
        QCOMPARE(kalp.DarPathZERT(), QStringLiteral("/srv/zert/"));
    }

    void existeEnLista() {
        const QStringList lista{QStringLiteral("Provincias"), QStringLiteral("Rubros")};
        // Whole names are matched without regard to case: "Rubro" does not match "Rubros", and an
        // empty list matches nothing.
        QVERIFY(ActualizacionTablas::ExisteInList(QStringLiteral("PROVINCIAS"), lista));
        QVERIFY(ActualizacionTablas::ExisteInList(QStringLiteral("rubros"), lista));
        QVERIFY(!ActualizacionTablas::ExisteInList(QStringLiteral("Rubro"), lista));
        QVERIFY(!ActualizacionTablas::ExisteInList(QStringLiteral("x"), {}));
    }
};

QTEST_GUILESS_MAIN(TstKalp)
#include "tst_kalp.moc"
