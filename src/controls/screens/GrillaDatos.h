#pragma once

#include <QColor>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

// The grid of a determination or settlement screen: fixed columns with headings and widths in twips
// (a width of 0 hides the column; a text that would not fit widens its column), one read-only row
// per record with colours of its own, and the current row painted in the highlight colours while it
// is current.
class GrillaDatos : public QTableWidget {
    Q_OBJECT
  public:
    struct Columna {
        QString titulo;
        int ancho = 1000;        // twips
        bool destacada = false;  // heading bold and centred
        Qt::Alignment alineacion = Qt::AlignRight;
    };
    // A row's own colours; invalid colours are the window's.
    struct Colores {
        QColor fondo;
        QColor texto;
    };

    explicit GrillaDatos(QWidget* padre = nullptr);

    void setColumnas(const QVector<Columna>& columnas);
    void Vaciar();
    // Writes the texts of a row, adding it when it is the next one.
    void EscribirFila(int fila, const QStringList& textos, const Colores& colores = {});
    int FilaActual() const { return currentRow(); }
    void setFilaActual(int fila);
    // Paints only the current cell, not its whole row, in the highlight colours: for grids
    // whose cells are acted on one by one.
    void setActualPorCelda(bool porCelda) { porCelda_ = porCelda; }

  signals:
    void FilaCambiada(int fila);

  private:
    void pintar(int fila, bool actual);
    void ensancharPara(int columna, const QString& texto, const QFont& letra);

    QVector<Columna> columnas_;
    QVector<Colores> colores_;
    bool porCelda_ = false;
};
