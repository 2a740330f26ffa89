/*
 * Loads, checks and saves the taxpayer's general row of EmpGenerales for the context's CodDJ,
 * through a FilaUnica over that table. cargar splits the stored ten-character inscription number
 * into its first part, six digits and check digit, and NroCM joins them back; the category decides
 * whether the first part is the prefix or the jurisdiction. validar runs the screen's checks in a
 * fixed order, asks confirmations through the message box on the way, and stops at the first
 * blocking problem, while a doubtful check digit travels as a non-blocking warning. guardar makes
 * no checks of its own and writes the row and the agreement copy in one transaction.
 */
#include "taxpayer/ReglasGenerales.h"

#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/registros/CopiaEdicion.h"
#include "base/registros/ValoresFila.h"

#include <algorithm>

namespace {

const char* const kCompletarNumero =
    "Debe completar el número de inscripción en el impuesto sobre los ingresos brutos.";
const char* const kDirectoConConvenio =
    "Ud. es un contribuyente directo pero posee datos de convenio multilateral";

// Wraps a blocking problem with an empty warning, so any check that fails this way also drops an
// earlier check-digit warning.
ValidacionGenerales problema(const char* mensaje, const QString& campo) {
    return {{QString::fromUtf8(mensaje), campo}, {}};
}

bool multilateral(const DatosGenerales& d) {
    return d.categoria == ReglasGenerales::kConvenio;
}

// The number's first part: the prefix box, or the jurisdiction's code as a number.
QString jurisdiccion(const DatosGenerales& d) {
    // Under the agreement the code goes through a number, so '921' stays '921' but leading zeros
    // are lost and text that is not a number becomes '0'; a direct taxpayer's prefix is used as
    // typed.
    return multilateral(d) ? QString::number(d.jurisdiccion.toLongLong()) : d.prefijo;
}

}  // namespace

ReglasGenerales::ReglasGenerales(ClsSistema& sistema, const DatosKalp& kalp)
    : sistema_(sistema), kalp_(kalp), fila_(sistema, QStringLiteral("EmpGenerales")) {}

long ReglasGenerales::tipoOrganizacionKalp() const {
    // Any person type other than the two known ones maps to 0, which validar rejects as a missing
    // type of organisation.
    switch (kalp_.TipoPersona) {
        case DatosKalp::kFisica:
            return kPersonaFisica;
        case DatosKalp::kJuridica:
            return kPersonaJuridica;
        default:
            return 0;
    }
}

bool ReglasGenerales::llevaSocios() const {
    return tipoOrganizacionKalp() == kPersonaJuridica;
}

long ReglasGenerales::cantidadSocios() const {
    return static_cast<long>(
        sistema_.Base()
            .leerValor(Sentencia(" SELECT COUNT(*) FROM EmpSocios WHERE ") + sistema_.SQLFiltro())
            .toLongLong());
}

QString ReglasGenerales::faltanSocios() const {
    // All three must hold: the host's de-facto legal form, a legal person, and no partner row yet;
    // the count is last, so its query runs only when the other two tests pass.
    if (kalp_.FormaJuridica == kSociedadDeHecho && llevaSocios() && cantidadSocios() == 0) {
        return QStringLiteral(
            "Debe ingresar los socios ya que el tipo de forma jurídica del KALP es 'De Hecho' ");
    }
    return QString();
}

DatosGenerales ReglasGenerales::cargar() const {
    DatosGenerales d;
    d.tipoOrganizacion = tipoOrganizacionKalp();
    const std::optional<Fila> fila = fila_.leer(sistema_.CodDJ);
    // A context with no general row starts as a direct taxpayer with the own jurisdiction and
    // prefix and an empty number, so validar stops at the number until the user types one.
    if (!fila) {
        d.categoria = kDirecto;
        d.jurisdiccion = QString::fromLatin1(kJurisdiccionPropia);
        d.prefijo = QString::fromLatin1(kPrefijoPropio);
        return d;
    }
    const Fila& f = *fila;
    // A mismatch is only reported; d keeps the host's type, so the next guardar overwrites the
    // stored one.
    if (f.value(QStringLiteral("CodTipoOrganizacion")).toLongLong() != d.tipoOrganizacion) {
        sistema_.Mensaje().Error(
            QStringLiteral("El tipo de organización no coiciden con el del KALP."));
    }
    d.categoria = static_cast<long>(f.value(QStringLiteral("CodCategoria")).toLongLong());
    const QString nro = f.value(QStringLiteral("NroCM")).toString();
    // Splits by position: for '0211234563' the first part is '021', the number '123456' and the
    // check digit '3'; a shorter stored value yields shorter or empty parts.
    d.numero = nro.mid(3, 6);
    d.verificador = nro.mid(9);
    if (multilateral(d)) {
        d.jurisdiccion = nro.left(3);
        d.prefijo = QString::fromLatin1(kPrefijoPropio);
    } else {
        d.prefijo = nro.left(3);
        d.jurisdiccion = QString::fromLatin1(kJurisdiccionPropia);
        d.otrosLocales = f.value(QStringLiteral("MarcaOtrosLocalesOlvenia")).toBool();
    }
    d.fechaInscripcion = f.value(QStringLiteral("FechaInscripcion"));
    d.fechaBaja = f.value(QStringLiteral("FechaBaja"));
    d.telefono = f.value(QStringLiteral("NroTelefono")).toString();
    d.correo = f.value(QStringLiteral("DirCorreoElectronico")).toString();
    d.concursado = f.value(QStringLiteral("MarcaConcursado")).toBool();
    d.fechaConcurso = f.value(QStringLiteral("FechaConcurso"));
    d.fallido = f.value(QStringLiteral("MarcaFallido")).toBool();
    d.fechaQuiebra = f.value(QStringLiteral("FechaQuiebra"));
    return d;
}

