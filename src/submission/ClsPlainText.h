#pragma once

#include <QFile>
#include <QString>

class clsMsgBox;

// Reads a text file line by line, whatever its line breaks (CR LF, LF or CR). A line is
// looked for in a block from its start, ten times larger while it does not fit; the file is
// read ahead in large pieces, so that a line costs no call to the system. Bytes are
// characters (the submission files are ANSI text).
class ClsPlainText {
  public:
    // A line that does not fit a block of this size is refused.
    static constexpr int kBloqueMaximo = 99999;

    explicit ClsPlainText(clsMsgBox& mensaje) : mensaje_(mensaje) {}

    // False when the file cannot be opened.
    bool AbrirArchivo(const QString& archivo, int tamBloque);
    // The next line without its break. False after the last line, and when a line is too
    // long for the largest block (after telling the user; Fallo() then holds).
    bool LeerLinea(QString& linea);
    void CerrarArchivo();

    bool Fallo() const { return fallo_; }
    static QString MensajeLineaLarga() {
        return QStringLiteral("Hay una línea error en el archivo seleccionado, verifique el mismo");
    }

  private:
    // Makes datos_ hold the bytes of the file from desde, cantidad of them or to its end.
    void cargar(qint64 desde, qint64 cantidad);

    clsMsgBox& mensaje_;
    QFile archivo_;
    QByteArray datos_;
    qint64 inicioDatos_ = 0;  // where in the file datos_ begins
    qint64 largo_ = 0;
    qint64 posicion_ = -1;  // 1-based; -1 once the last line was given
    int bloque_ = 0;
    bool fallo_ = false;
};
