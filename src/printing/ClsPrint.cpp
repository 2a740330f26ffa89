/*
 * Runs one print job. Inicializar stores the template name, selection text, database paths, title
 * and destination, and drops earlier formulas. ARFormula appends each formula value as a
 * Nombre='texto' string. Imprimir checks the destination, then calls Preparar, which loads the
 * template, checks the passed formulas against the ones it declares and the named databases
 * against the open ones, reads the rows and hands everything to ComponerDocumento. The result is
 * written as PDF or given to the output installed through usarSalidaImpresion, a single
 * process-wide pointer that the window and printer destinations need; any caught error becomes a
 * message and a false result.
 */
#include "printing/ClsPrint.h"

#include "base/almacen/BaseDatos.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Reloj.h"
#include "printing/Composicion.h"
#include "printing/Cursor.h"
#include "printing/DatosReporte.h"
#include "printing/ErrorImpresion.h"
#include "printing/Formulas.h"
#include "printing/PintorReporte.h"
#include "printing/Plantilla.h"
#include "printing/SalidaImpresion.h"
#include "slips/LineaBarras.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

// Folder name shared by CarpetaReportes and the fallback search in RutaPlantilla.
const QString kCarpetaReportes = QStringLiteral("reports");

// A function-local static, so the pointer starts null and lasts for the whole program;
// usarSalidaImpresion writes it and Imprimir reads it. While it is null, only PDF files can be
// produced.
SalidaImpresion*& salidaInstalada() {
    static SalidaImpresion* salida = nullptr;
    return salida;
}

// The file of that name in the folder, the name compared without regard to case.
std::optional<QString> buscarEn(const QDir& carpeta, const QString& nombre) {
    // The exact name is tried first, so the folder is listed only when that misses. With several
    // files differing only in case, the first in the listing's order wins.
    if (carpeta.exists(nombre)) {
        return carpeta.filePath(nombre);
    }
    const QStringList archivos = carpeta.entryList(QDir::Files);
    for (const QString& a : archivos) {
        if (a.compare(nombre, Qt::CaseInsensitive) == 0) {
            return carpeta.filePath(a);
        }
    }
    return std::nullopt;
}

bool mismoArchivo(const QString& a, const QString& b) {
    // canonicalFilePath is empty for a file that does not exist, hence the emptiness check: two
    // missing files can match only through their absolute paths.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath() ||
           (!ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath());
}

}  // namespace

// Installs the object that shows previews and sends to printers; nullptr uninstalls it. The
// pointer is not owned here.
void usarSalidaImpresion(SalidaImpresion* salida) {
    salidaInstalada() = salida;
}

SalidaImpresion* salidaImpresion() {
    return salidaInstalada();
}

// Both references are kept, so the database and the message object must outlive this object.
ClsPrint::ClsPrint(BaseDatos& base, clsMsgBox& mensaje) : base_(base), mensaje_(mensaje) {}

QString ClsPrint::CarpetaReportes(const QString& carpetaPrograma) {
    return QDir(carpetaPrograma).filePath(kCarpetaReportes);
}

void ClsPrint::Inicializar(const QString& NombreReporte, const QString& SelectionFormula,
                           const QString& pBaseDatos, const QString& pBaseDatosSistema,
                           const QString& Titulo, const QIcon& Icono, long HContextID, int Destino,
                           int TipoArchivo) {
    // Formulas of an earlier job are dropped and the other fields overwritten, except
    // archivoDestino_, which keeps its last value.
    formulas_.clear();
    reporte_ = NombreReporte;
    seleccion_ = SelectionFormula;
    rutaDatos_ = pBaseDatos;
    rutaSistema_ = pBaseDatosSistema;
    titulo_ = Titulo;
    icono_ = Icono;
    ayuda_ = HContextID;
    destino_ = Destino;
    tipoArchivo_ = TipoArchivo;
}

void ClsPrint::ARFormula(const QString& cFormula, const QVariant& valor, bool Replace) {
    // Example: ARFormula("Cliente", "Juan") appends Cliente='Juan'. Truncation comes after
    // ProtegerComillas, and the two quotes added around the value are not counted in
    // kLargoFormula.
    QString texto = valor.toString();
    if (Replace) {
        texto = ProtegerComillas(texto);
    }
    texto.truncate(kLargoFormula);
    formulas_ << cFormula + QStringLiteral("='") + texto + QLatin1Char('\'');
}

QString ClsPrint::NumeroBarras(const QString& cadena) {
    // The leading :: reaches the free function of the same name instead of calling this member
    // again.
    return ::NumeroBarras(cadena);
}

