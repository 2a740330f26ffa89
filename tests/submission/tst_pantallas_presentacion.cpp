/*
 * Screen tests for generating and inspecting submission files, built on the PruebaPantalla
 * fixture. The fixture's p_ gives the system and a message recorder, and reemplazarAbridorModal
 * swaps in a function that handles every modal dialog. The tests drive the destination window, the
 * progress window and its cancelling, writing for internet and for CD (including replacing an
 * existing file and closing during a slow run), the folder picker's browse and create actions, and
 * the inspector window on plain and CD-sealed files. Outcomes are read from widget texts, from
 * files in temporary folders and from the recorded messages.
 */
#include "Presentaciones.h"
#include "PruebaPantalla.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTDir.h"
#include "submission/CifradoCD.h"
#include "submission/ClsFileDisk.h"
#include "submission/screens/GenerarPresentacion.h"
#include "submission/screens/frmGenerar.h"
#include "submission/screens/frmInspeccion.h"
#include "submission/screens/frmReloj.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The tests expect the written file to appear under this name in the destination folder.
const QString kNombre = QStringLiteral("123456F6052.dat");

// What the destination window showed when it opened.
struct Vista {
    // How many times the destination window was opened; the test requires exactly one.
    int veces = 0;
    QStringList pestañas;
    QStringList iconos;  // visible pictures, left to right
    int ayuda = 0;
    QString titulo;
    // Stays -1 when no picture is visible, so a window with no pictures fails the comparison with
    // 0.
    int desplazamiento = -1;  // of the leftmost picture from the tabs' left edge
};

}  // namespace

class TstPantallasPresentacion : public PruebaPantalla {
    Q_OBJECT

    std::unique_ptr<ClsFileDisk> escrito(GeneradorPrueba& g, const QString& temp) {
        // The disk object reports through the fixture's recorder, so its messages can be checked
        // afterwards.
        auto disco = std::make_unique<ClsFileDisk>(p_->mensajes());
        disco->DirTemp = temp;
        disco->InicializarNombreArchivos(g.NombreFormulario(), g.NroMagico());
        // Tests that need the CD tab call this again with the second flag set before opening the
        // window.
        disco->InicializarPestañas(false, false, true);
        VentanaPrueba v;
        // Generation runs against a VentanaPrueba, so the data file is written to temp without any
        // progress window being shown.
        disco->GenerarDiskette(g, v);
        return disco;
    }

