#include "Carpetas.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/valores/Convenciones.h"
#include "startup/Inicial.h"
#include "startup/Mezcla.h"
#include "startup/screens/Arranque.h"
#include "startup/screens/frmPrincipal.h"
#include "startup/screens/frmXInicioMensaje.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QtTest>

namespace {

// An update file with one changed province.
QString archivoActualizacion(const CarpetasDePrueba& c) {
    const QString ruta = c.archivo(QStringLiteral("act.mdb"));
    QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), ruta);
    BaseDatos b;
    b.abrir(ruta);
    b.ejecutar(Sentencia("UPDATE Provincias SET Descripcion = 'Actualizada' WHERE Codigo = 21"));
    return ruta;
}

QString provincia21(const BaseDatos& base) {
    return base.leerValor(Sentencia("SELECT Descripcion FROM Provincias WHERE Codigo = 21"))
        .toString();
}

}  // namespace

class TstVentanas : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Convenciones::instalar();
        reemplazarAbridorModal([](QDialog&) { return int(QDialog::Accepted); });
    }
    void cleanup() {
        reemplazarAbridorModal({});
        reemplazarElectorArchivo({});
        qunsetenv("VORT_CARPETA");
    }

    void actualizacionDeTablas_data() {
        QTest::addColumn<bool>("valida");
        QTest::newRow("correcta") << true;
        QTest::newRow("no es base") << false;
    }
    void actualizacionDeTablas() {
        QFETCH(bool, valida);
        CarpetasDePrueba c;
        c.registrar();
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        BaseDatos base;
        QVERIFY(inicial.Arrancar(QString::fromLatin1(CarpetasDePrueba::kCuit), base,
                                 [](const QString&) {}));
        ClsSistema sistema(base, inicial.Kalp().Cuit, mensajes);
        frmPrincipal principal(sistema);
        QObject::connect(&principal, &frmPrincipal::actualizarTablasPedido, &principal,
                         [&] { ActualizarTablas(inicial, base, &principal); });

        // Choosing nothing does nothing.
        reemplazarElectorArchivo([](QWidget*) { return QString(); });
        principal.accionActualizarTablas()->trigger();
        QVERIFY(mensajes.cajas.isEmpty());

        QString archivo = c.archivo(QStringLiteral("roto.mdb"));
        if (valida) {
            archivo = archivoActualizacion(c);
        } else {
            escribirTodo(archivo, QByteArray(3000, 'r'));
        }
        const QByteArray sistemaAntes = leerTodo(c.sistema());
        reemplazarElectorArchivo([archivo](QWidget*) { return archivo; });
        principal.accionActualizarTablas()->trigger();
        const MsgBoxGrabador::Caja caja = mensajes.cajas.last();
        if (valida) {
            QCOMPARE(caja.icono, clsMsgBox::Icono::Informacion);
            QCOMPARE(caja.titulo, QStringLiteral("Información:"));
            QCOMPARE(caja.texto, QStringLiteral("La actualización de tablas terminó exitosamente"));
        } else {
            QCOMPARE(caja.icono, clsMsgBox::Icono::Critico);
            QCOMPARE(caja.titulo, QStringLiteral("Error en el proceso de Actualización:"));
            QCOMPARE(caja.texto,
                     QStringLiteral("No se pudo abrir la base de datos de actualización"));
            QVERIFY(leerTodo(c.sistema()) == sistemaAntes);
        }
        // The data database is open again, its links reading the system database as it is.
        QVERIFY(base.abierta());
        QCOMPARE(provincia21(base),
                 valida ? QStringLiteral("Actualizada") : QStringLiteral("Olvenia"));
        QVERIFY(sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The whole program in this process: start, main window, welcome window, closing.
    void programaCompleto() {
        CarpetasDePrueba c;
        c.registrar();
        qputenv("VORT_CARPETA", c.programa().toUtf8());
        QString titulo;
        const int salida = Main(*qApp, [&](frmPrincipal& f) {
            titulo = f.descripcion();
            QVERIFY(f.isVisible());
            // The welcome window will answer "do not show again"; the window closes after it.
            reemplazarAbridorModal([&f](QDialog& d) {
                if (auto* bienvenida = qobject_cast<frmXInicioMensaje*>(&d)) {
                    bienvenida->chkNoMostrar->setChecked(true);
                    bienvenida->findChild<QPushButton*>(QStringLiteral("btnInicio"))->click();
                    QTimer::singleShot(0, &f, [&f] {
                        reemplazarAbridorModal([](QDialog&) { return int(QDialog::Accepted); });
                        f.close();
                    });
                }
                return int(QDialog::Accepted);
            });
        });
        QCOMPARE(salida, 0);
        QCOMPARE(titulo, QStringLiteral("CUIT: 30712345675") + QString(20, QLatin1Char(' ')) +
                             QStringLiteral("Hotel del Lago S.A."));
        // The answer was stored: the next start shows no welcome window.
        BaseDatos base;
        MsgBoxGrabador mensajes;
        Inicial inicial(c.programa(), mensajes);
        QVERIFY(inicial.AbrirBaseDatos(base));
        ClsSistema sistema(base, inicial.Kalp().Cuit, mensajes);
        QVERIFY(!sistema.MostrarPantalla(QStringLiteral("PantallaInicio")));
        inicial.Cerrar(base);
        QCOMPARE(Mezcla::estado(c.datos()), Mezcla::Estado::Mezclado);
        QCOMPARE(Mezcla::estado(c.sistema()), Mezcla::Estado::Mezclado);
        QVERIFY(!QFile::exists(c.programa() + QStringLiteral("/vort.lock")));
    }
};

// The program reads the CUIT from its command line: the application gets one.
int main(int argc, char* argv[]) {
    QByteArray cuit(CarpetasDePrueba::kCuit);
    char* argumentos[] = {argv[0], cuit.data(), nullptr};
    int cantidad = 2;
    QApplication app(cantidad, argumentos);
    TstVentanas prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_ventanas.moc"
