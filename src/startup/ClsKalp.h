#pragma once

#include "base/esquema/AbridorBases.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QTemporaryDir;

class clsMsgBox;

// The program's binding to the host application: the taxpayer the host started the run for,
// and every opening of a database file (password, between-runs scramble, table update,
// closing everything). One instance lives for the whole run.
//
// Settings live in "VoRT.ini" in the program folder (section [Kalp]): the database password
// (Clave) and the place of the host-folder marker file (MarcaZert). Each has its default
// when the file or the key is missing.
class ClsKalp : public AbridorBases {
  public:
    static constexpr const char* kArchivoAjustes = "VoRT.ini";
    static constexpr const char* kClavePorDefecto = "vUhoLetMizaS";

    explicit ClsKalp(clsMsgBox& mensaje, const QString& path = QString());

    QString Cuit;
    QString Descripcion;
    long nContrib = 0;
    long TipoPersona = 0;
    long FormaJuridica = 0;
    QString Path;

    // Binds the run to the taxpayer named by the command line; shows its own message and
    // answers false when it cannot.
    bool Cargar(const QString& LineaComando, const QString& pPath);

    // Opens one database file: makes it writable and undoes the scramble first (only in
    // Escritura). On failure shows the reason naming the file and answers false.
    bool AbrirBaseMdb(const QString& Direccion, BaseDatos& base,
                      BaseDatos::Modo modo = BaseDatos::Modo::Escritura) override;
    // What AbrirBaseMdb does before opening: the file is then plain, or the answer is false
    // and the reason shown.
    bool PrepararBaseMdb(const QString& Direccion,
                         BaseDatos::Modo modo = BaseDatos::Modo::Escritura);

    // ";PWD=" followed by the password setting. SQLite has no use for it.
    QString DarPWD() const;

    // Toggles the scramble of the file; on failure shows "Ha ocurrido un error al
    // desencriptar la base de datos" with the file and the cause, and answers false.
    bool encriptoDesencripto(const QString& Base);
    // Scrambles a plain database file; leaves any other file as it is.
    bool Mezclar(const QString& Base);

    // The taxpayer's address in the host database, or " " when it has none.
    QString ObtenerDirección();
    // The first line of the host-folder marker file, ending in a separator; empty when the
    // file cannot be read.
    QString DarPathZERT() const;
    QString RutaMarcaZert() const;

    // Replaces the permitted tables of the system database with those of the update file:
    // all or nothing. Gives back the empty text on success, else the error text.
    QString ActualizarBaseSistemas(const QString& PathBaseOld, const QString& PathBaseNew,
                                   const QStringList& pTablasPermitidas);

    // Closes every database connection the program has open.
    static void CerrarSistema();

    QString RutaKalp() const;
    clsMsgBox& Mensaje() const override { return mensaje_; }

  private:
    // Opens a private, plain copy of the update file; false when it is no database.
    static bool abrirActualizacion(const QString& ruta, BaseDatos& base,
                                   std::unique_ptr<QTemporaryDir>& carpeta);
    QVariant ajuste(const QString& clave, const QVariant& porDefecto) const;

    clsMsgBox& mensaje_;
};
