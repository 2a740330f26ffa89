#pragma once

#include "base/mensajes/MsgBoxGrabador.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/registros/screens/FrmRegistros.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ZERTTree.h"
#include "taxpayer/screens/frmDomicilios.h"
#include "taxpayer/screens/ucnDom.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

// Plays the user on a screen: presses the bar's buttons as clicks (only a button that is
// shown and enabled can be pressed), types into text boxes, and enters an address through
// the address dialog. Confirmations are answered by the test's message recorder.
namespace ManejoPantalla {

// The window's focus is on the control or inside it.
inline bool enfocado(const QWidget& ventana, const QWidget* control) {
    const QWidget* foco = ventana.focusWidget();
    return foco != nullptr && control != nullptr &&
           (foco == control || control->isAncestorOf(foco));
}

inline bool presionar(ZERTBot* barra, ZERTBot::Boton boton) {
    QPushButton* b = barra->boton(boton);
    if (b == nullptr || !b->isVisible() || !b->isEnabled()) {
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// Shows the window as the active one, so that typing reaches its focused field as a user's
// does; false when the platform would not activate it.
inline bool mostrarActiva(QWidget* ventana) {
    ventana->show();
    ventana->activateWindow();
    return QTest::qWaitForWindowActive(ventana);
}

// Clicks the list's row with that key.
inline void seleccionar(ZERTList* lista, const QString& clave) {
    QTreeView* v = lista->vista();
    const QRect fila = lista->rectanguloFila(lista->indiceDe(clave));
    // Within the part of the row in sight, however wide its columns are.
    const QPoint punto(qMin(fila.center().x(), v->viewport()->width() / 2), fila.center().y());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, punto);
}

// Makes the first node of the tree with that caption the selected one; false when none.
inline bool seleccionarNodo(ZERTTree* arbol, const QString& caption) {
    QTreeWidget* v = arbol->vista();
    for (QTreeWidgetItemIterator it(v); *it != nullptr; ++it) {
        if ((*it)->text(0) == caption) {
            v->setCurrentItem(*it);
            return true;
        }
    }
    return false;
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

// Adds a row through a record-list screen: Nuevo, escribir types it, Aceptar with no box
// shown before; answers whether it was saved.
template <typename Escribir>
bool agregar(FrmRegistros& f, MsgBoxGrabador& mensajes, Escribir escribir) {
    if (!presionar(f.barra(), ZERTBot::Nuevo)) {
        return false;
    }
    escribir();
    mensajes.limpiar();
    presionar(f.barra(), ZERTBot::Aceptar);
    return !f.editando();
}

// Clicks the button that opens a record-list dialog and, in it, deletes every row when asked,
// adds one row per item (Nuevo, escribir types the item, Aceptar), and leaves it.
template <typename Dialogo, typename Item, typename Escribir>
void cargarEnDialogo(QAbstractButton* boton, MsgBoxGrabador& mensajes, const QVector<Item>& items,
                     Escribir escribir, bool borrar = false) {
    reemplazarAbridorModal([&](QDialog& d) {
        auto& dialogo = static_cast<Dialogo&>(d);
        if (borrar) {
            mensajes.respuestas = {true};
            dialogo.barra()->presionar(ZERTBot::EliminarTodos);
        }
        for (const Item& item : items) {
            dialogo.barra()->presionar(ZERTBot::Nuevo);
            escribir(dialogo, item);
            dialogo.barra()->presionar(ZERTBot::Aceptar);
        }
        dialogo.barra()->presionar(ZERTBot::Salir);
        return dialogo.result();
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    reemplazarAbridorModal({});
}

}  // namespace ManejoPantalla