QString ClsPrint::RutaPlantilla() const {
    // The name comes with the folder separator of the system the program was made for.
    const QString ruta =
        QDir::cleanPath(QString(reporte_).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Example: "C:\Prog\F_VORT.rpt" becomes "C:/Prog/F_VORT.rpt"; C:/Prog is searched for that
    // name in any case, then C:/Prog/reports.
    const QFileInfo info(ruta);
    const QDir carpeta = info.dir();
    if (const std::optional<QString> r = buscarEn(carpeta, info.fileName())) {
        return *r;
    }
    if (const std::optional<QString> r =
            buscarEn(QDir(carpeta.filePath(kCarpetaReportes)), info.fileName())) {
        return *r;
    }
    // Found in neither folder: the cleaned name is returned as asked, and CargarPlantilla gets it
    // unchanged.
    return ruta;
}

DocumentoReporte ClsPrint::Preparar() const {
    const Plantilla plantilla = CargarPlantilla(RutaPlantilla());

    QHash<QString, QString> valores;
    // Each formula passed must be declared by the template, or the job stops with
    // kFormulaInexistente. Passing the same name twice keeps the later value, since insert
    // replaces under the same key.
    for (const QString& definicion : formulas_) {
        const FormulaPasada f = LeerFormulaPasada(definicion);
        if (!plantilla.declaraFormula(f.nombre)) {
            throw ErrorImpresion(
                CodigoMotor::kFormulaInexistente,
                QStringLiteral("\"") + f.nombre + QStringLiteral("\" en ") + plantilla.archivo);
        }
        valores.insert(claveFormula(f.nombre), f.valor);
    }

    const QVector<CondicionSeleccion> seleccion = LeerSeleccion(seleccion_);
    // A template with no table needs no database: it is composed from formulas and special values
    // with a null data pointer. A selection formula would have nothing to filter, so it is
    // refused.
    if (plantilla.tabla.isEmpty()) {
        if (!seleccion.isEmpty()) {
            throw ErrorImpresion(QStringLiteral("La plantilla ") + plantilla.archivo +
                                 QStringLiteral(" no lee ninguna tabla y el trabajo trae una "
                                                "fórmula de selección."));
        }
        return ComponerDocumento(plantilla, valores, nullptr, titulo_, Reloj::hoy());
    }

    // An empty data path means the open database; any other path must name that same file, because
    // only the open connection is read.
    if (!rutaDatos_.isEmpty() && !mismoArchivo(rutaDatos_, base_.ruta())) {
        throw ErrorImpresion(QStringLiteral("La base de datos ") + rutaDatos_ +
                             QStringLiteral(" no es la que el programa tiene abierta."));
    }
    // A template made against another file than the data database reads the system database.
    const bool delSistema =
        !plantilla.archivoDatos.isEmpty() &&
        QFileInfo(plantilla.archivoDatos)
                .fileName()
                .compare(QFileInfo(rutaDatos_.isEmpty() ? base_.ruta() : rutaDatos_).fileName(),
                         Qt::CaseInsensitive) != 0;
    // Example: a template made against Sistema.mdb while the data file is Datos.mdb reads the
    // system database. Its path is compared only when a system path was given and the database has
    // one attached.
    if (delSistema && !rutaSistema_.isEmpty() && base_.sistemaAdjunto() &&
        !mismoArchivo(rutaSistema_, base_.rutaSistema())) {
        throw ErrorImpresion(QStringLiteral("La base de sistema ") + rutaSistema_ +
                             QStringLiteral(" no es la que el programa tiene abierta."));
    }
    const DatosReporte datos = LeerDatosReporte(base_, plantilla, delSistema, seleccion);
    // The date is taken once here, so every page of one job shows the same date.
    return ComponerDocumento(plantilla, valores, &datos, titulo_, Reloj::hoy());
}

bool ClsPrint::Imprimir() {
    try {
        // The destination is checked first, so a bad value fails before the template is read.
        if (destino_ != kDestinoVentana && destino_ != kDestinoImpresora &&
            destino_ != kDestinoArchivo) {
            throw ErrorImpresion(CodigoMotor::kDestinoInvalido);
        }
        if (destino_ == kDestinoArchivo && tipoArchivo_ != 0) {
            throw ErrorImpresion(
                QStringLiteral("Solo se imprime a archivo en PDF (tipo de "
                               "archivo 0)."));
        }
        if (destino_ == kDestinoArchivo && archivoDestino_.isEmpty()) {
            throw ErrorImpresion(QStringLiteral("Falta el nombre del archivo donde imprimir."));
        }
        SalidaImpresion* salida = salidaImpresion();
        // PDF writing goes through GuardarPdf, not the installed output; the window and printer
        // need that output.
        if (destino_ != kDestinoArchivo && salida == nullptr) {
            throw ErrorImpresion(
                QStringLiteral("Este programa no tiene ventana de impresión: el "
                               "documento solo puede guardarse como PDF."));
        }
        // Preparar runs only after every check above has passed.
        const TrabajoImpresion trabajo{Preparar(), titulo_, icono_, ayuda_};
        if (destino_ == kDestinoArchivo) {
            GuardarPdf(trabajo.documento, archivoDestino_);
        } else if (destino_ == kDestinoImpresora) {
            salida->Imprimir(trabajo, mensaje_);
        } else {
            salida->VistaPrevia(trabajo, mensaje_);
        }
        return true;
    } catch (const ErrorImpresion& e) {
        // In both handlers the cursor is restored before the dialog. ErrorImpresion brings its own
        // text, while other exceptions get the job's title in front.
        RestaurarCursor();
        mensaje_.Error(e.mensaje());
    } catch (const std::exception& e) {
        RestaurarCursor();
        mensaje_.Error(QStringLiteral("No se pudo imprimir ") + titulo_ + QStringLiteral(": ") +
                       QString::fromStdString(e.what()));
    }
    // Reached only after a caught exception.
    return false;
}
