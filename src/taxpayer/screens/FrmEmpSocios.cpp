/*
 * Partners screen: FrmPersonas set up with the partner rules, the partner address owner kind, the
 * CuitSocio column, the maternal surname shown and no Principal check.
 */
#include "taxpayer/screens/FrmEmpSocios.h"

#include "taxpayer/Personas.h"
#include "taxpayer/ReglasSocios.h"

FrmEmpSocios::FrmEmpSocios(ClsSistema& sistema, QWidget* padre)
    : FrmPersonas(sistema, std::make_unique<ReglasSocios>(sistema),
                  {QStringLiteral("Carga de Datos de los Socios"),
                   QStringLiteral("Datos del Socio Seleccionado"),
                   QStringLiteral("Carga del domicilio del Socio"), QStringLiteral("CuitSocio"),
                   Personas::kDueñoSocio, true, false},
                  padre) {}
