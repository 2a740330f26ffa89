/*
 * Builds the submission files in two phases that share this object's state. GenerarDiskette first
 * creates CantArchivos temporary data files in DirTemp and runs the record generator under a
 * progress window. The generator calls back Escribir and EscribirBloque, which append to the file
 * picked by IdArchivo and count its records. The files are then checked through Valid. GenerarCD
 * and GenerarInternet must come after a successful GenerarDiskette: for each file with records,
 * they build a work folder with the header line and data, seal or base64-convert it, and copy the
 * result into the chosen folder. The write error, the cancel flag and the progress window pointer
 * only matter while records are being written.
 */
#include "submission/ClsFileDisk.h"

#include "base/mensajes/clsMsgBox.h"
#include "submission/CifradoCD.h"
#include "submission/ConversionInternet.h"
#include "submission/ErroresUnidad.h"
#include "submission/TextoRegistro.h"
#include "submission/VentanaProgreso.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace {

// Prefix of every temporary file and work folder name; Qt replaces the trailing XXXXXX with random
// characters, so several runs can share DirTemp.
const QString kPrefijo = QStringLiteral("$~D");

QString sinDestino() {
    return QStringLiteral("No se ha especificado correctamente el destino");
}

}  // namespace

// Valid reports through the same message box as this object, and DirTemp starts at the system
// temporary folder until a caller changes it.
ClsFileDisk::ClsFileDisk(clsMsgBox& mensaje)
    : DirTemp(QDir::tempPath()), Valid(mensaje), mensaje_(mensaje) {}

ClsFileDisk::~ClsFileDisk() = default;

void ClsFileDisk::InicializarNombreArchivos(const QString& nForm, const QString& NMagico) {
    // For example NMagico "ABC123" and nForm "F0007" give "ABC123F0007.dat", the name GenerarCD
    // and GenerarInternet write in the destination folder and the converted file's name in the
    // work folder.
    nombre_ = NMagico + nForm + QStringLiteral(".dat");
}

// Only stores the three flags; nothing in this file reads them.
void ClsFileDisk::InicializarPestañas(bool diskette, bool cd, bool b64) {
    HDiskette = diskette;
    HCD = cd;
    HB64 = b64;
}

bool ClsFileDisk::GenerarDiskette(GeneradorRegistros& generador, VentanaProgreso& ventana) {
    // State left by a previous run is reset, so an old cancel or write error cannot end this run
    // early.
    Exito = false;
    cancelado_ = false;
    errorEscritura_ = 0;
    // The data files must exist before the generator writes. On failure, fallar also deletes any
    // files created before the one that failed.
    if (!prepararTemporales()) {
        fallar();
        return false;
    }
    // Verification only runs after escribirRegistros has flushed and closed every file, so it
    // reads complete contents by name.
    if (!escribirRegistros(generador, ventana) || !verificar()) {
        fallar();
        return false;
    }
    Exito = true;
    return true;
}

bool ClsFileDisk::prepararTemporales() {
    datos_.clear();
    // One record counter per data file, all zero; DarCantRegistros and the header line read these
    // counters.
    registros_.assign(std::size_t(CantArchivos), 0);
    for (long i = 0; i < CantArchivos; ++i) {
        // Each data file is owned through a unique_ptr; destroying a QTemporaryFile removes its
        // file, so clearing datos_ deletes the data.
        auto archivo =
            std::make_unique<QTemporaryFile>(QDir(DirTemp).filePath(kPrefijo + "XXXXXX.tmp"));
        // errno is cleared so the message describes this open's failure and not an older one.
        errno = 0;
        if (!archivo->open()) {
            mensaje_.Error(ErroresUnidad::TextoDeErrno(errno));
            return false;
        }
        datos_.push_back(std::move(archivo));
    }
    return true;
}

