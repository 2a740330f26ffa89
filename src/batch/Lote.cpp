/*
 * Settles one month's declaration for each taxpayer without windows, through the same engines as
 * the screens. Procesar makes one ResultadoLote per levy asked for and finds the latest
 * declaration of the period. Inside a single database transaction it calls liquidar for each levy,
 * and it commits only when no line failed. After the commit, escribirArchivos writes the
 * submission files through escribirPresentacion and the PDFs through the pdf_ member. What the
 * engines would show in boxes is recorded in a MsgBoxGrabador and becomes a line's reason or is
 * added to its action.
 */
#include "batch/Lote.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/MsgBoxGrabador.h"
#include "batch/SalidaPdf.h"
#include "declarations/ClsArbol.h"
#include "declarations/Gravamen.h"
#include "declarations/NodosArbol.h"
#include "determination/LocalesDeclaracion.h"
#include "printing/DatosImpresion.h"
#include "settlement/EdicionLiquidacion.h"
#include "settlement/ImpresionLiquidacion.h"
#include "startup/ClsKalp.h"
#include "submission/CifradoCD.h"
#include "submission/ClsFileDisk.h"
#include "submission/GeneradorLiquidacion.h"
#include "submission/VentanaProgreso.h"

#include <QCoreApplication>

#include <QDir>
#include <QSqlQuery>

namespace {

using Estado = ResultadoLote::Estado;

// Procesar compares against this to find the lines saved in this run, as opposed to "Ya
// liquidada".
constexpr const char* kLiquidada = "Liquidada";

QString nombreGravamen(const Gravamen& g) {
    // Anything that is not VoRT is named SeLA.
    return g.esVoRT() ? QStringLiteral("VoRT") : QStringLiteral("SeLA");
}

// What the screens told while a step ran, as one line.
QString dicho(const MsgBoxGrabador& mensajes) {
    return mensajes.textos().join(QLatin1Char(' '));
}

// The records are written with no window to show their progress.
class SinVentana : public VentanaProgreso {
  public:
    // Runs the work right away and passes its result on; limits and progress values are dropped.
    bool Ejecutar(const std::function<bool()>& trabajo) override { return trabajo(); }
    void Tope(int, const QString&) override {}
    void Valor(int) override {}
};

}  // namespace

Lote::Lote(BaseDatos& base, const OpcionesLote& opciones) : base_(base), opciones_(opciones) {}

// The name the host's database gives the taxpayer, as the program's title shows it.
QString Lote::nombreDe(const QString& cuit) const {
    // Whatever the loading tells is recorded and dropped; a taxpayer that cannot be loaded gets an
    // empty name.
    MsgBoxGrabador sinAviso;
    ClsKalp kalp(sinAviso);
    return kalp.Cargar(cuit, opciones_.programa) ? kalp.Descripcion : QString();
}

QStringList Lote::Todos() const {
    QStringList cuits;
    // Reads only rows with CodDJ 0; DISTINCT and ORDER BY give each CUIT once, in CUIT order.
    QSqlQuery q = base_.consultar(
        Sentencia("SELECT DISTINCT CUIT FROM EmpGenerales WHERE CodDJ = 0 ORDER BY CUIT"));
    while (q.next()) {
        cuits << q.value(0).toString();
    }
    return cuits;
}