ValidacionGenerales ReglasGenerales::validar(const DatosGenerales& d,
                                             const CopiaEdicion& convenio) const {
    clsMsgBox& mensaje = sistema_.Mensaje();
    if (d.tipoOrganizacion == 0) {
        return problema("Debe ingresar el tipo de organización", QStringLiteral("CboTipoOrg"));
    }
    // Exactly six characters are required; whether they are digits is not checked here, only
    // weighed by DigitoVerificador.
    if (d.numero.size() != 6) {
        return problema(kCompletarNumero, QStringLiteral("txtNroCM(1)"));
    }
    if (d.verificador.isEmpty()) {
        return problema(kCompletarNumero, QStringLiteral("txtNroCM(2)"));
    }
    if (!multilateral(d)) {
        // A direct taxpayer with agreement rows may go on only after agreeing to lose them, which
        // guardar then does by settling the copy empty.
        if (convenio.hayFilas() &&
            !mensaje.Acepta(QString::fromUtf8(kDirectoConConvenio) +
                            QStringLiteral(" si continua los mismo serán eliminados.\n"
                                           "¿Desea continuar y eliminar?"))) {
            return problema(kDirectoConConvenio, QStringLiteral("optTipoContrib"));
        }
    } else {
        if (d.jurisdiccion.isEmpty()) {
            return problema(
                "Debe completar la jurisdicción del número de inscripción en el impuesto sobre "
                "los ingresos brutos.",
                QStringLiteral("CboJuris"));
        }
        if (!convenio.hayFilas()) {
            return problema("Debe ingresar los Datos de Convenio Multilateral",
                            QStringLiteral("CmdCM"));
        }
    }
    // The first part of the number the user can change.
    const QString primera =
        multilateral(d) ? QStringLiteral("txtNroCM(1)") : QStringLiteral("txtNroCM(0)");
    ValidacionGenerales resultado;
    // A mismatch only warns; a check digit that is not a number reads as 0 here.
    if (DigitoVerificador(d.numero) != d.verificador.toInt()) {
        resultado.aviso = {QStringLiteral("EL número de inscripción en el impuesto sobre los "
                                          "ingresos brutos puede ser incorrecto, revíselo."),
                           primera};
    }
    // Counts the same ten-character number stored under another CUIT, so other contexts of the
    // same taxpayer never count as repeats.
    const qlonglong repetido =
        sistema_.Base()
            .leerValor(
                Sentencia(" SELECT COUNT(*) FROM EmpGenerales WHERE NroCM = ? AND CUIT <> ? ",
                          {NroCM(d), sistema_.Cuit()}))
            .toLongLong();
    if (repetido > 0 &&
        !mensaje.Acepta(QStringLiteral(
            "El número de inscripción en el impuesto sobre los ingresos brutos consignado ya fue "
            "cargado para otro contribuyente. ¿Desea ingresarlo de todas maneras?"))) {
        return problema("Cambie el número de inscripción en el impuesto sobre los ingresos brutos.",
                        primera);
    }
    using ValoresFila::fechaHastaHoy;
    // All four date checks are built before any is read; an unmarked insolvency or bankruptcy
    // gives an empty Validacion, which passes, and the loop returns the first failure in this
    // order.
    const Validacion fechas[] = {
        fechaHastaHoy(d.fechaInscripcion, QStringLiteral("TxtFechaInscripcion"),
                      QStringLiteral("Debe ingresar la fecha de inscripción en IIBB"),
                      QStringLiteral("La fecha de inscripción en IIBB no puede ser superior a la "
                                     "fecha de hoy")),
        ValoresFila::fechaOpcionalHastaHoy(
            d.fechaBaja, QStringLiteral("TxtFechaBaja"),
            QStringLiteral("La fecha de Baja en IIBB no es válida"),
            QStringLiteral("La fecha de Baja en IIBB no puede ser superior a la fecha de hoy")),
        !d.concursado ? Validacion{}
                      : fechaHastaHoy(d.fechaConcurso, QStringLiteral("TxtFechaConcurso"),
                                      QStringLiteral("Debe ingresar la fecha de concurso"),
                                      QStringLiteral("La fecha de concurso no puede ser superior "
                                                     "a la fecha de hoy")),
        !d.fallido ? Validacion{}
                   : fechaHastaHoy(d.fechaQuiebra, QStringLiteral("TxtFechaQuiebra"),
                                   QStringLiteral("Debe ingresar la fecha de quiebra"),
                                   QStringLiteral("La fecha de quiebra no puede ser superior a "
                                                  "la fecha de hoy")),
    };
    for (const Validacion& v : fechas) {
        if (!v.valida()) {
            return {v, {}};
        }
    }
    // The addresses are judged only by the caller's flags; no query is made for them.
    if (!d.domicilioFiscal) {
        return problema("Debe ingresar el domicilio fiscal en el Municipio",
                        QStringLiteral("DomFiscal"));
    }
    if (!d.domicilioCasaCentral) {
        return problema("Debe ingresar el domicilio Casa Central",
                        QStringLiteral("DomCasaCentral"));
    }
    const QString socios = faltanSocios();
    if (!socios.isEmpty()) {
        return {{socios, QStringLiteral("CmdSocios")}, {}};
    }
    return resultado;
}

