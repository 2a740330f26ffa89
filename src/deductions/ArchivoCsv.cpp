#include "deductions/ArchivoCsv.h"

#include <QStringDecoder>

namespace ArchivoCsv {

namespace {

// Windows-1252 from 0x80 to 0x9F, where it differs from Latin-1; the five codes it leaves
// unassigned keep their own value.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString desdeWindows1252(const QByteArray& bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        texto[i] = b >= 0x80 && b <= 0x9F ? QChar(kWindows1252[b - 0x80]) : QChar(b);
    }
    return texto;
}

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
    return utf8.hasError() ? desdeWindows1252(bytes) : texto;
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
        actual = Linea{numero, {}};
    };
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const bool finDeLinea = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (finDeLinea) {
            if (c == QLatin1Char('\r') && i + 1 < texto.size() &&
                texto[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            ++numero;
        }
        if (entreComillas) {
            if (c != QLatin1Char('"')) {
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
    if (!campo.isEmpty() || !actual.campos.isEmpty() || citado) {
        cerrarLinea();
    }
    return lineas;
}

}  // namespace ArchivoCsv