QVector<ResultadoLote> Lote::Procesar(const QString& cuit) {
    MsgBoxGrabador mensajes;
    ClsSistema sistema(base_, cuit, mensajes);
    const QString nombre = nombreDe(cuit);
    // VoRT comes first, then SeLA; lineas[i] belongs to gravamenes[i], a pairing that both loops
    // below rely on.
    QVector<const Gravamen*> gravamenes;
    if (opciones_.vort) {
        gravamenes << &Gravamen::VoRT();
    }
    if (opciones_.sela) {
        gravamenes << &Gravamen::SeLA();
    }
    QVector<ResultadoLote> lineas;
    for (const Gravamen* g : gravamenes) {
        ResultadoLote r;
        r.cuit = cuit;
        r.nombre = nombre;
        r.gravamen = nombreGravamen(*g);
        lineas << r;
    }

    // With several declarations for the period, the one with the highest Secuencia is used.
    const QVariant codDJ = base_.leerValor(
        Sentencia("SELECT CodDJ FROM DJDatos WHERE CUIT = ? AND Año = ? AND Mes = ? ORDER BY "
                  "Secuencia DESC LIMIT 1",
                  {cuit, opciones_.año, opciones_.mes}));
    // Every line keeps its default Omitido state, which counts as failed. The month is padded to
    // two digits, as in "03/2024".
    if (codDJ.isNull()) {
        for (ResultadoLote& r : lineas) {
            r.motivo = QStringLiteral("No tiene declaración jurada del período %1/%2")
                           .arg(opciones_.mes, 2, 10, QLatin1Char('0'))
                           .arg(opciones_.año);
        }
        return lineas;
    }
    sistema.UsarDJ(codDJ.toLongLong());

    // Both levies stand or fall together: a taxpayer that fails keeps its data as it was.
    try {
        // Only the path through confirmar commits; the early return below and an ErrorBase both
        // leave the transaction unconfirmed.
        Transaccion transaccion(base_);
        for (int i = 0; i < gravamenes.size(); ++i) {
            liquidar(sistema, mensajes, *gravamenes[i], lineas[i]);
        }
        // Omitido counts as a failure too, so a levy whose screen cannot open also blocks saving
        // the other levy; Simulado and NoCorresponde do not.
        const bool falla = std::any_of(lineas.begin(), lineas.end(),
                                       [](const ResultadoLote& r) { return r.fallido(); });
        if (falla) {
            for (ResultadoLote& r : lineas) {
                // Only lines saved in this run are turned into failures; "Ya liquidada" lines stay
                // Hecho, since nothing of theirs was written.
                if (r.estado == Estado::Hecho && r.accion == QLatin1String(kLiquidada)) {
                    r.estado = Estado::Fallido;
                    r.motivo = QStringLiteral(
                        "No se guardó: falló la liquidación del otro "
                        "gravamen del contribuyente");
                }
            }
            return lineas;
        }
        transaccion.confirmar();
    } catch (const ErrorBase& e) {
        for (ResultadoLote& r : lineas) {
            r.estado = Estado::Fallido;
            r.motivo = e.descripcion();
        }
        return lineas;
    }
    // Files are written only after the commit; a failure here changes the line but not the
    // database.
    for (int i = 0; i < gravamenes.size(); ++i) {
        escribirArchivos(sistema, mensajes, *gravamenes[i], lineas[i]);
    }
    return lineas;
}

void Lote::liquidar(ClsSistema& sistema, MsgBoxGrabador& mensajes, const Gravamen& gravamen,
                    ResultadoLote& r) {
    // A SeLA declaration with no premises in this list is not an error: NoCorresponde does not
    // count as failed.
    if (!gravamen.esVoRT() && LocalesDeclaracion(sistema, true).isEmpty()) {
        r.estado = Estado::NoCorresponde;
        r.motivo = QStringLiteral("Ningún local liquida SeLA");
        return;
    }
    // Cleared so the reason holds only what this levy's checks told.
    mensajes.limpiar();
    ClsArbol arbol(sistema);
    // The same opening check as the screens' tree; a refusal leaves the line Omitido, with the
    // messages as its reason.
    if (!arbol.PuedeAbrir(gravamen.esVoRT() ? Nodo::Liquidacion : Nodo::LiquidacionSeLA)) {
        r.estado = Estado::Omitido;
        r.motivo = dicho(mensajes);
        return;
    }
    EdicionLiquidacion edicion(sistema, gravamen);
    edicion.Cargar();
    // Nothing is saved for a settlement already there, but in a settling run the line is Hecho, so
    // its files are still written.
    if (edicion.liq().ExisteEnTablas) {
        r.estado = opciones_.liquidar ? Estado::Hecho : Estado::Simulado;
        r.accion = QStringLiteral("Ya liquidada");
    } else {
        edicion.Comenzar();
        // Without --fecha-pago, which happens only when not settling, the presentation date set by
        // Comenzar stays.
        if (opciones_.fechaPago.isValid()) {
            edicion.CambiarPresentacion(opciones_.fechaPago);
        }
        // Checked against the dates the settlement holds now, after any change of the presentation
        // date.
        const Validacion v =
            edicion.Validar(edicion.liq().FechaVencimiento(), edicion.liq().FechaPresentacion());
        if (!v.valida()) {
            r.estado = Estado::Fallido;
            r.motivo = v.mensaje;
            return;
        }
        // A simulation stops before Guardar; its amounts still come from the settlement just
        // computed.
        if (!opciones_.liquidar) {
            r.estado = Estado::Simulado;
            r.accion = QStringLiteral("Liquidaría");
        } else if (edicion.Guardar()) {
            r.estado = Estado::Hecho;
            r.accion = QLatin1String(kLiquidada);
        } else {
            r.estado = Estado::Fallido;
            r.motivo = dicho(mensajes);
            return;
        }
    }
    // Reached by every line that did not return early; a form type of 0 or more makes the summary
    // show the amounts.
    r.tipoForm = edicion.liq().TipoForm();
    r.adeudado = edicion.liq().TotalAdeudado();
    r.interes = edicion.liq().InteresMonto();
}

