/*
 * Turns a file's bytes into text, and the text into records. leer picks the separator from the
 * first line with separadorDe, then walks the text one character at a time while tracking the
 * quote state. Records that are blank are dropped with enBlanco.
 */
#include "deductions/ArchivoCsv.h"

#include "base/valores/Windows1252.h"

#include <QStringDecoder>

namespace ArchivoCsv {

namespace {

// Scans only until the first line break, whether inside quotes or not, and a ";" outside quotes
// wins. For example, "a;b",c gives ",".
QChar separadorDe(const QString& texto) {
    bool entreComillas = false;
    for (const QChar c : texto) {
        if (c == QLatin1Char('"')) {
            entreComillas = !entreComillas;
        } else if (!entreComillas && c == QLatin1Char(';')) {
            return c;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            break;
        }
    }
    return QLatin1Char(',');
}

bool enBlanco(const QStringList& campos) {
    for (const QString& c : campos) {
        if (!c.trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString decodificar(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(bytes);
    // A single invalid UTF-8 sequence sends the whole file to Windows-1252.
    return utf8.hasError() ? Windows1252::decodificar(bytes) : texto;
}

QVector<Linea> leer(const QString& texto) {
    const QChar separador = separadorDe(texto);
    QVector<Linea> lineas;
    Linea actual{1, {}};
    QString campo;
    int numero = 1;
    bool entreComillas = false;
    bool citado = false;  // the field began with a quote
    auto cerrarCampo = [&] {
        actual.campos.append(campo);
        campo.clear();
        citado = false;
    };
    auto cerrarLinea = [&] {
        cerrarCampo();
        if (!enBlanco(actual.campos)) {
            lineas.append(actual);
        }
        // numero has already been advanced past the break, so the next record starts on the line
        // after it.
        actual = Linea{numero, {}};
    };
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const bool finDeLinea = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (finDeLinea) {
            // A CR LF pair counts as one break and one line.
            if (c == QLatin1Char('\r') && i + 1 < texto.size() &&
                texto[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            ++numero;
        }
        if (entreComillas) {
            if (c != QLatin1Char('"')) {
                // Line breaks inside quotes are kept as a single \n, whatever their form in the
                // file.
                campo += finDeLinea ? QStringLiteral("\n") : QString(c);
            } else if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else {
                entreComillas = false;
            }
        } else if (c == QLatin1Char('"') && campo.isEmpty() && !citado) {
            entreComillas = true;
            citado = true;
        } else if (c == separador) {
            cerrarCampo();
        } else if (finDeLinea) {
            cerrarLinea();
        } else {
            campo += c;
        }
    }
    // Closes a last record that has no final line break; after a final break, nothing is left
    // pending.
    if (!campo.isEmpty() || !actual.campos.isEmpty() || citado) {
        cerrarLinea();
    }
    return lineas;
}

}  // namespace ArchivoCsv
