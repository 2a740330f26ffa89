#pragma once

#include "submission/ClsFileValid.h"
#include "submission/CopiaDestino.h"
#include "submission/GeneradorRegistros.h"

#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>
#include <vector>

class VentanaProgreso;
namespace CifradoCD {
struct Herramienta;
}

// The submission writer: has the records written into a temporary data file, checks it, and
// writes it to the destination the user chooses, sealed for a CD or in base64 for the
// internet. Temporary files live in DirTemp and are removed on every way out.
class ClsFileDisk : public SalidaRegistros {
  public:
    explicit ClsFileDisk(clsMsgBox& mensaje);
    ~ClsFileDisk() override;
    ClsFileDisk(const ClsFileDisk&) = delete;
    ClsFileDisk& operator=(const ClsFileDisk&) = delete;

    long CantArchivos = 1;
    long IdArchivo = 1;
    QString DirTemp;  // the system's temporary folder unless set
    bool Exito = false;
    bool GenerarTXT = false;
    bool HDiskette = false;
    bool HCD = false;
    bool HB64 = false;
    // Name of the last internet file converted, relative to its temporary folder; empty after
    // a failure.
    QString NombreArchKessan;
    ClsFileValid Valid;

    // The destination name: NMagico, then nForm ("F" + form number), then ".dat".
    void InicializarNombreArchivos(const QString& nForm, const QString& NMagico);
    QString NombreArchivo() const { return nombre_; }
    void InicializarPestañas(bool diskette, bool cd, bool b64);

    // Prepares the temporary files, has generador write the records under ventana and checks
    // them. Exito tells whether the destination may be chosen; otherwise the user has been
    // told why and no temporary file is left.
    bool GenerarDiskette(GeneradorRegistros& generador, VentanaProgreso& ventana);
    // Asked from the progress window: the records written are thrown away.
    void Cancelar() { cancelado_ = true; }

    void SumarCantRegistros(long archivo, long cantidad = 1);
    long DarCantRegistros(long archivo) const;
    QString ArchivoDatos(long archivo) const;
    // "HEAD10 01 01 " and the file's record count in six digits, then a line feed.
    QByteArray Encabezado(long archivo) const;

    // The destinations, into carpeta under NombreArchivo(); true when a file was written.
    bool GenerarCD(const QString& carpeta, const CifradoCD::Herramienta& herramienta,
                   const CopiaDestino::Progreso& progreso);
    bool GenerarInternet(const QString& carpeta, const CopiaDestino::Progreso& progreso);

    // Deletes the work files of a destination; BorrarFijo deletes the data file of IdArchivo.
    void EliminarArchivos();
    void BorrarFijo();

    // SalidaRegistros.
    void AgregarReg(const QString& Identificador, long Longitud, long CantMinima,
                    long CantMaxima) override;
    void Escribir(const QString& registro) override;
    void EscribirBloque(const QByteArray& lineas, long cantidad) override;
    void Mensaje_Barra_Tope(int tope, const QString& texto) override;
    void Mensaje_Barra_Value(int valor) override;

  private:
    bool prepararTemporales();
    bool escribirRegistros(GeneradorRegistros& generador, VentanaProgreso& ventana);
    bool verificar();
    void fallar();
    // The work folder of one destination, with the header line and the data file in it.
    QString prepararConEncabezado(long archivo);
    QString destinoEn(const QString& carpeta) const;
    // The last step of a destination: the work files go, the user hears how it ended.
    bool copiar(const QString& origen, qint64 desde, const QByteArray& encabezado,
                const QString& destino, const CopiaDestino::Progreso& progreso, long archivo);

    clsMsgBox& mensaje_;
    QString nombre_;
    std::vector<std::unique_ptr<QTemporaryFile>> datos_;
    std::vector<long> registros_;
    std::unique_ptr<QTemporaryDir> trabajo_;
    VentanaProgreso* ventana_ = nullptr;
    int errorEscritura_ = 0;
    bool cancelado_ = false;
};
