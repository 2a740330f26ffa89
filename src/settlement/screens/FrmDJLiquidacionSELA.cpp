/*
 * The tourism levy's settlement screen. It is the shared settlement frame built with the SeLA levy
 * and its captions, plus a single detail row showing the levy of the premises that pay.
 */
#include "settlement/screens/FrmDJLiquidacionSELA.h"

#include "controls/screens/EtiquetaImporte.h"
#include "declarations/Gravamen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

FrmDJLiquidacionSELA::FrmDJLiquidacionSELA(ClsSistema& sistema, QWidget* padre)
    : FrmLiquidacion(sistema, Gravamen::SeLA(),
                     {QStringLiteral("Liquidación del Derecho SeLA"),
                      QStringLiteral("Saldo de la Contribución"), QStringLiteral("Contribución"),
                      2000, QStringLiteral("Total"), QStringLiteral("Cotribución Adeudado")},
                     kContextoAyuda, padre),
      lblDerecho(EtiquetaImporte(kAnchoImporte)) {
    auto* capa = new QGridLayout(fraDet);
    agregarFila(capa, new QLabel(QStringLiteral("Contribución")), lblDerecho);
    // iniciar comes last, after lblDerecho is in fraDet, because its first refresh fills that
    // label.
    iniciar();
}

FrmDJLiquidacionSELA::~FrmDJLiquidacionSELA() = default;

void FrmDJLiquidacionSELA::mostrarDetalle() {
    // After the totals are summed, ImpuestoDeterminado is what the paying premises pay, so the
    // label follows the marks on every refresh.
    lblDerecho->setText(liq().ImpuestoDeterminado.mostrar());
}
