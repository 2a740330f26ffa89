// Draws the premises screen, the enabled-trades dialog, the activities screen and the search
// dialog of a demo taxpayer with three premises into PNG files of the given folder.
#include "BaseDePrueba.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "base/valores/Convenciones.h"
#include "base/registros/screens/FrmBusqueda.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "taxpayer/screens/FrmEmpActividades.h"
#include "taxpayer/screens/FrmEmpLocalRubro.h"
#include "taxpayer/screens/FrmEmpLocales.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>

namespace {

// Each statement's "?" stands for the taxpayer's CUIT.
void llenar(BaseDatos& base, const QString& cuit) {
    // Every statement has exactly one "?", bound to the CUIT by the loop below. All but the
    // Domicilios insert are positional, so their values must follow the tables' column order.
    const char* const filas[] = {
        "INSERT INTO EmpLocales VALUES (?, 0, 1, '300000107', '2012-03-01', '1899-12-30', 1, 4, "
        "'Almacén Don Pepe', 0, 0, 'Belgrano 55')",
        "INSERT INTO EmpLocales VALUES (?, 0, 2, '300000205', '2015-07-15', '1899-12-30', 0, 2, "
        "'Parrilla del Puerto', 1, 3, 'Costanera 1200')",
        "INSERT INTO EmpLocales VALUES (?, 0, 3, '300000303', '2019-10-01', '1899-12-30', 0, 1, "
        "'Kiosco Central', 0, 0, 'Mitre 310 2')",
        "INSERT INTO Domicilios (CUIT, CodDJ, CodDueño, CodReferencia, CodDomicilio, "
        "CodTipoDomicilio, Calle, Numero, Localidad, CodPostal, CodProvincia) VALUES "
        "(?, 0, 4, 1, 1, 0, 'Belgrano', '55', 'Velmora', '4650', 21)",
        "INSERT INTO EmpLocalHabilitacion VALUES (?, 0, 1, 1, 1010, '2012-03-01')",
        "INSERT INTO EmpLocalHabilitacion VALUES (?, 0, 1, 2, 1050, '2014-05-20')",
        "INSERT INTO EmpLocalHabilitacion VALUES (?, 0, 2, 3, 4010, '2015-07-15')",
        "INSERT INTO EmpActividades VALUES (?, 0, 1, '472100', 1, '2012-03-01', 1, 1)",
        "INSERT INTO EmpActividades VALUES (?, 0, 1, '471200', 1, '2015-05-20', 0, 1)",
        "INSERT INTO EmpActividades VALUES (?, 0, 1, '472100', 2, '2016-01-04', 0, 2)"};
    // Run in array order, one statement at a time.
    for (const char* fila : filas) {
        base.ejecutar(Sentencia(fila, {cuit}));
    }
}

}  // namespace

// Fills the demo base with three premises, their trades and activities. It then renders four
// screens into the given folder without waiting for the window system, because grab() draws each
// widget itself.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Convenciones::instalar();
    if (argc < 2) {
        QTextStream(stderr) << "Uso: capturas_locales <carpeta>\n";
        return 2;
    }
    const QDir destino(QString::fromLocal8Bit(argv[1]));
    BaseDePrueba demo;
    // Controls report their messages to the demo's recorder for the whole run.
    usarMensajesControles(&demo.mensajes());
    ClsSistema& sistema = demo.sistema();
    // Filled before the first screen is constructed.
    llenar(demo.base(), sistema.Cuit());

    FrmEmpLocales locales(sistema);
    locales.resize(640, 620);
    locales.show();
    locales.grab().save(destino.filePath(QStringLiteral("locales.png")));

    // The first premises' trades, as its Editar opens them.
    locales.lista()->Seleccionar(0);
    // Editar acts on the row selected just above. habilitaciones() is null when no edit began,
    // which the next line treats as failure.
    locales.barra()->presionar(ZERTBot::Editar);
    if (locales.habilitaciones() == nullptr) {
        QTextStream(stderr) << "No se pudo editar el primer local.\n";
        return 1;
    }
    {
        // Gone before Cancelar drops the copy its rows are read from, as the modal dialog is.
        FrmEmpLocalRubro rubros(sistema, *locales.habilitaciones(), &locales);
        rubros.resize(560, 420);
        rubros.show();
        rubros.grab().save(destino.filePath(QStringLiteral("habilitaciones.png")));
        // Ended explicitly before the block closes and the dialog is destroyed.
        rubros.done(QDialog::Accepted);
    }
    // Cancelar comes only after the dialog's block is gone, keeping the order the comment above
    // requires.
    locales.barra()->presionar(ZERTBot::Cancelar);

    FrmEmpActividades actividades(sistema);
    actividades.resize(660, 560);
    actividades.show();
    actividades.grab().save(destino.filePath(QStringLiteral("actividades.png")));

    // The search runs over the Actividades table, keyed by CodActividad.
    FrmBusqueda busqueda(sistema, QStringLiteral("Actividades"), QStringLiteral("CodActividad"));
    busqueda.TxtBusqueda->setText(QStringLiteral("venta carne"));
    busqueda.show();
    // Pressed after the text is set and the dialog shown, so the picture reflects that text.
    busqueda.barra()->presionar(ZERTBot::BuscarEditando);
    busqueda.grab().save(destino.filePath(QStringLiteral("busqueda.png")));
    return 0;
}
