#pragma once

#include "controls/screens/ControlLimpiable.h"

#include <QWidget>

class QButtonGroup;
class QRadioButton;

// A group of option buttons whose value is the tag of the selected one: a screen stores the
// tag, and the stored tag selects the option again.
class GrupoOpciones : public QWidget, public ControlLimpiable {
    Q_OBJECT
  public:
    explicit GrupoOpciones(QWidget* padre = nullptr);

    QRadioButton* agregarOpcion(const QString& texto, long tag);
    QRadioButton* opcion(long tag) const;

    // The tag of the selected option; 0 when none is selected.
    long DarOpcionSeleccionada() const;
    // Selects the option with that tag; none is selected when no option has it.
    void SeleccionarOpcionPorTag(long tag);

    void Limpiar() override { SeleccionarOpcionPorTag(0); }

  signals:
    // An option became the selected one.
    void opcionElegida(long tag);

  private:
    QButtonGroup* grupo_;
};
