/*
 * Inspects a submission file and reports what it holds and what is wrong with it. Inspeccionar
 * works on raw bytes: it rejects empty or oversized input, decodes an internet (base64) file,
 * takes off a CD header line and checks that line's declared count, and drops line endings. It
 * then guesses the file's kind and checks every line against its layout, along with the occurrence
 * counts. Last, it runs the writer's own check on a temporary copy of the body.
 * InspeccionarArchivo reads from disk and, when a CD file's body is not readable, decrypts it with
 * the key and inspects it again. Aprobado and Informe summarise the Resultado.
 */
#include "submission/InspeccionArchivo.h"

#include "base/mensajes/MsgBoxGrabador.h"
#include "base/valores/Windows1252.h"
#include "submission/CifradoCD.h"
#include "submission/ClsFileData.h"
#include "submission/ClsFileValid.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace InspeccionArchivo {

namespace {

using Clase = DisenosRegistro::Clase;

// The CD header's prefix, tested before the records are split into lines.
const QByteArray kCabecera = QByteArrayLiteral("HEAD10 ");

bool digito(char c) {
    return c >= '0' && c <= '9';
}

bool soloDigitos(const QString& texto) {
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// Plain records start with a record type or with the CD header line.
bool pareceRegistros(const QByteArray& b) {
    // The size test keeps b[1] in range; "01..." passes while "A1" or a single digit does not.
    return b.startsWith(kCabecera) || (b.size() >= 2 && digito(b[0]) && digito(b[1]));
}

// Every byte must pass ClsFileValid::ValidarCaracter; line breaks included, so they must be
// accepted there.
bool esBase64(const QByteArray& b) {
    for (const char c : b) {
        if (!ClsFileValid::ValidarCaracter(c)) {
            return false;
        }
    }
    return true;
}

// The kind told by the header's levy code and by the records that only one kind has.
Clase claseDe(const QStringList& lineas) {
    // The flags are sticky: one matching line anywhere sets each for good.
    bool pago = false;
    bool multa = false;
    bool sela = false;
    for (const QString& l : lineas) {
        pago = pago || (l.startsWith(QLatin1String("02")) && l.size() == 30);
        multa = multa || (l.startsWith(QLatin1String("03")) && l.size() == 76);
        sela = sela || l.startsWith(QLatin1String("16")) || l.startsWith(QLatin1String("17")) ||
               l.startsWith(QLatin1String("18"));
    }
    // The levy code is characters 10 to 13 of the first line, and only when that line is a record
    // 01; otherwise it is empty.
    const QString codigo = !lineas.isEmpty() && lineas.first().startsWith(QLatin1String("01"))
                               ? lineas.first().mid(9, 4)
                               : QString();
    // The order decides ties. Any 30-character record 02 makes a payment. Next, a fine has a
    // 76-character record 03, or a non-empty code other than 6050 or 6053 with no record 16 to 18
    // (code 6052 alone gives a fine). Otherwise 6053 or a SELA record gives SELA, and anything
    // else, even an empty code, gives VoRT.
    if (pago) {
        return Clase::Pago;
    }
    if (multa || (codigo != QLatin1String("6050") && codigo != QLatin1String("6053") &&
                  !codigo.isEmpty() && !sela)) {
        return Clase::Multa;
    }
    return sela || codigo == QLatin1String("6053") ? Clase::DeclaracionSELA
                                                   : Clase::DeclaracionVoRT;
}

// What is wrong with a field's text, empty when nothing.
QString problemaDeCampo(const CampoRegistro& c, const QString& texto) {
    // Text fields are never judged; Constante is compared exactly, spaces included.
    switch (c.forma) {
        case FormaCampo::Constante:
            return texto == c.constante ? QString()
                                        : QStringLiteral("debería ser \"%1\"").arg(c.constante);
        case FormaCampo::Numero:
        case FormaCampo::Cuit:
            return soloDigitos(texto) ? QString() : QStringLiteral("no es un número");
        case FormaCampo::Fecha:
            if (!soloDigitos(texto)) {
                return QStringLiteral("no es una fecha aaaammdd");
            }
            // All zeros is accepted as "no date"; otherwise the digits must parse as yyyyMMdd, so
            // a month 13 fails.
            return texto == QLatin1String("00000000") ||
                           QDate::fromString(texto, QStringLiteral("yyyyMMdd")).isValid()
                       ? QString()
                       : QStringLiteral("no es una fecha válida");
        case FormaCampo::Marca:
        case FormaCampo::Signo:
            return texto == QLatin1String("0") || texto == QLatin1String("1")
                       ? QString()
                       : QStringLiteral("debería ser 0 o 1");
        case FormaCampo::Texto:
            break;
    }
    return QString();
}

QString rango(const CampoRegistro& c) {
    // A 1-based inclusive span: position 3 with width 4 gives "3-6".
    return QStringLiteral("%1-%2").arg(c.posicion).arg(c.posicion + c.ancho - 1);
}

// The field where a line of the wrong length stops matching its layout.
QString campoDelCorte(const DisenoRegistro& d, int largo) {
    for (const CampoRegistro& c : d.campos) {
        // The first field that ends past the line's length is where it breaks: a field at 3 of
        // width 4 ends at 6, so a 5-character line stops there. When every field fits, the line is
        // taken as too long.
        if (largo < c.posicion + c.ancho - 1) {
            return QStringLiteral("queda incompleto el campo %1 (%2 %3)")
                .arg(c.nombre, rango(c), c.formato());
        }
    }
    return QStringLiteral("sobran %1 caracteres tras el último campo").arg(largo - d.longitud);
}

// The writer's own check of the records, on a copy of the body.
QString verificacionDelEscritor(const QByteArray& cuerpo, Clase clase) {
    // VerificarArchivo works on a path, so the body is written to a file in a temporary directory.
    // The directory is removed when this function returns.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        return QStringLiteral("No se pudo preparar la verificación.");
    }
    const QString ruta = dir.filePath(QStringLiteral("registros.dat"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(cuerpo) != cuerpo.size()) {
        return QStringLiteral("No se pudo preparar la verificación.");
    }
    f.close();
    ClsFileData datos;
    // The same layouts the writer registers for this kind, with their lengths and counts. The
    // result is the check's message, which Aprobado requires to be empty.
    for (const DisenosRegistro::Id id : DisenosRegistro::deArchivo(clase)) {
        const DisenoRegistro& d = DisenosRegistro::diseno(id);
        datos.AgregarDescrip(d.tipo, d.longitud, d.cantMinima, d.cantMaxima);
    }
    MsgBoxGrabador mensajes;
    return datos.VerificarArchivo(ruta, mensajes);
}

void revisarLinea(Resultado& r, int numero, const QString& linea,
                  const QHash<QString, const DisenoRegistro*>& disenos) {
    const QString donde = QStringLiteral("Línea %1").arg(numero);
    // Too short to carry a type: listed, but not counted as a problem.
    if (linea.size() < 2) {
        r.registros << donde + QStringLiteral(": vacía o de un carácter (no se mide)");
        return;
    }
    const QString tipo = linea.left(2);
    // value() gives null for a type this kind does not register.
    const DisenoRegistro* d = disenos.value(tipo);
    if (d == nullptr) {
        r.registros
            << QStringLiteral("%1: registro %2 desconocido: \"%3\"").arg(donde, tipo, linea);
        r.problemas << QStringLiteral(
                           "%1, registro %2: tipo que este archivo no registra; no se "
                           "mide ni se cuenta")
                           .arg(donde, tipo);
        return;
    }
    r.registros << QStringLiteral("%1: registro %2 (%3), %4 caracteres")
                       .arg(donde, tipo, d->descripcion)
                       .arg(linea.size());
    // Field contents are judged only on a line of exact length, since the positions mean nothing
    // otherwise; the fields are still listed, with mid clipping what a short line lacks.
    const bool largoJusto = linea.size() == d->longitud;
    if (!largoJusto) {
        r.problemas << QStringLiteral("%1, registro %2: longitud %3 en vez de %4; %5")
                           .arg(donde, tipo)
                           .arg(linea.size())
                           .arg(d->longitud)
                           .arg(campoDelCorte(*d, linea.size()));
    }
    for (const CampoRegistro& c : d->campos) {
        const QString texto = linea.mid(c.posicion - 1, c.ancho);
        r.registros << QStringLiteral("    %1 %2 %3: \"%4\"")
                           .arg(rango(c).leftJustified(7), c.formato().leftJustified(7), c.nombre,
                                texto);
        const QString problema = largoJusto ? problemaDeCampo(c, texto) : QString();
        if (!problema.isEmpty()) {
            r.problemas << QStringLiteral("%1, registro %2, campo %3 (%4 %5): \"%6\" %7")
                               .arg(donde, tipo, c.nombre, rango(c), c.formato(), texto, problema);
        }
    }
    // Each character is encoded to Windows-1252 and tested against the same ranges Escribir turns
    // into spaces; only the first one found on a line is reported.
    for (const QChar ch : linea) {
        const ushort u = Windows1252::codificar(QString(ch)).at(0) & 0xFF;
        if (u < 32 || (u >= 128 && u <= 159)) {
            r.problemas << QStringLiteral("%1, registro %2: lleva un carácter de control (%3)")
                               .arg(donde, tipo)
                               .arg(u);
            break;
        }
    }
}

// Occurrences counted as the writer's check counts them: a run of lines of one type is one.
void revisarCantidades(Resultado& r, const QStringList& lineas, Clase clase) {
    QHash<QString, long> grupos;
    QString anterior;
    for (const QString& l : lineas) {
        if (l.size() < 2) {
            continue;
        }
        if (l.left(2) != anterior) {
            anterior = l.left(2);
            ++grupos[anterior];
        }
    }
    // Only this kind's types are checked. An absent type counts 0, and a maximum of -1 means
    // unlimited.
    for (const DisenosRegistro::Id id : DisenosRegistro::deArchivo(clase)) {
        const DisenoRegistro& d = DisenosRegistro::diseno(id);
        const long n = grupos.value(d.tipo);
        if (n < d.cantMinima) {
            r.problemas << QStringLiteral(
                               "Registro %1 (%2): figura %3 veces, debe figurar por lo "
                               "menos %4")
                               .arg(d.tipo, d.descripcion)
                               .arg(n)
                               .arg(d.cantMinima);
        } else if (d.cantMaxima != -1 && n > d.cantMaxima) {
            r.problemas << QStringLiteral(
                               "Registro %1 (%2): figura %3 veces (las líneas seguidas "
                               "cuentan una), se permiten %4")
                               .arg(d.tipo, d.descripcion)
                               .arg(n)
                               .arg(d.cantMaxima);
        }
    }
}

}  // namespace

// Multa and any value outside the enum both give "multa".
QString NombreClase(Clase clase) {
    switch (clase) {
        case Clase::DeclaracionVoRT:
            return QStringLiteral("declaración VoRT");
        case Clase::DeclaracionSELA:
            return QStringLiteral("declaración SeLA");
        case Clase::Pago:
            return QStringLiteral("pago de locales");
        case Clase::Multa:
            break;
    }
    return QStringLiteral("multa");
}

Resultado Inspeccionar(const QByteArray& entrada) {
    Resultado r;
    if (entrada.isEmpty()) {
        r.motivo = QStringLiteral("El archivo está vacío.");
        return r;
    }
    // The size is checked before the input is copied or decoded.
    if (entrada.size() > kTamanoMaximo) {
        r.motivo = QStringLiteral(
            "El archivo es demasiado grande para ser un archivo de "
            "presentación.");
        return r;
    }
    QByteArray bytes = entrada;
    // Bytes that look like records are kept as they are; anything else must be base64 to go on.
    if (!pareceRegistros(bytes)) {
        if (!esBase64(bytes)) {
            r.motivo = QStringLiteral(
                "No es un archivo de presentación: ni empieza con un "
                "registro ni es un archivo de internet (base64).");
            return r;
        }
        r.base64 = true;
        const QList<QByteArray> renglones = bytes.split('\n');
        for (int i = 0; i + 1 < renglones.size(); ++i) {
            const QByteArray renglon =
                renglones[i].endsWith('\r') ? renglones[i].chopped(1) : renglones[i];
            if (renglon.size() != 76 && i + 2 < renglones.size()) {
                r.problemas << QStringLiteral(
                                   "Renglón %1 del archivo de internet: %2 caracteres "
                                   "en vez de 76")
                                   .arg(i + 1)
                                   .arg(renglon.size());
            }
        }
        QByteArray limpio = bytes;
        // Line breaks are taken out first, since AbortOnBase64DecodingErrors would reject them.
        limpio.replace('\r', QByteArray()).replace('\n', QByteArray());
        const auto decodificado =
            QByteArray::fromBase64Encoding(limpio, QByteArray::AbortOnBase64DecodingErrors);
        // The internet file is padded: a length that is not a multiple of 4 was cut.
        if (!decodificado || limpio.size() % 4 != 0) {
            r.motivo = QStringLiteral(
                "El archivo de internet está dañado: su base64 no se puede "
                "decodificar.");
            return r;
        }
        // The decoded text must itself start like records; later steps see only these bytes.
        bytes = *decodificado;
        if (!pareceRegistros(bytes)) {
            r.motivo = QStringLiteral(
                "El archivo de internet no contiene registros de "
                "presentación.");
            return r;
        }
    }

    // With a header taken off, reported line numbers are shifted by one so that they match the
    // file.
    int primera = 1;  // the file's line number of the first record
    QStringList lineas = Windows1252::decodificar(bytes).split(QLatin1Char('\n'));
    std::optional<long> declarados;
    if (bytes.startsWith(kCabecera)) {
        r.conCabecera = true;
        const QString cabecera = lineas.takeFirst();
        ++primera;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^HEAD10 01 01 (\\d{6})$")).match(cabecera);
        if (m.hasMatch()) {
            declarados = m.captured(1).toLong();
        } else {
            r.problemas << QStringLiteral(
                               "Línea 1: la cabecera \"%1\" no tiene la forma "
                               "\"HEAD10 01 01 nnnnnn\"")
                               .arg(cabecera);
        }
        // Only the first two characters are tested, so a second header cannot pass. A body that is
        // not digits leaves r unreadable, and that is what makes InspeccionarArchivo try to
        // decrypt it.
        if (lineas.isEmpty() || !pareceRegistros(lineas.first().left(2).toLatin1())) {
            r.motivo = QStringLiteral(
                "Tras la cabecera no hay registros legibles (el cuerpo "
                "puede estar cifrado para CD).");
            return r;
        }
    }
    // Splitting text that ends in a line feed leaves one empty last piece; a single line without a
    // feed keeps size 1 and is reported.
    const bool terminaEnSalto = lineas.size() > 1 && lineas.last().isEmpty();
    if (terminaEnSalto) {
        lineas.removeLast();
    } else {
        r.problemas << QStringLiteral("El último registro no termina con un salto de línea.");
    }
    for (int i = 0; i < lineas.size(); ++i) {
        if (lineas[i].endsWith(QLatin1Char('\r'))) {
            lineas[i].chop(1);
            r.problemas << QStringLiteral(
                               "Línea %1: termina con CR LF; los registros terminan "
                               "solo con LF")
                               .arg(primera + i);
        }
    }
    // The count is compared after the trailing empty piece is removed, so a body that ends
    // properly is measured right.
    if (declarados && *declarados != lineas.size()) {
        r.problemas << QStringLiteral("La cabecera declara %1 registros y el archivo tiene %2")
                           .arg(*declarados)
                           .arg(lineas.size());
    }

    r.legible = true;
    r.clase = claseDe(lineas);
    QVector<DisenosRegistro::Id> leidos = DisenosRegistro::deArchivo(*r.clase);
    if (r.clase == Clase::Pago) {
        // A payment writes its interest records 96 without registering them.
        leidos << DisenosRegistro::ImpuestoLocal96;
    }
    QHash<QString, const DisenoRegistro*> disenos;
    for (const DisenosRegistro::Id id : leidos) {
        const DisenoRegistro& d = DisenosRegistro::diseno(id);
        disenos.insert(d.tipo, &d);
    }
    for (int i = 0; i < lineas.size(); ++i) {
        revisarLinea(r, primera + i, lineas[i], disenos);
    }
    revisarCantidades(r, lineas, *r.clase);
    // The writer's check skips the header line: the body starts just past its first line feed, in
    // the decoded bytes when the file was base64.
    const int inicio = r.conCabecera ? bytes.indexOf('\n') + 1 : 0;
    r.verificacion = verificacionDelEscritor(bytes.mid(inicio), *r.clase);
    return r;
}

Resultado InspeccionarArchivo(const QString& ruta, const ClaveCD& clave) {
    QFile archivo(ruta);
    Resultado r;
    if (!archivo.open(QIODevice::ReadOnly)) {
        r.motivo = QStringLiteral("No se puede abrir %1: %2").arg(ruta, archivo.errorString());
        return r;
    }
    if (archivo.size() > kTamanoMaximo) {
        r.motivo = QStringLiteral(
                       "%1: el archivo es demasiado grande para ser un archivo de presentación.")
                       .arg(ruta);
        return r;
    }
    const QByteArray bytes = archivo.readAll();
    r = Inspeccionar(bytes);
    // A CD file: the header line in plain text, then the sealed records.
    if (!r.legible && bytes.startsWith("HEAD10 ")) {
        if (clave.secreta.isEmpty()) {
            r.motivo = QStringLiteral(
                "es un archivo para CD, cifrado: hace falta la clave "
                "secreta para leerlo.");
        } else {
            QTemporaryDir trabajo;
            const QString abierto = trabajo.filePath(QStringLiteral("abierto"));
            const QString problema =
                CifradoCD::Descifrar(clave.programa, clave.secreta, ruta, abierto);
            QFile plano(abierto);
            if (!problema.isEmpty() || !plano.open(QIODevice::ReadOnly)) {
                r.motivo = problema;
            } else {
                r = Inspeccionar(plano.readAll());
                r.cifrado = true;
            }
        }
        r.sellado = true;
    }
    // The path is prefixed only to a reason for failure.
    if (!r.legible) {
        r.motivo = ruta + QStringLiteral(": ") + r.motivo;
    }
    return r;
}

// A pass needs a readable file, no problem and an empty result from the writer's check.
bool Aprobado(const Resultado& r) {
    return r.legible && r.problemas.isEmpty() && r.verificacion.isEmpty();
}

// An unreadable file reports only its reason. conRegistros adds the line-by-line field listing
// before the verdicts.
QString Informe(const Resultado& r, const QString& ruta, bool conRegistros) {
    if (!r.legible) {
        return r.motivo + QLatin1Char('\n');
    }
    QString texto;
    QTextStream out(&texto);
    out << "Archivo: " << ruta << "\n"
        << "Clase: " << NombreClase(*r.clase) << (r.base64 ? ", archivo de internet (base64)" : "")
        << (r.cifrado       ? ", archivo para CD abierto con la clave secreta"
            : r.conCabecera ? ", con cabecera de CD"
                            : "")
        << "\n";
    if (conRegistros) {
        out << "\n";
        for (const QString& l : r.registros) {
            out << l << "\n";
        }
    }
    out << "\nVerificación del programa: "
        << (r.verificacion.isEmpty() ? QStringLiteral("correcta") : r.verificacion) << "\n";
    if (r.problemas.isEmpty()) {
        out << "Sin problemas.\n";
    } else {
        // The count comes first, then each problem indented on its own line.
        out << r.problemas.size() << " problema(s):\n";
        for (const QString& p : r.problemas) {
            out << "  " << p << "\n";
        }
    }
    out.flush();
    return texto;
}

}  // namespace InspeccionArchivo
