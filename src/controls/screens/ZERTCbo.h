#pragma once

#include "base/almacen/Sentencia.h"
#include "controls/screens/ControlLimpiable.h"

#include <QWidget>

class BaseDatos;
class QComboBox;

// The code/text drop-down: texts shown in the order they were added, each with its code.
class ZERTCbo : public QWidget, public ControlLimpiable {
    Q_OBJECT
  public:
    explicit ZERTCbo(QWidget* padre = nullptr);

    void AgregarItem(const QString& Codigo, const QString& Texto);
    // Clears the list and adds one item per row of the query, in its order.
    void CargarRs(const BaseDatos& base, const Sentencia& consulta, const QString& campoCodigo,
                  const QString& campoTexto);
    // Clears the list.
    void Limpiar() override;
    // Clearing the screen's detail frame only takes the selection away: the items stay, so
    // that the frame finds them again when it is filled.
    void LimpiarDesdeContenedor() override;
    // The first item whose code is exactly that text; no selection when none is.
    void SeleccionarPorCodigo(const QString& Codigo);
    // The item with that text; no selection when the text is not in the list.
    void SeleccionarPorTexto(const QString& texto);
    // The item at a 0-based position, when it exists.
    void SeleccionarOrden(int posicion);
    QString GetCodigoSeleccionado() const;
    QString GetTextoSeleccionado() const;
    int cantidad() const;
    QString codigo(int posicion) const;
    // Width of the open list: pAncho pixels, or the widest text measured with the font of
    // pFormulario plus 32.
    void Establecerancho(const QWidget* pFormulario, int pAncho = 0);

    QComboBox* combo() const { return combo_; }

  signals:
    // The user picked an item, or the program selected one (SeleccionarPorCodigo,
    // SeleccionarPorTexto, SeleccionarOrden). Filling and clearing the list raise nothing.
    void Click();
    void Change();

  private:
    QComboBox* combo_;
};
