#pragma once

#include "base/mensajes/screens/AbrirModal.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "taxpayer/screens/frmDomicilios.h"
#include "taxpayer/screens/ucnDom.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// Plays the user on a screen: presses the bar's buttons as clicks (only a button that is
// shown and enabled can be pressed), types into text boxes, and enters an address through
// the address dialog. Confirmations are answered by the test's message recorder.
namespace ManejoPantalla {

inline bool presionar(ZERTBot* barra, ZERTBot::Boton boton) {
    QPushButton* b = barra->boton(boton);
    if (b == nullptr || !b->isVisible() || !b->isEnabled()) {
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// Clicks the list's row with that key.
inline void seleccionar(ZERTList* lista, const QString& clave) {
    QTreeWidget* v = lista->vista();
    const QRect fila = v->visualItemRect(v->topLevelItem(lista->indiceDe(clave)));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, fila.center());
}

// The window's focus is on the control or inside it.
inline bool enfocado(const QWidget& ventana, const QWidget* control) {
    const QWidget* foco = ventana.focusWidget();
    return foco != nullptr && (foco == control || control->isAncestorOf(foco));
}

inline void escribir(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    for (const QChar c : texto) {
        QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Opens the control's dialog, types the street and number and accepts.
inline void cargarDomicilio(ucnDom* dom, const QString& calle, const QString& numero) {
    reemplazarAbridorModal([&](QDialog& d) {
        auto& f = static_cast<frmDomicilios&>(d);
        f.caja(2)->setText(calle);
        f.caja(3)->setText(numero);
        f.barra()->presionar(ZERTBot::Aceptar);
        return f.result();
    });
    dom->abrirDialogo();
    reemplazarAbridorModal({});
}

}  // namespace ManejoPantalla
