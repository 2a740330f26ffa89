/*
 * Shows the taxpayer's declarations in a dialog, read from DJDatos for the system's CUIT in code
 * order. Each row keeps the declaration code as its list key, and elegida turns the selected key
 * back into that code. Elegir builds the dialog; when the list is empty it reports this and
 * returns nothing. Otherwise it returns the choice only when the dialog is accepted.
 */
#include "startup/screens/frmElegirDeclaracion.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/registros/Registros.h"
#include "controls/screens/ZERTList.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The TipoDJ value that the listing shows as Anual; any other value is shown as Mensual.
constexpr long kAnual = 2;
}  // namespace

frmElegirDeclaracion::frmElegirDeclaracion(ClsSistema& sistema, QWidget* padre)
    : QDialog(padre), lista_(new ZERTList(this)) {
    setWindowTitle(QStringLiteral("Declaraciones Juradas"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("Elija la declaración jurada:"), this));
    capa->addWidget(lista_, 1);
    lista_->AgregarColumna(QString(), 150);
    lista_->AgregarColumna(QStringLiteral("Tipo"), 500);
    lista_->AgregarColumna(QStringLiteral("Período"), 500);
    lista_->AgregarColumna(QStringLiteral("Sec"), 300);
    QSqlQuery q = sistema.Base().consultar(
        Sentencia("SELECT CodDJ, TipoDJ, Año, mes, Secuencia FROM DJDatos WHERE CUIT = ? "
                  "ORDER BY CodDJ",
                  {sistema.Cuit()}));
    while (q.next()) {
        const bool anual = q.value(1).toLongLong() == kAnual;
        // Annual rows show only the year. Monthly rows add the month padded to two digits, so a
        // mes of 3 shows as the year, a dash and 03.
        const QString periodo = anual ? q.value(2).toString()
                                      : QStringLiteral("%1-%2")
                                            .arg(q.value(2).toString())
                                            .arg(q.value(3).toInt(), 2, 10, QLatin1Char('0'));
        lista_->AgregarItem(Registros::clave(static_cast<long>(q.value(0).toLongLong())), QString(),
                            ZERTList::Nota1,
                            {anual ? QStringLiteral("Anual") : QStringLiteral("Mensual"), periodo,
                             q.value(4).toString()});
    }
    // The first row starts selected, so pressing Aceptar without a click returns that row.
    lista_->Seleccionar(0);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click on a row accepts the dialog, as Aceptar does.
    connect(lista_->vista(), &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    capa->addWidget(botones);
}

std::optional<long> frmElegirDeclaracion::elegida() const {
    const std::optional<ItemLista> item = lista_->GetISelectedItem();
    if (!item) {
        return std::nullopt;
    }
    return Registros::codigoDeClave(item->clave);
}

std::optional<long> frmElegirDeclaracion::Elegir(ClsSistema& sistema, QWidget* padre) {
    frmElegirDeclaracion dialogo(sistema, padre);
    // This is checked before the dialog is shown, so an empty list never opens it.
    if (dialogo.lista()->GetCantFilas() == 0) {
        sistema.Mensaje().Informacion(QStringLiteral("No hay declaraciones juradas cargadas."));
        return std::nullopt;
    }
    if (abrirModal(dialogo) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialogo.elegida();
}
