/*
 * Builds the exemption dialog over a ReglasExenciones made from the given editing copy, so the
 * rows it lists and edits come from that copy and not from the stored table. Four fields are laid
 * out and each is bound to its column before iniciar runs.
 */
#include "taxpayer/screens/FrmEmpActExenciones.h"

#include "controls/screens/ucnFecha.h"
#include "taxpayer/ReglasExenciones.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

FrmEmpActExenciones::FrmEmpActExenciones(ClsSistema& sistema, const CopiaEdicion& copia,
                                         QWidget* padre)
    : FrmRegistros(sistema, std::make_unique<ReglasExenciones>(sistema, copia), padre),
      TxtNroResolucion(new QLineEdit()),
      TxtFechaEmision(new ucnFecha()),
      TxtFechaDesde(new ucnFecha()),
      TxtFechaHasta(new ucnFecha()) {
    setWindowTitle(QStringLiteral("Carga de Exenciones"));
    marco()->setTitle(QStringLiteral("Datos de la Exención"));
    // At most five characters, and the validator admits only digits; the pattern also matches an
    // empty box, so the field may stay blank while typing.
    TxtNroResolucion->setMaxLength(5);
    TxtNroResolucion->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d*")), TxtNroResolucion));
    agregarCampo(QStringLiteral("&Nro de Resolución:"), TxtNroResolucion);
    agregarCampo(QStringLiteral("Fecha &Emision:"), TxtFechaEmision);
    agregarCampo(QStringLiteral("Fecha &Desde:"), TxtFechaDesde);
    agregarCampo(QStringLiteral("Fecha &Hasta:"), TxtFechaHasta);
    vincular(QStringLiteral("NroResolucion"), TxtNroResolucion);
    vincular(QStringLiteral("FechaEmision"), TxtFechaEmision);
    vincular(QStringLiteral("FechaDesde"), TxtFechaDesde);
    vincular(QStringLiteral("FechaHasta"), TxtFechaHasta);
    // Called last, once every field is placed and bound.
    iniciar();
}
