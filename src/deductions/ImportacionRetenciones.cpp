/*
 * Reads the certificate file, checks each line, and adds either all the lines or none. importar
 * decodes and splits the bytes with ArchivoCsv. It refuses the whole file when there are fewer
 * than two records, or when the first line looks like data. Each remaining line then goes through
 * filaDe, the rules' validarDatos and a duplicate check, and the first problem found is the one
 * reported. Only when no line was refused are the rows stored together with agregarTodas.
 */
#include "deductions/ImportacionRetenciones.h"

#include "base/registros/Registros.h"
#include "base/valores/Convenciones.h"
#include "deductions/ArchivoCsv.h"
#include "deductions/ReglasRetenciones.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The columns of a line, in the file's order.
enum Columna { kTipo, kCuit, kDenominacion, kConstancia, kFecha, kImporte };

// Decomposes accented letters and drops the combining marks, so "Retención" becomes "Retencion".
QString sinAcentos(const QString& texto) {
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            r += c;
        }
    }
    return r;
}

// Eleven digits, with or without the dashes, are kept as the CUIT field gives them:
// "30-71234567-1". Anything else goes to the rules as it was written.
QString cuitDe(const QString& texto) {
    // Each dash is optional on its own, so "30-712345671" also matches.
    static const QRegularExpression cuit(QStringLiteral("^(\\d{2})-?(\\d{8})-?(\\d)$"));
    const QRegularExpressionMatch m = cuit.match(texto);
    if (!m.hasMatch()) {
        return texto;
    }
    return m.captured(1) + QLatin1Char('-') + m.captured(2) + QLatin1Char('-') + m.captured(3);
}

}  // namespace

ImportacionRetenciones::ImportacionRetenciones(const ReglasRetenciones& reglas,
                                               Registros& registros)
    : reglas_(reglas), registros_(registros) {}

long ImportacionRetenciones::tipoDe(const QString& texto) {
    // The text is trimmed, stripped of accents and upper-cased before comparing, so " percepción "
    // counts as a perception.
    const QString t = sinAcentos(texto.trimmed()).toUpper();
    if (t == QLatin1String("R") || t == QLatin1String("RETENCION") || t == QLatin1String("2")) {
        return ReglasRetenciones::kRetencion;
    }
    if (t == QLatin1String("P") || t == QLatin1String("PERCEPCION") || t == QLatin1String("1")) {
        return ReglasRetenciones::kPercepcion;
    }
    return 0;
}

std::optional<Money> ImportacionRetenciones::importeDe(const QString& texto) {
    QString t = texto.trimmed();
    const int coma = t.lastIndexOf(QLatin1Char(','));
    const int punto = t.lastIndexOf(QLatin1Char('.'));
    QChar decimal;
    // When both marks appear, the later one is the decimal mark: "1.234,56" and "1,234.56" both
    // give 1234.56.
    if (coma >= 0 && punto >= 0) {
        decimal = coma > punto ? QLatin1Char(',') : QLatin1Char('.');
    } else if (coma >= 0 || punto >= 0) {
        const QChar marca = coma >= 0 ? QLatin1Char(',') : QLatin1Char('.');
        // A lone mark is decimal, so "12,5" is 12.5. A repeated mark groups thousands, so
        // "1.234.567" is 1234567, and then no character is decimal.
        if (t.count(marca) == 1) {
            decimal = marca;
        }
    }
    QString numero;
    for (const QChar c : t) {
        // Grouping marks are dropped and the decimal mark becomes "."; every other character,
        // spaces and letters included, is passed on to Money::desdeTexto.
        if (c == decimal) {
            numero += QLatin1Char('.');
        } else if (c != QLatin1Char(',') && c != QLatin1Char('.')) {
            numero += c;
        }
    }
    return Money::desdeTexto(numero);
}

