#include "submission/ClsPlainText.h"

#include "base/mensajes/clsMsgBox.h"

bool ClsPlainText::AbrirArchivo(const QString& archivo, int tamBloque) {
    CerrarArchivo();
    archivo_.setFileName(archivo);
    if (!archivo_.open(QIODevice::ReadOnly)) {
        return false;
    }
    largo_ = archivo_.size();
    posicion_ = 1;
    bloque_ = qMax(tamBloque, 1);
    fallo_ = false;
    return true;
}

void ClsPlainText::CerrarArchivo() {
    archivo_.close();
    posicion_ = -1;
}

bool ClsPlainText::LeerLinea(QString& linea) {
    linea.clear();
    if (posicion_ == -1) {
        return false;
    }
    for (;;) {
        archivo_.seek(posicion_ - 1);
        const QByteArray bloque = archivo_.read(bloque_);
        const bool hastaElFinal = posicion_ - 1 + bloque.size() >= largo_;
        // The first break of any kind ends the line, so that a file mixing kinds is read
        // line by line too; CR LF counts as one break, also when a block splits it.
        int corte = -1;
        for (int i = 0; i < bloque.size() && corte < 0; ++i) {
            if (bloque[i] == '\r' || bloque[i] == '\n') {
                corte = i;
            }
        }
        if (corte >= 0) {
            int separador = 1;
            if (bloque[corte] == '\r') {
                char siguiente = 0;
                if (corte + 1 < bloque.size()) {
                    siguiente = bloque[corte + 1];
                } else if (!hastaElFinal) {
                    archivo_.seek(posicion_ + corte);
                    archivo_.getChar(&siguiente);
                }
                separador = siguiente == '\n' ? 2 : 1;
            }
            linea = QString::fromLatin1(bloque.left(corte));
            posicion_ += corte + separador;
            return true;
        }
        if (hastaElFinal) {
            linea = QString::fromLatin1(bloque);
            posicion_ = -1;
            return true;
        }
        if (qint64(bloque_) * 10 > kBloqueMaximo) {
            fallo_ = true;
            posicion_ = -1;
            mensaje_.Error(MensajeLineaLarga());
            return false;
        }
        bloque_ *= 10;
    }
}