bool ClsFileDisk::escribirRegistros(GeneradorRegistros& generador, VentanaProgreso& ventana) {
    // The window is reachable only while Ejecutar runs; afterwards Mensaje_Barra_Tope and
    // Mensaje_Barra_Value do nothing.
    ventana_ = &ventana;
    const bool escrito = ventana.Ejecutar([&] {
        // The generator writes through this object's SalidaRegistros methods, which fill datos_
        // and registros_.
        const bool generado = generador.GenerarDiskette(*this);
        for (const auto& archivo : datos_) {
            errno = 0;
            // Only the first error is kept; when flush fails without setting errno, EIO stands in
            // so the error is still seen as nonzero.
            if (!archivo->flush() && errorEscritura_ == 0) {
                errorEscritura_ = errno != 0 ? errno : EIO;
            }
            // Closing keeps the file on disk, because QTemporaryFile removes it only on
            // destruction, and makes its contents readable by name in verificar.
            archivo->close();
        }
        return generado;
    });
    ventana_ = nullptr;
    // A cancel is reported before any write error, and in either case the generator's result is
    // ignored.
    if (cancelado_) {
        mensaje_.Informacion(QStringLiteral("Generación cancelada por el usuario"));
        return false;
    }
    if (errorEscritura_ != 0) {
        mensaje_.Error(ErroresUnidad::TextoDeErrno(errorEscritura_));
        return false;
    }
    return escrito;
}

bool ClsFileDisk::verificar() {
    // Files are numbered from 1, matching IdArchivo and the accessors. Checking stops at the first
    // file that fails either check.
    for (long archivo = 1; archivo <= CantArchivos; ++archivo) {
        // The count is the line feeds found in the file, compared with the total added by
        // EscribirBloque, so each block's cantidad must equal the lines it holds.
        if (Valid.OpcionVerificarCantRegistros &&
            !Valid.VerificarCantRegistros(ArchivoDatos(archivo), DarCantRegistros(archivo))) {
            mensaje_.Error(QStringLiteral("La cantidad de registros no coincide"));
            return false;
        }
        if (Valid.OpcionVerificarLongitudes) {
            const QString problema = Valid.VerificarLongitudes(ArchivoDatos(archivo));
            if (!problema.isEmpty()) {
                mensaje_.Error(problema);
                return false;
            }
        }
    }
    return true;
}

void ClsFileDisk::fallar() {
    // Clearing datos_ deletes the data files. The counters are zeroed but keep their size, so
    // DarCantRegistros gives 0 and both destinations skip every file. The work folder goes last.
    datos_.clear();
    registros_.assign(registros_.size(), 0);
    EliminarArchivos();
}

void ClsFileDisk::SumarCantRegistros(long archivo, long cantidad) {
    // at() throws std::out_of_range for a file number outside 1..CantArchivos, such as 0.
    registros_.at(std::size_t(archivo - 1)) += cantidad;
}

long ClsFileDisk::DarCantRegistros(long archivo) const {
    // Outside the range, 0 is returned instead of throwing, which GenerarCD and GenerarInternet
    // read as a file to skip.
    return archivo >= 1 && std::size_t(archivo) <= registros_.size()
               ? registros_[std::size_t(archivo - 1)]
               : 0;
}

QString ClsFileDisk::ArchivoDatos(long archivo) const {
    // Empty for an unknown number and after fallar has cleared datos_.
    return archivo >= 1 && std::size_t(archivo) <= datos_.size()
               ? datos_[std::size_t(archivo - 1)]->fileName()
               : QString();
}

QByteArray ClsFileDisk::Encabezado(long archivo) const {
    // Example: 42 records give "HEAD10 01 01 000042\n". The width 6 is a minimum, so a count of a
    // million or more takes seven digits.
    return QStringLiteral("HEAD10 01 01 %1\n")
        .arg(DarCantRegistros(archivo), 6, 10, QLatin1Char('0'))
        .toLatin1();
}

void ClsFileDisk::AgregarReg(const QString& Identificador, long Longitud, long CantMinima,
                             long CantMaxima) {
    Valid.AgregarReg(Identificador, Longitud, CantMinima, CantMaxima);
}