Fila ImportacionRetenciones::filaDe(const ArchivoCsv::Linea& linea, QString& problema) const {
    QStringList campos = linea.campos;
    // Spreadsheets may save trailing empty columns, and those beyond six are dropped: 8 fields
    // with the last two blank count as 6. Missing columns are not added.
    while (campos.size() > kColumnas && campos.last().trimmed().isEmpty()) {
        campos.removeLast();
    }
    if (campos.size() != kColumnas) {
        problema = QStringLiteral("La línea debe tener %1 columnas y tiene %2.")
                       .arg(kColumnas)
                       .arg(campos.size());
        return {};
    }
    for (QString& c : campos) {
        c = c.trimmed();
    }
    const long tipo = tipoDe(campos[kTipo]);
    if (tipo == 0) {
        problema = QStringLiteral("El tipo debe ser Retención (R) o Percepción (P).");
        return {};
    }
    // The length is checked on the name as ReglasRetenciones::denominacion returns it, not as it
    // was written.
    const QString denominacion = ReglasRetenciones::denominacion(campos[kDenominacion]);
    if (denominacion.size() > ReglasRetenciones::kLargoDenominacion) {
        problema = QStringLiteral("La denominación tiene más de %1 caracteres.")
                       .arg(ReglasRetenciones::kLargoDenominacion);
        return {};
    }
    if (campos[kConstancia].size() > ReglasRetenciones::kLargoConstancia) {
        problema = QStringLiteral("El número de constancia tiene más de %1 caracteres.")
                       .arg(ReglasRetenciones::kLargoConstancia);
        return {};
    }
    const std::optional<Money> importe = importeDe(campos[kImporte]);
    // An amount that could not be read is not refused here; the row carries it as null, on to the
    // rules' validarDatos.
    if (importe) {
        if (*importe < Money()) {
            problema = QStringLiteral("El importe no puede ser negativo.");
        } else if (importe->redondeadoLejosDeCero(2) != *importe) {
            problema = QStringLiteral("El importe no puede tener más de dos decimales.");
        } else if (*importe > ReglasRetenciones::kImporteMaximo) {
            problema = QStringLiteral("El importe supera el máximo permitido.");
        }
        if (!problema.isEmpty()) {
            return {};
        }
    }
    // A date that cannot be read also goes on as null.
    const std::optional<QDate> fecha = Convenciones::leerFecha(campos[kFecha]);
    return {{QStringLiteral("Tipo"), qlonglong(tipo)},
            {QStringLiteral("AgenteCuit"), cuitDe(campos[kCuit])},
            {QStringLiteral("AgenteDenom"), denominacion},
            {QStringLiteral("NroConstancia"), campos[kConstancia]},
            {QStringLiteral("Fecha"), fecha ? QVariant(*fecha) : QVariant()},
            {QStringLiteral("Importe"), importe ? QVariant::fromValue(*importe) : QVariant()}};
}

ResultadoImportacion ImportacionRetenciones::importarArchivo(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        ResultadoImportacion r;
        r.error =
            QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(ruta, archivo.errorString());
        return r;
    }
    return importar(archivo.readAll());
}

ResultadoImportacion ImportacionRetenciones::importar(const QByteArray& contenido) {
    ResultadoImportacion r;
    const QVector<ArchivoCsv::Linea> lineas = ArchivoCsv::leer(ArchivoCsv::decodificar(contenido));
    // A file with only the headings, or with nothing at all, has no certificates.
    if (lineas.size() < 2) {
        r.error = QStringLiteral("El archivo no tiene comprobantes para importar.");
        return r;
    }
    // A first line that reads as a certificate means the headings are missing, and taking it
    // as headings would leave that certificate out unseen.
    const QStringList& encabezado = lineas.first().campos;
    // Only the date column is tried; a first line with fewer than five fields is taken as
    // headings.
    if (encabezado.size() > kFecha && Convenciones::leerFecha(encabezado[kFecha].trimmed())) {
        r.error = QStringLiteral(
            "La primera línea del archivo debe tener los títulos de las "
            "columnas: Tipo, CUIT, Denominación, Nro de Constancia, "
            "Fecha e Importe.");
        return r;
    }

    // Starts from the keys already stored, and each accepted line adds its own. A certificate
    // repeated within the file is therefore refused from its second line on.
    QSet<ClaveComprobante> cargados = reglas_.claves();
    QVector<Fila> filas;
    filas.reserve(lineas.size() - 1);
    for (int i = 1; i < lineas.size(); ++i) {
        QString problema;
        const Fila fila = filaDe(lineas[i], problema);
        // validarDatos runs only when filaDe found nothing, and the key check only when both
        // passed, so each refused line carries one reason.
        if (problema.isEmpty()) {
            problema = reglas_.validarDatos(fila).mensaje;
        }
        if (problema.isEmpty()) {
            const ClaveComprobante clave = ReglasRetenciones::clave(fila);
            if (cargados.contains(clave)) {
                problema = ReglasRetenciones::mensajeRepetido();
            } else {
                cargados.insert(clave);
            }
        }
        if (problema.isEmpty()) {
            filas.append(fila);
        } else {
            r.rechazadas.append({lineas[i].numero, problema});
        }
    }
    // A single refused line means nothing is stored: agregadas stays 0 and the caller gets every
    // refused line.
    if (r.rechazadas.isEmpty()) {
        registros_.agregarTodas(filas);
        r.agregadas = filas.size();
    }
    return r;
}
