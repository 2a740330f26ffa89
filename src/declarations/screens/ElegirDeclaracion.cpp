/*
 * A modal chooser listing the taxpayer's declarations. The constructor reads them from DJDatos,
 * formats the period and sequence of each, fills the list and selects its last row. Each row
 * carries the declaration code encoded with Registros::clave, and elegida decodes it from the
 * selected row. Elegir builds the dialog, tells the user when the list is empty, runs it modally
 * and returns the chosen code.
 */
#include "declarations/screens/ElegirDeclaracion.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/registros/Registros.h"
#include "base/valores/a_c_generic.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/a_c_graph.h"

#include <QHBoxLayout>
#include <QSqlQuery>

ElegirDeclaracion::ElegirDeclaracion(ClsSistema& sistema, const QString& titulo, QWidget* padre)
    : QDialog(padre), lista(new ZERTList()), barra(new ZERTBot()) {
    setWindowTitle(titulo);
    auto* capa = new QHBoxLayout(this);
    capa->addWidget(lista, 1);
    capa->addWidget(barra);
    lista->AgregarColumna(QString(), 150);
    lista->AgregarColumna(QStringLiteral("Período"), 1000);
    lista->AgregarColumna(QStringLiteral("Declaración"), 1800);
    // Rows are ordered by year, month and sequence, so the last row is the latest period with its
    // highest sequence.
    QSqlQuery q = sistema.Base().consultar(
        Sentencia("SELECT CodDJ, Año, mes, Secuencia FROM DJDatos WHERE CUIT = ? "
                  "ORDER BY Año, mes, Secuencia",
                  {sistema.Cuit()}));
    QVector<ItemLista> items;
    while (q.next()) {
        const long codigo = static_cast<long>(DarGeneric(q.value(0)).Num_NVL());
        const long año = static_cast<long>(DarGeneric(q.value(1)).Num_NVL());
        const long mes = static_cast<long>(DarGeneric(q.value(2)).Num_NVL());
        const long secuencia = static_cast<long>(DarGeneric(q.value(3)).Num_NVL());
        // An annual declaration is shown by its year alone.
        const QString periodo =
            mes == 0 ? QString::number(año)
                     : QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(año);
        // Every nonzero sequence is shown with its number, including those above 9.
        const QString tipo = secuencia == 0 ? QStringLiteral("Original")
                                            : QStringLiteral("Rectificativa %1").arg(secuencia);
        // The key is decoded again by Registros::codigoDeClave in elegida. The second pair of
        // values holds year×100+month and the sequence: March 2010 gives 201003, and annual 2010
        // gives 201000.
        items.append({Registros::clave(codigo),
                      QString(),
                      ZERTList::Nota1,
                      {periodo, tipo},
                      {qlonglong(año * 100 + mes), qlonglong(secuencia)},
                      {}});
    }
    lista->Llenar(std::move(items));
    // Selects the last row, which by the query's order is the newest declaration.
    lista->Seleccionar(lista->GetCantFilas() - 1);
    barra->setBotones({ZERTBot::Aceptar, ZERTBot::Cancelar});
    barra->setEstado(ZERTBot::kEditando);
    connect(barra, &ZERTBot::BotonAceptar, this, &QDialog::accept);
    connect(barra, &ZERTBot::BotonCancelar, this, &QDialog::reject);
    // The dialog is never smaller than 420×260, even when its contents ask for less.
    resize(sizeHint().expandedTo(QSize(420, 260)));
    a_c_graph::CentrarFormulario(this);
}

int ElegirDeclaracion::cantidad() const {
    return lista->GetCantFilas();
}

std::optional<long> ElegirDeclaracion::elegida() const {
    const std::optional<ItemLista> item = lista->GetISelectedItem();
    // No selected row gives none, even if the list has rows.
    if (!item) {
        return std::nullopt;
    }
    return Registros::codigoDeClave(item->clave);
}

std::optional<long> ElegirDeclaracion::Elegir(ClsSistema& sistema, const QString& titulo,
                                              QWidget* padre) {
    // The dialog is built, and the database read, before the count is checked, so an empty list is
    // reported without the dialog ever being shown.
    ElegirDeclaracion dialogo(sistema, titulo, padre);
    if (dialogo.cantidad() == 0) {
        sistema.Mensaje().Informacion(QStringLiteral("No hay declaraciones juradas cargadas."));
        return std::nullopt;
    }
    if (abrirModal(dialogo) != QDialog::Accepted) {
        return std::nullopt;
    }
    // An accepted dialog with no row selected still returns none.
    return dialogo.elegida();
}