void ClsFileDisk::Escribir(const QString& registro) {
    // A line feed is appended and the line counts as one record of IdArchivo's file.
    EscribirBloque(TextoRegistro(registro) + '\n', 1);
}

void ClsFileDisk::EscribirBloque(const QByteArray& lineas, long cantidad) {
    // After a cancel or the first failed write, further writes are dropped quietly so the
    // generator can run to its end. escribirRegistros reports the cause afterwards.
    if (cancelado_ || errorEscritura_ != 0) {
        return;
    }
    // IdArchivo picks the target file and must lie in 1..CantArchivos; at() throws otherwise and
    // also before prepararTemporales has run.
    QTemporaryFile& archivo = *datos_.at(std::size_t(IdArchivo - 1));
    errno = 0;
    // A short write counts as a failure and adds no records, so the count never includes lines
    // that may be missing.
    if (archivo.write(lineas) != lineas.size()) {
        errorEscritura_ = errno != 0 ? errno : EIO;
        return;
    }
    SumarCantRegistros(IdArchivo, cantidad);
}

void ClsFileDisk::Mensaje_Barra_Tope(int tope, const QString& texto) {
    if (ventana_ != nullptr) {
        ventana_->Tope(tope, texto);
    }
}

void ClsFileDisk::Mensaje_Barra_Value(int valor) {
    if (ventana_ != nullptr) {
        ventana_->Valor(valor);
    }
}

void ClsFileDisk::EliminarArchivos() {
    // Destroying the QTemporaryDir removes the work folder with everything in it; it is harmless
    // when there is none.
    trabajo_.reset();
}

void ClsFileDisk::BorrarFijo() {
    // Only the data file of IdArchivo is removed; its counter is left as it was.
    if (IdArchivo >= 1 && std::size_t(IdArchivo) <= datos_.size()) {
        datos_[std::size_t(IdArchivo - 1)]->remove();
    }
}

QString ClsFileDisk::prepararConEncabezado(long archivo) {
    // Any earlier work folder is removed first, so only one exists at a time.
    EliminarArchivos();
    trabajo_ = std::make_unique<QTemporaryDir>(QDir(DirTemp).filePath(kPrefijo + "XXXXXX"));
    if (!trabajo_->isValid()) {
        mensaje_.Error(ErroresUnidad::TextoDeErrno(errno));
        return QString();
    }
    // The data file is copied into the work folder with the header in front, giving the input the
    // sealing or conversion works from.
    const QString ruta = trabajo_->filePath(QStringLiteral("encabezado.dat"));
    const CopiaDestino::Resultado r =
        CopiaDestino::Copiar(ArchivoDatos(archivo), 0, Encabezado(archivo), ruta, {});
    if (!r.exito()) {
        mensaje_.Error(r.error);
        return QString();
    }
    return ruta;
}

// The name does not depend on the file number, so every file with records is written to the same
// path in carpeta.
QString ClsFileDisk::destinoEn(const QString& carpeta) const {
    return QDir(carpeta).filePath(nombre_);
}

bool ClsFileDisk::copiar(const QString& origen, qint64 desde, const QByteArray& encabezado,
                         const QString& destino, const CopiaDestino::Progreso& progreso,
                         long archivo) {
    // The work folder is deleted whether or not the copy succeeded, so origen, which lies inside
    // it, is gone once this returns.
    const CopiaDestino::Resultado r =
        CopiaDestino::Copiar(origen, desde, encabezado, destino, progreso);
    EliminarArchivos();
    if (!r.exito()) {
        mensaje_.Error(r.error);
        return false;
    }
    // The closing message comes only after the last file, and only when bytes were written.
    if (r.bytes > 0 && archivo == CantArchivos) {
        mensaje_.Informacion(QStringLiteral("El proceso finalizó correctamente."));
    }
    return true;
}

