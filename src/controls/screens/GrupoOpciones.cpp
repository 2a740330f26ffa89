/*
 * Wraps a QButtonGroup of radio buttons laid out in a row. Each button's group id is its tag, so
 * reading and writing the selection both go through tags. Choosing an option by hand or from code
 * emits opcionElegida once, with the new tag. Limpiar selects the option tagged 0 if there is one,
 * and otherwise clears every option.
 */
#include "controls/screens/GrupoOpciones.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

GrupoOpciones::GrupoOpciones(QWidget* padre) : QWidget(padre), grupo_(new QButtonGroup(this)) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // idToggled fires both for the option being unchecked and for the one being checked; only the
    // check is passed on, so each change is reported once.
    connect(grupo_, &QButtonGroup::idToggled, this, [this](int tag, bool marcada) {
        if (marcada) {
            emit opcionElegida(tag);
        }
    });
}

QRadioButton* GrupoOpciones::agregarOpcion(const QString& texto, long tag) {
    auto* boton = new QRadioButton(texto, this);
    grupo_->addButton(boton, static_cast<int>(tag));
    layout()->addWidget(boton);
    // Focus given to the group goes to the first option added.
    if (grupo_->buttons().size() == 1) {
        setFocusProxy(boton);
    }
    return boton;
}

QRadioButton* GrupoOpciones::opcion(long tag) const {
    return qobject_cast<QRadioButton*>(grupo_->button(static_cast<int>(tag)));
}

long GrupoOpciones::DarOpcionSeleccionada() const {
    return grupo_->checkedButton() != nullptr ? grupo_->checkedId() : 0;
}

void GrupoOpciones::SeleccionarOpcionPorTag(long tag) {
    if (QRadioButton* elegida = opcion(tag)) {
        elegida->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked option go by itself.
    grupo_->setExclusive(false);
    for (QAbstractButton* b : grupo_->buttons()) {
        b->setChecked(false);
    }
    grupo_->setExclusive(true);
}
