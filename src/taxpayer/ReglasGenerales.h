#pragma once

#include "base/registros/FilaUnica.h"
#include "base/registros/ReglasRegistro.h"
#include "taxpayer/DatosKalp.h"

class CopiaEdicion;

// What the general-data screen shows and takes. The inscription number comes in its three
// parts; its first part is the prefix box for a direct taxpayer and the jurisdiction for
// the multilateral agreement.
struct DatosGenerales {
    long categoria = 0;         // 1 direct, 2 multilateral agreement; 0 none chosen
    long tipoOrganizacion = 0;  // 1 physical person, 2 legal person; 0 none
    QString prefijo;
    QString jurisdiccion;  // the jurisdiction's code; empty when none is chosen
    QString numero;
    QString verificador;
    bool otrosLocales = false;
    // Dates as the fields give them: null when empty, the date, or the text when no date.
    QVariant fechaInscripcion;
    QVariant fechaBaja;
    QString telefono;
    QString correo;
    bool concursado = false;
    QVariant fechaConcurso;
    bool fallido = false;
    QVariant fechaQuiebra;
    bool domicilioFiscal = false;
    bool domicilioCasaCentral = false;
};

// The first problem of the validation, and the doubt about the check digit, which does not
// stop the saving and is shown when nothing else failed.
struct ValidacionGenerales {
    Validacion problema;
    Validacion aviso;
};

// The taxpayer's general data in the context, without any window: loading it against the
// host's data, the checks in the screen's order, and saving it together with the
// multilateral-agreement data edited meanwhile. The fields are named as the screen's
// controls.
class ReglasGenerales {
  public:
    static constexpr long kDirecto = 1;
    static constexpr long kConvenio = 2;
    static constexpr long kPersonaFisica = 1;
    static constexpr long kPersonaJuridica = 2;
    // Owner kinds of the taxpayer's two addresses.
    static constexpr long kDueñoFiscal = 1;
    static constexpr long kDueñoCasaCentral = 2;
    // The host's legal form of a de-facto partnership.
    static constexpr long kSociedadDeHecho = 78;
    // The province's own jurisdiction, and the prefix of a direct taxpayer's number.
    static constexpr const char* kJurisdiccionPropia = "921";
    static constexpr const char* kPrefijoPropio = "021";

    ReglasGenerales(ClsSistema& sistema, const DatosKalp& kalp);

    // The host's person type as a type of organisation; 0 when the host's value is neither.
    long tipoOrganizacionKalp() const;
    // Only a legal person has partners.
    bool llevaSocios() const;
    long cantidadSocios() const;
    // What keeps a de-facto partnership without partners on the screen; empty otherwise.
    QString faltanSocios() const;

    // The context's data, or the defaults of a new context. A stored type of organisation
    // other than the host's is reported, and the host's is taken.
    DatosGenerales cargar() const;
    // The confirmations are asked on the way.
    ValidacionGenerales validar(const DatosGenerales& datos, const CopiaEdicion& convenio) const;
    // Writes the general row and settles the agreement's editing copy, all or nothing; the
    // caller's transaction may hold more.
    void guardar(const DatosGenerales& datos, CopiaEdicion& convenio);
    // The length of a text column of the general row.
    int largo(const QString& columna) const { return fila_.largo(columna); }

    // The check digit of the six-digit inscription number.
    static int DigitoVerificador(const QString& numero);
    // The ten characters stored for the number.
    static QString NroCM(const DatosGenerales& datos);

  private:
    ClsSistema& sistema_;
    DatosKalp kalp_;
    FilaUnica fila_;
};
