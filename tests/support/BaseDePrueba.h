#pragma once

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"

#include <QTemporaryDir>
#include <memory>

// A program folder in a temporary directory with the real system database built from the
// project's source and a data database holding every described table, open and linked as
// during a run, with the context of one taxpayer.
class BaseDePrueba {
  public:
    static constexpr const char* kCuit = "30712345675";

    explicit BaseDePrueba(const QString& cuit = QString::fromLatin1(kCuit));

    QString carpeta() const { return dir_.path(); }
    QString rutaSistema() const;
    QString rutaDatos() const;

    BaseDatos& base() { return base_; }
    ClsSistema& sistema() { return *sistema_; }
    MsgBoxGrabador& mensajes() { return mensajes_; }

    // Adds a declaration row and makes it the context.
    void crearDeclaracion(long codDJ, int anio, int mes, int secuencia = 0);
    // Gives the context general data with that inscription date and loads the context's
    // facts, as a screen of it is opened.
    void inscribir(const QDate& fecha);
    // Adds an activity to the catalogue of the system database, valid in every period.
    void agregarActividad(const QString& codigo, const QString& descripcion);

    // Every row of every local table that holds rows of the CUIT (the taxpayer's by
    // default), as sorted text: two equal texts mean nothing of the taxpayer changed.
    QString contenido(const QString& cuit = QString());
    // Each row of a query as its values joined by "|", a null value written "null".
    QStringList filas(const Sentencia& consulta);

    // Every table the schema description names, created as the first start does; the
    // system database must be attached.
    static void crearTablasDescritas(BaseDatos& datos);

  private:
    QTemporaryDir dir_;
    BaseDatos base_;
    MsgBoxGrabador mensajes_;
    std::unique_ptr<ClsSistema> sistema_;
};
