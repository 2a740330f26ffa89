/*
 * Tests DialogoArchivo: the starting folder for each kind of file, remembering the folder of the
 * file chosen, and the Spanish texts of a prepared QFileDialog. initTestCase points HOME at a
 * temporary folder and turns on QStandardPaths test mode, so the documents folder and the
 * remembered settings belong to the test. Modal dialogs are answered by a callback installed with
 * reemplazarAbridorModal, and cleanup removes it so no callback carries over to the next slot.
 */
#include "base/mensajes/screens/AbrirModal.h"
#include "controls/screens/DialogoArchivo.h"
#include "startup/Traducciones.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Words of Qt's file dialog that would show that a text was left in English.
const QStringList kIngles{QStringLiteral("Look in"),       QStringLiteral("File name"),
                          QStringLiteral("Files of type"), QStringLiteral("Open"),
                          QStringLiteral("Save"),          QStringLiteral("Cancel"),
                          QStringLiteral("Folder"),        QStringLiteral("Back"),
                          QStringLiteral("Forward"),       QStringLiteral("Parent Directory"),
                          QStringLiteral("List View"),     QStringLiteral("Detail View"),
                          QStringLiteral("Name"),          QStringLiteral("Size"),
                          QStringLiteral("Date Modified"), QStringLiteral("File")};

// Drops '&' and ':' and trims, then matches a word exactly or as the first word before a space:
// "&Look in:" matches, "Folders" does not match "Folder", and "Buscar en:" matches nothing.
bool esIngles(const QString& texto) {
    QString limpio = texto;
    limpio.remove(QLatin1Char('&')).remove(QLatin1Char(':'));
    limpio = limpio.trimmed();
    for (const QString& palabra : kIngles) {
        if (limpio == palabra || limpio.startsWith(palabra + QLatin1Char(' '))) {
            return true;
        }
    }
    return false;
}

}  // namespace

class TstDialogoArchivo : public QObject {
    Q_OBJECT
    QTemporaryDir casa_;
    // The Documents folder inside the temporary home; a folder is expected to start here when none
    // is remembered.
    QString documentos_;

