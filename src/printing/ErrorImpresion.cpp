/*
 * Holds the engine's code-to-text table, the platform-dependent no-printer message, and
 * ErrorImpresion's message building. The table is built once, on first use, from literal texts.
 * Some codes share a generic internal-error text. TextoErrorMotor looks a code up, with the empty
 * text for an unknown code. mensaje joins that text with the error's detail.
 */
#include "printing/ErrorImpresion.h"

#include <QHash>

namespace {

const QHash<int, QString>& tabla() {
    // The lambda runs once, at the first call; function-local static initialisation is thread-safe
    // in C++11 and later.
    static const QHash<int, QString> textos = [] {
        QHash<int, QString> t;
        t.insert(20500, QStringLiteral("No hay memoria disponible para completar la llamada."));
        // These codes get a generic text that carries the number, e.g. 20512 gives "Error interno:
        // 20512".
        for (int interno : {20501, 20503, 20508, 20511, 20512, 20517, 20538, 20999}) {
            t.insert(interno, QStringLiteral("Error interno: ") + QString::number(interno));
        }
        t.insert(20502, QStringLiteral("Ha especificado un controlador de ventana no válido o ha "
                                       "especificado un formulario MDI como primario de la "
                                       "ventana de impresión."));
        t.insert(20504, QStringLiteral("Ha especificado un informe que no existe."));
        t.insert(20505, QStringLiteral("La propiedad Destination debe tener el valor 0, 1 ó 2. Ha "
                                       "especificado un valor de destino diferente."));
        t.insert(20506, QStringLiteral("Ha intentado establecer un nombre de archivo Nth, y éste "
                                       "se encuentra fuera de rango:     0< =  archivoN < N "
                                       "archivos."));
        t.insert(20507, QStringLiteral("El archivo especificado es incorrecto."));
        t.insert(20509, QStringLiteral("Ha especificado un campo de la base de datos no válido "
                                       "como campo de ordenación. El programa no puede agregar el "
                                       "campo de ordenación especificado."));
        t.insert(20510,
                 QStringLiteral("El nombre del fórmula especificado no es válido o no existe."));
        t.insert(20513, QStringLiteral(
                            "No se encuentra el controlador de impresora que ha especificado."));
        t.insert(20514, QStringLiteral("El nombre especificado para la impresión a archivo ya "
                                       "existe. Debe eliminar el archivo e imprimir otra vez o "
                                       "especificar otro diferente."));
        t.insert(20515, QStringLiteral("Hay un error en el texto reemplazado en la fórmula. Revise "
                                       "la sintaxis y repítala."));
        t.insert(20520, QStringLiteral("Está intentando iniciar un trabajo de impresión que ya "
                                       "está iniciado. Esto puede suceder si el usuario comienza "
                                       "una impresión e intenta iniciar otra antes de que la "
                                       "actual haya terminado."));
        t.insert(20521, QStringLiteral("El campo de resumen especificado como campo de orden de "
                                       "grupo no es válido o no existe."));
        t.insert(20522, QStringLiteral("No quedan recursos del sistema en Windows para procesar la "
                                       "función."));
        t.insert(20524, QStringLiteral("Ha intentado iniciar una impresión mientras Crystal "
                                       "Reports está imprimiendo otro trabajo."));
        t.insert(20525, QStringLiteral("Error al intentar abrir el informe."));
        // The no-printer text is computed once when the table is built and kept from then on.
        t.insert(20526, MensajeSinImpresora());
        t.insert(20527,
                 QStringLiteral("Ha ocurrido un problema al conectarse con el servidor SQL."));
        t.insert(20529, QStringLiteral("Cuando se imprime a archivo o al ordenar, el programa "
                                       "requiere más espacio libre en disco."));
        t.insert(20530, QStringLiteral("Al intentar imprimir a archivo, el programa ha encontrado "
                                       "un problema además del disco lleno."));
        t.insert(20531, QStringLiteral("La contraseña especificada es incorrecta."));
        // 20532 and 20534 share the same text; insertion order does not matter in a hash.
        t.insert(20532, QStringLiteral("La DLL de la base de datos está dañada."));
        t.insert(20534, QStringLiteral("La DLL de la base de datos está dañada."));
        t.insert(20533, QStringLiteral("Algo ha ido mal con la base de datos que ha especificado. "
                                       "Necesita verificarla con el comando Base de "
                                       "datos|Verificar."));
        t.insert(20535, QStringLiteral("Ha intentado conectarse utilizando parámetros de sesión "
                                       "incompletos o incorrectos."));
        t.insert(20536, QStringLiteral("Ha intentado conectarse utilizando parámetros de inicio de "
                                       "sesión incompletos o incorrectos."));
        t.insert(20537, QStringLiteral("La tabla especificada no se encuentra."));
        return t;
    }();
    return textos;
}

}  // namespace

// Says where this system keeps its printers, so the user knows what to do.
QString MensajeSinImpresora() {
#if defined(Q_OS_WIN)
    // Only one of the three definitions is compiled, chosen by the Qt platform macros, so donde
    // always exists.
    const QString donde = QStringLiteral("en Configuración, «Impresoras y escáneres»");
#elif defined(Q_OS_MACOS)
    const QString donde = QStringLiteral("en Ajustes del Sistema, «Impresoras y escáneres»");
#else
    const QString donde = QStringLiteral(
        "con la configuración de impresoras del sistema (CUPS, http://localhost:631)");
#endif
    // The platform's place for printers sits between the fixed opening and the advice to export a
    // PDF from the preview.
    return QStringLiteral(
               "No hay ninguna impresora instalada en este equipo. Instale o "
               "configure una ") +
           donde +
           QStringLiteral(
               ", o guarde el documento como archivo con «Exportar PDF» de la vista "
               "previa.");
}

QString TextoErrorMotor(int codigo) {
    // QHash::value yields a default-constructed, empty QString for an absent key, which includes
    // code 0.
    return tabla().value(codigo);
}

// what() carries only the detail, converted to a std::string; the code's table text never reaches
// it.
ErrorImpresion::ErrorImpresion(int codigo, const QString& detalle)
    : std::runtime_error(detalle.toStdString()), codigo_(codigo), detalle_(detalle) {}

// There are three cases. An unlisted code, 0 included, gives the detail alone. A listed code
// without detail gives the table text alone. A listed code with detail gives text, a blank line,
// then the detail. For example, 20537 with detail "Ventas" gives "La tabla especificada no se
// encuentra.\n\nVentas".
QString ErrorImpresion::mensaje() const {
    const QString texto = TextoErrorMotor(codigo_);
    if (texto.isEmpty()) {
        return detalle_;
    }
    return detalle_.isEmpty() ? texto : texto + QStringLiteral("\n\n") + detalle_;
}
