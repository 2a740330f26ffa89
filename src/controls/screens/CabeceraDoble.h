#pragma once

#include <QHeaderView>
#include <QString>
#include <QVector>

// A grid heading of two rows: a group's caption over the columns it joins, each column's own
// heading below it; a column outside every group has its heading across both rows.
class CabeceraDoble : public QHeaderView {
    Q_OBJECT
  public:
    struct Grupo {
        int primera = 0;
        int columnas = 1;
        QString titulo;
    };

    explicit CabeceraDoble(QWidget* padre = nullptr);

    void setGrupos(const QVector<Grupo>& grupos);
    QSize sizeHint() const override;

  protected:
    void paintSection(QPainter* pintor, const QRect& rect, int columna) const override;

  private:
    const Grupo* grupoDe(int columna) const;

    QVector<Grupo> grupos_;
};
