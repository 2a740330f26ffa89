// Draws the navigation window and the declarations screen of a demo taxpayer with two
// declarations into PNG files of the given folder.
#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/esquema/createdb.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Convenciones.h"
#include "controls/screens/ZERTTree.h"
#include "declarations/ClsArbol.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/screens/FrmDDJJ.h"
#include "startup/ClsKalp.h"
#include "startup/screens/frmDatosEmp.h"
#include "taxpayer/DatosKalp.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

// Copies the build's system database into a temporary folder and builds a data database from it.
// It adds minimal taxpayer rows, creates two declarations, and renders two windows into the
// destination folder.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Convenciones::instalar();
    if (argc < 2) {
        QTextStream(stderr) << "Uso: capturas_declaraciones <carpeta>\n";
        return 2;
    }
    const QDir destino(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir dir;
    const QString sistema = dir.filePath(QStringLiteral("SI020000.mdb"));
    const QString datos = dir.filePath(QStringLiteral("Nelvar.mdb"));
    MsgBoxGrabador mensajes;
    ClsKalp kalp(mensajes, dir.path());
    // The || short-circuits: if the copy fails, createdb is not tried, and the printed text is
    // whatever the recorder holds at that moment.
    if (!QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), sistema) ||
        !createdb(kalp).CrearMigrarBase(sistema, datos)) {
        QTextStream(stderr) << mensajes.ultimo() << "\n";
        return 1;
    }
    BaseDatos base;
    base.abrir(datos);
    base.adjuntarSistema(sistema);
    base.vincularTablasDelSistema();
    ClsSistema contexto(base, QStringLiteral("30712345671"), mensajes);
    // The CUIT as the context reports it is bound to the single "?" of each statement below.
    const QString cuit = contexto.Cuit();
    base.ejecutar(
        Sentencia("INSERT INTO EmpGenerales (CUIT, CodDJ, CodCategoria) VALUES (?, 0, 1)", {cuit}));
    base.ejecutar(
        Sentencia("INSERT INTO EmpFirmante (CUIT, CodDJ, CodFirmante) VALUES (?, 0, 1)", {cuit}));
    base.ejecutar(
        Sentencia("INSERT INTO EmpActividades (CUIT, CodDJ, CodLocal, CodActividad, "
                  "CodActividad2) VALUES (?, 0, 1, '523110', 1)",
                  {cuit}));
    ClsOperDJ operaciones(contexto);
    // The two declarations differ only in their second value, 3 and 4.
    operaciones.CrearDJ({2010, 3, 0});
    operaciones.CrearDJ({2010, 4, 0});
    // Declaration 1 becomes the context's current one before CopiarDeclaracion(1, 1) runs.
    contexto.UsarDJ(1);
    operaciones.CopiarDeclaracion(1, 1);

    frmDatosEmp navegacion(contexto, DatosKalp{});
    navegacion.resize(420, 460);
    // Expanded before the grab so the picture shows the opened branch.
    navegacion.arbol()->ARB_Expandir(true, {10000, 1});
    navegacion.show();
    // grab() renders the widget itself, without frame, so no wait for the window system is needed
    // here.
    navegacion.grab().save(destino.filePath(QStringLiteral("navegacion.png")));

    // The declarations screen takes an object from the navigation window. Declared after it, it is
    // destroyed first.
    FrmDDJJ declaraciones(contexto, navegacion.navegacion());
    declaraciones.show();
    declaraciones.grab().save(destino.filePath(QStringLiteral("declaraciones.png")));
    // The dialog is ended with Accepted before main returns and the widgets are destroyed.
    declaraciones.done(QDialog::Accepted);
    return 0;
}