// Files with no records are skipped. An empty carpeta is only reported once a file has records, so
// with no records at all this returns false silently.
bool ClsFileDisk::GenerarCD(const QString& carpeta, const CifradoCD::Herramienta& herramienta,
                            const CopiaDestino::Progreso& progreso) {
    bool escrito = false;
    for (long archivo = 1; archivo <= CantArchivos; ++archivo) {
        if (DarCantRegistros(archivo) == 0) {
            continue;
        }
        if (carpeta.isEmpty()) {
            mensaje_.Error(sinDestino());
            return false;
        }
        const QString entrada = prepararConEncabezado(archivo);
        if (entrada.isEmpty()) {
            EliminarArchivos();
            return false;
        }
        // The sealed output goes into the same work folder as its input, so EliminarArchivos
        // removes both.
        const QString cifrado = trabajo_->filePath(QStringLiteral("cifrado.dat"));
        const QByteArray encabezado = Encabezado(archivo);
        const QString problema = CifradoCD::Cifrar(herramienta, entrada, cifrado, encabezado);
        if (!problema.isEmpty()) {
            EliminarArchivos();
            mensaje_.Error(problema);
            return false;
        }
        const QString destino = destinoEn(carpeta);
        // Declining to replace an existing file ends the whole run.
        if (QFileInfo::exists(destino) &&
            !mensaje_.Pregunta(QStringLiteral("Atención"),
                               QStringLiteral("El archivo ya existe, desea reemplazarlo"))) {
            EliminarArchivos();
            mensaje_.Informacion(QStringLiteral("Generación cancelada por el usuario"));
            return false;
        }
        // The destination gets the plain header, then the sealed file without its first
        // encabezado.size() bytes.
        if (!copiar(cifrado, encabezado.size(), encabezado, destino, progreso, archivo)) {
            return false;
        }
        escrito = true;
    }
    return escrito;
}

bool ClsFileDisk::GenerarInternet(const QString& carpeta, const CopiaDestino::Progreso& progreso) {
    bool escrito = false;
    for (long archivo = 1; archivo <= CantArchivos; ++archivo) {
        if (DarCantRegistros(archivo) == 0) {
            continue;
        }
        // Cleared for each file and set only after both conversion and verification pass, so an
        // empty value marks this file's failure.
        NombreArchKessan.clear();
        const QString entrada = prepararConEncabezado(archivo);
        // The converted file is named like the destination and sits in the work folder; no path is
        // built when the header copy failed.
        const QString convertido = entrada.isEmpty() ? QString() : trabajo_->filePath(nombre_);
        if (!convertido.isEmpty()) {
            if (ConversionInternet::Convertir(entrada, convertido) &&
                ConversionInternet::Verificar(convertido, Valid)) {
                NombreArchKessan = nombre_;
            } else {
                mensaje_.Mostrar(clsMsgBox::Icono::Critico, ConversionInternet::TituloError(),
                                 ConversionInternet::MensajeError());
            }
        }
        // When conversion failed this generic error follows the critical message. When the header
        // copy failed it follows that copy's error.
        if (NombreArchKessan.isEmpty()) {
            EliminarArchivos();
            mensaje_.Error(QStringLiteral("Se ha producido un error al generar!"));
            return false;
        }
        // Unlike GenerarCD, the folder is checked only after conversion.
        if (carpeta.isEmpty()) {
            EliminarArchivos();
            mensaje_.Error(sinDestino());
            return false;
        }
        const QString destino = destinoEn(carpeta);
        if (QFileInfo::exists(destino) &&
            !mensaje_.Acepta(
                QStringLiteral("El archivo ya existe en la unidad destino. Desea reemplazarlo?"))) {
            EliminarArchivos();
            return false;
        }
        // No header is added and nothing is skipped, because the converted file already encodes
        // the header line together with the data.
        if (!copiar(convertido, 0, {}, destino, progreso, archivo)) {
            return false;
        }
        escrito = true;
    }
    return escrito;
}
