/*
 * Builds and shows the program's open, save and folder dialogs on Qt's own QFileDialog. abrir and
 * guardar create a dialog on the stack and pass it to preparar, which sets the mode, filter, start
 * folder and Spanish texts. They then pass it to elegir, which shows it modally and, when
 * accepted, stores the chosen file's folder. That folder is kept per kind in QSettings:
 * carpetaInicial reads it and recordar writes it, so the next dialog of the same kind starts
 * there. carpeta shows its dialog the same way but neither reads nor writes the remembered
 * folders.
 */
#include "controls/screens/DialogoArchivo.h"

#include "base/mensajes/screens/AbrirModal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Each call opens the same per-user settings store, so the value recordar writes is the one
// carpetaInicial reads back.
QSettings ajustes() {
    return QSettings(QSettings::UserScope, QStringLiteral("Municipalidad de Velmora"),
                     QStringLiteral("VoRT SeLA"));
}

// Every kind of file gets its own key in the "Carpetas" group, so, for example, the kind "Padron"
// is stored under "Carpetas/Padron".
QString clave(const QString& clase) {
    return QStringLiteral("Carpetas/") + clase;
}

// Qt names the kinds of entries in English whatever the translation ("Folder", "File").
class TiposEnCastellano : public QFileIconProvider {
  public:
    // The checks go from most to least specific: a drive root is also a directory, so it must be
    // tested before isDir. A file named "informe.pdf" reads "Archivo PDF", and one with no suffix
    // reads "Archivo".
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) {
            return QStringLiteral("Unidad");
        }
        if (info.isDir()) {
            return QStringLiteral("Carpeta");
        }
        if (info.isSymLink()) {
            return QStringLiteral("Acceso directo");
        }
        const QString extension = info.suffix().toUpper();
        return extension.isEmpty() ? QStringLiteral("Archivo")
                                   : QStringLiteral("Archivo %1").arg(extension);
    }
};

// Qt's own dialog, with every text in Spanish.
void enCastellano(QFileDialog& dialogo, const QString& aceptar) {
    // The label texts and the icon provider only take effect on Qt's widget-based dialog, so the
    // native one is turned off first.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog keeps only a pointer to the provider, so it is a single static that outlives
    // every dialog.
    static TiposEnCastellano tipos;
    dialogo.setIconProvider(&tipos);
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre del archivo:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo de archivo:"));
    dialogo.setLabelText(QFileDialog::Accept, aceptar);
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

}  // namespace

namespace DialogoArchivo {

// A remembered folder is used only if it still exists as a directory. Otherwise the dialog falls
// back to the documents folder and, failing that, to the home folder, so an empty or missing
// setting never leaves the start folder unset.
QString carpetaInicial(const QString& clase) {
    const QString ultima = ajustes().value(clave(clase)).toString();
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir()) {
        return ultima;
    }
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

void recordar(const QString& clase, const QString& archivo) {
    QSettings a = ajustes();
    // Only the folder is stored, never the file: "/home/u/datos/a.csv" is kept as "/home/u/datos".
    a.setValue(clave(clase), QFileInfo(archivo).absolutePath());
}

void preparar(QFileDialog& dialogo, const QString& clase, bool guardar, const QString& filtro,
              const QString& nombreSugerido) {
    dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setNameFilter(filtro);
    dialogo.setDirectory(carpetaInicial(clase));
    if (!nombreSugerido.isEmpty()) {
        // Only the bare name is selected, so a suggested name carrying a path, such as
        // "C:/x/informe.pdf", becomes "informe.pdf" and does not override the start folder set
        // just above.
        dialogo.selectFile(QFileInfo(nombreSugerido).fileName());
    }
    enCastellano(dialogo, guardar ? QStringLiteral("&Guardar") : QStringLiteral("&Abrir"));
}

QString elegir(QFileDialog& dialogo, const QString& clase) {
    // A cancel, or an acceptance with nothing selected, returns an empty string and leaves the
    // remembered folder unchanged.
    if (abrirModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return QString();
    }
    // Both modes allow a single file, so only the first entry is used.
    const QString elegido = dialogo.selectedFiles().first();
    recordar(clase, elegido);
    return elegido;
}

QString abrir(QWidget* padre, const QString& titulo, const QString& filtro, const QString& clase) {
    QFileDialog dialogo(padre, titulo);
    preparar(dialogo, clase, false, filtro);
    return elegir(dialogo, clase);
}

QString guardar(QWidget* padre, const QString& titulo, const QString& filtro, const QString& clase,
                const QString& nombreSugerido) {
    QFileDialog dialogo(padre, titulo);
    preparar(dialogo, clase, true, filtro, nombreSugerido);
    return elegir(dialogo, clase);
}

// The start folder comes from the caller, and the chosen folder is not remembered under any kind.
QString carpeta(QWidget* padre, const QString& titulo, const QString& carpeta) {
    QFileDialog dialogo(padre, titulo);
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    dialogo.setDirectory(carpeta);
    enCastellano(dialogo, QStringLiteral("&Seleccionar"));
    // This runs after enCastellano, which set the file-name label to "Nombre del archivo:"; here
    // the label names a folder instead.
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Carpeta:"));
    if (abrirModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialogo.selectedFiles().first();
}

}  // namespace DialogoArchivo
