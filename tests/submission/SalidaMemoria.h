#pragma once

#include "base/valores/Windows1252.h"
#include "submission/ClsFileValid.h"
#include "submission/GeneradorRegistros.h"
#include "submission/TextoRegistro.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QVector>

// The writer's side of a generator kept in memory: the file's bytes as the writer puts them
// in temporary file 1, the record types registered with the checks, and the progress.
class SalidaMemoria : public SalidaRegistros {
  public:
    explicit SalidaMemoria(clsMsgBox& mensaje) : valid(mensaje) {}

    void AgregarReg(const QString& Identificador, long Longitud, long CantMinima,
                    long CantMaxima) override {
        valid.AgregarReg(Identificador, Longitud, CantMinima, CantMaxima);
    }
    void Escribir(const QString& registro) override {
        contenido += TextoRegistro(registro) + '\n';
        ++cantidad;
    }
    void Mensaje_Barra_Tope(int t, const QString& texto) override {
        tope = t;
        textoBarra = texto;
    }
    void Mensaje_Barra_Value(int valor) override { avances << valor; }

    // The records as lines, without their line feeds.
    QStringList lineas() const {
        QStringList l = Windows1252::decodificar(contenido).split(QLatin1Char('\n'));
        l.removeLast();
        return l;
    }
    // The first two characters of each record.
    QStringList tipos() const {
        QStringList t;
        for (const QString& l : lineas()) {
            t << l.left(2);
        }
        return t;
    }
    // Writes the bytes to a file, as temporary file 1 holds them.
    void guardar(const QString& ruta) const {
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(contenido);
        }
    }
    // The registered length of a type.
    long longitud(const QString& tipo) const {
        for (const ClsDescriptor& d : valid.Datos().Descriptores()) {
            if (d.Identificador == tipo) {
                return d.Longitud;
            }
        }
        return -1;
    }

    ClsFileValid valid;
    QByteArray contenido;
    long cantidad = 0;
    int tope = 0;
    QString textoBarra;
    QVector<int> avances;
};
