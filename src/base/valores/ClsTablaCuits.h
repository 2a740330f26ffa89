#pragma once

#include <QString>
#include <QVector>

// The CUITs of the kinds that are valid only when listed (prefixes 50, 51 and 55), each
// followed by its kind digit ("1" for 50, "2" for 51, "0" for 55), sorted as text.
class ClsTablaCuits {
  public:
    static constexpr int kCantidad = 777;

    void Inicializar();
    // TipoCuitDato 1, 2 or 3 looks for the kind digit "1", "0" or "2"; any other finds nothing.
    bool BuscarCUIT(const QString& CUIT, long TipoCuitDato) const;

    const QVector<QString>& Entradas() const { return entradas_; }

  private:
    QVector<QString> entradas_;
};

// Search by halving in an array sorted as text, ascending or descending, between index 0
// and the upper index (the last one when negative). Gives the index found, or -1.
int BusquedaBinaria(const QVector<QString>& arreglo, const QString& valor, int superior = -1);
