/*
 * Reads the batch tool's command line into a PedidoLote. LeerArgumentosLote walks the arguments
 * once: a flag is taken as it comes, and an option that needs a value takes the next argument. It
 * then checks the options as a whole. CUITs typed with --cuit and CUITs read by leerCuits from a
 * --cuits file both pass through cuitLimpio and gather in one list, which loses its repeats at the
 * end. AyudaLote gives the usage text that -h or --help asks for.
 */
#include "batch/ArgumentosLote.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// A CUIT as typed, without dashes: eleven digits, or empty when it is not one.
QString cuitLimpio(QString texto) {
    // Dashes go before trimming, so "20-12345678-9" becomes "20123456789"; spaces left between the
    // digits still make the match fail.
    texto.remove(QLatin1Char('-'));
    texto = texto.trimmed();
    // Built once; the anchors demand that the whole text be exactly eleven digits.
    static const QRegularExpression once(QStringLiteral("^\\d{11}$"));
    return once.match(texto).hasMatch() ? texto : QString();
}

// Appends to cuits instead of replacing it, so several --cuits files and --cuit options add up.
// The first bad line stops the reading with error set, and the caller then gives up on the whole
// command line.
bool leerCuits(const QString& archivo, QStringList& cuits, QString& error) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("No se pudo leer el archivo de CUIT «%1»: %2")
                    .arg(archivo, f.errorString());
        return false;
    }
    QTextStream entrada(&f);
    // Counts every line read, blank and "#" lines included, so the error names the line as it
    // stands in the file.
    int numero = 0;
    while (!entrada.atEnd()) {
        const QString linea = entrada.readLine().trimmed();
        ++numero;
        // The line is already trimmed, so an indented "#" line is skipped too.
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QString cuit = cuitLimpio(linea);
        if (cuit.isEmpty()) {
            error = QStringLiteral("%1, línea %2: «%3» no es un CUIT de 11 dígitos.")
                        .arg(archivo)
                        .arg(numero)
                        .arg(linea);
            return false;
        }
        cuits << cuit;
    }
    return true;
}

}  // namespace

QString AyudaLote() {
    return QStringLiteral(
        "Uso: lote --periodo AAAA-MM (--cuit CUIT ... | --cuits ARCHIVO | --todos) [opciones]\n"
        "\n"
        "Liquida e imprime las declaraciones juradas de un mes para muchos contribuyentes a la\n"
        "vez, con los mismos controles que las pantallas. Sin --liquidar sólo muestra lo que\n"
        "haría y no cambia nada.\n"
        "\n"
        "Opciones:\n"
        "  --periodo AAAA-MM      mes declarado (obligatorio)\n"
        "  --cuit CUIT            un contribuyente; puede repetirse\n"
        "  --cuits ARCHIVO        un CUIT por línea (las líneas con # se saltean)\n"
        "  --todos                todos los contribuyentes de la base de datos\n"
        "  --gravamen G           vort, sela o ambos (por omisión ambos)\n"
        "  --simular              muestra lo que haría, sin cambiar nada (por omisión)\n"
        "  --liquidar             liquida lo que no está liquidado\n"
        "  --fecha-pago AAAA-MM-DD  fecha de pago/presentación (obligatoria con --liquidar)\n"
        "  --salida CARPETA       escribe en CARPETA/CUIT los papeles de trabajo, el formulario\n"
        "                         y los volantes en PDF y, al liquidar, el resumen en\n"
        "                         CARPETA/resumen.csv\n"
        "  --sin-pdf              no escribe los PDF\n"
        "  --csv ARCHIVO          escribe el resumen CSV en ARCHIVO\n"
        "  --programa CARPETA     carpeta del programa (por omisión la de vort)\n"
        "  -h, --help             muestra esta ayuda\n"
        "\n"
        "Termina con 0 cuando todos los contribuyentes se procesaron bien, 1 cuando alguno\n"
        "falló o fue omitido, 2 ante un error en los argumentos y 3 cuando no pudo abrir la\n"
        "carpeta del programa (por ejemplo, porque el programa está abierto).\n");
}