  private slots:
    // Form type 1 is expected to offer both the CD and base64 tabs, and type 2 only base64.
    void destinosOfrecidos_data() {
        QTest::addColumn<int>("tipoForm");
        QTest::addColumn<QStringList>("pestañas");
        QTest::addColumn<QStringList>("iconos");
        QTest::newRow("presentación y pago")
            << 1 << QStringList{"GCD", "GB64"} << QStringList{"IconoGCD", "IconoGB64"};
        QTest::newRow("pago o multa") << 2 << QStringList{"GB64"} << QStringList{"IconoGB64"};
    }
    void destinosOfrecidos() {
        QFETCH(int, tipoForm);
        QFETCH(QStringList, pestañas);
        QFETCH(QStringList, iconos);
        Vista vista;
        // Only the destination window is intercepted; any other dialog runs normally through
        // exec().
        reemplazarAbridorModal([&vista](QDialog& d) {
            auto* destino = qobject_cast<frmGenerar*>(&d);
            if (destino == nullptr) {
                return d.exec();
            }
            // The window is shown rather than executed, so isVisible() and the x positions below
            // reflect a real layout.
            d.show();
            ++vista.veces;
            vista.titulo = d.windowTitle();
            for (int i = 0; i < destino->Pestañas->count(); ++i) {
                vista.pestañas << destino->Pestañas->widget(i)->objectName();
            }
            QList<QToolButton*> visibles;
            for (QToolButton* b : d.findChildren<QToolButton*>()) {
                if (b->objectName().startsWith(QStringLiteral("Icono")) && b->isVisible()) {
                    visibles << b;
                }
            }
            // Sorting by x gives the pictures' left-to-right order regardless of their order among
            // the children.
            std::sort(visibles.begin(), visibles.end(),
                      [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
            for (QToolButton* b : visibles) {
                vista.iconos << b->objectName();
            }
            // The leftmost picture sits where the first one goes, whichever medium it is.
            if (!visibles.isEmpty()) {
                vista.desplazamiento = visibles.first()->x() - destino->Pestañas->x();
            }
            vista.ayuda = d.property("contextoAyuda").toInt();
            // Rejecting closes the window without writing anything; GenerarPresentacion is still
            // expected to return true.
            return int(QDialog::Rejected);
        });
        GeneradorPrueba g;
        g.tipoForm = tipoForm;
        g.registros = GeneradorPrueba::validos(3);
        QVERIFY(GenerarPresentacion(p_->sistema(), g, nullptr));
        QCOMPARE(vista.veces, 1);
        QCOMPARE(vista.pestañas, pestañas);
        QCOMPARE(vista.iconos, iconos);
        QCOMPARE(vista.ayuda, 16);
        QCOMPARE(vista.titulo, QStringLiteral("Generar Disquete / CD / Archivo "));
        QCOMPARE(vista.desplazamiento, 0);
        QVERIFY(p_->mensajes().cajas.isEmpty());
    }

    void registrosMalosSinDestino() {
        int destinos = 0;
        reemplazarAbridorModal([&destinos](QDialog& d) {
            if (qobject_cast<frmGenerar*>(&d) != nullptr) {
                ++destinos;
                return int(QDialog::Rejected);
            }
            return d.exec();
        });
        GeneradorPrueba g;
        g.tipoForm = 1;
        g.registros = GeneradorPrueba::validos(3);
        // "02CORTO" is 7 bytes long, so validation stops before any destination window opens and
        // reports that length.
        g.registros[1] = QStringLiteral("02CORTO");
        QVERIFY(!GenerarPresentacion(p_->sistema(), g, nullptr));
        QCOMPARE(destinos, 0);
        QCOMPARE(p_->mensajes().textos(),
                 QStringList{"En el registro 02 ha ocurrido un error de longitud 7"});
    }

    void reloj() {
        MsgBoxGrabador m;
        ClsFileDisk disco(m);
        frmReloj r(disco);
        QCOMPARE(r.LblMensaje->text(), QStringLiteral("Generando archivo, por favor espere..."));
        // findChild returns the first group box found, which this window is expected to have.
        QCOMPARE(r.findChild<QGroupBox*>()->title(), QStringLiteral(" Progreso de Tareas "));
        QCOMPARE(r.LblProceso->text(), QStringLiteral("Proceso de Registros"));
        QCOMPARE(r.LblPorcentaje->text(), QStringLiteral("0,00 %"));
        QElapsedTimer reloj;
        reloj.start();
        qint64 espera = -1;
        // espera measures how long Ejecutar waits before calling the task; it must be at least 90
        // ms.
        const bool r1 = r.Ejecutar([&] {
            espera = reloj.elapsed();
            // With a top of 8, a value of 1 shows 1/8 = 12,50 %.
            r.Tope(8, QString());
            r.Valor(1);
            // QCOMPARE returns from the function that holds it, so it sits in a void lambda
            // instead of the task that must return bool.
            [&] { QCOMPARE(r.LblPorcentaje->text(), QStringLiteral("12,50 %")); }();
            // A value of 20 is above the top, and the bar is expected to stop at 8.
            r.Valor(20);
            [&] { QCOMPARE(r.Barra->value(), 8); }();
            return true;
        });
        QVERIFY(r1);
        QVERIFY(espera >= 90);
        // After the task the window is hidden and shows 100,00 %.
        QVERIFY(r.isHidden());
        QCOMPARE(r.LblPorcentaje->text(), QStringLiteral("100,00 %"));
    }

    void relojCancelado_data() {
        QTest::addColumn<bool>("antesDeEmpezar");
        QTest::newRow("antes de empezar") << true;
        QTest::newRow("a mitad de los registros") << false;
    }
    void relojCancelado() {
        QFETCH(bool, antesDeEmpezar);
        QTemporaryDir temp;
        ClsFileDisk disco(p_->mensajes());
        disco.DirTemp = temp.path();
        disco.InicializarNombreArchivos(QStringLiteral("F6052"), QStringLiteral("123456"));
        frmReloj r(disco);
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(5);
        int escritos = 0;
        // despuesDe is called with each record's index; the click at index 2 asks to cancel
        // partway through.
        g.despuesDe = [&](int i) {
            escritos = i + 1;
            if (i == 2) {
                r.BotonCancelar->click();
            }
        };
        if (antesDeEmpezar) {
            // A zero-delay timer fires only once events are processed, so the click lands before
            // the first record is written.
            QTimer::singleShot(0, r.BotonCancelar, &QPushButton::click);
        }
        QVERIFY(!disco.GenerarDiskette(g, r));
        // The mid-run row expects 6 calls, which means despuesDe keeps being called up to index 5
        // after the click at index 2.
        QCOMPARE(escritos, antesDeEmpezar ? 0 : 6);
        QCOMPARE(p_->mensajes().textos(), QStringList{"Generación cancelada por el usuario"});
        // A cancelled run must leave nothing, hidden files included, in the temp folder.
        QCOMPARE(
            QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    void aceptarInternet() {
        QTemporaryDir temp;
        QTemporaryDir destino;
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(10);
        auto disco = escrito(g, temp.path());
        QVERIFY(disco->Exito);
        frmGenerar ventana(*disco, {}, destino.path());
        ventana.show();
        // The window starts on the destination folder it was given, as an absolute path.
        QCOMPARE(ventana.Directorio->Path(), QDir(destino.path()).absolutePath());
        QCOMPARE(ventana.PanelTitulo->text(), QStringLiteral("Porcentaje completado"));
        ventana.Bot->presionar(ZERTBot::Aceptar);
        QVERIFY(QFileInfo::exists(destino.filePath(kNombre)));
        QCOMPARE(p_->mensajes().ultimo(), QStringLiteral("El proceso finalizó correctamente."));
        // After a successful write the percentage reads "%0" and the bar is back at 0.
        QCOMPARE(ventana.PanelPorcentaje->text(), QStringLiteral("%0"));
        QCOMPARE(ventana.BarraProgreso->value(), 0);
        QVERIFY(ventana.Bot->isEnabled());
        // Cancelling closes the window, and closing it must remove the data file from temp.
        ventana.Bot->presionar(ZERTBot::Cancelar);
        // Closing the window drops the data file.
        QCOMPARE(
            QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    void aceptarCD_data() {
        QTest::addColumn<bool>("existia");
        QTest::addColumn<bool>("reemplaza");
        QTest::newRow("nuevo") << false << true;
        QTest::newRow("reemplazo rechazado") << true << false;
    }
    void aceptarCD() {
        QFETCH(bool, existia);
        QFETCH(bool, reemplaza);
        QTemporaryDir temp;
        QTemporaryDir destino;
        QTemporaryDir claves;
        const QString publica = claves.filePath(QStringLiteral("ludro.pub"));
        // Each run makes its own key pair, so the public key can be given to the window.
        QVERIFY(generarClaves(publica, claves.filePath(QStringLiteral("ludro.sec"))));
        GeneradorPrueba g;
        g.tipoForm = 1;
        g.registros = GeneradorPrueba::validos(10);
        auto disco = escrito(g, temp.path());
        disco->InicializarPestañas(false, true, true);
        const QString archivo = destino.filePath(kNombre);
        if (existia) {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ANTERIOR");
        }
        // The recorder answers the replace question with this value. The new-file row sets an
        // answer too, but no file exists there to ask about.
        p_->mensajes().respuestas = {reemplaza};
        frmGenerar ventana(*disco, {QStringLiteral(VORT_LUDRO), publica}, destino.path());
        ventana.show();
        // Clicking the CD picture must switch the tabs to the CD page before Accept is pressed.
        ventana.IconoCD->click();
        QCOMPARE(ventana.Pestañas->currentWidget(), ventana.GCD);
        ventana.Bot->presionar(ZERTBot::Aceptar);
        if (reemplaza) {
            // A written CD file begins with the disk's header for one part.
            QVERIFY(contenido(archivo).startsWith(disco->Encabezado(1)));
            QCOMPARE(p_->mensajes().ultimo(), QStringLiteral("El proceso finalizó correctamente."));
            QCOMPARE(ventana.PanelPorcentaje->text(), QStringLiteral("%0"));
        } else {
            // Refusing the replacement keeps the old bytes, records the cancel message and leaves
            // the percentage as "0 %" rather than "%0".
            QCOMPARE(contenido(archivo), QByteArray("ANTERIOR"));
            QCOMPARE(p_->mensajes().ultimo(),
                     QStringLiteral("Generación cancelada por el usuario"));
            QCOMPARE(ventana.PanelPorcentaje->text(), QStringLiteral("0 %"));
        }
        QCOMPARE(ventana.BarraProgreso->value(), 0);
        QVERIFY(ventana.Bot->isEnabled());
    }

    // The tool runs with the events going on: closing the window then waits for the file.
    void cerrarMientrasEscribe() {
        QTemporaryDir temp;
        QTemporaryDir destino;
        QTemporaryDir claves;
        const QString publica = claves.filePath(QStringLiteral("ludro.pub"));
        QVERIFY(generarClaves(publica, claves.filePath(QStringLiteral("ludro.sec"))));
        const QString lento = claves.filePath(QStringLiteral("ludro"));
        {
            QFile f(lento);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The shell script waits half a second and then runs the real tool with the same
            // arguments, which keeps the run slow enough to close the window during it.
            f.write("#!/bin/sh\nsleep 0.5\nexec '" VORT_LUDRO "' \"$@\"\n");
        }
        // Only the owner can read and execute the script, which is enough for the test process to
        // start it.
        QFile::setPermissions(lento, QFile::ReadOwner | QFile::ExeOwner);
        GeneradorPrueba g;
        g.registros = GeneradorPrueba::validos(10);
        auto disco = escrito(g, temp.path());
        disco->InicializarPestañas(false, true, true);
        frmGenerar ventana(*disco, {lento, publica}, destino.path());
        ventana.show();
        // The close request fires at 100 ms, while the tool is still in its half-second wait.
        QTimer::singleShot(100, &ventana, &QWidget::close);
        ventana.Bot->presionar(ZERTBot::Aceptar);
        // The close did not take effect during the run: when Accept returns, the window is still
        // visible and the file is complete.
        QVERIFY(ventana.isVisible());
        QVERIFY(contenido(destino.filePath(kNombre)).startsWith(disco->Encabezado(1)));
        QCOMPARE(p_->mensajes().ultimo(), QStringLiteral("El proceso finalizó correctamente."));
    }

    void examinar() {
        QTemporaryDir raiz;
        QDir(raiz.path()).mkdir(QStringLiteral("elegida"));
        ZERTDir dir;
        dir.setPath(raiz.path());
        QString inicial;
        // Only the file dialog is answered; any other dialog is rejected without being shown.
        reemplazarAbridorModal([&](QDialog& d) {
            auto* dialogo = qobject_cast<QFileDialog*>(&d);
            if (dialogo == nullptr) {
                return int(QDialog::Rejected);
            }
            // Records the folder the dialog opened on, which must be the picker's current path.
            inicial = dialogo->directory().absolutePath();
            dialogo->selectFile(QDir(raiz.path()).filePath(QStringLiteral("elegida")));
            return int(QDialog::Accepted);
        });
        dir.BotonExaminar->click();
        QCOMPARE(inicial, QDir(raiz.path()).absolutePath());
        QCOMPARE(dir.Path(), QDir(raiz.path()).filePath(QStringLiteral("elegida")));
        // The text box shows the chosen folder with native separators, while Path() keeps Qt's
        // form.
        QCOMPARE(dir.Carpeta->text(),
                 QDir::toNativeSeparators(QDir(raiz.path()).filePath(QStringLiteral("elegida"))));
    }

    void crearCarpeta_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("creada");
        QTest::newRow("nueva") << "Presentaciones" << true;
        QTest::newRow("ya existe") << "existente" << false;
        // A name that climbs out of the current folder must not be created.
        QTest::newRow("fuera de la carpeta") << "../otra" << false;
    }
    void crearCarpeta() {
        QFETCH(QString, nombre);
        QFETCH(bool, creada);
        QTemporaryDir raiz;
        QDir(raiz.path()).mkdir(QStringLiteral("existente"));
        ZERTDir dir;
        QCOMPARE(dir.title(), QStringLiteral("Destino"));
        QCOMPARE(dir.BotonCrear->text(), QStringLiteral("&Crear carpeta"));
        dir.setPath(raiz.filePath(QStringLiteral("no-existe")));
        // A path to a folder that does not exist is not taken, so Path() stays empty.
        QVERIFY(dir.Path().isEmpty());
        dir.setPath(raiz.path());
        reemplazarAbridorModal([&nombre](QDialog& d) {
            auto* pedido = qobject_cast<QInputDialog*>(&d);
            if (pedido == nullptr) {
                return int(QDialog::Rejected);
            }
            // Inside a lambda, so that a failed QCOMPARE returns from the lambda rather than from
            // the dialog handler, which must return an int.
            [&] {
                QCOMPARE(pedido->windowTitle(), QStringLiteral("Nueva carpeta"));
                QCOMPARE(pedido->labelText(),
                         QStringLiteral("Ingrese el nombre para la carpeta nueva"));
            }();
            pedido->setTextValue(nombre);
            return int(QDialog::Accepted);
        });
        dir.BotonCrear->click();
        const QString esperada = QDir(raiz.path()).filePath(nombre);
        if (creada) {
            QCOMPARE(dir.Path(), esperada);
            QVERIFY(QFileInfo(esperada).isDir());
            QVERIFY(p_->mensajes().cajas.isEmpty());
        } else {
            // When creation fails, the picker keeps the previous folder and shows one error box
            // naming the full target.
            QCOMPARE(dir.Path(), QDir(raiz.path()).absolutePath());
            QCOMPARE(p_->mensajes().cajas.size(), 1);
            QCOMPARE(p_->mensajes().cajas[0].titulo, QStringLiteral("Error:"));
            QCOMPARE(p_->mensajes().ultimo(), QStringLiteral("Imposible crear la carpeta ") +
                                                  QDir::toNativeSeparators(esperada));
        }
    }

    // The inspector's window on a sound file and on a file that is none.
    void ventanaDeInspeccion() {
        frmInspeccion ventana;
        ventana.Inspeccionar(QStringLiteral(VORT_FUENTE "/tests/submission/golden/pago_vort.dat"));
        QCOMPARE(ventana.LblResultado->text(),
                 QStringLiteral("El archivo pasa todas las verificaciones."));
        QVERIFY(ventana.TxtInforme->toPlainText().contains(QStringLiteral("\nClase: ")));
        // Unchecking the records box must shorten the report, so the report is rebuilt when the
        // box changes.
        const int conRegistros = ventana.TxtInforme->blockCount();
        ventana.ChkRegistros->setChecked(false);
        QVERIFY(ventana.TxtInforme->blockCount() < conRegistros);

        QTemporaryDir d;
        QFile ajeno(d.filePath(QStringLiteral("ajeno.dat")));
        QVERIFY(ajeno.open(QIODevice::WriteOnly));
        ajeno.write("no es un archivo de presentación\n");
        ajeno.close();
        ventana.Inspeccionar(ajeno.fileName());
        QCOMPARE(ventana.LblResultado->text(),
                 QStringLiteral("No es un archivo de presentación legible."));
        // For an unreadable file, the report begins with the file's name followed by ": ".
        QVERIFY(ventana.TxtInforme->toPlainText().startsWith(ajeno.fileName() + ": "));
    }

    // A sealed CD file: the window asks for the secret key, then shows the records the key
    // opens.
    void ventanaDeInspeccionCD() {
        QTemporaryDir claves;
        const QString publica = claves.filePath(QStringLiteral("ludro.pub"));
        const QString secreta = claves.filePath(QStringLiteral("ludro.sec"));
        QVERIFY(generarClaves(publica, secreta));
        const QByteArray cuerpo =
            contenido(QStringLiteral(VORT_FUENTE "/tests/submission/golden/pago_vort.dat"));
        // The header follows the same layout as the one conCabecera builds in the inspection
        // tests: the LF count zero-filled to six digits.
        const QByteArray cabecera = QStringLiteral("HEAD10 01 01 %1\n")
                                        .arg(cuerpo.count('\n'), 6, 10, QLatin1Char('0'))
                                        .toLatin1();
        QTemporaryDir d;
        const QString plano = d.filePath(QStringLiteral("plano.dat"));
        const QString sellado = d.filePath(QStringLiteral("sellado.dat"));
        QFile f(plano);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cabecera + cuerpo);
        f.close();
        // Cifrar returns an empty string when it succeeds.
        QCOMPARE(CifradoCD::Cifrar({QStringLiteral(VORT_LUDRO), publica}, plano, sellado, cabecera),
                 QString());

        frmInspeccion ventana;
        // The window needs the tool's path to open the sealed file once a key is chosen.
        ventana.Clave.programa = QStringLiteral(VORT_LUDRO);
        ventana.Inspeccionar(sellado);
        QCOMPARE(ventana.LblResultado->text(),
                 QStringLiteral("Es un archivo para CD: elija su clave secreta con «Clave "
                                "secreta…»."));
        // The next dialog is answered with the secret key file.
        reemplazarAbridorModal([&](QDialog& dialogo) {
            qobject_cast<QFileDialog*>(&dialogo)->selectFile(secreta);
            return int(QDialog::Accepted);
        });
        ventana.CmdClave->click();
        // Replaces the key-picking handler with an empty one once the key has been chosen.
        reemplazarAbridorModal({});
        QCOMPARE(ventana.LblResultado->text(),
                 QStringLiteral("El archivo pasa todas las verificaciones."));
        QVERIFY(ventana.TxtInforme->toPlainText().contains(
            QStringLiteral("archivo para CD abierto con la clave secreta")));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed for the Q_OBJECT class in this .cpp.
QTEST_MAIN(TstPantallasPresentacion)
#include "tst_pantallas_presentacion.moc"