  private slots:
    // A home of its own: the documents folder and the settings are the test's.
    void initTestCase() {
        QVERIFY(casa_.isValid());
        qputenv("HOME", casa_.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        QStandardPaths::setTestModeEnabled(true);
        documentos_ = casa_.filePath(QStringLiteral("Documents"));
        QVERIFY(QDir().mkpath(documentos_));
        // The working folder is the temp path, not documentos_, so a dialog starting there would
        // fail the comparisons.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        Traducciones::instalarQt(*qApp);
    }
    void cleanup() { reemplazarAbridorModal({}); }

    // Nothing remembered: the documents folder, never the working folder; a remembered folder
    // wins, per kind of file, until it no longer exists.
    void carpetaInicial() {
        // Remembered folders are kept per kind: after "pdf" is remembered, "importacion" still
        // starts in documentos_, and once the remembered folder is removed "pdf" falls back to it
        // too.
        QCOMPARE(DialogoArchivo::carpetaInicial(QStringLiteral("pdf")), documentos_);
        QTemporaryDir otra;
        DialogoArchivo::recordar(QStringLiteral("pdf"), otra.filePath(QStringLiteral("a.pdf")));
        QCOMPARE(DialogoArchivo::carpetaInicial(QStringLiteral("pdf")), otra.path());
        QCOMPARE(DialogoArchivo::carpetaInicial(QStringLiteral("importacion")), documentos_);
        otra.remove();
        QCOMPARE(DialogoArchivo::carpetaInicial(QStringLiteral("pdf")), documentos_);
    }

    // The dialog starts where it should with the suggested name, and the folder of the file
    // chosen is where the next one of the kind starts.
    void eligeYRecuerda() {
        QTemporaryDir destino;
        QString inicio;
        QString sugerido;
        // Records where the dialog starts and the name it suggests, then selects a file in destino
        // and accepts, so guardar returns that path.
        reemplazarAbridorModal([&](QDialog& d) {
            auto& dialogo = static_cast<QFileDialog&>(d);
            inicio = dialogo.directory().absolutePath();
            sugerido = dialogo.selectedFiles().value(0);
            dialogo.selectFile(destino.filePath(QStringLiteral("copia.mdb")));
            return int(QDialog::Accepted);
        });
        const QString elegido = DialogoArchivo::guardar(
            nullptr, QStringLiteral("Respaldar los datos"), QStringLiteral("Bases (*.mdb)"),
            QStringLiteral("respaldos"), QStringLiteral("Nelvar-respaldo-2024-03-15-1030.mdb"));
        QCOMPARE(inicio, documentos_);
        QCOMPARE(sugerido,
                 QDir(documentos_).filePath(QStringLiteral("Nelvar-respaldo-2024-03-15-1030.mdb")));
        QCOMPARE(elegido, destino.filePath(QStringLiteral("copia.mdb")));

        // The next "respaldos" dialog starts in destino, the folder of the file chosen above;
        // rejecting makes abrir return an empty path.
        reemplazarAbridorModal([&](QDialog& d) {
            inicio = static_cast<QFileDialog&>(d).directory().absolutePath();
            return int(QDialog::Rejected);
        });
        QVERIFY(DialogoArchivo::abrir(nullptr, QStringLiteral("Restaurar los datos"),
                                      QStringLiteral("Bases (*.mdb)"), QStringLiteral("respaldos"))
                    .isEmpty());
        QCOMPARE(inicio, destino.path());
    }

    void textosEnCastellano_data() {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("abrir") << false;
        QTest::newRow("guardar") << true;
    }
    void textosEnCastellano() {
        QFETCH(bool, guardar);
        // A file and a subfolder are created so the model has a type to show for each; the Detail
        // view adds the column headers that are checked.
        QFile archivo(QDir(documentos_).filePath(QStringLiteral("datos.csv")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();
        QVERIFY(QDir(documentos_).mkpath(QStringLiteral("sub")));
        QFileDialog dialogo(nullptr, QStringLiteral("Importar"));
        DialogoArchivo::preparar(dialogo, QStringLiteral("textos"), guardar,
                                 QStringLiteral("Archivos (*.csv)"));
        dialogo.setViewMode(QFileDialog::Detail);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        QStringList textos;
        for (const QLabel* l : dialogo.findChildren<QLabel*>()) {
            textos << l->text();
        }
        for (const QAbstractButton* b : dialogo.findChildren<QAbstractButton*>()) {
            textos << b->text() << b->toolTip();
        }
        auto* modelo = dialogo.findChild<QFileSystemModel*>();
        QVERIFY(modelo != nullptr);
        for (int c = 0; c < modelo->columnCount(); ++c) {
            textos << modelo->headerData(c, Qt::Horizontal).toString();
        }
        const QModelIndex sub = modelo->index(QDir(documentos_).filePath(QStringLiteral("sub")));
        // Waits because the model loads the folder in the background; until then the subfolder may
        // have no type.
        QTRY_COMPARE(modelo->type(sub), QStringLiteral("Carpeta"));
        textos << modelo->type(modelo->index(archivo.fileName()));
        // Checks that the Spanish texts are present, so an empty or untranslated list cannot pass
        // just by holding no English words.
        QVERIFY(textos.contains(QStringLiteral("Buscar en:")));
        QVERIFY(textos.contains(guardar ? QStringLiteral("&Guardar") : QStringLiteral("&Abrir")));
        QStringList ingles;
        for (const QString& t : textos) {
            if (esIngles(t)) {
                ingles << t;
            }
        }
        QVERIFY2(ingles.isEmpty(), qPrintable(ingles.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TstDialogoArchivo)
#include "tst_dialogoarchivo.moc"