std::optional<PedidoLote> LeerArgumentosLote(const QStringList& argumentos, QString& error) {
    PedidoLote p;
    // Kept only to reject it together with --liquidar; not settling is already the default.
    bool simular = false;
    // Takes the next argument by moving the caller's index, so the loop's own ++i then steps past
    // the value. At the last argument it sets error and yields nothing.
    const auto valor = [&](int& i, const QString& opcion) -> std::optional<QString> {
        if (i + 1 >= argumentos.size()) {
            error = QStringLiteral("Falta el valor de %1.").arg(opcion);
            return std::nullopt;
        }
        return argumentos[++i];
    };
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        // Help returns at once with what was read so far and skips the final checks; an invalid
        // argument before it has already ended the reading with an error.
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            p.ayuda = true;
            return p;
        }
        if (a == QLatin1String("--todos")) {
            p.todos = true;
        } else if (a == QLatin1String("--simular")) {
            simular = true;
        } else if (a == QLatin1String("--liquidar")) {
            p.opciones.liquidar = true;
        } else if (a == QLatin1String("--sin-pdf")) {
            p.opciones.pdf = false;
        } else if (a == QLatin1String("--periodo") || a == QLatin1String("--cuit") ||
                   a == QLatin1String("--cuits") || a == QLatin1String("--gravamen") ||
                   a == QLatin1String("--fecha-pago") || a == QLatin1String("--salida") ||
                   a == QLatin1String("--csv") || a == QLatin1String("--programa")) {
            // Every option listed above needs a value; a missing one has already set error.
            const std::optional<QString> v = valor(i, a);
            if (!v) {
                return std::nullopt;
            }
            if (a == QLatin1String("--periodo")) {
                // Adding "-01" lets the ISO date parser check the year and month. The length check
                // then accepts only seven characters, as in "2024-03".
                const QDate mes = QDate::fromString(*v + QStringLiteral("-01"), Qt::ISODate);
                if (!mes.isValid() || v->size() != 7) {
                    error = QStringLiteral("El período «%1» no es AAAA-MM.").arg(*v);
                    return std::nullopt;
                }
                p.opciones.año = mes.year();
                p.opciones.mes = mes.month();
            } else if (a == QLatin1String("--cuit")) {
                const QString cuit = cuitLimpio(*v);
                if (cuit.isEmpty()) {
                    error = QStringLiteral("«%1» no es un CUIT de 11 dígitos.").arg(*v);
                    return std::nullopt;
                }
                p.cuits << cuit;
            } else if (a == QLatin1String("--cuits")) {
                if (!leerCuits(*v, p.cuits, error)) {
                    return std::nullopt;
                }
            } else if (a == QLatin1String("--gravamen")) {
                // Case does not matter. vort stays on unless "sela" was asked, and sela unless
                // "vort", so "ambos" keeps both on.
                const QString g = v->toLower();
                if (g != QLatin1String("vort") && g != QLatin1String("sela") &&
                    g != QLatin1String("ambos")) {
                    error = QStringLiteral("El gravamen «%1» no es vort, sela ni ambos.").arg(*v);
                    return std::nullopt;
                }
                p.opciones.vort = g != QLatin1String("sela");
                p.opciones.sela = g != QLatin1String("vort");
            } else if (a == QLatin1String("--fecha-pago")) {
                p.opciones.fechaPago = QDate::fromString(*v, Qt::ISODate);
                // Only the ten-character form is accepted, as in "2024-04-15".
                if (!p.opciones.fechaPago.isValid() || v->size() != 10) {
                    error = QStringLiteral("La fecha de pago «%1» no es AAAA-MM-DD.").arg(*v);
                    return std::nullopt;
                }
            } else if (a == QLatin1String("--salida")) {
                // A relative folder is made absolute against the current directory at the time of
                // reading.
                p.opciones.salida = QDir(*v).absolutePath();
            } else if (a == QLatin1String("--csv")) {
                p.csv = *v;
            } else {
                // The only option left here is --programa.
                p.opciones.programa = QDir(*v).absolutePath();
            }
        } else {
            error = QStringLiteral("Opción desconocida: %1").arg(a);
            return std::nullopt;
        }
    }
    // año stays 0 only when --periodo never came. The checks run in this order and only the first
    // problem is reported.
    if (p.opciones.año == 0) {
        error = QStringLiteral("Falta --periodo.");
    } else if (p.todos == !p.cuits.isEmpty()) {
        error = QStringLiteral("Indique los contribuyentes con --cuit o --cuits, o --todos.");
    } else if (simular && p.opciones.liquidar) {
        error = QStringLiteral("--simular y --liquidar no van juntos.");
    } else if (p.opciones.liquidar && !p.opciones.fechaPago.isValid()) {
        error = QStringLiteral("--liquidar necesita --fecha-pago.");
    }
    if (!error.isEmpty()) {
        return std::nullopt;
    }
    // The default summary path applies only to a settling run with an output folder; a --csv given
    // explicitly always wins.
    if (p.csv.isEmpty() && !p.opciones.salida.isEmpty() && p.opciones.liquidar) {
        p.csv = QDir(p.opciones.salida).filePath(QStringLiteral("resumen.csv"));
    }
    // A CUIT repeated, also across a file and --cuit, keeps only its first place.
    p.cuits.removeDuplicates();
    return p;
}
