/*
 * Keeps the registered record types and checks a finished file against them. VerificarArchivo
 * resets each type's counter kept in Opcional, reads the file line by line counting occurrences
 * and measuring lengths, then compares each count with its limits in registration order. Opcional
 * therefore holds the counts of the latest check.
 */
#include "submission/ClsFileData.h"

#include "submission/ClsPlainText.h"

#include <stdexcept>

void ClsFileData::AgregarDescrip(const QString& Identificador, long Longitud, long CantMinima,
                                 long CantMaxima) {
    if (buscar(Identificador) != nullptr) {
        throw std::invalid_argument("record type registered twice: " + Identificador.toStdString());
    }
    ClsDescriptor d;
    d.Identificador = Identificador;
    d.Longitud = Longitud;
    d.CantMinima = CantMinima;
    d.CantMaxima = CantMaxima;
    descriptores_.append(d);
}

// Linear search returning a pointer into descriptores_, which stays valid only while the vector is
// not changed.
ClsDescriptor* ClsFileData::buscar(const QString& identificador) {
    for (ClsDescriptor& d : descriptores_) {
        if (d.Identificador == identificador) {
            return &d;
        }
    }
    return nullptr;
}

QString ClsFileData::VerificarArchivo(const QString& archivo, clsMsgBox& mensaje) {
    for (ClsDescriptor& d : descriptores_) {
        d.Opcional = QStringLiteral("0");
    }
    ClsPlainText texto(mensaje);
    if (!texto.AbrirArchivo(archivo, 5000)) {
        return QStringLiteral("No se puede abrir el archivo ") + archivo;
    }
    ClsDescriptor* actual = nullptr;
    QString anterior;
    QString linea;
    while (texto.LeerLinea(linea)) {
        // Lines shorter than two characters have no type; they are skipped without being measured.
        if (linea.size() < 2) {
            continue;
        }
        const QStringView tipo = QStringView(linea).left(2);
        if (tipo != anterior) {
            anterior = tipo.toString();
            actual = buscar(anterior);
            if (actual != nullptr) {
                actual->Opcional = QString::number(actual->Opcional.toLong() + 1);
            }
        }
        // The first line of wrong length ends the check; the message gives its type and measured
        // length.
        if (actual != nullptr && linea.size() != actual->Longitud) {
            texto.CerrarArchivo();
            return QStringLiteral("En el registro ") + anterior +
                   QStringLiteral(" ha ocurrido un error de longitud ") +
                   QString::number(linea.size());
        }
    }
    texto.CerrarArchivo();
    // A file that could not be read to its end is not a valid file.
    if (texto.Fallo()) {
        return ClsPlainText::MensajeLineaLarga();
    }
    // Counts are compared only after the whole file is read, in registration order, and the first
    // failing type is reported.
    for (const ClsDescriptor& d : descriptores_) {
        const long cantidad = d.Opcional.toLong();
        if (cantidad < d.CantMinima) {
            return QStringLiteral("El registro requerido ") + d.Identificador +
                   QStringLiteral(" debería figurar por lo menos ") +
                   QString::number(d.CantMinima) + QStringLiteral(" en el diskette");
        }
        // A maximum of -1 means no upper limit.
        if (d.CantMaxima != -1 && cantidad > d.CantMaxima) {
            return QStringLiteral("El registro ") + d.Identificador +
                   QStringLiteral(" se encuentra mas veces de las permitidas (") +
                   QString::number(cantidad) + QLatin1Char(')');
        }
    }
    return QString();
}
