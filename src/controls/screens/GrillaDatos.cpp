/*
 * Builds a read-only table grid whose rows keep their own colours and whose current row or cell is
 * painted by hand in the palette's highlight colours. Column headings and widths are set by
 * setColumnas. Widths are converted from twips and grown by ensancharPara whenever a heading or
 * cell text would not fit. colores_ holds one entry per row, in step with rowCount. When the
 * current cell moves, the connected lambda repaints the old and new rows and emits FilaCambiada.
 * Vaciar and row growth block signals so that resizing the table does not report a row change.
 */
#include "controls/screens/GrillaDatos.h"

#include "controls/screens/a_c_graph.h"

#include <QHeaderView>

GrillaDatos::GrillaDatos(QWidget* padre) : QTableWidget(padre) {
    // Cells are never edited in place; text only arrives through EscribirFila.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current row carries its own highlight, so the view selects nothing.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    // The row height follows the font plus 6 pixels, so rows grow with larger system fonts.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    // On the first move the previous row is -1, which pintar ignores. When only the column
    // changes, the row is repainted only in per-cell mode, where the highlight follows the column.
    // No FilaCambiada is emitted in that case.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int fila, int columna, int anterior, int columnaAnterior) {
                if (fila == anterior) {
                    if (porCelda_ && columna != columnaAnterior) {
                        pintar(fila, true);
                    }
                    return;
                }
                pintar(anterior, false);
                pintar(fila, true);
                emit FilaCambiada(fila);
            });
}

// Column settings are copied so that EscribirFila can read each column's alignment when it creates
// a cell.
void GrillaDatos::setColumnas(const QVector<Columna>& columnas) {
    columnas_ = columnas;
    setColumnCount(int(columnas.size()));
    for (int c = 0; c < columnas.size(); ++c) {
        auto* encabezado = new QTableWidgetItem(columnas[c].titulo);
        if (columnas[c].destacada) {
            QFont letra = encabezado->font();
            letra.setBold(true);
            encabezado->setFont(letra);
            encabezado->setTextAlignment(Qt::AlignCenter);
        }
        setHorizontalHeaderItem(c, encabezado);
        // A width of 0 hides the column; ensancharPara then leaves hidden columns at that width.
        setColumnHidden(c, columnas[c].ancho == 0);
        setColumnWidth(c, a_c_graph::Pixeles(columnas[c].ancho));
        // The heading's own font is measured, so a bold heading of a highlighted column widens its
        // column more than a plain one would.
        ensancharPara(c, columnas[c].titulo, encabezado->font());
    }
}

void GrillaDatos::ensancharPara(int columna, const QString& texto, const QFont& letra) {
    // The widths are the screen's; a heading or an amount that would not fit widens them.
    const int necesario = QFontMetrics(letra).horizontalAdvance(texto) + 16;
    if (!isColumnHidden(columna) && columnWidth(columna) < necesario) {
        setColumnWidth(columna, necesario);
    }
}

void GrillaDatos::Vaciar() {
    // Emptying the table would move the current cell and fire currentCellChanged. The blocker
    // keeps the lambda from emitting FilaCambiada for a row that is going away.
    const QSignalBlocker bloqueo(this);
    setRowCount(0);
    colores_.clear();
}

void GrillaDatos::EscribirFila(int fila, const QStringList& textos, const Colores& colores) {
    if (fila >= rowCount()) {
        const QSignalBlocker bloqueo(this);
        // Asking for a row past the end adds every missing row in between, each one blank.
        // colores_ grows to the same size, so indices in both stay aligned.
        setRowCount(fila + 1);
        colores_.resize(fila + 1);
    }
    colores_[fila] = colores;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* celda = item(fila, c);
        if (celda == nullptr) {
            celda = new QTableWidgetItem();
            // Alignment is set only when a cell is first created; rewriting a row keeps it.
            celda->setTextAlignment(columnas_[c].alineacion | Qt::AlignVCenter);
            setItem(fila, c, celda);
        }
        // Missing texts give an empty cell, so a short list clears the remaining columns.
        celda->setText(textos.value(c));
        ensancharPara(c, celda->text(), font());
    }
    // The row's new colours are applied at once, while the current row keeps its highlight.
    pintar(fila, fila == currentRow());
}

void GrillaDatos::setFilaActual(int fila) {
    setCurrentCell(fila, 0);
}

void GrillaDatos::pintar(int fila, bool actual) {
    if (fila < 0 || fila >= rowCount()) {
        return;
    }
    for (int c = 0; c < columnCount(); ++c) {
        // In row mode every cell of the current row is highlighted; in per-cell mode only the
        // current column is.
        const bool resaltada = actual && (!porCelda_ || c == currentColumn());
        const QColor fondo =
            resaltada ? palette().color(QPalette::Highlight) : colores_[fila].fondo;
        const QColor texto =
            resaltada ? palette().color(QPalette::HighlightedText) : colores_[fila].texto;
        if (QTableWidgetItem* celda = item(fila, c)) {
            // An invalid colour resets to a default brush, so the cell falls back to the view's
            // palette.
            celda->setBackground(fondo.isValid() ? QBrush(fondo) : QBrush());
            celda->setForeground(texto.isValid() ? QBrush(texto) : QBrush());
        }
    }
}