void Lote::escribirArchivos(ClsSistema& sistema, MsgBoxGrabador& mensajes, const Gravamen& gravamen,
                            ResultadoLote& r) {
    // Only Hecho lines get files, "Ya liquidada" ones included, and only when --salida was given.
    if (r.estado != Estado::Hecho || opciones_.salida.isEmpty()) {
        return;
    }
    // One subfolder per taxpayer, as in salida/20123456789.
    const QString carpeta = QDir(opciones_.salida).filePath(r.cuit);
    if (!QDir().mkpath(carpeta)) {
        r.estado = Estado::Fallido;
        r.motivo = QStringLiteral("No se pudo crear la carpeta %1").arg(carpeta);
        return;
    }
    // PDFs follow only a submission file that was written, and only when --sin-pdf was not given.
    if (!escribirPresentacion(sistema, gravamen, carpeta, r) || !opciones_.pdf) {
        return;
    }
    // "vort" or "sela", giving names such as papel-vort.
    const QString sufijo = r.gravamen.toLower();
    mensajes.limpiar();
    // The printed reports take the program folder and the taxpayer's name from here.
    usarDatosImpresion({opciones_.programa, r.nombre, QIcon()});
    clsLiquidacion liq(sistema, gravamen);
    liq.CargarLiquidacionTotal(1, false);
    pdf_.Reiniciar();
    // Each Destino sets the base name and clears the list of written files, so Escritos right
    // after a print holds only that print's PDFs.
    pdf_.Destino(carpeta, QStringLiteral("papel-") + sufijo);
    ImprimirPapelLiquidacion(sistema, liq);
    r.archivos << pdf_.Escritos();
    pdf_.Destino(carpeta, QStringLiteral("declaracion-") + sufijo);
    ImprimirFormulariosLiquidacion(sistema, liq);
    r.archivos << pdf_.Escritos();
    // The slips of the payments made after the settlement.
    QSqlQuery pagos = base_.consultar(
        Sentencia("SELECT CodLiq FROM ") +
        Sentencia(BaseDatos::identificador(gravamen.tablaLiquidacion)) + Sentencia(" WHERE ") +
        sistema.SQLFiltro() + Sentencia(" AND CodLiq <> 1 ORDER BY CodLiq"));
    // The codes are gathered first and the query dropped before each payment is loaded and
    // printed.
    QVector<long> codigos;
    while (pagos.next()) {
        codigos << static_cast<long>(pagos.value(0).toLongLong());
    }
    pagos = QSqlQuery();
    for (long codLiq : codigos) {
        clsLiquidacion pago(sistema, gravamen);
        pago.CargarLiquidacionTotal(codLiq, false);
        // One base name per payment, as in volante-sela-3.
        pdf_.Destino(carpeta, QStringLiteral("volante-%1-%2").arg(sufijo).arg(codLiq));
        ImprimirFormulariosLiquidacion(sistema, pago);
        r.archivos << pdf_.Escritos();
    }
    // A slip the bank cannot take is told, not failed: that premises pays electronically.
    if (pdf_.Fallidos() > 0) {
        r.estado = Estado::Fallido;
        r.motivo = dicho(mensajes);
    } else if (!mensajes.cajas.isEmpty()) {
        r.accion += QStringLiteral(". ") + dicho(mensajes);
    }
}

bool Lote::escribirPresentacion(ClsSistema& sistema, const Gravamen& gravamen,
                                const QString& carpeta, ResultadoLote& r) {
    // The writer tells how each step ended; a file already there is replaced, whole.
    MsgBoxGrabador avisos;
    avisos.respuestas = {true, true};
    ClsFileDisk escritor(avisos);
    GeneradorLiquidacion generador(sistema, gravamen, 1);
    escritor.InicializarNombreArchivos(generador.NombreFormulario(), generador.NroMagico());
    // All four checks of the written file are turned on.
    escritor.Valid.OpcionVerificarCantRegistros = true;
    escritor.Valid.OpcionVerificarLongitudes = true;
    escritor.Valid.OpcionVerificarB64DentroArchivo = true;
    escritor.Valid.OpcionVerificarHash = true;
    SinVentana ventana;
    bool bien =
        escritor.GenerarDiskette(generador, ventana) && escritor.GenerarInternet(carpeta, {});
    if (bien) {
        r.archivos << QDir(carpeta).filePath(escritor.NombreArchivo());
    }
    // The CD file is written where the settlement is paid with the declaration.
    if (bien && opciones_.cd && generador.TipoForm() == clsLiquidacion::kPresentacionYPago) {
        const QString cd = QDir(carpeta).filePath(QStringLiteral("cd"));
        bien = QDir().mkpath(cd) &&
               escritor.GenerarCD(cd,
                                  CifradoCD::DelPrograma(opciones_.programa,
                                                         QCoreApplication::applicationDirPath()),
                                  {});
        if (bien) {
            r.archivos << QDir(cd).filePath(escritor.NombreArchivo());
        }
    }
    // A failure at any step takes the writer's recorded messages as the reason.
    if (!bien) {
        r.estado = Estado::Fallido;
        r.motivo = dicho(avisos);
    }
    return bien;
}
