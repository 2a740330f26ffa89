#include "submission/ClsPlainText.h"

#include "base/mensajes/clsMsgBox.h"

bool ClsPlainText::AbrirArchivo(const QString& archivo, int tamBloque) {
    CerrarArchivo();
    archivo_.setFileName(archivo);
    if (!archivo_.open(QIODevice::ReadOnly)) {
        return false;
    }
    largo_ = archivo_.size();
    datos_.clear();
    inicioDatos_ = 0;
    posicion_ = 1;
    bloque_ = qMax(tamBloque, 1);
    fallo_ = false;
    return true;
}

void ClsPlainText::CerrarArchivo() {
    archivo_.close();
    posicion_ = -1;
}

namespace {
// What is read ahead at once.
constexpr qint64 kLectura = 1 << 20;
}  // namespace

void ClsPlainText::cargar(qint64 desde, qint64 cantidad) {
    if (desde >= inicioDatos_ && desde + cantidad <= inicioDatos_ + datos_.size()) {
        return;
    }
    // What is still ahead is kept; the rest is read on, in one large piece.
    const qint64 guardado = inicioDatos_ + datos_.size();
    if (desde >= inicioDatos_ && desde <= guardado) {
        datos_.remove(0, desde - inicioDatos_);
    } else {
        datos_.clear();
        archivo_.seek(desde);
    }
    inicioDatos_ = desde;
    const QByteArray leido = archivo_.read(std::max(cantidad - datos_.size(), kLectura));
    datos_.append(leido);
}

bool ClsPlainText::LeerLinea(QString& linea) {
    linea.clear();
    if (posicion_ == -1) {
        return false;
    }
    // The largest block a line may take.
    qint64 bloque = bloque_;
    while (bloque * 10 <= kBloqueMaximo) {
        bloque *= 10;
    }
    const qint64 desde = posicion_ - 1;
    const qint64 resto = std::max<qint64>(largo_ - desde, 0);
    // One byte past the block tells whether a CR that ends it goes with a LF.
    cargar(desde, std::min(resto, bloque + 1));
    const char* datos = datos_.constData() + (desde - inicioDatos_);
    const qint64 disponibles = std::min<qint64>(datos_.size() - (desde - inicioDatos_), resto);
    const qint64 mirados = std::min(disponibles, bloque);
    // The first break of any kind ends the line, so that a file mixing kinds is read
    // line by line too; CR LF counts as one break.
    for (qint64 i = 0; i < mirados; ++i) {
        if (datos[i] == '\r' || datos[i] == '\n') {
            const int separador =
                datos[i] == '\r' && i + 1 < disponibles && datos[i + 1] == '\n' ? 2 : 1;
            linea = QString::fromLatin1(datos, i);
            posicion_ += i + separador;
            return true;
        }
    }
    if (disponibles <= bloque) {
        linea = QString::fromLatin1(datos, disponibles);
        posicion_ = -1;
        return true;
    }
    fallo_ = true;
    posicion_ = -1;
    mensaje_.Error(MensajeLineaLarga());
    return false;
}
