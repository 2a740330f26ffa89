/*
 * Shows the context's declaration as the origin, and the same month and year as the destination,
 * where only the sequence can be chosen. The constructor loads the declaration from the context's
 * code before reading its period and sequence. Aceptar checks the chosen sequence with ReglasDDJJ
 * and copies the declaration through ClsOperDJ. It then keeps the new code, which the caller reads
 * with codigoNuevo once the dialog is accepted.
 */
#include "declarations/screens/frmDDJJCopiar.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/Dialogo.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/a_c_graph.h"
#include "controls/screens/ucnXCurrency.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/ReglasDDJJ.h"
#include "declarations/screens/SelectorSecuencia.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmDDJJCopiar::frmDDJJCopiar(ClsSistema& sistema, QWidget* padre)
    : QDialog(padre), sistema_(sistema) {
    setWindowTitle(QStringLiteral("Copia de Declaraciones Juradas"));
    setMinimumWidth(AnchoDelTitulo(*this));
    Ayuda::fijarContexto(this, kContextoAyuda);
    // Must run first, because MesDJ, AñoDJ and SecDJ read below come from the declaration it
    // loads.
    sistema_.CargarDJDesdeCodDJ();
    const bool anual = sistema_.MesDJ == 0;
    // Two digits with a leading zero; for example, month 3 shows "03".
    const QString mes = QStringLiteral("%1").arg(sistema_.MesDJ, 2, 10, QLatin1Char('0'));
    const QString anio = QString::number(sistema_.AñoDJ);

    auto* origen = new QGroupBox(QStringLiteral("Origen"), this);
    LblMesOrigen = new QLabel(mes, origen);
    LblAnioOrigen = new QLabel(anio, origen);
    LblSecuenciaOrigen = new QLabel(ReglasDDJJ::textoSecuencia(sistema_.SecDJ), origen);
    TxtNroOrigen = new ucnXCurrency(origen);
    TxtNroOrigen->setDecimales(0);
    TxtNroOrigen->setTexto(QString::number(sistema_.SecDJ));
    TxtNroOrigen->setEnabled(false);
    // Sequences 1 to 9 have a text of their own, so the number field is shown only above 9, as in
    // the destination selector.
    TxtNroOrigen->setVisible(sistema_.SecDJ > 9);
    auto* secuenciaOrigen = new QHBoxLayout();
    secuenciaOrigen->addWidget(LblSecuenciaOrigen);
    secuenciaOrigen->addWidget(TxtNroOrigen);
    auto* camposOrigen = new QFormLayout(origen);

    auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
    LblMesDestino = new QLabel(mes, destino);
    LblAnioDestino = new QLabel(anio, destino);
    Secuencia = new SelectorSecuencia(QStringLiteral("Nº"), destino);
    auto* camposDestino = new QFormLayout(destino);
    // An annual declaration shows its year where the month would be.
    if (!anual) {
        camposOrigen->addRow(QStringLiteral("Mes:"), LblMesOrigen);
        camposDestino->addRow(QStringLiteral("Mes:"), LblMesDestino);
    } else {
        LblMesOrigen->hide();
        LblMesDestino->hide();
    }
    camposOrigen->addRow(QStringLiteral("Año:"), LblAnioOrigen);
    camposOrigen->addRow(QStringLiteral("Secuencia:"), secuenciaOrigen);
    camposDestino->addRow(QStringLiteral("Año:"), LblAnioDestino);
    camposDestino->addRow(QStringLiteral("Secuencia:"), Secuencia);

    Bot = new ZERTBot(this);
    Bot->setBotones({ZERTBot::Aceptar, ZERTBot::Cancelar});
    Bot->setEstado(ZERTBot::kEditando);
    auto* grupos = new QVBoxLayout();
    grupos->addWidget(origen);
    grupos->addWidget(destino);
    grupos->addStretch();
    auto* capa = new QHBoxLayout(this);
    capa->addLayout(grupos, 1);
    capa->addWidget(Bot);
    // Aceptar runs inside AccionProtegida, with the context's message object.
    connect(Bot, &ZERTBot::BotonAceptar, this,
            [this] { AccionProtegida(sistema_.Mensaje(), [this] { aceptar(); }); });
    connect(Bot, &ZERTBot::BotonCancelar, this, &QDialog::reject);
    a_c_graph::CentrarFormulario(this);
}

void frmDDJJCopiar::aceptar() {
    // Empty when no item is chosen or when "Rectificativa" has no number; the rules receive it as
    // it is.
    const std::optional<long> secuencia = Secuencia->secuencia();
    const Validacion v =
        ReglasDDJJ::validarCopia(sistema_, sistema_.AñoDJ, sistema_.MesDJ, secuencia);
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
        Secuencia->setFocus(Qt::OtherFocusReason);
        return;
    }
    // *secuencia is read only after validarCopia has accepted it. The copy keeps the origin's
    // period and takes the chosen sequence.
    codigo_ = ClsOperDJ(sistema_).CopiarDeclaracion(sistema_.CodDJ, *secuencia);
    // codigo_ is set before accept(), so it is ready when the dialog's caller regains control.
    accept();
}