void ReglasGenerales::guardar(const DatosGenerales& d, CopiaEdicion& convenio) {
    // The row and the agreement copy are both written inside this transaction, which is confirmed
    // only after both steps return.
    Transaccion transaccion(sistema_.Base());
    // Other premises is stored false under the agreement, and the insolvency and bankruptcy dates
    // are stored null when their marks are off, so a date typed before unticking is not kept.
    fila_.escribir(
        sistema_.CodDJ,
        {{QStringLiteral("CodCategoria"), qlonglong(d.categoria)},
         {QStringLiteral("CodTipoOrganizacion"), qlonglong(d.tipoOrganizacion)},
         {QStringLiteral("NroCM"), NroCM(d)},
         {QStringLiteral("MarcaOtrosLocalesOlvenia"), !multilateral(d) && d.otrosLocales},
         {QStringLiteral("FechaInscripcion"), d.fechaInscripcion},
         {QStringLiteral("FechaBaja"), d.fechaBaja},
         {QStringLiteral("NroTelefono"), d.telefono},
         {QStringLiteral("DirCorreoElectronico"), d.correo},
         {QStringLiteral("MarcaConcursado"), d.concursado},
         {QStringLiteral("FechaConcurso"), d.concursado ? d.fechaConcurso : QVariant()},
         {QStringLiteral("MarcaFallido"), d.fallido},
         {QStringLiteral("FechaQuiebra"), d.fallido ? d.fechaQuiebra : QVariant()}});
    // A direct taxpayer keeps no agreement data.
    if (multilateral(d)) {
        convenio.asentar();
    } else {
        convenio.asentarVacia();
    }
    transaccion.confirmar();
}

// Weights the six digits by 1, 3, 9, 7, 1, 3 and takes the sum modulo 11: remainder 0 gives 1,
// remainder 1 gives 0, any other r gives 11 − r. For '123456' the sum is 1+6+27+28+5+18 = 85 and
// 85 mod 11 = 8, so the digit is 3; a non-digit weighs as 0 and a shorter text sums only its
// characters.
int ReglasGenerales::DigitoVerificador(const QString& numero) {
    static const int kPesos[] = {1, 3, 9, 7, 1, 3};
    int suma = 0;
    for (int i = 0; i < 6 && i < numero.size(); ++i) {
        suma += std::max(numero.at(i).digitValue(), 0) * kPesos[i];
    }
    switch (const int resto = suma % 11) {
        case 0:
            return 1;
        case 1:
            return 0;
        default:
            return 11 - resto;
    }
}

// The own prefix '021' with '123456' and '3' gives '0211234563'.
QString ReglasGenerales::NroCM(const DatosGenerales& d) {
    return jurisdiccion(d) + d.numero + d.verificador;
}
