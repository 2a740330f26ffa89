/*
 * Shows a settlement's premises in an eight-column grid under a two-row header, followed by a bold
 * total row. Clicks or the space bar on the Paga and No Paga mark columns become Marcar requests.
 * The constructor sets up the columns and header groups, and Mostrar rewrites every row. locales_
 * marks where the premises rows end and the total row begins, and pedirMarca uses it to ignore the
 * total row. ajustarTamaño runs after both so that the minimum size follows the column widths.
 */
#include "settlement/screens/GrillaLiquidacion.h"

#include "controls/screens/CabeceraDoble.h"
#include "settlement/clsLiquidacion.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// One premises as the eight cell texts in column order. The mark columns put "X" on one side only:
// with Paga, column 4 shows X and column 6 a blank, and the reverse otherwise.
QStringList textosLocal(const clsLiqLocal& l) {
    return {QString::number(l.CodLocal),
            l.NroCuenta(),
            l.Descripcion,
            l.ImpuestoDeterminado.mostrar(),
            l.Paga ? QStringLiteral("X") : QStringLiteral(" "),
            l.Ingresa().mostrar(),
            l.Paga ? QStringLiteral(" ") : QStringLiteral("X"),
            l.NoIngresa().mostrar()};
}

}  // namespace

GrillaLiquidacion::GrillaLiquidacion(const QString& impuesto, int anchoDescripcion, QWidget* padre)
    : GrillaDatos(padre) {
    auto* cabecera = new CabeceraDoble(this);
    setHorizontalHeader(cabecera);
    const auto centro = Qt::AlignHCenter;
    // The order must match textosLocal and the kColPaga (4) and kColNoPaga (6) constants: the
    // fifth and seventh entries are the untitled mark columns.
    setColumnas({{QStringLiteral("Cod"), 0},
                 {QStringLiteral("Nro Cuenta Contributiva"), 1050, false, centro},
                 {QStringLiteral("Descripción"), anchoDescripcion, false, Qt::AlignLeft},
                 {impuesto, 1000},
                 {QString(), 300, false, centro},
                 {QStringLiteral("Monto"), 1000},
                 {QString(), 300, false, centro},
                 {QStringLiteral("Monto"), 1000}});
    // Each group spans two columns starting at its mark column, so "Paga" covers columns 4–5 and
    // "No Paga" covers 6–7.
    cabecera->setGrupos(
        {{kColPaga, 2, QStringLiteral("Paga")}, {kColNoPaga, 2, QStringLiteral("No Paga")}});
    cabecera->setSectionResizeMode(QHeaderView::Interactive);
    setActualPorCelda(true);
    ajustarTamaño();
}

void GrillaLiquidacion::Mostrar(const clsLiquidacion& liq) {
    // Rows are cleared only when the premises count changed or the row count is not premises plus
    // one. Otherwise cells are overwritten in place, so the current cell survives a refresh.
    if (locales_ != liq.Count() || rowCount() != liq.Count() + 1) {
        Vaciar();
    }
    locales_ = liq.Count();
    for (int i = 0; i < liq.Count(); ++i) {
        EscribirFila(i, textosLocal(liq.Locales()[i]));
    }
    // The total row sits at index locales_, just after the last premises; its code, description
    // and mark cells are empty.
    EscribirFila(locales_,
                 {QString(), QStringLiteral("Total"), QString(), liq.TotImpuesto.mostrar(),
                  QString(), liq.TotIngresa.mostrar(), QString(), liq.TotNoIngresa.mostrar()});
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* celda = item(locales_, c);
        QFont letra = celda->font();
        letra.setBold(true);
        celda->setFont(letra);
    }
    ajustarTamaño();
}

// Every column and a few rows in sight without scrolling sideways.
void GrillaLiquidacion::ajustarTamaño() {
    // Starts from two frame widths plus the vertical scroll bar, then adds each column's width;
    // hidden columns add nothing.
    int ancho = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < columnCount(); ++c) {
        ancho += isColumnHidden(c) ? 0 : columnWidth(c);
    }
    setMinimumWidth(ancho);
    // The header's height plus kFilasVisibles (6) rows at the default row height.
    setMinimumHeight(2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                     kFilasVisibles * verticalHeader()->defaultSectionSize());
}

void GrillaLiquidacion::pedirMarca(int fila, int columna) {
    // Only premises rows (0 to locales_ - 1) in the two mark columns raise Marcar. The total row
    // at locales_ and a negative row, as currentRow() gives with no current cell, are ignored.
    // Column 4 gives paga true and column 6 gives false.
    if (fila >= 0 && fila < locales_ && (columna == kColPaga || columna == kColNoPaga)) {
        emit Marcar(fila, columna == kColPaga);
    }
}

void GrillaLiquidacion::mouseReleaseEvent(QMouseEvent* e) {
    // The base class handles the release first, then the mark is asked for the cell under the
    // pointer, if there is one.
    GrillaDatos::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) {
        const QModelIndex celda = indexAt(e->position().toPoint());
        if (celda.isValid()) {
            pedirMarca(celda.row(), celda.column());
        }
    }
}

void GrillaLiquidacion::keyPressEvent(QKeyEvent* e) {
    // An unmodified space is consumed here and never reaches the base handler; a space with any
    // modifier still does.
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        pedirMarca(currentRow(), currentColumn());
        return;
    }
    GrillaDatos::keyPressEvent(e);
}
